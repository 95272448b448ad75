// The DV frame header parser on hostile bytes, and every text made of what it found.
#include "fuzz_support.h"

#include "recording/Timecode_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    kv::DV_Header_Parse(data, size);
    (void)kv::Get_Rec_Date_Time(), (void)kv::Get_Rec_Minutes(), (void)kv::Get_Rec_Hours();
    (void)kv::Get_Timecode_String(), (void)kv::Timecode_To_Frame_Number(), (void)kv::Get_Wide_Screen();
    (void)kv::Get_Shutter_String(), (void)kv::Get_White_Balance_String(), (void)kv::Get_Iris_String();
    (void)kv::Get_AE_Mode_String(), (void)kv::Get_Gain_String(), (void)kv::Get_Focal_Length_String();
    (void)kv::Get_EZoom_String(), (void)kv::Get_DV_System();
    kv::fuzz::Forget();
    return 0;
}
