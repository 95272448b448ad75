// The time-entry window's result file: opened or created at the load, read back after a change
// that was not stored, and closed into its archive.
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"

#include "marathon/marathon_files.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"

namespace kv {

void Frm_Kelvaron_Marathon_settime_Model::Check_For_Existing_Result_File() {
    const std::string path = Result_Temp_File();
    if (FileExists(path)) {
        // A file that does not load is kept, under another name: the next save would otherwise
        // write a new file over every earlier entry. So is one that loads but could not be saved
        // again (an encoding this program does not write), and one without the elements entries
        // go into (a bare <race/>): every entry would fail on it. When it cannot be moved,
        // nothing is created over it and the failure goes to the caller.
        const auto move_aside = [&](const std::string& why, const std::string& reason) {
            const std::string aside = Free_File_Name(Unreadable_Result_File(platform::clock().now()));
            Move_File_Without_Replacing(path, aside);
            MsgBox("The marathon result file " + why + " and was moved to:\r\n" + aside + reason);
        };
        if (!Result_Doc.Load_Existing_XML(path)) {
            move_aside("could not be loaded", "");
        } else if (const std::string refusal = Result_Doc.Save_Refusal(); !refusal.empty()) {
            move_aside("cannot be written back", "\r\n" + refusal);
        } else if (const std::string missing = Result_Doc.Missing_Entry_Elements(); !missing.empty()) {
            move_aside("has no place for entries", "\r\nIt lacks the elements: " + missing);
        } else {
            Result_Doc.XML_Filename(path);
            MsgBox("Loaded existing Marathon results file\r\n" + std::to_string(Result_Doc.Count_Competitor_Nodes()) +
                   " Competitor entries");
            return;
        }
    }
    if (Initialize_Result_File()) MsgBox("Created a new Marathon result file");
}

void Frm_Kelvaron_Marathon_settime_Model::Build_Result_Document() {
    Result_Doc.Initialize_DOM();
    Result_Doc.XML_Filename(Result_Temp_File());
    // Without a recording there is no header to name the capture computer and the event.
    const bool open = recording_.File_open();
    Result_Doc.Capture_Host(open ? recording_.Computer_name() : std::string());
    Result_Doc.Backoffice_Host(Local_Computer_Name);
    Result_Doc.EventName(open ? recording_.Event_name() : std::string());
    Result_Doc.RaceType("marathon");
    Result_Doc.Set_Comment("XML file containg Kelvaron result data for marathon race. Produced by : " + Program_Title +
                           " " + Version_String + " Compiled at : " + Compile_Date);
}

bool Frm_Kelvaron_Marathon_settime_Model::Initialize_Result_File() {
    Build_Result_Document();
    return Result_Doc.Serialize();
}

void Frm_Kelvaron_Marathon_settime_Model::Back_To_Stored_File() {
    const std::string path = Result_Temp_File();
    if (!Result_Doc.Load_Existing_XML(path)) Build_Result_Document();
    Result_Doc.XML_Filename(path);
}

void Frm_Kelvaron_Marathon_settime_Model::Command_close_Click() {
    Result_Doc.lastFile("true");
    if (!Result_Doc.Serialize()) {
        // The save has said why (a full disk, say); the file stays open with every entry, and
        // the document as the file holds it.
        Back_To_Stored_File();
        Update_Num_Entries();
        return;
    }
    const std::string archive = Free_File_Name(Marathon_Archive_File(platform::clock().now()));
    try {
        Move_File_Without_Replacing(Result_Temp_File(), archive);
    } catch (const std::exception&) {
        // The open file stays the open one, with every entry, and is not marked as the last.
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        Result_Doc.lastFile("false");
        if (!Result_Doc.Serialize()) Back_To_Stored_File();
        MsgBox("The result file could not be moved to " + archive + ":\r\n" + error.description() +
               "\r\nIt stays open.");
        return;
    }
    // The archive is whole; a new file that cannot be saved yet (said by the save) is none, and
    // the next entry makes it.
    if (!Initialize_Result_File()) Back_To_Stored_File();
    Update_Num_Entries();
    MsgBox("The result file is now closed");
}

}  // namespace kv
