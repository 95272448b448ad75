// Qt's message box as the windowed program shows it.
#include "platform/qt_dialogs.h"

#include "platform/application_title.h"

#include "kv_test.h"
#include "platform_caption.h"

#include <QApplication>
#include <QTimer>

namespace kv::test {
namespace {

using QtDialogsTest = KvTest;

// A box that gives no title shows the application title, the program's own value (a print job
// names itself there), and the window system gets that caption as it is.
TEST_F(QtDialogsTest, ABoxWithoutATitleShowsTheApplicationTitleAsItsCaption) {
    for (const std::string title : {"Kelvaron", " Heat: 12 Results"}) {
        if (title != "Kelvaron") platform::set_application_title(title);
        std::string shown;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            shown = Platform_Caption(*box);
            box->close();
        });
        EXPECT_EQ(platform::Qt_Dialogs().message({"Printer error", "", platform::vbOKOnly}), platform::vbOK);
        EXPECT_EQ(shown, title);
    }
}

}  // namespace
}  // namespace kv::test
