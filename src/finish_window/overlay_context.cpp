/*
 * Draws pixels, spans and text into the overlay bitmap and holds the one context whose colours and
 * background mode carry over between drawings. Each pixel call looks up the bitmap's painter anew,
 * so the context stays usable when the bitmap is replaced. Text takes its colours from the same
 * context but goes straight through the painter. Both ways move the overlay's revision on, so that
 * the next rebuild is not skipped.
 */
#include "finish_window/overlay_context.h"

#include "finish_window/finish_globals.h"
#include "finish_window/overlay_rebuild.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv {

namespace {

std::unique_ptr<Overlay_Device_Context>& context() {
    static std::unique_ptr<Overlay_Device_Context> instance;
    return instance;
}

// The image the overlay's memory device context draws on; null without a bitmap.
QImage* overlay_surface() {
    // Every pixel read or written through the context: the rebuild cannot be left out after it.
    Overlay_Drawn_Into();
    QPainter* painter = Overlay_DIB().hDC();
    // The device type test makes the cast below valid; a painter on anything but an image counts
    // as no bitmap.
    if (painter == nullptr || painter->device() == nullptr || painter->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(painter->device());
}

}  // namespace

QFont Overlay_Text_Font(const Overlay_Font& wanted) {
    QFont font("Liberation Sans");
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight, 1, 1000)));
    font.setStyleStrategy(QFont::NoAntialias);
    if (wanted.height <= 0) return font;
    // The cell height is ascent plus descent; the pixel size is the em height.
    font.setPixelSize(wanted.height);
    const double cell = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
    // If the font set to 120 pixels measures a cell of 138, then 120 * 120 / 138 gives an em
    // height of 104.
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(wanted.height * wanted.height / cell))));
    if (wanted.width > 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        // Stretch is a percentage: a wanted width of 60 against an average of 50 gives 120. The
        // average is measured after the height correction, since that changes it.
        if (average > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * wanted.width / average)), 1, 4000));
    }
    return font;
}

// Even this query moves the revision on, so a call after Overlay_Rebuilt brings on another
// rebuild.
bool Overlay_Device_Context::Valid() const { return overlay_surface() != nullptr; }

Colour_Ref Overlay_Device_Context::Get_Pixel(int x, int y) const {
    QImage* surface = overlay_surface();
    return surface == nullptr ? Invalid_Colour : Image_Device_Context(*surface).Get_Pixel(x, y);
}

void Overlay_Device_Context::Set_Pixel(int x, int y, Colour_Ref colour) { Fill_Span(x, y, 1, colour); }

void Overlay_Device_Context::Fill_Span(int x, int y, int count, Colour_Ref colour) {
    if (QImage* surface = overlay_surface()) Image_Device_Context(*surface).Fill_Span(x, y, count, colour);
}

Overlay_Device_Context& Overlay_Context() {
    if (!context()) context() = std::make_unique<Overlay_Device_Context>();
    return *context();
}

void Reset_Overlay_Context() {
    context().reset();
    Overlay_Drawn_Into();
}

bool Make_Overlay_DIB(int32_t width, int32_t height) {
    const bool made = Overlay_DIB().Create(width, height);
    // Runs even when Create fails. References taken from Overlay_Context earlier dangle
    // afterwards.
    Reset_Overlay_Context();
    return made;
}

void Draw_Overlay_Text(const std::string& text, int left, int top, int right, int bottom, const Overlay_Font& font) {
    Overlay_Drawn_Into();
    QPainter* painter = Overlay_DIB().hDC();
    if (painter == nullptr) return;
    const Overlay_Device_Context& dc = Overlay_Context();
    // The painter is shared, so save and restore keep this font, pen and background out of later
    // drawings.
    painter->save();
    painter->setFont(Overlay_Text_Font(font));
    painter->setPen(To_QColor(dc.Text_Colour()));
    painter->setBackground(To_QColor(dc.Background_Colour()));
    painter->setBackgroundMode(dc.Background_Mode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->drawText(QRect(left, top, right - left, bottom - top), Qt::AlignCenter | Qt::TextSingleLine,
                      QString::fromStdString(text));
    painter->restore();
}

}  // namespace kv
