// Prefetch and flush: the device textures behind sprites and backgrounds made ahead of use or
// released again. They act only when textures are made on demand; otherwise the same texts and
// results are given and nothing changes.
#include <iterator>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Each script builtin is a template instance bound to one constant TextureBuiltin, which gives its
// message texts, the function that finds the asset's textures, the action and whether to flush
// first. RunSingle and RunMulti read the script's argument, call that function for an index and
// turn the Found it returns into a message and a result. OnSprite and OnBackground find the
// texture ids, and Act alone decides whether the action really runs, so the answer does not depend
// on it.
enum class Found { Done, Missing, Vector };

using TextureAction = void (*)(TextureObject* object);

void Act(TextureAction action, TextureObject* object) {
    if (object && GR_Texture_OnDemand()) action(object);
}

Found OnSprite(int index, TextureAction action) {
    const CSprite* sprite = Sprite_Get(index);
    if (!sprite) return Found::Missing;
    if (sprite->kind == CSprite::kKindVector) return Found::Vector;
    // Done means that the sprite was found, not that a texture was touched: frames with a negative
    // texture id are skipped, and a sprite without frames ends as Done too.
    for (int frame = 0; frame < sprite->frameCount; ++frame) {
        const int texture = sprite->FrameTexture(frame);
        if (texture >= 0) Act(action, GR_Texture_Get(texture));
    }
    return Found::Done;
}

Found OnBackground(int index, TextureAction action) {
    const CBackground* background = Background_Get(index);
    if (!background) return Found::Missing;
    const TexturePageEntry* entry = background->Entry();
    // A background with a page entry is served through its page, so the action hits the whole page
    // texture and whatever else lies on it; only one without an entry uses its own texture.
    const int texture = entry ? entry->page : background->Texture();
    if (texture >= 0) Act(action, GR_Texture_Get(texture));
    return Found::Done;
}

// One builtin's texts: "%s: ..." forms with the builtin's name, and the kind of asset it names.
struct TextureBuiltin {
    // Used in messages only. The name scripts call stands in the row tables below, so renaming a
    // builtin means changing both.
    const char* name;
    Found (*on)(int index, TextureAction action);
    TextureAction action;
    bool flush;
    const char* kind; // "Sprite" or "Background"
};

// The single forms: -1 for a vector sprite, else 0 (a missing asset is named first).
void RunSingle(ScriptValue& result, const ScriptValue* args, const TextureBuiltin& b) {
    const int index = GetArgInt32(args, 0);
    // Queued drawing may still use the texture about to be released, so it goes out first. This
    // happens even when the index turns out to be missing.
    if (b.flush) GraphicsFlush();
    switch (b.on(index, b.action)) {
    case Found::Vector:
        ErrorConsole->Output("%s: not supported for vector sprites (sprite id %d)\n", b.name, index);
        result = MakeReal(-1);
        return;
    case Found::Missing:
        ErrorConsole->Output("%s: %s id %d not found\n", b.name, b.kind, index);
        break;
    case Found::Done:
        break;
    }
    result = MakeReal(0);
}

// The "_multi" forms: one row of indices; a vector sprite ends the walk with -1.
void RunMulti(ScriptValue& result, const ScriptValue* args, const TextureBuiltin& b) {
    // Set ahead so that the early returns below answer -1; only a walk that reaches the end of the
    // row changes it to 0.
    result = MakeReal(-1);
    const ScriptValue& array = args[0];
    if (array.Kind() != VALUE_ARRAY || !array.arr) {
        ErrorConsole->Output("%s: parameter should be array of sprite indices\n", b.name);
        return;
    }
    if (array.arr->rowCount != 1) {
        ErrorConsole->Output("%s: array parameter invalid\n", b.name);
        return;
    }
    if (b.flush) GraphicsFlush();
    const ScriptValue* items = array.arr->rows[0].items;
    for (int i = 0; i < array.arr->rows[0].length; ++i) {
        if (items[i].Kind() != VALUE_REAL) {
            ErrorConsole->Output("%s: array entry %d has wrong type\n", b.name, i);
            // A wrong entry is reported and passed over without spoiling the final 0, just as a
            // missing asset is.
            continue;
        }
        // The fraction is dropped, so 3.9 names asset 3.
        const int index = static_cast<int>(items[i].real);
        const Found found = b.on(index, b.action);
        if (found == Found::Missing) ErrorConsole->Output("%s: %s id %d not found\n", b.name, b.kind, index);
        // Entries before the vector sprite keep their effect. With the row 3, "a", 7, where 7 is a
        // vector sprite, 3 is acted on, entry 1 is reported and skipped, and 7 ends the call with
        // -1; later entries are not looked at.
        if (found == Found::Vector) {
            ErrorConsole->Output("%s: not supported for vector sprites (sprite id %d)\n", b.name, index);
            return;
        }
    }
    result = MakeReal(0);
}

// In these constants flush goes with the release action; prefetching takes nothing away from
// queued drawing and leaves it false.
constexpr TextureBuiltin kSpritePrefetch{"sprite_prefetch", OnSprite, GR_TextureObject_Prefetch, false, "Sprite"};
constexpr TextureBuiltin kSpritePrefetchMulti{"sprite_prefetch_multi", OnSprite, GR_TextureObject_Prefetch, false,
                                              "Sprite"};
constexpr TextureBuiltin kSpriteFlush{"sprite_flush", OnSprite, GR_TextureObject_ReleaseD3D, true, "Sprite"};
constexpr TextureBuiltin kSpriteFlushMulti{"sprite_flush_multi", OnSprite, GR_TextureObject_ReleaseD3D, true,
                                           "Sprite"};
constexpr TextureBuiltin kBackgroundPrefetch{"background_prefetch", OnBackground, GR_TextureObject_Prefetch, false,
                                             "Background"};
constexpr TextureBuiltin kBackgroundPrefetchMulti{"background_prefetch_multi", OnBackground,
                                                  GR_TextureObject_Prefetch, false, "Background"};
constexpr TextureBuiltin kBackgroundFlush{"background_flush", OnBackground, GR_TextureObject_ReleaseD3D, true,
                                          "Background"};
constexpr TextureBuiltin kBackgroundFlushMulti{"background_flush_multi", OnBackground, GR_TextureObject_ReleaseD3D,
                                               true, "Background"};

// The constant is a template argument because a builtin has a fixed signature with no room for
// extra data; each instance is a function of its own that can stand in a row table.
template <const TextureBuiltin& B>
RESOURCE_BUILTIN(F_TextureSingle) {
    RunSingle(result, args, B);
}

template <const TextureBuiltin& B>
RESOURCE_BUILTIN(F_TextureMulti) {
    RunMulti(result, args, B);
}

constexpr BuiltinRow kSpriteTextureRows[] = {
    {"sprite_prefetch", F_TextureSingle<kSpritePrefetch>, 1, true},
    {"sprite_prefetch_multi", F_TextureMulti<kSpritePrefetchMulti>, 1, true},
    {"sprite_flush", F_TextureSingle<kSpriteFlush>, 1, true},
    {"sprite_flush_multi", F_TextureMulti<kSpriteFlushMulti>, 1, true},
};
constexpr BuiltinRow kBackgroundTextureRows[] = {
    {"background_prefetch", F_TextureSingle<kBackgroundPrefetch>, 1, true},
    {"background_prefetch_multi", F_TextureMulti<kBackgroundPrefetchMulti>, 1, true},
    {"background_flush", F_TextureSingle<kBackgroundFlush>, 1, true},
    {"background_flush_multi", F_TextureMulti<kBackgroundFlushMulti>, 1, true},
};
} // namespace

void Resource_AddSpriteTextures() {
    Function_AddRows(kSpriteTextureRows);
}

void Resource_AddBackgroundTextures() {
    Function_AddRows(kBackgroundTextureRows);
}
