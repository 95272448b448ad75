/*
 * Checks how the program picks its DV codec from the registry's driver list and what happens when
 * there is none. Tests fill the fixture's registry, queue answers for the dialogs they expect,
 * call Eval_Codecs, and then look at the global DV_Codec_Name and at whether the program was
 * ended. Because that name outlives a call, a test that runs several cases must clear it between
 * them. Two further tests use the fixture's default registry and a file-backed one.
 */
#include "support/Module_Codecs.h"

#include "platform/registry.h"
#include "support/globals.h"

#include "kv_test.h"

namespace kv::test {
namespace {

using platform::Drivers32_Key;
using platform::HKEY_LOCAL_MACHINE;

// Starts each test with the driver list present but empty. Creating the key matters: a missing
// entry only counts as no codec, while a missing key brings an error dialog for each look-up.
class CodecCheckTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        registry.clear();
        registry.create_key(HKEY_LOCAL_MACHINE, Drivers32_Key);
    }
    void install(const std::string& fourcc, const std::string& driver = "dvdecoder.dll") {
        registry.put_string(HKEY_LOCAL_MACHINE, Drivers32_Key, "vidc." + fourcc, driver);
    }
};

TEST_F(CodecCheckTest, TheRegisteredCodecGivesTheNameAndCanopusWinsWhenBothAreThere) {
    // Both codecs are installed in either order, so the result cannot depend on which entry was
    // written first.
    const struct {
        std::vector<std::string> installed;
        const char* name;
    } cases[] = {{{"dvsd"}, "dvsd"}, {{"CDVC"}, "CDVC"}, {{"dvsd", "CDVC"}, "CDVC"}, {{"CDVC", "dvsd"}, "CDVC"}};
    for (const auto& c : cases) {
        registry.clear();
        registry.create_key(HKEY_LOCAL_MACHINE, Drivers32_Key);
        // A name found earlier is kept, so without this the previous case's result could pass for
        // the current one.
        DV_Codec_Name.clear();
        for (const auto& fourcc : c.installed) install(fourcc);
        Eval_Codecs();
        EXPECT_EQ(DV_Codec_Name, c.name);
    }
    EXPECT_FALSE(program_end.ended());
}

TEST_F(CodecCheckTest, NoCodecSaysSoOnceAndEndsTheProgram) {
    install("msvc");  // another codec does not count
    dialogs.answer_message(
        "No DV codec installed!\r\nPlease follow the installation instructions!\r\n"
        "The DV codec is included in the installation files!",
        platform::vbOK);
    Eval_Codecs();
    EXPECT_TRUE(program_end.ended());
    EXPECT_TRUE(DV_Codec_Name.empty());
    // Two codecs are looked up, but an entry missing from an existing list is no error, so the
    // closing message is the only one.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].style, platform::vbOKOnly);
    EXPECT_EQ(dialogs.log()[0].title, "") << "the application title";
}

TEST_F(CodecCheckTest, AMissingDriverListSaysSoForEachLookUpThenEnds) {
    // Removes the key that SetUp created, so the look-ups for dvsd and CDVC both fail with system
    // error 2. That makes two error dialogs before the closing one.
    registry.clear();
    const std::string message = "Error reading registry, The system cannot find the file specified.\r\nDec: 2\tHex: 2";
    dialogs.answer_message(message, platform::vbOK).answer_message(message, platform::vbOK);
    dialogs.answer_message("No DV codec installed!*", platform::vbOK);
    Eval_Codecs();
    EXPECT_TRUE(program_end.ended());
}

TEST_F(CodecCheckTest, AnEntryWithEmptyDataCountsAsMissing) {
    install("dvsd", "");
    dialogs.answer_message("No DV codec installed!*", platform::vbOK);
    Eval_Codecs();
    EXPECT_TRUE(program_end.ended());
}

TEST_F(CodecCheckTest, AnEarlierNameIsKept) {
    DV_Codec_Name = "dvsd";
    Eval_Codecs();  // nothing registered: the name found before stays, so nothing ends
    EXPECT_EQ(DV_Codec_Name, "dvsd");
    EXPECT_FALSE(program_end.ended());
}

// The entry's text comes back unchanged, even though it is not a file name here. A FourCC without
// an entry gives an empty result, and no dialog is queued for it.
TEST_F(CodecCheckTest, GetCodecDllKeepsTheLetterCaseOfTheFourCC) {
    install("dvsd", "libavcodec dvvideo");
    EXPECT_EQ(Get_Codec_dll("dvsd"), "libavcodec dvvideo");
    EXPECT_EQ(Get_Codec_dll("MJPG"), "");
}

TEST_F(CodecCheckTest, AnUnreadableDriverListSaysSoForEachLookUp) {
    // The key still exists, but reading is refused with error 5. The sequence is the same as for a
    // missing list: one error per look-up, then the closing message and the end.
    registry.refuse_access(platform::ERROR_ACCESS_DENIED);
    const std::string message = "Error reading registry, Access is denied.\r\nDec: 5\tHex: 5";
    dialogs.answer_message(message, platform::vbOK).answer_message(message, platform::vbOK);
    dialogs.answer_message("No DV codec installed!*", platform::vbOK);
    Eval_Codecs();
    EXPECT_TRUE(program_end.ended());
}

// Derives from KvTest directly, so the registry keeps the fixture's default contents instead of
// being cleared.
class DefaultMachineTest : public KvTest {};

TEST_F(DefaultMachineTest, HasTheDVDecoder) {
    Eval_Codecs();
    EXPECT_EQ(DV_Codec_Name, "CDVC");
}

TEST_F(CodecCheckTest, TheRealDriverListNamesLibavcodecsDecoder) {
    // The real store of this machine, in this test's own settings folder.
    platform::FileRegistry real(temp_path("data/Kelvaron.registry"), !platform::Libavcodec_DV_Decoder_Name().empty());
    // Routes registry calls to the file-backed store until the end of the scope. It is declared
    // after that store, so it is undone first and never points to a destroyed object.
    platform::ScopedSeam<platform::Registry> use_real(&real);
    ASSERT_FALSE(platform::Libavcodec_DV_Decoder_Name().empty()) << "the build's libavcodec decodes DV";
    Eval_Codecs();
    EXPECT_EQ(DV_Codec_Name, "CDVC");
    // The decoder is listed under dvsd as well; CDVC is still the chosen name because it wins when
    // both are there.
    EXPECT_EQ(Get_Codec_dll("dvsd"), platform::Libavcodec_DV_Decoder_Name());
}

}  // namespace
}  // namespace kv::test
