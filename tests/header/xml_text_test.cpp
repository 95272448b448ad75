/*
 * Checks the path from UTF-8 text to a pugixml tree and back to Latin-1 bytes, which must return a
 * header unchanged. Parsing fills two objects, the document and a record of the elements written
 * as an open and close pair, and serialising needs both because the tree alone does not tell
 * <a></a> from <a/>. The tests go from exact round trips through normalised forms and characters
 * outside Latin-1 to rejected input, edited elements and very deep nesting.
 */
#include "header/xml_text.h"

#include "support/text_codec.h"

#include "kv_test.h"

namespace kv::test {
namespace {

using header::Open_Close_Elements;

// Parses UTF-8 text and writes the document again as Latin-1 bytes ("" when it did not parse).
std::string Round_Trip(const std::string& utf8, bool* parsed = nullptr) {
    // The document and its record of open and close pairs belong together: both are filled by one
    // parse and passed on to the writer.
    pugi::xml_document document;
    Open_Close_Elements open_close;
    const bool ok = header::Parse_Header_Text(utf8, document, open_close);
    if (parsed) *parsed = ok;
    // Writing goes ahead even after a failed parse, which is sound because the failure leaves the
    // document empty and the result is then an empty string.
    return header::Serialise_Latin1(document, open_close);
}

TEST(XmlTextTest, WhatIsWrittenComesBackByteForByte) {
    // The samples include what a parser may easily drop: line breaks and blanks between elements,
    // the declaration, comments, processing instructions, CDATA and the doctype.
    const char* const texts[] = {
        "<a/>",
        "<a></a>",
        "<a><b/><c></c><b/></a>",
        "<a>\r\n<b>x</b>\r\n\r\n<c>y</c>\n\t</a>",
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!--note-->\r\n<a/>\r\n",
        "<?xml version=\"1.0\"?><a/><!--after--><?tail data?>\n",
        "<a x=\"1\" y=\"&quot;q&quot; &amp; &lt;\" z=\"\">t &amp; &lt;u&gt; 'v' \"w\"</a>",
        "<a><![CDATA[a < b && c]]></a>",
        "<a><?pi with data?><?bare?></a>",
        "<a>  </a>",
        "<v:a xmlns:v=\"urn:x\" v:m=\"1\"><v:b/></v:a>",
        "<!DOCTYPE a><a/>",
    };
    for (const char* text : texts) {
        bool parsed = false;
        // This call also sets the flag that the next check reads, so the two must stay in this
        // order.
        EXPECT_EQ(Round_Trip(text, &parsed), text);
        EXPECT_TRUE(parsed) << text;
    }
}

TEST(XmlTextTest, EquivalentFormsAreWrittenInTheOneWayTheHeaderUses) {
    // A second round trip would change nothing more in form. Line breaks in attributes stay
    // references because a literal one would be read back as a space under XML's attribute rules.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"<a x='1'/>", "<a x=\"1\"/>"},                             // attribute quotes
        {"<a  x=\"1\"  />", "<a x=\"1\"/>"},                         // blanks inside a tag
        {"<a>&apos;&#65;&#x42;</a>", "<a>'AB</a>"},                   // references to plain characters
        {"<a>a > b</a>", "<a>a &gt; b</a>"},                          // '>' in text
        {"<a x=\"&#10;&#9;\"/>", "<a x=\"&#10;&#9;\"/>"},             // line breaks in attribute values stay references
        {"<a>&#233;</a>", "<a>\xE9</a>"},                             // a Latin-1 letter as its byte
    };
    for (const auto& c : cases) EXPECT_EQ(Round_Trip(c.text), c.written) << c.text;
}

TEST(XmlTextTest, CharactersBeyondLatin1SurviveAsReferencesWhereXmlHasThem) {
    // U+20AC euro sign, U+2013 en dash.
    EXPECT_EQ(Round_Trip("<a x=\"\xE2\x82\xAC\">\xE2\x80\x93 \xC3\xA5</a>"), "<a x=\"&#8364;\">&#8211; \xE5</a>");
    // CDATA cannot hold a reference, so the section is closed, the reference is written as plain
    // text, and a new section is opened. Here nothing follows the euro sign, which leaves the
    // second section empty.
    EXPECT_EQ(Round_Trip("<a><![CDATA[1\xE2\x82\xAC]]></a>"), "<a><![CDATA[1]]>&#8364;<![CDATA[]]></a>");
    // Comments and names have no escape: the character becomes '?'.
    EXPECT_EQ(Round_Trip("<a><!--\xE2\x82\xAC--></a>"), "<a><!--?--></a>");
    // And the references read back as the characters.
    pugi::xml_document document;
    Open_Close_Elements open_close;
    // The parser takes UTF-8, so Latin-1 text has to be converted first; the lone byte E5 would
    // not be valid UTF-8.
    ASSERT_TRUE(header::Parse_Header_Text(Latin1_To_Utf8("<a>&#8211; \xE5</a>"), document, open_close));
    EXPECT_EQ(header::Element_Text(document.first_child()), "\xE2\x80\x93 \xC3\xA5");
}

TEST(XmlTextTest, TextThatIsNotOneWellFormedDocumentLeavesTheDocumentEmpty) {
    const char* const texts[] = {
        "",
        "just text",
        "<QDX_header><kelvaron>",       // unclosed
        "<a>x</b>",                     // mismatched end tag
        "<a/><b/>",                     // two roots
        "<a/>text",                     // text outside the root
        "  <?xml version=\"1.0\"?><a/>",  // declaration not first
        "<a><![CDATA[x]]></a><![CDATA[y]]>",
        "<a>&bogus;</a>",               // an entity nothing declares here
        "<a>fish & chips</a>",          // a bare ampersand
        "<a x=\"&nope;\"/>",
        "<a>&#0;</a>",
        "<a",
    };
    for (const char* text : texts) {
        pugi::xml_document document;
        Open_Close_Elements open_close;
        // A good document is parsed first, so that anything left over from it after the failed
        // parse would show up.
        ASSERT_TRUE(header::Parse_Header_Text("<old/>", document, open_close));
        EXPECT_FALSE(header::Parse_Header_Text(text, document, open_close)) << text;
        EXPECT_FALSE(document.first_child()) << text;
        EXPECT_EQ(header::Serialise_Latin1(document, open_close), "") << text;
    }
}

TEST(XmlTextTest, ElementTextIsAllItsTextAndSettingItReplacesTheWholeContent) {
    pugi::xml_document document;
    Open_Close_Elements open_close;
    ASSERT_TRUE(header::Parse_Header_Text("<a>1<b>2<!--c-->3</b><![CDATA[4]]></a>", document, open_close));
    pugi::xml_node a = document.child("a");
    // The text of nested elements and CDATA counts, and the comment does not: 1, then 2 and 3 from
    // <b>, then 4.
    EXPECT_EQ(header::Element_Text(a), "1234");

    header::Set_Element_Text(a, "x < y");
    EXPECT_EQ(header::Serialise_Latin1(document, open_close), "<a>x &lt; y</a>");
    // The element had content when it was read, so no open and close pair was recorded for it and
    // it is written in the short form.
    header::Set_Element_Text(a, "");
    EXPECT_EQ(header::Serialise_Latin1(document, open_close), "<a/>");
}

TEST(XmlTextTest, AnEmptiedElementKeepsTheFormItWasReadIn) {
    pugi::xml_document document;
    Open_Close_Elements open_close;
    ASSERT_TRUE(header::Parse_Header_Text("<r><a></a><b/></r>", document, open_close));
    // Both elements are filled before they are emptied again, to show that the recorded form
    // outlives the content.
    header::Set_Element_Text(document.child("r").child("a"), "1");
    header::Set_Element_Text(document.child("r").child("b"), "2");
    EXPECT_EQ(header::Serialise_Latin1(document, open_close), "<r><a>1</a><b>2</b></r>");
    header::Set_Element_Text(document.child("r").child("a"), "");
    header::Set_Element_Text(document.child("r").child("b"), "");
    EXPECT_EQ(header::Serialise_Latin1(document, open_close), "<r><a></a><b/></r>");
}

// With 100000 levels, a writer that called itself for each level would risk running out of stack.
// The innermost element is empty, so the exact match also depends on its recorded open and close
// form.
TEST(XmlTextTest, DeepDocumentsAreWrittenWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<a>";
    for (int i = 0; i < 100000; ++i) text += "</a>";
    bool parsed = false;
    const std::string written = Round_Trip(text, &parsed);
    EXPECT_TRUE(parsed);
    EXPECT_EQ(written, text);
}

}  // namespace
}  // namespace kv::test
