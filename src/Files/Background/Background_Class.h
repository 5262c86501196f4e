// The background asset: one image for room backgrounds, tiles and (in layer mode) tile sets. One
// from the data file is a texture-page entry read in place; one made at run time holds a bitmap, a
// texture of its own and an entry it owns, so that every background draws through the entry path.
// A background has no origin: every draw places its top-left corner at (x, y), and none is culled.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

class IBitmap;

class CBackground {
public:
    CBackground() = default;
    ~CBackground() { Clear(); }
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    // The asset table's two operations.
    void Load(const DataRecord& record) { LoadFromChunk(record); }
    void Assign(const CBackground& other);

    void Clear();
    // A damaged record throws DataFileError before anything of it is kept.
    bool LoadFromChunk(const DataRecord& record);

    // The entry's address when there is an entry, else the texture id.
    int64_t GetTexture() const;
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    bool GetTransparent() const { return transparent; }
    bool GetSmooth() const { return smooth; }
    bool GetPreload() const { return preload; }
    TexturePageEntry* Entry() const { return entry_; }
    const CBitmap32* Bitmap() const { return bitmap_.get(); }
    int Texture() const { return texture_; }

    void FreeTexture();
    void InitTexture();
    TexturePageEntry* CreateTexturePageEntry();
    bool MakeBitmapFromPage();

    void CreateFromBitmap(IBitmap& image, bool transparent, bool smooth, bool preload, bool keepAlpha);
    void CreateColour(int w, int h, uint32_t colour, bool preload);
    void CreateGradient(int w, int h, uint32_t first, uint32_t second, int kind, bool preload);
    void SetAlphaFromBackground(const CBackground& other);
    // False when the file is found nowhere or nothing in it decodes; the texture is freed either way.
    bool LoadFromFile(const char* path, bool transparent, bool smooth, bool preload, bool keepAlpha);
    // JPEG, GIF or PNG by the first bytes; "Failed to decode background data in %s\n" otherwise.
    bool LoadFromMemory(const char* path, const uint8_t* data, size_t size, bool transparent, bool smooth,
                        bool preload, bool keepAlpha);
    bool LoadFromImageData(const uint32_t* pixels, int w, int h, bool transparent, bool smooth, bool preload,
                           bool keepAlpha);

    // The draws; angles in degrees. DrawGeneral answers whether it drew.
    void Draw(float x, float y) const;
    void DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha) const;
    void DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const;
    void DrawPart(float left, float top, float w, float h, float x, float y, float xScale, float yScale,
                  uint32_t colour, float alpha) const;
    bool DrawGeneral(float left, float top, float w, float h, float x, float y, float xScale, float yScale,
                     float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) const;
    void DrawTiled(float x, float y, float xScale, float yScale, bool tileX, bool tileY, float areaLeft,
                   float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha) const;

    int32_t width = 0, height = 0;
    bool transparent = false;
    bool smooth = false;
    bool preload = false;
    // The tile set (a version-2 record in layer mode).
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t tileBorderX = 0, tileBorderY = 0;
    uint32_t tileColumns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;
    int64_t frameLength = 0; // microseconds per animation frame
    // tileCount x framesPerTile cells inside the data file: entry tile x framesPerTile + frame.
    const uint32_t* tileFrames = nullptr;

private:
    // The bitmap becomes the background's image: its texture and entry.
    void TakeBitmap(MemPtr<CBitmap32> bitmap);
    // A size past the device's largest texture side: the message, and a blank image of the size
    // clamped to it. False, with nothing done, for a size that fits.
    bool TakeTooLarge(int w, int h);
    void FreeEntry();

    int texture_ = -1;
    MemPtr<CBitmap32> bitmap_;
    TexturePageEntry* entry_ = nullptr;
    TexturePageEntry ownedEntry_{};
    bool ownsEntry_ = false;
};
