// What the HUD's bars share: the player's language, their font and shadowed texts, their
// box and the special-coin slots.
#include "Game/Common/ShadowedText.h"
#include "Game/Face/Constants.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/Hud.h"

namespace game {
namespace {
constexpr double kBarHeight = 70;
constexpr double kSlotsFromTheLeft = 30, kSlotsApart = 52, kSlotsFromTheTop = 75;
} // namespace

Language PlayersLanguage() {
    static constexpr const char *kEnglish = "ingles", *kPortuguese = "portugues";
    // The result is compared by address, not by text: it must be one of the two pointers passed
    // in, and anything else, null included, counts as Other.
    const char* language = InLanguage(kEnglish, kPortuguese);
    return language == kEnglish ? Language::English : language == kPortuguese ? Language::Portuguese : Language::Other;
}

void SetHudFont() {
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
}

void DrawHudText(const Value& x, const Value& y, const char* words, const Value& more) {
    // InLanguage can give null for the words; `more` is then dropped too, so no number stands
    // without its label.
    if (!words) return;
    DrawShadowedText(x, y, Value(words) + more, Value(1));
}

void DrawBarBox(const PictureEdges& edges, int colour, double alpha) {
    // Alpha and colour stay set after the box, so a caller passing 0.3 must put alpha back to 1.
    fn::draw_set_alpha(alpha);
    fn::draw_set_colour(colour);
    fn::draw_rectangle(edges.left, edges.top, edges.right, edges.top + kBarHeight, false);
}

void DrawSpecialCoinSlots(Inst self, const PictureEdges& edges) {
    if (global[room] == rm::room_level10) return;
    Real offset = kSlotsFromTheLeft;
    for (int slot = 0; slot < save::kSpecialCoins; ++slot) {
        // The coin's element is itself the sub-image, so the 1 stored on pickup switches the
        // picture; slots start at 30, 82 and 134.
        fn::draw_sprite(spr::sHUDMoedasEspeciais, self[pegouMoeda][slot], edges.left + offset,
                        edges.top + kSlotsFromTheTop);
        offset += kSlotsApart;
    }
    self[espacosMoeda] = offset;
    self[intervaloMoeda] = kSlotsApart;
    self[j] = save::kSpecialCoins;
}

} // namespace game
