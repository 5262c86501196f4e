// The game's assets as the manifests describe them, before any image is drawn. Indices are final:
// each kind's loader places the fixed indices and fills the free ones in manifest order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tool/Manifest.h"

// Collision mask kinds of a sprite record.
enum class MaskKind {
    Full,      // non-precise, the whole frame
    Manual,    // non-precise, a rectangle of our own or given
    Precise,   // per-pixel masks, one per frame
    Shared,    // per-pixel, one mask shared by every frame, inside a manual box
};

struct SpriteAsset {
    std::string name;
    int index = -1;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    int frames = 1;
    MaskKind mask = MaskKind::Full;
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive, for Manual and Shared
    std::string painter;                          // the painter that draws its frames
    const ManifestRecord* record = nullptr;       // painter arguments
    std::vector<std::string> labels;              // per-frame texts of the labelled images
};

struct BackgroundAsset {
    std::string name;
    int index = -1;
    int width = 0, height = 0;
    bool tiled = false;  // extruded on its page by one pixel, so filtering wraps seamlessly
    bool tiledDown = false; // tiled both ways (else across only): the extrusion wraps top to bottom too
    int tileSize = 0;    // tile sets: the cell size (each cell extruded)
    std::string painter;
    const ManifestRecord* record = nullptr;
};

struct FontAsset {
    std::string name;
    int index = -1;
    std::string face;     // Debian path of the face
    std::string faceName; // the name stored in the record
    int size = 12;
    bool bold = false;
    int first = 32, last = 255;
    int lineHeight = 0;   // at most this; 0 lets the face decide
    uint32_t colour = 0xFFFFFFFF;
};

struct ShaderAsset {
    std::string name;
    int index = -1;
    int type = 1;
    std::vector<std::string> attributes;
};

struct ScriptAsset {
    std::string name;
    int index = -1;
};

// An event of an object: its type and subtype (the subtype of a collision names the other object).
struct EventAsset {
    int type = 0;
    int subtype = 0;
    std::string name; // the name's event word: "Create", "Alarm", "Step", ...
    int code = -1;
};

struct ObjectAsset {
    std::string name;
    int index = -1;
    std::string sprite, mask, parent; // names; empty for none
    bool visible = true, solid = false, persistent = false;
    int depth = 0;
    std::vector<EventAsset> events;
};

struct RoomAsset {
    std::string name;
    int index = -1;
    int width = 960, height = 540;
    int speed = 60;
    int code = -1;
    std::string file; // the source rooms/<file>.txt: the name unless the manifest gives another
};

// A sound: its source is sounds/<file>.sfx (an effect recipe) or sounds/<file>.score (a tune), the file
// being its name unless the manifest names another. It is
// stored as an Ogg file beside the data file (<name>.ogg) or, for one sound, as a WAV image inside it.
struct SoundAsset {
    std::string name;
    int index = -1;
    std::string source; // relative to the content folder
    bool score = false; // a tune, not an effect recipe
    bool wav = false;
    float volume = 1;
    std::string FileName() const { return name + (wav ? ".wav" : ".ogg"); }
};

// The header's, options' and extension's records (game.txt), read as they are by the writer.
struct GameAsset {
    std::string name; // one plain folder name: it names the save folder
    const ManifestRecord* header = nullptr;
    const ManifestRecord* options = nullptr;
    const ManifestRecord* extension = nullptr;
    std::vector<const ManifestRecord*> functions;
};

struct Game {
    GameAsset game;
    std::vector<SpriteAsset> sprites;
    std::vector<BackgroundAsset> backgrounds;
    std::vector<FontAsset> fonts;
    std::vector<ShaderAsset> shaders;
    std::vector<ScriptAsset> scripts;
    std::vector<ObjectAsset> objects;
    std::vector<RoomAsset> rooms;
    std::vector<SoundAsset> sounds;
    // The names of the compiled code, by code index: scripts, object events, room creation codes.
    std::vector<std::string> codeNames;
    // The text files of pages (texts/credits.txt, texts/help.txt): "@N title" starts page N.
    std::map<std::string, std::map<int, std::vector<std::string>>> texts;
    // The manifests' records, kept for the painters' arguments.
    std::vector<std::vector<ManifestRecord>> manifests;
};

// The asset of that name in one of the game's lists; null when there is none.
template <class Asset>
const Asset* Game_Named(const std::vector<Asset>& assets, const std::string& name) {
    for (const Asset& a : assets)
        if (a.name == name) return &a;
    return nullptr;
}
