// The event logo in the side panel.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "results/print_state.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/settings.h"

#include <QImage>

namespace kv {

// Finds the logo file named in the settings and paints it, scaled, into the side panel's box, or
// hides the box when there is no such file.
void Frm_kanot_2::Load_logo() {
    guarded("Load_logo of Form frm_kanot_2", [&] {
        Picture_logo->Empty_Picture();
        Picture_logo->Cls();
        print_.Event_Logo_Path = Read_Ini("Canoe", "event_logo", Ini_file_path, "N/A");
        if (!FileExists(print_.Event_Logo_Path)) {
            print_.Event_Logo_Loaded = false;
            Picture_logo->hide();
            return;
        }
        // Known to exist before the picture is read: the printing tries the file too.
        print_.Event_Logo_Loaded = true;
        Picture_logo->show();
        const QImage picture(QString::fromStdString(print_.Event_Logo_Path));
        // A file that exists but cannot be read as a picture ends here, with the box already shown
        // and Event_Logo_Loaded left true.
        if (picture.isNull()) Raise(481, "Invalid picture");
        const int16_t width = to_int16(picture.width());
        const int16_t height = to_int16(picture.height());
        const float scale = Logo_Scale(Picture_logo->width(), Picture_logo->height(), width, height);
        // One scale for both sides keeps the proportions: at 0.5 a 400 x 200 picture covers 200 x
        // 100 from the corner.
        Picture_logo->Paint_Picture(picture, QRectF(0, 0, width * scale, height * scale));
    });
}

}  // namespace kv
