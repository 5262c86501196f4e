/*
 * Builds the rooms' views, backgrounds, instances and tiles from their parsed source files.
 * Rooms_Build reads one source per room asset and hands it to Room_Build, which goes through the
 * records first and the grids afterwards, since the level map needs the level record wherever that
 * stands in the file. Names are resolved to indices on the way, and a bad record fails through the
 * record itself. Ids are given out last, over all rooms together, so the order in which instances
 * and tiles are appended decides their numbers.
 */
#include "Tool/RoomBuild.h"

#include <cmath>
#include <tuple>

#include "Tool/LevelBuild.h"

namespace {

// Reads a field that must hold exactly count numbers, so callers can index the result without
// checking its size.
std::vector<int> Numbers(const ManifestRecord& r, const std::string& key, size_t count) {
    const std::vector<int> values = r.Ints(key);
    if (values.size() != count) r.Fail("field \"" + key + "\" holds " + std::to_string(count) + " numbers");
    return values;
}

// Changes just the fields the record names and leaves the others at their BuiltView defaults or at
// what an earlier record for the same index set. The exception is visible, which goes back to true
// when it is left out.
void ReadView(const Game& game, const ManifestRecord& r, BuiltRoom& room) {
    const int index = r.Int("index");
    if (index < 0 || index > 7) r.Fail("a view's index is 0 to 7");
    BuiltView& v = room.views[index];
    v.visible = r.Int("visible", 1) != 0;
    if (r.Has("view")) {
        const std::vector<int> a = Numbers(r, "view", 4);
        v.x = a[0], v.y = a[1], v.width = a[2], v.height = a[3];
    }
    if (r.Has("port")) {
        const std::vector<int> a = Numbers(r, "port", 4);
        v.portX = a[0], v.portY = a[1], v.portWidth = a[2], v.portHeight = a[3];
    }
    if (r.Has("border")) std::tie(v.borderX, v.borderY) = r.Point("border");
    if (r.Has("speed")) std::tie(v.speedX, v.speedY) = r.Point("speed");
    if (r.Has("follow")) v.follow = Room_Object(game, r, r.Text("follow")).index;
}

// Unlike a view, a slot is written whole: a second record for the same slot replaces the first,
// with defaults for the fields it leaves out.
void ReadBackground(const Game& game, const ManifestRecord& r, BuiltRoom& room) {
    const int slot = r.Int("slot");
    if (slot < 0 || slot > 7) r.Fail("a background slot is 0 to 7");
    BuiltBackground& b = room.backgrounds[slot];
    b.index = Room_Background(game, r, r.Text("image")).index;
    b.visible = r.Int("visible", 1) != 0;
    b.foreground = r.Int("front", 0) != 0;
    std::tie(b.x, b.y) = r.Point("at", {0, 0});
    const std::string tile = r.Text("tile", "none");
    if (tile != "x" && tile != "y" && tile != "both" && tile != "none") r.Fail("tile is x, y, both or none");
    b.tileX = tile == "x" || tile == "both";
    b.tileY = tile == "y" || tile == "both";
    std::tie(b.speedX, b.speedY) = r.Point("speed", {0, 0});
}

std::pair<float, float> Scales(const ManifestRecord& r) {
    if (!r.Has("scale")) return {1.0f, 1.0f};
    const std::vector<std::string> parts = r.List("scale");
    if (parts.size() != 2) r.Fail("scale is sx,sy");
    float s[2];
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        s[i] = std::strtof(parts[i].c_str(), &end);
        // strtof stops at the first character it can't use, so "1.5x" leaves end on the x and
        // fails. An empty part leaves end on the terminator and needs its own test.
        if (parts[i].empty() || *end) r.Fail("scale is sx,sy");
    }
    return {s[0], s[1]};
}

BuiltInstance ReadPlace(const Game& game, const ManifestRecord& r) {
    BuiltInstance i;
    i.object = r.Text("object");
    i.objectIndex = Room_Object(game, r, i.object).index;
    std::tie(i.x, i.y) = r.Point("at");
    std::tie(i.scaleX, i.scaleY) = Scales(r);
    // Kept as text because the record is not at hand when later checks want to name the place.
    i.where = r.File() + ":" + std::to_string(r.Line());
    return i;
}
} // namespace

// Relies on Fail not returning: the pointer is dereferenced right after it. Room_Background does
// the same.
const ObjectAsset& Room_Object(const Game& game, const ManifestRecord& r, const std::string& name) {
    const ObjectAsset* o = Game_Named(game.objects, name);
    if (!o) r.Fail("no object is named \"" + name + "\"");
    return *o;
}

const BackgroundAsset& Room_Background(const Game& game, const ManifestRecord& r, const std::string& name) {
    const BackgroundAsset* b = Game_Named(game.backgrounds, name);
    if (!b) r.Fail("no background is named \"" + name + "\"");
    return *b;
}

const SpriteAsset* Room_MaskSprite(const Game& game, const std::string& object) {
    const ObjectAsset* o = Game_Named(game.objects, object);
    return o ? Game_Named(game.sprites, o->mask.empty() ? o->sprite : o->mask) : nullptr;
}

// Works on each axis alone. A mask from 0 to 31 with origin 0, scale 2 and position 100 gives low
// 100 and high 64 + 100 = 164, so the inclusive edges are 100 and 163. With scale -1 high becomes
// 68, the two are swapped, and the box runs from 68 to 99. Rounding the far edge from the rounded
// low keeps the box's size the same at fractional positions when the scaled size is whole.
PixelBox Room_Box(const SpriteAsset& s, double x, double y, float scaleX, float scaleY) {
    // As the runner rounds an unrotated box: the first edge to nearest, the far one a scaled size on.
    const auto span = [](int first, int last, int origin, float scale, double at) {
        int low = static_cast<int>(std::nearbyint((first - origin) * static_cast<double>(scale) + at));
        int high = static_cast<int>(std::nearbyint((last - first + 1) * static_cast<double>(scale) + low));
        if (high < low) std::swap(low, high);
        return std::pair<int, int>{low, high - 1};
    };
    PixelBox b;
    std::tie(b.left, b.right) = span(s.left, s.right, s.originX, scaleX, x);
    std::tie(b.top, b.bottom) = span(s.top, s.bottom, s.originY, scaleY, y);
    return b;
}

// Instances are appended as controllers, level map, placements, then object grids. Rooms_Build
// numbers them in that order, so moving a step here changes ids.
BuiltRoom Room_Build(const Game& game, const Legend& legend, const RoomAsset& asset, const RoomSource& source) {
    BuiltRoom room;
    room.name = asset.name;
    BuiltView& first = room.views[0];
    first.visible = true; // every room shows view 0 over the window, unless its file says otherwise
    const ManifestRecord* level = nullptr;
    // Held back until the level map is built, so that placements come after it whatever their line
    // in the file.
    std::vector<BuiltInstance> places;
    for (const ManifestRecord& r : source.records) {
        if (r.Name() == "room") {
            room.colour = r.Int("colour", 0);
            room.showColour = r.Int("show", 1) != 0;
        } else if (r.Name() == "view") {
            ReadView(game, r, room);
        } else if (r.Name() == "background") {
            ReadBackground(game, r, room);
        } else if (r.Name() == "place") {
            places.push_back(ReadPlace(game, r));
        } else if (r.Name() == "level") {
            if (level) r.Fail("a second level record");
            // Points into source.records, which outlives this use; the record's fields are read
            // further down, once the map is known.
            level = &r;
            continue; // read with the map
        } else if (r.Name() != "grid") {
            r.Fail("unknown record (room, view, background, place, level, grid)");
        }
        // No field of a grid record is read in this loop, so the check for unused fields is left
        // out for it.
        if (r.Name() != "grid") r.CheckAllUsed();
    }
    // The level grid is found before anything is built, as controllers and map must go in ahead of
    // the placements.
    const RoomGrid* map = nullptr;
    for (const RoomGrid& g : source.grids)
        if (g.kind == "level") {
            if (map) g.record->Fail("a second level grid");
            map = &g;
        }
    if (map) {
        if (!level) map->record->Fail("a level grid needs the room's level record");
        // The controllers first (in a level room), in the legend's order, then the map in reading
        // order, then the placements of the file.
        const bool controllers = level->Int("controllers", 1) != 0;
        // Controllers have no record of their own: a missing object fails at the level record,
        // while where names the legend's file.
        for (const auto& [object, at] : legend.controllers) {
            if (!controllers) break;
            BuiltInstance c;
            c.object = object;
            c.objectIndex = Room_Object(game, *level, object).index;
            std::tie(c.x, c.y) = at;
            c.where = legend.file;
            room.instances.push_back(c);
        }
        Level_Build(game, legend, asset, *map, *level, room);
    } else if (level) {
        level->Fail("a level record needs a level grid");
    }
    room.instances.insert(room.instances.end(), places.begin(), places.end());
    // The level grid was handled above and is passed over here; a grid of an unknown kind fails at
    // its own record.
    for (const RoomGrid& g : source.grids) {
        if (g.kind == "tiles") Level_TileGrid(game, legend, g, room);
        else if (g.kind == "objects") Level_ObjectGrid(game, legend, g, room);
        else if (g.kind != "level") g.record->Fail("a grid's kind is level, tiles or objects");
    }
    return room;
}

std::vector<BuiltRoom> Rooms_Build(const Game& game, const Legend& legend, const std::string& contentDir) {
    std::vector<BuiltRoom> rooms;
    for (const RoomAsset& asset : game.rooms) {
        const std::string shown = "rooms/" + asset.file + ".txt";
        rooms.push_back(Room_Build(game, legend, asset, RoomSource_Read(contentDir + "/" + shown, shown)));
    }
    // The counters run on from room to room: if the first room has 3 instances, they get 100001 to
    // 100003 and the next room starts at 100004. An added instance therefore shifts the ids of
    // those after it.
    int instance = 100001, tile = 10000001;
    for (BuiltRoom& room : rooms) {
        for (BuiltInstance& i : room.instances) i.id = instance++;
        for (BuiltTile& t : room.tiles) t.id = tile++;
    }
    return rooms;
}
