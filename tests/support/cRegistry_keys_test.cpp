/*
 * Covers what cRegistry does with whole keys: naming the machine, creating, listing and deleting
 * keys and values, and the errors raised when that fails. Each operation acts on the ClassKey,
 * SectionKey and ValueKey last set on the object, so the tests set these first and then call.
 * ScopedSeam swaps the store behind the class for the length of a scope: one test uses it to run
 * on the real file store, another to run on a store that throws.
 */
#include "support/cRegistry.h"

#include "platform/registry.h"

#include "kv_test.h"
#include "registry_class_test.h"

#include <functional>
#include <new>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using platform::HKEY_CURRENT_USER;

class RegistryKeysTest : public KvTest {
protected:
    // Only points an object at a path under the current user; the key itself is not created, so
    // the path may name one that does not exist yet.
    cRegistry key(const std::string& path) {
        cRegistry r;
        r.ClassKey(HKEY_CURRENT_USER);
        r.SectionKey(path);
        return r;
    }
};

TEST_F(RegistryKeysTest, MachineNamesGetTheirLeadingBackslashes) {
    // Names shorter than three characters are stored as empty. Longer ones get two leading
    // backslashes unless they already have them, so "abc" is prefixed and "\\HOST" stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"ab", ""}, {"SERVER", "\\\\SERVER"}, {"\\\\HOST", "\\\\HOST"}, {"abc", "\\\\abc"}, {"", ""}};
    for (const auto& [name, stored] : cases) {
        cRegistry r;
        // A name is set beforehand so that "ab" and the empty name must clear it; otherwise an
        // ignored call would look just like a cleared one.
        r.Machine("\\\\BEFORE");
        r.Machine(name);
        EXPECT_EQ(r.Machine(), stored) << name;
    }
}

TEST_F(RegistryKeysTest, KeysAreCreatedListedAndDeletedInTheStoreFile) {
    // The file store of the user's data folder, as the program uses it.
    platform::ScopedSeam<platform::Registry> file_store(&platform::Registry::real());
    cRegistry extras = key("Software\\Kv\\Extras");
    EXPECT_FALSE(extras.KeyExists());
    EXPECT_TRUE(extras.CreateKey());
    EXPECT_TRUE(extras.KeyExists());
    for (const char* name : {"first", "second"}) {
        // Value writes under the name and type set last, so both have to be set before it.
        extras.ValueKey(name);
        extras.ValueType(platform::REG_SZ);
        extras.Value(std::string("x"));
    }
    // The subkeys are made through objects of their own, which leaves extras pointing at the
    // parent.
    for (const char* sub : {"Software\\Kv\\Extras\\A", "Software\\Kv\\Extras\\B"}) key(sub).CreateKey();

    // The old entry and the count of -1 show that a listing replaces what the caller passes in and
    // does not add to it.
    std::vector<std::string> names{"stale"};
    int32_t count = -1;
    EXPECT_TRUE(extras.EnumerateValues(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_THAT(names, ElementsAre("first", "second"));
    EXPECT_TRUE(extras.EnumerateSections(names, count));
    EXPECT_EQ(count, 2);
    // Subkeys are listed by their last part alone, without the path of the parent.
    EXPECT_THAT(names, ElementsAre("A", "B"));

    extras.ValueKey("first");
    EXPECT_TRUE(extras.DeleteValue());
    EXPECT_TRUE(extras.EnumerateValues(names, count));
    EXPECT_THAT(names, ElementsAre("second"));
    EXPECT_TRUE(key("Software\\Kv\\Extras\\A").DeleteKey());
    EXPECT_TRUE(extras.EnumerateSections(names, count));
    EXPECT_THAT(names, ElementsAre("B"));
    EXPECT_EQ(count, 1);
    // The store file holds paths with doubled backslashes, so the four in this literal stand for
    // two in the file.
    EXPECT_THAT(Read_File_Bytes(platform::Registry_Store_Path()), ::testing::HasSubstr("Extras\\\\B"));
}

TEST_F(RegistryKeysTest, AMissingKeyListsNothingAndStillSucceeds) {
    cRegistry missing = key("Software\\Nowhere");
    std::vector<std::string> names{"stale"};
    int32_t count = 5;
    // The result is true even though the key is missing; only the count of 0 and the emptied list
    // tell the caller that there was nothing.
    EXPECT_TRUE(missing.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_THAT(names, IsEmpty());
    count = 5;
    EXPECT_TRUE(missing.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
}

TEST_F(RegistryKeysTest, KeyFailuresRaise26001WithTheirTexts) {
    // This subkey is what makes DeleteKey on its parent fail below; a key that still has subkeys
    // is not deleted.
    registry.create_key(HKEY_CURRENT_USER, "Software\\Kv\\Sub");
    registry.put_string(HKEY_CURRENT_USER, "Software\\Kv", "only", "x");
    cRegistry kv = key("Software\\Kv");
    cRegistry bad_root;
    // No root key has this number, so creating anything below it must fail.
    bad_root.ClassKey(12345);
    bad_root.SectionKey("Software\\Kv");

    struct Case {
        std::function<void()> call;
        std::string text;
    };
    const Case cases[] = {
        {[&] { bad_root.CreateKey(); }, "Failed to create registry Key: 'Software\\Kv"},
        {[&] { kv.DeleteKey(); }, "Failed to delete registry Key: '-2147483647',Section: 'Software\\Kv"},
        {[&] {
             kv.ValueKey("absent");
             kv.DeleteValue();
         },
         "Failed to delete registry Key: '-2147483647',Section: 'Software\\Kv',Key: 'absent"},
        {[&] {
             // Here the key itself is missing, so the call already fails on opening it and gives a
             // different text from the case of a missing value.
             cRegistry gone = key("Software\\Gone");
             gone.ValueKey("only");
             gone.DeleteValue();
         },
         "Failed to open key '-2147483647',Section: 'Software\\Gone' for delete access"},
    };
    for (const Case& c : cases) {
        const auto error = Error_Of(c.call);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->number(), Registry_Key_Error);
        EXPECT_EQ(error->description(), c.text);
        EXPECT_THAT(error->source(), EndsWith(".cRegistry"));
    }
    // The refused deletion must not have removed the subkey on the way.
    EXPECT_EQ(registry.open_key(HKEY_CURRENT_USER, "Software\\Kv\\Sub"), platform::ERROR_SUCCESS);
}

// A store that has every key but runs out of memory listing subkeys.
class Exhausted_Store final : public platform::Registry {
public:
    int32_t open_key(int32_t, const std::string&) override { return platform::ERROR_SUCCESS; }
    int32_t query_value(int32_t, const std::string&, const std::string&, platform::RegistryData&) override {
        return platform::ERROR_FILE_NOT_FOUND;
    }
    int32_t set_value(int32_t, const std::string&, const std::string&, const platform::RegistryData&) override {
        return platform::ERROR_SUCCESS;
    }
    int32_t create_key(int32_t, const std::string&) override { return platform::ERROR_SUCCESS; }
    int32_t delete_key(int32_t, const std::string&) override { return platform::ERROR_SUCCESS; }
    int32_t delete_value(int32_t, const std::string&, const std::string&) override { return platform::ERROR_SUCCESS; }
    int32_t value_names(int32_t, const std::string&, std::vector<std::string>&) override {
        return platform::ERROR_SUCCESS;
    }
    // This is the one method that throws; the others answer at once with a status code, so the
    // failure can come only from the listing.
    int32_t subkey_names(int32_t, const std::string&, std::vector<std::string>&) override { throw std::bad_alloc(); }
};

TEST_F(RegistryKeysTest, AFailureWhileListingSubkeysIsRaisedAsAnEnumerationError) {
    Exhausted_Store store;
    // Declared after the store, the seam goes out of scope first, so the class is never left with
    // a store that has been destroyed.
    platform::ScopedSeam<platform::Registry> seam(&store);
    cRegistry r = key("Software");
    std::vector<std::string> names;
    int32_t count = 3;
    const auto error = Error_Of([&] { r.EnumerateSections(names, count); });
    ASSERT_TRUE(error);
    // The std::bad_alloc from the store does not get through as it is: it arrives as a
    // RuntimeError with a number of its own. The count, 3 before the call, is 0 even though the
    // listing failed.
    EXPECT_EQ(error->number(), -2147194454);
    EXPECT_EQ(error->description(), "Out of memory");
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace kv::test
