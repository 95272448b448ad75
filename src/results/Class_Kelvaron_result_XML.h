#pragma once
// The race result document: a small XML file with the race's general data, its heats and, per
// heat, the results of its competitors. The course-race export fills a fresh document with the
// places of one heat and saves it once; the marathon mode keeps one open for a whole race, adds
// a competitor per registered finish, saves after every change and reads entries back to find
// duplicates. The class keeps no data outside the document.
//
// Layout as Initialize_DOM builds it (CRLF is a text node of carriage return and line feed):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <race><raceinfo>CRLF<initiated_at/>CRLF<lastfile/><event/>CRLF<racetype/><capturehost/>
//         <backofficehost/>CRLF</raceinfo><heats/><results/></race>
//   comments of Set_Comment
//
// `heats` holds one `heat` per heat, each followed by a CRLF; `results` holds one `result` per
// heat, which holds a CRLF and a `competitor` per entry.
//
// Identifiers (heat ids, competitor numbers) reach the lookups as XPath variables and are
// compared as text; no identifier is ever pasted into an expression. Operations without a
// handler of their own let a failure pass to the caller: a missing element is error 91.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace kv {

class Class_Kelvaron_result_XML {
public:
    Class_Kelvaron_result_XML();
    ~Class_Kelvaron_result_XML();
    Class_Kelvaron_result_XML(const Class_Kelvaron_result_XML&) = delete;
    Class_Kelvaron_result_XML& operator=(const Class_Kelvaron_result_XML&) = delete;

    // A new document with the skeleton above; initiated_at is the local date and time now.
    void Initialize_DOM();
    // Replaces the document by the file's content (text nodes kept as written, decoded by the
    // encoding its declaration names, wherever the declaration stands). A missing or unreadable
    // file leaves an empty document, and so does one whose bytes are not in the encoding it
    // names (UTF-8 or Latin-1), with a message; the result says whether the file was loaded,
    // for callers that want to know.
    bool Load_Existing_XML(const std::string& File_name);
    // The path Serialize writes to.
    void XML_Filename(const std::string& path);
    // Saves the document whole to XML_Filename in the encoding its declaration names. A failure
    // is reported (while error trapping is on) and gives false; the file then stays as it was.
    // A document that would not load again from what it writes is not saved.
    bool Serialize();
    // Why Serialize could not save the document as it stands (an encoding this program does not
    // write, or a text that would not load again); empty when it could.
    std::string Save_Refusal() const;
    // The elements that a marathon entry and the closing of a marathon result file write into
    // (heats, results, lastfile) that the document lacks, joined by ", "; empty when it has them.
    std::string Missing_Entry_Elements() const;
    // The document's text, as it would be saved, as UTF-8.
    std::string XML() const;

    // Texts of the race information, each in the first element of its name.
    void Capture_Host(const std::string& text);
    void Backoffice_Host(const std::string& text);
    void RaceType(const std::string& text);
    void lastFile(const std::string& text);
    void EventName(const std::string& text);

    // Adds a heat (attributes id, name, start_time) to `heats`, unless a heat with that id
    // exists: then nothing changes.
    void Create_Heat_node(const std::string& id, const std::string& name, const std::string& start_time);
    // The number of competitor elements of all heats. A race holds more than 32767 entries.
    int32_t Count_Competitor_Nodes() const;
    // Adds a result element for a heat to `results`, unless one with that id exists.
    void Create_Result_Node(const std::string& id);

    // Older entry elements (`item`) of a result; nothing in the workstation calls them.
    void xCreate_lane_Node(const std::string& result_id, int16_t lane, int16_t place, const std::string& elapsed_time,
                           const std::string& delta_time);
    void xCreate_Participant_Node(const std::string& result_id, int16_t participant, const std::string& elapsed_time,
                                  const std::string& delta_time, const std::string& video_file, int32_t video_frame);

    // The video file and frame of a heat's competitor entry; an empty file and frame 0 when
    // there is none. A found entry without these children is error 91, a frame that is no
    // number error 13. Field numbers are 32-bit: a recording holds more than 32767 fields
    // after about eleven minutes.
    void Read_Competitor_node(const std::string& heat_id, const std::string& competitor, std::string& video_file,
                              int32_t& video_frame) const;
    // The number of entries of a heat's competitor: more than one where an entry went beside one
    // that could not be read.
    int32_t Count_Competitor_Entries(const std::string& heat_id, const std::string& competitor) const;
    // The video file and frame of entry `index` (from 0, in document order) of a heat's
    // competitor, each read from that entry alone; an entry without them is error 91, a frame
    // that is no number error 13, an index beyond the entries error 9.
    void Read_Competitor_Entry(const std::string& heat_id, const std::string& competitor, int32_t index,
                               std::string& video_file, int32_t& video_frame) const;
    // Replaces elapsed time, video file and video frame of an existing entry, entry `entry`
    // (from 0, in document order) of the heat's competitor, in that entry alone, and saves the
    // file (delta time and place are not written). Any failure shows "Override failed!" and
    // saves nothing; the result says whether the entry was replaced and saved.
    bool Override_Competitor_Node(const std::string& heat_id, const std::string& competitor,
                                  const std::string& elapsed_time, const std::string& delta_time,
                                  const std::string& place, const std::string& video_file,
                                  const std::string& video_frame, int32_t entry = 0);
    // Appends a CRLF and a new competitor to the heat's result (error 91 when the heat has no
    // result element, and then nothing is added). `elapsed_time` is always written; the others
    // only when not empty. Another entry with the same number is not looked for.
    void Create_Competitor_Node(const std::string& heat_id, const std::string& competitor,
                                const std::string& elapsed_time, const std::string& delta_time,
                                const std::string& place, const std::string& video_file,
                                const std::string& video_frame);

    // Appends a comment at the end of the document, after the root element.
    void Set_Comment(const std::string& text);

private:
    pugi::xml_document document_;
    std::string file_name_;
};

}  // namespace kv
