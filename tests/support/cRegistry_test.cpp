/*
 * Checks how cRegistry reads values and how two free functions turn error codes and values into
 * text. The fixture's put stores raw bytes under one key, reader aims a cRegistry at that key, and
 * the lookup comes with the call to Value, which can also change ValueType.
 */
#include "support/api_error_text.h"
#include "support/cRegistry.h"

#include "platform/registry.h"

#include "kv_test.h"

namespace kv::test {
namespace {

using platform::HKEY_LOCAL_MACHINE;

class RegistryReadTest : public KvTest {
protected:
    cRegistry reader(const std::string& name, int32_t expected_type = platform::REG_SZ) {
        cRegistry r;
        r.ClassKey(HKEY_LOCAL_MACHINE);
        r.SectionKey("Software\\Test");
        r.ValueKey(name);
        r.ValueType(expected_type);
        return r;
    }
    void put(const std::string& name, uint32_t type, const std::string& bytes) {
        registry.set_value(HKEY_LOCAL_MACHINE, "Software\\Test", name, {type, bytes});
    }
};

// Lengths are given explicitly because a bare literal would stop at its first NUL. Texts lose one
// final NUL: 12 stored bytes give the 11 characters of dvcodec.dll, and the multi-string's 6 give
// 5.
TEST_F(RegistryReadTest, EachTypeComesBackAsItsKindAndSetsValueType) {
    put("text", platform::REG_SZ, std::string("dvcodec.dll\0", 12));
    put("multi", platform::REG_MULTI_SZ, std::string("a\0bc\0\0", 6));
    // Opposite byte orders must give the same number.
    put("number", platform::REG_DWORD, std::string("\x04\x03\x02\x01", 4));
    put("big", platform::REG_DWORD_BIG_ENDIAN, std::string("\x01\x02\x03\x04", 4));
    put("raw", platform::REG_BINARY, std::string("\x07\x08", 2));
    put("latin", platform::REG_SZ, std::string("\xc5re\0", 4));

    auto text = reader("text");
    EXPECT_EQ(std::get<std::string>(text.Value()), "dvcodec.dll");
    auto multi = reader("multi");
    EXPECT_EQ(std::get<std::string>(multi.Value()), std::string("a\0bc\0", 5));
    EXPECT_EQ(multi.ValueType(), platform::REG_MULTI_SZ);
    auto number = reader("number");  // asked for as a string, found as a number
    EXPECT_EQ(std::get<int32_t>(number.Value()), 0x01020304);
    EXPECT_EQ(number.ValueType(), platform::REG_DWORD);
    auto big = reader("big");
    EXPECT_EQ(std::get<int32_t>(big.Value()), 0x01020304);
    EXPECT_EQ(big.ValueType(), platform::REG_DWORD_BIG_ENDIAN);
    auto raw = reader("raw");
    // Binary data gains a trailing zero byte, so the vector's size is one more than the stored
    // size.
    EXPECT_EQ(std::get<std::vector<uint8_t>>(raw.Value()), (std::vector<uint8_t>{7, 8, 0}));
    EXPECT_EQ(raw.ValueType(), platform::REG_BINARY);
    auto latin = reader("latin");
    // The Latin-1 byte C5 becomes the two UTF-8 bytes C3 85.
    EXPECT_EQ(std::get<std::string>(latin.Value()), "\xc3\x85re");
}

TEST_F(RegistryReadTest, ExpandableTextsExpandEnvironmentVariables) {
    ::setenv("KV_TEST_FOLDER", "/opt/kv", 1);
    // An unknown name keeps its percent signs, and a lone percent sign stays as it is.
    put("path", platform::REG_EXPAND_SZ, std::string("%KV_TEST_FOLDER%\\codec %NO_SUCH_VARIABLE_KV% 100%") + '\0');
    auto r = reader("path");
    EXPECT_EQ(std::get<std::string>(r.Value()), "/opt/kv\\codec %NO_SUCH_VARIABLE_KV% 100%");
    EXPECT_EQ(r.ValueType(), platform::REG_EXPAND_SZ);
}

TEST_F(RegistryReadTest, AMissingValueGivesTheDefaultAndKeepsTheType) {
    // The key must exist, or the read would fail at opening it and show an error message.
    registry.create_key(HKEY_LOCAL_MACHINE, "Software\\Test");
    auto r = reader("absent", 4);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Value()));
    EXPECT_EQ(r.ValueType(), 4);
    r.Default(std::string("fallback"));
    EXPECT_EQ(std::get<std::string>(r.Value()), "fallback");
    EXPECT_EQ(std::get<std::string>(r.Default()), "fallback");
}

TEST_F(RegistryReadTest, AKeyThatCannotBeOpenedSaysSoAndGivesTheDefault) {
    // The key was not created, so opening it fails with code 2 and the message ends in
    // Api_Error_Text(2).
    dialogs.answer_message("Error reading registry, The system cannot find the file specified.\r\nDec: 2\tHex: 2",
                           platform::vbOK);
    auto r = reader("anything");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.Value()));
}

TEST_F(RegistryReadTest, PropertiesKeepWhatWasSet) {
    cRegistry r;
    r.ClassKey(platform::HKEY_CLASSES_ROOT);
    r.SectionKey(".qd2");
    r.ValueKey("");
    r.Machine("\\\\timing-pc");
    EXPECT_EQ(r.ClassKey(), platform::HKEY_CLASSES_ROOT);
    EXPECT_EQ(r.SectionKey(), ".qd2");
    EXPECT_EQ(r.ValueKey(), "");
    EXPECT_EQ(r.Machine(), "\\\\timing-pc");
}

// Hex shows the 32-bit pattern, so -1 is FFFFFFFF while Dec keeps the sign; 1011 is 3F3.
TEST(ApiErrorText, KnownAndUnknownCodes) {
    EXPECT_EQ(Api_Error_Text(2), "The system cannot find the file specified.\r\nDec: 2\tHex: 2");
    EXPECT_EQ(Api_Error_Text(1011), "The configuration registry key could not be opened.\r\nDec: 1011\tHex: 3F3");
    EXPECT_EQ(Api_Error_Text(99999), "(No such error)\r\n\r\nDec: 99999\tHex: 1869F");
    EXPECT_EQ(Api_Error_Text(-1), "(No such error)\r\n\r\nDec: -1\tHex: FFFFFFFF");
}

// Bytes are taken as characters, and an empty variant gives empty text.
TEST(RegistryVariantText, EveryKindAsText) {
    EXPECT_EQ(Registry_Variant_Text({}), "");
    EXPECT_EQ(Registry_Variant_Text(std::string("x")), "x");
    EXPECT_EQ(Registry_Variant_Text(int32_t{-5}), "-5");
    EXPECT_EQ(Registry_Variant_Text(std::vector<uint8_t>{'a', 'b'}), "ab");
}

}  // namespace
}  // namespace kv::test
