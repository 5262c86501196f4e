// The option chunk in both forms, its defaults and its constants.
#include "Files/Option/Option_Main.h"

#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"

namespace {

// The game file's own option chunk: the flag-word form with these bits, value 16 of -1, window
// colour 0, 255 at offset 56 and the two special constants.
constexpr uint32_t kGameFlags = 0x1 | 0x2 | 0x4 | 0x10 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x40000 |
                                0x80000 | 0x400000 | 0x800000;

OptionsDef GameOptionsDef() {
    return {.flags = kGameFlags,
            .value16 = -1,
            .windowColour = 0,
            .constants = {{"@@SleepMargin", "1"}, {"@@DrawColour", "0x00FF00"}}};
}

// The options, runner settings, graphics settings, error state and sleep margin are globals, so
// what one test loads would be seen by the next. The constructor starts the options afresh, and
// the destructor puts back the other globals that a load or a test body changes.
class OptionChunk : public ::testing::Test {
protected:
    OptionChunk() {
        // The blank object has to come before Option_Reset, because the reset keeps some flags and
        // the text (see TheResetKeepsWhatALaterFileMayLack) and would carry them over from earlier
        // options.
        Option_Game() = GameOptions{};
        Option_Reset();
    }
    ~OptionChunk() override {
        Option_Game() = GameOptions{};
        Option_Runner() = RunnerOptions{};
        Runner_Game().header = GameHeader{};
        Runner_Game().settings = RunnerSettings{};
        GR_Settings() = GraphicsSettings{};
        Error_State().abortOnAllErrors = false;
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }
    // Reads a file holding only this option chunk, as a game of the format version.
    bool Load(const OptionsDef& def, int formatVersion = 16) {
        data_ = GameDataBuilder().Options(def).Build();
        // The file has no header to take the version from, so it is set by hand, and before
        // Option_Load runs, as the version decides whether bit 0x800000 is read.
        Runner_Game().header.formatVersion = formatVersion;
        const FormReader form = FormReader::Open(data_.data(), data_.size());
        bool result = false;
        ForEachChunk(form, [&result](const GameChunk& chunk) {
            if (ChunkIs(chunk, "OPTN")) result = Option_Load(chunk);
        });
        return result;
    }
    const GameOptions& Options() const { return Option_Game(); }

private:
    std::vector<uint8_t> data_;
};

TEST_F(OptionChunk, ResetGivesTheDefaults) {
    const GameOptions& o = Options();
    EXPECT_EQ(o.flags, 0x10u | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x10000 | 0x40000);
    EXPECT_EQ(o.value16, 100);
    EXPECT_EQ(o.windowColour, 0xFFFFFFu);
    EXPECT_EQ(o.flag56, 1);
    EXPECT_TRUE(o.displayErrors);
    EXPECT_TRUE(o.constants.empty());
}

TEST_F(OptionChunk, TheGamesFlagWordFormKeepsNoConstantAndSetsTheSleepMarginAndDrawColour) {
    // Starts from a margin other than the expected 1, so that the value checked below must come
    // from the file's constant.
    Timing_SetSleepMargin(10);
    ASSERT_TRUE(Load(GameOptionsDef()));
    const GameOptions& o = Options();
    EXPECT_EQ(o.flags, kGameFlags & ~0x80000u) << "bit 0x80000 is not read";
    EXPECT_EQ(o.value16, -1);
    EXPECT_EQ(o.windowColour, 0u);
    EXPECT_EQ(GR_Window_GetColour(), 0u) << "handed to the window at once";
    EXPECT_EQ(o.flag56, 1);
    // The two special constants are used up by the load: "1" becomes the sleep margin and
    // "0x00FF00", read as hexadecimal, the draw colour. Neither is left in the list.
    EXPECT_TRUE(o.constants.empty());
    EXPECT_EQ(Timing_GetSleepMargin(), 1);
    EXPECT_EQ(o.drawColour, 0x00FF00u);
    EXPECT_TRUE(GR_Settings().showCursor);
    EXPECT_TRUE(GR_Settings().altEnterFullscreen);
}

TEST_F(OptionChunk, TheSleepMarginConstantBeatsTheIniAndTheCommandLine) {
    Option_Runner().sleepMarginGiven = true;
    Option_SetSleepMargin(4);
    ASSERT_TRUE(Load(GameOptionsDef()));
    EXPECT_EQ(Timing_GetSleepMargin(), 1);
}

TEST_F(OptionChunk, AFlagWordFormOfAnotherVersionIsRejectedAndTheDefaultsStay) {
    OptionsDef def = GameOptionsDef();
    // The form version has to be checked before a field is stored. Otherwise the file's window
    // colour 0 and value 16 of -1 would replace the defaults 0xFFFFFF and 100 in spite of the
    // false result.
    def.formVersion = 1;
    EXPECT_FALSE(Load(def));
    EXPECT_EQ(Options().windowColour, 0xFFFFFFu);
    EXPECT_EQ(Options().value16, 100);
    EXPECT_EQ(Timing_GetSleepMargin(), kDefaultSleepMargin);
}

TEST_F(OptionChunk, TheWordFormReadsOneWordPerOption) {
    // Both bits are set before the load to show what it does to options the file does not mention:
    // 0x1000000 comes back false, while the collision compatibility option is left as it was.
    Option_Game().flags |= 0x1000000 | 0x4000000;
    const OptionsDef def{.flagWordForm = false,
                         .flags = 0x1 | 0x8000 | 0x200000 | 0x800000,
                         .value16 = 7,
                         .windowColour = 0x123456,
                         .resolutionCode = 3,
                         .value40 = 9,
                         .text = std::string("options"),
                         .flag56 = 0,
                         .constants = {{"VersionMajor", "3"}, {"VersionMinor", "7"}, {"Name", "Value"}}};
    ASSERT_TRUE(Load(def));
    const GameOptions& o = Options();
    EXPECT_TRUE(o.Has(kOptionFullScreen));
    EXPECT_TRUE(o.Has(kOptionFreezeWhenInactive));
    EXPECT_TRUE(o.Has(kOptionAbortOnAllErrors));
    EXPECT_TRUE(Error_State().abortOnAllErrors);
    EXPECT_TRUE(o.Has(0x800000));
    EXPECT_FALSE(o.Has(kOptionShowCursor));
    EXPECT_FALSE(o.Has(0x1000000)) << "the word form has no word for it: false";
    EXPECT_TRUE(o.Has(kOptionCollisionCompatibility)) << "not set by the word form";
    EXPECT_EQ(o.value16, 7);
    EXPECT_EQ(o.windowColour, 0x123456u);
    EXPECT_EQ(o.resolutionCode, 3);
    EXPECT_EQ(o.value40, 9);
    EXPECT_EQ(o.text, "options");
    EXPECT_EQ(o.flag56, 0);
    // The version numbers are parsed out of the constants but not removed from them, so the list
    // still holds three entries in file order.
    EXPECT_EQ(o.versionMajor, 3);
    EXPECT_EQ(o.versionMinor, 7);
    ASSERT_EQ(o.constants.size(), 3u);
    EXPECT_EQ(o.constants[2].name, "Name");
    EXPECT_EQ(o.constants[2].value, "Value");
}

TEST_F(OptionChunk, OldFormatVersionsDoNotReadBit0x800000) {
    OptionsDef def = GameOptionsDef();
    // The definition has bit 0x800000 set, so its absence after the load is due to format version
    // 4, in the flag-word form here and in the word form below.
    ASSERT_TRUE(Load(def, 4));
    EXPECT_FALSE(Options().Has(0x800000));
    def.flagWordForm = false;
    ASSERT_TRUE(Load(def, 4));
    EXPECT_FALSE(Options().Has(0x800000));
}

TEST_F(OptionChunk, InAWindowTheGameIsNeverFullScreen) {
    Runner_Game().settings.inAWindow = true;
    ASSERT_TRUE(Load(GameOptionsDef()));
    EXPECT_FALSE(Options().Has(kOptionFullScreen));
}

TEST_F(OptionChunk, TheResetKeepsWhatALaterFileMayLack) {
    ASSERT_TRUE(
        Load({.flags = kOptionNewAudio | kOptionCollisionCompatibility, .text = std::string("kept")}));
    Option_Reset();
    EXPECT_TRUE(Options().Has(kOptionNewAudio));
    EXPECT_TRUE(Options().Has(kOptionCollisionCompatibility));
    EXPECT_EQ(Options().text, "kept");
}

TEST_F(OptionChunk, AConstantTablePastTheChunkRefusesTheFile) {
    OptionsDef def = GameOptionsDef();
    def.constants.clear();
    std::vector<uint8_t> data = GameDataBuilder().Options(def).Build();
    // 8 bytes of FORM header, 8 of chunk header and 60 into the chunk's data give byte 76, the low
    // byte of the count. With the constants cleared the count was 0, so it now claims 255 entries
    // that the chunk does not hold.
    data[8 + 8 + 60] = 0xFF; // the constant count
    const FormReader form = FormReader::Open(data.data(), data.size());
    EXPECT_THROW(ForEachChunk(form,
                              [](const GameChunk& chunk) {
                                  if (ChunkIs(chunk, "OPTN")) Option_Load(chunk);
                              }),
                 DataFileError);
}

} // namespace
