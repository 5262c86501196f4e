// oMemoryGameControl: the memory-card stage's controller. Its Create sets the stage's globals and
// deals the twelve cards, each shape on two, by drawing shapes until one has a card left; its
// system event is the game's gamepad handler.
#include "Game/Face/Face.h"
#include "Game/MemoryGame/MemoryShapes.h"
#include "Game/Menus/GamepadConnection.h"
#include "Game/Menus/GamepadSetUp.h"

namespace game {
using namespace memory;

namespace {
constexpr int kHeight = 2, kFirstX = 90, kFirstY = 90, kSecondY = 290, kStepX = 130;
constexpr int kAttempts = 5, kPairs = 6;
constexpr int kLastShape = 5;

void SetUpStage() {
    global[selectionNumber] = 0;
    global[memoryCount] = 0;
    global[memoryTotal] = kPairs;
    ClearMatch();
    global[can_select] = 1;
    global[flipAttempts] = kAttempts;
}

void DrawShape(Inst self) {
    fn::randomize();
    self[v::r] = fn::irandom(kLastShape);
}

// Tries shape r for the card until one has fewer than two cards dealt.
void GiveShape(Inst self, const Target& card) {
    while (self[found] == 0) {
        const Shape& shape = Shapes()[Trunc(self[v::r])];
        if (self[shape.counter] < 2) {
            card[v::type] = shape.type;
            self[found] = 1;
            self[shape.counter] += 1;
        } else {
            DrawShape(self);
            self[found] = 0;
        }
    }
}

void DealCard(Inst self) {
    const Value card = fn::instance_create(self[xx], self[yy], obj::oCarta);
    const int32_t b = Trunc(self[v::b]);
    self[carta][b] = card;
    fn::show_debug_message(Value("Carta") + fn::string(self[v::b]) + ": " + fn::string(self[carta][b]));
    self[botao][b] = fn::instance_create(self[xx], self[yy], obj::oHitMemoria);
    self[posicaoX][b] = self[xx];
    self[posicaoY][b] = self[yy];
    self[v::b] += 1;
    GiveShape(self, Of(card));
    DrawShape(self);
    self[found] = 0;
    self[xx] += kStepX;
}

void Deal(Inst self) {
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kColumns; ++column) DealCard(self);
        self[xx] = kFirstX;
        self[yy] = kSecondY;
    }
}
} // namespace

GAME_EVENT(oMemoryGameControl, Create_0) {
    SetUpStage();
    self[width] = kColumns;
    self[height] = kHeight;
    for (const Shape& shape : Shapes()) self[shape.counter] = 0;
    self[xx] = kFirstX;
    self[yy] = kFirstY;
    self[found] = 0;
    DrawShape(self);
    self[v::b] = 0;
    self[mpos] = 0;
    Deal(self);
    self[mEntrouJogoMemoria] = 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "entrou_jogo_memoria", "extended", self[mEntrouJogoMemoria]);
    SetUpGamepad();
    for (const auto flag : {moveAnalogicoEsquerda, moveAnalogicoDireita, moveAnalogicoCima, moveAnalogicoBaixo,
                            apertaAnalogicoEsquerda, apertaAnalogicoDireita, apertaAnalogicoCima, apertaAnalogicoBaixo})
        self[flag] = 0;
}

GAME_EVENT(oMemoryGameControl, Other_75) {
    OnGamepadConnection();
}

} // namespace game
