// The saved-game format (version 851): the run globals, the global variables, the cameras, every
// kept room with its legacy tiles, layers and instances, and the virtual keys, each a sequence of
// typed values (s32, u32, f32, f64, bool as an s32 0 or 1, and NUL-terminated texts).
//
// A saved game is outside input: it is read whole into a SavedGame, every count and length checked
// against the bytes that remain, before anything of the running game changes; only a SavedGame read
// to its end is applied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Room/Room_Class.h"
#include "Files/Variable/Variable_Global.h"

class CodeByteStream;
class CInstance;

inline constexpr int32_t kSaveGameVersion = 851;
inline constexpr int32_t kVirtualKeyBlockTag = 851;

struct SavedRunGlobals {
    int32_t version = kSaveGameVersion;
    int32_t gameId = 0;
    int32_t roomIndex = -1;
    int32_t pendingRoom = -1;
    int32_t transitionKind = 0;
    int32_t score = 0;
    bool showScore = false;
    bool captionDisplaySet = false;
    std::string scoreCaption;
    int32_t lives = 0;
    bool showLives = false;
    std::string livesCaption;
    double health = 0;
    bool showHealth = false;
    std::string healthCaption;
    int32_t cursorSprite = -1;
    int32_t stepCounter = 0;
    bool drawEvents = true;
};

// The camera block's record of one camera.
struct SavedCamera {
    int32_t id = -1;
    float matrices[6][16] = {}; // projection, view, view x projection and their inverses
    float view[9] = {};         // x, y, width, height, speed x, speed y, border x, border y, angle
    int32_t target = -1;
    int32_t scripts[3] = {-1, -1, -1}; // begin, end, update
    bool is2D = true;
    bool rebuild = false;
};

inline constexpr size_t kSavedVirtualKeyLimit = 128; // the virtual-key table's records
struct SavedVirtualKey {
    int16_t flags = 0;
    int16_t index = 0;
    int32_t values[10] = {}; // left, top, right, bottom, width, height, u, v, key, button
};

// The saved layer record with its background, tilemap, sprite and tile elements.
struct SavedLayerBackground {
    int32_t visible = 0, foreground = 0, sprite = -1, htiled = 0, vtiled = 0;
    float xScale = 1, yScale = 1;
    int32_t stretch = 0, blend = 0xFFFFFF;
    float alpha = 1, frame = 0, speed = 0;
    int32_t speedType = 0;
};
struct SavedTilemap {
    int32_t tileset = -1;
    std::string name;
    float x = 0, y = 0;
    int32_t width = 0, height = 0;
    float frame = 0;
    std::vector<uint32_t> cells; // width x height
    uint32_t mask = 0x7FFFFFFF;
};
struct SavedLayerSprite {
    int32_t sprite = -1;
    float speed = 0;
    int32_t speedType = 0;
    float xScale = 1, yScale = 1, angle = 0;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1, x = 0, y = 0;
};
struct SavedLayerTile {
    int32_t visible = 1, sprite = -1;
    float x = 0, y = 0;
    int32_t width = 0, height = 0;
    float xScale = 1, yScale = 1, reserved = 0;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
    int32_t left = 0, top = 0;
};
struct SavedLayer {
    int32_t id = 0;
    std::string name;
    int32_t depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    int32_t visible = 1, dynamic = 0, beginScript = -1, endScript = -1, shader = -1;
    std::vector<SavedLayerBackground> backgrounds;
    std::vector<SavedTilemap> tilemaps;
    std::vector<SavedLayerSprite> sprites;
    std::vector<SavedLayerTile> tiles;
};

// A room's saved fields; its instances are read into instances of their own that belong to no
// list until the saved game is applied.
struct SavedView {
    bool visible = false;
    int32_t x = 0, y = 0, width = 0, height = 0; // truncated from the room's floats
    int32_t portX = 0, portY = 0, portWidth = 0, portHeight = 0;
    float angle = 0;
    int32_t borderX = 0, borderY = 0, hspeed = 0, vspeed = 0, follow = -1, surfaceId = -1, cameraId = -1;
};

struct InstanceDeleter {
    void operator()(CInstance* instance) const;
};
using SavedInstance = std::unique_ptr<CInstance, InstanceDeleter>;

struct SavedRoom {
    std::string caption;
    int32_t width = 0, height = 0, speed = 0;
    bool persistent = false;
    uint32_t colour = 0;
    bool showColour = false;
    std::string creationCodeName;
    CRoomBackground backgrounds[kRoomBackgroundCount];
    bool viewsEnabled = false;
    SavedView views[kRoomViewCount];
    std::vector<CRoomTile> tiles;
    std::vector<SavedLayer> layers;
    std::vector<SavedInstance> active;
    std::vector<SavedInstance> deactivated;
};

struct SavedGame {
    SavedRunGlobals globals;
    SavedGlobals variables;
    std::vector<std::unique_ptr<SavedCamera>> cameras; // null for an empty slot
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    std::vector<std::unique_ptr<SavedRoom>> rooms; // the kept-room table; null for an empty slot
    std::vector<SavedVirtualKey> virtualKeys;
};

// What the saved game takes from the parts that own the cameras, virtual keys, layers and the
// window, and what it hands back to them. Unset entries save nothing and drop what is read.
struct SaveGameServices {
    void (*saveCameras)(std::vector<std::unique_ptr<SavedCamera>>& cameras) = nullptr;
    void (*loadCameras)(std::vector<std::unique_ptr<SavedCamera>>& cameras) = nullptr;
    void (*saveVirtualKeys)(std::vector<SavedVirtualKey>& keys) = nullptr;
    void (*loadVirtualKeys)(std::vector<SavedVirtualKey>& keys) = nullptr;
    void (*saveLayers)(const CRoom& room, std::vector<SavedLayer>& layers) = nullptr;
    // The layers of a loaded room; the current room's elements are made active.
    void (*loadLayers)(CRoom& room, std::vector<SavedLayer>& layers, bool current) = nullptr;
    // Raises the counter of run-time layer ids to at least the id given.
    void (*raiseLayerId)(int32_t id) = nullptr;
    // Puts an instance of the current room on its layer (by its layer id, else its depth).
    void (*addInstanceToLayer)(CInstance* instance) = nullptr;
    void (*fitWindow)() = nullptr; // the window sized to the current room
};
SaveGameServices& SaveGame_Services();

// Writes the whole run.
void SaveGame_Write(CodeByteStream& stream);
// Reads a whole saved game; false, with the game untouched, for a foreign version or damaged data.
bool SaveGame_Read(CodeByteStream& stream, SavedGame& saved);
// Puts a saved game in place of the running one.
void SaveGame_Apply(SavedGame& saved);
