/*
 * Provides the two page surfaces: a bitmap that takes drawing at once, and a printer page that is
 * recorded first and played to the device when its document ends. Both open a painter and canvas
 * at the first Canvas() call and drop them on Release(), after which an earlier canvas reference
 * is no longer valid. A printer document runs from Canvas() to End_Document(), which prints it, or
 * Abort_Document(), which drops it.
 */
#include "results/print_surface.h"

#include "platform/application_title.h"
#include "platform/printers.h"
#include "results/print_picture.h"
#include "results/print_state.h"
#include "support/errors.h"
#include "support/printer_queue.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

namespace kv {

namespace {
constexpr double Preview_Dots_Per_Inch = Twips_Per_Inch / Twips_Per_Pixel;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr int Dots_Per_Meter_96 = 3780;
}  // namespace

// ---- the preview page ----

Preview_Page::Preview_Page() { Set_Size(Default_Page_Width, Default_Page_Height); }
Preview_Page::~Preview_Page() = default;

void Preview_Page::Set_Size(double width, double height) {
    // The canvas and then the painter go before the image they draw on is replaced. Canvas
    // references taken earlier end here.
    canvas_.reset();
    painter_.reset();
    width_ = width;
    height_ = height;
    // At least one pixel each way, as a painter cannot open on an empty image.
    image_ = QImage(std::max(1, CLng(width / Twips_Per_Pixel)), std::max(1, CLng(height / Twips_Per_Pixel)),
                    QImage::Format_RGB32);
    // Gives the image its own logical resolution, which Play_Picture reads from the device.
    image_.setDotsPerMeterX(Dots_Per_Meter_96);
    image_.setDotsPerMeterY(Dots_Per_Meter_96);
    // A new QImage holds undefined pixels until it is filled. The picture, if set, survives the
    // resize and is painted again.
    repaint_from_picture();
}

Twips_Canvas& Preview_Page::Canvas() {
    if (!canvas_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        canvas_ = std::make_unique<Twips_Canvas>(*painter_, Preview_Dots_Per_Inch);
    }
    return *canvas_;
}

void Preview_Page::repaint_from_picture() {
    // Painted through the open painter when there is one, so that its font and pen stay.
    QPainter own;
    // An image takes one active painter at a time, so a second one is opened only when none is
    // drawing.
    QPainter* painter = painter_.get();
    if (painter == nullptr) {
        own.begin(&image_);
        painter = &own;
    }
    painter->save();
    painter->resetTransform();
    painter->fillRect(image_.rect(), Qt::white);
    if (!picture_.isNull()) painter->drawImage(QPoint(0, 0), picture_);
    painter->restore();
}

void Preview_Page::Release() {
    canvas_.reset();
    painter_.reset();
}

void Preview_Page::Cls() {
    repaint_from_picture();
    // The canvas stays open, so references to it remain valid, unlike after Set_Size.
    if (canvas_) canvas_->CurrentX = canvas_->CurrentY = 0;
}

// A deep copy, so drawing that continues on the page does not show in the returned image.
QImage Preview_Page::Image() const { return image_.copy(); }

void Preview_Page::Set_Picture(const QImage& picture) {
    picture_ = picture;
    repaint_from_picture();
}

void Preview_Page::Empty_Picture() { Set_Picture(QImage()); }

// ---- the printer ----

QSizeF Page_Size_Twips(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QPageSize paper = layout.pageSize();
    QSizeF size;
    // A4 is defined in millimetres: 210 / 25.4 * 1440 gives about 11905.5 twips. Units without a
    // case of their own are converted through millimetres.
    switch (paper.definitionUnits()) {
        case QPageSize::Millimeter: size = paper.definitionSize() * (Twips_Per_Inch / 25.4); break;
        case QPageSize::Point: size = paper.definitionSize() * (Twips_Per_Inch / 72.0); break;
        case QPageSize::Inch: size = paper.definitionSize() * Twips_Per_Inch; break;
        default: size = paper.size(QPageSize::Millimeter) * (Twips_Per_Inch / 25.4); break;
    }
    // The paper's definition does not know the orientation, so width and height are swapped here.
    if (layout.orientation() == QPageLayout::Landscape) size.transpose();
    return size;
}

Printer_Page::Printer_Page() = default;
// Defined here because deleting the QPrinter and QPicture members needs their full types, which
// the header only declares.
Printer_Page::~Printer_Page() = default;

// Opened at first use and kept until Release(); asking for the page size opens it too, without
// starting a document.
QPrinter& Printer_Page::printer() {
    if (!printer_) {
        printer_ = platform::printers().make_default_printer();
        if (!printer_) Raise(errPrinter, "Printer error");
        // Twips count from the sheet's corner, as on the preview page.
        printer_->setFullPage(true);
    }
    return *printer_;
}

double Printer_Page::Width() { return Page_Size_Twips(printer()).width(); }
double Printer_Page::Height() { return Page_Size_Twips(printer()).height(); }

Twips_Canvas& Printer_Page::Canvas() {
    if (!canvas_) {
        // Raises the error for a missing printer before any recording exists, so no document is
        // left open.
        printer();
        document_name_ = QString::fromStdString(platform::application_title());
        page_ = std::make_unique<QPicture>();
        painter_ = std::make_unique<QPainter>(page_.get());
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        // The page is recorded in twips.
        canvas_ = std::make_unique<Twips_Canvas>(*painter_, Twips_Per_Inch);
    }
    return *canvas_;
}

void Printer_Page::End_Document() {
    // Nothing was drawn, so no empty page is sent.
    if (!painter_) {
        if (platform::printers().printable_count() <= 0) Raise(errPrinter, "Printer error");
        Release();
        return;
    }
    // Whatever happens below, the page does not stay for the next job.
    struct Released_At_The_End {
        Printer_Page& page;
        ~Released_At_The_End() { page.Release(); }
    } released{*this};
    // The recording has to be closed before it can be played.
    canvas_.reset();
    painter_->end();
    painter_.reset();
    QPrinter& device = printer();
    device.setDocName(document_name_);
    // Declared after `released` and so destroyed before it: this painter is gone when the printer
    // is let go, also when an error is raised.
    QPainter out;
    if (!out.begin(&device)) Raise(errPrinter, "Printer error");
    out.setRenderHint(QPainter::Antialiasing);
    out.setRenderHint(QPainter::TextAntialiasing);
    out.setRenderHint(QPainter::SmoothPixmapTransform);
    // At 600 dpi the scale is 600 / 1440, so 1440 twips cover 600 device dots.
    out.scale(device.resolution() / Twips_Per_Inch, device.resolution() / Twips_Per_Inch);
    Play_Picture(out, *page_);
    // A job the queue did not take has been said; nothing of it is kept.
    Hand_Job_To_Printer_Queue(out);
}

void Printer_Page::Abort_Document() { Release(); }

void Printer_Page::Release() {
    // Goes from user to used: canvas, painter, then the recording. Calling it again with nothing
    // open has no effect.
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
    page_.reset();
    printer_.reset();
}

namespace {
// Painters and printers are let go while the application object still exists.
void release_when_the_application_ends() {
    // The static makes the registration happen once, however often the two accessors below are
    // called.
    static const bool registered = [] {
        qAddPostRoutine([] {
            Preview_Picture().Release();
            The_Printer().Release();
        });
        return true;
    }();
    (void)registered;
}
}  // namespace

Preview_Page& Preview_Picture() {
    static Preview_Page page;
    release_when_the_application_ends();
    return page;
}

Printer_Page& The_Printer() {
    static Printer_Page printer;
    release_when_the_application_ends();
    return printer;
}

}  // namespace kv
