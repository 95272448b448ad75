#pragma once
// The DV codec check: which DV decoder the driver list names, remembered in DV_Codec_Name
// (support/globals.h). Without one the program cannot show a picture, so it says so and ends.
#include <string>

namespace kv {

// Sets DV_Codec_Name to "dvsd" when the driver list names a decoder for it, then to "CDVC" when
// it names one for that (so "CDVC" wins when both are there). With neither, shows the
// installation message and ends the program at once. An earlier name is never cleared.
void Eval_Codecs();

// The driver that the local machine's DRIVERS32 list names for "vidc." + fourcc (letter case
// kept), or the empty text when there is none.
std::string Get_Codec_dll(const std::string& fourcc);

// The message shown when no DV codec is installed (three lines joined by CR LF).
std::string No_DV_Codec_Message();

}  // namespace kv
