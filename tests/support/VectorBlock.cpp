/*
 * Serialises a VectorBlockDef into one growing byte buffer, front to back: the tables first, then
 * the items, the timeline's header, the frames and the masks. Nothing is patched afterwards, since
 * each count is written before the data it counts, so the order of the calls is the format itself.
 * The version travels down from WriteVectorBlock through WriteItem to the fill and mesh writers,
 * which use it to decide which fields exist. The last functions build inputs for it: ready-made
 * square subshapes and run-coded mask bytes.
 */
#include "support/VectorBlock.h"

#include <cstring>

namespace tarn::test {
namespace {
class Out {
public:
    std::vector<uint8_t> bytes;
    // Least significant byte first, whatever the host's byte order: 0x80000008 goes out as 08 00
    // 00 80.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Copies the bit pattern, where a cast would convert the value: 1.0f becomes 0x3F800000,
    // written 00 00 80 3F.
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    // Red, green, blue, then alpha, so 0xFF102030 goes out as 10 20 30 FF, unlike the order U32
    // would give.
    void Colour(uint32_t argb) {
        for (const int shift : {16, 8, 0, 24})
            bytes.push_back(static_cast<uint8_t>(argb >> shift));
    }
    // Nine floats: the six stored ones and a constant last row 0, 0, 1.
    void Matrix(const VMatrix& m) {
        for (const float f : {m[0], m[1], m[2], m[3], m[4], m[5], 0.0f, 0.0f, 1.0f})
            F32(f);
    }
    void Raw(const std::vector<uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    // Fills up to a multiple of four counted from the start of the whole buffer: 5 bytes grow to
    // 8, while 8 stay 8.
    void Pad() {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    void Points(const std::vector<VPoint>& points) {
        for (const auto& [x, y] : points)
            F32(x), F32(y);
    }
    void Words(const std::vector<uint32_t>& words) {
        for (const uint32_t w : words)
            U32(w);
    }
};

// The kind decides what follows; a kind other than 1 to 3 leaves only its own word.
void WriteFill(Out& o, const VFill& f, int32_t version) {
    o.I32(f.kind);
    if (f.kind == 1) {
        o.Colour(f.colour);
    } else if (f.kind == 2) {
        o.I32(f.gradientKind);
        if (version >= 8) o.I32(f.page);
        o.Matrix(f.matrix);
        o.U32(static_cast<uint32_t>(f.stops.size()));
        for (const auto& [ratio, colour] : f.stops)
            o.I32(ratio), o.Colour(colour);
    } else if (f.kind == 3) {
        o.I32(f.repeat);
        o.I32(f.bitmapId);
        o.Matrix(f.matrix);
    }
}

// All counts come first, then the arrays in the same order. Counts are in elements, not stored
// numbers: outline and fringe edges are index pairs, triangles are index triples. The mesh of
// VSquare in format 8 gives 4, 0, 2, 0, 0, then 4 and 4 for the fill fringe and 0 and 0 for the
// line fringe.
void WriteMesh(Out& o, const VMesh& m, int32_t version) {
    o.I32(0);
    o.I32(m.fill);
    o.I32(m.line);
    for (const size_t n : {m.fillPoints.size(), m.outline.size() / 2, m.fillTriangles.size() / 3, m.linePoints.size(),
                           m.lineTriangles.size() / 3})
        o.U32(static_cast<uint32_t>(n));
    // These version tests must match those on the arrays below, or counts and data would no longer
    // agree.
    if (version >= 5) o.U32(static_cast<uint32_t>(m.fillFringeEdges.size() / 2)), o.U32(static_cast<uint32_t>(m.fillFringeOffsets.size()));
    if (version >= 6) o.U32(static_cast<uint32_t>(m.lineFringeEdges.size() / 2)), o.U32(static_cast<uint32_t>(m.lineFringeOffsets.size()));
    o.Points(m.fillPoints);
    o.Words(m.outline);
    o.Words(m.fillTriangles);
    o.Points(m.linePoints);
    o.Words(m.lineTriangles);
    if (version >= 5) o.Words(m.fillFringeEdges), o.Points(m.fillFringeOffsets);
    if (version >= 6) o.Words(m.lineFringeEdges), o.Points(m.lineFringeOffsets);
}

void WriteItem(Out& o, const VItem& item, int32_t version) {
    o.I32(item.kind);
    o.I32(item.id);
    if (item.kind == 1) {
        // Four floats that VItem has no field for are written as zero to hold their place.
        for (int i = 0; i < 4; ++i)
            o.F32(0);
        o.U32(static_cast<uint32_t>(item.subshapes.size()));
        for (const VSubshape& s : item.subshapes) {
            o.U32(static_cast<uint32_t>(s.fills.size()));
            o.U32(static_cast<uint32_t>(s.lines.size()));
            o.U32(static_cast<uint32_t>(s.meshes.size()));
            for (const VFill& f : s.fills)
                WriteFill(o, f, version);
            for (const uint32_t line : s.lines)
                o.Colour(line);
            for (const VMesh& m : s.meshes)
                WriteMesh(o, m, version);
        }
    } else if (item.kind == 2) {
        o.I32(item.type);
        o.I32(item.width);
        o.I32(item.height);
        // From format 8 a bitmap is just its page index; its blocks are not written even when they
        // are set.
        if (version >= 8) {
            o.I32(item.page);
            return;
        }
        // The three sizes precede the joined bytes, and one padding serves all three: sizes 5, 2
        // and 0 give 7 bytes of data and one zero.
        for (const auto& b : item.blocks)
            o.U32(static_cast<uint32_t>(b.size()));
        for (const auto& b : item.blocks)
            o.Raw(b);
        o.Pad();
    }
}

// Turns pixels into twentieths, so a bound of 10 is written as 200.
void Bounds(Out& o, const std::array<float, 4>& pixels) {
    for (const float b : pixels)
        o.F32(b * 20);
}
} // namespace

std::vector<uint8_t> WriteVectorBlock(const VectorBlockDef& def) {
    Out o;
    const auto tables = static_cast<uint32_t>(def.tables.size());
    if (def.version == 4) {
        o.U32(tables);
    } else {
        // The top bit marks that a format word follows, so the tables must be shorter than 2^31
        // bytes. Format 8 with empty tables starts 0x80000000, 8; format 4 starts with the bare
        // length.
        o.U32(tables | 0x80000000u);
        o.I32(def.version);
    }
    o.Raw(def.tables);
    o.Pad();
    o.U32(static_cast<uint32_t>(def.items.size()));
    for (const VItem& item : def.items)
        WriteItem(o, item, def.version);
    o.I32(0);
    o.U32(static_cast<uint32_t>(def.frames.size()));
    Bounds(o, def.bounds);
    o.U32(static_cast<uint32_t>(def.masks.size()));
    o.I32(def.maskWidth);
    o.I32(def.maskHeight);
    for (const VFrame& f : def.frames) {
        o.U32(static_cast<uint32_t>(f.objects.size()));
        Bounds(o, f.bounds);
        for (const VPlaced& p : f.objects) {
            o.I32(p.visible), o.I32(p.item), o.I32(p.depth), o.I32(p.clipDepth);
            for (const int32_t m : p.multiply)
                o.I32(m);
            for (const int32_t a : p.add)
                o.I32(a);
            for (int i = 0; i < 4; ++i)
                o.F32(0);
            o.Matrix(p.matrix);
        }
    }
    for (const auto& runs : def.masks) {
        // The length counts the run bytes without padding; the padding puts the next mask's length
        // on a word boundary.
        o.U32(static_cast<uint32_t>(runs.size()));
        o.Raw(runs);
        o.Pad();
    }
    return o.bytes;
}

// Corners run from the top left to top right, bottom right and bottom left, and both triangles
// share the diagonal 0-2. The fringe edges are the four sides, with one outward offset per corner.
// For x 1, y 2 and side 10 the corners span 20 to 220 across and 40 to 240 down.
VSubshape VSquareWithFringe(float x, float y, float side, const VFill& fill, float fringe) {
    const float l = x * 20, t = y * 20, r = (x + side) * 20, b = (y + side) * 20;
    VMesh mesh{.fill = 0,
               .fillPoints = {{l, t}, {r, t}, {r, b}, {l, b}},
               .fillTriangles = {0, 1, 2, 0, 2, 3},
               .fillFringeEdges = {0, 1, 1, 2, 2, 3, 3, 0},
               .fillFringeOffsets = {{-fringe, -fringe}, {fringe, -fringe}, {fringe, fringe}, {-fringe, fringe}}};
    return VSubshape{.fills = {fill}, .meshes = {mesh}};
}

VSubshape VSquare(float x, float y, float side, const VFill& fill) {
    return VSquareWithFringe(x, y, side, fill, 1);
}

// Each byte holds solid or not in its top bit and the run's length less one in the other seven, so
// a run ends at 128 pixels. 130 pixels of value 1 give 0xFF and 0x81. Runs pass over row ends,
// since the input is one flat list.
std::vector<uint8_t> VMaskRuns(const std::vector<uint8_t>& solid) {
    std::vector<uint8_t> runs;
    for (size_t i = 0; i < solid.size();) {
        size_t n = 1;
        while (i + n < solid.size() && solid[i + n] == solid[i] && n < 128)
            ++n;
        runs.push_back(static_cast<uint8_t>((solid[i] ? 0x80 : 0) | (n - 1)));
        i += n;
    }
    return runs;
}

} // namespace tarn::test
