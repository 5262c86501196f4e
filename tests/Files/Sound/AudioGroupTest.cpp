// Audio groups: loading a group's file on its loader thread, the event when it is ready, playing
// its sounds, unloading once no voice holds it, group 0, and group files that are refused.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/GameFolders.h"
#include "support/OggFiles.h"
#include "support/PostedEvents.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::CallReal;

// Built from a pair of iterators, so zero bytes inside the file are kept and do not end the
// string.
std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Groups 0 "audiogroup_default", 1 "sfx" (a looping WAV and an Ogg decoded when prepared), 2 "none"
// (no members), 3 "broken". Sound 0 lies in the data file (group 0).
class AudioGroups : public testing::Test {
protected:
    // audioIndex counts within the file of the sound's own group, which is why sMain, sLoop and
    // sBroken can all have 0.
    void SetUp() override {
        ASSERT_TRUE(audio.Load(
            GameDataBuilder()
                .Header({})
                .Options({.flags = kOptionNewAudio})
                .AudioGroups({"audiogroup_default", "sfx", "none", "broken"})
                .Sounds({SoundDef{.name = "sMain", .audioIndex = 0},
                         SoundDef{.name = "sLoop", .group = 1, .audioIndex = 0},
                         SoundDef{.name = "sOgg", .kind = 103, .type = ".ogg", .group = 1, .audioIndex = 1},
                         SoundDef{.name = "sBroken", .group = 3, .audioIndex = 0}})
                .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 2205))})
                .Build()));
        Runner_Game().folder = Runner_Game().workingDirectory = folders.program.Name(); // the load reset them
        // Only group 1 gets a file here. The test of refused files writes those of group 3 itself.
        folders.program.Write("audiogroup1.dat", Bytes(GroupOne()));
        // Several tests compare the whole console text, so what the load printed must not be in
        // it.
        audio.Game().console.error.Clear();
    }
    // The order has to match the audioIndex of the members: the WAV is entry 0 (sLoop), the Ogg
    // entry 1 (sOgg).
    static std::vector<uint8_t> GroupOne() {
        return AudioGroupFile({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 22050)),
                               tarn::test::OggFixtureBytes("mono22050.ogg")});
    }
    // Loads group 1 and runs the tick that finishes the load.
    void LoadGroupOne() {
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(CallReal("audio_group_load", {1}), 1);
        ASSERT_TRUE(tarn::test::WaitFor([] { return !AudioGroup_Get(1)->loader->Running(); }));
        Audio_Tick();
        ASSERT_TRUE(AudioGroup_IsLoaded(1));
    }

    // Declared before the game, so it is destroyed after it, and the folder outlives anything that
    // may still read from it.
    tarn::test::GameFolders folders;
    tarn::test::AudioGame audio;
};

// Loading has two halves. The loader thread reads and decodes, then the next Audio_Tick marks the
// group as loaded and posts the event, so a game never sees a loaded group before that tick.
TEST_F(AudioGroups, AGroupLoadsOnItsThreadPostsItsEventAndThenPlays) {
    EXPECT_EQ(CallReal("audio_play_sound", {1, 0, 0}), -1);
    EXPECT_EQ(audio.Game().console.error.Text(), "sLoop: Audio Group 1 is not loaded\n");
    // The members are counted from the sound definitions, so the number is known before the
    // group's file has been read.
    EXPECT_EQ(AudioGroup_Get(1)->memberCount, 2);
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_group_name", {1.0}), "sfx");

    // Drops the "not loaded" message, so that the later list holds the lines of the load alone.
    audio.Game().console.error.Clear();
    ASSERT_EQ(CallReal("audio_group_load", {1}), 1);
    EXPECT_EQ(CallReal("audio_group_load", {1}), 0) << "a load is under way";
    // Kept to compare with at the end, where a second load must find the same thread object.
    Thread* const loader = AudioGroup_Get(1)->loader.get();
    ASSERT_TRUE(tarn::test::WaitFor([] { return !AudioGroup_Get(1)->loader->Running(); }));
    // Progress speaks for the thread and is_loaded for the tick, so 100 percent and "not loaded"
    // hold together here.
    EXPECT_EQ(CallReal("audio_group_load_progress", {1}), 100);
    EXPECT_EQ(CallReal("audio_group_is_loaded", {1}), 0) << "until the tick";
    EXPECT_TRUE(tarn::test::TakePostedEvents().empty());
    Audio_Tick();
    EXPECT_EQ(CallReal("audio_group_is_loaded", {1}), 1);
    const std::vector<tarn::test::PostedEvent> events = tarn::test::TakePostedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, 72);
    EXPECT_EQ(events[0].entries, (std::vector<std::string>{"group_id=1", "type=audiogroup_load"}));
    // Just one decoding line for two members: the WAV needs no decoding.
    EXPECT_EQ(audio.Game().console.error.Lines(),
              (std::vector<std::string>{"Audio group 1 -> Loading...\n", "Decoding ogg  ...\n",
                                        "Audio group 1 -> Loaded\n"}));
    EXPECT_EQ(CallReal("audio_group_load", {1}), 0) << "loaded already";

    EXPECT_FLOAT_EQ(CallReal("audio_sound_length", {2}), 1.0f) << "decoded on the loader thread";
    EXPECT_GT(CallReal("audio_play_sound", {1, 0, 1}), 400000);
    const std::vector<int16_t> out = audio.Mix(480);
    EXPECT_NE(*std::max_element(out.begin(), out.end()), 0);

    // Unloading and loading again reuses the loader.
    CallReal("audio_stop_all");
    // The stopped voice needs a few ticks to let go of the group, after which a single tick is
    // enough to finish the unload.
    for (int i = 0; i < 3; ++i)
        Audio_Tick();
    ASSERT_EQ(CallReal("audio_group_unload", {1}), 1);
    Audio_Tick();
    ASSERT_EQ(CallReal("audio_group_is_loaded", {1}), 0);
    LoadGroupOne();
    EXPECT_EQ(AudioGroup_Get(1)->loader.get(), loader);
}

// Unloading soft-stops the voices first and frees later: the mixer may still hold the sound's
// data, so the group waits in kUnloading until no voice uses it.
TEST_F(AudioGroups, UnloadingSilencesAtOnceAndFreesTheDataOnceTheVoiceHasStopped) {
    LoadGroupOne();
    // A looping voice cannot end by itself, so it is the unload that silences it.
    const double voice = CallReal("audio_play_sound", {1, 0, 1});
    ASSERT_GT(voice, 0);
    // Lets the voice really sound first; otherwise the silence below would prove little.
    audio.Mix(256);
    EXPECT_EQ(CallReal("audio_group_unload", {1}), 1);
    // No tick lies between the unload and this block.
    const std::vector<int16_t> silent = audio.Mix(256);
    EXPECT_EQ(silent, std::vector<int16_t>(512, 0)) << "soft-stopped at once";
    EXPECT_EQ(AudioGroup_Get(1)->state, CAudioGroup::kUnloading);
    Audio_Tick();
    Audio_Tick();
    EXPECT_EQ(AudioGroup_Get(1)->state, CAudioGroup::kUnloading) << "the voice stopped in this tick";
    // The group is unloaded one tick after the one in which its voice stopped.
    Audio_Tick();
    EXPECT_EQ(AudioGroup_Get(1)->state, CAudioGroup::kUnloaded);
    EXPECT_TRUE(audio.Game().console.error.Contains("Audio group 1 -> Unloaded\n"));
    EXPECT_FALSE(AudioGroup_Get(1)->image);
    // Sound 1 is the WAV and sound 2 the decoded Ogg. With the group's image gone, a pointer left
    // in either would lead to freed memory; a mixerBuffer of -1 means it has none.
    for (const int id : {1, 2}) {
        const CAudioSound& sound = *Audio_GetSound(id);
        EXPECT_EQ(sound.data, nullptr) << id;
        EXPECT_EQ(sound.compressedData, nullptr) << id;
        EXPECT_EQ(sound.compressedSize, 0u) << id;
        EXPECT_EQ(sound.mixerBuffer, -1) << id;
    }
    EXPECT_EQ(CallReal("audio_play_sound", {1, 0, 0}), -1);
    // Nothing is loaded any more, so there is nothing to unload and the answer is 0.
    EXPECT_EQ(CallReal("audio_group_unload", {1}), 0);
}

TEST_F(AudioGroups, GroupZeroIsAlwaysLoadedAndUnknownGroupsAreNothing) {
    // Group 0 is always there, so loading or unloading it does nothing and answers 0. Group 2 has
    // no members and is not loaded either, group 9 does not exist, and group 1 exists but has made
    // no progress yet.
    const struct {
        const char* name;
        double group, answer;
    } cases[] = {
        {"audio_group_load", 0, 0},
        {"audio_group_is_loaded", 0, 1},
        {"audio_group_load_progress", 0, 100},
        {"audio_group_unload", 0, 0},
        {"audio_group_load", 2, 0},
        {"audio_group_load", 9, 0},
        {"audio_group_load_progress", 9, 0},
        {"audio_group_is_loaded", 9, 0},
        {"audio_group_load_progress", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallReal(c.name, {c.group}), c.answer) << c.name << " " << c.group;
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_group_name", {9.0}), "<undefined>");
    EXPECT_GT(CallReal("audio_play_sound", {0, 0, 0}), 400000) << "group 0 plays from the data file";
}

TEST_F(AudioGroups, ABadGroupFileIsRefusedAndTheGroupStaysUnloaded) {
    std::vector<uint8_t> notAudo =
        AudioGroupFile({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 64))});
    // Byte 8 is the first letter of the AUDO tag, after the FORM tag and its size.
    notAudo[8] = 'X';
    std::vector<uint8_t> offsetOutside =
        AudioGroupFile({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 64))});
    // Byte 20 is the low byte of the first entry's offset. F0 makes it 240, past the end of this
    // small file.
    offsetOutside[20] = 0xF0;
    std::vector<uint8_t> lengthOutside =
        AudioGroupFile({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 64))});
    // The entry's length starts at byte 24. Setting its third byte to 10 hex adds 16 × 65536 =
    // 1048576 bytes, far more than the file holds.
    lengthOutside[24 + 2] = 0x10;
    const struct {
        const char* name;
        std::optional<std::vector<uint8_t>> file;
        const char* message;
    } cases[] = {
        {"no file", std::nullopt, "Failed to load audiogroup3.dat\n"},
        {"not AUDO", notAudo, "Format error loading audiogroup3.dat\n"},
        {"an entry offset outside the file", offsetOutside, "Format error loading audiogroup3.dat\n"},
        {"an entry length outside the file", lengthOutside, "Format error loading audiogroup3.dat\n"},
        {"too short", std::vector<uint8_t>{'F', 'O', 'R', 'M'}, "Format error loading audiogroup3.dat\n"},
    };
    for (const auto& c : cases) {
        // Takes away the file of the case before, so the case without a file really finds none.
        // Removing a file that is not there is no error.
        std::filesystem::remove(folders.program.File("audiogroup3.dat"));
        if (c.file) folders.program.Write("audiogroup3.dat", Bytes(*c.file));
        audio.Game().console.error.Clear();
        EXPECT_EQ(CallReal("audio_group_load", {3}), 0) << c.name;
        // The whole text is compared, so a refused file also must not log that loading has begun.
        EXPECT_EQ(audio.Game().console.error.Text(), c.message) << c.name;
        // A refusal leaves no half-loaded group behind: no state change, no sound data and no
        // image.
        EXPECT_EQ(AudioGroup_Get(3)->state, CAudioGroup::kUnloaded) << c.name;
        EXPECT_EQ(Audio_GetSound(3)->data, nullptr) << c.name;
        EXPECT_FALSE(AudioGroup_Get(3)->image) << c.name;
    }
}

// Both builtins work through the group's members: the gain starts a fade on each sound, playing or
// not, and the stop ends the voices of those sounds.
TEST_F(AudioGroups, GainAndStopReachEveryAssetAndVoiceOfTheGroup) {
    LoadGroupOne();
    const double loop = CallReal("audio_play_sound", {1, 0, 1});
    // A sound of group 0, as the control that neither call may touch.
    const double main = CallReal("audio_play_sound", {0, 0, 1});
    CallReal("audio_group_set_gain", {1, 0.5, 1000});
    // 1000 ms are 30 frames at the rate used without a room. Sound 2 gets the fade although no
    // voice plays it.
    EXPECT_EQ(Audio_GetSound(1)->fadeFrames, 30);
    EXPECT_EQ(Audio_GetSound(2)->fadeFrames, 30);
    EXPECT_EQ(Audio_GetSound(0)->fadeFrames, 0) << "another group";
    CallReal("audio_group_stop_all", {1});
    EXPECT_EQ(CallReal("audio_is_playing", {loop}), 0);
    EXPECT_EQ(CallReal("audio_is_playing", {main}), 1);
}

} // namespace
