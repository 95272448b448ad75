// Opening a recording. Until the recording object is there, an open only remembers the path.
#include "finish_window/Frm_kanot_2.h"

#include "support/trace.h"

namespace kv {

void Frm_kanot_2::Open_Recording(const std::string& path) {
    Trace_Line("*Open_Recording", path);
    State().Open_File_Path = path;
}

}  // namespace kv
