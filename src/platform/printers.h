#pragma once
// The installed printers and their queues. Tests use a fake list whose printers write PDF files
// and whose queues answer from a table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace kv::platform {

// What a printer's queue says about itself, as the printing system reports it.
struct Queue_State {
    bool accepting = true;  // takes new jobs
    bool stopped = false;   // holds its jobs and prints none
    std::string reason;     // the queue's own words on its state ("Rejecting Jobs", "Paused", ...)
};

class Printers {
public:
    virtual ~Printers() = default;
    virtual int count() = 0;
    // The default printer's name; empty when no printer is the default or the default names no
    // installed printer.
    virtual std::string default_printer_name() = 0;
    // A printer object for the default printer; null when there is none.
    virtual std::unique_ptr<QPrinter> make_default_printer() = 0;
    // The state of the named printer's queue; a queue that cannot be asked counts as taking jobs
    // (the job itself then tells).
    virtual Queue_State queue_state(const std::string& printer_name) = 0;
    // Ends a painter that drew a job on a printer of make_default_printer(), which hands the job
    // to the queue. Nothing when the queue took it, else the reason it gives.
    virtual std::optional<std::string> end_job(QPainter& painter) = 0;

    // The printers the program can print to: it prints to the default printer only, so there is
    // none while no printer is the default.
    int printable_count() { return default_printer_name().empty() ? 0 : count(); }

    static Printers& real();
};

Printers& printers();

// Test stand-in: a list of printer names; each job goes to a new PDF file in a folder. The first
// printer is the default unless another default is set; queues take jobs unless their state is
// set.
class FakePrinters final : public Printers {
public:
    explicit FakePrinters(std::string output_folder = {}) : output_folder_(std::move(output_folder)) {}
    void set_printers(std::vector<std::string> names) { names_ = std::move(names); }
    void set_output_folder(std::string folder) { output_folder_ = std::move(folder); }
    // A name that is not in the list leaves the printers without a default ("" as well).
    void set_default_printer(std::string name) { default_ = std::move(name); }
    void set_queue_state(const std::string& name, Queue_State state) { queues_[name] = std::move(state); }
    // From now on the queue refuses every job handed to it, giving `reason`.
    void refuse_jobs(std::string reason) { job_refusal_ = std::move(reason); }

    int count() override { return static_cast<int>(names_.size()); }
    std::string default_printer_name() override;
    std::unique_ptr<QPrinter> make_default_printer() override;
    Queue_State queue_state(const std::string& printer_name) override;
    std::optional<std::string> end_job(QPainter& painter) override;

    const std::vector<std::string>& jobs() const { return jobs_; }  // the PDF files made so far
    // How often a queue was asked, and which.
    const std::vector<std::string>& queues_asked() const { return queues_asked_; }

private:
    std::vector<std::string> names_;
    std::optional<std::string> default_;
    std::string output_folder_;
    std::vector<std::string> jobs_;
    std::map<std::string, Queue_State> queues_;
    std::vector<std::string> queues_asked_;
    std::optional<std::string> job_refusal_;
};

}  // namespace kv::platform
