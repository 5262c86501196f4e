// The text builtins: the font and alignments, string measures and the text draws in the current
// font. Measured texts are read as strings; drawn values of any kind are turned into text first.
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Runner/Runner_Text.h"

using namespace builtin_args;

namespace {
// Passed for separation and width by the plain forms. The _ext forms hand the script's numbers
// through unchanged, so string_width_ext(text, -1, -1) makes the same call as string_width(text).
constexpr int kOwnSeparation = -1, kNoWidth = -1;

// Argument 0 as a string of the caller's own.
MemText Measured(const ScriptValue* args) {
    // The returned MemText owns the copy, so a caller may use its pointer only while that object
    // lives.
    return Text_Copy(GetArgString(args, 0));
}
// Argument 2 as the text it prints (2.5 prints "2.50").
MemText Drawn(const ScriptValue* args) {
    // The index is fixed at 2 because x and y come first in each draw builtin, with or without
    // _ext. The MemText takes over the text Value_NewText returns.
    return MemText(Value_NewText(args[2], 1024));
}

GRAPHICS_BUILTIN(F_DrawSetFont) {
    Text_SetFont(I(args, 0));
}
GRAPHICS_BUILTIN(F_DrawSetHAlign) {
    Text_SetHAlign(I(args, 0));
}
GRAPHICS_BUILTIN(F_DrawSetVAlign) {
    Text_SetVAlign(I(args, 0));
}
GRAPHICS_BUILTIN(F_StringWidth) {
    // The temporary text lives until the end of the full expression, so its raw pointer holds for
    // the whole measuring call. Keeping .get() in a variable for a later statement would leave it
    // dangling.
    result = MakeReal(Text_StringWidth(Measured(args).get(), kOwnSeparation, kNoWidth));
}
GRAPHICS_BUILTIN(F_StringHeight) {
    result = MakeReal(Text_StringHeight(Measured(args).get(), kOwnSeparation, kNoWidth));
}
GRAPHICS_BUILTIN(F_StringWidthExt) {
    result = MakeReal(Text_StringWidth(Measured(args).get(), I(args, 1), I(args, 2)));
}
GRAPHICS_BUILTIN(F_StringHeightExt) {
    result = MakeReal(Text_StringHeight(Measured(args).get(), I(args, 1), I(args, 2)));
}

// Where the separation and width stand: after the text in the _ext forms; the other arguments follow.
template <bool kExt>
struct TextArgs {
    // Index of the first argument after the text and the optional pair. x, y and text fill 0 to 2,
    // so the plain forms go on at 3; with separation at 3 and width at 4, the _ext forms go on at
    // 5.
    static constexpr int kNext = kExt ? 5 : 3;
    // The plain form must not read args[3]: draw_text has no such argument, and in
    // draw_text_transformed it is already the first value after the text.
    static int Separation(const ScriptValue* args) { return kExt ? I(args, 3) : kOwnSeparation; }
    static int Width(const ScriptValue* args) { return kExt ? I(args, 4) : kNoWidth; }
};

template <bool kExt>
GRAPHICS_BUILTIN(F_DrawText) {
    using A = TextArgs<kExt>;
    Text_Draw(F(args, 0), F(args, 1), Drawn(args).get(), A::Separation(args), A::Width(args));
}
template <bool kExt>
GRAPHICS_BUILTIN(F_DrawTextTransformed) {
    using A = TextArgs<kExt>;
    constexpr int n = A::kNext;
    // The plain form reads 3 to 5 here and the _ext form 5 to 7, which gives the 6 and 8 arguments
    // in the table.
    Text_DrawTransformed(F(args, 0), F(args, 1), Drawn(args).get(), A::Separation(args), A::Width(args),
                         F(args, n), F(args, n + 1), F(args, n + 2));
}
template <bool kExt>
GRAPHICS_BUILTIN(F_DrawTextColour) {
    using A = TextArgs<kExt>;
    constexpr int n = A::kNext;
    // Four colours, then one number: 3 to 6 and 7 in the plain form, 5 to 8 and 9 in the _ext
    // form.
    Text_DrawColour(F(args, 0), F(args, 1), Drawn(args).get(), A::Separation(args), A::Width(args),
                    C(args, n), C(args, n + 1), C(args, n + 2), C(args, n + 3), F(args, n + 4));
}
template <bool kExt>
GRAPHICS_BUILTIN(F_DrawTextTransformedColour) {
    using A = TextArgs<kExt>;
    constexpr int n = A::kNext;
    // Three numbers, four colours, one number. The plain form ends at index 10 and the _ext form
    // at 12, hence 11 and 13 in the table.
    Text_DrawTransformedColour(F(args, 0), F(args, 1), Drawn(args).get(), A::Separation(args), A::Width(args),
                               F(args, n), F(args, n + 1), F(args, n + 2), C(args, n + 3), C(args, n + 4),
                               C(args, n + 5), C(args, n + 6), F(args, n + 7));
}

// The handlers index args without looking at argc, so the number in a row has to cover the highest
// index its handler reads. A change to kNext or to an argument list must be carried over here.
constexpr BuiltinRow kTextRows[] = {
    {"draw_set_font", F_DrawSetFont, 1, false},
    {"draw_set_halign", F_DrawSetHAlign, 1, false},
    {"draw_set_valign", F_DrawSetVAlign, 1, false},
    {"string_width", F_StringWidth, 1, false},
    {"string_height", F_StringHeight, 1, false},
    {"string_width_ext", F_StringWidthExt, 3, false},
    {"string_height_ext", F_StringHeightExt, 3, false},
    {"draw_text", F_DrawText<false>, 3, false},
    {"draw_text_ext", F_DrawText<true>, 5, false},
    {"draw_text_transformed", F_DrawTextTransformed<false>, 6, true},
    {"draw_text_ext_transformed", F_DrawTextTransformed<true>, 8, true},
    {"draw_text_colour", F_DrawTextColour<false>, 8, true},
    {"draw_text_ext_colour", F_DrawTextColour<true>, 10, true},
    {"draw_text_transformed_colour", F_DrawTextTransformedColour<false>, 11, true},
    {"draw_text_ext_transformed_colour", F_DrawTextTransformedColour<true>, 13, true},
};
} // namespace

void Graphics_AddTextFunctions() {
    Function_AddRowsBothSpellings(kTextRows);
}
