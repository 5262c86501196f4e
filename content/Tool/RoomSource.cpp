/*
 * Turns the text of a room, and of the legend, into plain structures. A room is split into lines
 * first, because a grid record claims the raw lines under it and these must not reach the
 * tokenizer. Legend records are told apart by name and gathered into maps keyed by character or
 * kind. Malformed input ends in a failure, so a caller gets a whole result or none.
 */
#include "Tool/RoomSource.h"

#include <fstream>
#include <tuple>

RoomSource RoomSource_Read(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError(shownName + ": cannot be read");
    RoomSource source;
    source.file = shownName;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Records first (grids point at theirs), then each grid takes the lines under it.
    source.records.reserve(lines.size());
    // Runs parallel to source.grids: entry g of both belongs to the same grid.
    std::vector<std::pair<size_t, int>> grids; // record index, rows
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::vector<std::string> tokens = Manifest_Tokens(lines[i], shownName, number);
        if (tokens.empty()) continue;
        source.records.push_back(Manifest_Record(tokens, shownName, number));
        const ManifestRecord& r = source.records.back();
        if (r.Name() != "grid") continue;
        const int rows = r.Int("rows");
        if (rows < 1) r.Fail("a grid has rows");
        // i counts from 0, so the last row is lines[i + rows]. With 10 lines and a grid record at
        // i = 5, rows=4 ends at index 9 and fits, while rows=5 is refused.
        if (i + static_cast<size_t>(rows) >= lines.size()) r.Fail("the grid's rows run past the end of the file");
        grids.push_back({source.records.size() - 1, rows});
        RoomGrid grid;
        grid.kind = r.Text("kind");
        grid.line = number + 1;
        for (int k = 1; k <= rows; ++k) grid.rows.push_back(lines[i + k]);
        // Leaves i on the last row; the loop's own step then moves to the line after the grid.
        i += static_cast<size_t>(rows);
        source.grids.push_back(std::move(grid));
    }
    // Pointers are set once the records no longer grow. Moving the RoomSource keeps them valid,
    // but a copy's grids would still point into the records of the original.
    for (size_t g = 0; g < grids.size(); ++g) source.grids[g].record = &source.records[grids[g].first];
    return source;
}

namespace {
Terrain ParseTerrain(const ManifestRecord& r) {
    static const std::pair<const char*, Terrain> kKinds[] = {
        {"air", Terrain::None},       {"wall", Terrain::Wall},       {"platform", Terrain::Platform},
        {"ladder", Terrain::Ladder},  {"track", Terrain::Track},     {"mover", Terrain::Mover},
        {"surface", Terrain::Surface}, {"body", Terrain::Body},      {"deep", Terrain::Deep},
    };
    const std::string& kind = r.Text("kind");
    for (const auto& [name, terrain] : kKinds)
        if (kind == name) return terrain;
    r.Fail("unknown terrain \"" + kind + "\"");
}

// The size is counted in bytes, so a character that UTF-8 writes in several bytes is refused.
char CharOf(const ManifestRecord& r) {
    const std::string& text = r.Text("char");
    if (text.size() != 1 || text[0] == ' ') r.Fail("char is one printable character");
    return text[0];
}
} // namespace

Legend Legend_Read(const std::string& contentDir) {
    Legend legend;
    legend.file = "rooms/legend.txt";
    for (const ManifestRecord& r : Manifest_Read(contentDir + "/rooms/legend.txt", legend.file)) {
        if (r.Name() == "terrain" || r.Name() == "object") {
            const char c = CharOf(r);
            // Terrain and objects share one set of characters. Tiles are checked apart, so a tile
            // may reuse a character of either.
            if (legend.terrain.count(c) || legend.objects.count(c)) r.Fail(std::string("'") + c + "' is given twice");
            if (r.Name() == "terrain") {
                const Terrain t = ParseTerrain(r);
                legend.terrain[c] = t;
                if (r.Has("object")) legend.terrainObjects[t] = r.Text("object");
            } else {
                LegendObject o;
                o.object = r.Text("object");
                const std::string anchor = r.Text("anchor", "centre");
                // The last branch fails; the Anchor after the comma only gives the expression its
                // type.
                o.anchor = anchor == "centre"  ? Anchor::Centre
                           : anchor == "floor" ? Anchor::Floor
                           : anchor == "corner"
                               ? Anchor::Corner
                               : (r.Fail("anchor is centre, floor or corner"), Anchor::Centre);
                legend.objects[c] = o;
            }
        } else if (r.Name() == "tile") {
            const char c = CharOf(r);
            if (legend.tiles.count(c)) r.Fail(std::string("tile '") + c + "' is given twice");
            LegendTile t;
            // A fixed cell is read only without a block, and t.block then stays -1.
            if (r.Has("block")) t.block = r.Int("block");
            else std::tie(t.column, t.row) = r.Point("cell");
            legend.tiles[c] = t;
        } else if (r.Name() == "liquid") {
            // A later record of the same kind replaces the earlier one.
            legend.liquids[r.Text("kind")] = {r.Text("surface"), r.Text("body"), r.Text("area")};
        } else if (r.Name() == "controllers") {
            const std::vector<std::string> objects = r.List("objects");
            const std::vector<int> xs = r.Ints("x");
            if (objects.size() != xs.size()) r.Fail("one x for each controller");
            // All controllers of a record share its y: x=10,20 y=5 places them at (10,5) and
            // (20,5). Further records append to the list.
            for (size_t i = 0; i < objects.size(); ++i) legend.controllers.push_back({objects[i], {xs[i], r.Int("y")}});
        } else if (r.Name() == "check") {
            CheckRoles& k = legend.roles;
            k.start = r.Text("start"), k.checkpoint = r.Text("checkpoint");
            k.finish = r.List("finish"), k.goals = r.List("goals"), k.walkers = r.List("walkers");
            k.swimmers = r.List("swimmers"), k.solid = r.List("solid");
        } else if (r.Name() == "terraintiles") {
            legend.terrainDepth = r.Int("depth");
        } else {
            r.Fail("unknown record (terrain, object, tile, liquid, controllers, terraintiles, check)");
        }
        r.CheckAllUsed();
    }
    return legend;
}
