/*
 * Checks how cRegistry registers file types: the extension, its class, the shell verbs with their
 * commands, and the icon. Results are read back through class_text, which compares the merged
 * class view with the machine's class store, so a write that reaches just one of them fails the
 * test. CreateEXEAssociation changes ClassKey and SectionKey as it goes, and
 * CreateAdditionalEXEAssociations looks its class up below ClassKey, so calls in sequence affect
 * each other. They also fail differently: the first stops at the first refused write, the second
 * tries them all and returns the errors.
 */
#include "support/cRegistry.h"

#include "platform/registry.h"

#include "kv_test.h"
#include "registry_class_test.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Each;
using ::testing::Property;
using platform::HKEY_CLASSES_ROOT;
using platform::HKEY_LOCAL_MACHINE;

class FileAssociationTest : public KvTest {
protected:
    // The default value of `key` in the merged class view; the machine's class store must hold
    // the same.
    std::optional<std::string> class_text(const std::string& key) {
        platform::RegistryData merged, machine;
        const bool in_view = registry.query_value(HKEY_CLASSES_ROOT, key, "", merged) == platform::ERROR_SUCCESS;
        const bool in_store =
            registry.query_value(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + key, "", machine) == platform::ERROR_SUCCESS;
        // A key found in only one store is recorded as a failure, but the test goes on with what
        // the merged view says.
        EXPECT_EQ(in_view, in_store) << key;
        // No value is a proper answer here: tests use it to show that a verb or an icon was not
        // written.
        if (!in_view) return std::nullopt;
        EXPECT_EQ(merged, machine) << key;
        // The stored bytes end with a terminating zero, which is cut off so that the text compares
        // equal to a plain literal.
        return merged.bytes.substr(0, merged.bytes.size() - 1);
    }
};

TEST_F(FileAssociationTest, RegistersTheTypeWithItsVerbsAndIconInBothClassStores) {
    cRegistry r;
    // The spaces around the path are trimmed and quotes are put round it, and the extension gets
    // its dot. The flags ask for print and install but not for new. Empty menu texts are filled
    // in, the install one with the extension: "&Install qd2".
    r.CreateEXEAssociation("  /opt/kv/kelvaron ", "Kelvaron.Recording", "Kelvaron recording", "qd2", "", true, "",
                           false, "", true, "", 0);
    EXPECT_EQ(class_text(".qd2"), "Kelvaron.Recording");
    EXPECT_EQ(class_text("Kelvaron.Recording"), "Kelvaron recording");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\open"), "&Open");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\open\\command"), "\"/opt/kv/kelvaron\" \"%1\"");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\print"), "&Print");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\print\\command"), "\"/opt/kv/kelvaron\" /p \"%1\"");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\add"), "&Install qd2");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\add\\command"), "\"/opt/kv/kelvaron\" /a \"%1\"");
    EXPECT_EQ(class_text("Kelvaron.Recording\\shell\\new"), std::nullopt);
    EXPECT_EQ(class_text("Kelvaron.Recording\\DefaultIcon"), "\"/opt/kv/kelvaron\",0");
    // The call leaves ClassKey at the machine's root, which matters to whatever uses the object
    // next.
    EXPECT_EQ(r.ClassKey(), HKEY_LOCAL_MACHINE);
}

TEST_F(FileAssociationTest, OwnMenuTextsAQuotedPathAndNoIcon) {
    cRegistry r;
    // A path that already has quotes does not get a second pair. The icon index -1 means that no
    // DefaultIcon key is written, whereas 0 above named the first icon.
    r.CreateEXEAssociation("\"/opt/kv dir/kv\"", "Kv.File", "File", "kvf", "Show", false, "", true, "Make", false, "",
                           -1);
    EXPECT_EQ(class_text("Kv.File\\shell\\open"), "Show");
    EXPECT_EQ(class_text("Kv.File\\shell\\open\\command"), "\"/opt/kv dir/kv\" \"%1\"");
    EXPECT_EQ(class_text("Kv.File\\shell\\new"), "Make");
    EXPECT_EQ(class_text("Kv.File\\shell\\new\\command"), "\"/opt/kv dir/kv\" /n \"%1\"");
    EXPECT_EQ(class_text("Kv.File\\shell\\print"), std::nullopt);
    EXPECT_EQ(class_text("Kv.File\\DefaultIcon"), std::nullopt);
}

TEST_F(FileAssociationTest, AdditionalVerbsGoUnderARegisteredClass) {
    cRegistry r;
    r.CreateEXEAssociation("/opt/kv/kelvaron", "Kv.Heat", "Heat", "qd2");
    // The class is looked up below ClassKey, which the association left at the machine's root.
    EXPECT_THROW(r.CreateAdditionalEXEAssociations("Kv.Heat", {"a", "b", "c"}), RuntimeError);
    r.ClassKey(HKEY_CLASSES_ROOT);
    // The flat list is read in threes: verb, menu text, command. The commands are stored as given,
    // without the quoting that CreateEXEAssociation does for its path.
    const auto failures = r.CreateAdditionalEXEAssociations(
        "Kv.Heat", {"convert", "&Convert", "kv --convert \"%1\"", "check", "C&heck", "kv --check \"%1\""});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(class_text("Kv.Heat\\shell\\convert"), "&Convert");
    EXPECT_EQ(class_text("Kv.Heat\\shell\\convert\\command"), "kv --convert \"%1\"");
    EXPECT_EQ(class_text("Kv.Heat\\shell\\check"), "C&heck");
    EXPECT_EQ(class_text("Kv.Heat\\shell\\check\\command"), "kv --check \"%1\"");
}

TEST_F(FileAssociationTest, AListThatIsNoTriplesOrAnUnknownClassWritesNothing) {
    cRegistry r;
    r.ClassKey(HKEY_CLASSES_ROOT);
    registry.put_string(HKEY_CLASSES_ROOT, "Kv.Heat", "", "Heat");
    // Four entries are no whole number of triples. The empty list is refused as well, although its
    // length divides by three.
    const std::vector<std::string> lists[] = {{"a", "b", "c", "d"}, {}};
    for (const auto& list : lists) {
        const auto error = Error_Of([&] { r.CreateAdditionalEXEAssociations("Kv.Heat", list); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), Registry_Invalid_Verb_List);
        EXPECT_EQ(error->description(),
                  "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command");
    }
    const auto error = Error_Of([&] { r.CreateAdditionalEXEAssociations("Kv.Unknown", {"a", "b", "c"}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Registry_Class_Undefined);
    EXPECT_EQ(error->description(), "Error - attempt to create additional associations before class defined.");
    std::vector<std::string> keys;
    // Having no subkeys shows that the list was checked before anything was written, not part way
    // through.
    registry.subkey_names(HKEY_CLASSES_ROOT, "Kv.Heat", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(class_text("a"), std::nullopt);
}

TEST_F(FileAssociationTest, EveryFailingWriteOfTheAdditionalVerbsIsTriedAndReported) {
    registry.put_string(HKEY_CLASSES_ROOT, "Kv.Heat", "", "Heat");
    registry.put_string(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\Kv.Heat", "", "Heat");
    cRegistry r;
    r.ClassKey(HKEY_CLASSES_ROOT);
    r.Machine("SERVER");  // every write is refused; the class is found in this computer's registry
    const auto failures = r.CreateAdditionalEXEAssociations("Kv.Heat", {"convert", "&Convert", "kv \"%1\""});
    ASSERT_EQ(failures.size(), 4u);  // verb and command, each in both class stores
    EXPECT_THAT(failures, Each(Property(&RuntimeError::number, Registry_Write_Refused)));
    // The number is the root key as a signed 32-bit value: 0x80000000 for the class view here,
    // 0x80000002 for the machine in the last entry. The verb text in the class view comes first
    // and the command in the machine's store last.
    EXPECT_EQ(failures[0].description(), "Failed to set registry value Key: '-2147483648',Section: "
                                         "'Kv.Heat\\shell\\convert',Key: '' to value: '&Convert'");
    EXPECT_EQ(failures[3].description(), "Failed to set registry value Key: '-2147483646',Section: "
                                         "'SOFTWARE\\Classes\\Kv.Heat\\shell\\convert\\command',Key: '' to value: "
                                         "'kv \"%1\"'");
}

TEST_F(FileAssociationTest, TheAssociationStopsAtTheFirstFailingWrite) {
    cRegistry r;
    r.Machine("SERVER");
    const auto error = Error_Of([&] { r.CreateEXEAssociation("/opt/kv/kelvaron", "Kv.Heat", "Heat", "qd2"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Registry_Write_Refused);
    // SectionKey still names the extension, the first key to be written, so no later key was
    // tried.
    EXPECT_EQ(r.SectionKey(), ".qd2");
}

}  // namespace
}  // namespace kv::test
