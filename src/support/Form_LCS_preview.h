#pragma once
// The print preview window: a printout drawn for the preview is shown here, scaled to the
// window, instead of going to the printer. It has the page's proportions and is as large as
// the screen's work area allows (preview_window_size.h). Its drawing is kept, so the page
// stays when the window is covered. Closing it unloads it; the next use loads it again.
#include "support/loaded_forms.h"
#include "support/preview_window_size.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace kv {

class Form_LCS_preview final : public QWidget {
    Q_OBJECT
public:
    // The window, created and loaded (hidden) on first use for a page of this size in twips.
    static Form_LCS_preview& instance(int16_t page_width, int16_t page_height);
    static bool exists();

    // Clears what was drawn on the window; its picture stays.
    void Cls();
    // The picture shown at the window's top left corner under the drawing.
    void Set_Picture(const QImage& picture);
    void Empty_Picture();
    const QImage& Picture() const { return picture_; }
    void Refresh();
    // The inner size in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // Paints the part of `picture` from (source_x, source_y) of source_width x source_height
    // stretched onto the window at (x, y), width x height; every value in twips (the picture's
    // twips follow its own resolution).
    void PaintPicture(const QImage& picture, float x, float y, float width, float height, float source_x,
                      float source_y, float source_width, float source_height);
    void SetFocus();
    // What has been drawn on the window (its picture and drawing), as shown.
    QImage Drawn_Image() const;
    void Unload();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form_LCS_preview();
    void Form_Load(int16_t page_width, int16_t page_height);
    // Keeps the drawing as large as the window.
    void fit_drawing();

    QImage picture_;
    QImage drawing_;  // transparent where nothing was drawn
    std::unique_ptr<Loaded_Form_Registration> registration_;
};

}  // namespace kv
