// The player's sprite and facing on the real game: every state by suit and character through the
// Step's sprite section with the state's variables set, checked against the game's sprite names;
// then on room_level0 as a player plays it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Files/Sprite/Sprite_Main.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// What shows before the section runs: a sprite no state gives.
constexpr SpriteId kShownBefore = spr::sWall;

// A state as the variables the section reads. jumpsUsed: the jumps spent of jumpsMax 2.
struct StateCase {
    const char* name;
    const char* word; // "" standing; "PuloDuplo*" is the falling double jump
    bool ground;
    double hspeed = 0, right = 0, left = 0, down = 0, vspeed = 0;
    int swimming = 0, onLadder = 0, jumpsUsed = 0, lost = 0, won = 0;
};

const StateCase kStates[] = {
    {"standing", "", true},
    {"walking right", "Andando", true, 2, 1},
    {"walking left", "Andando", true, -2, 0, -1},
    {"walking with down held", "Andando", true, 2, 1, 0, 1},
    {"walking into a wall (hsp 0)", "", true, 0, 1},
    {"sliding with no key", "", true, 1},
    {"crouching", "Abaixado", true, 0, 0, 0, 1},
    {"crouching while sliding", "Abaixado", true, 1, 0, 0, 1},
    {"rising", "Pulando", false, 0, 0, 0, 0, -3, 0, 0, 1},
    {"falling", "Caindo", false, 0, 0, 0, 0, 3, 0, 0, 1},
    {"at rest in the air", "Caindo", false, 0, 0, 0, 0, 0, 0, 0, 1},
    {"rising from the ground's jumps", "Pulando", false, 0, 0, 0, 0, -3},
    {"double jump rising", "PuloDuplo", false, 0, 0, 0, 0, -3, 0, 0, 2},
    {"double jump falling", "PuloDuplo*", false, 0, 0, 0, 0, 3, 0, 0, 2},
    {"swimming up", "Nadando", false, 0, 0, 0, 0, -1, 1},
    {"swimming down", "Nadando", false, 0, 0, 0, 0, 1, 1},
    {"climbing up", "Escada", false, 0, 0, 0, 0, -2, 0, 1},
    {"climbing down", "Escada", false, 0, 0, 0, 0, 2, 0, 1},
    {"up in water on a ladder", "Nadando", false, 0, 0, 0, 0, -2, 1, 1},
    {"down in water on a ladder", "Escada", false, 0, 0, 0, 0, 2, 1, 1},
    {"won", "Ganhou", true, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1},
    {"lost", "Perdeu", false, 0, 0, 0, 0, -3, 0, 0, 2, 1},
    {"lost and won", "Perdeu", true, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
};

struct SuitCase {
    const char* name;
    Value value;
    const char* word;
};

// The sprite the naming rule gives, looked up by name in the game's data (none: -1).
int SpriteNamed(const StateCase& state, const SuitCase& suit, int character) {
    if (character < 0 || character > 2) return -1;
    const std::string suitWord = character == 2 ? "" : suit.word;
    std::string stateWord = state.word;
    if (stateWord == "PuloDuplo*") stateWord = suitWord == "Abelha" ? "Caindo" : "PuloDuplo";
    const std::string suffix = character == 0 ? "" : std::to_string(character + 1);
    return Sprite_Find(("sPlayer" + suitWord + stateWord + suffix).c_str());
}

TEST(PlayerSprite, EveryStateBySuitAndCharacter) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const SuitCase suits[] = {{"power0", "power0", ""},
                              {"power1", "power1", "Macaco"},
                              {"power2", "power2", "Tigre"},
                              {"power3", "power3", "Abelha"},
                              {"power4", "power4", "Tartaruga"},
                              {"empty", "", ""},
                              {"a number", 3, ""}};
    std::set<int> shown;
    for (const StateCase& state : kStates)
        for (const SuitCase& suit : suits)
            for (const double character : {0.0, 1.0, 2.0, 2.7, 3.0, -1.0}) {
                SCOPED_TRACE(testing::Message()
                             << state.name << ", " << suit.name << ", character " << character);
                player[x] = 300;
                player[y] = state.ground ? 448 : 100;
                player[hsp] = state.hspeed;
                player[key_right] = state.right;
                player[key_left] = state.left;
                player[key_down] = state.down;
                player[vsp] = state.vspeed;
                player[ladder] = state.onLadder;
                player[jumpsMax] = 2;
                player[jumps] = 2 - state.jumpsUsed;
                player[move] = 0;
                player[sprite_index] = kShownBefore;
                global[swim] = state.swimming;
                global[perdeu] = state.lost;
                global[ganhou] = state.won;
                global[g::player] = character;
                global[playerPoweredUp] = suit.value;
                play.As(player, [&] { player::StepSpriteChoice(player); });
                const int named = SpriteNamed(state, suit, Trunc(character));
                EXPECT_EQ(player[sprite_index], named >= 0 ? named : kShownBefore.index);
                if (named >= 0) shown.insert(named);
            }
    EXPECT_EQ(shown.size(), 107u) << "every player sprite of the game reached";
    EXPECT_TRUE(play.Errors().empty());
}

// The facing follows move times tamanho, is kept at move 0, and stops turning once lost or won.
TEST(PlayerSprite, TheFacingFollowsMoveUntilTheRunIsLostOrWon) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const struct {
        double move, size;
        int lost, won;
        double facing;
    } cases[] = {{1, 1, 0, 0, 1},  {-1, 1, 0, 0, -1}, {0, 1, 0, 0, -1}, {1, 2, 0, 0, 2},
                 {-1, 1, 1, 0, 2}, {-1, 1, 0, 1, 2},  {-1, 1, 0, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " lost " << c.lost << " won " << c.won);
        player[move] = c.move;
        player[tamanho] = c.size;
        global[perdeu] = c.lost;
        global[ganhou] = c.won;
        play.As(player, [&] { player::StepSpriteChoice(player); });
        EXPECT_EQ(player[image_xscale], c.facing);
    }
}

// A change of state keeps the frame shown when the new sprite has it.
TEST(PlayerSprite, TheFrameGoesOnAcrossAChangeOfState) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    player[x] = 300;
    player[y] = 448;
    player[sprite_index] = spr::sPlayer;
    ASSERT_GT(player[image_number], 5);
    player[image_index] = 5;
    player[hsp] = 2;
    player[key_right] = 1;
    play.As(player, [&] { player::StepSpriteChoice(player); });
    EXPECT_EQ(player[sprite_index], spr::sPlayerAndando.index);
    EXPECT_EQ(player[image_index], 5);
}

// room_level0 as played: standing, walking each way with the facing kept on release, walking with
// down held, walking into the wall (hsp 0: standing), rising and falling.
TEST(PlayerSprite, OnRoomLevel0AsPlayed) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const auto shows = [&](SpriteId sprite, double facing) {
        return player[sprite_index] == sprite.index && player[image_xscale] == facing;
    };
    play.Frames(3);
    EXPECT_TRUE(shows(spr::sPlayer, 1));
    play.Hold(VK_RIGHT);
    play.Frames(10);
    EXPECT_TRUE(shows(spr::sPlayerAndando, 1));
    play.Hold(VK_DOWN);
    play.Frames(3);
    EXPECT_TRUE(shows(spr::sPlayerAndando, 1)) << "walking wins over crouching";
    play.Release(VK_DOWN);
    play.Release(VK_RIGHT);
    play.Hold(VK_LEFT);
    play.Frames(20);
    EXPECT_TRUE(shows(spr::sPlayerAndando, -1));
    play.Frames(120);
    EXPECT_EQ(player[hsp], 0) << "against the room's left wall";
    EXPECT_TRUE(shows(spr::sPlayer, -1));
    play.Release(VK_LEFT);
    play.Frames(10);
    EXPECT_TRUE(shows(spr::sPlayer, -1)) << "the facing kept";
    play.Hold(VK_SPACE);
    play.Frames(2);
    EXPECT_TRUE(shows(spr::sPlayerPulando, -1));
    while (player[vsp] < 0)
        play.Frames(1);
    EXPECT_TRUE(shows(spr::sPlayerCaindo, -1));
    play.Release(VK_SPACE);
}

// A second jump in the air: the double jump's sprite with the unlock saved, rising and falling;
// with "power3" the same rising, and its falling sprite as soon as the rise ends.
TEST(PlayerSprite, TheSecondJumpShowsTheDoubleJump) {
    const struct {
        const char* name;
        const char* save;
        SpriteId rising, falling;
    } cases[] = {
        {"double jump", "[desbloqueaveis]\nPuloDuplo=\"1.000000\"\n", spr::sPlayerPuloDuplo,
         spr::sPlayerPuloDuplo},
        {"power3", "[equipado]\npowerup=\"power3\"\n", spr::sPlayerAbelhaPuloDuplo, spr::sPlayerAbelhaCaindo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .saveFile = c.save, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        play.Frames(2);
        play.Hold(VK_SPACE);
        play.Frames(3);
        play.Release(VK_SPACE);
        play.Frames(1);
        play.Hold(VK_SPACE);
        play.Frames(2);
        EXPECT_EQ(player[sprite_index], c.rising.index);
        while (player[vsp] < 0)
            play.Frames(1);
        EXPECT_EQ(player[sprite_index], c.falling.index);
        play.Release(VK_SPACE);
    }
}

// Lost: the lost sprite. Character 2 has no won sprite and keeps what it showed.
TEST(PlayerSprite, LostShowsTheLostSpriteAndCharacter2KeepsItsSpriteOnAWin) {
    {
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        play.Frames(2);
        global[perdeu] = 1;
        play.Frames(1);
        EXPECT_EQ(play.First(obj::oPlayer)[sprite_index], spr::sPlayerPerdeu.index);
    }
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals({.then = [] { global[g::player] = 2; }})});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    play.Frames(2);
    EXPECT_EQ(player[sprite_index], spr::sPlayer3.index);
    global[ganhou] = 1;
    play.Hold(VK_RIGHT);
    play.Hold(VK_SPACE);
    play.Frames(10);
    EXPECT_EQ(player[sprite_index], spr::sPlayer3.index);
}

} // namespace
} // namespace tarn::test
