/*
 * Joins the program's arguments into one text and takes the enclosing quotes off a path.
 */
#include "finish_window/command_line.h"

#include <QCoreApplication>
#include <QStringList>

namespace kv {

std::string Program_Command_Line() {
    if (!QCoreApplication::instance()) return {};
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments.join(' ').toStdString();
}

std::string Association_Path(const std::string& command_line) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted = command_line.size() >= 2 && command_line.front() == '"' && command_line.back() == '"';
    return quoted ? command_line.substr(1, command_line.size() - 2) : command_line;
}

}  // namespace kv
