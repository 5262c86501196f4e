#include "Files/Runner/Runner_Textures.h"

#include <algorithm>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Runner/Runner_Game.h"
#include "Shim/D3D9/D3DX9.h"

namespace {
struct TexturePage {
    uint32_t flags = 0;
    uint32_t mips = 0;  // layer mode only
    uint32_t image = 0; // FORM offset of the image data, 0 for none
};

// A record that a FORM offset of the chunk's own list leads to, bounded by the chunk.
DataRecord RecordInChunk(const GameChunk& chunk, uint32_t offset, uint32_t size) {
    if (offset < chunk.Start()) chunk.Fail(offset, "record outside its chunk");
    return chunk.Sub(offset - chunk.Start(), size);
}

std::vector<TexturePage> ReadPages(const GameChunk& chunk, bool layerMode) {
    const uint32_t count = chunk.ListCount(0);
    std::vector<TexturePage> pages(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = chunk.ListEntry(0, i);
        if (offset == 0) continue;
        const DataRecord record = RecordInChunk(chunk, offset, layerMode ? 12 : 8);
        TexturePage& page = pages[i];
        page.flags = record.U32(0);
        page.mips = layerMode ? record.U32(4) : 0;
        page.image = record.U32(layerMode ? 8 : 4);
        if (page.image != 0 && (page.image < chunk.Start() || page.image >= chunk.End()))
            chunk.Fail(record.Start() + (layerMode ? 8 : 4), "texture image outside its chunk");
    }
    return pages;
}

// Each image owns the bytes up to the next image of the chunk, or to the chunk's end.
uint32_t ImageBound(const std::vector<uint32_t>& starts, uint32_t image, uint64_t chunkEnd) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), image);
    return static_cast<uint32_t>((next == starts.end() ? chunkEnd : *next) - image);
}

// The page indices that the fix-up wrote texture ids over, kept with the bytes they came from: a
// second full pass over the same data (the embedded data, when a game switch returns to it) reads
// the pages from here instead of taking the ids for pages.
struct FixedPages {
    const uint8_t* form = nullptr;
    uint32_t entries = 0; // the "TPAG" data's FORM offset
    std::vector<int16_t> pages;
};

FixedPages& Fixed() {
    static FixedPages fixed;
    return fixed;
}

// The entries' page indices as the file gave them.
std::vector<int16_t> OriginalPages(const DataRecord& entries, uint32_t count) {
    FixedPages& fixed = Fixed();
    if (fixed.form == entries.Form().Base() && fixed.entries == entries.Start() &&
        fixed.pages.size() == count)
        return fixed.pages;
    std::vector<int16_t> pages(count, -1);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = entries.ListEntry(0, i);
        if (offset != 0)
            pages[i] = RecordInChunk(entries, offset, kTexturePageEntrySize).I16(kTexturePageField);
    }
    fixed = {entries.Form().Base(), entries.Start(), pages};
    return pages;
}

void FixTexturePageEntries(const FormReader& form, const std::vector<int>& textureIds) {
    const RunnerGame& game = Runner_Game();
    if (game.texturePageEntries == 0) return;
    const DataRecord entries(form, "TPAG", game.texturePageEntries,
                             uint64_t{game.texturePageEntries} + game.texturePageEntriesSize);
    const uint32_t count = entries.ListCount(0);
    const std::vector<int16_t> pages = OriginalPages(entries, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = entries.ListEntry(0, i);
        if (offset == 0) continue;
        const DataRecord entry = RecordInChunk(entries, offset, kTexturePageEntrySize);
        TexturePageEntry_RegisterLoaded(
            reinterpret_cast<const TexturePageEntry*>(entry.Bytes(0, kTexturePageEntrySize)));
        const int page = pages[i];
        if (page < 0 || page >= static_cast<int>(textureIds.size())) {
            ErrorConsole->Output("what!!!!\n");
            continue;
        }
        entry.PutU16(kTexturePageField, static_cast<uint16_t>(textureIds[page]));
    }
}
// Pages decode on worker threads a few ahead of the one whose texture is made, which takes its
// pixels from there (on the OpenGL device when the texture is first used, so that the start does
// not wait for them); the textures are still made one by one in page order on this thread.
class PagesAhead {
public:
    PagesAhead(const RunnerServices& services, const GameChunk& chunk, const std::vector<TexturePage>& pages,
               const std::vector<uint32_t>& starts)
        : services_(services), chunk_(chunk), pages_(pages), starts_(starts),
          window_(services.decodePageAhead && services.createTexture ? D3DX_DecodersBeside() : 0) {}
    ~PagesAhead() {
        if (window_ > 0 && services_.dropPagesAhead) services_.dropPagesAhead();
    }
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // Every page up to `window` past i is on its way.
    void Through(size_t i) {
        for (; window_ > 0 && next_ < pages_.size() && next_ <= i + window_; ++next_)
            if (const uint32_t image = pages_[next_].image)
                services_.decodePageAhead(chunk_.Form().Base() + image, ImageBound(starts_, image, chunk_.End()));
    }

private:
    const RunnerServices& services_;
    const GameChunk& chunk_;
    const std::vector<TexturePage>& pages_;
    const std::vector<uint32_t>& starts_;
    const size_t window_;
    size_t next_ = 0;
};
} // namespace

void TexturePages_ForgetFixUp(const uint8_t* keep) {
    if (Fixed().form != keep) Fixed() = FixedPages{};
}

void TexturePages_Remember(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    chunk.ListCount(0);
    game.texturePageEntries = chunk.Start();
    game.texturePageEntriesSize = static_cast<uint32_t>(chunk.Length());
}

void TXTR_Load(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    const RunnerServices& services = game.services;
    const bool layerMode = game.header.layerMode;
    const std::vector<TexturePage> pages = ReadPages(chunk, layerMode);
    std::vector<uint32_t> starts;
    for (const TexturePage& page : pages)
        if (page.image) starts.push_back(page.image);
    std::sort(starts.begin(), starts.end());
    game.textureIds.assign(pages.size(), -1);
    PagesAhead ahead(services, chunk, pages, starts);
    for (size_t i = 0; i < pages.size(); ++i) {
        const TexturePage& page = pages[i];
        if (!page.image || !services.createTexture) continue;
        ahead.Through(i);
        const int id = services.createTexture(chunk.Form().Base() + page.image,
                                              ImageBound(starts, page.image, chunk.End()), page.flags & 1);
        game.textureIds[i] = id;
        if (layerMode && page.mips != 0 && services.setTextureMips) services.setTextureMips(id, page.mips);
    }
    FixTexturePageEntries(chunk.Form(), game.textureIds);
}
