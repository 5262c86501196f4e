// CD audio and MP3 music: the command strings each operation sends, in order, how replies are read,
// and what the standard sink (no drive, no MP3 player) answers.
#include <gtest/gtest.h>

#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Sound_MCI.h"
#include "Shim/WinMM/WinMM.h"
#include "support/CapturingConsole.h"
#include "support/ScriptedMci.h"

namespace {
using tarn::test::MciReply;
using tarn::test::ScriptedMci;
using Commands = std::vector<std::string>;

// What a presence check sends. It opens the device itself, so an operation that has already opened
// it and then checks for a disc sends the open twice.
const Commands kPresent = {"open cdaudio", "status cdaudio media present"};

// Takes the first list by value and appends to that copy, so kPresent can be passed without being
// changed. Nested calls read in sending order, the innermost list first.
Commands Then(Commands first, const Commands& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// A ten-track disc at track 02, 03:45 into it, playing.
std::map<std::string, MciReply> Disc(const char* mode = "playing") {
    // Each reply is keyed by the whole command and does not depend on the time format set before
    // it. The position therefore reads as track, minutes, seconds and frames even after a switch
    // to milliseconds.
    return {{"status cdaudio media present", {"true"}},
            {"status cdaudio number of tracks", {"10"}},
            {"status cdaudio mode", {mode}},
            {"status cdaudio position", {"02:03:45:10"}},
            {"status cdaudio length wait", {"2400000"}},
            {"status cdaudio length track 3", {"185000"}}};
}

TEST(CdAudio, QueriesSendTheirCommandsInOrderAndReadTheReplies) {
    ScriptedMci mci(Disc());
    // Each row gives the answer and the full list of commands, so an extra, absent or reordered
    // command fails too. The track position is 3 × 60000 + 45 × 1000 = 225000 ms, with the 10
    // frames left out. Length and position end by setting tmsf again, the format the track queries
    // read.
    const struct {
        const char* name;
        int32_t (*query)();
        int32_t answer;
        Commands commands;
    } cases[] = {
        {"present", CD_Present, 1, kPresent},
        {"track count", CD_TrackCount, 10,
         Then(Then({"open cdaudio"}, kPresent), {"status cdaudio number of tracks"})},
        {"playing", CD_Playing, 1, Then(Then({"open cdaudio"}, kPresent), {"status cdaudio mode"})},
        {"paused", CD_Paused, 0, Then(Then({"open cdaudio"}, kPresent), {"status cdaudio mode"})},
        {"track", CD_Track, 2,
         Then(Then({"open cdaudio", "set cdaudio time format tmsf wait"}, kPresent),
              {"status cdaudio position"})},
        {"track position", CD_TrackPosition, 225000,
         Then(Then({"open cdaudio", "set cdaudio time format tmsf wait"}, kPresent),
              {"status cdaudio position"})},
        {"length", CD_Length, 2400000,
         Then(Then({"open cdaudio", "set cdaudio time format ms wait"}, kPresent),
              {"status cdaudio length wait", "set cdaudio time format tmsf wait"})},
        {"position", CD_Position, 2, // "02:03:45:10" read as a decimal number
         Then(Then({"open cdaudio", "set cdaudio time format milliseconds wait"}, kPresent),
              {"status cdaudio position", "set cdaudio time format tmsf wait"})},
        {"init", CD_Init, 0, {"close cdaudio", "open cdaudio"}},
        {"open door", CD_OpenDoor, 0, {"open cdaudio", "set cdaudio door open"}},
        {"close door", CD_CloseDoor, 0, {"open cdaudio", "set cdaudio door closed"}},
        {"stop", CD_Stop, 0, Then(kPresent, {"stop cdaudio"})},
        {"pause", CD_Pause, 0, Then(kPresent, {"pause cdaudio"})},
        {"resume", CD_Resume, 0, Then(kPresent, {"play cdaudio"})},
    };
    for (const auto& c : cases) {
        // TakeCommands also empties the record, so each row starts without the commands of the row
        // before.
        mci.TakeCommands();
        // The query has to run before its commands are taken; the two checks cannot change places.
        EXPECT_EQ(c.query(), c.answer) << c.name;
        EXPECT_EQ(mci.TakeCommands(), c.commands) << c.name;
    }
}

TEST(CdAudio, ATrackLengthAsksTheTrackCountAndIsZeroOutsideTheDisc) {
    ScriptedMci mci(Disc());
    // The length's own open comes first, then the whole track count query, then a second presence
    // check in milliseconds, and finally the return to tmsf.
    EXPECT_EQ(CD_TrackLength(3), 185000);
    EXPECT_EQ(mci.TakeCommands(),
              Then(Then(Then({"open cdaudio", "open cdaudio"}, kPresent),
                        {"status cdaudio number of tracks", "set cdaudio time format milliseconds wait"}),
                   Then(kPresent, {"status cdaudio length track 3", "set cdaudio time format tmsf wait"})));
    // The disc has tracks 1 to 10. Track 0 is turned down right after the open, without a
    // question; 11 can only be turned down once the count is known, so the count is the last
    // command.
    for (const int32_t track : {0, 11}) {
        EXPECT_EQ(CD_TrackLength(track), 0) << track;
        const Commands sent = mci.TakeCommands();
        EXPECT_EQ(sent.back(), track == 0 ? "open cdaudio" : "status cdaudio number of tracks") << track;
    }
}

TEST(CdAudio, PlayingARangeOfTracks) {
    ScriptedMci mci(Disc());
    // Every row first checks for a disc and sets tmsf. An inverted range such as 3 to 2 then ends
    // without asking for the count. 0 to 99 is cut to 1 to 10, and since that reaches the end of
    // the disc no end is given. 2 to 5 plays up to the start of track 6, so that track 5 is heard
    // whole.
    const struct {
        int32_t first, last;
        Commands after;
    } cases[] = {
        {3, 2, {}},
        {0, 99,
         Then(Then({"open cdaudio"}, kPresent), {"status cdaudio number of tracks", "play cdaudio from 1"})},
        {2, 5,
         Then(Then({"open cdaudio"}, kPresent),
              {"status cdaudio number of tracks", "play cdaudio from 2 to 6"})},
    };
    for (const auto& c : cases) {
        mci.TakeCommands();
        CD_Play(c.first, c.last);
        EXPECT_EQ(mci.TakeCommands(), Then(Then(kPresent, {"set cdaudio time format tmsf wait"}), c.after))
            << c.first << " to " << c.last;
    }
}

TEST(CdAudio, SettingPositionsPlaysFromThemWhilePlayingAndSeeksOtherwise) {
    for (const char* mode : {"playing", "stopped"}) {
        // A new script for each mode, so the second pass starts with no recorded commands.
        ScriptedMci mci(Disc(mode));
        const bool playing = std::string(mode) == "playing";
        // 75500 ms is 1 minute 15 seconds, and the half second is dropped. The track comes from
        // the position reply, so the target is 2:1:15.
        CD_SetTrackPosition(75500);
        Commands sent = mci.TakeCommands();
        // The move is the command before last, because each of these calls ends by setting the
        // time format again.
        EXPECT_EQ(sent[sent.size() - 2], playing ? "play cdaudio from 2:1:15" : "seek cdaudio to 2:1:15")
            << mode;
        EXPECT_EQ(sent.back(), "set cdaudio time format tmsf");
        // A position on the whole disc is sent as the plain number of milliseconds, with no
        // conversion.
        CD_SetPosition(1234);
        sent = mci.TakeCommands();
        EXPECT_EQ(sent[sent.size() - 2], playing ? "play cdaudio from 1234" : "seek cdaudio to 1234") << mode;
        EXPECT_EQ(CD_Paused(), playing ? 0 : 1) << "a stopped disc counts as paused";
    }
    // The same offset with the disc at track 4: the current track must come from the reply and not
    // be fixed.
    ScriptedMci track4({{"status cdaudio media present", {"true"}},
                        {"status cdaudio mode", {"playing"}},
                        {"status cdaudio position", {"04:00:10:00"}}});
    CD_SetTrackPosition(75500);
    const Commands sent = track4.TakeCommands();
    EXPECT_EQ(sent[sent.size() - 2], "play cdaudio from 4:1:15");
}

TEST(CdAudio, WithoutADiscEveryQueryIsZeroAndNothingPlays) {
    tarn::test::CapturedConsoles consoles;
    // No script is in place yet, so these queries get the standard sink's replies.
    int32_t (*const queries[])() = {CD_Present, CD_TrackCount, CD_Playing,  CD_Paused,
                                    CD_Track,   CD_Length,     CD_Position, CD_TrackPosition};
    for (const auto query : queries)
        EXPECT_EQ(query(), 0);
    ScriptedMci empty; // the standard sink's empty replies, recorded
    // Both operations stop after the presence check: neither the time format, a play nor a stop is
    // sent.
    CD_Play(1, 3);
    CD_Stop();
    EXPECT_EQ(empty.Commands(), Then(kPresent, kPresent));
    EXPECT_EQ(consoles.error.Text(), "") << "CD commands report nothing";
}

TEST(Mp3Music, EachFilePlaysUnderTheNextAliasAtTheMusicVolume) {
    {
        // The stop closes only music whose mode reads as playing, so this script says so for any
        // alias. The block ends the script before the real one starts with no replies.
        ScriptedMci playing(std::map<std::string, MciReply>{{"status MediaFile*", {"playing"}}});
        MP3_Stop(); // whatever an earlier test left open: the aliases count from 1 again
    }
    ScriptedMci mci;
    // A relative name is looked for under the game's folder, as the first open shows; the absolute
    // name further down is sent as it is. The folder is shared by the whole program, so it is
    // cleared at the end of the test.
    Runner_Game().folder = "/games/demo/";
    // The volume is sent in thousandths, 0.5 as 500, and only after the play command.
    MP3_Play("theme.mp3", true, 0.5f);
    EXPECT_EQ(mci.TakeCommands(),
              (Commands{"open \"/games/demo/theme.mp3\" type mpegvideo alias MediaFile1",
                        "set MediaFile1 time format milliseconds", "set MediaFile1 seek exactly on",
                        "play MediaFile1 repeat", "setaudio MediaFile1 volume to 500"}));
    // The second file gets the next number without a stop in between, and its play command has no
    // repeat because loop is false.
    MP3_Play("/abs/boss.mp3", false, 1.0f);
    EXPECT_EQ(mci.TakeCommands(),
              (Commands{"open \"/abs/boss.mp3\" type mpegvideo alias MediaFile2",
                        "set MediaFile2 time format milliseconds", "set MediaFile2 seek exactly on",
                        "play MediaFile2", "setaudio MediaFile2 volume to 1000"}));
    EXPECT_FALSE(MP3_IsPlaying()) << "an empty mode reply";
    // Replies can change while the script is in use. The status question names the newest alias,
    // here 2.
    mci.SetReply("status MediaFile2 mode", {"PLAYING"});
    EXPECT_TRUE(MP3_IsPlaying()) << "ignoring case";
    mci.TakeCommands();
    // The stop first asks for the mode, then rewinds, stops and closes. The close puts the alias
    // count back to 0.
    MP3_Stop();
    EXPECT_EQ(mci.TakeCommands(), (Commands{"status MediaFile2 mode", "seek MediaFile2 to start",
                                            "stop MediaFile2", "close MediaFile2"}));
    EXPECT_EQ(MP3_CurrentAlias(), 0);
    // With the alias at 0 there is nothing to address, so neither the volume nor the stop sends a
    // command.
    MP3_SetVolume(0.25f);
    MP3_Stop();
    EXPECT_EQ(mci.TakeCommands(), Commands{}) << "nothing is open";
    Runner_Game().folder.clear();
}

TEST(Mp3Music, FailuresAreLoggedAndANameWithAQuotationMarkIsRefused) {
    tarn::test::CapturedConsoles consoles;
    MP3_Play("/m/song.mp3", false, 1.0f); // the standard sink has no MP3 player
    const std::vector<std::string> lines = consoles.error.Lines();
    // One line for each of the five commands a play sends: a failed open does not hold back the
    // rest. The size is asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "error opening mp3 file /m/song.mp3 - No multimedia device of that name is available.\n");
    EXPECT_EQ(lines[3],
              "error playing file for /m/song.mp3 - No multimedia device of that name is available.\n");
    // The message shows the volume twice, as given and as the scaled number that was sent.
    EXPECT_EQ(lines[4].rfind("error setting mp3 volume to 1(1000) - ", 0), 0u) << lines[4];
    EXPECT_FALSE(MP3_IsPlaying());
    MP3_Stop(); // not active: the alias stays
    consoles.error.Clear();

    ScriptedMci mci;
    // The failed song above still used up an alias, so the count is compared with this reading
    // rather than with a fixed number.
    const int32_t alias = MP3_CurrentAlias();
    // The path is sent between quotation marks. One inside the name would end it early and turn
    // the rest into words of the MCI command.
    MP3_Play("/m/a\" type waveaudio alias x wait\" .mp3", false, 1.0f);
    EXPECT_EQ(mci.Commands(), Commands{}) << "no command is sent";
    // The number moves on even though nothing was opened.
    EXPECT_EQ(MP3_CurrentAlias(), alias + 1);
    EXPECT_TRUE(
        consoles.error.Contains("error opening mp3 file /m/a\" type waveaudio alias x wait\" .mp3 - "));
}

} // namespace
