// The model table, the commands and the drawing with its per-texture geometry.
#include "Files/Graphics_API/Model3D.h"

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int kPrimFormat = 36;
constexpr int kTableGrowth = 16;

// What one replay through the primitive builder produced for a texture.
struct ModelPart {
    int type;
    std::vector<PrimVertex> vertices;
};
struct ModelGeometry {
    int64_t texture;
    uint32_t colour; // the draw colour the parts were recorded or last re-coloured with
    std::vector<ModelPart> parts;
};

struct CModel3D {
    std::vector<ModelCommand> commands;
    std::vector<ModelGeometry> geometry;
    bool hasShapes = false;
    CModel3D() { commands.reserve(32); }
};

std::vector<MemPtr<CModel3D>>& Table() {
    static std::vector<MemPtr<CModel3D>> table;
    return table;
}

CModel3D* Find(int id) {
    std::vector<MemPtr<CModel3D>>& table = Table();
    return id >= 0 && id < static_cast<int>(table.size()) ? table[static_cast<size_t>(id)].get() : nullptr;
}

float F(const ModelCommand& c, int n) {
    return c.values[n].f;
}

void Replay(const ModelCommand& c, int64_t texture) {
    switch (c.kind) {
    case 0:
        GR_Prim_Begin(c.values[0].i, texture);
        break;
    case 1:
        GR_Prim_End();
        break;
    case 2:
        GR_Prim_Vertex(F(c, 0), F(c, 1), F(c, 2));
        break;
    case 3:
        GR_Prim_VertexColour(F(c, 0), F(c, 1), F(c, 2), c.values[3].i, F(c, 4));
        break;
    case 4:
        GR_Prim_VertexTexture(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4));
        break;
    case 5:
        GR_Prim_VertexTextureColour(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), c.values[5].i, F(c, 6));
        break;
    case 6:
        GR_Prim_VertexNormal(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5));
        break;
    case 7:
        GR_Prim_VertexNormalColour(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), c.values[6].i,
                                   F(c, 7));
        break;
    case 8:
        GR_Prim_VertexNormalTexture(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), F(c, 6), F(c, 7));
        break;
    case 9:
        GR_Prim_VertexNormalTextureColour(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), F(c, 6),
                                          F(c, 7), c.values[8].i, F(c, 9));
        break;
    case 10:
        GR_Prim_DrawBlock(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), texture, F(c, 6), F(c, 7));
        break;
    case 11:
    case 12: {
        const auto draw = c.kind == 11 ? GR_Prim_DrawCylinder : GR_Prim_DrawCone;
        draw(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), texture, F(c, 6), F(c, 7),
             c.values[8].i != 0, c.values[9].i);
        break;
    }
    case 13:
        GR_Prim_DrawEllipsoid(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), texture, F(c, 6), F(c, 7),
                              c.values[8].i);
        break;
    case 14:
        GR_Prim_DrawWall(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), texture, F(c, 6), F(c, 7));
        break;
    case 15:
        GR_Prim_DrawFloor(F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5), texture, F(c, 6), F(c, 7));
        break;
    default:
        break;
    }
}

// Replays every command with the recorder catching what the builder hands on.
ModelGeometry Record(const CModel3D& model, int64_t texture) {
    static ModelGeometry* target = nullptr;
    ModelGeometry geometry{texture, Draw_State().colour & ~1u, {}};
    const PrimitiveRecorderHooks saved = GR_Prim_RecorderHooks();
    target = &geometry;
    GR_Prim_RecorderHooks() = {
        [] { return true; },
        [](int type, int count, const PrimVertex* vertices) {
            target->parts.push_back({type, std::vector<PrimVertex>(vertices, vertices + count)});
        }};
    for (const ModelCommand& command : model.commands)
        Replay(command, texture);
    GR_Prim_RecorderHooks() = saved;
    target = nullptr;
    return geometry;
}

ModelGeometry& GeometryFor(CModel3D& model, int64_t texture) {
    for (ModelGeometry& g : model.geometry)
        if (g.texture == texture) return g;
    model.geometry.push_back(Record(model, texture));
    return model.geometry.back();
}

// Vertices without a colour of their own (bit 0 clear) take the current draw colour.
void Recolour(ModelGeometry& geometry) {
    const uint32_t colour = Draw_State().colour & ~1u;
    if (geometry.colour == colour) return;
    for (ModelPart& part : geometry.parts)
        for (PrimVertex& v : part.vertices)
            if (!(v.colour & 1u)) v.colour = colour;
    geometry.colour = colour;
}
} // namespace

bool Model3D_IsIntegerSlot(int kind, int slot) {
    switch (kind) {
    case 0:
        return slot == 0;
    case 3:
        return slot == 3;
    case 5:
        return slot == 5;
    case 7:
        return slot == 6;
    case 9:
        return slot == 8;
    case 11:
    case 12:
        return slot == 8 || slot == 9;
    case 13:
        return slot == 8;
    default:
        return false;
    }
}

int Model3D_Create() {
    std::vector<MemPtr<CModel3D>>& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) {
            table[i] = MakeMem<CModel3D>();
            return static_cast<int>(i);
        }
    const size_t id = table.size();
    table.resize(id + kTableGrowth);
    table[id] = MakeMem<CModel3D>();
    return static_cast<int>(id);
}

void Model3D_Destroy(int id) {
    if (Find(id)) Table()[static_cast<size_t>(id)].reset();
}

void Model3D_Clear(int id) {
    if (CModel3D* model = Find(id)) *model = CModel3D{};
}

bool Model3D_Exists(int id) {
    return Find(id) != nullptr;
}

int Model3D_CommandCount(int id) {
    const CModel3D* model = Find(id);
    return model ? static_cast<int>(model->commands.size()) : 0;
}

void Model3D_Add(int id, const ModelCommand& command) {
    CModel3D* model = Find(id);
    if (!model || command.kind < 0 || command.kind >= kModelCommandKinds) return;
    model->commands.push_back(command);
    model->hasShapes = model->hasShapes || command.kind >= 10;
    model->geometry.clear(); // what was recorded no longer holds every command
}

void Model3D_Draw(int id, float x, float y, float z, int64_t texture) {
    CModel3D* model = Find(id);
    if (!model) return;
    ModelGeometry& geometry = GeometryFor(*model, texture);
    Recolour(geometry);
    TextureObject* object = texture == -1 ? nullptr : GR_Texture_Resolve(texture).object;
    // The shapes repeat their texture: wrap addressing while they are drawn, as when drawn directly.
    const bool repeat = GR_D3D_GetRepeat();
    if (model->hasShapes) GR_D3D_SetRepeat(true);
    for (const ModelPart& part : geometry.parts) {
        const int count = static_cast<int>(part.vertices.size());
        auto* out = static_cast<PrimVertex*>(GR_Batch_AllocVerts(part.type, object, kPrimFormat, count));
        if (!out) continue;
        for (int i = 0; i < count; ++i) {
            out[i] = part.vertices[static_cast<size_t>(i)];
            out[i].x += x, out[i].y += y, out[i].z += z;
        }
    }
    if (model->hasShapes) {
        GraphicsFlush();
        GR_D3D_SetRepeat(repeat);
    }
}

void Model3D_FreeAll() {
    Table().clear();
}

const std::vector<ModelCommand>* Model3D_Commands(int id) {
    const CModel3D* model = Find(id);
    return model ? &model->commands : nullptr;
}
