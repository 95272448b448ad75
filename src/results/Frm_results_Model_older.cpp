// The results window's older heat result file, which the race result document has replaced.
#include "results/Frm_results_Model.h"

#include "recording/cls_AVI_handler.h"
#include "results/export_file_names.h"
#include "results/export_settings.h"
#include "results/older_heat_result.h"
#include "results/result_xml_file_text.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/text_helpers.h"

namespace kv {

void Frm_results_Model::Export_XML_file() {
    guarded("Export_XML_file of Form Frm_results", [&] {
        cls_AVI_handler& recording = recording_;
        Export_File_Path = XML_Export_Path(Export_Folder, recording.File_name());
        Older_Heat_Result heat;
        heat.event_name = recording.Event_name();
        heat.heat_caption = window_.Text("Lbl_heat");
        heat.capture_time = recording.Capture_time();
        heat.computer_name = Get_Computer_Name();
        for (int16_t i = 0; i < window_.Row_Count(); ++i) heat.rows.push_back(window_.Row(i));
        // The file of every heat without a number is replaced only when the operator says so,
        // as the XML export does.
        if (!Confirm_Unnumbered_Replace(Export_File_Path, Heat_number_from_Filename(recording.File_name()))) return;
        pugi::xml_document document;
        Build_Older_Heat_Result(heat, document);
        result_xml::Save_Document(document, Export_File_Path);
        Show_Export_Mess();
    });
}

}  // namespace kv
