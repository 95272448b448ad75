#pragma once
// Test stand-in for the dialogs: answers prompts from a script, in order, and logs them all.
// A prompt that the script did not expect is answered as cancelled and listed in unexpected().
#include "platform/dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace kv::platform {

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, Folder };

    struct Prompt {
        Kind kind;
        std::string text;   // message text, input prompt, dialog title
        std::string title;
        int style = 0;      // message boxes only
        std::string extra;  // input default, file filter or start folder
    };

    // Script lines. `text` must equal the prompt's text; a text ending in "*" matches any
    // prompt that begins with the part before it.
    ScriptedDialogs& answer_message(const std::string& text, MsgResult answer);
    ScriptedDialogs& answer_input(const std::string& prompt, const std::string& answer);
    ScriptedDialogs& answer_open_file(const std::string& answer);
    ScriptedDialogs& answer_folder(const std::string& answer);

    MsgResult message(const MessageRequest& request) override;
    std::string input(const InputRequest& request) override;
    std::string open_file(const OpenFileRequest& request) override;
    std::string pick_folder(const FolderRequest& request) override;

    const std::vector<Prompt>& log() const { return log_; }
    std::vector<std::string> prompt_texts() const;
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    std::vector<std::string> unanswered() const;
    void clear();

private:
    struct Line {
        Kind kind;
        std::string text;
        MsgResult message_answer = vbCancel;
        std::string text_answer;
    };
    const Line* take(Kind kind, const std::string& text);

    std::deque<Line> script_;
    std::vector<Prompt> log_;
    std::vector<std::string> unexpected_;
    Line current_;
};

}  // namespace kv::platform
