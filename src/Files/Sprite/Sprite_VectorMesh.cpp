// A shape item as triangle lists in the batcher: every mesh's fill (solid, gradient or bitmap) and
// line, each with its smoothing fringe of two triangles per edge when anti-aliasing is asked for.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorDraw.h"

namespace {
// Draws one shape item by turning its meshes into batched triangles. For each mesh it reaches,
// Vector_DrawShape lets DrawFill and then DrawLine describe points, colours and texture in a
// MeshSource. A MeshWriter transforms the points once into shared static tables, then copies table
// entries out as triangle corners. The next mesh overwrites those tables, so a mesh must be
// written completely before another begins, and two threads can't draw at once. The counts passed
// back are vertices, not triangles.
constexpr int kTriangleList = 4, kColourFormat = 16, kTexturedFormat = 24;
// As many entries as a 16-bit index can name, so no mesh index can fall outside the tables.
constexpr size_t kMaxPoints = 65536;
constexpr int kAddressU = 2, kAddressV = 3, kWrap = 0, kClamp = 1;

// The fields must match the start of QuadVertex in order and size, because MeshWriter::Put copies
// raw bytes from one to the other.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};

// The vertices of the mesh being drawn, one per point and one per fringe point: every triangle
// corner is a copy of one. Format-16 vertices are the first 16 bytes of these.
struct PointTables {
    SpriteVector<QuadVertex> fill, fringe;
};
PointTables& Tables() {
    // Allocated on the first draw and kept until the program ends. Entries past the current mesh's
    // points still hold an earlier mesh's vertices.
    static PointTables tables{SpriteVector<QuadVertex>(kMaxPoints), SpriteVector<QuadVertex>(kMaxPoints)};
    return tables;
}

// Leaves out the translation in row 3: a fringe offset is a direction, and must turn and scale
// with the shape but not move with it.
VectorPoint ApplyLinear(const Matrix4& m, VectorPoint p) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y, m.m[0][1] * p.x + m.m[1][1] * p.y};
}

// Channel 0 goes in the lowest byte, and values must already be 0 to 255: {0x10, 0x20, 0x30, 0xFF}
// gives 0xFF302010.
uint32_t Pack(const int32_t c[4]) {
    return static_cast<uint32_t>(c[3]) << 24 | static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[1]) << 8 |
           static_cast<uint32_t>(c[0]);
}

// A style colour through the tint and the colour transform. A block's transform terms can be any
// int: the arithmetic is in 64 bits before the clamp.
uint32_t SolidColour(uint32_t style, const VectorChannels& tint, const int32_t* m, const int32_t* a) {
    int32_t out[4];
    for (int i = 0; i < 4; ++i) {
        const int64_t c = (style >> (8 * i)) & 0xFF;
        // Tint and multiplier count in 256ths, so 256 leaves a channel unchanged. A channel of 200
        // with tint 256, multiplier 128 and add 10 becomes 200, then 100, then 110. Channel i is
        // byte i of the colour, so the terms must be in blue, green, red, alpha order, as the
        // block reader stores them.
        out[i] = static_cast<int32_t>(std::clamp<int64_t>((((c * tint.c[i]) >> 8) * m[i] >> 8) + a[i], 0, 255));
    }
    return Pack(out);
}

// A textured fill's vertex colour: the texture gives the image.
uint32_t TexturedColour(const VectorChannels& tint, const int32_t* m, const int32_t* a) {
    // No style colour enters here, only the tint and transform. With multiplier 256, tint 256 and
    // add 0 the sum is 256, clamped to 255.
    int32_t out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<int32_t>(std::clamp<int64_t>(a[i] + (int64_t{m[i]} * tint.c[i]) / 256, 0, 255));
    return Pack(out);
}

// Where a mesh's points, fringe and colours come from.
struct MeshSource {
    // These point at the mesh's own arrays, which must stay alive and unchanged while the mesh is
    // written.
    const SpriteVector<VectorPoint>* points;
    const SpriteVector<VectorPoint>* offsets;
    const SpriteVector<uint16_t>* triangles;
    const SpriteVector<uint16_t>* edges;
    uint32_t fillColour = 0, fringeColour = 0;
    TextureObject* texture = nullptr;
    bool textured = false; // format 24
    // When false, every vertex gets the same solidU and solidV, so a solid colour can be drawn
    // from one spot of a texture.
    bool uvFromPoints = false;
    Matrix4 uv{};
    float solidU = 0, solidV = 0;
};

// The message for more points than the tables hold, or none: they are then cut to the tables' size.
struct PointLimits {
    const char* points;
    const char* fringe;
};
// A refused fill makes DrawFill return SkipMesh, which drops the mesh's line as well.
constexpr PointLimits kFillLimits{"SWF subshape has too many verts!!", "SWF subshape has too many aa verts!!"};
constexpr PointLimits kLineLimits{nullptr, nullptr};

// Exactly 65536 points are accepted and 65537 refused, but only where there is a message to print.
bool Refused(size_t count, const char* message) {
    if (count <= kMaxPoints || !message) return false;
    ErrorConsole->Output("%s\n", message);
    return true;
}

// False when the limits refuse the mesh's points or, with anti-aliasing, its fringe.
bool WithinLimits(const VectorShapeDraw& draw, const SpriteVector<VectorPoint>& points,
                  const SpriteVector<VectorPoint>& offsets, const PointLimits& limits) {
    return !Refused(points.size(), limits.points) && !(draw.antiAlias && Refused(offsets.size(), limits.fringe));
}

class MeshWriter {
public:
    // Both arguments are kept by reference, so the writer must not outlive them; the callers use
    // it within one expression.
    MeshWriter(const VectorShapeDraw& draw, const MeshSource& source) : draw_(draw), s_(source) {}

    // FillTables has to come first, since both Emit calls only copy from the tables. The fringe
    // edges reuse the fill points as their inner side.
    int Write() {
        FillTables();
        int written = Emit(*s_.triangles, false);
        if (draw_.antiAlias) written += Emit(*s_.edges, true);
        return written;
    }

private:
    // The position comes from the transformed point and the texture coordinate from the
    // untransformed one, so the image follows the shape when the matrix changes.
    QuadVertex Vertex(VectorPoint at, VectorPoint source, float z, uint32_t colour) const {
        const VectorPoint uv = s_.uvFromPoints ? Vector_Apply(s_.uv, source) : VectorPoint{s_.solidU, s_.solidV};
        return {at.x, at.y, z, colour, uv.x, uv.y};
    }
    // Every point once: placed, coloured and (from the untransformed point) mapped into the texture;
    // a fringe point is its point moved out by its offset times the fringe factor.
    void FillTables() {
        PointTables& t = Tables();
        const SpriteVector<VectorPoint>& points = *s_.points;
        const float z = GR_Transform_State().drawDepth;
        const size_t n = std::min(points.size(), kMaxPoints);
        for (size_t i = 0; i < n; ++i)
            t.fill[i] = Vertex(Vector_Apply(draw_.matrix, points[i]), points[i], z, s_.fillColour);
        if (!draw_.antiAlias) return;
        // Each fringe entry builds on the fill entry of the same index, so there can be no more of
        // them than points placed above.
        const size_t m = std::min(s_.offsets->size(), n);
        for (size_t i = 0; i < m; ++i) {
            // The offset is scaled in the shape's own units before the matrix. A point at (10, 5)
            // with offset (1, 0) and factor 0.5 takes its texture coordinate from (10.5, 5).
            const VectorPoint o{(*s_.offsets)[i].x * draw_.fringe, (*s_.offsets)[i].y * draw_.fringe};
            const VectorPoint moved = ApplyLinear(draw_.matrix, o);
            t.fringe[i] = Vertex({t.fill[i].x + moved.x, t.fill[i].y + moved.y}, {points[i].x + o.x, points[i].y + o.y},
                                 z, s_.fringeColour);
        }
    }
    // Triangles, or fringe edges of two triangles each, in requests the batcher holds.
    template <typename V>
    int EmitAs(const SpriteVector<uint16_t>& indices, bool fringe) {
        const size_t per = fringe ? 2 : 3, vertsPer = fringe ? 6 : 3;
        // Whole elements only; indices left over at the end are not drawn.
        const size_t elements = indices.size() / per;
        // Rounded down to whole elements so that no triangle or edge is split between requests.
        // With room for 1000 vertices, a request takes 333 triangles or 166 edges. The loop below
        // needs at least one element per chunk to advance.
        const size_t chunk = static_cast<size_t>(GR_Batch_MaxVerts()) / vertsPer;
        // The format follows from the vertex size, so the two vertex types must keep different
        // sizes.
        const int format = sizeof(V) == sizeof(QuadVertex) ? kTexturedFormat : kColourFormat;
        const QuadVertex* fill = Tables().fill.data();
        const QuadVertex* edge = Tables().fringe.data();
        int written = 0;
        for (size_t first = 0; first < elements; first += chunk) {
            const size_t n = std::min(chunk, elements - first);
            auto* out = static_cast<V*>(GR_Batch_AllocVerts(kTriangleList, s_.texture, format, static_cast<int>(n * vertsPer)));
            // When the batcher gives no room the rest of the list is dropped, and the count covers
            // only what was written.
            if (!out) return written;
            const uint16_t* at = indices.data() + first * per;
            for (size_t e = 0; e < n; ++e, at += per) {
                if (!fringe) {
                    Put(out++, fill[at[0]]);
                    Put(out++, fill[at[1]]);
                    Put(out++, fill[at[2]]);
                } else {
                    // An edge from a to b becomes a quad between the points and their moved
                    // copies: triangles a, b, a' and a', b, b'. The colour fades across it from
                    // fill to fringe.
                    Put(out++, fill[at[0]]);
                    Put(out++, fill[at[1]]);
                    Put(out++, edge[at[0]]);
                    Put(out++, edge[at[0]]);
                    Put(out++, fill[at[1]]);
                    Put(out++, edge[at[1]]);
                }
            }
            written += static_cast<int>(n * vertsPer);
        }
        return written;
    }
    template <typename V>
    static void Put(V* out, const QuadVertex& v) {
        // Copies only as much as V holds: a ColourVertex takes position and colour and leaves the
        // texture coordinates behind.
        std::memcpy(out, &v, sizeof(V));
    }
    int Emit(const SpriteVector<uint16_t>& indices, bool fringe) {
        return s_.textured ? EmitAs<QuadVertex>(indices, fringe) : EmitAs<ColourVertex>(indices, fringe);
    }

    const VectorShapeDraw& draw_;
    const MeshSource& s_;
};

Matrix4 Scale(float x, float y) {
    Matrix4 m = Matrix_Identity();
    m.m[0][0] = x;
    m.m[1][1] = y;
    return m;
}
// The offset sits in row 3 because points are row vectors, as in the block reader's Matrix.
Matrix4 Translation(float x, float y) {
    Matrix4 m = Matrix_Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

void SetAddressing(int mode) {
    GR_RenderStates().SetSamplerState(0, kAddressU, mode);
    GR_RenderStates().SetSamplerState(0, kAddressV, mode);
}

// The page entry's texture record, or none.
const TextureRecord* EntryPage(const TexturePageEntry* entry) {
    // Also null when the page has a record but no texture object, so callers can use page->object
    // directly.
    if (!entry) return nullptr;
    const TextureRecord* page = GR_Texture_Record(entry->page);
    return page && page->object ? page : nullptr;
}

// Skipped: no fill, the line still drawn; SkipMesh: neither; EndSubshape: no more of the subshape.
enum class FillResult { Drawn, Skipped, SkipMesh, EndSubshape };

// A gradient's or bitmap's texture and coordinates into the source.
FillResult TextureFill(const CSprite& sprite, const VectorFill& fill, const VectorShapeDraw& draw, MeshSource& src) {
    src.textured = src.uvFromPoints = true;
    if (fill.kind == VectorFill::kGradient) {
        src.uv = Vector_Times(fill.matrix, draw.texture);
        if (fill.pageIndex >= 0) {
            const TexturePageEntry* entry = sprite.TableEntry(fill.pageIndex);
            const TextureRecord* page = EntryPage(entry);
            if (!page) return FillResult::EndSubshape;
            src.texture = page->object;
            // Fits the gradient's 0 to 1 range into its entry on the page. With x = 64, width =
            // 256 and a texel width of 1/512, 0 lands on 64/512 and 1 on 319/512, the entry's last
            // column.
            src.uv = Vector_Times(Vector_Times(src.uv, Scale((entry->width - 1) * page->texelWidth,
                                               (entry->height - 1) * page->texelHeight)),
                           Translation(entry->x * page->texelWidth, entry->y * page->texelHeight));
        } else {
            if (!fill.texture) return FillResult::Skipped;
            src.texture = fill.texture;
        }
        // Coordinates beyond the gradient's ends take the edge colour instead of starting over.
        SetAddressing(kClamp);
        return FillResult::Drawn;
    }
    const auto& items = sprite.vector->items;
    // The index stays negative when no earlier item has the fill's bitmap id. The kind is tested
    // as well, because the reader matches on the id alone.
    if (fill.bitmapIndex < 0 || items[static_cast<size_t>(fill.bitmapIndex)].kind != VectorItem::kBitmap)
        return FillResult::Skipped;
    const VectorItem& bitmap = items[static_cast<size_t>(fill.bitmapIndex)];
    if (bitmap.pageIndex >= 0) {
        const TexturePageEntry* entry = sprite.TableEntry(bitmap.pageIndex);
        const TextureRecord* page = EntryPage(entry);
        if (!page) return FillResult::EndSubshape;
        // All four values end up as divisors: the frame size directly, and the bitmap size through
        // sx and sy.
        if (entry->frameWidth == 0 || entry->frameHeight == 0 || bitmap.width <= 0 || bitmap.height <= 0)
            return FillResult::Skipped;
        const float sx = static_cast<float>(bitmap.width) / entry->frameWidth;
        const float sy = static_cast<float>(bitmap.height) / entry->frameHeight;
        src.texture = page->object;
        src.uv = Vector_Times(Vector_Times(fill.matrix, Translation(entry->x / sx, entry->y / sy)),
                       Scale(page->texelWidth * sx, page->texelHeight * sy));
    } else {
        const TextureRecord* record = GR_Texture_Record(bitmap.textureId);
        if (!bitmap.texture || !record) return FillResult::Skipped;
        src.texture = bitmap.texture;
        // The fill matrix gives bitmap pixels; the texel size turns them into texture coordinates.
        src.uv = Vector_Times(fill.matrix, Scale(record->texelWidth, record->texelHeight));
    }
    // Modes 0 and 2 tile the bitmap; other values stretch its edge pixels.
    SetAddressing(fill.repeat == 0 || fill.repeat == 2 ? kWrap : kClamp);
    return FillResult::Drawn;
}

// Shared by solid fills and lines. With a solid texture the vertices are textured ones that all
// sample one spot; without it they carry colour alone.
void SolidSource(const VectorShapeDraw& draw, uint32_t colour, MeshSource& src) {
    src.fillColour = SolidColour(colour, draw.fillTint, draw.multiply, draw.add);
    src.fringeColour = SolidColour(colour, draw.fringeTint, draw.multiply, draw.fringeAdd);
    src.texture = draw.solidTexture;
    src.textured = draw.solidTexture != nullptr;
    src.solidU = draw.solidU;
    src.solidV = draw.solidV;
}

// The mesh's fill.
FillResult DrawFill(const CSprite& sprite, const VectorSubshape& s, const VectorMesh& mesh,
                    const VectorShapeDraw& draw, int& written) {
    // A negative style means the mesh has no fill. Its line is still drawn.
    if (mesh.fillStyle < 0 || mesh.fillTriangles.empty()) return FillResult::Skipped;
    if (!WithinLimits(draw, mesh.fillPoints, mesh.fillFringeOffsets, kFillLimits)) return FillResult::SkipMesh;
    // No upper check is needed here: ReadMesh rejects a style index past the subshape's fills.
    const VectorFill& fill = s.fills[static_cast<size_t>(mesh.fillStyle)];
    MeshSource src{&mesh.fillPoints, &mesh.fillFringeOffsets, &mesh.fillTriangles, &mesh.fillFringeEdges, 0, 0};
    if (fill.kind == VectorFill::kSolid) {
        SolidSource(draw, fill.colour, src);
    } else if (fill.kind == VectorFill::kGradient || fill.kind == VectorFill::kBitmap) {
        const FillResult r = TextureFill(sprite, fill, draw, src);
        // Nothing has been written yet, so the caller can act on the result without undoing
        // anything.
        if (r != FillResult::Drawn) return r;
        src.fillColour = TexturedColour(draw.fillTint, draw.multiply, draw.add);
        src.fringeColour = TexturedColour(draw.fringeTint, draw.multiply, draw.fringeAdd);
    } else {
        return FillResult::Skipped;
    }
    written += MeshWriter(draw, src).Write();
    return FillResult::Drawn;
}

// Lines have no point limit that refuses them; FillTables cuts a longer list to the table size.
void DrawLine(const VectorSubshape& s, const VectorMesh& mesh, const VectorShapeDraw& draw, int& written) {
    if (mesh.lineStyle < 0 || mesh.lineTriangles.empty()) return;
    MeshSource src{&mesh.linePoints, &mesh.lineFringeOffsets, &mesh.lineTriangles, &mesh.lineFringeEdges, 0, 0};
    SolidSource(draw, s.lines[static_cast<size_t>(mesh.lineStyle)], src);
    written += MeshWriter(draw, src).Write();
}
} // namespace

int Vector_DrawShape(const CSprite& sprite, const VectorItem& item, const VectorShapeDraw& draw) {
    if (item.kind != VectorItem::kShape) return 0;
    int written = 0;
    for (const VectorSubshape& s : item.subshapes)
        for (const VectorMesh& mesh : s.meshes) {
            const FillResult fill = DrawFill(sprite, s, mesh, draw, written);
            // Leaves only the mesh loop, so the item's next subshape is still drawn.
            if (fill == FillResult::EndSubshape) break;
            if (fill != FillResult::SkipMesh) DrawLine(s, mesh, draw, written);
        }
    return written;
}
