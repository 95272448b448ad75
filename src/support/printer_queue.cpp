/*
 * Asks whether the default printer's queue can take a job, and hands over a finished one. Both
 * functions return false only after telling the user why in a message box, so the caller needs no
 * message of its own. The text functions supply the middle of the sentence and Printer_Said builds
 * the rest.
 */
#include "support/printer_queue.h"

#include "platform/dialogs.h"
#include "platform/printers.h"

namespace kv {

namespace {
// For the printer "Office", "is stopped" and the reason "Paused. " this gives: The printer
// "Office" is stopped: Paused. Nothing was printed. An empty reason drops the colon as well.
std::string Printer_Said(const std::string& printer, const std::string& what, std::string reason) {
    // The printing system's own sentence, without its full stop.
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    return "The printer \"" + printer + "\" " + what + (reason.empty() ? std::string() : ": " + reason) +
           ". Nothing was printed.";
}
}  // namespace

std::string Queue_Refuses_Jobs_Text(const std::string& printer, const std::string& reason) {
    return Printer_Said(printer, "does not accept jobs", reason);
}

std::string Queue_Stopped_Text(const std::string& printer, const std::string& reason) {
    return Printer_Said(printer, "is stopped", reason);
}

std::string Job_Not_Taken_Text(const std::string& printer, const std::string& reason) {
    return Printer_Said(printer, "did not take the print job", reason);
}

bool Printer_Queue_Takes_Jobs() {
    platform::Printers& printers = platform::printers();
    const std::string printer = printers.default_printer_name();
    const platform::Queue_State queue = printers.queue_state(printer);
    // Tested before the stopped state, so a queue that is both shows one box, about refusing jobs.
    if (!queue.accepting) {
        MsgBox(Queue_Refuses_Jobs_Text(printer, queue.reason), platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    if (queue.stopped) {
        MsgBox(Queue_Stopped_Text(printer, queue.reason), platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    return true;
}

bool Hand_Job_To_Printer_Queue(QPainter& painter) {
    platform::Printers& printers = platform::printers();
    const std::optional<std::string> refusal = printers.end_job(painter);
    // An absent value means the job was taken; a refusal with an empty reason still counts as a
    // failure.
    if (!refusal) return true;
    MsgBox(Job_Not_Taken_Text(printers.default_printer_name(), *refusal), platform::vbOKOnly | platform::vbExclamation);
    return false;
}

}  // namespace kv
