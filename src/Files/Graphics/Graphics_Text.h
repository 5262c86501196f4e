// Text in the current font: the text state (font, alignments, the built-in fallback font), UTF-8
// texts broken into lines, their measures and the four draws behind draw_text and string_width.
// A width below 0 means no wrapping; a separation below 0 means the font's line height. Callers
// pass texts of their own.
#pragma once

#include <cstdint>

#include "Files/Font/Font_Class.h"

inline constexpr int kTextNoWrap = 10000000;

// The lines of one text, decoded to UTF-16 in one buffer, each terminated in place.
class TextLines {
public:
    int Count() const { return static_cast<int>(starts_.size()); }
    const uint16_t* Line(int i) const { return buffer_.data() + starts_[static_cast<size_t>(i)]; }
    void Clear() {
        buffer_.clear();
        starts_.clear();
    }

private:
    friend void Text_SplitLines(const char* text, int width, TextLines& lines);
    FontVector<uint16_t> buffer_;
    FontVector<uint32_t> starts_;
};

// A font index that names a font makes it current; any other value makes the built-in font exist and
// stores -1.
void Text_SetFont(int font);
int Text_GetFont();
// The entries compiled game code calls.
inline void Draw_SetFont(int font) {
    Text_SetFont(font);
}
// 0 left/top, 1 centre/middle, 2 right/bottom; other values store 0.
void Text_SetHAlign(int align);
void Text_SetVAlign(int align);
inline void Draw_SetHAlign(int align) {
    Text_SetHAlign(align);
}
inline void Draw_SetVAlign(int align) {
    Text_SetVAlign(align);
}
int Text_GetHAlign();
int Text_GetVAlign();
// Current font -1, alignments 0, the drawing colour black and alpha 1 (at game end).
void Text_ResetState();
// Deletes the built-in font and its sheet's texture, then resets the state (at shutdown).
void Text_FreeDefaultFont();
// The font the text operations use: the current font, else the built-in font (made now).
CFontCV* Text_ActiveFont();

// "#" breaks lines in legacy game data ("\#" is a "#"). Unwrapped, CR, LF, CR LF and LF CR break;
// wrapped at `width` (measured by the active font), CR breaks and words move to the next line.
void Text_SplitLines(const char* text, int width, TextLines& lines);
int Text_StringWidth(const char* text, int separation, int width);
int Text_StringHeight(const char* text, int separation, int width);

// In the drawing colour and alpha.
void Text_Draw(float x, float y, const char* text, int separation, int width);
void Text_DrawTransformed(float x, float y, const char* text, int separation, int width, float xScale,
                          float yScale, float angle);
// Colours c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left across each line.
void Text_DrawColour(float x, float y, const char* text, int separation, int width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha);
void Text_DrawTransformedColour(float x, float y, const char* text, int separation, int width, float xScale,
                                float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha);

// The units before the terminator.
int Utf16_Length(const uint16_t* text);
