// The records of the saved game, each visited field by field in file order by one function that
// serves both directions: the writer puts every field into the stream, the reader takes every
// field from it and stops at the first that is missing or out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_StreamFields.h"
#include "Files/Run/Run_SaveFormat.h"

// The smallest number of bytes each record takes, unaligned: what a count read is bounded by.
inline constexpr size_t kSavedSlotBytes = 4;       // a present flag
inline constexpr size_t kSavedCameraBytes = 448;   // id, six matrices, nine floats, six words
inline constexpr size_t kSavedKeyBytes = 44;       // two s16 and ten s32
inline constexpr size_t kSavedTileBytes = 56;      // fourteen values
inline constexpr size_t kSavedLayerBytes = 65;     // the header (one-byte name) and four counts
inline constexpr size_t kSavedElementBytes = 29;   // the smallest element, a tilemap of no cells
inline constexpr size_t kSavedInstanceBytes = 256; // the fixed fields of an instance record

template <typename Io, typename T, typename Visit>
bool VisitList(Io& io, std::vector<T>& items, size_t minBytes, Visit&& visit) {
    int32_t count = static_cast<int32_t>(items.size());
    if (!io.Count(count, minBytes)) return false;
    if constexpr (Io::kReading) items.resize(static_cast<size_t>(count));
    for (T& item : items)
        if (!visit(item)) return false;
    return true;
}

// Fields 2 to 18 of the run globals (the version is read first, apart).
template <typename Io>
bool VisitRunGlobals(SavedRunGlobals& g, Io& io) {
    return io.Int(g.gameId) && io.Int(g.roomIndex) && io.Int(g.pendingRoom) && io.Int(g.transitionKind) &&
           io.Int(g.score) && io.Flag(g.showScore) && io.Flag(g.captionDisplaySet) &&
           io.Text(g.scoreCaption) && io.Int(g.lives) && io.Flag(g.showLives) && io.Text(g.livesCaption) &&
           io.Double(g.health) && io.Flag(g.showHealth) && io.Text(g.healthCaption) &&
           io.Int(g.cursorSprite) && io.Int(g.stepCounter) && io.Flag(g.drawEvents);
}

template <typename Io>
bool VisitCamera(SavedCamera& c, Io& io) {
    bool ok = io.Int(c.id);
    for (auto& matrix : c.matrices)
        for (float& f : matrix)
            ok = ok && io.Float(f);
    for (float& f : c.view)
        ok = ok && io.Float(f);
    ok = ok && io.Int(c.target);
    for (int32_t& script : c.scripts)
        ok = ok && io.Int(script);
    return ok && io.Flag(c.is2D) && io.Flag(c.rebuild);
}

template <typename Io>
bool VisitVirtualKey(SavedVirtualKey& k, Io& io) {
    bool ok = io.Short(k.flags) && io.Short(k.index);
    for (int32_t& n : k.values)
        ok = ok && io.Int(n);
    return ok;
}

template <typename Io>
bool VisitBackground(CRoomBackground& b, Io& io) {
    return io.Flag(b.visible) && io.Flag(b.foreground) && io.Int(b.index) && io.Float(b.x) && io.Float(b.y) &&
           io.Flag(b.tileX) && io.Flag(b.tileY) && io.Float(b.hspeed) && io.Float(b.vspeed) &&
           io.Float(b.xScale) && io.Float(b.yScale) && io.Int(b.blend) && io.Float(b.alpha);
}

template <typename Io>
bool VisitView(SavedView& v, Io& io) {
    return io.Flag(v.visible) && io.Int(v.x) && io.Int(v.y) && io.Int(v.width) && io.Int(v.height) &&
           io.Int(v.portX) && io.Int(v.portY) && io.Int(v.portWidth) && io.Int(v.portHeight) &&
           io.Float(v.angle) && io.Int(v.borderX) && io.Int(v.borderY) && io.Int(v.hspeed) &&
           io.Int(v.vspeed) && io.Int(v.follow) && io.Int(v.surfaceId) && io.Int(v.cameraId);
}

template <typename Io>
bool VisitTile(CRoomTile& t, Io& io) {
    return io.Float(t.x) && io.Float(t.y) && io.Int(t.background) && io.Int(t.left) && io.Int(t.top) &&
           io.Int(t.width) && io.Int(t.height) && io.Float(t.depth) && io.Int(t.id) && io.Float(t.xScale) &&
           io.Float(t.yScale) && io.Int(t.blend) && io.Float(t.alpha) && io.Flag(t.visible);
}

template <typename Io>
bool VisitLayerBackground(SavedLayerBackground& b, Io& io) {
    return io.Int(b.visible) && io.Int(b.foreground) && io.Int(b.sprite) && io.Int(b.htiled) &&
           io.Int(b.vtiled) && io.Float(b.xScale) && io.Float(b.yScale) && io.Int(b.stretch) &&
           io.Int(b.blend) && io.Float(b.alpha) && io.Float(b.frame) && io.Float(b.speed) &&
           io.Int(b.speedType);
}

// The cells are bounded by the bytes that remain before any is made.
template <typename Io>
bool VisitTilemap(SavedTilemap& t, Io& io) {
    if (!(io.Int(t.tileset) && io.Text(t.name) && io.Float(t.x) && io.Float(t.y) && io.Int(t.width) &&
          io.Int(t.height) && io.Float(t.frame)))
        return false;
    if constexpr (Io::kReading) {
        if (t.width < 0 || t.height < 0) return false;
        const uint64_t cells = uint64_t{static_cast<uint32_t>(t.width)} * static_cast<uint32_t>(t.height);
        if (cells > io.Stream().Remaining() / 4) return false;
        t.cells.resize(static_cast<size_t>(cells));
    }
    for (uint32_t& cell : t.cells)
        if (!io.Unsigned(cell)) return false;
    return io.Unsigned(t.mask);
}

template <typename Io>
bool VisitLayerSprite(SavedLayerSprite& s, Io& io) {
    return io.Int(s.sprite) && io.Float(s.speed) && io.Int(s.speedType) && io.Float(s.xScale) &&
           io.Float(s.yScale) && io.Float(s.angle) && io.Unsigned(s.blend) && io.Float(s.alpha) &&
           io.Float(s.x) && io.Float(s.y);
}

template <typename Io>
bool VisitLayerTile(SavedLayerTile& t, Io& io) {
    return io.Int(t.visible) && io.Int(t.sprite) && io.Float(t.x) && io.Float(t.y) && io.Int(t.width) &&
           io.Int(t.height) && io.Float(t.xScale) && io.Float(t.yScale) && io.Float(t.reserved) &&
           io.Unsigned(t.blend) && io.Float(t.alpha) && io.Int(t.left) && io.Int(t.top);
}

template <typename Io>
bool VisitLayer(SavedLayer& l, Io& io) {
    return io.Int(l.id) && io.Text(l.name) && io.Int(l.depth) && io.Float(l.x) && io.Float(l.y) &&
           io.Float(l.hspeed) && io.Float(l.vspeed) && io.Int(l.visible) && io.Int(l.dynamic) &&
           io.Int(l.beginScript) && io.Int(l.endScript) && io.Int(l.shader) &&
           VisitList(io, l.backgrounds, kSavedElementBytes,
                     [&io](SavedLayerBackground& b) { return VisitLayerBackground(b, io); }) &&
           VisitList(io, l.tilemaps, kSavedElementBytes,
                     [&io](SavedTilemap& t) { return VisitTilemap(t, io); }) &&
           VisitList(io, l.sprites, kSavedElementBytes,
                     [&io](SavedLayerSprite& s) { return VisitLayerSprite(s, io); }) &&
           VisitList(io, l.tiles, kSavedElementBytes,
                     [&io](SavedLayerTile& t) { return VisitLayerTile(t, io); });
}

// Fields 1 to 13 of a room: everything but its instances.
template <typename Io>
bool VisitRoomFields(SavedRoom& r, Io& io) {
    bool ok = io.Text(r.caption) && io.Int(r.width) && io.Int(r.height) && io.Int(r.speed) &&
              io.Flag(r.persistent) && io.Unsigned(r.colour) && io.Flag(r.showColour) &&
              io.Text(r.creationCodeName);
    for (CRoomBackground& background : r.backgrounds)
        ok = ok && VisitBackground(background, io);
    ok = ok && io.Flag(r.viewsEnabled);
    for (SavedView& view : r.views)
        ok = ok && VisitView(view, io);
    return ok && VisitList(io, r.tiles, kSavedTileBytes, [&io](CRoomTile& t) { return VisitTile(t, io); }) &&
           VisitList(io, r.layers, kSavedLayerBytes, [&io](SavedLayer& l) { return VisitLayer(l, io); });
}
