/*
 * Looks windows up in Loaded_Forms on each call and caches nothing. One lookup goes through
 * QString to fold letter case and turns an exception into a message box and false; the other
 * compares the bytes exactly and lets an exception reach its caller.
 */
#include "support/window_helpers.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/loaded_forms.h"

#include <QString>

namespace kv {

bool IsLoaded(const std::string& name) {
    try {
        for (const auto& form : Loaded_Forms::List())
            if (QString::fromStdString(form.name).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    } catch (const std::exception&) {
        const RuntimeError e = As_Runtime_Error(std::current_exception());
        MsgBox(e.description() + " " + std::to_string(e.number()) + " " + std::to_string(e.line()) + "IsLoaded error");
        return false;
    }
}

bool Form_Loaded(const std::string& name) {
    for (const auto& form : Loaded_Forms::List())
        if (form.name == name) return true;
    return false;
}

void Show_Taskbar(bool show) {
    if (!show) Taskbar_Hidden = true;
}

bool In_IDE() { return false; }

}  // namespace kv
