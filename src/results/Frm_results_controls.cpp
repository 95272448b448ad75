// The controls and menus of the results window, placed as designed (twips, shown in pixels).
#include "results/Frm_results.h"
#include "results/path_label.h"

#include "support/named_controls.h"
#include "support/time_helpers.h"
#include "support/twips_canvas.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

namespace kv {

namespace {

// The window's inner height as designed.
constexpr int Client_Height = 10935;
// Where row 0 stands and how far apart the rows are.
constexpr int Rows_Top = 2400;
constexpr int Row_Height = 375;
// The longest time of day a time or a gap shows: 23:59:59,99 (hours are counted within a day).
constexpr int32_t Longest_Shown_Time = 86399990;

const QColor Blue(0, 0, 255);
const QColor Dark_Red(192, 0, 0);

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(Frm_results::px(left), Frm_results::px(top), Frm_results::px(width),
                         Frm_results::px(height));
}

void set_font(QWidget* control, double points, bool bold, const char* family = "Liberation Sans") {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    control->setFont(font);
}

void set_colour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& name, const char* caption, int left, int top, int width, int height) {
    auto* text = named(new QLabel(caption, parent), name);
    place(text, left, top, width, height);
    return text;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height) {
    auto* box = named(new QGroupBox(caption, parent), name);
    place(box, left, top, width, height);
    return box;
}

// The label at least as wide as `text` needs in its font: the text shows whole.
void hold_whole(QLabel* label, const std::string& text) {
    const int needed = label->fontMetrics().horizontalAdvance(QString::fromStdString(text)) + 2;
    label->resize(std::max(label->width(), needed), label->height());
}

// One row of the four hours, minutes, seconds and hundredths labels of a time.
std::array<QLabel*, 4> time_labels(QGroupBox* frame, const char* name) {
    static const char* const tips[] = {"Hours", "Minutes", "Seconds", "Seconds/10"};
    static const int lefts[] = {240, 600, 960, 1320};
    std::array<QLabel*, 4> labels{};
    for (int i = 0; i < 4; ++i) {
        labels[i] = label(frame, name, "", lefts[i], 270, 345, 345);
        labels[i]->setProperty("Index", i);
        labels[i]->setToolTip(tips[i]);
        labels[i]->setAlignment(Qt::AlignCenter);
        set_font(labels[i], 12, true);
    }
    return labels;
}

}  // namespace

void Frm_results::Create_Controls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    Lbl_event_name = label(client, "Lbl_event_name", "", 0, 120, 2295, 975);
    set_font(Lbl_event_name, 13.5, true, "Liberation Serif");
    Lbl_event_name->setWordWrap(true);
    Lbl_event_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LBL_XID = label(client, "LBL_XID", "Heat ID:", 0, 1080, 1335, 255);
    set_font(LBL_XID, 12, true);
    Lbl_heat = label(client, "Lbl_heat", "", 0, 1440, 2055, 495);
    set_font(Lbl_heat, 24, false);
    set_colour(Lbl_heat, Blue);
    lbl_result_header = label(client, "lbl_result_header", "      Lane           Time        Delta", 0, 2040, 3855, 375);
    set_font(lbl_result_header, 12, true);

    // The rows stand in an area of 12 rows at the designed place, as plain as the window
    // around them; a heat with more places makes it scroll.
    result_rows_area = named(new QScrollArea(client), "result_rows_area");
    result_rows_area->setFrameShape(QFrame::NoFrame);
    result_rows_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result_rows_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Like the labels it holds, it takes no keyboard focus (the wheel and the bar scroll it).
    result_rows_area->setFocusPolicy(Qt::NoFocus);
    auto* rows = named(new QWidget, "result_rows");
    result_rows_area->setWidget(rows);

    Lbl_result_rank[0] = label(rows, "Lbl_result_rank", "Label1", 0, 0, 375, Row_Height);
    set_font(Lbl_result_rank[0], 13.5, true);
    Lbl_result_lane[0] = label(rows, "Lbl_result_lane", "Label2", 480, 0, 495, Row_Height);
    set_font(Lbl_result_lane[0], 13.5, true);
    set_colour(Lbl_result_lane[0], Blue);
    Lbl_result_time[0] = label(rows, "Lbl_result_time", "Label3", 1080, 0, 1335, Row_Height);
    set_font(Lbl_result_time[0], 12, true);
    set_colour(Lbl_result_time[0], Blue);
    Lbl_result_delta_time[0] = label(rows, "Lbl_result_delta_time", "+1.00.00", 2520, 0, 1170, Row_Height);
    set_font(Lbl_result_delta_time[0], 12, true);
    set_colour(Lbl_result_delta_time[0], Dark_Red);
    // The time and the gap show whole, however long: a gap of an hour or more too.
    hold_whole(Lbl_result_time[0], Display_Mill_Time(-Longest_Shown_Time, false));
    hold_whole(Lbl_result_delta_time[0], "+" + Display_Mill_Time(Longest_Shown_Time, true));
    for (auto* column : {&Lbl_result_rank, &Lbl_result_lane, &Lbl_result_time, &Lbl_result_delta_time})
        (*column)[0]->setProperty("Index", 0);
    Lbl_result_rank[0]->setMouseTracking(true);

    Frm_create_time = frame(client, "Frm_create_time", "Video file created at:", 3720, 5520, 4695, 855);
    Frm_create_time->hide();
    Lbl_capture_time = label(Frm_create_time, "Lbl_capture_time", "", 120, 360, 4335, 375);
    set_font(Lbl_capture_time, 12, true);
    set_colour(Lbl_capture_time, Blue);

    Frm_time_select = frame(client, "Frm_time_select", "Start correction", 0, 7080, 2295, 3135);
    set_font(Frm_time_select, 12, true);
    Lbl_time = label(Frm_time_select, "Lbl_time", "h  m  s  1/10", 480, 360, 1695, 255);
    Frm_orig_time = frame(Frm_time_select, "Frm_orig_time", "Original start time", 120, 680, 2055, 700);
    Lbl_hms = time_labels(Frm_orig_time, "Lbl_hms");
    Frm_correction = frame(Frm_time_select, "Frm_correction", "Correction", 120, 1400, 2055, 735);
    Lbl_hms_correction = time_labels(Frm_correction, "Lbl_hms_correction");
    Lbl_Minus = label(Frm_correction, "Lbl_Minus", "-", 60, 270, 180, 345);
    set_font(Lbl_Minus, 12, true);
    set_colour(Lbl_Minus, QColor(255, 0, 0));
    Lbl_Minus->hide();
    for (int i = 0; i < 2; ++i) {
        Cmd_time[i] = named(new QPushButton(i == 0 ? "+" : "-", Frm_correction), "Cmd_time");
        Cmd_time[i]->setProperty("Index", i);
        place(Cmd_time[i], 1710, 210 + i * 240, 300, 240);
    }
    Frm_Corrected_time = frame(Frm_time_select, "Frm_Corrected_time", "Corr. start time", 120, 2200, 2055, 700);
    Lbl_hms_corrected = time_labels(Frm_Corrected_time, "Lbl_hms_corrected");

    Frm_printer = frame(client, "Frm_printer", "Printer", 2400, 0, 1935, 1815);
    for (int i = 0; i < 2; ++i) {
        Opt_printer[i] = named(new QRadioButton(i == 0 ? "Preview" : "Printer", Frm_printer), "Opt_printer");
        Opt_printer[i]->setProperty("Index", i);
        place(Opt_printer[i], 120, 360 + i * 480, 1695, 375);
    }
    Opt_printer[0]->setChecked(true);

    Frm_export = frame(client, "Frm_export", "Results export", 2400, 6960, 1935, 3855);
    Frm_export_format = frame(Frm_export, "Frm_export_format", "Export format", 120, 480, 1695, 1215);
    for (int i = 1; i <= 2; ++i) {
        Opt_exp_format[i] = named(new QRadioButton(i == 1 ? "CSV" : "XML", Frm_export_format), "Opt_exp_format");
        Opt_exp_format[i]->setProperty("Index", i);
        place(Opt_exp_format[i], 120, 300 + (i - 1) * 420, 1455, 375);
    }
    Opt_exp_format[1]->setChecked(true);
    Frm_export_folder = frame(Frm_export, "Frm_export_folder", "Export folder", 120, 1680, 1695, 1575);
    // The folder's path shown whole, however long: broken at any character, shortened in the
    // middle when the box cannot hold it all (the tool tip holds the whole path).
    Lbl_export_folder = named(new Path_Label("c-folder", Frm_export_folder), "Lbl_export_folder");
    place(Lbl_export_folder, 120, 300, 1455, 735);
    Lbl_export_folder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text_remote = named(new QLineEdit(Frm_export_folder), "Text_remote");
    place(Text_remote, 120, 1080, 1455, 375);
    Cmd_export = named(new QPushButton("Export", Frm_export), "Cmd_export");
    place(Cmd_export, 120, 3360, 1455, 375);

    // The rows' area reaches the window's right edge, so that its scroll bar covers no row.
    const int client_width = Frm_export->x() + Frm_export->width() + px(100);
    result_rows_area->setGeometry(0, px(Rows_Top), client_width, px(Result_Row_Count * Row_Height));
    rows->resize(client_width, result_rows_area->height());

    Frm_export_mess = frame(client, "Frm_export_mess", "", 50, 3480, 4000, 3015);
    Text_export_mess = named(new QPlainTextEdit(Frm_export_mess), "Text_export_mess");
    Text_export_mess->setReadOnly(true);
    Cmd_result_export_OK = named(new QPushButton("OK", Frm_export_mess), "Cmd_result_export_OK");
    Frm_export_mess->hide();

    client->setMouseTracking(true);
}

void Frm_results::Create_Menus() {
    QMenuBar* bar = menuBar();
    menu_form = named(bar->addMenu("Form"), "menu_form");
    item_print_results = Menu_Item(menu_form, "item_print_results", "Print results");
    item_print = Menu_Item(menu_form, "item_print", "Print single picture");
    item_print_series = Menu_Item(menu_form, "item_print_series", "Print picture series");
    item_export_results = Menu_Item(menu_form, "item_export_results", "Export Results");
    item_export_results->setVisible(false);
    item_hide = Menu_Item(menu_form, "item_hide", "Hide");
    item_hide->setVisible(false);
    item_clear_all_results = Menu_Item(menu_form, "item_clear_all_results", "Clear all results");
    item_exit = Menu_Item(menu_form, "item_exit", "Exit", QKeySequence("Ctrl+X"));

    menu_debug = named(bar->addMenu("Debug"), "menu_debug");
    item_do_preview = Menu_Item(menu_debug, "item_do_preview", "Preview");
    item_printer_test = Menu_Item(menu_debug, "item_printer_test", "Printer test");
    item_maped_drive = Menu_Item(menu_debug, "item_maped_drive", "Get mapped drive");
    item_test_position = Menu_Item(menu_debug, "item_test_position", "Test position");
    item_load_results = Menu_Item(menu_debug, "item_load_results", "Load results");
    // The designed inner height below the menu bar, measured now that the bar has its menus.
    setFixedHeight(px(Client_Height) + menuBar()->sizeHint().height());
}

}  // namespace kv
