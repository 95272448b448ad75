#pragma once
// The default printer's queue, asked around every job that goes to the printer: a queue that
// does not take jobs, or is stopped, is said before anything is drawn for it, and a job the queue
// did not take is said when it is handed over. The preview asks nothing.
#include <string>

class QPainter;

namespace kv {

// Before a job for the printer is drawn: true when the default printer's queue takes jobs and is
// not stopped. Otherwise the operator is told, naming the printer and the reason its queue gives,
// and false.
bool Printer_Queue_Takes_Jobs();

// Ends a job drawn on the default printer, which hands it to the queue: true when the queue took
// it. Otherwise the operator is told, naming the printer and the reason, and false.
bool Hand_Job_To_Printer_Queue(QPainter& painter);

// The messages.
std::string Queue_Refuses_Jobs_Text(const std::string& printer, const std::string& reason);
std::string Queue_Stopped_Text(const std::string& printer, const std::string& reason);
std::string Job_Not_Taken_Text(const std::string& printer, const std::string& reason);

}  // namespace kv
