/*
 * Registers a program as the one that opens a file extension, once through keys under
 * HKEY_CLASSES_ROOT and once with the desktop. Create_File_Association runs both parts and joins
 * their results, and Associate_Data_Files calls it with the fixed values for .qd2. Within the
 * registry part the keys are written from the extension down to the open command, and a default
 * value that cannot be set ends the chain.
 */
#include "support/file_association.h"

#include "platform/dialogs.h"
#include "platform/registry.h"
#include "support/desktop_entry.h"
#include "support/globals.h"
#include "support/paths.h"

#include <QCoreApplication>

namespace kv {

namespace {

// One key of the registration: created or opened, then, unless `value` is none, its unnamed
// default value set. False when the registry part must end here.
bool write_class_key(const std::string& key, const std::string* value) {
    platform::Registry& registry = platform::registry();
    const bool made = registry.create_key(platform::HKEY_CLASSES_ROOT, key) == platform::ERROR_SUCCESS;
    if (!made) MsgBox("Error: Creating Key!", platform::vbOKOnly);
    if (value == nullptr) return true;
    // Without its key the value cannot be written either.
    if (!made || registry.set_value(platform::HKEY_CLASSES_ROOT, key, "", platform::Registry_String(*value)) !=
                     platform::ERROR_SUCCESS) {
        MsgBox("Error Setting String Value!", platform::vbOKOnly);
        return false;
    }
    return true;
}

bool write_class_keys(const std::string& extension, const std::string& program_path,
                      const std::string& file_type_name, const std::string& description,
                      const std::string& icon_path) {
    // Both the path and %1 stand in quotes, so a path with blanks stays one argument: /opt/a
    // b/prog gives "/opt/a b/prog" "%1".
    const std::string command = "\"" + program_path + "\" \"%1\"";
    // The extension's default value names the file type, and the remaining keys hang below that
    // name: .qd2 holds qd2_ext, and the command goes into qd2_ext\shell\open\command.
    return write_class_key(extension, &file_type_name) && write_class_key(file_type_name, &description) &&
           write_class_key(file_type_name + "\\DefaultIcon", &icon_path) &&
           write_class_key(file_type_name + "\\shell", nullptr) &&
           write_class_key(file_type_name + "\\shell\\open", nullptr) &&
           write_class_key(file_type_name + "\\shell\\open\\command", &command);
}

}  // namespace

bool Create_File_Association(const std::string& extension, const std::string& program_path,
                             const std::string& file_type_name, const std::string& description,
                             const std::string& icon_path) {
    const bool keys_written = write_class_keys(extension, program_path, file_type_name, description, icon_path);
    // Both parts run before their results are joined, so a failure in the registry does not keep
    // the desktop entry from being written.
    const bool desktop_written = Register_Desktop_File_Type(
        {extension, program_path, Product_Title, description});
    return keys_written && desktop_written;
}

std::string Association_Program_Path() { return QCoreApplication::applicationFilePath().toStdString(); }

std::string Association_Icon_Path() {
    return Join_Path(QCoreApplication::applicationDirPath().toStdString(), "Kelvaron_free.ico");
}

void Associate_Data_Files() {
    if (Create_File_Association(".qd2", Association_Program_Path(), "qd2_ext", "Kelvaron data file",
                                Association_Icon_Path()))
        MsgBox("Associated the file extension .qd2 with this application!", platform::vbOKOnly);
}

}  // namespace kv
