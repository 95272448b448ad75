#pragma once
// Heat 1 of the open recording: the sixteen lane results by lane, the same ranked into places,
// the number of timed places and the heat's start-time correction, with the procedures around
// them: reading them from the recording and ranking them, storing them into the recording,
// clearing them, the look-ups from lane to place and from place to finish field, the result rows
// of the results window and the handlers of the "Result" menu. The arrays are always a ranked
// copy of what the recording holds: every change is written into the recording first and then
// read back by Complete_Result_Array.
//
// The program has one heat, built once by main and handed to both windows. No widget here: the
// recording object and the lane markers are passed in, and the two windows are reached through
// Heat_Main_Window and Heat_Results_Window, which they implement.
//
//   Heat_Results.cpp         reading, ranking and the look-ups
//   Heat_Results_store.cpp   storing into the recording, clearing, the Result menu's handlers
//   Heat_Results_rows.cpp    the result rows of the results window
//   Heat_Results_attach.cpp  attaching a time or a status code to a lane
//   Heat_Results_correction.cpp  storing the start-time correction
#include "heat/Heat_Lane_Markers.h"
#include "heat/Heat_Main_Window.h"
#include "heat/Heat_Results_Window.h"
#include "heat/Lane_Result.h"
#include "heat/result_row_texts.h"

#include <cstdint>
#include <vector>

namespace kv {

class cls_AVI_handler;

class Heat_Results {
public:
    Heat_Results(cls_AVI_handler& recording, Heat_Lane_Markers& lane_marks, Heat_Main_Window& main_window,
                 Heat_Results_Window& results_window);
    Heat_Results(const Heat_Results&) = delete;
    Heat_Results& operator=(const Heat_Results&) = delete;

    Lane_Results_Array Lane_Results;
    Place_Results_Array Place_Results;
    // Places with a race time after the last fill of the rows.
    int16_t Timed_Count = 0;
    // The heat's start-time correction in milliseconds, signed: a later start makes every shown
    // time shorter. Loaded from the recording whenever the heat is ranked; the results window
    // shows and edits it. Never added into the stored lane results; it only shifts what is shown.
    int32_t Compensate_Mill = 0;

    // ---- Reading and ranking ----
    // Reads heat 1 from the recording, ranks it, loads the start-time correction, refills the
    // results window and redraws the field.
    void Complete_Result_Array();
    // Lanes 0 to 15 of the heat from the recording; every lane without a result while no
    // recording is open.
    void Load_All_Heats_Array_from_File(int16_t heat);
    void Copy_Active_Heat();
    void Lane_Active_Heat_Array_Sort();

    // ---- Look-ups ----
    int16_t Find_Place(int32_t lane) const;
    int16_t Lane_To_Place(int16_t lane) const;
    int32_t Go_to_Goal_field(int32_t place) const;

    // ---- Storing and clearing ----
    // Writes the sixteen lanes into heat 1 of the recording's header and the header into the
    // file. True when the file holds them; otherwise the header keeps what the file holds, and
    // the operator is told.
    bool Save_Results_to_File();
    // Zeroes every lane's time, click tick and finish field, stores them and ranks again.
    void Clear_All_Results();

    // ---- The result rows (Heat_Results_rows.cpp) ----
    // The rows of every place the heat lists, from place 1 up to the first lane without a
    // result, as the results window shows them: what the exports and the printed list take,
    // however many rows the window has. None while no recording is open. Error 6 when a shown
    // time leaves 32 bits.
    std::vector<Result_Row> Placed_Rows();
    void Fill_Results();
    void Clear_Results();
    void Lane_all_Heats_Array_Initalize();

    // ---- Attaching a result to a lane (Heat_Results_attach.cpp) ----
    // `result` below Status_DSQ takes the race time of the field drawn last (10 ms more with
    // `plus_time`) and its number, as Lbl_frameno shows it, as the finish field; a status code or
    // No_Time is stored as it is, with finish field 0. A read-only recording refuses it; a lane
    // with a result asks before it is replaced. The lanes are written into the recording and
    // read back, ranked and shown; the results shown are always those the file holds.
    void Attach_Time(int16_t lane, int32_t result, bool plus_time);

    // ---- The "Result" menu: each acts on the main window's Lane_Under_Cursor ----
    void item_set_time_Click();
    void item_set_disq_Click();
    void item_set_did_not_finish_Click();
    void item_set_did_not_start_Click();
    void item_set_time_plus_Click();
    void item_clear_lane_Click();

    // ---- The start-time correction (Heat_Results_correction.cpp) ----
    // Stores Compensate_Mill into the recording as heat 1's start correction, header written
    // into the file. True when the file holds it. Otherwise (a read-only recording, a header
    // that cannot be written) the header and Compensate_Mill go back to what the file holds,
    // the results window shows that, and the operator is told: a correction is never kept on
    // the screen alone.
    bool Store_Start_Correction();

private:
    // "Clear this lane" without clearing the markers' times; nothing calls it.
    void Set_No_Time();
    // The listed places of the ranked heat, their times after the recording's start correction.
    std::vector<Listed_Place> Listed_Heat_Places();

    cls_AVI_handler& recording_;
    Heat_Lane_Markers& lane_marks_;
    Heat_Main_Window& main_window_;
    Heat_Results_Window& results_window_;
};

}  // namespace kv
