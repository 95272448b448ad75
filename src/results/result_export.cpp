/*
 * Exports a heat's results as CSV or XML. Export_Results checks the folder and that results exist,
 * then hands over to the writer of the chosen format. Both writers put their target into the
 * shared Export_File_Path before asking about a replacement, so after a refusal it can name a file
 * that was not written. Callers should go by the returned bool, not by the path.
 */
#include "results/result_export.h"

#include "platform/dialogs.h"
#include "results/Class_Kelvaron_result_XML.h"
#include "results/export_file_names.h"
#include "results/export_settings.h"
#include "results/result_csv.h"
#include "results/whole_file.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/text_codec.h"
#include "support/text_helpers.h"

namespace kv {

namespace {

constexpr const char* Nothing_To_Export = "Nothing to export!";

}  // namespace

bool Check_Export_Folder(const std::string& folder) {
    return guarded("Check_Export_Folder of Form Frm_results", [&] {
        if (Folder_Exists(folder)) return true;
        MsgBox("Result export folder not found!");
        return false;
    });
}

bool Confirm_Unnumbered_Replace(const std::string& path, const std::string& heat_part) {
    // The question is asked only when the heat part is empty and the file exists. A file with a
    // heat in its name is replaced without asking.
    if (!heat_part.empty() || !FileExists(path)) return true;
    // Cancel is the default button, so pressing Enter by reflex keeps the existing file.
    return MsgBox("A result file without heat number already exists:\r\n" + path + "\r\nReplace it?",
                  platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton2) == platform::vbOK;
}

bool Export_CSV_file(const std::string& folder, const Heat_Export& heat) {
    return guarded("Export_CSV_file of Form Frm_results", [&] {
        if (!Folder_Exists(folder)) {
            MsgBox("Can't find export folder!");
            return false;
        }
        // Tested before the path is set, so a heat without filled rows leaves Export_File_Path as
        // it was.
        if (Filled_Row_Count(heat.rows) == 0) {
            MsgBox(Nothing_To_Export);
            return false;
        }
        Export_File_Path = CSV_Export_Path(folder, heat.heat_caption);
        // This comes before the replace question, so the operator is not asked to confirm
        // replacing a file that is write-protected.
        if (FileExists(Export_File_Path) && Is_Read_Only(Export_File_Path)) {
            MsgBox("A write-protected file already exists!");
            return false;
        }
        if (!Confirm_Unnumbered_Replace(Export_File_Path, heat.heat_caption)) return false;
        const CSV_Header header{heat.event_name, heat.heat_caption, heat.capture_time, Get_Computer_Name()};
        // The complete text is built and converted before the file is touched, so an error while
        // building it leaves an existing file alone.
        Write_File_Whole(Export_File_Path, Utf8_To_Latin1(Result_CSV_Text(header, heat.rows)));
        return true;
    });
}

std::string Course_Result_Comment() {
    return "XML file containing Kelvaron result data for course race. Produced by : " + Program_Title + " " +
           Version_String + " Compiled at : " + Compile_Date;
}

bool Export_New_XML_File(const std::string& folder, const Heat_Export& heat) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Set_Comment(Course_Result_Comment());
    Export_File_Path = XML_Export_Path(folder, heat.recording_path);
    // The heat part comes from the recording's file name here, whereas the CSV export uses the
    // window's caption. The two formats can therefore differ in whether they ask.
    if (!Confirm_Unnumbered_Replace(Export_File_Path, Heat_number_from_Filename(heat.recording_path))) return false;
    document.XML_Filename(Export_File_Path);
    document.Backoffice_Host(Local_Computer_Name);
    document.Capture_Host(heat.capture_host);
    document.EventName(heat.event_name);
    document.RaceType("course");
    document.lastFile("True");
    // The heat node, the result node and then the competitors are created in this order, all with
    // the same heat_id. The competitor loop stops at the filled row count, so unused rows add no
    // entries.
    document.Create_Heat_node(heat.heat_id, heat.heat_comment, Trim_Blanks(heat.start_time_caption));
    document.Create_Result_Node(heat.heat_id);
    const size_t filled = Filled_Row_Count(heat.rows);
    for (size_t i = 0; i < filled; ++i) {
        const Result_Row& row = heat.rows[i];
        // In a course race the competitor is the lane.
        document.Create_Competitor_Node(heat.heat_id, row.lane, Trim_Blanks(row.time), Trim_Blanks(row.gap),
                                        Trim_Blanks(row.place), {}, {});
    }
    return document.Serialize();
}

bool Export_Results(const std::string& folder, int16_t format, bool results_dimensioned, const Heat_Export& heat) {
    return guarded("Cmd_export_Click of Form Frm_results", [&] {
        if (!Check_Export_Folder(folder)) return false;
        // The folder is checked first, so when both the folder and the results are missing, only
        // the folder message appears.
        if (!results_dimensioned) {
            MsgBox(Nothing_To_Export);
            return false;
        }
        if (format == Export_Format_CSV) return Export_CSV_file(folder, heat);
        if (format == Export_Format_XML) return Export_New_XML_File(folder, heat);
        // A format that is neither CSV nor XML writes nothing and shows no message.
        return false;
    });
}

std::string Export_Message(const std::string& path) { return "Exported results to file:\r\n" + path; }

}  // namespace kv
