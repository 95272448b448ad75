#pragma once
// Rewriting bytes inside a file so that a failure or a kill at any point leaves the bytes as they
// were or as the rewrite makes them, never a mix: the recording's header is rewritten this way,
// and a header half old and half new would lose every heat's results.
//
// A rewrite first reserves the disk room of the bytes it writes (a full disk refuses it before
// any byte is written), then keeps the bytes it will overwrite in a journal file beside the file
// ("<file>.journal", made whole under another name and then renamed), writes and flushes the new
// bytes and removes the journal. A failed write puts the old bytes back at once; when even that
// fails, or the program was killed, the journal is still there and the next open of the file
// puts them back.
#include "recording/binary_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

struct Byte_Patch {
    int64_t offset = 0;
    std::string_view bytes;
};

// The journal of a rewrite of the file `path`.
std::string Rewrite_Journal_Path(const std::string& path);

// Writes the patches into the open file in their order (the last one is the one that makes the
// new bytes count, such as a length field) and flushes it. Any failure passes to the caller with
// the file as it was before the call (or, when that could not be written back, with the journal
// that restores it at the next open).
void Rewrite_Failure_Atomic(Binary_File& file, std::span<const Byte_Patch> patches);

enum class Journal_Recovery {
    None,      // no rewrite of this file was interrupted
    Restored,  // the bytes before an interrupted rewrite are back
    Failed,    // they could not be written back; the journal stays for another try
};

// Puts back what an interrupted rewrite of the file `path` had journaled. A journal that is not
// whole (the rewrite stopped while making it, before the file was touched) is removed.
Journal_Recovery Recover_Interrupted_Rewrite(const std::string& path);
// The same for a file that is open for writing.
Journal_Recovery Recover_Interrupted_Rewrite(Binary_File& file);

}  // namespace kv
