// The sprite builtins that ask about sprites and make them at run time: from image files and
// downloads, from the screen and surfaces, and from other sprites.
#include <algorithm>
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Function/Function_ResourceDownload.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Surface/Surface_Main.h"

namespace {
// Flags of these builtins are numbers, true above 0.
bool Flag(const ScriptValue* args, int n) {
    return GetArgInt32(args, n) > 0;
}

CSprite* SpriteArgument(const ScriptValue* args, int n = 0) {
    return Sprite_Get(GetArgInt32(args, n));
}

// A query: the sprite's answer, -1 for no sprite.
template <typename Read>
void AnswerSprite(ScriptValue& result, const ScriptValue* args, Read&& read) {
    Resource_Answer(result, SpriteArgument(args), -1, read);
}

template <int32_t CSprite::*Field>
RESOURCE_BUILTIN(F_SpriteGetValue) {
    AnswerSprite(result, args, [](const CSprite& sprite) { return sprite.*Field; });
}

template <bool CSprite::*Field>
RESOURCE_BUILTIN(F_SpriteGetFlag) {
    AnswerSprite(result, args, [](const CSprite& sprite) { return sprite.*Field ? 1 : 0; });
}

RESOURCE_BUILTIN(F_SpriteExists) {
    result = Resource_Truth(Sprite_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_SpriteGetName) {
    result = MakeString(Sprite_GetName(GetArgInt32(args, 0)));
}

// What the loaders were given: the registered layout, or the older one with its precise and preload.
SpriteFileOptions FileOptions(const ScriptValue* args, int first, bool olderLayout, bool precise) {
    SpriteFileOptions options;
    options.frames = std::max(1, GetArgInt32(args, first));
    int at = first + 1;
    options.precise = olderLayout ? Flag(args, at++) : precise;
    options.removeBackground = Flag(args, at++);
    options.smooth = Flag(args, at++);
    if (olderLayout) options.preload = Flag(args, at++);
    options.xOrigin = GetArgInt32(args, at++);
    options.yOrigin = GetArgInt32(args, at);
    return options;
}

bool FillSprite(const ImageDownload& download, const uint32_t* pixels, int width, int height) {
    CSprite* sprite = Sprite_Get(download.index);
    if (!sprite || sprite != download.asset) return false;
    const bool loaded =
        sprite->LoadFromPixels(pixels, width, height, download.frames, download.precise, download.removeBackground,
                               download.smooth, download.xOrigin, download.yOrigin, !download.removeBackground);
    Sprite_RefreshInstanceBBoxes(download.index);
    return loaded;
}

void DownloadInto(int index, const char* url, const SpriteFileOptions& o) {
    Resource_StartDownload(url, {index, Sprite_Get(index), FillSprite, "Failed to decode data in Sprite_Add %s\n",
                                 o.frames, o.precise, o.removeBackground, o.smooth, o.preload, o.xOrigin, o.yOrigin});
}

// (name, count, removeback, smooth, xorig, yorig), or with 8 arguments (name, count, precise,
// transparent, smooth, preload, xorig, yorig).
RESOURCE_BUILTIN(F_SpriteAdd) {
    const ArgumentText name(args, 0);
    const SpriteFileOptions options = FileOptions(args, 1, argc == 8, false);
    if (!name.Get()) {
        result = MakeReal(-1);
        return;
    }
    if (Resource_IsUrl(name.Get())) {
        const int index = Sprite_New();
        DownloadInto(index, name.Get(), options);
        result = MakeReal(index);
        return;
    }
    result = MakeReal(Sprite_Add(name.Get(), options));
}

// (index, name, count, removeback, smooth, xorig, yorig), or with 9 the older layout.
RESOURCE_BUILTIN(F_SpriteReplace) {
    const int index = GetArgInt32(args, 0);
    const ArgumentText name(args, 1);
    const SpriteFileOptions options = FileOptions(args, 2, argc == 9, true);
    if (!Sprite_Exists(index)) {
        result = MakeReal(-1);
        return;
    }
    if (Resource_IsUrl(name.Get())) {
        DownloadInto(index, name.Get(), options);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Sprite_Replace(index, name.Get(), options));
    Sprite_RefreshInstanceBBoxes(index);
}

// The rectangle (x, y, w, h) from argument `first` on, grabbed from the screen or from a surface;
// none when there is nothing to grab.
using Grab = MemPtr<TBitmap> (*)(const ScriptValue* args, int first);

MemPtr<TBitmap> GrabScreen(const ScriptValue* args, int first) {
    return GR_D3D_ScreenGrab(GetArgInt32(args, first), GetArgInt32(args, first + 1), GetArgInt32(args, first + 2),
                             GetArgInt32(args, first + 3));
}

// The surface is the argument before the rectangle.
MemPtr<TBitmap> GrabSurface(const ScriptValue* args, int first) {
    return Surface_GetBitmap(GetArgInt32(args, first - 1), GetArgInt32(args, first), GetArgInt32(args, first + 1),
                             GetArgInt32(args, first + 2), GetArgInt32(args, first + 3));
}

// The new sprite's index is the result before anything is grabbed; a grab that yields nothing leaves
// it empty. After the rectangle: (removeback, smooth, xorig, yorig), or in the older layout
// (precise, transparent, smooth, preload, xorig, yorig), whose surface form keeps the pixels as they are.
void CreateFromGrab(ScriptValue& result, const ScriptValue* args, Grab grab, int first, bool older, bool screen) {
    const int index = Sprite_New();
    result = MakeReal(index);
    const MemPtr<TBitmap> image = grab(args, first);
    if (!image) return;
    const int at = first + 4;
    if (!older) {
        const bool removeBackground = Flag(args, at);
        Sprite_Get(index)->CreateFromBitmap(*image, true, removeBackground, Flag(args, at + 1), screen,
                                            GetArgInt32(args, at + 2), GetArgInt32(args, at + 3), !removeBackground);
        return;
    }
    const bool removeBackground = screen && Flag(args, at + 1);
    Sprite_Get(index)->CreateFromBitmap(*image, Flag(args, at), removeBackground, Flag(args, at + 2),
                                        Flag(args, at + 3), GetArgInt32(args, at + 4), GetArgInt32(args, at + 5),
                                        !removeBackground);
}

RESOURCE_BUILTIN(F_SpriteCreateFromScreen) {
    CreateFromGrab(result, args, GrabScreen, 0, argc == 10, true);
}

RESOURCE_BUILTIN(F_SpriteCreateFromSurface) {
    CreateFromGrab(result, args, GrabSurface, 1, argc == 11, false);
}

// (index, [surface,] x, y, w, h, removeback, smooth): one more frame, scaled to the sprite's size.
void AddFromGrab(const ScriptValue* args, Grab grab, int first, const char* vectorMessage) {
    CSprite* sprite = SpriteArgument(args);
    if (!sprite) return;
    if (sprite->kind == CSprite::kKindVector) {
        ShowRuntimeError(vectorMessage, false);
        return;
    }
    const MemPtr<TBitmap> image = grab(args, first);
    if (!image) return;
    const bool removeBackground = Flag(args, first + 4);
    sprite->AddBitmapFrame(*image, removeBackground, Flag(args, first + 5), !removeBackground);
}

RESOURCE_BUILTIN(F_SpriteAddFromScreen) {
    AddFromGrab(args, GrabScreen, 1, "sprite_add_from_screen: not supported with vector sprites");
}

RESOURCE_BUILTIN(F_SpriteAddFromSurface) {
    AddFromGrab(args, GrabSurface, 2, "sprite_add_from_surface: not supported with vector sprites");
}

RESOURCE_BUILTIN(F_SpriteDelete) {
    const int index = GetArgInt32(args, 0);
    result = Sprite_Exists(index) ? Resource_Truth(Sprite_Delete(index)) : MakeReal(-1);
}

RESOURCE_BUILTIN(F_SpriteDuplicate) {
    const CSprite* sprite = SpriteArgument(args);
    if (!sprite) {
        result = MakeReal(-1);
    } else if (sprite->kind == CSprite::kKindVector) {
        ShowRuntimeError("sprite_duplicate: not supported for vector sprites", false);
    } else if (sprite->kind == CSprite::kKindSkeleton) {
        ShowRuntimeError("sprite_duplicate: not supported for skeleton based sprites", false);
    } else {
        result = MakeReal(Sprite_Duplicate(GetArgInt32(args, 0)));
    }
}

// The refusals of a builtin that combines two sprites, in the order they are checked.
struct PairTexts {
    const char* missing;
    const char* destinationVector;
    const char* sourceVector;
    const char* destinationSkeleton; // none: skeleton sprites are not refused
    const char* sourceSkeleton;
};

// The (destination, source) pair when no refusal applies; else the refusal is raised.
bool AcceptPair(const ScriptValue* args, const PairTexts& texts, CSprite*& destination, CSprite*& source) {
    destination = SpriteArgument(args, 0);
    source = SpriteArgument(args, 1);
    const char* refusal = nullptr;
    if (!destination || !source)
        refusal = texts.missing;
    else if (destination->kind == CSprite::kKindVector)
        refusal = texts.destinationVector;
    else if (source->kind == CSprite::kKindVector)
        refusal = texts.sourceVector;
    else if (destination->kind == CSprite::kKindSkeleton)
        refusal = texts.destinationSkeleton;
    else if (source->kind == CSprite::kKindSkeleton)
        refusal = texts.sourceSkeleton;
    if (refusal) ShowRuntimeError(refusal, false);
    return !refusal && destination && source;
}

RESOURCE_BUILTIN(F_SpriteAssign) {
    static constexpr PairTexts kTexts{
        "Cannot assign to or from non-existing sprite",
        "sprite_assign: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_assign: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_assign: not supported for skeleton based sprites - destination sprite is a skeleton sprite",
        "sprite_assign: not supported for skeleton based sprites - source sprite is a skeleton sprite"};
    CSprite *destination, *source;
    if (AcceptPair(args, kTexts, destination, source) && !Sprite_Assign(GetArgInt32(args, 0), GetArgInt32(args, 1)))
        ShowRuntimeError("Error assigning a sprite.", false);
}

RESOURCE_BUILTIN(F_SpriteMerge) {
    static constexpr PairTexts kTexts{
        "Cannot merge to or from non-existing sprite",
        "sprite_merge: not supported for vector sprites - destination sprite is a vector sprite",
        "sprite_merge: not supported for vector sprites - source sprite is a vector sprite",
        "sprite_merge: not supported for skeleton based sprites - destination sprite is a skeleton sprite",
        "sprite_merge: not supported for skeleton based sprites - source sprite is a skeleton sprite"};
    CSprite *destination, *source;
    if (AcceptPair(args, kTexts, destination, source)) destination->Merge(*source);
}

// Missing sprites are passed over in silence here.
RESOURCE_BUILTIN(F_SpriteSetAlphaFromSprite) {
    static constexpr PairTexts kTexts{
        nullptr, "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite",
        "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency from is a "
        "vector sprite",
        nullptr, nullptr};
    CSprite *destination, *source;
    if (AcceptPair(args, kTexts, destination, source)) destination->SetAlphaFromSprite(*source);
}

constexpr BuiltinRow kSpriteRows[] = {
    {"sprite_exists", F_SpriteExists, 1, false},
    {"sprite_get_name", F_SpriteGetName, 1, false},
    {"sprite_name", F_SpriteGetName, 1, false},
    {"sprite_get_number", F_SpriteGetValue<&CSprite::frameCount>, 1, false},
    {"sprite_get_width", F_SpriteGetValue<&CSprite::width>, 1, false},
    {"sprite_get_height", F_SpriteGetValue<&CSprite::height>, 1, false},
    {"sprite_get_transparent", F_SpriteGetFlag<&CSprite::transparent>, 1, false},
    {"sprite_get_smooth", F_SpriteGetFlag<&CSprite::smooth>, 1, false},
    {"sprite_get_preload", F_SpriteGetFlag<&CSprite::preload>, 1, false},
    {"sprite_get_xoffset", F_SpriteGetValue<&CSprite::xOrigin>, 1, false},
    {"sprite_get_yoffset", F_SpriteGetValue<&CSprite::yOrigin>, 1, false},
    {"sprite_get_bbox_mode", F_SpriteGetValue<&CSprite::bboxMode>, 1, false},
    {"sprite_get_bbox_left", F_SpriteGetValue<&CSprite::bboxLeft>, 1, false},
    {"sprite_get_bbox_right", F_SpriteGetValue<&CSprite::bboxRight>, 1, false},
    {"sprite_get_bbox_top", F_SpriteGetValue<&CSprite::bboxTop>, 1, false},
    {"sprite_get_bbox_bottom", F_SpriteGetValue<&CSprite::bboxBottom>, 1, false},
    {"sprite_get_precise", F_SpriteGetFlag<&CSprite::preciseCollision>, 1, false},
    {"sprite_add", F_SpriteAdd, 6, true},
    {"sprite_replace", F_SpriteReplace, 7, true},
    {"sprite_create_from_screen", F_SpriteCreateFromScreen, 8, true},
    {"sprite_add_from_screen", F_SpriteAddFromScreen, 7, true},
    {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9, true},
    {"sprite_add_from_surface", F_SpriteAddFromSurface, 8, true},
    {"sprite_delete", F_SpriteDelete, 1, true},
    {"sprite_duplicate", F_SpriteDuplicate, 1, true},
    {"sprite_assign", F_SpriteAssign, 2, true},
    {"sprite_merge", F_SpriteMerge, 2, true},
    {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2, true},
};
} // namespace

void Resource_AddSpriteMakers() {
    Function_AddRows(kSpriteRows);
}
