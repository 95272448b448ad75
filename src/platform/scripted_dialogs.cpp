/*
 * Plays the user's part in dialogs from a queue of prepared answers. The answer functions append
 * lines to the queue; each prompt is first logged, then compared with the line at the front, which
 * is used up when kind and text fit. A prompt that does not fit gets the cancel answer and is
 * noted as unexpected, while the queue stays as it was. Lines still queued at the end show which
 * prompts never came.
 */
#include "platform/scripted_dialogs.h"

namespace kv::platform {
namespace {
const char* kind_name(ScriptedDialogs::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Kind::Message: return "message";
        case ScriptedDialogs::Kind::Input: return "input";
        case ScriptedDialogs::Kind::OpenFile: return "open file";
        case ScriptedDialogs::Kind::Folder: return "folder";
    }
    return "?";
}

bool matches(const std::string& pattern, const std::string& text) {
    // With "Save*" the first 4 characters of the text must be "Save"; a shorter text such as "Sav"
    // does not match. A lone "*" compares no characters and so matches every text, even an empty
    // one.
    if (!pattern.empty() && pattern.back() == '*')
        return text.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == text;
}
}  // namespace

ScriptedDialogs& ScriptedDialogs::answer_message(const std::string& text, MsgResult answer) {
    script_.push_back({Kind::Message, text, answer, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::answer_input(const std::string& prompt, const std::string& answer) {
    script_.push_back({Kind::Input, prompt, vbCancel, answer});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::answer_open_file(const std::string& answer) {
    script_.push_back({Kind::OpenFile, "*", vbCancel, answer});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::answer_folder(const std::string& answer) {
    script_.push_back({Kind::Folder, "*", vbCancel, answer});
    return *this;
}

const ScriptedDialogs::Line* ScriptedDialogs::take(Kind kind, const std::string& text) {
    // Only the front line is considered, so the order of the script is binding: a line further
    // back cannot answer, and a front line that does not fit blocks those behind it until its own
    // prompt comes.
    if (!script_.empty() && script_.front().kind == kind && matches(script_.front().text, text)) {
        // Copied before pop_front destroys the queued line. The returned pointer is to this one
        // copy, so it holds its answer only until the next line is taken.
        current_ = script_.front();
        script_.pop_front();
        return &current_;
    }
    unexpected_.push_back(std::string(kind_name(kind)) + ": " + text);
    return nullptr;
}

MsgResult ScriptedDialogs::message(const MessageRequest& request) {
    log_.push_back({Kind::Message, request.text, request.title, request.style, {}});
    const Line* line = take(Kind::Message, request.text);
    if (line) return line->message_answer;
    // Unexpected: answer as the box's Escape would, so the code under test takes its cancel path.
    return Closed_Box_Answer(request.buttons());
}

std::string ScriptedDialogs::input(const InputRequest& request) {
    log_.push_back({Kind::Input, request.prompt, request.title, 0, request.default_answer});
    const Line* line = take(Kind::Input, request.prompt);
    // A scripted empty answer and an unexpected prompt give the same empty text; only the list of
    // unexpected prompts tells them apart.
    return line ? line->text_answer : std::string();
}

std::string ScriptedDialogs::open_file(const OpenFileRequest& request) {
    log_.push_back({Kind::OpenFile, request.title, request.title, 0, request.filter});
    const Line* line = take(Kind::OpenFile, request.title);
    return line ? line->text_answer : std::string();
}

std::string ScriptedDialogs::pick_folder(const FolderRequest& request) {
    log_.push_back({Kind::Folder, request.title, request.title, 0, request.start_folder});
    const Line* line = take(Kind::Folder, request.title);
    return line ? line->text_answer : std::string();
}

std::vector<std::string> ScriptedDialogs::prompt_texts() const {
    std::vector<std::string> texts;
    for (const auto& p : log_) texts.push_back(p.text);
    return texts;
}

std::vector<std::string> ScriptedDialogs::unanswered() const {
    std::vector<std::string> lines;
    for (const auto& l : script_) lines.push_back(std::string(kind_name(l.kind)) + ": " + l.text);
    return lines;
}

void ScriptedDialogs::clear() {
    script_.clear();
    log_.clear();
    unexpected_.clear();
}

}  // namespace kv::platform
