/*
 * Turns the painter name of a sprite or background into a finished image. Paint_Sprite and
 * Paint_Background look the name up in one fixed table, then hand the painter to PaintOne, which
 * gives it a new surface and reads the pixels back. The painter receives its whole input through a
 * PaintFrame, whose Label and TextPage fetch the texts to draw.
 */
#include "Tool/Paint.h"

#include <stdexcept>

namespace {
struct PainterName {
    const char* name;
    Painter paint;
};

// Names match exactly, case included, and the first match wins. A painter declared in Paint.h can
// be named by a manifest only once it has an entry here.
constexpr PainterName kPainters[] = {
    {"mapnode", Paint_MapNode},       {"mapcursor", Paint_MapCursor},   {"mapsea", Paint_MapSea},
    {"mapscenery", Paint_MapScenery}, {"mapwater", Paint_MapWater},     {"torch", Paint_Torch},
    {"maptiles", Paint_MapTiles},     {"button", Paint_Button},         {"highlight", Paint_Highlight},
    {"icon", Paint_Icon},             {"choice", Paint_Choice},         {"window", Paint_Window},
    {"title", Paint_Title},           {"intro", Paint_Intro},           {"logo", Paint_Logo},
    {"nameline", Paint_NameLine},     {"logo2", Paint_Logo2},           {"touchkey", Paint_TouchKey},
    {"platform", Paint_Platform},     {"marker", Paint_Marker},         {"ladder", Paint_Ladder},
    {"coin", Paint_Coin},             {"specialcoin", Paint_SpecialCoin}, {"sparkle", Paint_Sparkle},
    {"checkpoint", Paint_Checkpoint}, {"portal", Paint_Portal},         {"powerup", Paint_PowerUp},
    {"powerlabel", Paint_PowerLabel}, {"bonusitem", Paint_BonusItem},   {"life", Paint_Life},
    {"items", Paint_Items},           {"slot", Paint_Slot},             {"player", Paint_Player},
    {"enemy", Paint_Enemy},           {"frog", Paint_Frog},             {"eagle", Paint_Eagle},
    {"octopus", Paint_Octopus},       {"tentacle", Paint_Tentacle},     {"bear", Paint_Bear},
    {"paw", Paint_Paw},               {"alien", Paint_Alien},           {"ray", Paint_Ray},
    {"projectile", Paint_Projectile}, {"shockwave", Paint_Shockwave},   {"aim", Paint_Aim},
    {"story", Paint_Story},           {"transition", Paint_Transition}, {"credits", Paint_Credits},
    {"help", Paint_Help},             {"banner", Paint_Banner},         {"glow", Paint_Glow},
    {"snow", Paint_Snow},             {"rain", Paint_Rain},             {"liquid", Paint_Liquid},
    {"splash", Paint_Splash},         {"sunrays", Paint_SunRays},       {"cloud", Paint_Cloud},
    {"dust", Paint_Dust},             {"lamppost", Paint_LampPost},     {"cardback", Paint_CardBack},
    {"cardface", Paint_CardFace},     {"sky", Paint_Sky},               {"castlewall", Paint_CastleWall},
    {"hills", Paint_Hills},           {"bushes", Paint_Bushes},         {"columns", Paint_Columns},
    {"pattern", Paint_Pattern},       {"sparkles", Paint_Sparkles},     {"terraintiles", Paint_TerrainTiles},
};

Image PaintOne(const Game& game, Painter paint, int width, int height, int frame, int frames, const std::string& name,
               const ManifestRecord& args, const std::vector<std::string>* labels) {
    CairoSurface surface = Image_NewSurface(width, height);
    CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
    // Filled by position, so the order must follow PaintFrame's fields: the four ints in a row
    // would swap without a compile error. It holds references and the raw context, so a painter
    // must not keep it after returning.
    const PaintFrame request{game, cr.get(), width, height, frame, frames, name, args, labels};
    paint(request);
    // The context is released first, so drawing has ended when the pixels are read.
    cr.reset();
    return Image_FromSurface(surface.get());
}
} // namespace

std::string PaintFrame::Label() const {
    // Backgrounds pass null labels, and a sprite may have fewer labels than frames: with three
    // labels, frame 3 gets the empty string.
    return labels && frame < static_cast<int>(labels->size()) ? (*labels)[frame] : std::string();
}

Painter Paint_Find(const std::string& name) {
    for (const PainterName& p : kPainters)
        if (name == p.name) return p.paint;
    return nullptr;
}

Image Paint_Sprite(const Game& game, const SpriteAsset& sprite, int frame) {
    const Painter paint = Paint_Find(sprite.painter);
    // The record must be set even for a wrong name, and Fail must not return, since paint is
    // called next.
    if (!paint) sprite.record->Fail("no painter \"" + sprite.painter + "\"");
    return PaintOne(game, paint, sprite.width, sprite.height, frame, sprite.frames, sprite.name, *sprite.record,
                    &sprite.labels);
}

Image Paint_Background(const Game& game, const BackgroundAsset& background) {
    const Painter paint = Paint_Find(background.painter);
    if (!paint) background.record->Fail("no painter \"" + background.painter + "\"");
    // A background is frame 0 of 1, so Phase() gives 0 and, without labels, Label() is empty.
    return PaintOne(game, paint, background.width, background.height, 0, 1, background.name, *background.record, nullptr);
}

// The result refers into game.texts, so it lasts only as long as that entry. Pages are found by
// number, not position, so gaps in the numbering are allowed.
const std::vector<std::string>& PaintFrame::TextPage(const std::string& file, int page) const {
    const auto pages = game.texts.find(file);
    if (pages == game.texts.end()) throw ManifestError("texts/" + file + ": not loaded");
    const auto found = pages->second.find(page);
    if (found == pages->second.end()) throw ManifestError("texts/" + file + ": no page @" + std::to_string(page));
    return found->second;
}
