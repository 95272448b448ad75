// The controls and menus of the marathon heat table, placed in pixels.
#include "marathon/Form_Kelvaron_marathon.h"

#include "marathon/window_controls.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace kv {

namespace {

// Builds the heat table's window at fixed pixel positions: the race name, the frame of heat rows,
// the front-office frame and the clock line, from top to bottom. The top of each lower block is
// worked out from the height of the rows, so a change of row count or row step moves everything
// below it. Controls are created under Qt parents, which delete them, and the members only point
// to them. The menus are built separately and do not affect these positions.
constexpr int Row_Top = 40;
constexpr int Row_Step = 20;
constexpr int Row_Height = 20;
constexpr int Frame_Width = 416;
// The columns of a heat row under the column header.
constexpr int Number_Left = 8, Number_Width = 80;
// Columns stand 4 pixels apart: the number box ends at 8 + 80 = 88 and this one starts at 92. The
// last column ends at 346 + 62 = 408, which leaves the left margin of 8 on the right of the frame
// too.
constexpr int Name_Left = 92, Name_Width = 176;
constexpr int Start_Left = 272, Start_Width = 70;
constexpr int Elapsed_Left = 346, Elapsed_Width = 62;

const QColor Blue(0, 0, 255);

QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height = 18) {
    auto* text = named(new QLabel(caption, parent), name);
    text->setGeometry(left, top, width, height);
    return text;
}

// The boxes of a column share one object name, so the "Index" property is what tells their rows
// apart. It counts from 0, one below the heat's id.
QLineEdit* box(QWidget* parent, const char* name, const char* text, int left, int top, int width, int row) {
    auto* edit = named(new QLineEdit(text, parent), name);
    edit->setGeometry(left, top, width, Row_Height);
    edit->setProperty("Index", row);
    return edit;
}

}  // namespace

// Children are placed relative to their parent, so positions inside a frame start at that frame's
// corner. Qt's default tab order follows creation: number, name and start of one row, then the
// next row.
void Form_Kelvaron_marathon::Create_Controls() {
    auto* client = named(new QWidget(this), "client");
    setCentralWidget(client);

    Text_racename = named(new QLineEdit("Name of race", client), "Text_racename");
    Text_racename->setGeometry(10, 8, Frame_Width, 24);
    QFont race_font("Liberation Sans");
    race_font.setPointSize(12);
    race_font.setBold(true);
    Text_racename->setFont(race_font);

    // With 30 heats this is 40 + 30 * 20 + 8 = 648, the last 8 being the margin under the bottom
    // row.
    const int rows_height = Row_Top + Marathon_Heat_Count * Row_Step + 8;
    Frame_classes = named(new QGroupBox("Classes", client), "Frame_classes");
    Frame_classes->setGeometry(10, 38, Frame_Width, rows_height);
    Label_heats = label(Frame_classes, "Label_heats", "Heat          name                     started    elapsed", Number_Left,
                        20, Frame_Width - 2 * Number_Left);
    // A fixed-width font keeps the captions, spaced out with blanks in a single text, over their
    // columns.
    QFont header_font("Liberation Mono");
    header_font.setPointSize(8);
    Label_heats->setFont(header_font);
    for (int row = 0; row < Marathon_Heat_Count; ++row) {
        const int top = Row_Top + row * Row_Step;
        Text_heat[row] = box(Frame_classes, "Text_heat", "", Number_Left, top, Number_Width, row);
        Text_heat_name[row] = box(Frame_classes, "Text_heat_name", "", Name_Left, top, Name_Width, row);
        // This text counts as the box's content at the first fill: Fill_Box runs the change
        // handler only for a heat whose stored start differs from it.
        Text_start[row] = box(Frame_classes, "Text_start", "00:00:00", Start_Left, top, Start_Width, row);
        Label_heat_elapsed[row] = label(Frame_classes, "Label_heat_elapsed", "00:00:00", Elapsed_Left, top, Elapsed_Width,
                                        Row_Height);
        Label_heat_elapsed[row]->setProperty("Index", row);
        Set_Text_Colour(Label_heat_elapsed[row], Blue);
    }

    // 38 is the top of the rows' frame and 6 the gap, so 30 heats give 38 + 648 + 6 = 692.
    const int data_top = 38 + rows_height + 6;
    Frame_Kelvaron_data = named(new QGroupBox("Front office data folder", client), "Frame_Kelvaron_data");
    Frame_Kelvaron_data->setGeometry(10, data_top, Frame_Width, 66);
    Label_fodf = label(Frame_Kelvaron_data, "Label_fodf", "", 8, 20, Frame_Width - 16);
    // Stands only until load_FO_data_folder replaces it with the folder's path.
    Label_fodf->setToolTip("Name of folder");
    Label_fodf_status = label(Frame_Kelvaron_data, "Label_fodf_status", "", 8, 40, 196);
    Label_fodf_status->setToolTip("Location of folder");
    Label_lastmodified = label(Frame_Kelvaron_data, "Label_lastmodified", "", 212, 40, 196);
    Label_lastmodified->setToolTip("File last modified");

    const int clock_top = data_top + 66 + 6;
    Cmd_start = named(new QPushButton("Start", client), "Cmd_start");
    Cmd_start->setGeometry(10, clock_top, 80, 26);
    Cmd_stop = named(new QPushButton("Stop", client), "Cmd_stop");
    Cmd_stop->setGeometry(96, clock_top, 80, 26);
    Cmd_stop->setVisible(false);
    Label_PC_time = label(client, "Label_PC_time", "00:00:00", 186, clock_top + 4, 80);
    Set_Text_Colour(Label_PC_time, Blue);
    // The red circle marks a run without error trapping.
    Shape_circle = named(new QLabel(client), "Shape_circle");
    // A radius of half the 16-pixel side makes the square label round.
    Shape_circle->setGeometry(10 + Frame_Width - 18, clock_top + 5, 16, 16);
    Shape_circle->setStyleSheet("background-color: rgb(255, 0, 0); border-radius: 8px;");
    Shape_circle->setVisible(false);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    Timer1->start();

    // The client has no layout to report a size, so this minimum must be set before adjustSize.
    // The 36 covers the 26-pixel buttons and a margin of 10.
    client->setMinimumSize(Frame_Width + 20, clock_top + 36);
    adjustSize();
}

void Form_Kelvaron_marathon::Create_Menus() {
    QMenuBar* bar = menuBar();
    menu_form = named(bar->addMenu("Form"), "menu_form");
    item_create_marathon_file = Menu_Item(menu_form, "item_create_marathon_file", "Create marathon file");
    item_rename_result_file = Menu_Item(menu_form, "item_rename_result_file", "Rename marathon result file");
    item_rename_result_file->setVisible(false);
    item_copy_xml = Menu_Item(menu_form, "item_copy_xml", "Copy recent xml file from front office");
    menu_debug = named(bar->addMenu("Debug"), "menu_debug");
    item_dump_xml = Menu_Item(menu_debug, "item_dump_xml", "Dump XML");
    item_end = Menu_Item(menu_debug, "item_end", "End");
}

}  // namespace kv
