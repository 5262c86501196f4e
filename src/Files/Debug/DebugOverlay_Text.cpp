/*
 * Turns strings into textured quads from the built-in font sheet and hands them to the graphics
 * batch. The variadic forms first format into a fixed buffer on the stack, then all end in
 * DrawDebugText, which lays out the glyphs from left to right. Measuring reads the same glyph
 * table without drawing. The font texture and line height are shared state that must be set up
 * before text is drawn or spaced by them.
 */
#include "Files/Debug/DebugOverlay_Text.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"

namespace {
constexpr int kTriangleList = 4;
constexpr int kTriangleStrip = 5;
constexpr int kVertsPerChar = 6;
constexpr int kFormatLimit = 2048;
constexpr int kLastGlyph = kBuiltinFontFirst + kBuiltinFontGlyphCount - 1;
constexpr float kTextDepth = 0.7f;

int& LineHeight() {
    static int height = 0;
    return height;
}

// The glyph's {x, y, w, h}; none for characters outside the table.
const uint8_t* Glyph(unsigned char c) {
    if (c < kBuiltinFontFirst || c > kLastGlyph) return nullptr;
    return GR_BuiltinImages_FontGlyphs() + 4 * static_cast<size_t>(c - kBuiltinFontFirst);
}

size_t Length(const char* text, int maxChars) {
    return text && maxChars > 0 ? strnlen(text, static_cast<size_t>(maxChars)) : 0;
}

// The formatted text of a variadic routine, truncated to the limit.
struct Formatted {
    char text[kFormatLimit];
    int length = 0;
    Formatted(const char* format, va_list args) __attribute__((format(printf, 2, 0))) {
        const int n = std::vsnprintf(text, sizeof text, format, args);
        // vsnprintf returns the length the whole text would have had, or a negative number on
        // failure: 3000 becomes 2047, and -1 becomes 0, so nothing is read from the buffer.
        length = std::clamp(n, 0, kFormatLimit - 1);
    }
};

void Quad(DebugVertex* v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          uint32_t colour) {
    const DebugVertex a{x0, y0, kTextDepth, colour, u0, v0}, b{x1, y0, kTextDepth, colour, u1, v0},
        c{x0, y1, kTextDepth, colour, u0, v1}, d{x1, y1, kTextDepth, colour, u1, v1};
    // Two triangles sharing the diagonal from the top right to the bottom left corner.
    v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
}
} // namespace

TextureObject*& DebugFont_Texture() {
    static TextureObject* texture = nullptr;
    return texture;
}

int DebugFont_LineHeight() {
    return LineHeight();
}

void DebugFont_PublishLineHeight() {
    LineHeight() = Glyph('@')[3] + 2;
}

float DrawDebugText(float x, float y, float scaleX, float scaleY, uint32_t colour, const char* text,
                    int maxChars) {
    // Text too long for one batch is cut, not split over several.
    const int count = static_cast<int>(std::min<size_t>(Length(text, maxChars), GR_Batch_MaxVerts() / kVertsPerChar));
    const float left = std::trunc(x), top = std::trunc(y);
    if (count == 0) return 0;
    auto* v = static_cast<DebugVertex*>(
        GR_Batch_AllocVerts(kTriangleList, DebugFont_Texture(), kDebugVertexFormat, kVertsPerChar * count));
    if (!v) return 0;
    float pen = left;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            // Tab stops are window columns, not distances from the text's start: a pen at 10 goes
            // to 64, one at 64 stays, one at 65 goes to 128.
            pen = std::trunc((pen + 63) / 64) * 64;
            continue;
        }
        const uint8_t* g = Glyph(c);
        if (!g) continue;
        const float advance = g[2] * scaleX;
        if (c != ' ') {
            constexpr float su = 1.0f / kBuiltinFontSheetWidth, sv = 1.0f / kBuiltinFontSheetHeight;
            // The slot index moves on only for glyphs drawn, so the filled vertices stay
            // contiguous and the unused ones all lie at the end.
            Quad(v + kVertsPerChar * used++, pen, top, pen + advance, top + g[3] * scaleY, g[0] * su, g[1] * sv,
                 (g[0] + g[2]) * su, (g[1] + g[3]) * sv, colour);
        }
        pen += advance;
    }
    // Room was taken for all characters; "A", a tab and "B" use two quads of three, so 6 vertices
    // go back.
    GR_Batch_GiveBack(kVertsPerChar * (count - used));
    // Measured from the untruncated x, so x plus the result is the pen's real position.
    return pen - x;
}

float DebugTextWidth(const char* text, int maxChars) {
    const size_t count = Length(text, maxChars);
    int width = 0;
    for (size_t i = 0; i < count; ++i) {
        // A tab has no glyph and adds nothing here, although drawing moves the pen for it.
        if (const uint8_t* g = Glyph(static_cast<unsigned char>(text[i]))) width += g[2];
    }
    return static_cast<float>(width);
}

float DrawDebugTextF(float x, float y, uint32_t colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    return DrawDebugText(x, y, 1, 1, colour, f.text, f.length);
}

float DrawDebugTextOutlined(float x, float y, uint32_t outlineColour, uint32_t colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    // The outline goes first so that the text itself is drawn over it.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        DrawDebugText(x + dx, y + dy, 1, 1, outlineColour, f.text, f.length);
    return DrawDebugText(x, y, 1, 1, colour, f.text, f.length) + 2;
}

float DrawDebugTextCentred(float y, float width, uint32_t colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Formatted f(format, args);
    va_end(args);
    // A text 101 wide in a width of 640 starts at (641 - 101) / 2 = 270.
    const float x = (width + 1 - DebugTextWidth(f.text, f.length)) / 2;
    return DrawDebugText(x, y, 1, 1, colour, f.text, f.length);
}

void DrawDebugRect(float x, float y, float width, float height, uint32_t colour) {
    auto* v = static_cast<DebugVertex*>(GR_Batch_AllocVerts(kTriangleStrip, nullptr, kDebugVertexFormat, 4));
    if (!v) return;
    const float r = x + width, b = y + height;
    // A strip needs this zigzag order, top pair then bottom pair; going round the corners would
    // leave part of the rectangle unfilled.
    v[0] = {x, y, kTextDepth, colour, 0, 0};
    v[1] = {r, y, kTextDepth, colour, 0, 0};
    v[2] = {x, b, kTextDepth, colour, 0, 0};
    v[3] = {r, b, kTextDepth, colour, 0, 0};
}
