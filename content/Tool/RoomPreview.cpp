/*
 * Paints a built room into one picture with Cairo. Tiles and instances are first gathered into a
 * single list of Drawn entries in room pixels and sorted by depth. Each strip then paints the back
 * slots, the list and the front slots through its own clip and transform, so the drawing code
 * works in room coordinates throughout. The images belong to the caller and are referred to by
 * pointer, and their Cairo surfaces are made on first use and shared by the strips.
 */
#include "Tool/RoomPreview.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Tool/Style.h"

namespace {
// Width of a strip in room pixels, before scaling.
constexpr int kStrip = 3500;

// One entry of the draw list, painted in one of three ways: a nonzero tint fills a rectangle of
// the image's scaled size, else a positive clipW copies that part of the image unscaled, else the
// whole image is drawn with scale and alpha.
struct Drawn {
    int depth;
    int order;
    const Image* image;
    double x, y, sx, sy; // top-left in the room and scale
    double clipX, clipY, clipW, clipH; // the part of the image (tiles); width 0 for all of it
    uint32_t tint;    // areas: drawn as a faint rectangle of this colour
    double alpha = 1;
};

const ObjectAsset* ObjectOf(const Game& game, int index) {
    return index >= 0 && index < static_cast<int>(game.objects.size()) ? &game.objects[index] : nullptr;
}

} // namespace

Image Room_Preview(const Game& game, const BuiltRoom& room, const std::vector<std::vector<Image>>& spriteFrames,
                   const std::vector<Image>& backgrounds) {
    // The room's name must be among game.rooms, as the match is dereferenced directly.
    const RoomAsset& asset = *std::find_if(game.rooms.begin(), game.rooms.end(),
                                           [&](const RoomAsset& r) { return r.name == room.name; });
    // Rounds up: a room 8000 wide gives (8000 + 3499) / 3500 = 3 strips, at scale 1750 / 3500 =
    // 0.5. A room 960 wide is one strip at scale 1, since small rooms are not enlarged.
    const int strips = (asset.width + kStrip - 1) / kStrip, stripWidth = std::min(asset.width, kStrip);
    const double scale = std::min(1.0, 1750.0 / stripWidth);
    const int width = static_cast<int>(std::ceil(stripWidth * scale)), height = static_cast<int>(std::ceil(asset.height * scale));

    // Tiles go in before instances and the sort is stable, so at equal depth an instance is
    // painted over a tile.
    std::vector<Drawn> drawn;
    int order = 0;
    for (const BuiltTile& t : room.tiles) {
        // Tiles name their cells on the page's spaced layout; the painted set has them side by side.
        const int cell = game.backgrounds[t.background].tileSize, stride = cell + 2;
        // With cells of 32 the spaced stride is 34, so a left of 35 becomes 34 / 34 * 32 = 32. The
        // division is on integers and picks the cell number. A tileSize of 0 means no cells, and
        // the position is used as it is.
        const double left = cell ? (t.left - 1) / stride * cell : t.left, top = cell ? (t.top - 1) / stride * cell : t.top;
        drawn.push_back({t.depth, order++, &backgrounds[t.background], double(t.x), double(t.y), 1, 1, left, top,
                         double(t.width), double(t.height), 0});
    }
    for (const BuiltInstance& i : room.instances) {
        const ObjectAsset* o = ObjectOf(game, i.objectIndex);
        if (!o || o->sprite.empty()) continue;
        const SpriteAsset* s = Game_Named(game.sprites, o->sprite);
        if (!s) continue;
        // Invisible objects show faintly where they mean something to look at: the areas of liquid,
        // and pieces at their sprite's size (the moving platforms); the scaled walls do not.
        const bool area = o->name == "oWater" || o->name == "oLava";
        const bool piece = !o->visible && i.scaleX == 1 && i.scaleY == 1;
        if (!o->visible && !area && !piece) continue;
        // An instance's position is where its sprite's origin lies, so the scaled origin is taken
        // off to get the corner that drawing starts from.
        drawn.push_back({o->depth, order++, &spriteFrames[s->index][0], i.x - s->originX * i.scaleX, i.y - s->originY * i.scaleY,
                         i.scaleX, i.scaleY, 0, 0, 0, 0, area ? (o->name == "oWater" ? Palette::Water : Palette::Lava) : 0,
                         piece ? 0.6 : 1.0});
    }
    // Greater depths are further back.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });

    CairoSurface surface = Image_NewSurface(width, height * strips);
    CairoContext cr(cairo_create(surface.get()));
    // The room's colour is held blue, green, red.
    const uint32_t bgr = static_cast<uint32_t>(room.colour) & 0xFFFFFF;
    // Swaps the outer bytes: 0xFF8040 (blue FF, green 80, red 40) becomes 0x4080FF. Without
    // showColour a dark grey is used.
    Style_SetColour(cr.get(), room.showColour ? (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16 : 0x202020);
    cairo_paint(cr.get());
    std::map<const Image*, CairoSurface> surfaces;
    // Converts an image the first time it is asked for. The key is the image's address, which
    // holds because the caller's vectors don't change during the call.
    const auto surfaceOf = [&](const Image& image) -> cairo_surface_t* {
        CairoSurface& s = surfaces[&image];
        if (!s) s = Image_ToSurface(image);
        return s.get();
    };
    // Paints the visible slots of one layer, back or front, in slot order.
    const auto backgroundsOf = [&](bool front) {
        for (const BuiltBackground& b : room.backgrounds) {
            if (!b.visible || b.index < 0 || b.foreground != front) continue;
            const Image& image = backgrounds[b.index];
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surfaceOf(image));
            if (b.tileX || b.tileY) cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern matrix maps room to image coordinates, hence the minus signs: the point
            // (b.x, b.y) must land on the image's (0, 0).
            cairo_matrix_init_translate(&m, -b.x, -b.y);
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr.get(), pattern);
            // A tiled axis covers the whole room, and b.x or b.y then just shifts the repeats.
            // REPEAT works on both axes, so on an untiled one it is this rectangle that holds the
            // picture to a single copy.
            const double x = b.tileX ? 0 : b.x, w = b.tileX ? asset.width : image.width;
            const double y = b.tileY ? 0 : b.y, h = b.tileY ? asset.height : image.height;
            cairo_rectangle(cr.get(), x, y, w, h);
            cairo_fill(cr.get());
            cairo_pattern_destroy(pattern);
        }
    };
    for (int strip = 0; strip < strips; ++strip) {
        cairo_save(cr.get());
        // The clip is set in output pixels, before the scale. Cairo applies the last transform
        // first, so a point is moved left by the strip's start in room pixels, then scaled, then
        // moved down: in strip 1, room x 3500 lands at x 0, one strip height down.
        cairo_rectangle(cr.get(), 0, strip * height, width, height);
        cairo_clip(cr.get());
        cairo_translate(cr.get(), 0, strip * height);
        cairo_scale(cr.get(), scale, scale);
        cairo_translate(cr.get(), -strip * kStrip, 0);
        backgroundsOf(false);
        for (const Drawn& d : drawn) {
            if (d.x > (strip + 1) * kStrip || d.x + d.image->width * std::fabs(d.sx) < strip * kStrip - 200) continue;
            cairo_save(cr.get());
            if (d.tint) {
                cairo_rectangle(cr.get(), d.x, d.y, d.image->width * d.sx, d.image->height * d.sy);
                Style_SetColour(cr.get(), d.tint, 0.25);
                cairo_fill(cr.get());
            } else if (d.clipW > 0) {
                cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE); // tiles meet without seams
                cairo_rectangle(cr.get(), d.x, d.y, d.clipW, d.clipH);
                cairo_clip(cr.get());
                // The image is shifted so that its clip corner falls on the tile's position: clipX
                // 32 at x 100 puts the image's left edge at 68, and the clip hides the rest.
                cairo_set_source_surface(cr.get(), surfaceOf(*d.image), d.x - d.clipX, d.y - d.clipY);
                cairo_paint(cr.get());
            } else {
                // The translation comes before the scale, so a negative scale mirrors the sprite
                // about its drawing corner.
                cairo_translate(cr.get(), d.x, d.y);
                cairo_scale(cr.get(), d.sx, d.sy);
                cairo_set_source_surface(cr.get(), surfaceOf(*d.image), 0, 0);
                cairo_paint_with_alpha(cr.get(), d.alpha);
            }
            cairo_restore(cr.get());
        }
        backgroundsOf(true);
        cairo_restore(cr.get());
    }
    // The context is let go before the surface's pixels are read back.
    cr.reset();
    return Image_FromSurface(surface.get());
}
