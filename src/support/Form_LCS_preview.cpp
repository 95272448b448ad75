/*
 * Shows a preview page in one program-wide window built from two layers: a picture below and a
 * mostly transparent drawing above, onto which PaintPicture stretches images. Positions and sizes
 * arrive in twips and are converted to pixels here. Painting composes both layers afresh through
 * Drawn_Image, so the screen and the returned image match. instance() creates and loads the
 * window, and Unload detaches it from the shared pointer before its deferred deletion.
 */
#include "support/Form_LCS_preview.h"

#include "support/errors.h"
#include "support/trace.h"
#include "support/twips_canvas.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace kv {

namespace {
// A QPointer turns null when the widget is destroyed, so the shared pointer never dangles.
QPointer<Form_LCS_preview>& the_form() {
    static QPointer<Form_LCS_preview> form;
    return form;
}

int twips_to_pixels(double twips) { return CLng(twips / Twips_Per_Pixel); }

// Pixels per twip of a picture, from the resolution it carries (96 dots per inch by default).
double picture_pixels_per_twip(const QImage& picture) {
    // Only the horizontal resolution is read and it serves both axes. A 300 dpi picture gives
    // about 300 / 1440 = 0.208 pixels per twip.
    const double dots_per_inch = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
    return dots_per_inch / Twips_Per_Inch;
}
}  // namespace

Form_LCS_preview& Form_LCS_preview::instance(int16_t page_width, int16_t page_height) {
    // The page size counts only when the window is created; a later call with another size gets
    // the existing window unchanged.
    if (!the_form()) {
        the_form() = new Form_LCS_preview;
        the_form()->Form_Load(page_width, page_height);
    }
    return *the_form();
}

bool Form_LCS_preview::exists() { return !the_form().isNull(); }

Form_LCS_preview::Form_LCS_preview() : QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Form_LCS_preview");
    setWindowTitle("Printer preview");
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Form_LCS_preview::Form_Load(int16_t page_width, int16_t page_height) {
    registration_ = std::make_unique<Loaded_Form_Registration>(this, "Form_LCS_preview", [this] { Unload(); });
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screen_area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect work_area = screen ? screen->availableGeometry() : screen_area;
    Trace_Line("Screen dimensions = " + std::to_string(screen_area.width()) + "," +
               std::to_string(screen_area.height()));
    move(0, 0);
    const Twips_Size size =
        Preview_Window_Twips(page_width, page_height, work_area.y() + work_area.height(), Twips_Per_Pixel);
    // The size is the window's outer size, frame included.
    const QSize frame = frameGeometry().size() - geometry().size();
    // setFixedSize takes the inner size, so the frame is subtracted; the lower bound of 1 keeps a
    // tiny page from giving a zero or negative size.
    setFixedSize(std::max(1, twips_to_pixels(size.width) - frame.width()),
                 std::max(1, twips_to_pixels(size.height) - frame.height()));
    update();
}

void Form_LCS_preview::Cls() {
    // Before the first use the drawing is a null image, which fill() would leave null; fitting it
    // first gives it pixels.
    fit_drawing();
    drawing_.fill(Qt::transparent);
    update();
}

void Form_LCS_preview::Set_Picture(const QImage& picture) {
    picture_ = picture;
    update();
}

void Form_LCS_preview::Empty_Picture() { Set_Picture(QImage()); }

// repaint() draws before returning, while the update() used elsewhere waits for the event loop.
void Form_LCS_preview::Refresh() { repaint(); }

float Form_LCS_preview::ScaleWidth() const { return static_cast<float>(width() * Twips_Per_Pixel); }
float Form_LCS_preview::ScaleHeight() const { return static_cast<float>(height() * Twips_Per_Pixel); }

void Form_LCS_preview::PaintPicture(const QImage& picture, float x, float y, float width, float height,
                                    float source_x, float source_y, float source_width, float source_height) {
    fit_drawing();
    if (picture.isNull()) return;
    const double source_scale = picture_pixels_per_twip(picture);
    const QRectF target(x / Twips_Per_Pixel, y / Twips_Per_Pixel, width / Twips_Per_Pixel, height / Twips_Per_Pixel);
    // The source rectangle is measured in the picture's own resolution, the target in the
    // window's, so the same number of twips can mean different pixel counts on each side.
    const QRectF source(source_x * source_scale, source_y * source_scale, source_width * source_scale,
                        source_height * source_scale);
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture, source);
    painter.end();
    update();
}

void Form_LCS_preview::SetFocus() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

QImage Form_LCS_preview::Drawn_Image() const {
    QImage shown(size(), QImage::Format_RGB32);
    shown.fill(palette().window().color());
    QPainter painter(&shown);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
    if (!drawing_.isNull()) painter.drawImage(QPoint(0, 0), drawing_);
    return shown;
}

void Form_LCS_preview::Unload() {
    registration_.reset();
    // Clearing the pointer now lets the next instance() build a new window although this one still
    // awaits deletion; the comparison leaves a newer window alone.
    if (the_form() == this) the_form() = nullptr;
    hide();
    // Unload also runs inside closeEvent, where deleting the object directly would destroy it
    // under its own handler.
    deleteLater();
}

void Form_LCS_preview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Drawn_Image());
}

void Form_LCS_preview::resizeEvent(QResizeEvent* event) {
    fit_drawing();
    QWidget::resizeEvent(event);
}

void Form_LCS_preview::fit_drawing() {
    // Equal sizes return early. Otherwise the old drawing is copied unscaled to the top left
    // corner: growth adds transparent space, and shrinking crops for good.
    if (drawing_.size() == size()) return;
    QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    if (!drawing_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), drawing_);
    }
    drawing_ = resized;
}

void Form_LCS_preview::closeEvent(QCloseEvent* event) {
    // Closing is always allowed and unloads the window.
    event->accept();
    Unload();
}

}  // namespace kv
