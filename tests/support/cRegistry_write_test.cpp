/*
 * Checks which type and bytes cRegistry writes, what Last_Value remembers and which error a failed
 * write raises. The fixture's writer sets up an object, assigning Value does the write, and stored
 * looks in the registry directly, without going through the class under test. A table covers
 * accepted values; separate tests cover refusals and ValueEx.
 */
#include "support/cRegistry.h"

#include "platform/registry.h"

#include "kv_test.h"
#include "registry_class_test.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::EndsWith;
using platform::HKEY_LOCAL_MACHINE;
using platform::RegistryData;

constexpr const char* Key = "Software\\Kv";

class RegistryWriteTest : public KvTest {
protected:
    cRegistry writer(int32_t type, const std::string& name = "v") {
        cRegistry r;
        r.ClassKey(HKEY_LOCAL_MACHINE);
        r.SectionKey(Key);
        r.ValueKey(name);
        r.ValueType(type);
        return r;
    }
    // Any failure, a missing key included, gives nullopt, so an empty result shows that nothing
    // was written.
    std::optional<RegistryData> stored(const std::string& name = "v") {
        RegistryData data;
        if (registry.query_value(HKEY_LOCAL_MACHINE, Key, name, data) != platform::ERROR_SUCCESS) return std::nullopt;
        return data;
    }
};

// One accepted write. The stored type may differ from the requested one.
struct Write_Case {
    const char* name;
    int32_t type;
    Registry_Variant value;
    RegistryData stored;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Write_Case. PrintToString keeps the NULs in the bytes visible.
void PrintTo(const Write_Case& c, std::ostream* out) {
    *out << c.name << ": type " << c.type << ", " << ::testing::PrintToString(Registry_Variant_Text(c.value))
         << " stored as type " << c.stored.type << " " << ::testing::PrintToString(c.stored.bytes);
}

class RegistryWriteCaseTest : public RegistryWriteTest, public ::testing::WithParamInterface<Write_Case> {};

TEST_P(RegistryWriteCaseTest, StoresTheValueByItsType) {
    const Write_Case& c = GetParam();
    cRegistry r = writer(c.type);
    r.Value(c.value);
    EXPECT_EQ(stored(), c.stored);
    // Last_Value holds the value as assigned, so 42 stays a number although its text was stored.
    EXPECT_EQ(r.Last_Value(), c.value);
}

using std::string_literals::operator""s;

// For texts the content, not the requested type, decides: a name between two percent signs gives
// 2, while 100% and a%%b give 1. Numbers are stored as little-endian type 4 even for type 5, so -2
// becomes FE FF FF FF. The s suffix keeps embedded NULs.
INSTANTIATE_TEST_SUITE_P(
    Types, RegistryWriteCaseTest,
    ::testing::Values(
        Write_Case{"TextWithAVariableIsExpandable", 1, "%PATH%\\bin"s, {2, "%PATH%\\bin\0"s}},
        Write_Case{"OnePercentSignIsPlainText", 1, "100%"s, {1, "100%\0"s}},
        Write_Case{"AdjacentPercentSignsArePlainText", 1, "a%%b"s, {1, "a%%b\0"s}},
        Write_Case{"ExpandableWithoutVariableIsPlainText", 2, "plain"s, {1, "plain\0"s}},
        Write_Case{"TextIsWrittenInLatin1", 1, "\xc3\x85re"s, {1, "\xc5re\0"s}},
        Write_Case{"ANumberAsText", 1, int32_t{42}, {1, "42\0"s}},
        Write_Case{"NumberLittleEndian", 4, int32_t{-2}, {4, "\xfe\xff\xff\xff"s}},
        Write_Case{"BigEndianNumberIsStoredUnswapped", 5, int32_t{1}, {4, "\x01\0\0\0"s}},
        Write_Case{"RawBytes", 3, std::vector<uint8_t>{1, 0, 255}, {3, "\x01\0\xff"s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryWriteTest, AValueOfTheWrongKindRaises26001AndWritesNothing) {
    // Text is not converted for a number type: "12" is refused for type 4.
    const std::pair<int32_t, Registry_Variant> cases[] = {
        {3, std::string("bytes?")}, {4, std::string("12")}, {5, std::vector<uint8_t>{1}}, {4, std::monostate{}}};
    for (const auto& [type, value] : cases) {
        cRegistry r = writer(type);
        const auto error = Error_Of([&] { r.Value(value); });
        ASSERT_TRUE(error) << type;
        EXPECT_EQ(error->number(), Registry_Key_Error);
        EXPECT_EQ(error->description(), "Application-defined or object-defined error");
        EXPECT_THAT(error->source(), EndsWith(".cRegistry"));
        EXPECT_FALSE(stored());
    }
}

TEST_F(RegistryWriteTest, AnUnknownTypeIsARefusedWriteAndKeepsTheLastValue) {
    cRegistry r = writer(1);
    r.Value(std::string("kept"));
    // The first write succeeded, so the refused one could spoil something; both Last_Value and the
    // stored text must stay.
    r.ValueType(7);
    const auto error = Error_Of([&] { r.Value(std::string("x")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), -2147194455);
    // The class key prints as a signed 32-bit number: 0x80000002 reads as -2147483646.
    EXPECT_EQ(error->description(),
              "Failed to set registry value Key: '-2147483646',Section: 'Software\\Kv',Key: 'v' to value: 'x'");
    EXPECT_EQ(r.Last_Value(), Registry_Variant(std::string("kept")));
    EXPECT_EQ(stored(), platform::Registry_String("kept"));
}

TEST_F(RegistryWriteTest, AWriteForAnotherComputerIsRefusedAndTouchesNothingHere) {
    cRegistry r = writer(1);
    r.Machine("SERVER");
    const auto error = Error_Of([&] { r.Value(std::string("remote")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Registry_Write_Refused);
    EXPECT_EQ(error->description(),
              "Failed to set registry value Key: '-2147483646',Section: 'Software\\Kv',Key: 'v' to value: 'remote'");
    EXPECT_THAT(error->source(), EndsWith(".cRegistry"));
    // Not even the key may be created by a refused write.
    EXPECT_EQ(registry.open_key(HKEY_LOCAL_MACHINE, Key), platform::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.Last_Value(), Registry_Variant());

    // Reading still reads this computer's registry.
    registry.put_string(HKEY_LOCAL_MACHINE, Key, "v", "local");
    EXPECT_EQ(r.Value(), Registry_Variant(std::string("local")));
}

TEST_F(RegistryWriteTest, AKeyThatCannotBeCreatedRaises26001WithTheWriteText) {
    // The error number is the same as for a wrong kind, but here the description names the key and
    // value.
    registry.refuse_access(platform::ERROR_ACCESS_DENIED);
    cRegistry r = writer(4);
    const auto error = Error_Of([&] { r.Value(int32_t{5}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Registry_Key_Error);
    EXPECT_EQ(error->description(),
              "Failed to set registry value Key: '-2147483646',Section: 'Software\\Kv',Key: 'v' to value: '5'");
}

TEST_F(RegistryWriteTest, ValueExSetsTheFivePropertiesAndWritesTheDefaultForAnEmptyText) {
    cRegistry r;
    // The fifth argument is the default and the sixth the value to write.
    r.ValueEx(HKEY_LOCAL_MACHINE, Key, "v", 1, std::string("fallback"), std::string());
    EXPECT_EQ(stored(), platform::Registry_String("fallback"));
    EXPECT_EQ(r.ClassKey(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(r.SectionKey(), Key);
    EXPECT_EQ(r.ValueKey(), "v");
    EXPECT_EQ(r.Default(), Registry_Variant(std::string("fallback")));

    r.ValueEx(HKEY_LOCAL_MACHINE, Key, "n", 4, int32_t{0}, int32_t{7});
    EXPECT_EQ(stored("n"), platform::Registry_Number(7));

    cRegistry reader;
    // With five arguments ValueEx reads instead, and -1 comes back for the absent value.
    EXPECT_EQ(reader.ValueEx(HKEY_LOCAL_MACHINE, Key, "n", 4, int32_t{-1}), Registry_Variant(int32_t{7}));
    EXPECT_EQ(reader.ValueEx(HKEY_LOCAL_MACHINE, Key, "absent", 4, int32_t{-1}), Registry_Variant(int32_t{-1}));
    EXPECT_EQ(reader.ValueType(), 4);
}

}  // namespace
}  // namespace kv::test
