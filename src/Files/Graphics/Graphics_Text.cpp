// The text state and the measures and draws of whole texts.
#include "Files/Graphics/Graphics_Text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Run/Run_StepProfile.h"

namespace {
constexpr uint32_t kTextBarColour = 0xFFFF00;

// A font of -1 stands for the built-in font, which this state owns and which stays empty until it
// is first needed.
struct TextState {
    int font = -1;
    int hAlign = 0, vAlign = 0;
    MemPtr<CFontCV> builtin;
};

TextState& State() {
    static TextState state;
    return state;
}

int Alignment(int align) {
    return align >= 0 && align <= 2 ? align : 0;
}

// Only negative values are replaced; a separation of 0 is kept and puts all lines at the same
// height.
int Separation(int separation, const CFontCV& font) {
    return separation < 0 ? font.GetLineHeight() : separation;
}

// Drops the top byte, since the alpha travels to the font as a separate argument.
uint32_t DrawColour() {
    return Draw_GetColour() & 0xFFFFFF;
}

// The straight layout: lines top to bottom from the vertical alignment, each placed by the
// horizontal one.
template <typename DrawLine>
void LayOutLines(float x, float y, const char* text, int separation, int width, DrawLine&& draw) {
    CFontCV* font = Text_ActiveFont();
    TextLines lines;
    Text_SplitLines(text, width, lines);
    // Resolved before the block height is taken, so that a negative request does not shift the
    // text the wrong way.
    separation = Separation(separation, *font);
    const TextState& state = State();
    const int64_t block = int64_t{separation} * lines.Count(); // 64 bits: game code picks the separation
    // The block counts a full separation for each line, the last included: three lines at 20 make
    // 60, so middle alignment moves up by 30 and bottom alignment by 60.
    if (state.vAlign == 1) y -= static_cast<float>(block / 2);
    if (state.vAlign == 2) y -= static_cast<float>(block);
    for (int i = 0; i < lines.Count(); ++i) {
        const uint16_t* line = lines.Line(i);
        // An empty line draws nothing, but the step below still leaves its gap.
        if (line[0]) {
            // Left-aligned text skips the measuring; its width of 0 then makes the offset 0 as
            // well.
            const int lineWidth = state.hAlign ? font->TextWidth(line) : 0;
            const int offset = state.hAlign == 1 ? -(lineWidth / 2) : -lineWidth;
            draw(*font, x + offset, y, line);
        }
        y += separation;
    }
}

// The turned layout: lines step along the turned vertical, each placed along the turned line.
template <typename DrawLine>
void LayOutTurnedLines(float x, float y, const char* text, int separation, int width, float xScale, float yScale,
                       float angle, DrawLine&& draw) {
    CFontCV* font = Text_ActiveFont();
    TextLines lines;
    Text_SplitLines(text, width, lines);
    const float r = angle * 3.1415927f / 180.0f;
    const float s = std::sin(r), c = std::cos(r);
    separation = Separation(separation, *font);
    // (dx, dy) is the step from one line to the next. At angle 0 it points straight down; at 90
    // degrees s is 1 and c is about 0, so the lines follow each other to the right.
    const float dx = s * yScale * separation, dy = c * yScale * separation;
    const TextState& state = State();
    const float count = static_cast<float>(lines.Count());
    // The vertical alignment moves back along that same step, so the block stays anchored at (x,
    // y) at any angle.
    if (state.vAlign == 1) {
        x -= count * dx * 0.5f;
        y -= count * dy * 0.5f;
    } else if (state.vAlign == 2) {
        x -= count * dx;
        y -= count * dy;
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const uint16_t* line = lines.Line(i);
        if (line[0]) {
            const float lineWidth = state.hAlign ? static_cast<float>(font->TextWidth(line)) : 0;
            const float b = state.hAlign == 1 ? -(lineWidth * xScale * 0.5f) : -(lineWidth * xScale);
            draw(*font, x + b * c, y - b * s, line);
        }
        x += dx;
        y += dy;
    }
}
} // namespace

// The index is looked up on each call, so one that no longer names a font falls back to the
// built-in font while the stored number stays. The state keeps ownership of the built-in font.
CFontCV* Text_ActiveFont() {
    TextState& state = State();
    if (CFontCV* font = Font_Get(state.font)) return font;
    if (!state.builtin) state.builtin = Font_CreateBuiltin();
    return state.builtin.get();
}

void Text_SetFont(int font) {
    TextState& state = State();
    if (Font_Exists(font)) {
        state.font = font;
        return;
    }
    state.font = -1;
    // Called for its effect alone: with the index at -1 it creates the built-in font if there is
    // none yet.
    Text_ActiveFont();
}

int Text_GetFont() {
    return State().font;
}

void Text_SetHAlign(int align) {
    State().hAlign = Alignment(align);
}

void Text_SetVAlign(int align) {
    State().vAlign = Alignment(align);
}

int Text_GetHAlign() {
    return State().hAlign;
}

int Text_GetVAlign() {
    return State().vAlign;
}

void Text_ResetState() {
    TextState& state = State();
    state.font = -1;
    state.hAlign = state.vAlign = 0;
    // The draw state is replaced as a whole, so shapes drawn later are affected as well as text.
    Draw_State() = DrawState{};
}

// Pointers to the built-in font obtained from Text_ActiveFont are invalid after this. A later call
// to that function creates the font again.
void Text_FreeDefaultFont() {
    State().builtin.reset(); // the font frees the sheet's texture
    Text_ResetState();
}

// The line separation has no effect on the width, so that parameter is unnamed. Null or empty text
// has no lines and measures 0.
int Text_StringWidth(const char* text, int, int width) {
    CFontCV* font = Text_ActiveFont();
    TextLines lines;
    Text_SplitLines(text, width, lines);
    int widest = 0;
    for (int i = 0; i < lines.Count(); ++i)
        widest = std::max(widest, font->TextWidth(lines.Line(i)));
    return widest;
}

int Text_StringHeight(const char* text, int separation, int width) {
    const CFontCV* font = Text_ActiveFont();
    TextLines lines;
    Text_SplitLines(text, width, lines);
    if (lines.Count() == 0) return 0;
    // The last line counts with the font's line height, the ones before it with the separation:
    // three lines at height 16 and separation 20 give 16 + 40 = 56.
    const int64_t height = font->GetLineHeight() + int64_t{Separation(separation, *font)} * (lines.Count() - 1);
    // An extreme separation can exceed the int range, so the sum is made in 64 bits and clamped
    // before it is narrowed.
    return static_cast<int>(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX));
}

void Text_Draw(float x, float y, const char* text, int separation, int width) {
    const StepTimingBar bar(kTextBarColour, "Text");
    // Colour and alpha are read once before the layout, so all lines of the text share them.
    const uint32_t colour = DrawColour();
    const float alpha = Draw_GetAlpha();
    LayOutLines(x, y, text, separation, width, [&](CFontCV& font, float lx, float ly, const uint16_t* line) {
        font.DrawLine(lx, ly, line, colour, alpha);
    });
}

void Text_DrawTransformed(float x, float y, const char* text, int separation, int width, float xScale,
                          float yScale, float angle) {
    const StepTimingBar bar(kTextBarColour, "Text");
    const uint32_t colour = DrawColour();
    const float alpha = Draw_GetAlpha();
    // Scale and angle go to both the layout, which finds where each line starts, and the font,
    // which draws it. They must agree, or the lines would be turned one way and stacked another.
    LayOutTurnedLines(x, y, text, separation, width, xScale, yScale, angle,
                      [&](CFontCV& font, float lx, float ly, const uint16_t* line) {
                          font.DrawLineTransformed(lx, ly, line, xScale, yScale, angle, colour, alpha);
                      });
}

// Colours and alpha come from the caller and go to the font unchanged; the drawing colour and
// alpha play no part. Each line gets the whole four-colour gradient, not a slice of one across the
// block.
void Text_DrawColour(float x, float y, const char* text, int separation, int width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha) {
    LayOutLines(x, y, text, separation, width, [&](CFontCV& font, float lx, float ly, const uint16_t* line) {
        font.DrawLineColour(lx, ly, line, c1, c2, c3, c4, alpha);
    });
}

void Text_DrawTransformedColour(float x, float y, const char* text, int separation, int width, float xScale,
                                float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha) {
    LayOutTurnedLines(x, y, text, separation, width, xScale, yScale, angle,
                      [&](CFontCV& font, float lx, float ly, const uint16_t* line) {
                          font.DrawLineTransformedColour(lx, ly, line, xScale, yScale, angle, c1, c2, c3, c4,
                                                         alpha);
                      });
}
