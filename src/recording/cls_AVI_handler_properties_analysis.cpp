// The header fields of the other programs that share the recording object (the swing-analysis
// product's weight data, player comment and reference model) and the clip's selected fields.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"

namespace kv {

bool cls_AVI_handler::Has_weight_data() { return Header_Document().Has_weight_data(); }
std::string cls_AVI_handler::Player_Comment() { return Header_Document().Player_Comment(); }
// The player number is ignored: the document is given a single comment, so a call for another
// player replaces the same text.
bool cls_AVI_handler::Update_Player_Comment(int16_t /*player*/, const std::string& comment) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Player_Comment(comment); });
}

// The model getters ask for entry 1, so size and both offsets belong to the same model.
float cls_AVI_handler::model_size_factor() { return Header_Document().model_size_factor(1); }
int16_t cls_AVI_handler::model_X_offset() { return Header_Document().model_X_offset(1); }
int16_t cls_AVI_handler::model_Y_offset() { return Header_Document().model_Y_offset(1); }

void cls_AVI_handler::Selection_start(int32_t field) {
    // A vdv file keeps its selection in the binary record, every other kind in the header document
    // under entry 1. The return ends the call here for those kinds.
    if (Kind() != Recording_Kind::VDV)
        return Change_Document([&](Cls_XML_header& h) { h.Selection_start(1, field); });
    // The record takes 16-bit field numbers, so the value is converted before the edit begins and
    // the record is not yet touched if the conversion fails.
    const int16_t start = to_int16(field);
    Change_And_Write_VDV_Record([&](VDV_header& record) { record.Selection_Start(start); });
}
int32_t cls_AVI_handler::Selection_start() {
    if (Kind() == Recording_Kind::VDV) return m_VDV_header.Selection_Start();
    // The header test keeps recordings without header text from being asked for a selection; they
    // answer 0.
    return Has_XML_header() ? Header_Document().Selection_start(1) : 0;
}
void cls_AVI_handler::Selection_end(int32_t field) {
    // Follows the same split as Selection_start. Nothing here compares the two ends, so the order
    // of start and end is left to the caller.
    if (Kind() != Recording_Kind::VDV) return Change_Document([&](Cls_XML_header& h) { h.Selection_end(1, field); });
    const int16_t end = to_int16(field);
    Change_And_Write_VDV_Record([&](VDV_header& record) { record.Selection_End(end); });
}
int32_t cls_AVI_handler::Selection_end() {
    if (Kind() == Recording_Kind::VDV) return m_VDV_header.Selection_End();
    return Has_XML_header() ? Header_Document().Selection_end(1) : 0;
}

}  // namespace kv
