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

// A box that gives no title shows the program's title, and the window system gets that caption
// as it is; a print job's title (the application title while the job runs, and after a preview
// job) names the job only.
TEST_F(QtDialogsTest, ABoxWithoutATitleShowsTheProgramsTitleAsItsCaptionWhateverAJobIsCalled) {
    for (const std::string job_title : {"", " Heat: 12 Results"}) {
        if (!job_title.empty()) platform::set_application_title(job_title);
        std::string shown;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            shown = Platform_Caption(*box);
            box->close();
        });
        EXPECT_EQ(platform::Qt_Dialogs().message({"Printer error", "", platform::vbOKOnly}), platform::vbOK);
        EXPECT_EQ(shown, "Kelvaron");
    }
}

}  // namespace
}  // namespace kv::test
