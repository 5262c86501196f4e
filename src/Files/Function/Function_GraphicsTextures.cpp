// The texture builtins: the textures behind sprites, backgrounds and fonts as texture values (ids or
// page entries, of kind pointer), their texture coordinates, the sampler and stage settings, preload,
// priority and the global texture scale. Values that name no live id and no known entry read as no
// texture: game code can pass any number.
#include <climits>
#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_SpriteEntries.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Fonts hand out only the first four coordinates, the rectangle on the page.
constexpr int kUVCount = 8, kFontUVCount = 4;

void TextureResult(ScriptValue& result, int64_t texture) {
    // MakeKind replaces the whole value, so the pointer has to be stored after it.
    result = MakeKind(VALUE_PTR);
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(texture));
}

// The eight coordinates of an entry on its page (the first `count` of them); the default set for none.
void UVResult(ScriptValue& result, const TexturePageEntry* entry, int count) {
    // Left, top, right and bottom of a whole texture, no offset, and a full frame in both
    // directions. These stay in place when there is no entry, when it does not resolve to a page,
    // or when the page has no size.
    double uvs[kUVCount] = {0, 0, 1, 1, 0, 0, 1, 1};
    // The entry's address is itself a texture value, so it goes through the same resolve step as a
    // value from a script.
    const TextureRef ref = entry ? GR_Texture_Resolve(reinterpret_cast<intptr_t>(entry)) : TextureRef{};
    if (ref.entry && ref.object && ref.object->width > 0 && ref.object->height > 0) {
        const TexturePageEntry& e = *ref.entry;
        // The reciprocal is taken in float and then widened, so page sizes that are not powers of
        // two carry float rounding into the results. The size test above keeps the divisor from
        // being zero.
        const double tw = 1.0f / static_cast<float>(ref.object->width);
        const double th = 1.0f / static_cast<float>(ref.object->height);
        // Pixels become fractions of the page: an entry at x 64 with a cropWidth of 32 on a page
        // 256 wide gives 0.25 for the left edge and 96 / 256 = 0.375 for the right.
        uvs[0] = e.x * tw;
        uvs[1] = e.y * th;
        uvs[2] = (e.x + e.cropWidth) * tw;
        uvs[3] = (e.y + e.cropHeight) * th;
        // The offsets are handed out as stored, not scaled by the page size like the four values
        // before them.
        uvs[4] = e.xOffset;
        uvs[5] = e.yOffset;
        // Share of the full frame that the stored part covers: width 30 in a frame of 40 gives
        // 0.75. The cast forces a floating division, and a frame size of zero gives 1 instead of
        // dividing.
        uvs[6] = e.frameWidth ? static_cast<double>(e.width) / e.frameWidth : 1;
        uvs[7] = e.frameHeight ? static_cast<double>(e.height) / e.frameHeight : 1;
    }
    Array_FromReals(result, uvs, count);
}

// A texture value as a live texture id, else -1 (a value outside the id range is never cut down).
int LiveId(int64_t value) {
    // The range tests must come before the cast. 4294967301 cut down to 32 bits would be 5 and
    // could name some other live texture; here it gives -1.
    return value >= 0 && value <= INT_MAX && GR_Texture_Exists(static_cast<int>(value))
               ? static_cast<int>(value)
               : -1;
}

// Reports the error itself and returns null. Callers then return at once, which leaves their
// result as it was on entry.
const CSprite* TextureSprite(const ScriptValue* args) {
    const CSprite* sprite = Sprite_Get(GetArgInt32(args, 0));
    if (!sprite) ShowRuntimeError("Trying to get texture from non-existing sprite.", false);
    return sprite;
}
const CBackground* TextureBackground(const ScriptValue* args) {
    const int index = GetArgInt32(args, 0);
    // Background_Get is reached only for an index that exists; anything else becomes null and is
    // reported below. TextureFont follows the same pattern.
    const CBackground* background = Background_Exists(index) ? Background_Get(index) : nullptr;
    if (!background) ShowRuntimeError("Trying to get texture from non-existing background.", false);
    return background;
}
const CFontCV* TextureFont(const ScriptValue* args) {
    const int index = GetArgInt32(args, 0);
    const CFontCV* font = Font_Exists(index) ? Font_Get(index) : nullptr;
    if (!font) ShowRuntimeError("trying to get texture from non-existing font", false);
    return font;
}

GRAPHICS_BUILTIN(F_SpriteGetTexture) {
    const CSprite* sprite = TextureSprite(args);
    if (!sprite) return;
    // Only bitmap sprites go on to GetTexture. The other kinds report an error and give -1, while
    // a missing sprite leaves the result untouched.
    if (sprite->kind != CSprite::kKindBitmap) {
        ShowRuntimeError(sprite->kind == CSprite::kKindVector
                             ? "sprite_get_texture: not supported for vector sprites"
                             : "sprite_get_texture: not supported for skeleton based sprites",
                         false);
        result = MakeReal(-1);
        return;
    }
    TextureResult(result, sprite->GetTexture(Draw_Subimage(GetArgInt32(args, 1), self)));
}
GRAPHICS_BUILTIN(F_SpriteGetUVs) {
    const CSprite* sprite = TextureSprite(args);
    if (!sprite) return;
    if (sprite->kind != CSprite::kKindBitmap) {
        ShowRuntimeError("sprite_get_uvs: not supported for vector sprites", false);
        return;
    }
    // The subimage is worked out with the same call as in F_SpriteGetTexture, so the coordinates
    // belong to the texture which that builtin gives for the same arguments.
    UVResult(result, sprite->FrameEntry(Draw_Subimage(GetArgInt32(args, 1), self)), kUVCount);
}
GRAPHICS_BUILTIN(F_BackgroundGetTexture) {
    if (const CBackground* background = TextureBackground(args))
        TextureResult(result, background->GetTexture());
}
GRAPHICS_BUILTIN(F_BackgroundGetUVs) {
    // A background without an entry still gives an array, the default set 0, 0, 1, 1, 0, 0, 1, 1;
    // only a missing background leaves the result alone.
    if (const CBackground* background = TextureBackground(args))
        UVResult(result, background->Entry(), kUVCount);
}
GRAPHICS_BUILTIN(F_FontGetTexture) {
    if (const CFontCV* font = TextureFont(args)) TextureResult(result, font->GetTexture());
}
GRAPHICS_BUILTIN(F_FontGetUVs) {
    // Four elements: left, top, right, bottom. Script code cannot read the offsets or frame shares
    // from this array as it can for sprites.
    if (const CFontCV* font = TextureFont(args)) UVResult(result, font->GetEntry(), kFontUVCount);
}
GRAPHICS_BUILTIN(F_TextureGetUVs) {
    // Accepts an id as well as a page entry. A value that resolves to no entry reaches UVResult as
    // null and gives the default set, with no error.
    const TextureRef ref = GR_Texture_Resolve(GetArgPtrOrNumber(args, 0));
    UVResult(result, ref.entry, kUVCount);
}
GRAPHICS_BUILTIN(F_TextureExists) {
    result = MakeReal(LiveId(GetArgPtrOrNumber(args, 0)) >= 0 ? 1 : 0);
}
GRAPHICS_BUILTIN(F_TextureGetWidth) {
    // A value that is no live id arrives as -1, so GR_Texture_GetWidth has to accept -1. The
    // height, preload and priority builtins lean on the same rule.
    result = MakeReal(GR_Texture_GetWidth(LiveId(GetArgPtrOrNumber(args, 0))));
}
GRAPHICS_BUILTIN(F_TextureGetHeight) {
    result = MakeReal(GR_Texture_GetHeight(LiveId(GetArgPtrOrNumber(args, 0))));
}

GRAPHICS_BUILTIN(F_TextureSetInterpolation) {
    GR_D3D_SetInterpolation(GetArgBool(args, 0));
}
GRAPHICS_BUILTIN(F_TextureSetInterpolationExt) {
    // Argument 0 picks the stage and is passed on without a range check here; the switch itself is
    // argument 1.
    GR_D3D_SetInterpolationExt(GetArgInt32(args, 0), GetArgBool(args, 1));
}
GRAPHICS_BUILTIN(F_TextureSetRepeat) {
    GR_D3D_SetRepeat(GetArgBool(args, 0));
}
GRAPHICS_BUILTIN(F_TextureSetRepeatExt) {
    GR_D3D_SetRepeatExt(GetArgInt32(args, 0), GetArgBool(args, 1));
}
GRAPHICS_BUILTIN(F_TextureSetBlending) {
    GR_D3D_SetTextureBlending(GetArgBool(args, 0));
}
GRAPHICS_BUILTIN(F_TexturePreload) {
    GR_Texture_Preload(LiveId(GetArgPtrOrNumber(args, 0)));
}
GRAPHICS_BUILTIN(F_TextureSetPriority) {
    GR_Texture_SetPriority(LiveId(GetArgPtrOrNumber(args, 0)), GetArgInt32(args, 1));
}
GRAPHICS_BUILTIN(F_TextureGlobalScale) {
    const int scale = GetArgInt32(args, 0);
    // scale & (scale - 1) clears the lowest set bit, so only a power of two leaves 0: 8 & 7 is 0,
    // but 6 & 5 is 4 and is refused. The sign test must come first, since 0 would pass the bit
    // test and the lowest int would overflow in the subtraction.
    if (scale <= 0 || (scale & (scale - 1)) != 0) {
        RaiseError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    GR_Texture_SetGlobalScale(scale);
}

// The number in a row must cover each index its handler reads, because the handlers do not check
// argc. A texture builtin is known to scripts only through its row here.
constexpr BuiltinRow kTextureRows[] = {
    {"sprite_get_texture", F_SpriteGetTexture, 2, true},
    {"sprite_get_uvs", F_SpriteGetUVs, 2, true},
    {"background_get_texture", F_BackgroundGetTexture, 1, true},
    {"background_get_uvs", F_BackgroundGetUVs, 2, true},
    {"font_get_texture", F_FontGetTexture, 1, true},
    {"font_get_uvs", F_FontGetUVs, 2, true},
    {"texture_get_uvs", F_TextureGetUVs, 1, true},
    {"texture_exists", F_TextureExists, 1, true},
    {"texture_get_width", F_TextureGetWidth, 1, true},
    {"texture_get_height", F_TextureGetHeight, 1, true},
    {"texture_set_interpolation", F_TextureSetInterpolation, 1, true},
    {"texture_set_interpolation_ext", F_TextureSetInterpolationExt, 2, true},
    {"texture_set_repeat", F_TextureSetRepeat, 1, true},
    {"texture_set_repeat_ext", F_TextureSetRepeatExt, 2, true},
    {"texture_set_blending", F_TextureSetBlending, 1, true},
    {"texture_preload", F_TexturePreload, 1, true},
    {"texture_set_priority", F_TextureSetPriority, 2, true},
    {"texture_global_scale", F_TextureGlobalScale, 1, true},
};
} // namespace

void Graphics_AddTextureFunctions() {
    Function_AddRows(kTextureRows);
}
