// Run-time fonts: a TrueType or OpenType file through FreeType, every character of its Unicode map
// with its metrics, rendered on demand into the font's glyph cache.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Font/Font_Main.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
// Sizes are in points of 1/72 inch, so at this density a size of 12 becomes 12 * 96 / 72 = 16
// pixels per em.
constexpr int kDpi = 96;
constexpr int kAntialiasOn = 3;

struct FreeTypeState {
    FT_Library library = nullptr;
    bool antialias = true;
};

FreeTypeState& FreeType() {
    static FreeTypeState state;
    return state;
}

// A failed call's line on the error console; true when the call failed.
bool Failed(FT_Error error, const char* format, const char* name = nullptr) {
    if (error == 0) return false;
    ErrorConsole->Output(format, static_cast<unsigned>(error), error, name);
    return true;
}
} // namespace

// There are 64 units to a pixel, so adding 63 before the shift lifts a remainder to the next
// pixel: 64 gives 127 >> 6 = 1, 65 gives 128 >> 6 = 2.
int Font_Ceil26Dot6(long value) {
    return static_cast<int>((value + 63) >> 6);
}

void Font_InitFreeType() {
    FreeTypeState& state = FreeType();
    if (state.library) return;
    if (const FT_Error error = FT_Init_FreeType(&state.library)) {
        ErrorConsole->Output("Error while initialising FreeType %d\n", error);
        state.library = nullptr;
    }
}

void Font_SetAddAntialias(bool on) {
    FreeType().antialias = on;
}

bool Font_GetAddAntialias() {
    return FreeType().antialias;
}

void CFontCV::CreateFromFile(const char* name, int size, bool bold, bool italic, int first, int last) {
    Clear();
    name_ = Text_Copy(name);
    size_ = size;
    bold_ = bold;
    italic_ = italic;
    first_ = std::max(first, 0);
    last_ = std::min(last, 255);
    charset_ = 0;
    // The setting is read once here, so switching it later leaves this font as it is.
    antialias_ = FreeType().antialias ? kAntialiasOn : 0;
    LoadFreeType();
    if (texture_ < 0) InitTexture();
}

bool CFontCV::OpenFace() {
    const char* name = name_ ? name_.get() : "";
    size_t length = 0;
    MemBlock bytes = ReadWholeFile(MapExistingPath(name), length);
    if (!bytes) {
        ErrorConsole->Output("FreeType :: unable to find font file %s\n", name);
        return false;
    }
    // FreeType reads a memory face straight from the caller's buffer, so file_ must stay unchanged
    // until FT_Done_Face has run.
    file_.assign(bytes.get(), bytes.get() + length);
    FT_Library library = FreeType().library;
    FT_Face face = nullptr;
    const FT_Error opened = library ? FT_New_Memory_Face(library, file_.data(), static_cast<FT_Long>(file_.size()),
                                                         0, &face)
                                    : FT_Err_Invalid_Library_Handle;
    if (Failed(opened, "FreeType :: error = %08x(%d) :: Unable to open font file %s\n", name)) {
        file_.clear();
        return false;
    }
    // Stored before the size and character map are set, so that LoadFreeType can still release the
    // face through FreeFace when either step fails.
    face_ = face;
    return !Failed(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size_) * 64, kDpi, kDpi),
                   "FreeType :: error = %08x(%d) :: Unable to set font pixel size\n") &&
           !Failed(FT_Select_Charmap(face, FT_ENCODING_UNICODE),
                   "FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n");
}

void CFontCV::BuildFreeTypeGlyphs() {
    FT_Face face = face_;
    const long ascender = face->size->metrics.ascender;
    // The result points into the face's single glyph slot, which the next load overwrites, so it
    // must be read before the next call. Null means the glyph did not load.
    auto metrics = [face](FT_ULong code) -> const FT_Glyph_Metrics* {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        return FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 ? &face->glyph->metrics : nullptr;
    };
    FT_UInt index = 0;
    size_t count = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index))
        ++count;
    owned_.reserve(count + 1);
    // Slot 0, the space, sits at (0, 0): never cached, never drawn.
    const FT_Glyph_Metrics* space = metrics(' ');
    owned_.push_back({' ', 0, 0, 0, 0, static_cast<int16_t>(space ? Font_Ceil26Dot6(space->horiAdvance) : 0), 0, 0});
    // A map that holds a space adds a second one here. The stable sort keeps slot 0's ahead of it
    // and GlyphIndex stops at the first, so lookups get the one that is never cached.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
        // Position -1, -1 marks a glyph without a cache cell, which GlyphIndex tests for. A glyph
        // that fails to load stays listed with zero size and advance.
        FontGlyph glyph{static_cast<uint16_t>(code), -1, -1, 0, 0, 0, 0, 0};
        if (const FT_Glyph_Metrics* m = metrics(code)) {
            glyph.w = static_cast<int16_t>(Font_Ceil26Dot6(m->width));
            // The height runs from the top of the line, not of the shape: height 640, ascender 960
            // and bearing 640 give 960 units, or 15 pixels, for a shape 10 pixels tall.
            glyph.h = static_cast<int16_t>(Font_Ceil26Dot6(m->height + ascender - m->horiBearingY));
            glyph.shift = static_cast<int16_t>(Font_Ceil26Dot6(m->horiAdvance));
            glyph.offset = static_cast<int16_t>(Font_Ceil26Dot6(m->horiBearingX));
        }
        owned_.push_back(glyph);
    }
    UseOwnedGlyphs();
    lineHeight_ = Font_Ceil26Dot6(face->size->metrics.height);
}

bool CFontCV::LoadFreeType() {
    if (!OpenFace()) {
        FreeFace();
        return false;
    }
    BuildFreeTypeGlyphs();
    cache_ = MakeMem<GlyphCache>();
    const int side = F_FontGetDynamicTextureSize();
    texture_ = cache_->Init(side, side, face_);
    // This list runs parallel to glyphs_ by index, so it is sized only once the glyphs are built
    // and sorted.
    cells_.assign(glyphs_.size(), nullptr);
    edgePad_ = 0;
    return true;
}

// The order matters: the cache holds the face, and the face reads file_, so each goes before what
// it depends on. It may be called with no face open; texture_ is left to FreeTexture.
void CFontCV::FreeFace() {
    if (cache_) cache_->Clear();
    cache_.reset();
    if (face_) FT_Done_Face(face_);
    face_ = nullptr;
    file_.clear();
}
