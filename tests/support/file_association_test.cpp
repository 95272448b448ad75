// The file association of recordings: the six keys of the classic registration in the registry
// store, the desktop's entry and MIME type, and what the operator is told.
#include "support/file_association.h"

#include "platform/desktop_databases.h"
#include "platform/registry.h"
#include "platform/seam.h"
#include "support/desktop_entry.h"

#include "kv_test.h"

#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <gmock/gmock.h>
#include <optional>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* Confirmation = "Associated the file extension .qd2 with this application!";

// Runs the association against the test registry and a recorder in place of the desktop's
// databases, so that a refresh is counted and not carried out.
class RecordingAssociationTest : public KvTest {
protected:
    // The default value of a key under HKEY_CLASSES_ROOT; none when the key has none.
    std::optional<std::string> class_default(const std::string& key) {
        platform::RegistryData data;
        // A missing key and a key without a default value both end here as none; class_key_exists
        // tells the two apart.
        if (registry.query_value(platform::HKEY_CLASSES_ROOT, key, "", data) != platform::ERROR_SUCCESS)
            return std::nullopt;
        EXPECT_EQ(data.type, platform::REG_SZ);
        // A registry string may carry its closing zero, which is cut off here. Without a zero,
        // find gives npos and the whole text is kept.
        return data.bytes.substr(0, data.bytes.find('\0'));
    }
    bool class_key_exists(const std::string& key) {
        return registry.open_key(platform::HKEY_CLASSES_ROOT, key) == platform::ERROR_SUCCESS;
    }

    platform::RecordingDesktopDatabases databases;
    // Declared after the recorder and so destroyed before it: the seam does not outlive the object
    // it points to.
    platform::ScopedSeam<platform::DesktopDatabases> databases_seam{&databases};
};

TEST_F(RecordingAssociationTest, WritesTheSixKeysAndTheDesktopFilesAndConfirms) {
    dialogs.answer_message(Confirmation, platform::vbOK);
    Associate_Data_Files();

    const std::string program = Association_Program_Path();
    EXPECT_EQ(class_default(".qd2"), "qd2_ext");
    EXPECT_EQ(class_default("qd2_ext"), "Kelvaron data file");
    EXPECT_EQ(class_default("qd2_ext\\DefaultIcon"), Association_Icon_Path());
    EXPECT_TRUE(class_key_exists("qd2_ext\\shell"));
    // No default value is expected here, but that alone would also hold for a missing key, hence
    // the existence check beside it.
    EXPECT_EQ(class_default("qd2_ext\\shell"), std::nullopt);
    EXPECT_TRUE(class_key_exists("qd2_ext\\shell\\open"));
    EXPECT_EQ(class_default("qd2_ext\\shell\\open"), std::nullopt);
    // The quotes around the program keep a path with blanks in one piece, and those around %1 do
    // the same for the recording's path.
    EXPECT_EQ(class_default("qd2_ext\\shell\\open\\command"), "\"" + program + "\" \"%1\"");

    // The expected texts come from the program's own text functions, so these checks cover the
    // paths and the values filled in, not the format of the files.
    const Desktop_File_Type type{".qd2", program, "Kelvaron", "Kelvaron data file"};
    EXPECT_EQ(Read_File_Bytes(Desktop_Entry_Path(data_home())), Desktop_Entry_Text(type));
    EXPECT_EQ(Read_File_Bytes(Mime_Package_Path(data_home())), Mime_Package_Text(type));
    // Two desktop files are written, but the databases are refreshed once for both.
    EXPECT_EQ(databases.refreshed().size(), 1u);
}

// The build puts the program's icon beside the program: an icon file with the small sizes and
// the picture the desktop gets.
TEST_F(RecordingAssociationTest, TheIconLiesBesideTheProgram) {
    EXPECT_EQ(Association_Icon_Path(), std::filesystem::path(Association_Program_Path()).parent_path().string() +
                                           "/Kelvaron_free.ico");
    // The length must be given: the literal begins with a zero, and without the 4 the string would
    // end up empty.
    ASSERT_EQ(Read_File_Bytes(Association_Icon_Path()).substr(0, 4), std::string("\0\0\1\0", 4));
    // Qt reads icon files through an image format plugin, which an installation may lack.
    if (!QImageReader::supportedImageFormats().contains("ico")) GTEST_SKIP() << "Qt reads no icon files here";
    QImageReader icon(QString::fromStdString(Association_Icon_Path()), "ico");
    std::vector<int> sizes;
    QImage largest;
    // The loop ends early when an image cannot be reached; the list of sizes then comes out short
    // and fails the check below.
    for (int i = 0; i < icon.imageCount() && icon.jumpToImage(i); ++i) {
        const QImage picture = icon.read();
        sizes.push_back(picture.width());
        if (picture.width() > largest.width()) largest = picture;
    }
    EXPECT_THAT(sizes, ElementsAre(16, 32, 48, 256));
    // Both pictures are brought to one pixel format, so that a difference in storage does not
    // count as a difference in the picture.
    EXPECT_EQ(largest.convertToFormat(QImage::Format_ARGB32),
              QImage(":/ICON/kelvaron.png").convertToFormat(QImage::Format_ARGB32));
}

TEST_F(RecordingAssociationTest, ExistingKeysGetTheirDefaultValuesOverwrittenAndKeepTheirOtherValues) {
    // An empty value name means the key's default value; "Content Type" is a named value beside
    // it.
    registry.put_string(platform::HKEY_CLASSES_ROOT, ".qd2", "", "other_program_file");
    registry.put_string(platform::HKEY_CLASSES_ROOT, ".qd2", "Content Type", "video/dv");
    EXPECT_TRUE(Create_File_Association(".qd2", "/opt/kelvaron", "qd2_ext", "Kelvaron data file", "/opt/k.ico"));
    EXPECT_EQ(class_default(".qd2"), "qd2_ext");
    platform::RegistryData kept;
    ASSERT_EQ(registry.query_value(platform::HKEY_CLASSES_ROOT, ".qd2", "Content Type", kept), platform::ERROR_SUCCESS);
    // Compares the whole stored value, its type as well as its bytes.
    EXPECT_EQ(kept, platform::Registry_String("video/dv"));
}

TEST_F(RecordingAssociationTest, AProgramPathWithBlanksAndQuotesReachesBothRegistrations) {
    const std::string program = "/home/timing desk/\"Kelvaron\" 2/kelvaron";
    EXPECT_TRUE(Create_File_Association(".qd2", program, "qd2_ext", "Kelvaron data file", "/opt/k.ico"));
    // The registry gets the path as it stands, with its inner quotes unescaped.
    EXPECT_EQ(class_default("qd2_ext\\shell\\open\\command"), "\"" + program + "\" \"%1\"");
    const std::string entry = Read_File_Bytes(Desktop_Entry_Path(data_home()));
    // The desktop entry escapes twice: quoting puts a backslash before each inner quote, and the
    // entry's string rules double that backslash. The file therefore holds two backslashes and a
    // quote.
    EXPECT_NE(entry.find("Exec=\"/home/timing desk/\\\\\"Kelvaron\\\\\" 2/kelvaron\" %f\n"), std::string::npos) << entry;
}

TEST_F(RecordingAssociationTest, AProgramPathTheDesktopCannotStartFailsTheAssociation) {
    // A percent sign starts a field code in the Exec line of a desktop entry, which is what makes
    // this path unusable there.
    const std::string program = "/opt/100%/kelvaron";
    dialogs.answer_message("Error: The desktop cannot start a program at this path! " + program, platform::vbOK);
    EXPECT_FALSE(Create_File_Association(".qd2", program, "qd2_ext", "Kelvaron data file", "/opt/100%/Kelvaron_free.ico"));
    // The registry half is already written when the desktop half fails, and it stays written.
    EXPECT_EQ(class_default("qd2_ext\\shell\\open\\command"), "\"" + program + "\" \"%1\"");
    EXPECT_FALSE(std::filesystem::exists(Desktop_Entry_Path(data_home())));
}

TEST_F(RecordingAssociationTest, WithoutWriteAccessToTheRegistryTheOperatorSeesTheFailuresAlone) {
    registry.refuse_access(platform::ERROR_ACCESS_DENIED);
    // A single refused key leads to both messages, in this order.
    dialogs.answer_message("Error: Creating Key!", platform::vbOK).answer_message("Error Setting String Value!", platform::vbOK);
    Associate_Data_Files();
    // Access is given back before looking, as a refusal still in force could make class_key_exists
    // false whatever the store holds.
    registry.refuse_access(platform::ERROR_SUCCESS);
    // The first key failed, so no later key was tried; no confirmation after a failure.
    EXPECT_FALSE(class_key_exists("qd2_ext"));
    EXPECT_THAT(dialogs.prompt_texts(), ElementsAre("Error: Creating Key!", "Error Setting String Value!"));
}

TEST_F(RecordingAssociationTest, ADesktopFileThatCannotBeWrittenLeavesOutTheConfirmation) {
    // A plain file takes the name of the folder that the desktop entry belongs in, so the entry
    // cannot be created.
    Write_File_Bytes(data_home() + "/applications", "not a folder");
    // The star stands for the rest of the message; the full text with the path is compared at the
    // end.
    dialogs.answer_message("Error: Writing File! *", platform::vbOK);
    Associate_Data_Files();
    EXPECT_EQ(class_default(".qd2"), "qd2_ext");
    EXPECT_THAT(dialogs.prompt_texts(), ElementsAre("Error: Writing File! " + Desktop_Entry_Path(data_home())));
}

}  // namespace
}  // namespace kv::test
