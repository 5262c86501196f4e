// The font builtins: queries, fonts from font files and from sprite frames, and the settings that
// fonts loaded later take.
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// The result is null for an index without a font, and each user of it supplies its own answer for
// that case.
const CFontCV* FontArgument(const ScriptValue* args) {
    return Font_Get(GetArgInt32(args, 0));
}

RESOURCE_BUILTIN(F_FontExists) {
    result = Resource_Truth(Font_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_FontGetName) {
    result = MakeString(Font_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_FontGetFontName) {
    const CFontCV* font = FontArgument(args);
    // A missing font and a font without a name both answer the empty string, so MakeString is not
    // handed a null pointer here.
    result = MakeString(font && font->GetName() ? font->GetName() : "");
}

// A query: the font's answer, `missing` for no font.
template <auto Read, int Missing>
RESOURCE_BUILTIN(F_FontGet) {
    // Read is a pointer to a member function, fixed at compile time for each row. The fallback
    // differs by query: for a missing font font_get_bold answers 0, just as for a font that is not
    // bold, while font_get_first and font_get_last answer -1.
    Resource_Answer(result, FontArgument(args), Missing, [](const CFontCV& font) { return (font.*Read)(); });
}

RESOURCE_BUILTIN(F_FontAddEnableAA) {
    Font_SetAddAntialias(GetArgBool(args, 0));
}

RESOURCE_BUILTIN(F_FontAddGetEnableAA) {
    result = Resource_Truth(Font_GetAddAntialias());
}

RESOURCE_BUILTIN(F_FontAdd) {
    const ArgumentText name(args, 0);
    result = MakeReal(Font_Add(name.Get(), GetArgInt32(args, 1), GetArgBool(args, 2), GetArgBool(args, 3),
                               GetArgInt32(args, 4), GetArgInt32(args, 5)));
}

// (sprite, first or string map, proportional, separation): a new font, or -1 without the sprite.
template <bool Characters>
RESOURCE_BUILTIN(F_FontAddSprite) {
    const int sprite = GetArgInt32(args, 0);
    // The sprite is checked before the other arguments are read, so a bad index ends the call with
    // one report and no font made.
    if (!Sprite_Exists(sprite)) {
        ShowRuntimeError("Trying to create font from non-existing sprite.", false);
        result = MakeReal(-1);
        return;
    }
    const bool proportional = GetArgBool(args, 2);
    const int separation = GetArgInt32(args, 3);
    // Argument 1 is text in the _ext version and a number in the other. The choice is made at
    // compile time, so each version converts the argument only to the type it needs.
    if constexpr (Characters) {
        const ArgumentText map(args, 1);
        // A missing text becomes an empty map, so the font code gets a string and not null.
        result = MakeReal(Font_AddSpriteExt(sprite, map.Get() ? map.Get() : "", proportional, separation));
    } else {
        result = MakeReal(Font_AddSprite(sprite, GetArgInt32(args, 1), proportional, separation));
    }
}

// (font, sprite, first or string map, proportional, separation). A missing font is reported and the
// sprite is still checked, but nothing is rebuilt: the answer is then 0.
template <bool Characters>
RESOURCE_BUILTIN(F_FontReplaceSprite) {
    const int font = GetArgInt32(args, 0);
    const int sprite = GetArgInt32(args, 1);
    // The failure answer is set first, and both early returns below rely on it.
    result = MakeReal(0);
    // The outcome is kept and not acted on yet, so that a call with a bad font and a bad sprite
    // produces both reports, the font's first.
    const bool fontExists = Font_Exists(font);
    if (!fontExists) ShowRuntimeError("Trying to replace non-existing font.", false);
    if (!Sprite_Exists(sprite)) {
        ShowRuntimeError("Trying to replace font from non-existing sprite.", false);
        return;
    }
    // The missing font was reported above, so this return is silent and leaves the answer at 0.
    if (!fontExists) return;
    const bool proportional = GetArgBool(args, 3);
    const int separation = GetArgInt32(args, 4);
    // The arguments are those of F_FontAddSprite moved along by one, because the font comes first:
    // the first character or map is 2, proportional is 3 and separation is 4.
    if constexpr (Characters) {
        const ArgumentText map(args, 2);
        result = Resource_Truth(Font_ReplaceSpriteExt(font, sprite, map.Get() ? map.Get() : "", proportional, separation));
    } else {
        result = Resource_Truth(Font_ReplaceSprite(font, sprite, GetArgInt32(args, 2), proportional, separation));
    }
}

RESOURCE_BUILTIN(F_FontDelete) {
    const int font = GetArgInt32(args, 0);
    // A missing font is reported and answers 0, and Font_Delete is never asked about it.
    if (!Font_Exists(font)) {
        ShowRuntimeError("Trying to delete non-existing font.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Font_Delete(font));
}

RESOURCE_BUILTIN(F_FontSetDynamicSize) {
    // The function called takes a plain number and not the builtin's parameters, so it cannot
    // stand in a table row itself. This wrapper and the getter below convert between the two
    // forms.
    F_FontSetDynamicTextureSize(GetArgInt32(args, 0));
}

RESOURCE_BUILTIN(F_FontGetDynamicSize) {
    result = MakeReal(F_FontGetDynamicTextureSize());
}

// The false and true instances of the sprite makers are separate functions behind separate names,
// with equal argument counts; only the meaning of the character argument differs. A handler that
// reads a further argument needs the count in its row raised as well.
constexpr BuiltinRow kFontRows[] = {
    {"font_exists", F_FontExists, 1, false},
    {"font_get_name", F_FontGetName, 1, false},
    {"font_name", F_FontGetName, 1, false},
    {"font_get_fontname", F_FontGetFontName, 1, false},
    {"font_get_size", F_FontGet<&CFontCV::GetSize, 0>, 1, false},
    {"font_get_bold", F_FontGet<&CFontCV::GetBold, 0>, 1, false},
    {"font_get_italic", F_FontGet<&CFontCV::GetItalic, 0>, 1, false},
    {"font_get_first", F_FontGet<&CFontCV::GetFirst, -1>, 1, false},
    {"font_get_last", F_FontGet<&CFontCV::GetLast, -1>, 1, false},
    {"font_add_enable_aa", F_FontAddEnableAA, 1, true},
    {"font_add_get_enable_aa", F_FontAddGetEnableAA, 0, true},
    {"font_add", F_FontAdd, 6, true},
    {"font_add_sprite", F_FontAddSprite<false>, 4, true},
    {"font_add_sprite_ext", F_FontAddSprite<true>, 4, true},
    {"font_replace_sprite", F_FontReplaceSprite<false>, 5, true},
    {"font_replace_sprite_ext", F_FontReplaceSprite<true>, 5, true},
    {"font_delete", F_FontDelete, 1, true},
    {"font_set_dynamic_texture_size", F_FontSetDynamicSize, 1, true},
    {"font_get_dynamic_texture_size", F_FontGetDynamicSize, 0, true},
    {"font_set_cache_size", F_Zero, 2, false},
};
} // namespace

// Makes the font rows known to the function table; the handlers are not visible outside this
// source file.
void Resource_AddFontFunctions() {
    Function_AddRows(kFontRows);
}
