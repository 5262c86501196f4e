// The overlay's music fade on the real game.win, from the audio log: silence over one second when
// leaving a room during play while the second level is locked, full volume at once at the end, both
// only while the music plays unpaused; and the gain stepping as the mixer steps it.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::Play;
using tarn::test::RoomMusicUnderWay;
using tarn::test::StartChange;

// The music stand-in: a sound held in memory, so that a pause acts at once (a stream paused before
// its worker has started it starts playing all the same).
constexpr SoundId kMusic = snd::xJump;
// A destination without a title (the room changes in the 34th event) and without music of its own
// (no oMusica starts another tune there), whose arrival the overlay does not exclude.
constexpr RoomId kQuietRoom = rm::room_history_text;

// One audio_sound_gain call: the frame it was made in, the level and the time.
struct Gain {
    int frame;
    double level, milliseconds;
    bool operator==(const Gain&) const = default;
};
void PrintTo(const Gain& g, std::ostream* out) {
    *out << "{frame " << g.frame << ", level " << g.level << ", " << g.milliseconds << " ms}";
}

std::vector<Gain> GainsOf(const Play& play) {
    std::vector<Gain> gains;
    for (const auto& call : play.CallsOf("audio_sound_gain")) {
        EXPECT_EQ(call.args.at(0), kMusic) << "the call names musica";
        gains.push_back({call.frame, call.args.at(1).AsReal().raw(), call.args.at(2).AsReal().raw()});
    }
    return gains;
}

struct MusicCase {
    const char* name;
    RoomId from, to;
    std::optional<std::string> save;
    bool paused;
    std::vector<Gain> gains;
    int events; // until the overlay is gone
};

TEST(TransicaoMusic, FadesWhileLevelTwoIsLockedAndRestoresAtTheEnd) {
    const std::string locked = "[Levels]\nLevel2=0\n", open = "[Levels]\nLevel2=1\n";
    const Gain fade{0, 0, 1000};
    const std::vector<MusicCase> cases = {
        {"leaving a level", rm::room_level3, kQuietRoom, locked, false, {fade, {68, 1, 0}}, 68},
        {"no save file", rm::room_level3, kQuietRoom, {}, false, {fade, {68, 1, 0}}, 68},
        {"level 2 open", rm::room_level3, kQuietRoom, open, false, {{68, 1, 0}}, 68},
        {"leaving the title", rm::room_title, kQuietRoom, locked, false, {{68, 1, 0}}, 68},
        {"arriving in the difficulty menu", rm::room_level3, rm::room_difficulty, locked, false, {fade}, 68},
        {"arriving in room_idioma", rm::room_level3, rm::room_idioma, locked, false, {fade}, 68},
        {"music paused", rm::room_level3, kQuietRoom, locked, true, {}, 68},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The room's own music is the stand-in, kept as in a restart of the room.
        Play play({.room = c.from, .saveFile = c.save, .setUp = [&c] { RoomMusicUnderWay(kMusic, c.from); }});
        play.StartMusic(kMusic);
        if (c.paused) play.PauseMusic();
        ASSERT_TRUE(StartChange(play, c.to));
        play.Frames(c.events);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        EXPECT_EQ(GainsOf(play), c.gains);
    }
}

// audio_sound_gain over 1000 ms moves the gain in equal steps, one a frame: 1000 / 16 = 62 frames at
// the room speed of 60 (a frame counted as 1000 / 60 whole milliseconds); 0 ms sets it at once.
TEST(TransicaoMusic, TheGainStepsOverFramesAndZeroMillisecondsActsAtOnce) {
    Play play({.room = rm::room_level3, .setUp = [] { RoomMusicUnderWay(kMusic, rm::room_level3); }});
    play.StartMusic(kMusic);
    const auto gain = [] { return CallNamed("audio_sound_get_gain", {kMusic.index}).Real(); };
    ASSERT_TRUE(StartChange(play, kQuietRoom));
    EXPECT_DOUBLE_EQ(gain(), 1);
    constexpr double step = 1.0 / 62;
    for (const int frame : {1, 31, 61}) {
        play.Frames(frame - play.FrameCount());
        EXPECT_NEAR(gain(), 1 - frame * step, 1e-5) << frame;
    }
    play.Frames(1);
    EXPECT_NEAR(gain(), 0, 1e-5);
    play.Frames(5);
    EXPECT_NEAR(gain(), 0, 1e-5);
    play.Frames(1);
    ASSERT_EQ(play.FrameCount(), 68);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_DOUBLE_EQ(gain(), 1) << "restored within the overlay's last frame";
}
} // namespace
