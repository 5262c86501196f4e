// The model table, the commands, and the recordings a model is drawn from: one per texture argument,
// kept in device vertex buffers.
#include "Files/Graphics_API/Model3D.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Platform/MemoryManager.h"

namespace {
// Bytes per vertex: position 12, normal 12, colour 4 and texture coordinates 8 make 36. It has to
// agree with kRecordedFormat, whose flags 0x002, 0x010, 0x040 and 0x100 add up to 0x152.
constexpr int kPrimFormat = 36;
constexpr int kRecordedFormat = 0x152; // XYZ | NORMAL | DIFFUSE | TEX1, the builder's 36-byte vertex
constexpr int kWorldSlot = 2;
// The value itself still counts as a texture id: 0x4000 is an id, 0x4001 an entry reference.
constexpr int64_t kEntryReferencesAbove = 0x4000;
constexpr int kTableGrowth = 16;

// A vertex list of a recording, kept in a device vertex buffer made at its first draw.
struct RecordedList {
    // Kept after the buffer is filled, because Recolour edits these vertices and the next draw
    // uploads them again.
    std::vector<PrimVertex> vertices;
    DynamicVertexBuffer* buffer = nullptr; // caller-owned
};

// What one replay through the primitive builder produced for a texture argument: triangles (strips
// and fans as lists), lines (strips as segments) and points.
class GraphicsRecorder {
public:
    // The order is also the index into lists_ and into kTypes in Draw, so the three must change
    // together; kLists is the count.
    enum List { kTriangles, kLines, kPoints, kLists };
    GraphicsRecorder(int64_t argument, TextureObject* object) : texture(argument), textureObject(object) {}
    ~GraphicsRecorder() { ReleaseBuffers(); }
    GraphicsRecorder(const GraphicsRecorder&) = delete;
    GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;

    void Record(int type, int count, const PrimVertex* v);
    // Vertices that took the old draw colour take the new one; the buffers are made again.
    void Recolour(uint32_t colour);
    void Draw(float x, float y, float z);
    // Drops the device copies alone; the vertices stay, and the next Draw builds new buffers from
    // them.
    void ReleaseBuffers() {
        for (RecordedList& list : lists_) {
            DynamicVertexBuffer::Destroy(list.buffer);
            list.buffer = nullptr;
        }
    }

    uint32_t colourState = static_cast<uint32_t>(-2);
    // The argument as the caller gave it, which is the key RecordingFor searches by; textureObject
    // is what it resolved to when the recording was made.
    const int64_t texture;
    TextureObject* const textureObject;

private:
    void Append(List list, const PrimVertex& vertex) { lists_[list].vertices.push_back(vertex); }
    RecordedList lists_[kLists];
};

// Turns each primitive into a plain list, so that many primitives can share one buffer and one
// draw call. Too few vertices for a segment or triangle in a strip or fan append nothing.
void GraphicsRecorder::Record(int type, int count, const PrimVertex* v) {
    switch (type) {
    case 1:
    case 2:
    case 4:
        for (int i = 0; i < count; ++i)
            Append(type == 1 ? kPoints : type == 2 ? kLines : kTriangles, v[i]);
        break;
    case 3:
        // Each inner vertex is stored twice: 4 vertices give the segments 0-1, 1-2 and 2-3, so 6
        // entries.
        for (int i = 0; i + 1 < count; ++i) {
            Append(kLines, v[i]);
            Append(kLines, v[i + 1]);
        }
        break;
    // Five vertices give (0,1,2), (3,2,1) and (2,3,4).
    case 5: // every odd triangle turned back to the strip's winding
        for (int i = 0; i + 2 < count; ++i)
            for (const int k : {i % 2 ? i + 2 : i, i + 1, i % 2 ? i : i + 2})
                Append(kTriangles, v[k]);
        break;
    // Every triangle starts at vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4).
    case 6:
        for (int k = 1; k + 1 < count; ++k)
            for (const int n : {0, k, k + 1})
                Append(kTriangles, v[n]);
        break;
    default:
        break;
    }
}

// Finds the vertices to change by comparing them with the previous colourState, so that field may
// be updated only after the loop. An unchanged colour returns early and keeps the buffers.
void GraphicsRecorder::Recolour(uint32_t colour) {
    if (colourState == colour) return;
    for (RecordedList& list : lists_)
        for (PrimVertex& vertex : list.vertices)
            if (vertex.colour == colourState) vertex.colour = colour;
    ReleaseBuffers();
    colourState = colour;
}

// Translated ahead of the world matrix, with the texture repeating, straight from its buffers.
void GraphicsRecorder::Draw(float x, float y, float z) {
    // Batched geometry goes out first, while the world matrix and repeat setting it was queued
    // under are still in place.
    GraphicsFlush();
    Matrix4 world;
    GR_D3D_GetTransform(kWorldSlot, world);
    Matrix4 translation = Matrix_Identity();
    // Row 3 holds the offset, and the product puts it before the world matrix: with x = 10 a model
    // point (1,0,0) becomes (11,0,0), and then the world matrix applies.
    translation.m[3][0] = x, translation.m[3][1] = y, translation.m[3][2] = z;
    Matrix4 placed;
    Matrix_Multiply(placed, translation, world);
    GR_D3D_SetTransform(kWorldSlot, placed);
    const bool repeat = GR_D3D_GetRepeat();
    GR_D3D_SetRepeat(true);
    constexpr int kTypes[kLists] = {4, 2, 1}; // triangle list, line list, point list
    for (int i = 0; i < kLists; ++i) {
        RecordedList& list = lists_[i];
        const int count = static_cast<int>(list.vertices.size());
        if (count == 0) continue;
        // Built on the first draw only. Recording is over by then, so the spare capacity of the
        // vector can go.
        if (!list.buffer) {
            list.vertices.shrink_to_fit();
            list.buffer = DynamicVertexBuffer::Create(kRecordedFormat, count, DynamicVertexBuffer::kCallerOwned);
            // A buffer that could not be filled is destroyed rather than drawn; the null pointer
            // makes the next Draw try again.
            if (list.buffer && !list.buffer->Update(list.vertices.data(), count * kPrimFormat)) {
                DynamicVertexBuffer::Destroy(list.buffer);
                list.buffer = nullptr;
            }
        }
        if (list.buffer) GR_DrawVertexBuffer(kTypes[i], count, textureObject, list.buffer);
    }
    // Both settings go back to what they were, so one model's offset does not carry over into the
    // next draw.
    GR_D3D_SetRepeat(repeat);
    GR_D3D_SetTransform(kWorldSlot, world);
}

// The commands are the source and the recordings are derived from them, so a change to the
// commands must also drop the recordings.
struct CModel3D {
    std::vector<ModelCommand> commands;
    std::vector<MemPtr<GraphicsRecorder>> recordings;
    CModel3D() { commands.reserve(32); }
};

// The index is the model id and a null entry is a free slot, so entries must not be moved or
// erased singly.
std::vector<MemPtr<CModel3D>>& Table() {
    static std::vector<MemPtr<CModel3D>> table;
    return table;
}

// Null for a negative id, an id past the table and a destroyed slot alike; the public functions
// rely on this as their one check.
CModel3D* Find(int id) {
    std::vector<MemPtr<CModel3D>>& table = Table();
    return id >= 0 && id < static_cast<int>(table.size()) ? table[static_cast<size_t>(id)].get() : nullptr;
}

float F(const ModelCommand& c, int n) {
    return c.values[n].f;
}

// The texture comes from the caller and is not stored in the commands, so one command list can be
// recorded for several textures. Slots read through .i here must be the ones Model3D_IsIntegerSlot
// names, or the union is read as the wrong type.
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
        // Cylinder and cone share one slot layout: slot 8 is the closed flag, where nonzero means
        // closed, and slot 9 the steps.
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

// The texture a model is drawn with: -1 none; up to 0x4000 a texture id; above it a texture-page
// entry the runner knows (the entry's page). Anything else draws untextured.
struct ModelTexture {
    TextureObject* object = nullptr;
    // Tells RecordingFor that the object behind the argument must be compared again on later
    // draws.
    bool isId = false;
};
ModelTexture ResolveModelTexture(int64_t value) {
    if (value == -1) return {};
    if (value > kEntryReferencesAbove) {
        const TextureRef ref = GR_Texture_Resolve(value);
        return {ref.entry ? ref.object : nullptr, false};
    }
    // An id with no live texture, or a negative one such as -7, gives a null object but still
    // counts as an id, so a texture created under it later is noticed.
    const bool live = value >= 0 && GR_Texture_Exists(static_cast<int>(value));
    return {live ? GR_Texture_Get(static_cast<int>(value)) : nullptr, true};
}

// Whether a command's vertices take the current draw colour (plain, texture and normal vertices and
// every shape).
bool TakesDrawColour(int kind) {
    // That leaves out 0 and 1, which add no vertex, and 3, 5, 7 and 9, which carry their own
    // colour.
    return kind == 2 || kind == 4 || kind == 6 || kind == 8 || kind >= 10;
}

// The hook lambdas capture nothing, so this pointer is how they reach the recorder.
GraphicsRecorder* g_activeRecorder = nullptr;

// Replays every command with the recorder active, so that the builder hands it every primitive.
void Record(const CModel3D& model, GraphicsRecorder& recorder) {
    // The lowest bit is dropped here and in RecordingFor, so the two values can be compared:
    // 0xFFFFFFFF and 0xFFFFFFFE count as the same colour.
    recorder.colourState = Draw_State().colour & ~1u;
    const PrimitiveRecorderHooks saved = GR_Prim_RecorderHooks();
    g_activeRecorder = &recorder;
    GR_Prim_RecorderHooks() = {[] { return g_activeRecorder != nullptr; },
                               [](int type, int count, const PrimVertex* vertices) {
                                   g_activeRecorder->Record(type, count, vertices);
                               }};
    bool takesColour = false;
    for (const ModelCommand& command : model.commands) {
        Replay(command, recorder.texture);
        takesColour = takesColour || TakesDrawColour(command.kind);
    }
    // The earlier hooks return before the pointer is cleared, so the recording hook is no longer
    // installed when it becomes null.
    GR_Prim_RecorderHooks() = saved;
    g_activeRecorder = nullptr;
    if (!takesColour) recorder.colourState = 0;
}

// The model's recording for the argument: kept while a texture id still names the texture object it
// was made with; otherwise made now.
GraphicsRecorder& RecordingFor(CModel3D& model, int64_t texture) {
    const ModelTexture resolved = ResolveModelTexture(texture);
    auto& recordings = model.recordings;
    const auto found = std::find_if(recordings.begin(), recordings.end(),
                                    [texture](const MemPtr<GraphicsRecorder>& r) { return r->texture == texture; });
    if (found != recordings.end()) {
        // An entry reference or -1 matches by argument alone. For an id the object must match too:
        // if texture 5 was freed and made anew as another object, the old recording is erased and
        // a new one made.
        if (!resolved.isId || (*found)->textureObject == resolved.object) {
            (*found)->Recolour(Draw_State().colour & ~1u);
            return **found;
        }
        recordings.erase(found);
    }
    recordings.push_back(MakeMem<GraphicsRecorder>(texture, resolved.object));
    Record(model, *recordings.back());
    // The recorder is held by pointer, so this reference survives growth of the list, but not
    // Model3D_Add or Model3D_Clear.
    return *recordings.back();
}
} // namespace

// Must list exactly the slots Replay reads as integers. Kind 9, for example, has position in 0 to
// 2, normal in 3 to 5, texture coordinates in 6 and 7, and its integer colour in 8.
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

// Takes the lowest free slot. On an empty table it grows to 16 entries and returns 0, and the next
// call finds slot 1 free; once all 16 are taken, the next id is 16 and the table holds 32.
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
    // Only the slot is emptied; the table keeps its size, so other ids stay valid.
    if (Find(id)) Table()[static_cast<size_t>(id)].reset();
}

void Model3D_Clear(int id) {
    // Replaces the contents in place: commands and recordings go, while the id stays in use.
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
    // Kinds outside 0 to 15 are dropped here, so stored commands always have a kind Replay
    // handles.
    if (!model || command.kind < 0 || command.kind >= kModelCommandKinds) return;
    model->commands.push_back(command);
    model->recordings.clear(); // what was recorded no longer holds every command
}

void Model3D_Draw(int id, float x, float y, float z, int64_t texture) {
    // The first draw with a texture argument replays the commands; later ones reuse the recording
    // and at most recolour it.
    if (CModel3D* model = Find(id)) RecordingFor(*model, texture).Draw(x, y, z);
}

void Model3D_FreeAll() {
    // Destroying the models also destroys their recorders, which release the vertex buffers. The
    // next model created gets id 0 again.
    Table().clear();
}

// Points into the model itself, so it must not be used after the model is destroyed; adding a
// command may also invalidate iterators into the list.
const std::vector<ModelCommand>* Model3D_Commands(int id) {
    const CModel3D* model = Find(id);
    return model ? &model->commands : nullptr;
}
