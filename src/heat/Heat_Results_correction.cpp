// Storing the heat's start-time correction into the recording.
#include "heat/Heat_Results.h"

#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"

namespace kv {

bool Heat_Results::Store_Start_Correction() {
    cls_AVI_handler& recording = recording_;
    // Before this store the header holds what the file holds.
    const int32_t held = recording.Heat_Start_Correction(1);
    // The header document puts a refused change back by itself; the window follows it.
    const auto back_to_held = [&] {
        Compensate_Mill = held;
        results_window_.Display_Compensate_Mill();
    };

    if (recording.Read_only()) {
        if (Compensate_Mill == held) return true;
        back_to_held();
        MsgBox("Can\u00B4t alter this file, it is Read only!", platform::vbOKOnly);
        return false;
    }
    bool written = false;
    try {
        written = recording.Heat_Start_Correction(1, Compensate_Mill);
    } catch (...) {
        back_to_held();
        throw;
    }
    if (written) return true;
    back_to_held();
    MsgBox("The start correction could not be written into the file. The correction shown is the one the file holds.",
           platform::vbOKOnly | platform::vbExclamation);
    return false;
}

}  // namespace kv
