#pragma once
// Numbers of the files that recording objects hold open, as the program counts them: the
// lowest free number from 1 on. A recording object's file number is 0 while it holds none.
#include <cstdint>

namespace kv {

// Takes the lowest free number; error 67 (too many files) when all 511 are taken.
int16_t Take_Free_File_Number();
// Gives a number back; 0 and numbers not taken are ignored.
void Release_File_Number(int16_t number);

}  // namespace kv
