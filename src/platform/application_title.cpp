/*
 * Keeps one title for the whole process, falling back to the application's name while none is set.
 */
#include "platform/application_title.h"

#include <QCoreApplication>
#include <optional>

namespace kv::platform {
namespace {
// An optional tells a title set to empty text from no title set.
std::optional<std::string>& title_set() {
    static std::optional<std::string> title;
    return title;
}
}  // namespace

std::string program_title() { return QCoreApplication::applicationName().toStdString(); }

std::string application_title() { return title_set() ? *title_set() : program_title(); }

void set_application_title(const std::string& title) { title_set() = title; }

void reset_application_title() { title_set().reset(); }

}  // namespace kv::platform
