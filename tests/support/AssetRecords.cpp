/*
 * Decodes asset chunks of a data file into plain structs and byte vectors that tests can compare.
 * ChunkRecord finds a chunk by its tag, and the readers then follow the chunk's offset list to
 * each record and take fields at fixed byte positions. Fonts and shaders share one list walk that
 * skips empty entries, while texture pages have their own, since a page's size follows from where
 * the next one starts. The results hold copies, so they stay valid after the form is gone.
 */
#include "support/AssetRecords.h"

#include <stdexcept>

namespace {
// A missing text becomes "", because a std::string can't be built from a null pointer.
std::string TextOf(const DataRecord& record, uint64_t at) {
    const char* text = record.Text(at);
    return text ? text : "";
}

// Each record of a list chunk (empty slots skipped).
template <typename Read>
auto EachRecord(const FormReader& form, const char* tag, Read read) {
    const DataRecord chunk = ChunkRecord(form, tag);
    // The read call inside decltype is never run; it only supplies the element type.
    std::vector<decltype(read(chunk))> records;
    // Skipped entries leave no gap, so a result's index can be lower than its index in the file.
    for (uint32_t i = 0; i < chunk.ListCount(0); ++i)
        if (chunk.ListEntry(0, i)) records.push_back(read(chunk.At(chunk.ListEntry(0, i))));
    return records;
}
} // namespace

DataRecord ChunkRecord(const FormReader& form, const char* tag) {
    DataRecord found(form, tag, 0, 0);
    bool seen = false;
    ForEachChunk(form, [&](const GameChunk& chunk) {
        // The first chunk with the tag wins, and later ones are ignored.
        if (!seen && ChunkIs(chunk, tag)) found = chunk, seen = true;
    });
    if (!seen) throw std::runtime_error(std::string("no chunk ") + tag);
    return found;
}

uint32_t RecordOffset(std::vector<uint8_t>& file, const char* tag, uint32_t i) {
    const FormReader form = FormReader::Open(file.data(), file.size());
    // An empty slot gives 0, which is not the offset of a record.
    return ChunkRecord(form, tag).ListEntry(0, i);
}

std::vector<FontRecord> ReadFonts(const FormReader& form) {
    return EachRecord(form, "FONT", [](const DataRecord& r) {
        FontRecord f{TextOf(r, 0), TextOf(r, 4), r.I32(8),   r.I32(12),  r.I32(16), r.U32(20),
                     r.I32(24),    r.U32(28),    r.F32(32), r.F32(36), {}};
        // The glyph list starts at byte 40, straight after the fixed fields, and its entries are
        // offsets passed to At like those of the chunk's own list.
        for (uint32_t g = 0; g < r.ListCount(40); ++g) {
            const DataRecord glyph = r.At(r.ListEntry(40, g));
            f.glyphs.push_back({glyph.U16(0), glyph.I16(2), glyph.I16(4), glyph.I16(6), glyph.I16(8),
                                glyph.I16(10), glyph.I16(12)});
        }
        return f;
    });
}

std::vector<ShaderRecordText> ReadShaders(const FormReader& form) {
    return EachRecord(form, "SHDR", [](const DataRecord& r) {
        ShaderRecordText s{TextOf(r, 0), r.I32(4), {}, {}};
        // The eight text offsets fill bytes 8 to 39, the attribute count sits at 40 and the
        // attribute names start at 44, so attribute 2 is at 52.
        for (int i = 0; i < 8; ++i) s.sources[i] = TextOf(r, 8 + 4 * uint64_t(i));
        for (int32_t a = 0; a < r.I32(40); ++a) s.attributes.push_back(TextOf(r, 44 + 4 * uint64_t(a)));
        return s;
    });
}

PageEntryRecord ReadPageEntry(const FormReader& form, uint32_t offset) {
    const DataRecord r = ChunkRecord(form, "TPAG").At(offset);
    return {r.U16(0),  r.U16(2),  r.U16(4),  r.U16(6),  r.U16(8), r.U16(10),
            r.U16(12), r.U16(14), r.U16(16), r.U16(18), r.I16(20)};
}

std::vector<std::vector<uint8_t>> ReadPages(const FormReader& form) {
    const DataRecord chunk = ChunkRecord(form, "TXTR");
    std::vector<std::vector<uint8_t>> pages;
    const uint32_t count = chunk.ListCount(0);
    for (uint32_t i = 0; i < count; ++i) {
        const DataRecord record = chunk.At(chunk.ListEntry(0, i));
        const uint32_t image = record.U32(4);
        // A page's PNG runs to the next page's image, or to the end of the chunk.
        uint64_t end = chunk.End();
        // With images at 1000 and 1600, the first page gets 600 bytes. This relies on images being
        // stored in list order, and any padding between them is included.
        if (i + 1 < count) end = chunk.At(chunk.ListEntry(0, i + 1)).U32(4);
        const uint8_t* bytes = chunk.At(image).Bytes(0, end - image);
        pages.emplace_back(bytes, bytes + (end - image));
    }
    return pages;
}
