#pragma once
// The marathon windows' logic tested with doubles of what it works with: the photo-finish
// window as a log with a slider, the heat table's, the time-entry window's and the dialog's
// controls as plain values, and the recording object of the test. Every test starts with a
// settings file, the program's start-up paths (the data folder and the heat file under the
// test's root folder) and a drive table in which the root folder is a local drive.
#include "marathon/Form_Kelvaron_marathon_Model.h"
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"
#include "marathon/Marathon_Main_Window.h"
#include "marathon/frm_dualentry_Model.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "recording/cls_AVI_handler.h"
#include "support/file_helpers.h"
#include "support/globals.h"

#include "heat_recordings.h"
#include "kv_test.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {

// The photo-finish window as a log; its opening opens the file in the test's recording object
// (and, like the window, leaves none open for a missing file, with the opening's message).
class Recording_Main_Window final : public Marathon_Main_Window {
public:
    explicit Recording_Main_Window(cls_AVI_handler& recording) : recording_(recording) {}

    std::vector<std::string> calls;
    int32_t slider_value = 1;
    std::string frameno_caption = "0001";
    bool marathon_checked = false;

    void Set_Slider_Value(int32_t value) override {
        calls.push_back("slider " + std::to_string(value));
        slider_value = value;
    }
    void Slider_play_Scroll() override {
        calls.push_back("scroll");
        frameno_caption = (slider_value < 1000 ? std::string(4 - std::to_string(slider_value).size(), '0') : "") +
                          std::to_string(slider_value);
    }
    void Update_Marathon_Time() override { calls.push_back("marathon times"); }
    void SliderPlay_Focus() override { calls.push_back("focus"); }
    std::string Lbl_frameno_Caption() const override { return frameno_caption; }
    bool Marathon_Checked() const override { return marathon_checked; }
    int32_t Slider_Value() const override { return slider_value; }
    std::string event_name = "Lake Marathon";
    std::string Current_Event_Name() const override { return event_name; }
    void Open_Recording(const std::string& path) override {
        calls.push_back("open " + path);
        recording_.Close_File();
        if (!FileExists(path)) {
            MsgBox("File does not exist!");
            return;
        }
        recording_.Open_File(path);
    }

private:
    cls_AVI_handler& recording_;
};

// The heat table's controls as values.
class Heat_Table_View final : public Form_Kelvaron_marathon_View {
public:
    struct Row {
        std::string number, name, start = "00:00:00";
        bool italic = false, selected = false;
        std::string elapsed;
        bool ahead = false;
    };
    std::array<Row, Marathon_Heat_Count> rows{};
    std::map<std::string, std::string> texts{{"Text_racename", "Name of race"}};
    std::map<std::string, bool> menus_visible, controls_visible, controls_enabled;
    bool timer_enabled = true, visible = false, minimized = false, close_removed = false;
    int32_t left = 0, top = 0;
    std::vector<std::string> repainted;

    void Move_To(int32_t l, int32_t t) override { left = l, top = t; }
    int32_t Left() const override { return left; }
    int32_t Top() const override { return top; }
    bool Visible() const override { return visible; }
    bool Is_Minimized() const override { return minimized; }
    void Repaint() override { repainted.push_back("window"); }
    void Remove_Close_Button() override { close_removed = true; }
    void Set_Menu_Visible(const std::string& name, bool shown) override { menus_visible[name] = shown; }
    void Set_Control_Visible(const std::string& name, bool shown) override { controls_visible[name] = shown; }
    void Set_Control_Enabled(const std::string& name, bool enabled) override { controls_enabled[name] = enabled; }
    void Set_Timer_Enabled(bool enabled) override { timer_enabled = enabled; }
    void Close_Window() override { visible = false; }
    std::string Text(const std::string& name) const override {
        const auto found = texts.find(name);
        return found == texts.end() ? std::string() : found->second;
    }
    void Set_Text(const std::string& name, const std::string& text) override { texts[name] = text; }
    void Set_Tool_Tip(const std::string& name, const std::string& tip) override { texts[name + " tip"] = tip; }
    void Repaint_Control(const std::string& name) override { repainted.push_back(name + ": " + Text(name)); }
    int16_t Row_Count() const override { return Marathon_Heat_Count; }
    std::string Row_Text(Heat_Column column, int16_t row) const override { return Box(column, row); }
    void Set_Row_Text(Heat_Column column, int16_t row, const std::string& text) override { Box(column, row) = text; }
    bool Start_Italic(int16_t row) const override { return rows.at(static_cast<size_t>(row)).italic; }
    void Set_Start_Italic(int16_t row, bool italic) override { rows.at(static_cast<size_t>(row)).italic = italic; }
    bool Row_Selected_Colour(int16_t row) const override { return rows.at(static_cast<size_t>(row)).selected; }
    void Set_Row_Selected_Colour(int16_t row, bool selected) override {
        rows.at(static_cast<size_t>(row)).selected = selected;
    }
    void Set_Heat_Elapsed(int16_t row, const std::string& text, bool ahead) override {
        rows.at(static_cast<size_t>(row)).elapsed = text;
        rows.at(static_cast<size_t>(row)).ahead = ahead;
    }

    std::vector<int16_t> selected_rows() const {
        std::vector<int16_t> selected;
        for (int16_t row = 0; row < Marathon_Heat_Count; ++row)
            if (rows[static_cast<size_t>(row)].selected) selected.push_back(row);
        return selected;
    }

private:
    std::string& Box(Heat_Column column, int16_t row) {
        Row& r = rows.at(static_cast<size_t>(row));
        return column == Heat_Column::Number ? r.number : column == Heat_Column::Name ? r.name : r.start;
    }
    const std::string& Box(Heat_Column column, int16_t row) const {
        return const_cast<Heat_Table_View*>(this)->Box(column, row);
    }
};

// The time-entry window's labels as the heat table writes them.
class Heat_Labels_Log final : public Marathon_Time_Entry_Window {
public:
    std::vector<std::pair<std::string, std::string>> shown;
    // Whether the time entry has the heat last shown: until the selection changes otherwise.
    bool heat_selected = false;
    void Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name) override {
        shown.emplace_back(heat_id, heat_name);
        heat_selected = true;
    }
    void Clear_Selected_Heat() override { heat_selected = false; }
    bool Has_Selected_Heat() const override { return heat_selected; }
};

// The heat table's rows as the time entry reads them when it stores an entry: a click puts a
// heat into a row and selects it.
class Heat_Rows final : public Marathon_Heat_Rows {
public:
    std::array<Marathon_Heat_Row, Marathon_Heat_Count> rows{};
    std::optional<int16_t> selected_row;

    Heat_Rows() {
        for (int16_t row = 0; row < Marathon_Heat_Count; ++row) rows.at(static_cast<size_t>(row)).row = row;
    }

    std::optional<Marathon_Heat_Row> Selected_Heat_Row() const override {
        if (!selected_row) return std::nullopt;
        return rows.at(static_cast<size_t>(*selected_row));
    }
    std::vector<int16_t> Rows_Holding(const std::string& number) const override {
        std::vector<int16_t> holding;
        for (const Marathon_Heat_Row& row : rows)
            if (row.number == number) holding.push_back(row.row);
        return holding;
    }
    // Row `row` holds the heat and is the selected one.
    void hold(int16_t row, const std::string& number, const std::string& name, const std::string& start) {
        rows.at(static_cast<size_t>(row)) = {row, number, name, start};
        selected_row = row;
    }
};

// The time-entry window's controls as values, with their design texts.
class Settime_View final : public Frm_Kelvaron_Marathon_settime_View {
public:
    std::map<std::string, std::string> texts{{"Lbl_heatID", "123"},           {"Lbl_heatname", ""},
                                             {"Label_starttime", "11:22:33"}, {"Label_heattime", "11:22:33,44"},
                                             {"Label_elapsed", "00:00:00,00"}, {"Text_kanoe_num", ""},
                                             {"Label_num_competitors", "234 entries"}};
    int32_t left = 0, top = 0;
    bool close_removed = false, closed = false;
    int repaints = 0;

    void Move_To(int32_t l, int32_t t) override { left = l, top = t; }
    int32_t Left() const override { return left; }
    int32_t Top() const override { return top; }
    void Remove_Close_Button() override { close_removed = true; }
    void Repaint() override { ++repaints; }
    void Close_Window() override { closed = true; }
    std::string Text(const std::string& name) const override { return texts.at(name); }
    void Set_Text(const std::string& name, const std::string& text) override { texts.at(name) = text; }
};

// The duplicate-entry dialog: its buttons as values and its modal showing as the test's script,
// which presses the dialog's buttons through its logic.
class Dual_Entry_Dialog final : public frm_dualentry_View, public Duplicate_Entry_Dialog {
public:
    std::map<std::string, bool> enabled{{"Command_show_old", true}, {"Command_show_current", false}};
    int showings = 0;
    bool hidden = true;
    std::function<void(frm_dualentry_Model&)> while_shown;
    frm_dualentry_Model* model = nullptr;

    void Show_Duplicate_Dialog() override {
        ++showings;
        hidden = false;
        if (while_shown) while_shown(*model);
    }
    bool Button_Enabled(const std::string& name) const override { return enabled.at(name); }
    void Set_Button_Enabled(const std::string& name, bool on) override { enabled.at(name) = on; }
    void Hide() override { hidden = true; }
};

// The text of a new heat file with `encoding` named in its declaration and `extra` put first into
// its root, in UTF-8.
inline std::string Heat_File_Declaring(const std::string& encoding, const std::string& extra = {}) {
    Marathon_Heat_Document document;
    document.Create("2010-04-18 11:11:00");
    std::string text = document.Text();
    text.replace(text.find("iso-8859-1"), 10, encoding);
    const std::string root = "<Kelvaron_marathon_file>";
    return text.insert(text.find(root) + root.size(), extra);
}

// A heat file that this program could not save again as it is: a UTF-8 byte order mark makes
// it UTF-8, but it declares Latin-1 and has an element name beyond Latin-1.
inline std::string Heat_File_Not_Written_Back() {
    return "\xEF\xBB\xBF" + Heat_File_Declaring("iso-8859-1", "<note\u20AC/>");
}

class MarathonTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        drives.mount(root_folder(), platform::Drive_Type::Fixed);
        drives_seam_.emplace(&drives);
        recording.emplace();
    }
    void TearDown() override {
        recording.reset();
        drives_seam_.reset();
        KvTest::TearDown();
    }

    std::string data_folder() const { return root_folder() + "/Kelvaron_Data"; }
    std::string heat_file() const { return data_folder() + "/marathon.xml"; }
    std::string result_file() const { return root_folder() + "/KelvaronMarathon_Temp.xml"; }

    // A recording of a few frames made by the test, with an event name and capture host.
    std::string make_recording(const std::string& name, int64_t frames = 30) {
        Heat_Plan heat;
        heat.frames = frames;
        heat.event_name = "Lake Marathon";
        return Write_Heat_Recording(temp_path(name), heat);
    }

    platform::FakeDrives drives;
    std::optional<cls_AVI_handler> recording;

private:
    std::optional<platform::ScopedSeam<platform::Drives>> drives_seam_;
};

// The heat table's logic on doubles of its controls and of the windows it talks to; the test
// calls its load.
class HeatTableFixture : public MarathonTest {
protected:
    void SetUp() override {
        MarathonTest::SetUp();
        main_window.emplace(*recording);
        model.emplace(view, *recording, *main_window, labels);
    }
    void TearDown() override {
        model.reset();
        main_window.reset();
        MarathonTest::TearDown();
    }

    // The folder where the front office prepares its heat file.
    std::string front_office() const { return temp_path("root/front office"); }

    Heat_Table_View view;
    Heat_Labels_Log labels;
    std::optional<Recording_Main_Window> main_window;
    std::optional<Form_Kelvaron_marathon_Model> model;
};

}  // namespace kv::test
