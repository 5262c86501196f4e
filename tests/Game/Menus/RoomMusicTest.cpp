// The room music on the real game.win: the first music room of a run starts the title tune as the
// save file's sound setting says, later rooms carry sound on or off by whether the tune sounds and
// start their own (at once when it is another tune, faded in when it is the same), a restart keeps
// the tune, a room without oMusica leaves the voice alone, and the table of tunes by room name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Menus/RoomMusic.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/Music.h"
#include "Game/support/StartUp.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::Global;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

// The room music's debug lines in the output from `from` on.
std::vector<std::string> MusicLines(const Play& play, size_t from = 0) {
    std::vector<std::string> lines;
    const std::string out = play.Output().substr(from);
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        if (line.rfind("Música", 0) == 0) lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// Each audio call of the game's code as "name(arguments)", sounds by name.
std::vector<std::string> AudioCalls(const Play& play) {
    std::vector<std::string> calls;
    for (const auto& call : play.Calls()) {
        if (call.name != "audio_play_sound" && call.name != "audio_sound_gain" && call.name != "audio_stop_all") continue;
        std::string text = call.name + "(";
        for (size_t i = 0; i < call.args.size(); ++i) {
            const std::string arg = i == 0 ? CallNamed("audio_get_name", {Trunc(call.args[i])}).Text()
                                           : std::to_string(Trunc(call.args[i]));
            text += (i ? ", " : "") + arg;
        }
        calls.push_back(text + ")");
    }
    return calls;
}

bool Playing(SoundId sound) {
    return CallNamed("audio_is_playing", {sound.index}).Real() > 0.5;
}

// As the start-up object leaves the run: the first music room still to come.
std::function<void()> FirstRoomOfTheRun() {
    return StartUpGlobals({.musicPlaying = false, .then = [] { global[comeca] = 1; }});
}

// The first music room of a run plays the title tune wherever it is, stopping nothing.
TEST(RoomMusic, TheFirstMusicRoomOfARunStartsTheTitleTune) {
    for (const RoomId room : {rm::room_title, rm::room_map1}) {
        SCOPED_TRACE(room.index);
        Play play({.room = room, .setUp = FirstRoomOfTheRun()});
        EXPECT_EQ(AudioCalls(play), (std::vector<std::string>{"audio_play_sound(xMusic, 1, 1)",
                                                               "audio_sound_gain(xMusic, 1, 0)"}));
        EXPECT_EQ(MusicLines(play), (std::vector<std::string>{"Música começou a tocar!", "Música atual: xMusic"}));
        EXPECT_EQ(Global(play, musica), snd::xMusic.index);
        EXPECT_EQ(Global(play, comeca), 0);
        EXPECT_EQ(Global(play, auxiliarMusica), 1);
        EXPECT_EQ(Global(play, ondeEsta), room == rm::room_title ? "room_title" : "room_map1");
        EXPECT_EQ(Global(play, musicaAtual), "xMusic");
        play.Frames(2);
        EXPECT_TRUE(Playing(snd::xMusic));
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Sound switched off in the save file: no tune in the first room nor in the next.
TEST(RoomMusic, WithSoundOffNoRoomStartsATune) {
    for (const char* sons : {"0.000000", "2.000000"}) {
        SCOPED_TRACE(sons);
        Play play({.room = rm::room_title,
                   .saveFile = std::string("[preferencias]\nsons=") + sons + "\n",
                   .setUp = FirstRoomOfTheRun()});
        EXPECT_EQ(MusicLines(play), (std::vector<std::string>{"Música começou sem tocar!", "Música atual: xMusic"}));
        const size_t before = play.Output().size();
        play.Goto(rm::room_map1);
        EXPECT_EQ(MusicLines(play, before), (std::vector<std::string>{"Música não tá tocando!", "Música atual: xMap"}));
        EXPECT_EQ(AudioCalls(play), (std::vector<std::string>{"audio_stop_all()"}));
        play.Frames(2);
        EXPECT_FALSE(Playing(snd::xMap));
    }
}

// Another tune: the old voice goes at the second audio update, the new starts at full gain at
// once. The same tune: it starts again, brought to full gain over a second. A restart of the room
// keeps the tune it has, whatever the table says.
TEST(RoomMusic, LaterRoomsStopTheVoiceAndStartTheirTune) {
    const struct {
        const char* name;
        RoomId from, to;
        std::function<void()> setUp;
        std::vector<std::string> calls;
        SoundId before, after;
    } cases[] = {
        {"title to map", rm::room_title, rm::room_map1, FirstRoomOfTheRun(),
         {"audio_stop_all()", "audio_play_sound(xMap, 1, 1)", "audio_sound_gain(xMap, 1, 0)"}, snd::xMusic, snd::xMap},
        {"level 1 to level 2", rm::room_level1, rm::room_level2, StartUpGlobals(),
         {"audio_stop_all()", "audio_play_sound(xFase, 1, 1)", "audio_sound_gain(xFase, 1, 1000)"}, snd::xFase,
         snd::xFase},
        {"a restart", rm::room_level1, rm::room_level1,
         StartUpGlobals({.musicKeptIn = rm::room_level1, .music = snd::xMemoria}),
         {"audio_stop_all()", "audio_play_sound(xMemoria, 1, 1)", "audio_sound_gain(xMemoria, 1, 1000)"},
         snd::xMemoria, snd::xMemoria},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = c.from, .setUp = c.setUp});
        play.Frames(2);
        ASSERT_TRUE(Playing(c.before));
        const size_t before = play.Output().size();
        play.ForgetCalls();
        play.Goto(c.to);
        EXPECT_EQ(AudioCalls(play), c.calls);
        EXPECT_EQ(MusicLines(play, before),
                  (std::vector<std::string>{"Música tocando!", std::string("Música atual: ") +
                                                                    CallNamed("audio_get_name", {c.after.index}).Text()}));
        play.Frames(2);
        EXPECT_TRUE(Playing(c.after));
        if (!(c.before == c.after)) { EXPECT_TRUE(tarn::test::WaitUntilSilent(play, c.before)); }
        EXPECT_EQ(CallNamed("audio_sound_get_gain", {c.after.index}).Real(), 1);
    }
}

// Sound switched off on the way (the tune paused): the next room stops it for good and starts none.
TEST(RoomMusic, APausedTuneEndsAtTheNextRoomAndNoneStarts) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.Frames(2);
    ASSERT_TRUE(tarn::test::PauseMusicForGood(play, snd::xFase));
    const size_t before = play.Output().size();
    play.ForgetCalls();
    play.Goto(rm::room_level2);
    EXPECT_EQ(AudioCalls(play), (std::vector<std::string>{"audio_stop_all()"}));
    EXPECT_EQ(MusicLines(play, before), (std::vector<std::string>{"Música não tá tocando!", "Música atual: xFase"}));
    EXPECT_TRUE(tarn::test::WaitUntilSilent(play, snd::xFase));
    EXPECT_FALSE(CallNamed("audio_is_paused", {snd::xFase.index}).Real() > 0.5);
}

TEST(RoomMusic, ARoomWithoutMusicOfItsOwnLeavesTheVoiceAlone) {
    Play play({.room = rm::room_title, .setUp = FirstRoomOfTheRun()});
    play.Frames(2);
    play.ForgetCalls();
    play.Goto(rm::room_difficulty);
    play.Frames(3);
    EXPECT_TRUE(AudioCalls(play).empty());
    EXPECT_TRUE(Playing(snd::xMusic));
}

TEST(RoomMusic, TheTableByRoomName) {
    const auto numbered = [](const std::string& prefix, std::initializer_list<int> numbers) {
        std::vector<std::string> names;
        for (const int n : numbers) names.push_back(prefix + std::to_string(n));
        return names;
    };
    const struct {
        SoundId music;
        std::vector<std::string> rooms;
    } rows[] = {
        {snd::xMusic, {"room_title", "room_difficulty", "room_map2", "room_map5", "room_map10"}},
        {snd::xMap, {"room_story", "room_story_final_special", "room_map1"}},
        {snd::xFase, numbered("room_level", {0, 1, 4, 8})},
        {snd::xFase2, numbered("room_level", {11, 15, 18})},
        {snd::xFase3, numbered("room_level", {21, 25, 28})},
        {snd::xFase4, {"room_credits", "room_story_final", "room_level31", "room_level35", "room_level38"}},
        {snd::xFase5, numbered("room_level", {42, 44, 46, 47})},
        {snd::xFase5a, numbered("room_level", {9, 19, 29, 39, 41, 43, 45, 48, 49})},
        {snd::xFase6, {"room_level10", "room_level20", "room_level30", "room_level40", "room_level_final"}},
        {snd::xMemoria,
         {"room_story_boss1", "room_story_boss4", "room_inventory", "room_tutorial", "room_memory"}},
    };
    for (const auto& row : rows) {
        for (const std::string& room : row.rooms) {
            const std::optional<SoundId> music = RoomMusic(room);
            ASSERT_TRUE(music.has_value()) << room;
            EXPECT_EQ(music->index, row.music.index) << room;
        }
    }
    for (const char* none : {"room_casino", "modeloPrimeiroMundo1", "modeloFaseChefe", "room_level50", "room_map11",
                             "room_level", "Room_title", "room_story_boss5", "room_level_final2", ""})
        EXPECT_FALSE(RoomMusic(none).has_value()) << none;
}

// A room whose name has no row keeps the tune, and, with sound on, starts it again.
TEST(RoomMusic, ARoomWithoutARowKeepsTheTune) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.Frames(2);
    play.ForgetCalls();
    play.Goto(rm::room_casino);
    EXPECT_EQ(Global(play, musica), snd::xFase.index);
    EXPECT_EQ(AudioCalls(play), (std::vector<std::string>{"audio_stop_all()", "audio_play_sound(xFase, 1, 1)",
                                                          "audio_sound_gain(xFase, 1, 1000)"}));
}

} // namespace
