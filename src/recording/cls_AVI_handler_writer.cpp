// The recording object's writing members: the header written back into the open file.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"

namespace kv {

// Frames are counted as appended only by the frame writer, which comes with this member; until
// both are here Close_File never reaches it, and a call is an invalid one.
void cls_AVI_handler::Write_XML_header() { Raise(errInvalidCall); }

}  // namespace kv
