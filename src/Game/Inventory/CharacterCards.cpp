// The two character cards, oSelecionaPlayer (the boy, character 0) and oSelecionaPlayer2 (the girl,
// character 1, locked until the last boss has been beaten: "desbloqueaveis"/"Menina" 1). A card shows
// its character standing in the suit worn and a frame when it is the chosen one.
#include "Game/Common/Sound.h"
#include "Game/Inventory/InventoryScreen.h"
#include "Game/Inventory/Items.h"
#include "Game/PlayerAndLevel/PlayerSuit.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace items {
namespace {
constexpr int kLockedFrame = 1;
// The character stands at half size in the lower left corner of the card, beside its name.
constexpr double kCharacterX = 24, kCharacterY = 144, kCharacterScale = 0.5;

void CreateCard(Inst card, int character, bool open) {
    card[personagem] = character;
    card[image_speed] = 0;
    card[image_index] = open ? 0 : kLockedFrame;
}

bool IsOpen(Inst card) {
    return card[image_index] != kLockedFrame;
}

void DrawCard(Inst card) {
    fn::draw_self();
    if (!IsOpen(card)) return;
    if (const std::optional<SpriteId> standing = player::StandingSprite(CardCharacter(card)))
        fn::draw_sprite_ext(*standing, 0, card[x] + kCharacterX, card[y] + kCharacterY, kCharacterScale,
                            kCharacterScale, 0, c_white, 1);
    if (!(global[g::player] == card[personagem])) return;
    fn::draw_set_colour(c_white);
    const Value right = card[x] + fn::sprite_get_width(card[sprite_index]) - 1;
    const Value bottom = card[y] + fn::sprite_get_height(card[sprite_index]) - 1;
    fn::draw_rectangle(card[x], card[y], right, bottom, true);
}

// A click on a card highlights it and chooses it.
void ClickCard(Inst card) {
    Of(obj::oInventory)[mpos] = kFirstCard + CardCharacter(card);
    ChooseCharacter(card);
}

} // namespace

int CardCharacter(Inst card) {
    return Trunc(card[personagem]);
}

const char* CardName(Inst card) {
    return CardCharacter(card) == 0 ? "Pulo" : "Pipa";
}

std::string CardState(Inst card) {
    const bool portuguese = InPortuguese();
    if (!IsOpen(card)) return portuguese ? "Bloqueada" : "Locked";
    if (global[g::player] == card[personagem]) return portuguese ? "Escolhido" : "Chosen";
    return (portuguese ? "Jogar com " : "Play as ") + std::string(CardName(card));
}

void ChooseCharacter(Inst card) {
    if (!IsOpen(card) || global[g::player] == card[personagem]) return;
    global[g::player] = card[personagem];
    {
        const save::Bracket file;
        file.Write(save::kPlayer, global[g::player]);
        file.Write(save::kPowerUp, global[playerPoweredUp]);
    }
    PlayEffect(snd::xSelect);
}

} // namespace items

GAME_EVENT(oSelecionaPlayer, Create_0) {
    items::CreateCard(self, 0, true);
}

GAME_EVENT(oSelecionaPlayer2, Create_0) {
    bool open;
    {
        const save::Bracket file;
        open = file.Read(save::kMenina) == 1;
    }
    items::CreateCard(self, 1, open);
}

GAME_EVENT(oSelecionaPlayer, Mouse_4) {
    items::ClickCard(self);
}

GAME_EVENT(oSelecionaPlayer2, Mouse_4) {
    items::ClickCard(self);
}

GAME_EVENT(oSelecionaPlayer, Draw_0) {
    items::DrawCard(self);
}

GAME_EVENT(oSelecionaPlayer2, Draw_0) {
    items::DrawCard(self);
}

} // namespace game
