#pragma once
// The XML header document of one recording. The recording object owns one and is its only
// client: it loads the header text read from a file, reads and writes single fields, and takes
// the serialised text (Latin-1 bytes, with their count) to write back. A new recording gets the
// default document from Create_Header.
//
// Whatever a loaded header holds (other programs' sections, attributes, comments, whitespace
// between elements) is written back unchanged; the field accessors change only the text of the
// element they name.
//
// Record numbers (heat, lane, stream, marathon class, box, trace channel, graph object, line) are
// 16-bit and select records by the text of their `id` attribute. Accessors have no error handler
// of their own: a missing element is error 91, a text that is no number error 13, a number out of
// range error 6, each passing to the caller. Of the workstation's accessors only Lanes_Visible,
// SpecApp, Timing_Bias and OS_version return a fallback instead; the accessors of the other
// programs' sections say so where they have one.
#include "header/xml_text.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class Cls_XML_header {
public:
    // A header nests its elements five deep; one nested deeper than this loads as a text that
    // does not parse.
    static constexpr int Max_Element_Nesting = 64;

    Cls_XML_header();
    ~Cls_XML_header();
    Cls_XML_header(const Cls_XML_header&) = delete;
    Cls_XML_header& operator=(const Cls_XML_header&) = delete;

    // ---- Which sections Create_Header attaches ----
    void Pelking(bool attach);   // the swing-analysis section `pelk` (off at construction)
    void Kelvaron(bool attach);  // the regatta section `kelvaron` (on at construction)
    void Tessivar(bool attach);  // the dog-race section `tessivar` (off at construction)

    // ---- Loading ----
    // Keeps the text (for the content tests) and loads it as the document. A text that is not a
    // well-formed document, or that nests elements deeper than Max_Element_Nesting, leaves the
    // document empty, silently.
    void XML_string(const std::string& utf8_text);
    // The same for the header as the file holds it: Latin-1 bytes.
    void Load_Latin1_Bytes(std::string_view latin1);

    // ---- Serialising ----
    // Serialises the document and returns it as UTF-8 text.
    std::string XML_string();
    // Serialises the document and returns the bytes to write into the file.
    const std::string& XML_bytes();
    // Byte count of the last serialisation (0 before the first). It does not serialise: take it
    // right after XML_bytes() or XML_string(). Recordings store it as a 32-bit field.
    int32_t XML_len() const;
    // Serialises the document into the kept serialised text.
    void DOM_serialize();
    // The document's text without keeping it.
    std::string Get_DOM_string() const;

    // ---- A change put back ----
    // The document as it stands, empty elements' form included. Restore_Document puts it back
    // whole, so that a change that could not be stored leaves nothing behind; the text last
    // loaded (the content tests) and the sections Create_Header attaches stay as they are.
    class Saved_Document {
        friend class Cls_XML_header;
        pugi::xml_document document_;
        header::Open_Close_Elements form_;
    };
    Saved_Document Save_Document() const;
    void Restore_Document(const Saved_Document& saved);

    // ---- The default document ----
    void Create_Header();
    // Each builder makes one new element of its kind, not attached anywhere, and keeps it in its
    // node field (replacing the one before); Create_Header attaches what it built.
    void Build_Stream_Header(int16_t stream);
    void Create_Traces_Record();
    void Create_Trace(int16_t trace);
    void Create_Grade_Record();
    void Build_Graph_Object(int16_t object);
    void Build_Heat_Data(int16_t heat);
    void Build_Lane_Result(int16_t lane);

    pugi::xml_node Traces_Node() const { return traces_node_; }
    pugi::xml_node Trace_Node() const { return trace_node_; }
    pugi::xml_node Stream_Header_Node() const { return stream_header_node_; }
    pugi::xml_node Grade_Record_Node() const { return grade_record_node_; }
    pugi::xml_node Lane_Record_Node() const { return lane_record_node_; }
    pugi::xml_node Heat_Record_Node() const { return heat_record_node_; }
    pugi::xml_node Graph_Object_Node() const { return graph_object_node_; }

    // ---- Field accessors ----
    void Update_Time(const std::string& text);
    std::string Update_Time() const;
    void Update_Program(const std::string& text);
    int16_t Streams_no() const;
    void Streams_no(int16_t count);
    int16_t Start_lane() const;
    void Start_lane(int16_t lane);
    void Start_local_mill(int16_t heat, int32_t ms);
    int32_t Start_PC_mill(int16_t heat) const;
    void Start_PC_mill(int16_t heat, int32_t ms);
    int32_t Heat_Correction_mill(int16_t heat) const;
    void Heat_Correction_mill(int16_t heat, int32_t ms);
    int32_t Start_local_mill(int16_t heat) const;
    void Lanes_Visible(bool visible);
    bool Lanes_Visible() const;  // true when it cannot be read
    bool Lanes_flipped() const;
    void Lanes_flipped(bool flipped);
    bool Lanes_locked() const;
    void Lanes_locked(bool locked);
    // Content tests on the text last given to XML_string let (not on the document).
    bool is_Kelvaron() const;
    bool is_Pelk() const;
    bool is_Equestrian() const;
    bool Lanes_reversed() const;
    void Lanes_reversed(bool reversed);
    int16_t Num_Lanes() const;
    void Num_Lanes(int16_t count);
    // Writes x into lane_x_N, then y into lane_y_N.
    void Lane_pos(int16_t lane, int32_t x, int32_t y);
    // Adds `specapp1` at the end of `file_data`, followed by a line break.
    void Insert_Specapp();
    void SpecApp(const std::string& text);  // adds the element first when the header has none
    std::string SpecApp() const;            // "None" when empty or unreadable
    int32_t Lane_pos_X(int16_t lane) const;
    int32_t Lane_pos_Y(int16_t lane) const;
    // Stores nothing: a lane's result is stored field by field through Heat_result,
    // Heat_Click_time and Heat_Goal_Field.
    void Lane_result(int16_t heat, int16_t lane, int32_t time, int32_t click_time, int32_t goal_field);
    int16_t heats_num() const;
    void heats_num(int16_t count);
    void Kelvaron_Marathon_Class_Name(int16_t marathon_class, const std::string& name);
    std::string Kelvaron_Marathon_Class_Name(int16_t marathon_class) const;
    void Kelvaron_Marathon_Class_Start(int16_t marathon_class, const std::string& start);
    std::string Kelvaron_Marathon_Class_Start(int16_t marathon_class) const;
    void Heat_ID(int16_t heat, const std::string& id);
    std::string Heat_ID(int16_t heat) const;
    void Heat_comment(int16_t heat, const std::string& comment);
    std::string Heat_comment(int16_t heat) const;  // the heat's first heat_comment
    void Heat_result(int16_t heat, int16_t lane, int32_t ms);
    int32_t Heat_result(int16_t heat, int16_t lane) const;
    void Heat_Click_time(int16_t heat, int16_t lane, int32_t tick);
    int32_t Heat_Click_time(int16_t heat, int16_t lane) const;
    void Heat_Goal_Field(int16_t heat, int16_t lane, int32_t field);
    int32_t Heat_Goal_Field(int16_t heat, int16_t lane) const;
    void Show_goalline(bool show);
    bool Show_goalline() const;
    // Reads goal_x_1, goal_y_1, goal_x_2, goal_y_2 in turn; a failure leaves the later ones as
    // the caller had them.
    void Get_Goalline(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) const;
    // Writes the same four in turn; a failure leaves the earlier ones written.
    void Set_Goalline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    std::string Comp_name() const;
    std::string prog_id() const;
    void Timing_Bias(const std::string& bias);
    std::string Timing_Bias() const;  // "0" when unreadable
    std::string Prog_Major() const;
    std::string Prog_Minor() const;
    std::string Prog_Revision() const;
    std::string OS_version() const;  // empty when unreadable
    std::string Creation_date() const;
    void Creation_date(const std::string& date);
    std::string Event_name() const;             // the regatta section's event_name
    void Event_name(const std::string& name);   // the first event_name anywhere
    void Frames_no(int32_t count);
    int32_t Frames_no() const;
    // Side "t", "b", "l" or "r" (exactly); any other side is error 5.
    int16_t Selection_Rectangle(int16_t stream, const std::string& side) const;
    void Selection_Rectangle(int16_t stream, const std::string& side, int16_t value);
    void Stream_Active(int16_t stream, bool active);
    bool Stream_Active(int16_t stream) const;
    bool Stream_rotated(int16_t stream) const;
    void Stream_rotated(int16_t stream, bool rotated);
    int16_t Stream_CameraPos(int16_t stream) const;  // the number at the start of the text
    void Stream_CameraPos(int16_t stream, int16_t position);
    static std::string Bool_to_XML_string(bool flag);
    static bool XML_string_to_Bool(const std::string& text);

    // ==== Fields of the other programs that share the header (nothing in the workstation calls
    // them). Field and frame numbers are 32-bit, like the workstation's own. ====

    // ---- The dog-race section `tessivar` (Cls_XML_header_dog_race.cpp) ----
    void Tessi_event(const std::string& text);
    std::string Tessi_event() const;
    void Tessi_Heat_ID(const std::string& text);
    std::string Tessi_Heat_ID() const;
    void Tessi_Heat_Name(const std::string& text);
    std::string Tessi_Heat_Name() const;
    void Tessi_Heat_Length(const std::string& text);
    std::string Tessi_Heat_Length() const;  // empty when unreadable
    // A let that cannot write marks Error_Flag and waits about a second (Set_Error_Flag_And_Flush).
    void Tessi_goal_finish(const std::string& text);
    std::string Tessi_goal_finish() const;
    void Tessi_goal_split(const std::string& text);
    std::string Tessi_goal_split() const;
    void Tessi_start_DateTime(const std::string& text);
    std::string Tessi_start_DateTime() const;
    void Tessi_heat_start_local_mill(const std::string& text);
    void Tessi_heat_start_PC_mill(const std::string& text);
    std::string Tessi_heat_start_PC_mill() const;
    // The text when it is a number (blanks kept), else "0"; "0" when unreadable.
    void Goal_Compensation(const std::string& text);
    std::string Goal_Compensation() const;
    void Split_Compensation(const std::string& text);
    std::string Split_Compensation() const;
    std::string Tessi_Box_delay() const;           // "0" when unreadable
    void Tessi_Box_delay(const std::string& text);  // nothing when it cannot write
    void Tessi_split_firewire_ID(const std::string& text);
    void Tessi_goal_firewire_ID(const std::string& text);
    void Tessi_ph_serial(const std::string& text);
    // Start box `box` (1 to 8).
    void Tessi_Dog_name(int16_t box, const std::string& name);
    std::string Tessi_Dog_name(int16_t box) const;
    // The split camera's time when `split`, else the goal's.
    void Tessi_Heat_time(int16_t box, bool split, int32_t time);
    int32_t Tessi_Heat_time(int16_t box, bool split) const;
    void Tessi_Heat_Click_Time(int16_t box, int32_t tick);
    int32_t Tessi_Heat_Click_Time(int16_t box) const;  // 0 when unreadable
    void Tessi_heat_frame(int16_t box, int32_t frame);
    int32_t Tessi_heat_frame(int16_t box) const;
    void Tessi_split_frame(int16_t box, int32_t frame);
    int32_t Tessi_split_frame(int16_t box) const;
    void Tessi_dead_heat(int16_t box, bool dead_heat);
    bool Tessi_dead_heat(int16_t box) const;  // false when unreadable

    // ---- The swing-analysis section `pelk` and the traces (Cls_XML_header_swing.cpp) ----
    void Player_name(const std::string& name);
    std::string Player_name() const;
    void Player_Comment(const std::string& comment);
    std::string Player_Comment() const;
    void Venue(const std::string& venue);
    std::string Venue() const;
    void Impact_field(int32_t field);
    int32_t Impact_field() const;
    void Top_field(int32_t field);
    int32_t Top_field() const;
    // The get reads the section's trimmed_start_field; the let writes the clip's start, sel_start
    // of stream 1, which Selection_start sets, so that clearing the start undoes setting it.
    int32_t trimmed_Start_Field() const;
    void trimmed_Start_Field(int32_t field);
    void trimmed_End_Field(int32_t field);
    int32_t trimmed_End_Field() const;
    void Has_weight_data(bool has);
    bool Has_weight_data() const;
    void Graded_at(const std::string& text);
    std::string Graded_at() const;
    void Graded_active(bool active);
    bool Graded_active() const;
    void Grade_slice(const std::string& grade);
    std::string Grade_slice() const;  // empty when unreadable
    void Grade_direction(const std::string& grade);
    std::string Grade_direction() const;  // empty when unreadable
    void Grade_top(const std::string& grade);
    std::string Grade_top() const;
    void Grade_toe(const std::string& grade);
    std::string Grade_toe() const;
    void Grade_club(const std::string& club);
    std::string Grade_club() const;
    void Grade_comment(const std::string& comment);
    std::string Grade_comment() const;
    // Trace `channel` (1 to 10 in the default document).
    std::string Trace_Name(int16_t channel) const;  // empty when unreadable
    void Trace_Name(int16_t channel, const std::string& name);
    std::string Trace_Color(int16_t channel) const;              // empty when unreadable
    void Trace_Color(int16_t channel, const std::string& color);  // nothing when it cannot write
    bool Trace_Bezier(int16_t channel) const;  // false when unreadable
    void Trace_Bezier(int16_t channel, bool bezier);
    int16_t Trace_Thickness(int16_t channel) const;        // 0 when unreadable
    void Trace_Thickness(int16_t channel, int16_t width);  // nothing when it cannot write

    // ---- Stream headers, file comments, animation file, graph objects (Cls_XML_header_other.cpp) ----
    void Camera_pos(int16_t stream, const std::string& text);
    std::string Camera_pos(int16_t stream) const;
    void Camera_ID(int16_t stream, const std::string& id);
    std::string Camera_ID(int16_t stream) const;  // empty, without reading, for a stream other than 1 to 3
    // As Selection_Rectangle let.
    void Let_Selection_rectangle(int16_t stream, const std::string& side, int16_t value);
    void Selection_start(int16_t stream, int32_t frame);
    int32_t Selection_start(int16_t stream) const;  // 0 when unreadable or no number
    void Selection_end(int16_t stream, int32_t frame);
    int32_t Selection_end(int16_t stream) const;  // 0 when unreadable or no number
    int16_t model_size_factor(int16_t stream) const;
    void model_size_factor(int16_t stream, int16_t factor);
    void Model_FileName(int16_t stream, const std::string& file_name);
    std::string Model_FileName(int16_t stream) const;
    int16_t model_X_offset(int16_t stream) const;
    void model_X_offset(int16_t stream, int16_t offset);
    int16_t model_Y_offset(int16_t stream) const;
    void model_Y_offset(int16_t stream, int16_t offset);
    int16_t Offset_fields(int16_t stream) const;
    void Offset_fields(int16_t stream, int16_t offset);
    // file_comment1 to file_comment5: the let fails with error 9 for any other number, the get
    // reads the empty text for it and whenever its element cannot be read.
    void comment(int16_t comment_number, const std::string& text);
    std::string comment(int16_t comment_number) const;
    void Subject_name(const std::string& name);
    std::string Subject_name() const;  // empty when unreadable
    void anp_filename(const std::string& file_name);
    std::string anp_filename() const;
    void anp_numlines(int16_t count);
    int16_t anp_numlines() const;
    void anp_line(int16_t line_num, const std::string& line_contents);
    std::string anp_line(int16_t line_num) const;
    // Writes obj_type, layer, filled, color, linetype, linewidth and the points 1 to 4 of graph
    // object `o_Number` in that order; a failure leaves the elements before it written.
    void Graph_object(int16_t o_Number, int16_t o_Type, int16_t o_Layer, int32_t o_Color, int16_t o_Linetype,
                      int16_t o_Linewidth, bool o_Filled, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3,
                      int16_t y3, int16_t x4, int16_t y4);
    // Reads the same elements in the same order into the arguments; a failure leaves the later
    // ones as the caller had them.
    void get_Graph_object(int16_t& o_Number, int16_t& o_Type, int16_t& o_Layer, int32_t& o_Color,
                          int16_t& o_Linetype, int16_t& o_Linewidth, bool& o_Filled, int16_t& x1, int16_t& y1,
                          int16_t& x2, int16_t& y2, int16_t& x3, int16_t& y3, int16_t& x4, int16_t& y4) const;

    // ---- Debugging aids ----
    // Writes the document as "xmldump.xml" (or the given name) into the user's data folder and
    // says where. The name is a bare file name: one with a path separator, or "." or "..", is
    // error 52 and nothing is written.
    void Dump_XML_to_file(const std::string& file_name) const;

    // The text last given to XML_string let, as UTF-8.
    const std::string& Kept_Header_Text() const { return kept_header_text_; }

private:
    void Class_Initialize();
    void Load_Text(const std::string& utf8_text);
    pugi::xml_node Detached(const char* name);
    pugi::xml_node Build_Swing_Analysis_Section();
    pugi::xml_node Build_Regatta_Section();
    pugi::xml_node Build_Dog_Race_Section();
    void Build_File_Data(pugi::xml_node root);

    pugi::xml_document header_document_;
    header::Open_Close_Elements open_close_elements_;
    std::string serialised_text_;   // Latin-1 bytes of the last serialisation
    std::string kept_header_text_;  // UTF-8
    // Where the builders make their elements before Create_Header copies the finished root into
    // the header document; what a build did not attach stays here until the next build.
    pugi::xml_document workshop_;
    pugi::xml_node traces_node_;
    pugi::xml_node trace_node_;
    pugi::xml_node stream_header_node_;
    pugi::xml_node grade_record_node_;
    pugi::xml_node lane_record_node_;
    pugi::xml_node heat_record_node_;
    pugi::xml_node graph_object_node_;
    bool pelking_ = false;
    bool kelvaron_ = false;
    bool tessivar_ = false;
};

}  // namespace kv
