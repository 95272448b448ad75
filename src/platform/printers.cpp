#include "platform/printers.h"

#include "platform/seam.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cups/cups.h>

namespace kv::platform {
namespace {

// The printers are the printing system's (CUPS) queues. Qt's print engine hands a finished job to
// the queue and says nothing of the answer, so the queue is asked through the printing system's
// own library, which Qt's print support uses as well.
class SystemPrinters final : public Printers {
public:
    int count() override { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

    std::string default_printer_name() override {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name)) return {};
        return name.toStdString();
    }

    std::unique_ptr<QPrinter> make_default_printer() override {
        if (default_printer_name().empty()) return nullptr;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    Queue_State queue_state(const std::string& printer_name) override {
        // A printer instance ("queue/instance") prints through its queue.
        const std::string queue = printer_name.substr(0, printer_name.find('/'));
        char uri[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         queue.c_str());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(wanted)), nullptr, wanted);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        Queue_State state;
        if (response == nullptr) return state;
        if (ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            state.accepting = ippGetBoolean(accepting, 0) != 0;
        if (ipp_attribute_t* printer_state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            state.stopped = ippGetInteger(printer_state, 0) == IPP_PSTATE_STOPPED;
        if (ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
            if (const char* text = ippGetString(message, 0, nullptr)) state.reason = text;
        }
        ippDelete(response);
        return state;
    }

    std::optional<std::string> end_job(QPainter& painter) override {
        // Ending the painter hands the job to the queue. The printing system keeps the answer to
        // the thread's last request; the queue is asked once more first, so that an earlier
        // failure is never taken for this job's answer.
        if (const auto* printer = dynamic_cast<const QPrinter*>(painter.device()))
            queue_state(printer->printerName().toStdString());
        if (!painter.end()) return std::string("the printer did not take the document");
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return std::string(cupsLastErrorString());
        return std::nullopt;
    }
};
}  // namespace

Printers& Printers::real() {
    static SystemPrinters instance;
    return instance;
}

Printers& printers() { return Seam<Printers>::get(); }

std::string FakePrinters::default_printer_name() {
    if (!default_) return names_.empty() ? std::string() : names_.front();
    return std::find(names_.begin(), names_.end(), *default_) == names_.end() ? std::string() : *default_;
}

std::unique_ptr<QPrinter> FakePrinters::make_default_printer() {
    if (default_printer_name().empty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPrinterName(QString());
    const std::string file = output_folder_ + "/print-" + std::to_string(jobs_.size() + 1) + ".pdf";
    printer->setOutputFileName(QString::fromStdString(file));
    jobs_.push_back(file);
    return printer;
}

Queue_State FakePrinters::queue_state(const std::string& printer_name) {
    queues_asked_.push_back(printer_name);
    const auto state = queues_.find(printer_name);
    return state == queues_.end() ? Queue_State{} : state->second;
}

std::optional<std::string> FakePrinters::end_job(QPainter& painter) {
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    const QString file = printer != nullptr ? printer->outputFileName() : QString();
    if (!painter.end()) return std::string("the printer did not take the document");
    if (!job_refusal_) return std::nullopt;
    // A job the queue did not take is not printed anywhere.
    if (!file.isEmpty()) QFile::remove(file);
    return job_refusal_;
}

}  // namespace kv::platform
