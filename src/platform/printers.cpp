#include "platform/printers.h"

#include "platform/seam.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kv::platform {
namespace {
class SystemPrinters final : public Printers {
public:
    int count() override { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }
    std::string default_printer_name() override { return QPrinterInfo::defaultPrinterName().toStdString(); }
    std::unique_ptr<QPrinter> make_default_printer() override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
};
}  // namespace

Printers& Printers::real() {
    static SystemPrinters instance;
    return instance;
}

Printers& printers() { return Seam<Printers>::get(); }

std::unique_ptr<QPrinter> FakePrinters::make_default_printer() {
    if (names_.empty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPrinterName(QString());
    const std::string file = output_folder_ + "/print-" + std::to_string(jobs_.size() + 1) + ".pdf";
    printer->setOutputFileName(QString::fromStdString(file));
    jobs_.push_back(file);
    return printer;
}

}  // namespace kv::platform
