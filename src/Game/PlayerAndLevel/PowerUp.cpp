// The power-ups oPowerUp to oPowerUp4: touching one puts the player in its suit (three movement
// variables from the player's own, the suit's standing sprite, playerPoweredUp); its label then
// rises above the player and fades for three seconds before the power-up removes itself. One code,
// with a row each of what differs. They never open the save file: the level save writes the suit.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Collectables.h"

namespace game {

namespace {
struct PowerUp {
    const char* suit; // playerPoweredUp
    // The player's variables that jumpsMax, moveSpeed and jumpSpeed take.
    InstanceVar<VarKind::Real> jumps, move, jump;
    SpriteId sprites[2]; // the standing sprite of characters 0 and 1
    int label;           // its frame of sTextPower
    ObjectId burst;
};

constexpr PowerUp kMonkey{"power1", jumpsMaxNormal, moveSpeedNormal, jumpSpeedPowerUp,
                          {spr::sPlayerMacaco, spr::sPlayerMacaco2}, 0, obj::oPegaPowerUp};
constexpr PowerUp kTiger{"power2", jumpsMaxNormal, moveSpeedPowerUp, jumpSpeedNormal,
                         {spr::sPlayerTigre, spr::sPlayerTigre2}, 1, obj::oPegaPowerUp2};
constexpr PowerUp kBee{"power3", jumpsMaxPowerUp, moveSpeedNormal, jumpSpeedVoa,
                       {spr::sPlayerAbelha, spr::sPlayerAbelha2}, 2, obj::oPegaPowerUp3};
constexpr PowerUp kTurtle{"power4", jumpsMaxNormal, moveSpeedNormal, jumpSpeedNormal,
                          {spr::sPlayerTartaruga, spr::sPlayerTartaruga2}, 3, obj::oPegaPowerUp4};

constexpr int kLabelSeconds = 3;
constexpr int kLabelLift = 32;
constexpr double kRise = 0.3;
constexpr double kFade = 0.005;
constexpr int kInFrontOfThePlayer = -11;

void Create(Inst self) {
    self[image_speed] = collectable::kAnimationSpeed;
    self[posicaoPowerX] = Of(obj::oPlayer)[x];
    self[posicaoPowerY] = Of(obj::oPlayer)[y];
    self[incremento] = 0;
    self[mostraPontos] = 0;
    self[ALPHA] = 1;
}

// Only characters 0 and 1 have suit sprites; another leaves the player's sprite as it was.
void PutOnTheSuit(Inst wearer, const PowerUp& powerUp) {
    wearer[jumpsMax] = wearer[powerUp.jumps];
    wearer[moveSpeed] = wearer[powerUp.move];
    wearer[jumpSpeed] = wearer[powerUp.jump];
    const int32_t character = Trunc(global[g::player]);
    if (character == 0 || character == 1) wearer[sprite_index] = powerUp.sprites[character];
}

// Without a sprite (and so without a shape) the power-up is met no more.
void Collect(Inst self, const PowerUp& powerUp) {
    if (fn::instance_exists(obj::oTransicao)) return;
    for (Inst wearer : With(obj::oPlayer)) PutOnTheSuit(wearer, powerUp);
    global[playerPoweredUp] = powerUp.suit;
    PlayEffect(snd::xItemPowerup);
    self[posicaoPowerX] = Of(obj::oPlayer)[x];
    self[posicaoPowerY] = Of(obj::oPlayer)[y];
    self[depth] = kInFrontOfThePlayer;
    self[sprite_index] = -1;
    self[mostraPontos] = 1;
    self[alarm][0] = global[room_speed] * kLabelSeconds;
    if (global[detalhes]) fn::instance_create(self[x], self[y], powerUp.burst);
}

// Each frame draws the label where the frame before put it, so it trails the player by a frame.
void Draw(Inst self, const PowerUp& powerUp) {
    if (!self[mostraPontos]) {
        fn::draw_self();
        return;
    }
    fn::draw_set_alpha(self[ALPHA]);
    fn::draw_sprite(spr::sTextPower, powerUp.label, self[posicaoPowerX], self[posicaoPowerY] - kLabelLift);
    fn::draw_set_alpha(1);
    self[incremento] += kRise;
    self[posicaoPowerX] = Of(obj::oPlayer)[x];
    self[posicaoPowerY] = Of(obj::oPlayer)[y] - self[incremento];
    self[ALPHA] -= kFade;
}
} // namespace

GAME_EVENT(oPowerUp, Create_0) { Create(self); }
GAME_EVENT(oPowerUp2, Create_0) { Create(self); }
GAME_EVENT(oPowerUp3, Create_0) { Create(self); }
GAME_EVENT(oPowerUp4, Create_0) { Create(self); }

GAME_EVENT(oPowerUp, Collision_186) { Collect(self, kMonkey); }
GAME_EVENT(oPowerUp2, Collision_186) { Collect(self, kTiger); }
GAME_EVENT(oPowerUp3, Collision_186) { Collect(self, kBee); }
GAME_EVENT(oPowerUp4, Collision_186) { Collect(self, kTurtle); }

GAME_EVENT(oPowerUp, Alarm_0) { fn::instance_destroy(); }
GAME_EVENT(oPowerUp2, Alarm_0) { fn::instance_destroy(); }
GAME_EVENT(oPowerUp3, Alarm_0) { fn::instance_destroy(); }
GAME_EVENT(oPowerUp4, Alarm_0) { fn::instance_destroy(); }

GAME_EVENT(oPowerUp, Draw_0) { Draw(self, kMonkey); }
GAME_EVENT(oPowerUp2, Draw_0) { Draw(self, kTiger); }
GAME_EVENT(oPowerUp3, Draw_0) { Draw(self, kBee); }
GAME_EVENT(oPowerUp4, Draw_0) { Draw(self, kTurtle); }

} // namespace game
