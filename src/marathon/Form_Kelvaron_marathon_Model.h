#pragma once
// The logic of the marathon heat table (Form_Kelvaron_marathon) that needs no widget: the heat
// file and its rows, the selection of the heat the time entry works on, the front-office folder
// and the copy of the heat file from there. It works on the window through
// Form_Kelvaron_marathon_View, on the photo-finish window through Marathon_Main_Window and on
// the time-entry window through Marathon_Time_Entry_Window.
//
// The members are spread over several source files by concern:
//   Form_Kelvaron_marathon_Model.cpp               load, unload, selection and the edits
//   Form_Kelvaron_marathon_Model_file.cpp          the heat file: create, save, load, fill
//   Form_Kelvaron_marathon_Model_front_office.cpp  the front-office folder and the copy
//   Form_Kelvaron_marathon_Model_clock.cpp         the heat clock, the rename and the Debug menu,
//                                                  which nothing in the program reaches
#include "marathon/Form_Kelvaron_marathon_View.h"
#include "marathon/Marathon_Heat_Document.h"
#include "marathon/marathon_entry_checks.h"
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Marathon_Main_Window;
class cls_AVI_handler;

// The window's name in the list of loaded windows and under [windowpos].
inline constexpr const char* Heat_Table_Name = "Form_Kelvaron_marathon";

// The time-entry window as the heat table sees it: a click on a heat in marathon mode shows
// that heat's number and name there (loading the window on its first use), and so does an edit
// of that heat's row; entries go to that heat until the selection changes otherwise.
class Marathon_Time_Entry_Window {
public:
    virtual ~Marathon_Time_Entry_Window() = default;
    // Lbl_heatID and Lbl_heatname.
    virtual void Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name) = 0;
    // The selection changed without a heat for the time entry; a window not loaded has none.
    virtual void Clear_Selected_Heat() = 0;
    // Whether entries have a heat: one a click on a heat named, since the selection last changed.
    virtual bool Has_Selected_Heat() const = 0;
};

class Form_Kelvaron_marathon_Model {
public:
    Form_Kelvaron_marathon_Model(Form_Kelvaron_marathon_View& window, cls_AVI_handler& recording,
                                 Marathon_Main_Window& main_window, Marathon_Time_Entry_Window& time_entry);
    ~Form_Kelvaron_marathon_Model();
    Form_Kelvaron_marathon_Model(const Form_Kelvaron_marathon_Model&) = delete;
    Form_Kelvaron_marathon_Model& operator=(const Form_Kelvaron_marathon_Model&) = delete;

    // ---- Window state ----
    // The heat (1 to 30) last passed to Select_Heat, selected or not; 0 = no heat selected.
    // Every change takes the time entry's heat away until a click on a heat names it again.
    int16_t last_Selected_Heat() const { return last_Selected_Heat_; }
    void last_Selected_Heat(int16_t heat);
    // The heat file was found at the load, or was created or copied in since, and it loaded;
    // every edit does nothing while it is clear.
    bool Marathon_File_Present = false;
    Marathon_Heat_Document Marathon_Doc;
    std::string Front_Office_Folder;
    // The time of day the heat clock's Start and Stop buttons take.
    std::string Heat_Clock_Start;

    // ---- Life cycle ----
    void Form_Load();
    bool Loaded() const { return registration_ != nullptr; }
    void Form_Activate() { window_.Repaint(); }
    // Stores the window's position; never cancels.
    void Form_QueryUnload();
    // Query-unload, then the window goes away and leaves the list of loaded windows.
    void Unload();

    // ---- Public operations, in the window's order ----
    void Cmd_start_Click();
    void Start_Heat(int16_t heat);
    void Stop_Heat(int16_t row);
    // Creates the data folder when it is missing, with a message.
    void Check_Marathon_Folder();
    // Whether the table holds the heat file's document, which marathon mode needs. A heat file
    // that the table does not hold (it was missing or did not load at the load) is loaded now,
    // as the load would have; one that does not load says so and is left as it is. A heat shown
    // selected that never reached the time entry (the heat file was created or copied in after
    // the load) is passed to it as a click on it would, so that entries go to the heat shown.
    bool Heat_File_Loaded();
    void Deselect_all_Heats();
    void Select_Heat(int16_t heat, bool selected);
    void Copy_XML_file();
    void Create_Marathon_file();
    // Saves the heat file whole. A save that fails is reported (once, while saves keep failing)
    // and leaves the document and the rows as the file holds them; false then.
    bool Save_Marathon_File();
    void Load_Marathon_file();
    void load_FO_data_folder();
    void Load_Form_Data();
    void Create_Kelvaron_Marathon_File();
    void Update_FOD_folder_Remote();

    // ---- The rows as the time entry reads them when it stores an entry ----
    // The row of the heat last selected as it holds it now; nothing when no heat is selected or
    // the table holds no heat file.
    std::optional<Marathon_Heat_Row> Selected_Heat_Row() const;
    // The rows whose number box holds exactly `number`, from the top.
    std::vector<int16_t> Rows_Holding(const std::string& number) const;

    // ---- Events ----
    void Text_heat_Click(int16_t row);
    void Text_heat_Change(int16_t row);
    void Text_heat_name_Change(int16_t row);
    void Text_heat_LostFocus(int16_t /*row*/) { Save_If_Present(); }
    void Text_heat_name_LostFocus(int16_t /*row*/) { Save_If_Present(); }
    void Text_start_Change(int16_t row);
    // A press on a start box; only with Ctrl held does it toggle the heat's running flag.
    void Text_start_MouseDown(int16_t row);
    void Text_racename_Change();
    // A click on the window's background, on the "Classes" frame or on the column header.
    void Form_Click();
    void Frame_classes_Click() { Deselect_all_Heats(); }
    void Label_heats_Click() { Deselect_all_Heats(); }
    void Label_fodf_Click();
    void Label_fodf_status_Click();
    void Cmd_stop_Click();
    void Timer1_Timer();
    void item_create_marathon_file_Click() { Create_Marathon_file(); }
    void item_rename_result_file_Click();
    void item_copy_xml_Click() { Copy_XML_file(); }
    void item_dump_xml_Click();
    void item_end_Click();
    // Saves the heat file; no event is bound to it and nothing calls it.
    void Save_Form_Data() { Save_Marathon_File(); }

private:
    // Sets Marathon_File_Present to whether the heat file exists, with a message when it does not.
    void Check_Marathon();
    // Takes the heat file as the table's: loads it and fills the rows. False, said by the load,
    // when it does not load; the table then holds no heat file.
    bool Take_Heat_File();
    void Save_If_Present();
    // The document and the rows as the heat file holds them, after a save that failed; filling
    // the rows saves nothing.
    void Show_Stored_Heat_File();
    // An edit of the number or name of the heat the time entry works on shows there at once, as
    // a click on the row would.
    void Show_Edited_Heat(int16_t row);
    // Sets a box to a text; a different text runs the box's change handler, as an edit does.
    void Fill_Box(Heat_Column column, int16_t row);
    void Time_Heats(bool start);

    Form_Kelvaron_marathon_View& window_;
    cls_AVI_handler& recording_;
    Marathon_Main_Window& main_window_;
    Marathon_Time_Entry_Window& time_entry_;
    int16_t last_Selected_Heat_ = 0;
    std::unique_ptr<Loaded_Form_Registration> registration_;
    // The last save of the heat file failed and was reported: failing edits are said once, until
    // a save succeeds again (every keystroke in a start box saves).
    bool save_failure_told_ = false;
    // The rows are being filled from the heat file's document: nothing of theirs to save.
    bool showing_stored_file_ = false;
};

}  // namespace kv
