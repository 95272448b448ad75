#pragma once
// The about box as its logic sees it: the captions of its labels, its pictures, showing and
// hiding, the focus and a picture of the whole window. frmAbout is the real one.
#include <QImage>
#include <string>

namespace kv {

class frmAbout_Shell {
public:
    virtual ~frmAbout_Shell() = default;

    virtual void Set_Caption(const std::string& caption) = 0;
    // A label's caption, by its name.
    virtual void Set_Label(const std::string& name, const std::string& caption) = 0;
    virtual std::string Label_Text(const std::string& name) const = 0;
    // The picture box Picture_product, centred across the window.
    virtual void Show_Product_Picture(const QImage& picture) = 0;
    // The picture box Picture_company.
    virtual void Show_Company_Picture(const QImage& picture) = 0;
    // Shown without blocking the other windows and without an owner; hidden again.
    virtual void Show_Modeless() = 0;
    virtual void Hide_Window() = 0;
    virtual void Focus_OK() = 0;
    // The window as it looks on the screen.
    virtual QImage Window_Image() = 0;
};

}  // namespace kv
