#pragma once
// The two surfaces a printout draws on, both measured in twips from the page's top left
// corner: the default printer, and the preview page (an off-screen page picture in the
// place of the results window's hidden preview picture box) that the print preview window
// shows when the job ends.
#include "support/twips_canvas.h"

#include <QImage>
#include <QString>
#include <QSizeF>
#include <cstdint>
#include <memory>

class QPicture;
class QPrinter;

namespace kv {

// The printer failed or there is none.
inline constexpr int32_t errPrinter = 482;

class Print_Surface {
public:
    virtual ~Print_Surface() = default;
    virtual bool Is_Printer() const = 0;
    // The page size in twips.
    virtual double Width() = 0;
    virtual double Height() = 0;
    // Drawing on the page. On the printer the first use starts the document, which is named
    // after the application title at that moment.
    virtual Twips_Canvas& Canvas() = 0;
};

class Preview_Page final : public Print_Surface {
public:
    Preview_Page();
    ~Preview_Page() override;

    // A blank page of this size in twips (the results window sizes it to the printer page).
    void Set_Size(double width, double height);

    bool Is_Printer() const override { return false; }
    double Width() override { return width_; }
    double Height() override { return height_; }
    Twips_Canvas& Canvas() override;

    // Clears the page to its picture (white without one); the position goes back to (0, 0).
    void Cls();
    // The page as drawn so far, at 96 dots per inch.
    QImage Image() const;
    // The picture under the drawing; setting or emptying it starts the page afresh from it.
    void Set_Picture(const QImage& picture);
    void Empty_Picture();
    const QImage& Picture() const { return picture_; }
    void Refresh() {}
    // Ends drawing; the page stays as drawn and the next drawing starts afresh.
    void Release();

private:
    void repaint_from_picture();

    double width_ = 0;
    double height_ = 0;
    QImage image_;
    QImage picture_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Twips_Canvas> canvas_;
};

class Printer_Page final : public Print_Surface {
public:
    Printer_Page();
    ~Printer_Page() override;

    bool Is_Printer() const override { return true; }
    // The default printer's page size; error 482 when there is no printer.
    double Width() override;
    double Height() override;
    // The page of the current document. The page is held until the document ends and only then
    // goes to the printer, so that a job that fails half-way can be thrown away whole. The
    // document is named after the application title when its first drawing starts.
    Twips_Canvas& Canvas() override;

    bool Document_Open() const { return painter_ != nullptr; }
    // Ends the document, which sends it to the printer's queue; the next drawing starts a new one.
    // Error 482 when there is no printer; a queue that does not take the job is said.
    void End_Document();
    // Throws the document away unprinted and lets go of the printer.
    void Abort_Document();
    // Lets go of the printer; a document not ended is thrown away.
    void Release();

private:
    QPrinter& printer();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPicture> page_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Twips_Canvas> canvas_;
    QString document_name_;
};

// A printer's whole sheet in twips, in its orientation, from the paper size's own definition
// (so A4 is 210 x 297 mm exactly, not its rounding in inches or points).
QSizeF Page_Size_Twips(const QPrinter& printer);

// The preview page of the results window, one for the program.
Preview_Page& Preview_Picture();
// The printer object, one for the program.
Printer_Page& The_Printer();

}  // namespace kv
