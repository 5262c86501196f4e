/*
 * Serialises plain definition structs into the tagged chunks of a game data file, and makes small
 * byte images (PNG, WAV, audio group, mask, skeleton block) to put in them. Most builder methods
 * add one chunk through List, which writes an offset table and then the records that are present.
 * Header has to run before the methods that read version_ or layerMode_, because those two choose
 * the record layouts. Code has to run before Variables and Functions, whose occurrence chains are
 * patched into the code chunk. Texture page entries are shared through entryLabels_, so the
 * records that refer to them may come before or after them.
 */
#include "Builder/GameDataBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Files/Runner/Runner_Header.h"
#include "Shim/Spine/Spine_Scramble.h"

using ChunkWriter = GameDataWriter::Chunk;
using Label = GameDataWriter::Label;

namespace {
// The least number of type lists in an event table; WriteEventTable writes more when an event has
// a higher type.
constexpr int kEventTypes = 13;

// Writes the items of a list that an earlier offset field points at.
template <typename Item, typename Write>
void WriteList(ChunkWriter& chunk, Label list, const std::vector<Item>& items, Write write) {
    // Binding here makes the earlier offset field point at the table that List writes next. An
    // empty vector still gives a list, one with no items, so a caller that wants no list at all
    // has to skip the call.
    chunk.Bind(list);
    const std::vector<Label> labels = chunk.List(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        chunk.Bind(labels[i]);
        write(chunk, items[i]);
    }
}

// An empty text becomes a zero word in the place of the string reference, so the fields after it
// keep their positions.
void WriteText(ChunkWriter& c, const std::string& text) {
    if (text.empty())
        c.U32(0);
    else
        c.Text(text);
}

// The fields common to the layer types come first, then a tail chosen by type. A type outside 1 to
// 4 gets the common fields alone.
void WriteRoomLayer(ChunkWriter& c, const RoomLayerDef& l) {
    WriteText(c, l.name);
    c.I32(l.id).I32(l.type).I32(l.depth).F32(l.x).F32(l.y).F32(l.hspeed).F32(l.vspeed).I32(l.visible);
    switch (l.type) {
    case 1:
        c.I32(l.bgVisible).I32(l.bgForeground).I32(l.bgSprite).I32(l.bgHTiled).I32(l.bgVTiled).I32(l.bgStretch);
        c.U32(l.bgColour).F32(l.bgFrame).F32(l.bgSpeed).I32(l.bgSpeedType);
        break;
    // The ids stand inline behind their count, with no offset table.
    case 2:
        c.I32(static_cast<int32_t>(l.instances.size()));
        for (const int32_t id : l.instances)
            c.I32(id);
        break;
    case 3: {
        // Both offsets have to lie side by side in the record before either list begins, so the
        // labels are made first and bound later by WriteList. An empty list gets kNoLabel as its
        // offset and is then skipped, which leaves its own label neither referenced nor bound.
        const Label tiles = c.NewLabel(), sprites = c.NewLabel();
        c.Offset(l.tiles.empty() ? GameDataWriter::kNoLabel : tiles);
        c.Offset(l.sprites.empty() ? GameDataWriter::kNoLabel : sprites);
        if (!l.tiles.empty())
            WriteList(c, tiles, l.tiles, [](ChunkWriter& w, const RoomLayerTileDef& t) {
                w.I32(t.x).I32(t.y).I32(t.sprite).I32(t.left).I32(t.top).I32(t.width).I32(t.height);
                w.I32(t.depth).I32(t.id).F32(t.scaleX).F32(t.scaleY).U32(t.colour);
            });
        if (!l.sprites.empty())
            WriteList(c, sprites, l.sprites, [](ChunkWriter& w, const RoomLayerSpriteDef& s) {
                WriteText(w, s.name);
                w.I32(s.sprite).I32(s.x).I32(s.y).F32(s.scaleX).F32(s.scaleY).U32(s.colour).F32(s.speed);
                w.I32(s.speedType).F32(s.frame).F32(s.angle);
            });
        break;
    }
    // No cell count is written, just the width and height, so the definition has to supply width
    // times height cells for the data to match its stated size.
    case 4:
        c.I32(l.tileset).I32(l.width).I32(l.height);
        for (const uint32_t cell : l.cells)
            c.U32(cell);
        break;
    default: break;
    }
}

// Argument kinds follow their count inline; functions with different numbers of arguments
// therefore differ in length and are reached through the offset table of WriteFile.
void WriteFunction(ChunkWriter& chunk, const ExtensionFunctionDef& function) {
    chunk.Text(function.name).I32(function.id).I32(function.callKind).I32(function.returnKind);
    chunk.Text(function.externalName).I32(static_cast<int32_t>(function.argKinds.size()));
    for (const int32_t kind : function.argKinds)
        chunk.I32(kind);
}

// The head is followed by a nested list: the offset table first, then each function bound to its
// slot.
void WriteFile(ChunkWriter& chunk, const ExtensionFileDef& file) {
    chunk.Text(file.fileName).Text(file.finalFunction).Text(file.initFunction).I32(file.kind);
    const std::vector<Label> functions = chunk.List(file.functions.size());
    for (size_t i = 0; i < functions.size(); ++i)
        WriteFunction(chunk.Bind(functions[i]), file.functions[i]);
}

// A missing file is skipped but keeps its slot in the table with the label unbound, so the files
// after it keep their index.
void WritePackage(ChunkWriter& chunk, const ExtensionPackageDef& package) {
    chunk.Text(package.folder).Text(package.name).Text(package.className);
    const std::vector<Label> files = chunk.List(package.files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (package.files[i]) WriteFile(chunk.Bind(files[i]), *package.files[i]);
}

// An action list of one action whose code index lies at offset 32 of the action record.
void WriteActionList(ChunkWriter& chunk, Label list, int32_t code) {
    // The one action record is 40 bytes: 32 zero bytes, the code index, then 4 zero bytes.
    chunk.Bind(list);
    const std::vector<Label> actions = chunk.List(1);
    chunk.Bind(actions[0]).Zeros(32).I32(code).Zeros(4);
}

// The event table: u32 type count, an offset per type to its list of {u32 subtype, action list}.
void WriteEventTable(ChunkWriter& chunk, const std::vector<EventDef>& events) {
    // The highest event type decides the size of the table when it passes the minimum: with an
    // event of type 14 there are 15 lists, while types up to 12 leave it at 13.
    int types = kEventTypes;
    for (const EventDef& event : events)
        types = std::max(types, event.type + 1);
    const std::vector<Label> typeLists = chunk.List(static_cast<size_t>(types));
    // A type without events still gets its list, with a count of zero, so the position in the
    // table is the event type. Events of one type keep the order they have in the definition.
    for (int type = 0; type < types; ++type) {
        std::vector<const EventDef*> ofType;
        for (const EventDef& event : events)
            if (event.type == type) ofType.push_back(&event);
        chunk.Bind(typeLists[type]);
        const std::vector<Label> records = chunk.List(ofType.size());
        for (size_t i = 0; i < ofType.size(); ++i) {
            chunk.Bind(records[i]).I32(ofType[i]->subtype);
            // The new label serves only to satisfy WriteActionList, which binds the one it is
            // given. No offset field refers to it, since the list is found directly behind the
            // subtype.
            WriteActionList(chunk, chunk.NewLabel(), ofType[i]->code); // the action list follows
        }
    }
}

// Gives a record that is nothing but a name the signature List expects; AudioGroups uses it.
void WriteName(ChunkWriter& chunk, const std::string& name) {
    chunk.Text(name);
}

// Appends one PNG chunk: data length, four-letter type, data, checksum. type must have at least
// four characters, and exactly four are copied.
void WriteChunkPng(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const auto put32 = [&png](uint32_t v) {
        // PNG numbers are big-endian, so the highest byte goes first: 13 is written as 00 00 00
        // 0D.
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    };
    put32(static_cast<uint32_t>(data.size()));
    // Taken after the length word because the checksum covers the type and the data but not the
    // length.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}
} // namespace

// Builds a valid PNG of one colour, with rgba read as 0xRRGGBBAA: 0xFF0000FF is opaque red.
std::vector<uint8_t> TinyPng(uint32_t width, uint32_t height, uint32_t rgba) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The last three bytes, for compression, filter and interlace method, stay zero, which are the
    // standard deflate and filter methods without interlacing.
    std::vector<uint8_t> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    WriteChunkPng(png, "IHDR", header);
    std::vector<uint8_t> rows;
    // Every row begins with a filter byte before its four bytes per pixel, so a 2 by 2 image gives
    // 2 * (1 + 8) = 18 bytes to compress.
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (uint32_t x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                rows.push_back(static_cast<uint8_t>(rgba >> shift));
    }
    // compressBound gives the worst-case size, so the output fits. compress then replaces
    // packedSize with the length really used, and the buffer is cut to it, as the IDAT length must
    // not count the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    WriteChunkPng(png, "IDAT", packed);
    WriteChunkPng(png, "IEND", {});
    return png;
}

// Lays out a little-endian container: FORM and its size, AUDO and its size, the file count, an
// offset per file, then each file behind its length. The two helpers write at absolute positions
// and grow the buffer when needed, so the sizes can be filled in at the end.
std::vector<uint8_t> AudioGroupFile(const std::vector<std::vector<uint8_t>>& files) {
    std::vector<uint8_t> bytes;
    const auto put = [&](size_t at, uint32_t value) {
        if (bytes.size() < at + 4) bytes.resize(at + 4);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    const auto tag = [&](size_t at, const char* text) {
        if (bytes.size() < at + 4) bytes.resize(at + 4);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(text[i]);
    };
    tag(0, "FORM");
    tag(8, "AUDO");
    put(16, static_cast<uint32_t>(files.size()));
    // The first entry lies behind the 20-byte head and the offset table. For two files of 3 and 5
    // bytes it starts at 28, and the second at 28 + 4 + 3 = 35, as entries are not padded.
    size_t entry = 20 + 4 * files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        put(20 + 4 * i, static_cast<uint32_t>(entry));
        put(entry, static_cast<uint32_t>(files[i].size()));
        // Writing the length has just grown the buffer to end at entry + 4, so this insert
        // appends. For the first file that same growth also makes room for the rest of the offset
        // table.
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(entry + 4), files[i].begin(), files[i].end());
        entry += 4 + files[i].size();
    }
    bytes.resize(std::max(bytes.size(), size_t{20}));
    // Both sizes leave out their own tag and size word. The two files of 3 and 5 bytes make 44
    // bytes in all, so FORM gets 36 and AUDO gets 28.
    put(4, static_cast<uint32_t>(bytes.size() - 8));
    put(12, static_cast<uint32_t>(bytes.size() - 16));
    return bytes;
}

// Puts the 44-byte header of a PCM WAV file before the samples, which are copied unchanged and so
// must already be interleaved and little-endian.
std::vector<uint8_t> WavImage(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> wav;
    wav.reserve(44 + samples.size());
    const auto text = [&](const char* tag) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(tag[i]));
    };
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // The bytes of one sample across all channels: 2 channels of 16 bits give 4, and at a rate of
    // 44100 the byte rate below is 176400.
    const uint32_t blockAlign = channels * bits / 8u;
    text("RIFF");
    // The RIFF size is that of the whole file without its first 8 bytes: 44 + n - 8 = 36 + n.
    put(36 + static_cast<uint32_t>(samples.size()), 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * blockAlign, 4);
    put(blockAlign, 2);
    put(bits, 2);
    text("data");
    put(static_cast<uint32_t>(samples.size()), 4);
    wav.insert(wav.end(), samples.begin(), samples.end());
    return wav;
}

// The common shape of a chunk of records: the offset table, then each present record written by
// the callback at its label. The chunk is returned so that a caller can append data behind the
// last record, as FontRecords does with its character table.
template <typename Def, typename Write>
ChunkWriter GameDataBuilder::List(const char* tag, const std::vector<std::optional<Def>>& records,
                                  Write write) {
    ChunkWriter chunk = writer_.AddChunk(tag);
    const std::vector<Label> labels = chunk.List(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // A missing record writes nothing and leaves its label unbound, but its slot stays, so
        // later records keep the index other chunks use for them.
        if (!records[i]) continue;
        chunk.Bind(labels[i]);
        write(chunk, *records[i]);
    }
    return chunk;
}

// Stores the version and the layer mode that later methods read. A chunk built before this call
// would be laid out by the values these members held until then.
GameDataBuilder& GameDataBuilder::Header(const Gen8Def& h) {
    version_ = h.version;
    layerMode_ = h.majorVersion > 1;
    ChunkWriter chunk = writer_.AddChunk("GEN8");
    // The offset of the room count depends on the version, and it decides which of the optional
    // fields below exist.
    const int roomCount = Header_RoomOrderOffset(h.version);
    // The fields in file order; each is written while it lies before the room count.
    const auto field = [&](int at, auto write) {
        // For example, with the room count at 112 the fields at 100 and 104 are written and those
        // from 112 on are left out. The offsets passed in must match the bytes written so far,
        // since nothing here seeks.
        if (at < roomCount) write();
    };
    chunk.U8(h.debugOff).U8(static_cast<uint8_t>(h.version)).U16(0);
    chunk.Text(h.fileName).Text(h.configName).I32(h.lastInstanceId).I32(h.lastTileId).I32(h.gameId);
    chunk.U64(h.guid[0]);
    // The longer form fills the record up to offset 100, where the first optional field goes. The
    // shorter one keeps only the low 32 bits of guid[1] and ends at 36.
    if (h.version >= 8) {
        chunk.U64(h.guid[1]).Text(h.name).I32(h.majorVersion).Zeros(12);
        chunk.I32(h.windowWidth).I32(h.windowHeight).U32(h.flags).Zeros(28);
    } else {
        chunk.U32(static_cast<uint32_t>(h.guid[1]));
    }
    // Without a display name a zero word keeps the place, so the field at 104 stays where it
    // belongs.
    field(100, [&] { h.displayName ? chunk.Text(*h.displayName) : chunk.U32(0); });
    field(104, [&] { chunk.U64(h.reserved104); });
    field(112, [&] { chunk.U64(h.optionBits); });
    field(120, [&] { chunk.I32(h.steamAppId); });
    field(124, [&] { chunk.I32(h.kept124); });
    chunk.U32(static_cast<uint32_t>(h.roomOrder.size()));
    for (const int32_t room : h.roomOrder)
        chunk.I32(room);
    // This tail exists only when both conditions hold; version 14 outside layer mode ends with the
    // room order.
    if (h.version >= 14 && layerMode_) chunk.Zeros(40).F32(h.gameSpeed);
    return *this;
}

// Writes the same settings in one of two layouts: with the flags as a single word, or with one
// word per flag scattered between the other values. The constants follow both in the same form.
GameDataBuilder& GameDataBuilder::Options(const OptionsDef& o) {
    ChunkWriter chunk = writer_.AddChunk("OPTN");
    const auto text = [&chunk](const std::optional<std::string>& t) { t ? chunk.Text(*t) : chunk.U32(0); };
    uint32_t constantCount = static_cast<uint32_t>(o.constants.size());
    if (o.flagWordForm) {
        // The leading -1 tells this layout from the other, whose first word is a flag and so 0 or
        // 1. Names such as value16 and flag56 are byte offsets in this layout; in the other one
        // those two lie at 20 and 112.
        chunk.I32(-1).I32(o.formVersion).U32(o.flags).U32(0).I32(o.value16).U32(o.windowColour);
        chunk.I32(o.colourDepthCode).I32(o.resolutionCode).I32(o.frequencyCode).I32(o.value36).I32(o.value40);
        chunk.U32(0).U32(0);
        text(o.text);
        chunk.U32(o.flag56).U32(constantCount);
    } else {
        // Turns one flag into a whole word: flags 0x21 give 1 for mask 0x1 and 1 for 0x20, and 0
        // for the rest. The order of the calls is the file layout, so they can't be gathered into
        // one loop. Flag 0x80000 has no word of its own in this layout.
        const auto bit = [&](uint32_t mask) { chunk.U32((o.flags & mask) ? 1 : 0); };
        for (const uint32_t mask : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u})
            bit(mask);
        chunk.I32(o.value16);
        bit(0x20);
        bit(0x40);
        chunk.U32(o.windowColour);
        bit(0x80);
        chunk.I32(o.colourDepthCode).I32(o.resolutionCode).I32(o.frequencyCode);
        bit(0x100);
        chunk.I32(o.value36);
        for (const uint32_t mask : {0x200u, 0x400u, 0x800u, 0x1000u, 0x2000u, 0x4000u})
            bit(mask);
        chunk.I32(o.value40);
        bit(0x8000);
        bit(0x10000);
        chunk.U32(0).U32(0); // 96 and 100 are not read
        text(o.text);
        bit(0x20000);
        chunk.U32(o.flag56);
        bit(0x40000);
        chunk.U32(0); // 120 is not read
        for (const uint32_t mask : {0x100000u, 0x200000u, 0x400000u, 0x800000u})
            bit(mask);
        chunk.U32(constantCount);
    }
    // Name and value pairs stand inline; their count was the last word of either layout.
    for (const auto& [name, value] : o.constants)
        chunk.Text(name).Text(value);
    return *this;
}

GameDataBuilder& GameDataBuilder::Languages(const LanguagesDef& l) {
    ChunkWriter chunk = writer_.AddChunk("LANG");
    chunk.I32(l.first);
    // A definition may state a count that differs from what is written; without one the real size
    // is used. The same holds for the entry count.
    chunk.I32(l.languageCount.value_or(static_cast<int32_t>(l.languages.size())));
    chunk.I32(l.entryCount.value_or(static_cast<int32_t>(l.keys.size())));
    for (const std::string& key : l.keys)
        chunk.Text(key);
    // Texts are written without a count, so they match the keys by position and each language
    // needs as many texts as the entry count says.
    for (const LanguageDef& language : l.languages) {
        chunk.Text(language.name).Text(language.region);
        for (const std::string& text : language.texts)
            chunk.Text(text);
    }
    return *this;
}

GameDataBuilder&
GameDataBuilder::Extensions(const std::vector<std::optional<ExtensionPackageDef>>& packages) {
    List("EXTN", packages, WritePackage);
    return *this;
}

namespace {
// The default records under the names.
template <typename Def>
std::vector<std::optional<Def>> Named(const std::vector<std::optional<std::string>>& names, Def def) {
    // One record per name, in order, with a missing name giving a missing record so that indexes
    // are kept.
    std::vector<std::optional<Def>> records;
    for (const std::optional<std::string>& name : names) {
        if (!name) {
            records.emplace_back();
            continue;
        }
        // def is this function's own copy and is reused: only its name changes from one record to
        // the next, and emplace_back stores a copy.
        def.name = *name;
        records.emplace_back(def);
    }
    return records;
}
} // namespace

GameDataBuilder& GameDataBuilder::Sprites(const std::vector<std::optional<std::string>>& names) {
    return SpriteRecords(Named(names, SpriteDef{.precise = 0}));
}

GameDataBuilder& GameDataBuilder::Backgrounds(const std::vector<std::optional<std::string>>& names) {
    return BackgroundRecords(Named(names, BackgroundDef{}));
}

// Packs one byte per pixel into one bit per pixel, highest bit first, with each row starting on a
// new byte. solid needs width * height values in row order; a shorter vector makes at() throw.
std::vector<uint8_t> PackMask(int32_t width, int32_t height, const std::vector<uint8_t>& solid) {
    // Rounds up to whole bytes: width 10 takes 2 bytes, and the pixel at x = 9 becomes bit 0x80 >>
    // 1 = 0x40 of the second.
    const size_t row = (static_cast<size_t>(width) + 7) / 8;
    std::vector<uint8_t> packed(row * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (solid.at(static_cast<size_t>(y) * width + x))
                packed[y * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return packed;
}

// Lays out a header of six little-endian words, then the JSON, the atlas and the image. Only the
// two texts are scrambled; the image is copied as it is.
std::vector<uint8_t> SkeletonBlock(const SkeletonBlockDef& def) {
    std::vector<uint8_t> block;
    const auto word = [&block](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back(static_cast<uint8_t>(value >> shift));
    };
    const auto size = [](size_t length) { return static_cast<uint32_t>(length); };
    word(0);
    // The lengths in the header can be overridden, so a block can state a length other than that
    // of the data it carries.
    word(def.jsonLength.value_or(size(def.json.size())));
    word(def.atlasLength.value_or(size(def.atlas.size())));
    word(def.imageLength.value_or(size(def.image.size())));
    word(static_cast<uint32_t>(def.pageWidth));
    word(static_cast<uint32_t>(def.pageHeight));
    // Each text is scrambled in place after copying, in a call of its own starting at its first
    // byte. Scrambling both in one call would not be the same operation.
    for (const std::string* text : {&def.json, &def.atlas}) {
        const size_t at = block.size();
        block.insert(block.end(), text->begin(), text->end());
        spine::Scramble(block.data() + at, text->size());
    }
    block.insert(block.end(), def.image.begin(), def.image.end());
    return block;
}

GameDataBuilder& GameDataBuilder::Fonts(const std::vector<std::optional<std::string>>& names,
                                        std::vector<uint16_t> characters) {
    std::vector<std::optional<FontDef>> fonts;
    for (const std::optional<std::string>& name : names)
        fonts.push_back(name ? std::optional<FontDef>(FontDef{.name = *name}) : std::nullopt);
    return FontRecords(fonts, std::move(characters));
}

// Returns the one label shared by all references to a texture page entry. The first request makes
// it, whether that comes from a record that refers to the entry or from TexturePageEntries, which
// binds it. A negative index means no entry.
GameDataWriter::Label GameDataBuilder::EntryLabel(int32_t index) {
    if (index < 0) return GameDataWriter::kNoLabel;
    // Asking for index 5 first grows the table to 6 slots but makes a label for slot 5 alone; the
    // others hold kNoLabel until they are requested.
    if (static_cast<size_t>(index) >= entryLabels_.size())
        entryLabels_.resize(static_cast<size_t>(index) + 1, GameDataWriter::kNoLabel);
    Label& label = entryLabels_[static_cast<size_t>(index)];
    if (!label) label = writer_.NewLabel();
    return label;
}

GameDataBuilder& GameDataBuilder::SpriteRecords(const std::vector<std::optional<SpriteDef>>& sprites) {
    List("SPRT", sprites, [this](ChunkWriter& chunk, const SpriteDef& s) {
        // The box is written as left, right, bottom, top, which is the order of the file.
        chunk.Text(s.name).I32(s.width).I32(s.height).I32(s.left).I32(s.right).I32(s.bottom).I32(s.top);
        chunk.I32(s.transparent).I32(s.smooth).I32(s.preload).I32(s.boxMode).I32(s.precise);
        chunk.I32(s.originX).I32(s.originY);
        if (s.extended) {
            // The -1 stands where a plain record has its frame count, which is how the extended
            // form can be told apart.
            chunk.I32(-1).I32(s.version).I32(s.kind);
            if (layerMode_) chunk.F32(s.playbackSpeed).I32(s.playbackType);
            // For a kind other than 0 the data block ends the record, so the early return leaves
            // out the frame list and the masks. The padding loop has to be repeated here because
            // the one at the end is not reached.
            if (s.kind != 0) {
                if (s.kind == 1 && !s.frames.empty()) {
                    // A vector sprite of format 8 or later: its frame table before the block.
                    chunk.I32(8).U32(static_cast<uint32_t>(s.frames.size()));
                    for (const int32_t frame : s.frames)
                        chunk.Offset(EntryLabel(frame));
                }
                chunk.Bytes(s.kindData.data(), s.kindData.size());
                while (chunk.Size() % 4) chunk.U8(0);
                return;
            }
        }
        // Outside layer mode an extended bitmap record holds no frames.
        if (!s.extended || layerMode_) {
            // Frames are offsets to texture page entries, made through EntryLabel, so the TPAG
            // chunk may be written later.
            chunk.U32(static_cast<uint32_t>(s.frames.size()));
            for (const int32_t frame : s.frames)
                chunk.Offset(EntryLabel(frame));
        }
        // The count gives the number of masks, not bytes. Masks follow one another without sizes
        // or padding, so each must already have the packed size for the sprite, as PackMask gives
        // it.
        chunk.U32(static_cast<uint32_t>(s.masks.size()));
        for (const std::vector<uint8_t>& mask : s.masks)
            chunk.Bytes(mask.data(), mask.size());
        while (chunk.Size() % 4) chunk.U8(0); // the next record starts on a word
    });
    return *this;
}

GameDataBuilder&
GameDataBuilder::BackgroundRecords(const std::vector<std::optional<BackgroundDef>>& backgrounds) {
    List("BGND", backgrounds, [this](ChunkWriter& chunk, const BackgroundDef& b) {
        chunk.Text(b.name).I32(b.transparent).I32(b.smooth).I32(b.preload).Offset(EntryLabel(b.entry));
        chunk.I32(b.tileVersion);
        // Records below tile version 2 end here, without any of the tile fields.
        if (b.tileVersion < 2) return;
        chunk.I32(b.tileWidth).I32(b.tileHeight).I32(b.borderX).I32(b.borderY).I32(b.columns);
        chunk.I32(b.framesPerTile).I32(b.tileCount).U32(0).U64(static_cast<uint64_t>(b.frameLength));
        // The frames have no count of their own; framesPerTile and tileCount, written above, are
        // what describes them.
        for (const uint32_t frame : b.tileFrames)
            chunk.U32(frame);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::FontRecords(const std::vector<std::optional<FontDef>>& fonts,
                                              std::vector<uint16_t> characters) {
    // The default table maps codes 0 to 127 to themselves and 128 to 255 to 63, the question mark.
    if (characters.empty())
        for (uint16_t i = 0; i < 256; ++i)
            characters.push_back(i < 128 ? i : 63);
    // The table has exactly 256 entries: a longer one is cut and a shorter one filled with zeros.
    characters.resize(256);
    // The returned chunk is kept because the character table belongs to the whole chunk and goes
    // behind the last font.
    ChunkWriter table = List("FONT", fonts, [this](ChunkWriter& chunk, const FontDef& f) {
        chunk.Text(f.name).Text(f.face).I32(f.size).I32(f.bold).I32(f.italic);
        // Three values share one word: first 32, charset 1 and antialias code 2 give 0x02010020.
        // first has to fit in 16 bits, or it would run into the charset.
        chunk.U32(f.first | uint32_t{f.charset} << 16 | uint32_t{f.antialiasCode} << 24).I32(f.last);
        chunk.Offset(EntryLabel(f.entry)).F32(f.scaleX).F32(f.scaleY);
        const std::vector<Label> glyphs = chunk.List(f.glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphDef& g = f.glyphs[i];
            chunk.Bind(glyphs[i]).U16(g.character).I16(g.x).I16(g.y).I16(g.width).I16(g.height);
            // The kerning count is a 16-bit field that closes the fixed part of the glyph; the
            // pairs of character and amount follow it directly.
            chunk.I16(g.shift).I16(g.offset).I16(static_cast<int16_t>(g.kerning.size()));
            for (const auto& [other, amount] : g.kerning)
                chunk.U16(other).I16(amount);
        }
    });
    for (const uint16_t code : characters)
        table.U16(code);
    return *this;
}

GameDataBuilder& GameDataBuilder::Shaders(const std::vector<std::optional<ShaderDef>>& shaders) {
    List("SHDR", shaders, [](ChunkWriter& chunk, const ShaderDef& s) {
        // The top bit is masked off, so the stored type is never negative.
        chunk.Text(s.name).I32(s.type & 0x7FFFFFFF);
        // All eight source slots are written in this order, an empty source as a zero word, so the
        // attribute count stays at a fixed place.
        for (const std::string* source : {&s.glslEsVertex, &s.glslEsFragment, &s.glslVertex, &s.glslFragment,
                                          &s.hlslVertex, &s.hlslFragment, &s.otherVertex, &s.otherFragment})
            source->empty() ? chunk.U32(0) : chunk.Text(*source);
        chunk.U32(static_cast<uint32_t>(s.attributes.size()));
        for (const std::string& attribute : s.attributes)
            chunk.Text(attribute);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::Paths(const std::vector<std::optional<PathDef>>& paths) {
    List("PATH", paths, [](ChunkWriter& chunk, const PathDef& path) {
        chunk.Text(path.name).U32(path.kind).U32(path.closed ? 1 : 0).U32(path.precision);
        chunk.U32(static_cast<uint32_t>(path.points.size()));
        for (const PathPointDef& point : path.points)
            chunk.F32(point.x).F32(point.y).F32(point.speed);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::Sounds(const std::vector<std::optional<SoundDef>>& sounds) {
    List("SOND", sounds, [](ChunkWriter& chunk, const SoundDef& sound) {
        chunk.Text(sound.name).I32(sound.kind).Text(sound.type).Text(sound.fileName).I32(sound.effects);
        chunk.F32(sound.volume).F32(sound.pitch).I32(sound.group).I32(sound.audioIndex);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::AudioGroups(const std::vector<std::optional<std::string>>& names) {
    List("AGRP", names, WriteName);
    return *this;
}

GameDataBuilder& GameDataBuilder::AudioData(const std::vector<std::optional<std::vector<uint8_t>>>& files) {
    // Each entry has the form AudioGroupFile uses too: a length word, then the bytes.
    List("AUDO", files, [](ChunkWriter& chunk, const std::vector<uint8_t>& file) {
        chunk.U32(static_cast<uint32_t>(file.size())).Bytes(file.data(), file.size());
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::Objects(const std::vector<std::optional<ObjectDef>>& objects) {
    // The version is copied for the lambda, so Header must have set it before this call.
    const int v = version_;
    List("OBJT", objects, [v](ChunkWriter& chunk, const ObjectDef& o) {
        chunk.Text(o.name).I32(o.sprite).I32(o.visible).I32(o.solid).I32(o.depth).I32(o.persistent);
        chunk.I32(o.parent).I32(o.mask);
        if (v > 5) {
            chunk.I32(o.physics).I32(o.sensor).I32(o.shape).F32(o.density).F32(o.restitution).I32(o.group);
            // The point count comes before the fields of version 9, while the points come after
            // them, so the count and its points are adjacent only in versions 6 to 8.
            chunk.F32(o.linearDamping).F32(o.angularDamping).U32(static_cast<uint32_t>(o.shapePoints.size()));
            if (v >= 9) chunk.F32(o.friction).I32(o.awake).I32(o.kinematic);
            for (const PathPointDef& point : o.shapePoints)
                chunk.F32(point.x).F32(point.y);
        }
        // The event table varies in length and has no offset field pointing at it, so it must
        // directly follow the fixed fields and shape points.
        WriteEventTable(chunk, o.events);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::Scripts(const std::vector<std::optional<ScriptDef>>& scripts) {
    List("SCPT", scripts, [](ChunkWriter& chunk, const ScriptDef& script) {
        chunk.Text(script.name);
        // One word in either case: a reference to the source text when there is one, otherwise the
        // code index.
        script.source ? chunk.Text(*script.source) : chunk.I32(script.code);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::TimeLines(const std::vector<std::optional<TimeLineDef>>& timeLines) {
    List("TMLN", timeLines, [](ChunkWriter& chunk, const TimeLineDef& line) {
        chunk.Text(line.name).U32(static_cast<uint32_t>(line.moments.size()));
        // The pairs of time and offset have to stand together, so the labels are collected here
        // and the action lists are written in a second pass, in the same order.
        std::vector<Label> lists;
        for (const MomentDef& moment : line.moments) {
            lists.push_back(chunk.NewLabel());
            chunk.I32(moment.time).Offset(lists.back());
        }
        for (size_t i = 0; i < lists.size(); ++i)
            WriteActionList(chunk, lists[i], line.moments[i].code);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::GlobalInitialisers(const std::vector<int32_t>& codes) {
    ChunkWriter chunk = writer_.AddChunk("GLOB");
    // Just a count and the code indexes; this chunk has no offset table, which is why it does not
    // go through List.
    chunk.U32(static_cast<uint32_t>(codes.size()));
    for (const int32_t code : codes)
        chunk.I32(code);
    return *this;
}

GameDataBuilder& GameDataBuilder::Rooms(const std::vector<std::optional<RoomDef>>& rooms) {
    const int v = version_;
    List("ROOM", rooms, [v](ChunkWriter& chunk, const RoomDef& r) {
        chunk.Text(r.name).Text(r.caption).I32(r.width).I32(r.height).I32(r.speed).I32(r.persistent);
        chunk.I32(r.colour).I32(r.showColour).I32(r.creationCode).U32(r.flags);
        // The four offsets lie in the fixed part of the room, ahead of the lists, and are resolved
        // when WriteList binds each label. These four lists are written even when empty.
        const Label backgrounds = chunk.NewLabel(), views = chunk.NewLabel();
        const Label instances = chunk.NewLabel(), tiles = chunk.NewLabel();
        chunk.Offset(backgrounds).Offset(views).Offset(instances).Offset(tiles);
        if (v >= 6) chunk.I32(r.physics).Zeros(16).F32(r.gravityX).F32(r.gravityY).F32(r.pixelToMetre);
        const Label layers = chunk.NewLabel();
        // The upper half of the flags is read as a signed 16-bit number: 0x00020000 gives 2 and
        // has layers, 0xFFFF0000 gives -1 and has none.
        const bool hasLayers = static_cast<int16_t>(r.flags >> 16) >= 2;
        // A room of the layer form but without layers still has the offset field, set to kNoLabel,
        // and the list itself is skipped at the end.
        if (hasLayers) chunk.Offset(r.layers.empty() ? GameDataWriter::kNoLabel : layers);
        // WriteList takes a vector, so the fixed array is copied into one. All its slots are
        // written, invisible ones included; the views below work the same way.
        WriteList(
            chunk, backgrounds,
            std::vector<RoomBackgroundDef>(std::begin(r.backgrounds), std::end(r.backgrounds)),
            [](ChunkWriter& c, const RoomBackgroundDef& b) {
                c.I32(b.visible).I32(b.foreground).I32(b.index).I32(b.x).I32(b.y).I32(b.tileX).I32(b.tileY);
                c.I32(b.speedX).I32(b.speedY).I32(b.stretch);
            });
        WriteList(chunk, views, std::vector<RoomViewDef>(std::begin(r.views), std::end(r.views)),
                  [](ChunkWriter& c, const RoomViewDef& w) {
                      c.I32(w.visible).I32(w.x).I32(w.y).I32(w.width).I32(w.height).I32(w.portX).I32(w.portY);
                      c.I32(w.portWidth).I32(w.portHeight).I32(w.borderX).I32(w.borderY).I32(w.speedX);
                      c.I32(w.speedY).I32(w.follow);
                  });
        WriteList(chunk, instances, r.instances, [](ChunkWriter& c, const RoomInstanceDef& i) {
            c.I32(i.x).I32(i.y).I32(i.object).I32(i.id).I32(i.creationCode).F32(i.scaleX).F32(i.scaleY);
            c.U32(i.colour).F32(i.rotation).I32(i.preCreateCode);
        });
        WriteList(chunk, tiles, r.tiles, [](ChunkWriter& c, const RoomTileDef& t) {
            c.I32(t.x).I32(t.y).I32(t.background).I32(t.left).I32(t.top).I32(t.width).I32(t.height);
            c.I32(t.depth).I32(t.id).F32(t.scaleX).F32(t.scaleY).U32(t.colour);
        });
        if (hasLayers && !r.layers.empty()) WriteList(chunk, layers, r.layers, WriteRoomLayer);
    });
    return *this;
}

GameDataBuilder&
GameDataBuilder::TexturePageEntries(const std::vector<std::optional<TexturePageEntryDef>>& entries) {
    // Does the work of List by hand because the loop needs the index of each entry to find its
    // shared label.
    ChunkWriter chunk = writer_.AddChunk("TPAG");
    const std::vector<Label> labels = chunk.List(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        chunk.Bind(labels[i]);
        chunk.Bind(EntryLabel(static_cast<int32_t>(i))); // for references written before or after
        const TexturePageEntryDef& e = *entries[i];
        chunk.U16(e.x).U16(e.y).U16(e.width).U16(e.height).U16(e.xOffset).U16(e.yOffset);
        chunk.U16(e.cropWidth).U16(e.cropHeight).U16(e.frameWidth).U16(e.frameHeight).I16(e.page);
    }
    return *this;
}

GameDataBuilder& GameDataBuilder::EmbeddedImages(const std::vector<EmbeddedImageDef>& images,
                                                 int32_t version) {
    ChunkWriter chunk = writer_.AddChunk("EMBI");
    // The images follow inline behind their count, without an offset table; one with no entry gets
    // kNoLabel as its offset.
    chunk.I32(version).U32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImageDef& image : images)
        chunk.Text(image.name).Offset(image.entry ? EntryLabel(*image.entry) : GameDataWriter::kNoLabel);
    return *this;
}

// The records first, then the images they point at.
GameDataBuilder& GameDataBuilder::TexturePages(const std::vector<std::optional<TexturePageDef>>& pages) {
    ChunkWriter chunk = writer_.AddChunk("TXTR");
    const std::vector<Label> records = chunk.List(pages.size());
    // Pages without image data keep kNoLabel, which both writes an empty offset in the record and
    // makes the second loop pass over them.
    std::vector<Label> images(pages.size(), GameDataWriter::kNoLabel);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) continue;
        chunk.Bind(records[i]).U32(pages[i]->flags);
        // This word exists only in layer mode, so the record length depends on Header having run.
        if (layerMode_) chunk.U32(pages[i]->mips);
        if (!pages[i]->image.empty()) images[i] = chunk.NewLabel();
        chunk.Offset(images[i]);
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (images[i]) chunk.Bind(images[i]).Bytes(pages[i]->image.data(), pages[i]->image.size());
    return *this;
}

// Up to version 14 the words of each code directly follow its record head. Later versions write
// all the heads first and the words in a second pass, with a relative offset joining the two.
GameDataBuilder& GameDataBuilder::Code(const std::vector<std::optional<CodeDef>>& codes) {
    const bool newFormat = version_ > 14;
    ChunkWriter chunk = writer_.AddChunk("CODE");
    codeChunk_ = chunk.Index();
    // Chain needs to know where the words of each code begin, so their positions in the chunk are
    // kept by code index. A missing code leaves its position at zero.
    codeStarts_.assign(codes.size(), 0);
    const std::vector<Label> records = chunk.List(codes.size());
    std::vector<Label> bytecode(codes.size(), GameDataWriter::kNoLabel);
    const auto words = [&chunk, this](size_t i, const CodeDef& code) {
        codeStarts_[i] = chunk.Size();
        for (const uint32_t word : code.words)
            chunk.U32(word);
    };
    for (size_t i = 0; i < codes.size(); ++i) {
        if (!codes[i]) continue;
        const CodeDef& code = *codes[i];
        chunk.Bind(records[i]).Text(code.name).U32(static_cast<uint32_t>(code.words.size() * 4));
        if (!newFormat) {
            words(i, code);
            continue;
        }
        // The argument count takes the low 13 bits and the flags lie above it: 2 arguments with
        // flags 1 give 0x2002. A count of 8192 or more would run into the flags.
        chunk.U16(code.localsCount).U16(static_cast<uint16_t>(code.argumentCount | code.argumentFlags << 13));
        bytecode[i] = chunk.NewLabel();
        chunk.RelativeOffset(bytecode[i]).U32(code.entryOffset);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        if (!bytecode[i]) continue;
        chunk.Bind(bytecode[i]);
        words(i, *codes[i]);
    }
    return *this;
}

// Links the uses of one variable or function inside the finished code chunk: the operand of each
// use receives the distance in bytes to the next. The returned label points at the first use, and
// the last operand is left as it was.
GameDataWriter::Label GameDataBuilder::Chain(const std::vector<Occurrence>& occurrences, uint32_t mask) {
    // Checked before the code chunk is, so a name without occurrences can be written even when
    // there is no code.
    if (occurrences.empty()) return GameDataWriter::kNoLabel;
    if (!codeChunk_) throw std::logic_error("occurrences need the code first");
    ChunkWriter code = writer_.ChunkAt(*codeChunk_);
    // Occurrences count in words within a code, hence the factor 4; at() throws for a code index
    // that is out of range.
    const auto place = [this](const Occurrence& o) { return codeStarts_.at(o.code) + 4 * o.word; };
    for (size_t i = 0; i + 1 < occurrences.size(); ++i) {
        // The operand is the word after the instruction, so with uses at 100 and 140 the word at
        // 104 receives 40.
        const size_t operand = place(occurrences[i]) + 4;
        const auto distance = static_cast<uint32_t>(place(occurrences[i + 1]) - place(occurrences[i]));
        // Bits outside the mask survive: with mask 0x0FFFFFFF and distance 40, operand 0x50000007
        // becomes 0x50000028. A next use that lies earlier gives a negative distance, stored in
        // two's complement within the mask.
        code.SetU32At(operand, (code.U32At(operand) & ~mask) | (distance & mask));
    }
    return code.LabelAt(place(occurrences[0]));
}

GameDataBuilder& GameDataBuilder::Variables(const VariablesDef& v) {
    const bool newFormat = version_ > 14;
    ChunkWriter chunk = writer_.AddChunk("VARI");
    if (newFormat) chunk.I32(v.globalCount).I32(v.instanceCount).I32(v.localCount);
    for (const VariableDef& variable : v.variables) {
        chunk.Text(variable.name);
        if (newFormat) chunk.I32(variable.scope).I32(variable.id);
        chunk.U32(static_cast<uint32_t>(variable.occurrences.size()));
        // The distance takes 28 bits of the operand in the newer format and 29 in the older, and
        // the bits above it stay as the code words supplied them.
        chunk.Offset(Chain(variable.occurrences, newFormat ? 0x0FFFFFFF : 0x1FFFFFFF));
    }
    return *this;
}

GameDataBuilder& GameDataBuilder::Functions(const std::vector<FunctionDef>& functions,
                                            const std::vector<LocalsDef>& locals) {
    const bool newFormat = version_ > 14;
    ChunkWriter chunk = writer_.AddChunk("FUNC");
    // Only the newer format states how many functions there are; in the older one the records
    // start at once.
    if (newFormat) chunk.U32(static_cast<uint32_t>(functions.size()));
    for (const FunctionDef& function : functions) {
        chunk.Text(function.name).U32(static_cast<uint32_t>(function.occurrences.size()));
        // The full mask means that a function operand is replaced entirely, unlike that of a
        // variable, which keeps its top bits.
        chunk.Offset(Chain(function.occurrences, 0xFFFFFFFF));
    }
    if (!newFormat) return *this;
    chunk.U32(static_cast<uint32_t>(locals.size()));
    for (const LocalsDef& table : locals) {
        chunk.Text(table.script).U32(static_cast<uint32_t>(table.names.size()));
        // Each local is stored with its index as well as its name, numbered from 0 in the order
        // given.
        for (size_t i = 0; i < table.names.size(); ++i)
            chunk.U32(static_cast<uint32_t>(i)).Text(table.names[i]);
    }
    return *this;
}

GameDataBuilder& GameDataBuilder::DebugInfo(const std::vector<std::optional<CodeLinesDef>>& codes) {
    List("DBGI", codes, [](ChunkWriter& chunk, const CodeLinesDef& code) {
        chunk.Text(code.text).U32(static_cast<uint32_t>(code.lines.size()));
        for (const CodeLineDef& line : code.lines)
            chunk.I32(line.offset).I32(line.position);
    });
    return *this;
}

GameDataBuilder& GameDataBuilder::Strings() {
    writer_.AddStrings();
    return *this;
}

GameDataBuilder& GameDataBuilder::RawChunk(const char* tag, const std::vector<uint8_t>& bytes) {
    // The bytes become the chunk's content as given, with no count or offset table added, so the
    // caller supplies the complete layout.
    writer_.AddChunk(tag).Bytes(bytes.data(), bytes.size());
    return *this;
}

std::vector<uint8_t> GameDataBuilder::Build() {
    return writer_.Finish();
}
