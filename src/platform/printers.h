#pragma once
// The installed printers. Tests use a fake list whose printers write PDF files.
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace kv::platform {

class Printers {
public:
    virtual ~Printers() = default;
    virtual int count() = 0;
    virtual std::string default_printer_name() = 0;
    // A printer object for the default printer; null when there is none.
    virtual std::unique_ptr<QPrinter> make_default_printer() = 0;

    static Printers& real();
};

Printers& printers();

// Test stand-in: a list of printer names; each job goes to a new PDF file in a folder.
class FakePrinters final : public Printers {
public:
    explicit FakePrinters(std::string output_folder = {}) : output_folder_(std::move(output_folder)) {}
    void set_printers(std::vector<std::string> names) { names_ = std::move(names); }
    void set_output_folder(std::string folder) { output_folder_ = std::move(folder); }

    int count() override { return static_cast<int>(names_.size()); }
    std::string default_printer_name() override { return names_.empty() ? std::string() : names_.front(); }
    std::unique_ptr<QPrinter> make_default_printer() override;

    const std::vector<std::string>& jobs() const { return jobs_; }  // the PDF files made so far

private:
    std::vector<std::string> names_;
    std::string output_folder_;
    std::vector<std::string> jobs_;
};

}  // namespace kv::platform
