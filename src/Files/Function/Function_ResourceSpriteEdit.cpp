// The sprite builtins that save sprites, rebuild their masks and set their origin, box, precision
// and speed; each setter makes the instances that show the sprite recompute their boxes.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Graphics/Graphics_WritePNG.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Script calls arrive through the row tables at the end. The save builtins copy frame bitmaps out
// to PNG, the mask builtin hands its arguments to the sprite's CollisionMask, and both go through
// BitmapSprite, which refuses vector sprites. The offset, box and precision setters share
// ChangeSprite, which looks the sprite up, applies the change and then refreshes the instances.
// The speed builtins use SpeedSprite instead, which reports a missing sprite, and they touch no
// boxes.
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// A sprite that is there and no vector sprite; a vector one raises the refusal.
CSprite* BitmapSprite(const ScriptValue* args, const char* vectorRefusal) {
    // Null comes back for a missing sprite as well as for a vector one, but only the vector case
    // raises an error; callers just return on null.
    CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (sprite && sprite->kind == CSprite::kKindVector) {
        ShowRuntimeError(vectorRefusal, false);
        return nullptr;
    }
    return sprite;
}

// The frame's own bitmap, or none (sprites on texture pages have none).
const CBitmap32* FrameBitmap(const CSprite& sprite, int frame) {
    // The limit is BitmapCount, not frameCount: a sprite can have frames and yet no bitmaps of its
    // own, and then every frame number ends here as null.
    if (frame < 0 || frame >= sprite.BitmapCount()) return nullptr;
    const CBitmap32* bitmap = sprite.Bitmap(frame);
    return bitmap && bitmap->IsValid() ? bitmap : nullptr;
}

RESOURCE_BUILTIN(F_SpriteSave) {
    const CSprite* sprite = BitmapSprite(args, "sprite_save: not supported for vector sprites");
    if (!sprite) return;
    const ArgumentText name(args, 2);
    const CBitmap32* bitmap = FrameBitmap(*sprite, GetArgInt32(args, 1));
    if (!bitmap) {
        ErrorConsole->Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    // A name argument without text saves nothing and gives no message.
    if (name.Get()) Resource_SaveBitmap(name.Get(), *bitmap);
}

// The frames side by side on opaque black; nothing is written when a frame has no bitmap.
RESOURCE_BUILTIN(F_SpriteSaveStrip) {
    const ArgumentText name(args, 1);
    CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (!sprite || !name.Get() || sprite->frameCount <= 0) return;
    // The sprite is already known to exist, so this second lookup serves only to refuse vector
    // sprites.
    if (!BitmapSprite(args, "sprite_save_strip: not supported for vector sprites")) return;
    const int width = sprite->width, height = sprite->height, count = sprite->frameCount;
    // Starting from opaque black fills whatever a smaller frame leaves uncovered. The cast comes
    // first so that the whole product is worked out in size_t rather than int.
    std::vector<uint32_t> strip(static_cast<size_t>(width) * count * height, kOpaqueBlack);
    for (int i = 0; i < count; ++i) {
        const CBitmap32* bitmap = FrameBitmap(*sprite, i);
        if (!bitmap) {
            ErrorConsole->Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // A bitmap larger than the sprite is cropped, and a smaller one leaves black at its right
        // and bottom. Frame i of row y starts at (y * count + i) * width: with width 10, 3 frames,
        // y 2 and i 1 that is 70, ten pixels into the strip row that starts at 60. The source
        // advances by the bitmap's own width, which may differ from the sprite's.
        const int rowLength = std::min(width, bitmap->GetWidth());
        for (int y = 0; y < std::min(height, bitmap->GetHeight()); ++y)
            std::memcpy(&strip[(static_cast<size_t>(y) * count + i) * width],
                        bitmap->Pixels() + static_cast<size_t>(y) * bitmap->GetWidth(), rowLength * sizeof(uint32_t));
    }
    write_png_device_pixels(name.Get(), strip.data(), width * count, height, false);
}

// (sprite, separate, bbox mode, left, top, right, bottom, kind, tolerance): precise from now on.
RESOURCE_BUILTIN(F_SpriteCollisionMask) {
    CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (!sprite || sprite->frameCount <= 0) return;
    if (!BitmapSprite(args, "sprite_collision_mask: not supported for vector sprites")) return;
    sprite->preciseCollision = true;
    const BitmapBox box{GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5), GetArgInt32(args, 6)};
    sprite->CollisionMask(GetArgInt32(args, 1) > 0, GetArgInt32(args, 2), box, GetArgInt32(args, 7),
                          static_cast<uint32_t>(GetArgInt32(args, 8)));
}

// A setter: the change on the sprite, then every instance showing it recomputes its box.
template <typename Change>
void ChangeSprite(const ScriptValue* args, Change&& change) {
    const int index = GetArgInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) return;
    // The change runs right here and is not kept, so the setters' lambdas may hold on to the args
    // pointer.
    change(*sprite);
    Sprite_RefreshInstanceBBoxes(index);
}

RESOURCE_BUILTIN(F_SpriteSetOffset) {
    ChangeSprite(args, [args](CSprite& sprite) {
        // The origin is stored as given; it may be negative or lie outside the sprite.
        sprite.xOrigin = GetArgInt32(args, 1);
        sprite.yOrigin = GetArgInt32(args, 2);
    });
}

RESOURCE_BUILTIN(F_SpriteSetBBoxMode) {
    ChangeSprite(args, [args](CSprite& sprite) { sprite.SetBBoxMode(GetArgInt32(args, 1)); });
}

RESOURCE_BUILTIN(F_SpriteSetBBox) {
    ChangeSprite(args, [args](CSprite& sprite) {
        sprite.SetBBox({GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4)});
    });
}

RESOURCE_BUILTIN(F_SpriteSetPrecise) {
    const bool precise = GetArgInt32(args, 1) > 0;
    const CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    // Only switching precision on needs masks, so a vector sprite without them can still be set to
    // not precise. The test stands before ChangeSprite so that a refused call changes neither the
    // sprite nor its instances.
    if (sprite && precise && sprite->kind == CSprite::kKindVector && sprite->MaskCount() == 0) {
        ShowRuntimeError("sprite_set_precise: can't set precise collision on vector sprite with no collision masks "
                         "generated",
                         false);
        return;
    }
    ChangeSprite(args, [precise](CSprite& s) { s.SetPrecise(precise); });
}

// The speed builtins of version-2 data name a missing sprite on the error console.
CSprite* SpeedSprite(const ScriptValue* args) {
    const int index = GetArgInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) ErrorConsole->Output("Sprite id %d not found\n", index);
    return sprite;
}

RESOURCE_BUILTIN(F_SpriteSetSpeed) {
    if (CSprite* sprite = SpeedSprite(args)) {
        sprite->playbackSpeed = GetArgFloat(args, 1);
        sprite->playbackSpeedType = GetArgInt32(args, 2);
    }
}

RESOURCE_BUILTIN(F_SpriteGetSpeedType) {
    Resource_Answer(result, SpeedSprite(args), -1, [](const CSprite& sprite) { return sprite.playbackSpeedType; });
}

RESOURCE_BUILTIN(F_SpriteGetSpeed) {
    Resource_Answer(result, SpeedSprite(args), -1, [](const CSprite& sprite) { return sprite.playbackSpeed; });
}

// The third entry matches the arguments a function reads, as in sprite_set_bbox with 5: the sprite
// and four box values. A builtin that starts reading another argument needs its count raised here.
constexpr BuiltinRow kSpriteEditRows[] = {
    {"sprite_save", F_SpriteSave, 3, true},
    {"sprite_save_strip", F_SpriteSaveStrip, 2, true},
    {"sprite_collision_mask", F_SpriteCollisionMask, 9, false},
    {"sprite_add_sprite", F_ResourceUnsupported, 1, true},
    {"sprite_replace_sprite", F_ResourceUnsupported, 2, true},
    {"sprite_set_cache_size", F_Zero, 2, false},
    {"sprite_set_cache_size_ext", F_Zero, 3, false},
    {"sprite_get_tpe", F_Zero, 2, false},
    {"sprite_set_offset", F_SpriteSetOffset, 3, true},
    {"sprite_set_bbox_mode", F_SpriteSetBBoxMode, 2, true},
    {"sprite_set_bbox", F_SpriteSetBBox, 5, true},
    {"sprite_set_precise", F_SpriteSetPrecise, 2, true},
};
constexpr BuiltinRow kSpriteSpeedRows[] = {
    {"sprite_set_speed", F_SpriteSetSpeed, 3, true},
    {"sprite_get_speed_type", F_SpriteGetSpeedType, 1, true},
    {"sprite_get_speed", F_SpriteGetSpeed, 1, true},
};
} // namespace

bool Resource_SaveBitmap(const char* name, const CBitmap32& bitmap) {
    const uint32_t* pixels = bitmap.Pixels();
    // The writer gets a copy, so the bitmap's own pixels stay unchanged whatever happens to the
    // buffer. Width times height is enough because the rows lie one after another without padding.
    std::vector<uint32_t> copy(pixels, pixels + static_cast<size_t>(bitmap.GetWidth()) * bitmap.GetHeight());
    return write_png_device_pixels(name, copy.data(), bitmap.GetWidth(), bitmap.GetHeight(), false);
}

// Stands outside the unnamed namespace, so tables in other files can name it too; a script gets -1
// along with the message.
RESOURCE_BUILTIN(F_ResourceUnsupported) {
    ErrorConsole->Output("unsupported function");
    result = MakeReal(-1);
}

void Resource_AddSpriteEdits(bool layerMode) {
    Function_AddRows(kSpriteEditRows);
    // Without layer mode the three speed builtins are not registered here.
    if (layerMode) Function_AddRows(kSpriteSpeedRows);
}
