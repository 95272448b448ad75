#pragma once
// The recording named on the command line.
#include <string>

namespace kv {

// The program's command line as one text: its arguments after the program's name, joined by
// blanks (a path with blanks that came as one argument comes back whole).
std::string Program_Command_Line();

// The path a command line names. The file association passes the path in double quotes, which
// are taken off; a path from a shell or a file manager comes without them and is taken whole.
std::string Association_Path(const std::string& command_line);

}  // namespace kv
