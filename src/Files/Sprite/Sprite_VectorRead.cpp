// The vector data block: little-endian words read in order, no fixed offsets inside. The block is
// outside input (the data file, or a file that may have been downloaded): every count is checked
// against the bytes left before anything is made from it, and every index against what it names.
#include <algorithm>
#include <cstring>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {
// Formats from which gradients and bitmaps keep a texture-page index, and the meshes carry fill
// and line fringe counts.
constexpr int32_t kPagesVersion = 8, kFillFringeVersion = 5, kLineFringeVersion = 6;
// The top bit of the first word says that a format number follows; the other bits are the table
// length. 0x80000010 followed by 8 means format 8 with 16 bytes of tables.
constexpr uint32_t kVersionFlag = 0x80000000u;
// Masks expand to one byte per pixel, so this caps their total size in memory before MaskStorage
// is asked for it.
constexpr uint64_t kMaxMaskBytes = uint64_t{1} << 31;

// Keeps at_ no greater than size_: Bytes is the only method that moves it, and it checks first.
// Left therefore can't wrap, and the reads built on Bytes need no check of their own.
class BlockCursor {
public:
    BlockCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Reports where reading stands, which is after the words that proved wrong, not at them.
    [[noreturn]] void Fail(const char* what) const { throw VectorBlockError(at_, what); }
    size_t Left() const { return size_ - at_; }
    size_t At() const { return at_; }

    // Returns a pointer into the block, not a copy, so it is valid only as long as the block. The
    // 64-bit length lets callers pass sums and products that haven't wrapped.
    const uint8_t* Bytes(uint64_t n) {
        if (n > Left()) Fail("vector data runs past its end");
        const uint8_t* p = data_ + at_;
        at_ += static_cast<size_t>(n);
        return p;
    }
    uint32_t U32() {
        uint32_t v;
        // Copied because a word may lie at any alignment; the bytes are taken in the machine's own
        // order.
        std::memcpy(&v, Bytes(4), 4);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        float v;
        std::memcpy(&v, Bytes(4), 4);
        return v;
    }
    // Pads by the length of the data just read, not by the cursor's position: 5 bytes are followed
    // by 3 more, 8 by none.
    void SkipPadding(uint64_t length) { Bytes((4 - length % 4) % 4); }
    // A count of elements of at least `bytes` bytes each that must fit in what is left.
    uint32_t Count(uint64_t bytes) {
        const uint32_t n = U32();
        // Multiplied in 64 bits so that a huge count can't wrap to a small size and pass.
        if (uint64_t{n} * bytes > Left()) Fail("vector count larger than the data left");
        return n;
    }
    uint32_t Colour() {
        // The stored bytes 11 22 33 FF become 0xFF112233.
        const uint8_t* c = Bytes(4);
        return uint32_t{c[3]} << 24 | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
    }
    // Nine floats of a 3 x 3 matrix row by row; a, b, tx and c, d, ty into row-vector form.
    Matrix4 Matrix() {
        // The last three floats are not used, but must be read to leave the cursor after the
        // matrix.
        float f[9];
        for (float& v : f)
            v = F32();
        Matrix4 m{};
        m.m[0][0] = f[0];
        m.m[1][0] = f[1];
        m.m[3][0] = f[2];
        m.m[0][1] = f[3];
        m.m[1][1] = f[4];
        m.m[3][1] = f[5];
        m.m[2][2] = m.m[3][3] = 1;
        return m;
    }
    void Points(SpriteVector<VectorPoint>& out, uint32_t n) {
        // Allocates without a check, so the caller must have compared n with the bytes left. The
        // braces below guarantee that x is read before y.
        out.resize(n);
        for (VectorPoint& p : out)
            p = {F32(), F32()};
    }
    // Indices stored as words, kept as their low 16 bits.
    void Indices(SpriteVector<uint16_t>& out, uint64_t n) {
        out.resize(static_cast<size_t>(n));
        for (uint16_t& i : out)
            i = static_cast<uint16_t>(U32());
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Good for one Read, which moves the result out. If a check throws midway, out_ is destroyed with
// the reader, and its destructor frees the textures made so far.
class BlockReader {
public:
    BlockReader(const uint8_t* data, size_t size) : in_(data, size) {}
    MemPtr<CVectorSprite> Read(VectorMaskRuns& masks);

private:
    void ReadItems();
    void ReadShape(VectorItem& item);
    void ReadFill(VectorFill& fill, size_t itemIndex);
    void ReadMesh(VectorMesh& mesh, const VectorSubshape& subshape);
    void ReadBitmap(VectorItem& item);
    uint32_t ReadTimeline(VectorMaskRuns& masks);
    uint32_t ReadMaskHeader(VectorMaskRuns& masks);
    void ReadMasks(VectorMaskRuns& masks, uint32_t count);
    void CheckIndices(const SpriteVector<uint16_t>& indices, size_t limit);

    BlockCursor in_;
    MemPtr<CVectorSprite> out_ = MakeMem<CVectorSprite>();
    // The format of a block whose first word lacks the version flag.
    int32_t version_ = 4;
    // Points into the block and is handed to each bitmap decoded from it; stays null when the
    // table length is 0.
    const uint8_t* tables_ = nullptr;
    uint32_t tableLength_ = 0;
};

MemPtr<CVectorSprite> BlockReader::Read(VectorMaskRuns& masks) {
    const uint32_t first = in_.U32();
    tableLength_ = first;
    if (first & kVersionFlag) {
        tableLength_ = first & ~kVersionFlag;
        version_ = in_.I32();
    }
    if (tableLength_ > 0) {
        tables_ = in_.Bytes(tableLength_);
        in_.SkipPadding(tableLength_);
    }
    // Items come first in the block, and the timeline's objects are checked against how many there
    // are.
    ReadItems();
    const uint32_t maskCount = ReadTimeline(masks);
    ReadMasks(masks, maskCount);
    return std::move(out_);
}

void BlockReader::ReadItems() {
    const uint32_t count = in_.Count(8);
    // Sized once, before any item is read, so references stay valid and ReadShape can work out an
    // item's index from its address.
    out_->items.resize(count);
    for (size_t i = 0; i < count; ++i) {
        VectorItem& item = out_->items[i];
        item.kind = in_.I32();
        item.id = in_.I32();
        // An item of another kind has no more words read and is zeroed, but keeps its slot so that
        // later indices still name the right items.
        if (item.kind == VectorItem::kShape)
            ReadShape(item);
        else if (item.kind == VectorItem::kBitmap)
            ReadBitmap(item);
        else
            item.kind = item.id = 0;
    }
}

void BlockReader::ReadShape(VectorItem& item) {
    for (float& b : item.bounds)
        b = in_.F32();
    const size_t index = static_cast<size_t>(&item - out_->items.data());
    const uint32_t subshapes = in_.Count(12);
    item.subshapes.resize(subshapes);
    for (VectorSubshape& s : item.subshapes) {
        // The figures are the least an element can take: a kind word, a colour, and a mesh's three
        // header words with five counts. All three counts come before the arrays.
        const uint32_t fills = in_.Count(4), lines = in_.Count(4), meshes = in_.Count(32);
        s.fills.resize(fills);
        for (VectorFill& fill : s.fills)
            ReadFill(fill, index);
        s.lines.resize(lines);
        for (uint32_t& line : s.lines)
            line = in_.Colour();
        // Fills and lines are already sized by now, as ReadMesh checks its style indices against
        // them.
        s.meshes.resize(meshes);
        for (VectorMesh& mesh : s.meshes)
            ReadMesh(mesh, s);
    }
}

void BlockReader::ReadFill(VectorFill& fill, size_t itemIndex) {
    fill.kind = in_.I32();
    switch (fill.kind) {
    case VectorFill::kSolid:
        fill.colour = in_.Colour();
        break;
    case VectorFill::kGradient: {
        fill.gradientKind = in_.I32();
        if (version_ >= kPagesVersion) fill.pageIndex = in_.I32();
        fill.matrix = in_.Matrix();
        fill.stops.resize(in_.Count(8));
        for (VectorStop& stop : fill.stops) {
            stop.ratio = in_.I32();
            stop.colour = in_.Colour();
        }
        // Comes last because the texture is sampled from the stops and the gradient kind read
        // above.
        if (fill.pageIndex < 0) VectorGradient_CreateTexture(fill);
        break;
    }
    case VectorFill::kBitmap:
        fill.repeat = in_.I32();
        fill.bitmapId = in_.I32();
        fill.matrix = in_.Matrix();
        // Only items before this one are searched, and the first match wins. A bitmap stored after
        // the shape that uses it is not found.
        for (size_t i = 0; i < itemIndex; ++i)
            if (out_->items[i].id == fill.bitmapId) {
                fill.bitmapIndex = static_cast<int32_t>(i);
                break;
            }
        break;
    default:
        fill.kind = VectorFill::kNone;
    }
}

// Lets the mesh writer look points up by index without testing each one.
void BlockReader::CheckIndices(const SpriteVector<uint16_t>& indices, size_t limit) {
    for (const uint16_t i : indices)
        if (i >= limit) in_.Fail("vector mesh index past its points");
}

void BlockReader::ReadMesh(VectorMesh& mesh, const VectorSubshape& subshape) {
    mesh.first = in_.I32();
    mesh.fillStyle = in_.I32();
    mesh.lineStyle = in_.I32();
    // The comparison is signed, so negative indices pass; they mean no fill or no line.
    if (mesh.fillStyle >= static_cast<int32_t>(subshape.fills.size()) ||
        mesh.lineStyle >= static_cast<int32_t>(subshape.lines.size()))
        in_.Fail("vector mesh style index out of range");
    // Counts that an older format doesn't store stay 0 and give empty arrays.
    uint32_t n[9] = {};
    for (int i = 0; i < 5; ++i)
        n[i] = in_.U32();
    if (version_ >= kFillFringeVersion) n[5] = in_.U32(), n[6] = in_.U32();
    if (version_ >= kLineFringeVersion) n[7] = in_.U32(), n[8] = in_.U32();
    // Words per element of each array, in order.
    constexpr uint64_t kWords[9] = {2, 2, 3, 2, 3, 2, 2, 2, 2};
    // Four points and two triangles need 4 * 2 * 4 + 2 * 3 * 4 = 56 bytes. Even nine counts at
    // their maximum can't overflow 64 bits.
    uint64_t bytes = 0;
    for (int i = 0; i < 9; ++i)
        bytes += uint64_t{n[i]} * kWords[i] * 4;
    // One check covers the nine arrays, before any of them is allocated.
    if (bytes > in_.Left()) in_.Fail("vector mesh larger than the data left");
    // The arrays must be read in the order of the counts, which is also the order of kWords.
    in_.Points(mesh.fillPoints, n[0]);
    in_.Indices(mesh.outline, uint64_t{n[1]} * 2);
    in_.Indices(mesh.fillTriangles, uint64_t{n[2]} * 3);
    in_.Points(mesh.linePoints, n[3]);
    in_.Indices(mesh.lineTriangles, uint64_t{n[4]} * 3);
    in_.Indices(mesh.fillFringeEdges, uint64_t{n[5]} * 2);
    in_.Points(mesh.fillFringeOffsets, n[6]);
    in_.Indices(mesh.lineFringeEdges, uint64_t{n[7]} * 2);
    in_.Points(mesh.lineFringeOffsets, n[8]);
    CheckIndices(mesh.fillTriangles, mesh.fillPoints.size());
    CheckIndices(mesh.lineTriangles, mesh.linePoints.size());
    // A fringe point is its fill point moved by its own offset.
    CheckIndices(mesh.fillFringeEdges, std::min(mesh.fillPoints.size(), mesh.fillFringeOffsets.size()));
    CheckIndices(mesh.lineFringeEdges, std::min(mesh.linePoints.size(), mesh.lineFringeOffsets.size()));
}

void BlockReader::ReadBitmap(VectorItem& item) {
    VectorBitmapData data;
    data.type = in_.I32();
    data.width = in_.I32();
    data.height = in_.I32();
    item.width = data.width;
    item.height = data.height;
    // From this format on the picture is on a texture page, so no lengths or image bytes follow.
    if (version_ >= kPagesVersion) {
        item.pageIndex = in_.I32();
        return;
    }
    uint64_t total = 0;
    for (uint32_t& length : data.lengths) {
        length = in_.U32();
        total += length;
    }
    if (total > in_.Left()) in_.Fail("vector bitmap larger than the data left");
    for (int i = 0; i < 3; ++i)
        data.blocks[i] = in_.Bytes(data.lengths[i]);
    // The three blocks are packed together and padded once: lengths 5, 2 and 0 are followed by a
    // single byte.
    in_.SkipPadding(total);
    data.tables = tables_;
    data.tableLength = tableLength_;
    VectorBitmap_Decode(item, data);
}

uint32_t BlockReader::ReadMaskHeader(VectorMaskRuns& masks) {
    const int32_t count = in_.I32();
    masks.width = in_.I32();
    masks.height = in_.I32();
    if (count < 0) in_.Fail("vector mask count out of range");
    // Tested before the size, since without masks the width and height may hold anything.
    if (count == 0) return 0;
    if (masks.width < 1 || masks.height < 1 || masks.width > kImageMaxSide || masks.height > kImageMaxSide)
        in_.Fail("vector mask size out of range");
    // 2000 masks of 1000 x 1000 pass; 2200 take 2.2 billion bytes and are refused.
    if (uint64_t(count) * uint64_t(masks.width) * uint64_t(masks.height) > kMaxMaskBytes)
        in_.Fail("vector masks too large");
    return static_cast<uint32_t>(count);
}

uint32_t BlockReader::ReadTimeline(VectorMaskRuns& masks) {
    CVectorSprite& v = *out_;
    v.first = in_.I32();
    // A frame takes at least 20 bytes: its object count and four bounds.
    const uint32_t frames = in_.Count(20);
    // Bounds are stored in twentieths of a pixel, so 200 becomes 10. Their order is left, right,
    // top, bottom.
    constexpr float kPixels = 0.05f;
    v.left = in_.F32() * kPixels;
    v.right = in_.F32() * kPixels;
    v.top = in_.F32() * kPixels;
    v.bottom = in_.F32() * kPixels;
    // The mask header sits here, ahead of the frames, but the runs follow the last frame. The
    // count is returned so that ReadMasks can pick them up.
    const uint32_t maskCount = ReadMaskHeader(masks);
    v.frames.resize(frames);
    for (VectorFrame& frame : v.frames) {
        // An object is 25 words: four integers, eight colour terms, four bounds and nine matrix
        // floats.
        const uint32_t objects = in_.Count(25 * 4);
        frame.left = in_.F32() * kPixels;
        frame.right = in_.F32() * kPixels;
        frame.top = in_.F32() * kPixels;
        frame.bottom = in_.F32() * kPixels;
        frame.objects.resize(objects);
        for (VectorPlaced& o : frame.objects) {
            o.visible = in_.I32();
            o.item = in_.I32();
            o.depth = in_.I32();
            o.clipDepth = in_.I32();
            if (o.item < 0 || static_cast<size_t>(o.item) >= v.items.size()) in_.Fail("vector object item out of range");
            // Stored red, green, blue, alpha; kept blue, green, red, alpha.
            for (int32_t* channels : {o.multiply, o.add}) {
                // Separate declarators are evaluated left to right, so the four words are read in
                // their stored order.
                const int32_t r = in_.I32(), g = in_.I32(), b = in_.I32(), a = in_.I32();
                channels[0] = b, channels[1] = g, channels[2] = r, channels[3] = a;
            }
            // The smoothing edge takes its fill's add terms, fading to no alpha.
            o.fringeAdd[0] = o.add[0], o.fringeAdd[1] = o.add[1], o.fringeAdd[2] = o.add[2], o.fringeAdd[3] = 0;
            for (float& b : o.bounds)
                b = in_.F32() * kPixels;
            o.matrix = in_.Matrix();
        }
    }
    return maskCount;
}

void BlockReader::ReadMasks(VectorMaskRuns& masks, uint32_t count) {
    // Each mask has at least a length word, so this bounds the two arrays before they are sized.
    if (uint64_t{count} * 4 > in_.Left()) in_.Fail("vector mask count larger than the data left");
    masks.runs.resize(count);
    masks.lengths.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        masks.lengths[i] = in_.U32();
        // Only a pointer is kept, so the block must outlive the runs. Unlike a bitmap's blocks,
        // each mask has its own padding.
        masks.runs[i] = in_.Bytes(masks.lengths[i]);
        in_.SkipPadding(masks.lengths[i]);
    }
}
} // namespace

// Throws VectorBlockError on damaged data. The runs in masks point into data, so the caller must
// expand them before releasing it.
MemPtr<CVectorSprite> VectorBlock_Read(const uint8_t* data, size_t size, VectorMaskRuns& masks) {
    return BlockReader(data, size).Read(masks);
}

// Frees the textures that the items and their fills own, also for a sprite whose read failed
// partway. A negative id means there is none.
CVectorSprite::~CVectorSprite() {
    for (VectorItem& item : items) {
        if (item.textureId >= 0) GR_Texture_Free(item.textureId);
        for (VectorSubshape& s : item.subshapes)
            for (VectorFill& fill : s.fills)
                if (fill.textureId >= 0) GR_Texture_Free(fill.textureId);
    }
}

// Returns the first match in stored order, or null. Kind 0 is skipped, because items the reader
// didn't recognise are zeroed and would otherwise answer to id 0.
const VectorItem* Vector_FindItem(const CVectorSprite& data, int32_t id) {
    for (const VectorItem& item : data.items)
        if (item.kind != 0 && item.id == id) return &item;
    return nullptr;
}
