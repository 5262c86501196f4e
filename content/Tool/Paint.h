// The painters: one function per kind of picture, chosen by a sprite's or background's "paint"
// field. A painter draws one frame onto a cleared Cairo context of the asset's size; frames that
// show the same picture must draw it identically (the pages keep it once).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Tool/Image.h"
#include "Tool/Manifest.h"
#include "Tool/Model.h"
#include "Tool/Style.h"

struct PaintFrame {
    const Game& game;
    cairo_t* cr;
    int width, height;
    int frame, frames;
    const std::string& name;
    const ManifestRecord& args;
    const std::vector<std::string>* labels; // per frame, sprites only

    // The painter's argument, or the fallback.
    std::string Arg(const std::string& key, const std::string& fallback = "") const {
        return args.Text(key, fallback);
    }
    int IntArg(const std::string& key, int fallback) const { return args.Int(key, fallback); }
    // The frame's label ("" for a blank frame).
    std::string Label() const;
    // 0..1 through the loop.
    double Phase() const { return frames > 1 ? static_cast<double>(frame) / frames : 0; }
    // A random source for this asset (the same in every frame).
    Random Rand(uint64_t salt = 0) const { return Random(name, salt); }
    // Page `page` of a text file of pages: its title, then its lines.
    const std::vector<std::string>& TextPage(const std::string& file, int page) const;
};

using Painter = void (*)(const PaintFrame&);

// Null for an unknown name.
Painter Paint_Find(const std::string& name);
Image Paint_Sprite(const Game& game, const SpriteAsset& sprite, int frame);
Image Paint_Background(const Game& game, const BackgroundAsset& background);

// The painters, by subject.
void Paint_MapNode(const PaintFrame&);
void Paint_MapCursor(const PaintFrame&);
void Paint_MapSea(const PaintFrame&);
void Paint_MapScenery(const PaintFrame&);
void Paint_MapWater(const PaintFrame&);
void Paint_Torch(const PaintFrame&);
void Paint_MapTiles(const PaintFrame&);

void Paint_Button(const PaintFrame&);
void Paint_Highlight(const PaintFrame&);
void Paint_Icon(const PaintFrame&);
void Paint_Choice(const PaintFrame&);
void Paint_Window(const PaintFrame&);
void Paint_Title(const PaintFrame&);
void Paint_Intro(const PaintFrame&);
void Paint_Logo(const PaintFrame&);
void Paint_NameLine(const PaintFrame&);
void Paint_Logo2(const PaintFrame&);
void Paint_TouchKey(const PaintFrame&);

void Paint_Platform(const PaintFrame&);
void Paint_Marker(const PaintFrame&);
void Paint_Ladder(const PaintFrame&);
void Paint_Coin(const PaintFrame&);
void Paint_SpecialCoin(const PaintFrame&);
void Paint_Sparkle(const PaintFrame&);
void Paint_Checkpoint(const PaintFrame&);
void Paint_Portal(const PaintFrame&);
void Paint_PowerUp(const PaintFrame&);
void Paint_PowerLabel(const PaintFrame&);
void Paint_BonusItem(const PaintFrame&);
void Paint_Life(const PaintFrame&);
void Paint_Items(const PaintFrame&);
void Paint_Slot(const PaintFrame&);

void Paint_Player(const PaintFrame&);

void Paint_Enemy(const PaintFrame&);
void Paint_Frog(const PaintFrame&);
void Paint_Eagle(const PaintFrame&);
void Paint_Octopus(const PaintFrame&);
void Paint_Tentacle(const PaintFrame&);
void Paint_Bear(const PaintFrame&);
void Paint_Paw(const PaintFrame&);
void Paint_Alien(const PaintFrame&);
void Paint_Ray(const PaintFrame&);
void Paint_Projectile(const PaintFrame&);
void Paint_Shockwave(const PaintFrame&);
void Paint_Aim(const PaintFrame&);

void Paint_Story(const PaintFrame&);
void Paint_Transition(const PaintFrame&);
void Paint_Credits(const PaintFrame&);
void Paint_Help(const PaintFrame&);
void Paint_Banner(const PaintFrame&);

void Paint_Glow(const PaintFrame&);
void Paint_Snow(const PaintFrame&);
void Paint_Rain(const PaintFrame&);
void Paint_Liquid(const PaintFrame&);
void Paint_Splash(const PaintFrame&);
void Paint_SunRays(const PaintFrame&);
void Paint_Cloud(const PaintFrame&);
void Paint_Dust(const PaintFrame&);
void Paint_LampPost(const PaintFrame&);

void Paint_CardBack(const PaintFrame&);
void Paint_CardFace(const PaintFrame&);

void Paint_Sky(const PaintFrame&);
void Paint_CastleWall(const PaintFrame&);
void Paint_Hills(const PaintFrame&);
void Paint_Bushes(const PaintFrame&);
void Paint_Columns(const PaintFrame&);
void Paint_Pattern(const PaintFrame&);
void Paint_Sparkles(const PaintFrame&);
void Paint_TerrainTiles(const PaintFrame&);

// Shared pieces that more than one subject draws.
// A character's body (the hero or a friend) at (cx, feet), height h, in a suit (0 none, 1-4),
// with a pose; character 0, 1 or 2 picks the colours.
struct Pose {
    double lean = 0;        // -1..1
    double legSwing = 0;    // -1..1
    double armSwing = 0;    // -1..1
    double bob = 0;         // pixels
    bool crouch = false, climb = false, swim = false, cheer = false, sad = false;
    double lookX = 0.3;
};
void Paint_Hero(cairo_t* cr, double cx, double feet, double h, int character, int suit, const Pose& pose);
// A soft ground of grass for scenes.
void Paint_Ground(cairo_t* cr, double y, double width, double height, uint32_t colour);
