#pragma once
// Table-driven cases for the header accessors of the other programs' sections. Each case names a
// member's get and let and what they do: on a fresh section, after the let, after saving the
// document and loading the text again, and where the element is missing (the section is absent,
// or the record number names no record).
#include "header/Cls_XML_header.h"
#include "header/xml_text.h"

#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

#include <concepts>
#include <functional>
#include <optional>
#include <pugixml.hpp>

namespace kv::test {

// A value as the cases write it: numbers plain, flags true/false, texts in double quotes.
inline std::string Says(bool value) { return value ? "true" : "false"; }
template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string Says(T value) {
    return std::to_string(value);
}
inline std::string Says(float value) { return std::to_string(value); }
inline std::string Says(const std::string& value) { return "\"" + value + "\""; }
inline std::string Says(const char* value) { return Says(std::string(value)); }

// What a call gives: its value as Says() writes it, or "error N".
template <class Call>
std::string Outcome(Call&& call) {
    try {
        return Says(call());
    } catch (const RuntimeError& error) {
        return "error " + std::to_string(error.number());
    }
}

// The text of the first element `xpath` selects in the serialised document; "<none>" when none.
inline std::string Element_Text_At(Cls_XML_header& header, const std::string& xpath) {
    pugi::xml_document document;
    const std::string text = header.XML_string();
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8))
        return "<no document>";
    const pugi::xml_node element = document.select_node(xpath.c_str()).node();
    return element ? header::Element_Text(element) : "<none>";
}

// The golden default header: the document as the workstation builds it, without the dog-race
// and swing-analysis sections.
inline std::string Golden_Default_Header() {
    return Read_File_Bytes(std::string(KV_FIXTURES_DIR) + "/header/default_header.xml");
}

struct Field_Case {
    const char* member;
    // The get (none for a let-only member) and the let (none for a get-only member), for record
    // `record` where the member takes one.
    std::function<std::string(Cls_XML_header&, int16_t record)> get;
    std::function<void(Cls_XML_header&, int16_t record)> let;
    // The element the let writes; "{}" stands for the record number.
    std::string element;
    std::string fresh;      // the get on a fresh section
    std::string written;    // the element's text after the let
    std::string read_back;  // the get after the let, also after a save and reload
    std::string missing_get;  // the get where the element is missing
    // The let there: "error N", "nothing" (no failure, no change), "flagged" (no change,
    // Error_Flag set after about a second's wait) or "written" (it wrote another element).
    std::string missing_let;
    bool per_record = false;  // the member takes the record number
};

template <class Get>
std::function<std::string(Cls_XML_header&, int16_t)> Get_Of(Get get) {
    return [get](Cls_XML_header& header, int16_t record) { return Outcome([&] { return get(header, record); }); };
}

struct Section_Under_Test {
    // Builds a header that holds the section.
    std::function<void(Cls_XML_header&)> build;
    int16_t record = 0;  // a record the section holds
    // A header without the section (its Latin-1 bytes).
    std::string absent;
    // A record number the section does not hold (per-record members only).
    std::optional<int16_t> missing_record;
};

inline std::string With_Record(std::string text, int16_t record) {
    const size_t at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(record));
    return text;
}

class FieldCasesTest : public KvTest {
protected:
    // What the let does on a header where its element is missing; the get's outcome there.
    void Expect_Missing(const Field_Case& c, Cls_XML_header& header, int16_t record) {
        if (c.get) { EXPECT_EQ(c.get(header, record), c.missing_get) << "get"; }
        if (!c.let) return;
        const std::string before = header.XML_string();
        Error_Flag = false;
        const uint64_t slept = clock.slept();
        std::string outcome;
        try {
            c.let(header, record);
            if (header.XML_string() != before) outcome = "written";
            else if (Error_Flag) outcome = "flagged";
            else outcome = "nothing";
        } catch (const RuntimeError& error) {
            outcome = "error " + std::to_string(error.number());
        }
        EXPECT_EQ(outcome, c.missing_let) << "let";
        if (outcome != "written") { EXPECT_EQ(header.XML_string(), before) << "a failed let adds nothing"; }
        EXPECT_EQ(clock.slept() - slept, outcome == "flagged" ? 1000u : 0u) << "only a flagged failure waits";
        Error_Flag = false;
    }

    void Run(const Section_Under_Test& section, const std::vector<Field_Case>& cases) {
        for (const Field_Case& c : cases) {
            SCOPED_TRACE(c.member);
            const std::string element = With_Record(c.element, section.record);
            Cls_XML_header header;
            section.build(header);
            if (c.get) { EXPECT_EQ(c.get(header, section.record), c.fresh) << "fresh"; }
            if (c.let) {
                const std::string before = Element_Text_At(header, element);
                c.let(header, section.record);
                EXPECT_EQ(Element_Text_At(header, element), c.written) << element;
                EXPECT_NE(before, c.written) << "the case must change something";
            }
            if (c.get) { EXPECT_EQ(c.get(header, section.record), c.read_back) << "read back"; }

            // Saved as the file holds it and loaded again.
            Cls_XML_header reloaded;
            reloaded.Load_Latin1_Bytes(std::string(header.XML_bytes()));
            if (c.let) { EXPECT_EQ(Element_Text_At(reloaded, element), c.written) << "after reload"; }
            if (c.get) { EXPECT_EQ(c.get(reloaded, section.record), c.read_back) << "read back after reload"; }

            {
                SCOPED_TRACE("section absent");
                Cls_XML_header absent;
                absent.Load_Latin1_Bytes(section.absent);
                Expect_Missing(c, absent, section.record);
            }
            if (c.per_record && section.missing_record) {
                SCOPED_TRACE("record " + std::to_string(*section.missing_record));
                Cls_XML_header other;
                section.build(other);
                Expect_Missing(c, other, *section.missing_record);
            }
        }
    }
};

}  // namespace kv::test
