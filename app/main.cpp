// The photo-finish and timing workstation. The photo-finish window is the start-up object:
// its load handler runs the program's start-up, and the program ends with its last window.
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/results_window_wiring.h"
#include "platform/file_writes.h"
#include "platform/key_state.h"
#include "support/globals.h"
#include "support/window_services.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    // A recording that reaches the file-size limit is a failed write, not the end of the program.
    kv::platform::Report_Writes_Beyond_The_Size_Limit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kv::Product_Title);
    // No display name: Qt would append it to every window caption, and the captions are the
    // windows' own texts. Message boxes without a title take the application name.
    // Qt's dialogs and the error report window in place of their forms without windows.
    kv::Install_Window_Services();
    // The key state follows the application's input events from here on.
    kv::platform::KeyState::real();

    auto window = std::make_unique<kv::Frm_kanot_2>();
    // The results window and the "Result" menu work with this window's heat results.
    kv::Connect_Results_Window(*window);
    if (!window->Form_Load()) return 0;
    window->show();
    return app.exec();
}
