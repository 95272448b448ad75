/*
 * Puts the Qt dialogs and the error window behind their seams by address, so both objects must
 * outlive their use.
 */
#include "support/window_services.h"

#include "platform/qt_dialogs.h"
#include "platform/seam.h"
#include "support/QDX_error_form.h"
#include "support/error_report.h"

namespace kv {

void Install_Window_Services() {
    platform::Seam<platform::Dialogs>::install(&platform::Qt_Dialogs());
    platform::Seam<ErrorReportView>::install(&Error_Form_View_Instance());
}

}  // namespace kv
