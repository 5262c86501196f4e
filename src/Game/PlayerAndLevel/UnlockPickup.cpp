// The notices of what a beaten boss gave: oCoracaoExtra (a heart more), oNado (swimming),
// oPuloDuplo (the double jump) and oNovoPersonagem (the second character). Made above the room,
// each falls 2 pixels a step to its line on the screen, rests there and shows its congratulation
// in the player's language until the room ends. They change nothing: the boss that makes one
// applies and saves the unlock itself.
#include <string>

#include "Game/Common/ShadowedText.h"
#include "Game/Face/Face.h"

namespace game {

namespace {
// The second character's name, as the character selection labels her.
constexpr const char* kSecondCharacter = "Pipa";

struct Notice {
    // The pickup rests at view height / stop; its text is centred at view height / text.
    double stop, text;
    std::string english, portuguese;
};

const Notice kHeart{3, 2, "Congratulations!#Your energy has been increased by +1 heart",
                    "Parabéns!#Sua energia foi aumentada por +1 coração"};
const Notice kSwim{3, 2, "Congratulations!#You now have the ability to swim",
                   "Parabéns!#Agora você tem a habilidade de nadar"};
const Notice kDoubleJump{3, 2, "Congratulations!#Now you can Double-Jump",
                         "Parabéns!#Agora você pode dar Pulo-Duplo"};
const Notice kNewCharacter{
    1.5, 1.16,
    std::string("Congratulations!#Now you can play as ") + kSecondCharacter + "#(Just go to inventory to select her)",
    std::string("Parabéns!#Agora você pode jogar com ") + kSecondCharacter + "#(Vá ao inventário para selecioná-la)"};

constexpr double kAnimationSpeed = 0.3;
constexpr int kFall = 2;

void Create(Inst self) {
    self[image_speed] = kAnimationSpeed;
    self[escreve] = 0;
}

void Step(Inst self, const Notice& notice) {
    if (self[y] < global[view_hview][0] / notice.stop)
        self[y] += kFall;
    else
        self[escreve] = 1;
}

// In room coordinates from the view's size alone: mid-screen while view 0 is at the room's
// corner. Any language but the two draws no text.
void Draw(Inst self, const Notice& notice) {
    fn::draw_self();
    if (!self[escreve]) return;
    SetFloatingTextFont();
    const Value across = global[view_wview][0] / 2;
    const Value down = global[view_hview][0] / notice.text;
    if (global[idioma] == "ingles") DrawShadowedText(across, down, Value(notice.english.c_str()), Value(1));
    if (global[idioma] == "portugues") DrawShadowedText(across, down, Value(notice.portuguese.c_str()), Value(1));
    fn::draw_set_alpha(1);
}
} // namespace

GAME_EVENT(oCoracaoExtra, Create_0) { Create(self); }
GAME_EVENT(oNado, Create_0) { Create(self); }
GAME_EVENT(oPuloDuplo, Create_0) { Create(self); }
GAME_EVENT(oNovoPersonagem, Create_0) { Create(self); }

GAME_EVENT(oCoracaoExtra, Step_0) { Step(self, kHeart); }
GAME_EVENT(oNado, Step_0) { Step(self, kSwim); }
GAME_EVENT(oPuloDuplo, Step_0) { Step(self, kDoubleJump); }
GAME_EVENT(oNovoPersonagem, Step_0) { Step(self, kNewCharacter); }

GAME_EVENT(oCoracaoExtra, Draw_0) { Draw(self, kHeart); }
GAME_EVENT(oNado, Draw_0) { Draw(self, kSwim); }
GAME_EVENT(oPuloDuplo, Draw_0) { Draw(self, kDoubleJump); }
GAME_EVENT(oNovoPersonagem, Draw_0) { Draw(self, kNewCharacter); }

} // namespace game
