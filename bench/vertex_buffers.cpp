// Game code's own geometry on the runner's device, presented every frame to a real window: 20,000
// small textured triangles drawn 10 times a frame from a frozen vertex buffer and from a 3D model,
// and the same 60,000 vertices written every frame through the vertex builtins (checked and
// release mode) and submitted. bench/love_meshes draws the LOVE counterparts (a "static" Mesh drawn
// 10 times, a "stream" Mesh filled by Mesh:setVertex); run both under xvfb-run.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Model3D.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "SpriteScene.h"
#include "WindowFrames.h"

namespace {
constexpr int kTriangles = 20000, kVertices = 3 * kTriangles, kDrawsPerFrame = 10;

// A builtin called as compiled code calls it: by index, with real arguments.
class Builtin {
public:
    explicit Builtin(const char* name) { Function_Find(name, &index_); }
    double operator()(std::initializer_list<double> values) const {
        ScriptValue arguments[8];
        ScriptValue* pointers[8];
        int n = 0;
        for (const double v : values) {
            arguments[n] = MakeReal(v);
            pointers[n] = &arguments[n];
            ++n;
        }
        ScriptValue result = MakeUndefined();
        CallBuiltin(nullptr, nullptr, result, n, index_, pointers);
        return result.Kind() == VALUE_REAL ? result.real : 0;
    }

private:
    int index_ = -1;
};

bool Setup() {
    static bool ready = false;
    if (ready) return true;
    if (!Window_Open("vertex buffers", kSceneWidth, kSceneHeight)) return false;
    Function_Free();
    VertexFormat_InitFunctions();
    VertexBuffer_InitFunctions();
    InitD3DFunctions();
    ready = true;
    return true;
}

// Triangle k: a 6-pixel triangle at a place of its own, u, v over the texture.
struct Corner {
    float x, y, u, v;
};
Corner CornerOf(int vertex) {
    const int k = vertex / 3, c = vertex % 3;
    const float x = static_cast<float>((k * 37) % (kSceneWidth - 8)), y = static_cast<float>((k * 53) % (kSceneHeight - 8));
    static constexpr float kDx[3] = {0, 6, 0}, kDy[3] = {0, 0, 6}, kU[3] = {0, 1, 0}, kV[3] = {0, 0, 1};
    return {x + kDx[c], y + kDy[c], kU[c], kV[c]};
}

double Format() {
    static double format = -1;
    if (format < 0) {
        Builtin("vertex_format_begin")({});
        Builtin("vertex_format_add_position")({});
        Builtin("vertex_format_add_colour")({});
        Builtin("vertex_format_add_texcoord")({});
        format = Builtin("vertex_format_end")({});
    }
    return format;
}

// Writes the triangles into the buffer through the writers as they are registered.
void WriteTriangles(double buffer) {
    static const Builtin begin("vertex_begin"), position("vertex_position"), colour("vertex_colour"),
        texcoord("vertex_texcoord"), end("vertex_end");
    begin({buffer, Format()});
    for (int i = 0; i < kVertices; ++i) {
        const Corner c = CornerOf(i);
        position({buffer, c.x, c.y});
        colour({buffer, 0xFFFFFF, 1});
        texcoord({buffer, c.u, c.v});
    }
    end({buffer});
}

// Frames of draw(subject, texture); items are frames.
void Frames(benchmark::State& state, void (*draw)(double, int), double subject, int texture) {
    if (Window_Frames(state, [&](int) { draw(subject, texture); })) state.SetItemsProcessed(state.iterations());
}

void FrozenBuffer(benchmark::State& state) {
    if (!Setup()) return state.SkipWithError("no device");
    const int texture = GR_Texture_CreateFromPixels(kTextureSize, kTextureSize, SceneTexture().data(),
                                                    SceneTexture().size() * 4);
    const double buffer = Builtin("vertex_create_buffer")({});
    WriteTriangles(buffer);
    Builtin("vertex_freeze")({buffer});
    static const Builtin submit("vertex_submit");
    Frames(
        state,
        [](double b, int t) {
            for (int d = 0; d < kDrawsPerFrame; ++d)
                submit({b, 4, static_cast<double>(t)});
        },
        buffer, texture);
    state.counters["triangles_per_frame"] = kTriangles * kDrawsPerFrame;
    Builtin("vertex_delete_buffer")({buffer});
    GR_Texture_Free(texture);
}

void Model(benchmark::State& state) {
    if (!Setup()) return state.SkipWithError("no device");
    const int texture = GR_Texture_CreateFromPixels(kTextureSize, kTextureSize, SceneTexture().data(),
                                                    SceneTexture().size() * 4);
    const double model = Builtin("d3d_model_create")({});
    static const Builtin vertex("d3d_model_vertex_texture");
    Builtin("d3d_model_primitive_begin")({model, 4});
    for (int i = 0; i < kVertices; ++i) {
        const Corner c = CornerOf(i);
        vertex({model, c.x, c.y, 0, c.u, c.v});
    }
    Builtin("d3d_model_primitive_end")({model});
    static const Builtin draw("d3d_model_draw");
    Frames(
        state,
        [](double m, int t) {
            for (int d = 0; d < kDrawsPerFrame; ++d)
                draw({m, 0, 0, 0, static_cast<double>(t)});
        },
        model, texture);
    state.counters["triangles_per_frame"] = kTriangles * kDrawsPerFrame;
    Builtin("d3d_model_destroy")({model});
    GR_Texture_Free(texture);
}

// Written every frame and submitted once; range(0) 1 for release mode.
void Written(benchmark::State& state) {
    if (!Setup()) return state.SkipWithError("no device");
    VertexBuffer_SetReleaseMode(state.range(0) != 0);
    const int texture = GR_Texture_CreateFromPixels(kTextureSize, kTextureSize, SceneTexture().data(),
                                                    SceneTexture().size() * 4);
    const double buffer = Builtin("vertex_create_buffer")({});
    static const Builtin submit("vertex_submit");
    Frames(
        state,
        [](double b, int t) {
            WriteTriangles(b);
            submit({b, 4, static_cast<double>(t)});
        },
        buffer, texture);
    state.counters["vertices_per_frame"] = kVertices;
    Builtin("vertex_delete_buffer")({buffer});
    GR_Texture_Free(texture);
    VertexBuffer_SetReleaseMode(false);
}
} // namespace

BENCHMARK(FrozenBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Model)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Written)->ArgName("release")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
