// The running room's legacy tiles: lookups, edits of one tile layer (the tiles of one depth) and the
// depth order of the room draw.
#include <algorithm>
#include <utility>

#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr size_t kTileGrowth = 10;
constexpr float kFarthest = 3.4028235e38f;

// The covered span from start to start + length x scale, the smaller end first.
std::pair<float, float> Span(float start, int32_t length, float scale) {
    const float end = start + static_cast<float>(length) * scale;
    return start <= end ? std::pair{start, end} : std::pair{end, start};
}

bool Contains(const CRoomTile& tile, float x, float y) {
    const auto [left, right] = Span(tile.x, tile.width, tile.xScale);
    const auto [top, bottom] = Span(tile.y, tile.height, tile.yScale);
    return left <= x && x < right && top <= y && y < bottom;
}

// Removes the tiles the test picks, keeping the order of the rest; an emptied array is freed.
template <typename Pick>
void RemoveTiles(std::vector<CRoomTile>& tiles, Pick&& pick) {
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), pick), tiles.end());
    if (tiles.empty()) std::vector<CRoomTile>().swap(tiles);
}

template <typename Change>
void ForLayer(std::vector<CRoomTile>& tiles, float depth, Change&& change) {
    for (CRoomTile& tile : tiles)
        if (tile.depth == depth) change(tile);
}
} // namespace

int CRoom::FindTile(int id) {
    if (cachedTile >= 0 && cachedTile < TileCount() && tiles[cachedTile].id == id) return cachedTile;
    for (int i = 0; i < TileCount(); ++i)
        if (tiles[i].id == id) return cachedTile = i;
    return -1;
}

int CRoom::AddTileRecord(const CRoomTile& tile) {
    if (tiles.size() == tiles.capacity()) tiles.reserve(tiles.size() + kTileGrowth);
    tiles.push_back(tile);
    tiles.back().id = ++Runner_Game().lastTileId;
    return cachedTile = TileCount() - 1;
}

void CRoom::DeleteTile(int index) {
    if (index < 0 || index >= TileCount()) return;
    tiles.erase(tiles.begin() + index);
    if (tiles.empty()) std::vector<CRoomTile>().swap(tiles);
}

void CRoom::DeleteTileLayer(float depth) {
    RemoveTiles(tiles, [depth](const CRoomTile& tile) { return tile.depth == depth; });
}

void CRoom::DeleteTilesAt(float depth, float x, float y) {
    RemoveTiles(tiles, [=](const CRoomTile& tile) { return tile.depth == depth && Contains(tile, x, y); });
}

void CRoom::HideTileLayer(float depth) {
    ForLayer(tiles, depth, [](CRoomTile& tile) { tile.visible = false; });
}

void CRoom::ShowTileLayer(float depth) {
    ForLayer(tiles, depth, [](CRoomTile& tile) { tile.visible = true; });
}

void CRoom::ShiftTileLayer(float depth, float dx, float dy) {
    ForLayer(tiles, depth, [dx, dy](CRoomTile& tile) {
        tile.x += dx;
        tile.y += dy;
    });
}

void CRoom::SetTileLayerDepth(float depth, float newDepth) {
    ForLayer(tiles, depth, [newDepth](CRoomTile& tile) { tile.depth = newDepth; });
}

// The tile whose box centre is nearest to the point; the earlier one on equal distances.
int CRoom::FindTileAt(float depth, float x, float y) const {
    int best = -1;
    float bestDistance = kFarthest;
    for (int i = 0; i < TileCount(); ++i) {
        const CRoomTile& tile = tiles[i];
        if (tile.depth != depth || !Contains(tile, x, y)) continue;
        const float cx = tile.x + static_cast<float>(tile.width) * tile.xScale / 2;
        const float cy = tile.y + static_cast<float>(tile.height) * tile.yScale / 2;
        const float distance = (cx - x) * (cx - x) + (cy - y) * (cy - y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void CRoom::SortTiles() {
    const auto deeper = [](const CRoomTile& a, const CRoomTile& b) { return a.depth > b.depth; };
    if (tiles.size() < 2 || std::is_sorted(tiles.begin(), tiles.end(), deeper)) return;
    // An insertion sort: each tile moves toward the front past every tile of lower depth.
    for (size_t i = 1; i < tiles.size(); ++i) {
        const CRoomTile tile = tiles[i];
        size_t j = i;
        for (; j > 0 && tiles[j - 1].depth < tile.depth; --j)
            tiles[j] = tiles[j - 1];
        tiles[j] = tile;
    }
}
