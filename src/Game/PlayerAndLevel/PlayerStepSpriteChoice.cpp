// oPlayer's Step section: the facing and the sprite. The state (lost, won, on the ground walking,
// crouching or standing, in the air swimming, on a ladder, rising, falling or in a double jump)
// picks one of the game's fixed player sprites by character and suit; characters 0 and 1 have all
// ten states in each suit, character 2 only seven and no suit. A state without a sprite, or a
// character other than 0, 1 and 2, leaves the sprite shown. The mask stays the object's.
#include <array>
#include <optional>

#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Game/PlayerAndLevel/PlayerSuit.h"

namespace game::player {
namespace {

// The falling double jump is a state of its own: the low-gravity suit shows its falling sprite.
enum State {
    kStanding,
    kWalking,
    kCrouching,
    kOnALadder,
    kSwimming,
    kRising,
    kFalling,
    kDoubleJumpRising,
    kDoubleJumpFalling,
    kWon,
    kLost,
    kStateCount
};

using Row = std::array<std::optional<SpriteId>, kStateCount>;

// One suit of character 0 or 1: the sprites "sPlayer" + suit + state + character, the falling
// double jump given apart.
#define PLAYER_SUIT_ROW(suit, character, doubleJumpFalling)                                                  \
    Row {                                                                                                    \
        spr::sPlayer##suit##character, spr::sPlayer##suit##Andando##character,                               \
            spr::sPlayer##suit##Abaixado##character, spr::sPlayer##suit##Escada##character,                  \
            spr::sPlayer##suit##Nadando##character, spr::sPlayer##suit##Pulando##character,                  \
            spr::sPlayer##suit##Caindo##character, spr::sPlayer##suit##PuloDuplo##character,                 \
            spr::sPlayer##suit##doubleJumpFalling##character, spr::sPlayer##suit##Ganhou##character,         \
            spr::sPlayer##suit##Perdeu##character                                                            \
    }
#define PLAYER_SUITS(character)                                                                              \
    {                                                                                                        \
        PLAYER_SUIT_ROW(, character, PuloDuplo), PLAYER_SUIT_ROW(Macaco, character, PuloDuplo),              \
            PLAYER_SUIT_ROW(Tigre, character, PuloDuplo), PLAYER_SUIT_ROW(Abelha, character, Caindo),        \
            PLAYER_SUIT_ROW(Tartaruga, character, PuloDuplo)                                                 \
    }

constexpr int kSuitCount = 5;
// By character (0, 1), suit (none, "power1" to "power4") and state.
constexpr std::array<std::array<Row, kSuitCount>, 2> kSuited = {{PLAYER_SUITS(), PLAYER_SUITS(2)}};
#undef PLAYER_SUITS
#undef PLAYER_SUIT_ROW

// Character 2: no double jump, won or lost sprite.
constexpr Row kThird = {spr::sPlayer3,       spr::sPlayerAndando3, spr::sPlayerAbaixado3,
                        spr::sPlayerEscada3, spr::sPlayerNadando3, spr::sPlayerPulando3,
                        spr::sPlayerCaindo3, std::nullopt,         std::nullopt,
                        std::nullopt,        std::nullopt};

// "power1" to "power4" as 1 to 4 (compared in that order), anything else 0.
int SuitNumber() {
    constexpr std::array<const char*, kSuitCount> kNames = {"", "power1", "power2", "power3", "power4"};
    for (int suit = 1; suit < kSuitCount; ++suit)
        if (Suit(kNames[suit])) return suit;
    return 0;
}

std::optional<SpriteId> SpriteFor(int character, State state) {
    if (character == 2) return kThird[state];
    if (character != 0 && character != 1) return std::nullopt;
    return kSuited[character][SuitNumber()][state];
}

bool InADoubleJump(Inst self) {
    return self[jumps] < self[jumpsMax] - 1;
}

State OnTheGround(Inst self) {
    if (self[hsp] != 0 && (Trunc(self[key_right]) > 0 || self[key_left] != 0)) return kWalking;
    if (self[key_down]) return kCrouching;
    return kStanding;
}

// Rising, water comes before the ladder; otherwise the ladder first.
State InTheAir(Inst self) {
    if (self[vsp] < 0) {
        if (global[swim]) return kSwimming;
        if (self[ladder]) return kOnALadder;
        return InADoubleJump(self) ? kDoubleJumpRising : kRising;
    }
    if (self[ladder]) return kOnALadder;
    if (global[swim]) return kSwimming;
    return InADoubleJump(self) ? kDoubleJumpFalling : kFalling;
}

State ChooseState(Inst self) {
    if (global[perdeu]) return kLost;
    if (global[ganhou]) return kWon;
    if (self[move] != 0) self[image_xscale] = self[move] * self[tamanho];
    return OnGround(self) ? OnTheGround(self) : InTheAir(self);
}

} // namespace

void StepSpriteChoice(Inst self) {
    if (const std::optional<SpriteId> sprite = SpriteFor(Trunc(global[g::player]), ChooseState(self)))
        self[sprite_index] = *sprite;
}

std::optional<SpriteId> StandingSprite(int character) {
    return SpriteFor(character, kStanding);
}

} // namespace game::player
