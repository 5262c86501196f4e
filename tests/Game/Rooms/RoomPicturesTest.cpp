// Every room of the game as the runner draws it with the game's own code, held against a picture
// kept at half size in tests/golden/rooms, named by the room's index ("room27.png"; a failure names
// the room; scripts/regen-room-pictures writes them anew). One run
// of the game goes to each room in turn, since a start with pixels decodes every texture page;
// before each room the generator is seeded anew and the globals are those that the start-up
// object, the menus and the room music set (the set-up of the game's other tests), so a room's
// picture does not hang on the rooms shown before it. The cases run as one CTest entry
// (tests/CMakeLists.txt), so the run starts once there too.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "Game/ScreenAndAmbience/HudSupport.h"
#include "Game/support/FrameCompare.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"
#include "support/CaseName.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using namespace tarn::test;

// The frames a room runs before its picture: a second of play.
constexpr int kFrames = 60;
// A channel of the half-size picture may differ by this much (the rasteriser's rounding, measured
// over repeated runs of the optimised and the sanitised builds).
constexpr int kTolerance = 1;
constexpr uint32_t kSeed = 90;

struct RoomCase {
    const char* name;
    RoomId room;
};
void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.name;
}

// "room" and the room's index in two digits.
std::string PictureName(RoomId room) {
    char name[16];
    std::snprintf(name, sizeof name, "room%02d", room.index);
    return name;
}

class RoomPicture : public ::testing::TestWithParam<RoomCase> {
public:
    static void SetUpTestSuite() {
        play_ = std::make_unique<Play>(PlayOptions{.pixels = true, .logCalls = false});
    }
    static void TearDownTestSuite() { play_.reset(); }

protected:
    static inline std::unique_ptr<Play> play_;
};

TEST_P(RoomPicture, MatchesItsReference) {
    const RoomCase c = GetParam();
    Play& play = *play_;
    ASSERT_TRUE(play.Running());
    play.As(Inst(), StartUpGlobals());
    play.SeedRandom(kSeed);
    play.Goto(c.room);
    SetControl(play, 1); // as the transition overlay that brings the player into a room leaves it
    const size_t errorsBefore = play.Errors().size();
    play.Frames(kFrames);
    int width = 0, height = 0;
    std::vector<uint32_t> frame = play.Screenshot(width, height);
    ASSERT_EQ(play.Room(), c.room.index) << "the room stays for its frames";
    EXPECT_EQ(play.Errors().size(), errorsBefore) << (play.Errors().empty() ? "" : play.Errors().back());
    frame = HalfSize(frame, width, height);
    ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR "/rooms", PictureName(c.room), width, height, frame, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomPicture,
    ::testing::Values(RoomCase{"room_intro", rm::room_intro}, RoomCase{"room_intro2", rm::room_intro2},
                      RoomCase{"room_idioma", rm::room_idioma}, RoomCase{"room_title", rm::room_title},
                      RoomCase{"room_difficulty", rm::room_difficulty},
                      RoomCase{"room_credits", rm::room_credits}, RoomCase{"room_map1", rm::room_map1},
                      RoomCase{"room_level0", rm::room_level0},
                      RoomCase{"room_history_text", rm::room_history_text},
                      RoomCase{"modeloPrimeiroMundo1", rm::modeloPrimeiroMundo1},
                      RoomCase{"modeloPrimeiroMundo2", rm::modeloPrimeiroMundo2},
                      RoomCase{"modeloPrimeiroMundo3", rm::modeloPrimeiroMundo3},
                      RoomCase{"modeloSegundoMundo", rm::modeloSegundoMundo},
                      RoomCase{"modeloTerceiroMundo", rm::modeloTerceiroMundo},
                      RoomCase{"modeloQuartoMundo", rm::modeloQuartoMundo},
                      RoomCase{"modeloQuintoMundo", rm::modeloQuintoMundo},
                      RoomCase{"modeloFaseChefe", rm::modeloFaseChefe},
                      RoomCase{"room_inventory", rm::room_inventory},
                      RoomCase{"room_memory", rm::room_memory}, RoomCase{"room_casino", rm::room_casino},
                      RoomCase{"room_tutorial", rm::room_tutorial}, RoomCase{"room_story", rm::room_story},
                      RoomCase{"room_story_boss1", rm::room_story_boss1},
                      RoomCase{"room_story_boss2", rm::room_story_boss2},
                      RoomCase{"room_story_boss3", rm::room_story_boss3},
                      RoomCase{"room_story_boss4", rm::room_story_boss4},
                      RoomCase{"room_story_final", rm::room_story_final},
                      RoomCase{"room_story_final_special", rm::room_story_final_special},
                      RoomCase{"room_level1", rm::room_level1}, RoomCase{"room_level2", rm::room_level2},
                      RoomCase{"room_level3", rm::room_level3}, RoomCase{"room_level4", rm::room_level4},
                      RoomCase{"room_level5", rm::room_level5}, RoomCase{"room_level6", rm::room_level6},
                      RoomCase{"room_level7", rm::room_level7}, RoomCase{"room_level8", rm::room_level8},
                      RoomCase{"room_level9", rm::room_level9}, RoomCase{"room_level10", rm::room_level10}),
    CaseName());

} // namespace
