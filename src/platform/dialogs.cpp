/*
 * Packs each prompt into a request struct and hands it to the Dialogs object that dialogs()
 * returns. The implementation here needs no window: it writes one text of the request to standard
 * error and gives the cancelled answer without waiting. A separate helper rewrites bar-separated
 * file filters into Qt's form.
 */
#include "platform/dialogs.h"

#include "platform/seam.h"

#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

namespace kv::platform {

Dialogs& dialogs() { return Seam<Dialogs>::get(); }

// Expects the button bits alone, as MessageRequest::buttons() gives them: style 36 (vbYesNo +
// vbQuestion) must arrive as 36 & 7 = 4 to give vbNo, while 36 itself would end in vbCancel.
MsgResult Closed_Box_Answer(int buttons) {
    switch (buttons) {
        case vbOKOnly: return vbOK;
        case vbYesNo: return vbNo;
        case vbAbortRetryIgnore: return vbAbort;
        default: return vbCancel;
    }
}

namespace {
// No window system, so nobody to answer: the prompt is written where an operator may read it
// afterwards, and answered as cancelled.
class ConsoleDialogs final : public Dialogs {
public:
    MsgResult message(const MessageRequest& request) override {
        std::cerr << request.text << std::endl;
        return Closed_Box_Answer(request.buttons());
    }
    std::string input(const InputRequest& request) override {
        std::cerr << request.prompt << std::endl;
        // The request's default_answer is not used, since an empty string is what means cancelled.
        return {};
    }
    std::string open_file(const OpenFileRequest& request) override {
        std::cerr << request.title << std::endl;
        return {};
    }
    std::string pick_folder(const FolderRequest& request) override {
        std::cerr << request.title << std::endl;
        return {};
    }
};
}  // namespace

Dialogs& Dialogs::real() {
    static ConsoleDialogs instance;
    return instance;
}

namespace {
std::vector<std::string> split_bars(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '|')) parts.push_back(part);
    return parts;
}
}  // namespace

std::string Convert_File_Filter(const std::string& filter) {
    const auto parts = split_bars(filter);
    static const std::regex trailing_patterns(R"(\s*\([^()]*\)\s*$)");
    std::string result;
    // Labels and patterns are taken in pairs, so a last label without patterns is dropped and an
    // empty filter gives an empty result.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // "Text (*.txt)" is cut to "Text"; otherwise the patterns appended below would stand there
        // twice.
        std::string label = std::regex_replace(parts[i], trailing_patterns, "");
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!result.empty()) result += ";;";
        result += label + " (" + patterns + ")";
    }
    return result;
}

}  // namespace kv::platform

namespace kv {

platform::MsgResult MsgBox(const std::string& text, int style, const std::string& title) {
    // The braces follow the field order of MessageRequest (text, title, style), not the parameter
    // order here.
    return platform::dialogs().message({text, title, style});
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& default_answer) {
    return platform::dialogs().input({prompt, title, default_answer});
}

}  // namespace kv
