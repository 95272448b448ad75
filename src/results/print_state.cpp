#include "results/print_state.h"

#include "platform/application_title.h"
#include "platform/clock.h"
#include "platform/printers.h"
#include "results/print_surface.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/startup.h"
#include "support/text_helpers.h"

#include <QPrinter>

namespace kv {

void Print_State::Get_Printer_Page_Size() {
    // A printer that cannot be asked is no reason to bother the operator: the page is A4.
    try {
        // The program prints to the default printer only: printers without a default one (or
        // with a default that names no printer) are as good as none.
        Printer_Count = CInt(platform::printers().printable_count());
        if (Printer_Count <= 0) {
            Page_Width = Default_Page_Width;
            Page_Height = Default_Page_Height;
            return;
        }
        const std::unique_ptr<QPrinter> printer = platform::printers().make_default_printer();
        if (!printer) Raise(errPrinter, "Printer error");
        const QSizeF page = Page_Size_Twips(*printer);
        const int16_t width = to_int16(CLng(page.width()));
        const int16_t height = to_int16(CLng(page.height()));
        Page_Width = width;
        Page_Height = height;
    } catch (const std::exception&) {
        Page_Width = Default_Page_Width;
        Page_Height = Default_Page_Height;
    }
}

void Print_State::Set_Print_Margins() {
    Print_Margin_Left = static_cast<float>(Page_Width * 0.05);
    Print_Margin_Top = static_cast<float>(Page_Height * 0.02);
    Print_Margin_Right = static_cast<float>(Page_Width * 0.95);
    Print_Margin_Bottom = static_cast<float>(Page_Height * 0.95);
}

void Print_State::Make_Print_footer() {
    guarded("Make_Print_footer of Form frm_kanot_2", [&] {
        if (Printer_Count == 0) return;
        Print_Footer = "Printed by Kelvaron at: " + General_Date_Time(platform::clock().now()) + " /" + Build_Version +
                       " /Computer: " + Get_Computer_Name() +
                       " /Printer: " + platform::printers().default_printer_name();
    });
}

void Print_State::Begin_Print_Job(const std::string& title) {
    Print_Job_Title = Replace_Swedish_Letters(title);
    platform::set_application_title(Print_Job_Title);
}

void Reset_Print_Pages() {
    The_Printer().Release();
    Preview_Picture().Set_Size(Default_Page_Width, Default_Page_Height);
}

}  // namespace kv
