#pragma once
// Program initialisation, the user's data folder and the exit routine.
#include <string>

namespace kv {

// Trap_Errors := not In_IDE (true in every delivered run).
void Set_Trap_Errors();
// The one-time initialisation of the start-up state (folders, paths, titles).
void Kelvaron_Initialization();
// The user's local application data folder, created when missing; empty when it cannot be had
// (after reporting why), so that nothing is ever read or written relative to the working folder.
std::string AppUserData();
// Asks whether to exit and unloads every window; Cancel leaves everything as it was.
void Kelvaron_exit();
std::string Replace_Swedish_Letters(const std::string& text);
// Does nothing; a place to stop in a debugger.
void Debug_Breakpoint();

}  // namespace kv
