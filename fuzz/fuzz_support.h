#pragma once
// What every fuzz target shares: the program's start-up state with a stand-in in every seam (as
// the tests have them, with nothing that asks, shows or waits), scratch folders, and a file
// made of the input for the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace kv::fuzz {

// Prepares the process once: scratch folders, an offscreen application, the seams.
void Start();
// Forgets what the last input left behind (prompts answered, error reports, trace lines), so
// that a long run does not grow.
void Forget();
// Writes the input as the file "input.<suffix>" in the scratch folder and gives its path.
std::string Input_File(const uint8_t* data, size_t size, const std::string& suffix);
// A path in the scratch folder.
std::string Scratch_Path(const std::string& name);
// Runs `body`; a run-time error it raises is a refusal, not a finding (only a crash, a hang,
// undefined behaviour or a broken promise is).
template <class Body>
void Quietly(Body&& body) {
    try {
        body();
    } catch (const std::exception&) {
    }
}
// Ends the run as a finding: the message names the broken promise.
[[noreturn]] void Broken_Promise(std::string_view what);

}  // namespace kv::fuzz
