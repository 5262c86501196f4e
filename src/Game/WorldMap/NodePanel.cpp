/*
 * Draws one node's header afresh on each call, choosing the layout by the kind passed in. The
 * entry script first copies its arguments into the instance, and DrawOwnTitle then reads the
 * titles from there. The coin flags and the coin total must already be on the instance, since
 * nothing here opens the save file. The text drawing relies on SetUpTheText having set font and
 * alignment.
 */
#include "Game/WorldMap/NodePanel.h"

#include "Game/Common/ShadowedText.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {
constexpr double kTitleY = 15, kCoinY = -2, kCountX = 90;
constexpr double kFirstCoinX = 10, kCoinStride = 52;
constexpr double kShadowOffset = 3, kShadowAlpha = 0.3;

void SetUpTheText() {
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
}

Value MiddleOfTheView() {
    return global[view_wview][0] / 2;
}

// The text in the player's language; none for another.
const char* InTheLanguage(const char* english, const char* portuguese) {
    if (global[idioma] == "ingles") return english;
    if (global[idioma] == "portugues") return portuguese;
    return nullptr;
}

void DrawTitle(const Value& text) {
    DrawShadowedText(MiddleOfTheView(), kTitleY, text, 1);
}

void DrawOwnTitle(Inst self) {
    if (global[idioma] == "ingles")
        DrawTitle(self[textoENG]);
    else if (global[idioma] == "portugues")
        DrawTitle(self[textoPORT]);
}

void DrawCoins(Inst self) {
    self[espacosMoeda] = kFirstCoinX;
    self[intervaloMoeda] = kCoinStride;
    // Position, stride and counter are instance variables, so they outlast the loop. The coins
    // land at x 10, 62 and 114, and each pegouMoeda entry serves directly as the sprite's frame.
    for (self[j] = 0; self[j] < save::kSpecialCoins; self[j] += 1) {
        fn::draw_sprite(spr::sHUDMoedasEspeciais, Trunc(self[pegouMoeda][Trunc(self[j])]), self[espacosMoeda], kCoinY);
        self[espacosMoeda] += self[intervaloMoeda];
    }
}

Value CountText(Inst self) {
    return Value("x ") + fn::string(self[totalMoedaEspecial]);
}

// Both shadows first, then both texts.
void DrawBonusHeader(Inst self) {
    fn::draw_sprite(spr::sHUDMoedasEspeciais, 1, kFirstCoinX, kCoinY);
    SetUpTheText();
    const char* title = InTheLanguage("Bonus Stage!", "Estágio Bônus!");
    // The coin is already drawn by now; leaving here skips the count as well as the title.
    if (!title) return;
    fn::draw_set_alpha(kShadowAlpha);
    fn::draw_set_colour(c_black);
    // The count at (90, 15) gets its shadow at (93, 18).
    fn::draw_text(kCountX + kShadowOffset, kTitleY + kShadowOffset, CountText(self));
    fn::draw_text(MiddleOfTheView() + kShadowOffset, kTitleY + kShadowOffset, title);
    fn::draw_set_alpha(1);
    fn::draw_set_colour(c_white);
    fn::draw_text(kCountX, kTitleY, CountText(self));
    fn::draw_text(MiddleOfTheView(), kTitleY, title);
}
} // namespace

void scr_mostra_info_fase(const Value& english, const Value& portuguese, const Value& kind) {
    GAME_SCRIPT_FRAME(scr_mostra_info_fase);
    const Inst self = Self();
    self[textoENG] = english;
    self[textoPORT] = portuguese;
    // Replaces the kind that scr_carrega_objeto_fase_mapa stored in tipo; the branches below test
    // the argument.
    self[tipo] = kind;
    if (kind == "inventario") {
        SetUpTheText();
        if (const char* title = InTheLanguage("Inventory", "Inventário")) DrawTitle(title);
    } else if (kind == "normal") {
        DrawCoins(self);
        SetUpTheText();
        DrawOwnTitle(self);
    } else if (kind == "castelo") {
        SetUpTheText();
        DrawOwnTitle(self);
    } else if (kind == "bonus") {
        DrawBonusHeader(self);
    }
}
GAME_SCRIPT_ENTRY(scr_mostra_info_fase)

} // namespace game
