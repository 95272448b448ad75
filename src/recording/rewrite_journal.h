#pragma once
// Rewriting bytes inside a recording's header so that a failure or a kill at any point leaves the
// bytes as they were or as the rewrite makes them, never a mix: a header half old and half new
// would lose every heat's results.
//
// A rewrite first reserves the disk room of the bytes it writes (a full disk refuses it before
// any byte is written), then keeps the bytes it will overwrite, and the bytes it will write, in a
// journal file beside the file ("<file>.journal", made whole under another name and then
// renamed), writes and flushes the new bytes and removes the journal. The journal knows the file
// by its content: the checksums of its header area before and after the rewrite, its length and
// the bytes after its header (rewrite_journal_format.h), so that it still finds its recording on
// a disk mounted again under another device number, or beside a copy of it.
//
// A failed write puts the old bytes back at once; when even that fails, or the program was
// killed, the journal is still there and the next open of the file looks at it: a header area
// as the rewrite found it or as it left it means there is nothing to undo (the journal is
// dropped and nothing written); a header whose journaled bytes each hold their old or their new
// value, and that the old bytes make exactly the header the rewrite found, is put back.
// Putting back writes only the bytes that differ from the old ones, so a file system without
// room never has to find room for bytes that were never written. Any other journal (for another
// recording, another header, bytes outside the header area, or of a previous form) is never
// applied: it is set aside under another name and the operator is told, and so is a file under
// the journal's name that does not read as a whole journal of this program's form: nothing that
// was not judged is ever removed. Looking for a journal never stops an open; a journal's name
// that cannot be looked at (an I/O error, a permission refused; only a missing name or one too
// long to exist means no journal) refuses the rewrite with a message naming the journal.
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
// The name a journal that is not applied is set aside under: the first of
// "<journal>.not-applied", "<journal>.not-applied-2", ... that is free.
std::string Set_Aside_Journal_Path(const std::string& journal_path, int attempt);

// Writes the patches into the open file in their order (the last one is the one that makes the
// new bytes count, such as a length field) and flushes it. Every patched byte that the file held
// before must lie in its checked header area (header_area.h), else error 5 and nothing is
// written. A journal that cannot be made beside the file is error 75 with the reason. Any
// failure passes to the caller with the file as it was before the call (or, when that could not
// be written back, with the journal that restores it at the next open). Once the new bytes are
// flushed the rewrite counts as done, even when its journal cannot be removed.
void Rewrite_Failure_Atomic(Binary_File& file, std::span<const Byte_Patch> patches);

enum class Journal_Recovery {
    None,       // no rewrite of this file was left unfinished (a journal that showed the file
                // whole, or that was damaged, is gone)
    Restored,   // the bytes before an interrupted rewrite are back
    Failed,     // they could not be written back; the journal stays for another try
    Set_Aside,  // the journal was not for this file or its header, or not a journal this
                // program reads (junk, an unknown or previous form, too large, unreadable): not
                // applied, operator told, kept under another name
    Unknown,    // whether a journal lies there could not be told (its name could not be looked
                // at): nothing done; a rewrite is refused until it can be told
};

// Looks at what an interrupted rewrite of the file `path` left (see above). A journal that was
// never finished (under its making name, the rewrite stopped before the file was touched) is
// removed.
Journal_Recovery Recover_Interrupted_Rewrite(const std::string& path);
// The same for a file that is open for writing.
Journal_Recovery Recover_Interrupted_Rewrite(Binary_File& file);

}  // namespace kv
