// The stream headers' fields of the capture side and the other programs, the file comments and
// subject, and the animation file and graph objects of the swing-analysis section: each one row
// of the field table (header_fields.cpp) read or written through the generic get and let.
#include "header/Cls_XML_header.h"

#include "header/header_fields.h"

namespace kv {

using header::Field;
using header::Get_Field;
using header::Let_Field;
using header::Record_Keys;

namespace {
// Cls_XML_header_fields.cpp has a helper of the same name. Both sit in unnamed namespaces, so each
// file keeps its own and the linker sees no clash, but a change to how a stream is keyed has to be
// made in both.
Record_Keys Stream(int16_t stream) { return {.stream = stream}; }
Record_Keys Line(int16_t line) { return {.line = line}; }
Record_Keys Object(int16_t object) { return {.object = object}; }
}  // namespace

// This position is text, while Stream_CameraPos holds an int16_t in a field of its own. Neither
// setter writes the other field, so callers must know which of the two they need.
void Cls_XML_header::Camera_pos(int16_t stream, const std::string& text) {
    Let_Field(header_document_, Field::Camera_pos, Stream(stream), text);
}
std::string Cls_XML_header::Camera_pos(int16_t stream) const {
    return Get_Field<std::string>(header_document_, Field::Camera_pos, Stream(stream));
}
void Cls_XML_header::Camera_ID(int16_t stream, const std::string& id) {
    Let_Field(header_document_, Field::Camera_ID, Stream(stream), id);
}
std::string Cls_XML_header::Camera_ID(int16_t stream) const {
    // Numbers outside 1 to 3 give an empty string before any lookup: 0 and 4 return here, 1 and 3
    // go on. The other per-stream getters pass their number straight on, so the same answer cannot
    // be assumed for Camera_pos, for example.
    if (stream < 1 || stream > 3) return {};
    return Get_Field<std::string>(header_document_, Field::Camera_ID, Stream(stream));
}

// A second name for the writing form of Selection_Rectangle, which the three arguments select. The
// same side letters apply, so an unknown side raises here as well.
void Cls_XML_header::Let_Selection_rectangle(int16_t stream, const std::string& side, int16_t value) {
    Selection_Rectangle(stream, side, value);
}

// Start and end are independent frame numbers. Their order is not checked here, and between the
// two calls the new start stands beside the old end.
void Cls_XML_header::Selection_start(int16_t stream, int32_t frame) {
    Let_Field(header_document_, Field::Selection_start, Stream(stream), frame);
}
int32_t Cls_XML_header::Selection_start(int16_t stream) const {
    return Get_Field<int32_t>(header_document_, Field::Selection_start, Stream(stream));
}
void Cls_XML_header::Selection_end(int16_t stream, int32_t frame) {
    Let_Field(header_document_, Field::Selection_end, Stream(stream), frame);
}
int32_t Cls_XML_header::Selection_end(int16_t stream) const {
    return Get_Field<int32_t>(header_document_, Field::Selection_end, Stream(stream));
}

int16_t Cls_XML_header::model_size_factor(int16_t stream) const {
    return Get_Field<int16_t>(header_document_, Field::model_size_factor, Stream(stream));
}
// The factor is a whole number. A caller that passes a fractional scale loses the fraction in the
// conversion to int16_t: 1.5 arrives as 1.
void Cls_XML_header::model_size_factor(int16_t stream, int16_t factor) {
    Let_Field(header_document_, Field::model_size_factor, Stream(stream), factor);
}
void Cls_XML_header::Model_FileName(int16_t stream, const std::string& file_name) {
    Let_Field(header_document_, Field::Model_FileName, Stream(stream), file_name);
}
std::string Cls_XML_header::Model_FileName(int16_t stream) const {
    return Get_Field<std::string>(header_document_, Field::Model_FileName, Stream(stream));
}
int16_t Cls_XML_header::model_X_offset(int16_t stream) const {
    return Get_Field<int16_t>(header_document_, Field::model_X_offset, Stream(stream));
}
// The two offsets of a model are set one at a time, unlike Lane_pos, which writes both coordinates
// in one call.
void Cls_XML_header::model_X_offset(int16_t stream, int16_t offset) {
    Let_Field(header_document_, Field::model_X_offset, Stream(stream), offset);
}
int16_t Cls_XML_header::model_Y_offset(int16_t stream) const {
    return Get_Field<int16_t>(header_document_, Field::model_Y_offset, Stream(stream));
}
void Cls_XML_header::model_Y_offset(int16_t stream, int16_t offset) {
    Let_Field(header_document_, Field::model_Y_offset, Stream(stream), offset);
}
int16_t Cls_XML_header::Offset_fields(int16_t stream) const {
    return Get_Field<int16_t>(header_document_, Field::Offset_fields, Stream(stream));
}
void Cls_XML_header::Offset_fields(int16_t stream, int16_t offset) {
    Let_Field(header_document_, Field::Offset_fields, Stream(stream), offset);
}

// Comment_Field turns the number into a field, so each comment is a table row of its own and no
// Record_Keys is passed. The number goes to Comment_Field as given; the range test belongs to the
// getter.
void Cls_XML_header::comment(int16_t comment_number, const std::string& text) {
    Let_Field(header_document_, header::Comment_Field(comment_number), text);
}
// Numbering starts at 1 and header::File_Comments is the last number that is looked up. For 0 or
// File_Comments + 1 the empty string is returned before Comment_Field is called.
std::string Cls_XML_header::comment(int16_t comment_number) const {
    // A number without an element reads like an element that cannot be read.
    if (comment_number < 1 || comment_number > header::File_Comments) return {};
    return Get_Field<std::string>(header_document_, header::Comment_Field(comment_number));
}
void Cls_XML_header::Subject_name(const std::string& name) { Let_Field(header_document_, Field::Subject_name, name); }
std::string Cls_XML_header::Subject_name() const { return Get_Field<std::string>(header_document_, Field::Subject_name); }

void Cls_XML_header::anp_filename(const std::string& file_name) {
    Let_Field(header_document_, Field::anp_filename, file_name);
}
std::string Cls_XML_header::anp_filename() const { return Get_Field<std::string>(header_document_, Field::anp_filename); }
// The count is stored apart from the lines, and anp_line does not adjust it. A caller that writes
// 12 lines also has to call anp_numlines(12).
void Cls_XML_header::anp_numlines(int16_t count) { Let_Field(header_document_, Field::anp_numlines, count); }
int16_t Cls_XML_header::anp_numlines() const { return Get_Field<int16_t>(header_document_, Field::anp_numlines); }
void Cls_XML_header::anp_line(int16_t line_num, const std::string& line_contents) {
    Let_Field(header_document_, Field::anp_line, Line(line_num), line_contents);
}
std::string Cls_XML_header::anp_line(int16_t line_num) const {
    return Get_Field<std::string>(header_document_, Field::anp_line, Line(line_num));
}

// Writes all four points whatever `o_Type` is, so a call replaces every coordinate of the object
// and callers must pass values for points they do not use. The fields are written one by one; if
// one write raised, those before it would stay changed.
void Cls_XML_header::Graph_object(int16_t o_Number, int16_t o_Type, int16_t o_Layer, int32_t o_Color,
                                  int16_t o_Linetype, int16_t o_Linewidth, bool o_Filled, int16_t x1, int16_t y1,
                                  int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4, int16_t y4) {
    // Built once, so the fourteen writes below share one key and cannot end up in different
    // objects.
    const Record_Keys object = Object(o_Number);
    Let_Field(header_document_, Field::Graph_obj_type, object, o_Type);
    Let_Field(header_document_, Field::Graph_layer, object, o_Layer);
    Let_Field(header_document_, Field::Graph_filled, object, o_Filled);
    // The colour is the one 32-bit property. A value such as 0xFFFFFF is 16777215, far beyond the
    // int16_t limit of 32767.
    Let_Field(header_document_, Field::Graph_color, object, o_Color);
    Let_Field(header_document_, Field::Graph_linetype, object, o_Linetype);
    Let_Field(header_document_, Field::Graph_linewidth, object, o_Linewidth);
    Let_Field(header_document_, Field::Graph_x1, object, x1);
    Let_Field(header_document_, Field::Graph_y1, object, y1);
    Let_Field(header_document_, Field::Graph_x2, object, x2);
    Let_Field(header_document_, Field::Graph_y2, object, y2);
    Let_Field(header_document_, Field::Graph_x3, object, x3);
    Let_Field(header_document_, Field::Graph_y3, object, y3);
    Let_Field(header_document_, Field::Graph_x4, object, x4);
    Let_Field(header_document_, Field::Graph_y4, object, y4);
}

// Takes its parameters in the same order as Graph_object. `o_Number` is an input although it is a
// reference: it selects the object, must be set before the call and is not assigned. The other
// fourteen are outputs and lose what they held.
void Cls_XML_header::get_Graph_object(int16_t& o_Number, int16_t& o_Type, int16_t& o_Layer, int32_t& o_Color,
                                      int16_t& o_Linetype, int16_t& o_Linewidth, bool& o_Filled, int16_t& x1,
                                      int16_t& y1, int16_t& x2, int16_t& y2, int16_t& x3, int16_t& y3, int16_t& x4,
                                      int16_t& y4) const {
    // Copies the number before any output is assigned, so the reads stay on one object even if a
    // caller passes the same variable as `o_Number` and as an output.
    const Record_Keys object = Object(o_Number);
    o_Type = Get_Field<int16_t>(header_document_, Field::Graph_obj_type, object);
    o_Layer = Get_Field<int16_t>(header_document_, Field::Graph_layer, object);
    o_Filled = Get_Field<bool>(header_document_, Field::Graph_filled, object);
    o_Color = Get_Field<int32_t>(header_document_, Field::Graph_color, object);
    o_Linetype = Get_Field<int16_t>(header_document_, Field::Graph_linetype, object);
    o_Linewidth = Get_Field<int16_t>(header_document_, Field::Graph_linewidth, object);
    x1 = Get_Field<int16_t>(header_document_, Field::Graph_x1, object);
    y1 = Get_Field<int16_t>(header_document_, Field::Graph_y1, object);
    x2 = Get_Field<int16_t>(header_document_, Field::Graph_x2, object);
    y2 = Get_Field<int16_t>(header_document_, Field::Graph_y2, object);
    x3 = Get_Field<int16_t>(header_document_, Field::Graph_x3, object);
    y3 = Get_Field<int16_t>(header_document_, Field::Graph_y3, object);
    x4 = Get_Field<int16_t>(header_document_, Field::Graph_x4, object);
    y4 = Get_Field<int16_t>(header_document_, Field::Graph_y4, object);
}

}  // namespace kv
