// The windowed program's services: the libraries below the windows answer prompts and report
// errors without windows until the program installs Qt's dialogs and the report window.
#include "support/window_services.h"

#include "platform/qt_dialogs.h"
#include "platform/seam.h"
#include "support/QDX_error_form.h"
#include "support/error_report.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(WindowServices, TheProgramPutsQtDialogsAndTheReportWindowInPlaceOfTheFormsWithoutWindows) {
    ASSERT_FALSE(platform::Seam<platform::Dialogs>::replaced());
    ASSERT_FALSE(platform::Seam<ErrorReportView>::replaced());
    EXPECT_NE(&platform::dialogs(), &platform::Qt_Dialogs());
    EXPECT_NE(&error_report_view(), &Error_Form_View_Instance());

    Install_Window_Services();
    EXPECT_EQ(&platform::dialogs(), &platform::Qt_Dialogs());
    EXPECT_EQ(&error_report_view(), &Error_Form_View_Instance());
    EXPECT_FALSE(QDX_error_form::exists()) << "the report window is made when the first report comes";

    platform::Seam<platform::Dialogs>::install(nullptr);
    platform::Seam<ErrorReportView>::install(nullptr);
}

}  // namespace
}  // namespace kv::test
