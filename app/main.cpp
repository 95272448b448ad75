// The photo-finish and timing workstation. The program's objects are built here once and each
// is handed what it needs: the recording object, the lane markers, the print job's state, the
// heat of the open recording, the photo-finish window, the results window, the marathon windows,
// the about box and the Debug menu's frame-picture export window. The windows are built first and
// connected, and only then loaded: the photo-finish window's load handler runs the program's
// start-up, the results window, the marathon windows and the about box load on their first use,
// and the program ends with its last window.
#include "about/frmAbout.h"
#include "dormant/Frm_export.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/lane_marks.h"
#include "heat/Heat_Results.h"
#include "marathon/Marathon_Mode_Windows.h"
#include "platform/file_writes.h"
#include "platform/key_state.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/print_state.h"
#include "support/globals.h"
#include "support/window_services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // A recording that reaches the file-size limit is a failed write, not the end of the program.
    kv::platform::Report_Writes_Beyond_The_Size_Limit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kv::Product_Title);
    // No display name, now or later: Qt would append it to every window caption, and the captions
    // are the windows' own texts. The application title (message boxes without a title, a job's
    // name on the printer) is the program's own value, which starts as this name.
    // Qt's dialogs and the error report window in place of their forms without windows.
    kv::Install_Window_Services();
    // The key state follows the application's input events from here on.
    kv::platform::KeyState::real();

    kv::cls_AVI_handler& recording = kv::Current_Recording();
    kv::Lane_Marker_Collection& lane_marks = kv::Lane_Marks();
    kv::Print_State print_state;

    kv::Frm_kanot_2 finish_window(recording, print_state);
    kv::Frm_results results_window(recording, print_state);
    kv::Marathon_Mode_Windows marathon_windows;
    kv::frmAbout about_box(print_state);
    kv::Frm_export export_window(recording);
    kv::Heat_Results heat(recording, lane_marks, finish_window, results_window);
    finish_window.Connect(heat, results_window, marathon_windows, about_box, export_window);
    results_window.Connect(heat, finish_window);
    marathon_windows.Connect(recording, finish_window);
    about_box.Connect(finish_window);
    export_window.Connect(finish_window);

    if (!finish_window.Form_Load()) return 0;
    finish_window.show();
    return app.exec();
}
