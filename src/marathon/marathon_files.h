#pragma once
// Where the marathon result files lie and how a result file leaves its place: the open result
// file under its fixed name, the archive name a closed one takes, and the name under which a
// result file that does not load is put aside. All of them lie in the root folder that stands
// for drive C:.
#include <QDateTime>
#include <string>

namespace kv {

// The open marathon result file: KelvaronMarathon_Temp.xml in the root folder.
std::string Result_Temp_File();

// The archive name of a result file closed at `when`: "MarathonResults", the date and time as
// YYMMDDHHMMSS and " .xml" (with its blank), in the root folder.
std::string Marathon_Archive_File(const QDateTime& when);

// The name under which a result file that does not load is put aside at `when`:
// "KelvaronMarathon_Temp unreadable YYMMDDHHMMSS.xml" in the root folder.
std::string Unreadable_Result_File(const QDateTime& when);

// `path` when no file or folder of that name exists; otherwise the same name with " 2", " 3",
// ... put before its last blank-or-dot suffix (" .xml", ".xml"), the first that is free.
std::string Free_File_Name(const std::string& path);

// Moves the file `from` to `to`, which must not exist: error 53 when `from` is missing, 58 when
// `to` exists, 75 with the system's reason when the move fails. Nothing is replaced, and on
// failure `from` stays where it was.
void Move_File_Without_Replacing(const std::string& from, const std::string& to);

}  // namespace kv
