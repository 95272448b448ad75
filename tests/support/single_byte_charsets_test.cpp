// The single-byte character sets of files from other programs: their names and the bytes each
// defines.
#include "support/single_byte_charsets.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {
namespace {

// Names that differ in punctuation as well as in letter case, such as ISO-8859-1 and iso8859-1,
// have to reach the same set. ISO-8859-15 looks close to Latin-1 but is a set of its own, so like
// the empty name it gives no value.
TEST(SingleByteCharsets, AreKnownByTheirUsualNamesInAnyLetterCase) {
    using enum Single_Byte_Charset;
    const struct {
        const char* name;
        std::optional<Single_Byte_Charset> charset;
    } names[] = {
        {"US-ASCII", Us_Ascii},       {"ascii", Us_Ascii},          {"ANSI_X3.4-1968", Us_Ascii},
        {"csASCII", Us_Ascii},        {"ISO-8859-1", Latin1},       {"iso8859-1", Latin1},
        {"ISO_8859-1:1987", Latin1},  {"Latin1", Latin1},           {"CP819", Latin1},
        {"windows-1252", Windows_1252}, {"Windows-1252", Windows_1252}, {"cp1252", Windows_1252},
        {"UTF-8", std::nullopt},      {"ISO-8859-15", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& known : names) EXPECT_EQ(Single_Byte_Charset_Named(known.name), known.charset) << known.name;
}

// Every byte a set defines stands for a character that the set writes as that byte again.
TEST(SingleByteCharsets, EveryDefinedByteComesBackAndTheOthersAreRefused) {
    using enum Single_Byte_Charset;
    const struct {
        Single_Byte_Charset charset;
        std::vector<int> undefined;
    } sets[] = {
        {Us_Ascii, {}},  // and everything from 0x80 on
        {Latin1, {}},
        {Windows_1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
    };
    for (const auto& set : sets) {
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(byte);
            // The upper half of Us_Ascii is ruled out by range and the gaps of the other sets by
            // their list: 0xC5 is undefined in Us_Ascii and defined in the other two.
            const bool defined = !(set.charset == Us_Ascii && byte >= 0x80) &&
                                 std::find(set.undefined.begin(), set.undefined.end(), byte) == set.undefined.end();
            const std::optional<char32_t> character = Charset_Character(set.charset, static_cast<unsigned char>(byte));
            // An assertion that stops the test, because the character is dereferenced below when
            // the byte counts as defined.
            ASSERT_EQ(character.has_value(), defined);
            if (defined) {
                EXPECT_EQ(Charset_Byte(set.charset, *character), static_cast<char>(byte));
            }
        }
    }
    EXPECT_EQ(Charset_Character(Windows_1252, 0x80), U'\u20AC');
    EXPECT_EQ(Charset_Character(Windows_1252, 0x9F), U'\u0178');
    EXPECT_EQ(Charset_Byte(Windows_1252, 0x81), std::nullopt);  // a control of Latin-1 only
    EXPECT_EQ(Charset_Byte(Latin1, U'\u20AC'), std::nullopt);
    std::string utf8;
    // 0x93 and 0x94 are curly quotation marks here, while Latin-1 has control characters at those
    // places.
    EXPECT_TRUE(Charset_To_Utf8(Windows_1252, "\x93\xC5sa\x94", utf8));
    EXPECT_EQ(utf8, "\u201C\u00C5sa\u201D");
    // One byte outside the set, here 0xC5, makes the whole conversion fail although the rest is
    // plain ASCII.
    EXPECT_FALSE(Charset_To_Utf8(Us_Ascii, "\xC5sa", utf8));
}

}  // namespace
}  // namespace kv::test
