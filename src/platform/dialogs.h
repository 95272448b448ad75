#pragma once
// Message boxes, input boxes, the open-file dialog and the folder picker.
// Every prompt of the program goes through here; tests answer from a script.
#include <cstdint>
#include <string>

namespace kv::platform {

// The classic message-box style word: buttons | icon | default button.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
};

enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageRequest {
    std::string text;
    std::string title;  // empty: the application title
    int style = vbOKOnly;

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int default_button() const { return (style >> 8) & 3; }  // 0-based
};

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string default_answer;
};

struct OpenFileRequest {
    std::string title;
    std::string filter;  // "Text (*.txt)|*.txt|All (*.*)|*.*" as the original wrote it
    std::string initial_dir;
};

struct FolderRequest {
    std::string title;
    std::string start_folder;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const MessageRequest& request) = 0;
    // The operator's answer; empty when cancelled (as the input box gives it).
    virtual std::string input(const InputRequest& request) = 0;
    // The chosen path; empty when cancelled.
    virtual std::string open_file(const OpenFileRequest& request) = 0;
    // The chosen folder; empty when cancelled.
    virtual std::string pick_folder(const FolderRequest& request) = 0;

    // The form without windows (a program with no window system: the tools, the benchmarks):
    // each prompt goes to the standard error stream and is answered as cancelled. The windowed
    // program installs Qt's dialogs over it when it starts (Install_Window_Services).
    static Dialogs& real();
};

Dialogs& dialogs();

// The answer of a message box closed without a button, as its Escape key gives it: OK for a box
// with OK only, No for Yes/No, Abort for Abort/Retry/Ignore, else Cancel.
MsgResult Closed_Box_Answer(int buttons);

// Converts "Label|*.a;*.b|Label 2|*.c" into Qt's "Label (*.a *.b);;Label 2 (*.c)".
std::string Convert_File_Filter(const std::string& filter);

}  // namespace kv::platform

namespace kv {
// The program's message box and input box, named as the code everywhere calls them.
platform::MsgResult MsgBox(const std::string& text, int style = platform::vbOKOnly, const std::string& title = {});
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& default_answer = {});
}  // namespace kv
