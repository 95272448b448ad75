#include "recording/file_numbers.h"

#include "support/errors.h"

#include <bitset>

namespace kv {
namespace {

constexpr int16_t Highest_File_Number = 511;
// One user-interface thread opens and closes recordings; no lock is needed.
std::bitset<Highest_File_Number + 1> taken;

}  // namespace

int16_t Take_Free_File_Number() {
    for (int16_t number = 1; number <= Highest_File_Number; ++number) {
        if (!taken[static_cast<size_t>(number)]) {
            taken[static_cast<size_t>(number)] = true;
            return number;
        }
    }
    Raise(67);
}

void Release_File_Number(int16_t number) {
    if (number > 0 && number <= Highest_File_Number) taken[static_cast<size_t>(number)] = false;
}

}  // namespace kv
