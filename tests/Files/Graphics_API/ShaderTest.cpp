// Game shaders from a builder-made game on a real device: the pass-through shader draws what the
// fixed-function path draws, uniforms reach the shader by the register rules (read back as
// colours), both dialects compile, and a broken shader reports when it is set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Builder/GameDataBuilder.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {
// Loads ten small shaders from built game data onto a 64 x 64 device and judges them by the pixels
// they draw. The tests reach them through the script built-ins: a shader is set, its uniforms are
// given values while it is active, a quad is drawn and the shader is reset. A fragment stage turns
// its uniforms into a colour, so a value that arrives in the wrong place shows as a wrong channel.
// The last test loads its games without a device and looks only at the records and at refused
// data.
double Index(const char* name) {
    return Shader_Find(name);
}
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::HeldValue;

// The text starts right after the parenthesis because GLSL wants #version ahead of any other code.
// The outputs v_colour and v_uv have to match the inputs that Fragment declares, or the two stages
// would not link.
constexpr const char* kVertex = R"(#version 330 core
in vec3 cv_Position;
in vec4 cv_Colour;
in vec2 cv_TexCoord;
uniform mat4 cv_Matrices[5];
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = cv_Matrices[4] * vec4(cv_Position, 1.0);
    v_colour = cv_Colour;
    v_uv = cv_TexCoord;
}
)";
// A fragment stage of the modern dialect whose colour is the expression.
std::string Fragment(const std::string& declarations, const std::string& colour) {
    // The declarations land at global scope and the colour inside main: "uniform vec4 u;" with "u
    // * 0.5" gives a main that assigns u * 0.5 to c. The names c, v_colour and v_uv are already
    // taken.
    return "#version 330 core\nin vec4 v_colour;\nin vec2 v_uv;\nout vec4 c;\n" + declarations +
           "\nvoid main() { c = " + colour + "; }\n";
}
// Without a #version line GLSL takes the source as version 1.10, where attribute and varying stand
// for the in and out of the modern dialect.
constexpr const char* kOldVertex = R"(attribute vec3 cv_Position;
attribute vec4 cv_Colour;
attribute vec2 cv_TexCoord;
uniform mat4 cv_Matrices[5];
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    gl_Position = cv_Matrices[4] * vec4(cv_Position, 1.0);
    v_colour = cv_Colour;
    v_uv = cv_TexCoord;
}
)";
constexpr const char* kOldFragment = R"(#version 120
uniform sampler2D cv_BaseTexture;
varying vec4 v_colour;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(cv_BaseTexture, v_uv) * v_colour; }
)";

// The attribute names are those both vertex sources declare, so one list serves either dialect.
ShaderDef Shader(const char* name, std::string vertex, std::string fragment) {
    return ShaderDef{.name = name, .glslVertex = std::move(vertex), .glslFragment = std::move(fragment),
                     .attributes = {"cv_Position", "cv_Colour", "cv_TexCoord"}};
}

class GameShaders : public ::testing::Test {
protected:
    GameShaders() {
        // The function table is emptied and refilled with the shader functions before the game
        // loads, since the tests call them by name.
        Function_Free();
        Shader_InitFunctions();
        game.Data() =
            GameDataBuilder()
                .Header({})
                .Shaders({Shader("shPass", kVertex,
                                 Fragment("uniform sampler2D cv_BaseTexture;", "texture(cv_BaseTexture, v_uv) * v_colour")),
                          Shader("shOld", kOldVertex, kOldFragment),
                          Shader("shVec4", kVertex, Fragment("uniform vec4 u;", "u * 0.5")),
                          Shader("shVec3Array", kVertex, Fragment("uniform vec3 v[2];", "vec4(v[0], v[1].z)")),
                          Shader("shMatrix", kVertex, Fragment("uniform mat4 m;", "m * vec4(1.0, 0.0, 0.0, 0.0)")),
                          Shader("shIntArray", kVertex, Fragment("uniform int k[3];", "vec4(k[0], k[1], k[2], 4) / 4.0")),
                          Shader("shLighting", kVertex,
                                 Fragment("uniform bool cv_LightingEnabled;",
                                          "cv_LightingEnabled ? vec4(1.0) : vec4(0.0, 0.0, 0.0, 1.0)")),
                          Shader("shTime", kVertex,
                                 Fragment("uniform float time; uniform float _time;", "vec4(time, _time, 0, 1)")),
                          Shader("shBroken", kVertex, Fragment("", "no_such_thing")),
                          Shader("shStage", kVertex,
                                 Fragment("uniform sampler2D tex2; uniform float time;",
                                          "texture(tex2, v_uv) * vec4(time, 1.0, 1.0, 1.0)"))})
                .Build();
        // Loading succeeds although shBroken cannot compile: a failed shader is kept as a record
        // and does not refuse the game.
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        // With blending off the shader's alpha is written as it is, which lets the expected
        // colours below check all four channels.
        device.Blend(false);
        // Red and green form the upper row, blue and white the lower. Drawn at 64 x 64, each texel
        // covers a 32 pixel square.
        const std::vector<uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        texture = GR_Texture_Get(GR_Texture_CreateFromPixels(2, 2, pixels.data(), pixels.size() * 4));
    }
    ~GameShaders() override {
        // The reset goes by name, so it has to run before the function table is freed, and it lets
        // go of the active shader before the records go.
        CallReal("shader_reset");
        Shader_FreeAll();
        Function_Free();
        // One test turns the lighting on; a fresh table keeps that from the tests that follow.
        Light_Table() = LightTable{};
    }
    // The shader set, a whole-window quad drawn, the shader reset; the pixels.
    std::vector<uint32_t> DrawnWith(double shader, void (*uniforms)() = nullptr) {
        device.Clear(0xFF000000);
        CallReal("shader_set", {shader});
        // Runs between setting the shader and drawing, so the values go to the active shader and
        // are in place for the quad.
        if (uniforms) uniforms();
        DrawTextureWhole(texture, 0, 0, 64, 64);
        CallReal("shader_reset");
        return device.Read(0, 0, 64, 64);
    }
    // The pixel at (32, 32), found at row times width plus column.
    uint32_t CentreWith(const char* name, void (*uniforms)()) { return DrawnWith(Index(name), uniforms)[32 * 64 + 32]; }

    RunnerDevice device{64, 64};
    LoadedGame game;
    tarn::test::ErrorCapture errors;
    TextureObject* texture = nullptr;
};

TEST_F(GameShaders, APassThroughShaderInEitherDialectDrawsWhatTheFixedFunctionPathDraws) {
    ASSERT_TRUE(device.Ok());
    EXPECT_EQ(Shader_Count(), 10);
    for (const char* name : {"shPass", "shOld"})
        EXPECT_EQ(CallReal("shader_is_compiled", {Index(name)}), 1) << Shader_Get(static_cast<int>(Index(name)))->error;
    // Handle -1 selects no shader, so this image is the reference the two shaders have to match
    // exactly, pixel by pixel.
    const std::vector<uint32_t> fixed = DrawnWith(-1);
    EXPECT_EQ(fixed[16 * 64 + 16], 0xFFFF0000u);
    // The point (48, 48) lies in the lower right quarter, the white texel.
    EXPECT_EQ(fixed[48 * 64 + 48], 0xFFFFFFFFu);
    EXPECT_EQ(DrawnWith(Index("shPass")), fixed);
    EXPECT_EQ(DrawnWith(Index("shOld")), fixed);
}

// An array of the values, held by the test.
HeldValue Reals(const std::vector<double>& values) {
    ScriptValue array = MakeUndefined();
    Array_FromReals(array, values.data(), static_cast<int32_t>(values.size()));
    // The holder is built before the local value is freed, so the array stays alive for the call
    // it is passed to.
    HeldValue held(array);
    FreeValue(array);
    return held;
}
// Gives the handle the set functions take, or -1 when the shader has no such uniform. The result
// comes back as text, hence the conversion.
double Uniform(const char* shader, const char* name) {
    return std::stod(CallBuiltinByName("shader_get_uniform", {static_cast<double>(Shader_Find(shader)), std::string(name)}));
}

TEST_F(GameShaders, UniformsArriveByTheRegisterRules) {
    ASSERT_TRUE(device.Ok());
    struct Case {
        const char* shader;
        // A plain function pointer, so the lambdas in the table capture nothing and look up their
        // handles when they run.
        void (*set)();
        uint32_t expected; // 0xAARRGGBB
    } cases[] = {
        // 1.5 and zeros after, halved by the shader.
        {"shVec4", [] { CallBuiltinByName("shader_set_uniform_f", {Uniform("shVec4", "u"), 1.5}); }, 0x00BF0000},
        // Six floats into a vec3[2]: (0.2, 0.4, 0.6) and (0.8, 1.0, 0.6); alpha is the second z.
        {"shVec3Array",
         [] {
             // As bytes 0.2, 0.4 and 0.6 are 0x33, 0x66 and 0x99. The values 0.8 and 1.0 are not
             // used by the shader, so a wrong step between the two vectors would put one of them
             // into alpha.
             CallNamed("shader_set_uniform_f_array",
                       {Uniform("shVec3Array", "v"), Reals({0.2, 0.4, 0.6, 0.8, 1.0, 0.6})});
         },
         0x99336699},
        // Register r is column r: m * (1, 0, 0, 0) reads the first four values.
        {"shMatrix",
         [] {
             std::vector<double> m(16, 0.0);
             // Only the first four values are filled. Were they taken as a row, the product would
             // keep 0.2 alone and the other channels would be 0.
             m[0] = 0.2, m[1] = 0.4, m[2] = 0.6, m[3] = 0.8;
             CallNamed("shader_set_uniform_matrix_array", {Uniform("shMatrix", "m"), Reals(m)});
         },
         0xCC336699},
        {"shIntArray",
         [] { CallNamed("shader_set_uniform_i_array", {Uniform("shIntArray", "k"), Reals({1, 2, 3})}); },
         0xFF4080BF},
        {"shLighting", [] {}, 0xFF000000},
        // The lights reach a shader when it becomes active.
        {"shLighting",
         [] {
             // The shader is already active here, so it is reset and set again to pick up the
             // change. The lighting then stays on, which is why the case that expects black comes
             // earlier in the table.
             Light_SetLighting(true);
             CallReal("shader_reset");
             CallReal("shader_set", {Index("shLighting")});
         },
         0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const uint32_t got = CentreWith(c.shader, c.set);
        // Two steps per channel are allowed for rounding: 1.5 * 0.5 * 255 is 191.25, expected as
        // 0xBF, which is 191.
        EXPECT_TRUE(PixelNear(got, c.expected, 2)) << c.shader << ": " << std::hex << got;
    }
}

TEST_F(GameShaders, InsideASurfaceThePassThroughShaderDrawsWhatTheFixedFunctionPathDraws) {
    ASSERT_TRUE(device.Ok());
    const int surface = GR_Texture_CreateRenderTarget(64, 64, true, false, 0);
    // Draws the quad into the surface with the given shader, then draws the surface on the back
    // buffer without one, so both results take the same way to the screen.
    const auto through = [&](double shader) {
        GR_RenderTarget_Push();
        GR_RenderTarget_Set(0, GR_Texture_Get(surface));
        GR_D3D_SetViewport(0, 0, 64, 64);
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        CallReal("shader_set", {shader});
        DrawTextureWhole(texture, 0, 0, 64, 64);
        CallReal("shader_reset");
        GR_RenderTarget_Pop();
        GR_D3D_SetViewport(0, 0, 64, 64);
        // After the pop this clears the back buffer, so nothing from an earlier round is left
        // under the surface.
        device.Clear(0xFF000000);
        DrawTextureWhole(GR_Texture_Get(surface), 0, 0, 64, 64);
        return device.Read(0, 0, 64, 64);
    };
    const std::vector<uint32_t> fixed = through(-1);
    // A surface drawn upside down would show the blue texel here, as it lies below the red one.
    EXPECT_EQ(fixed[16 * 64 + 16], 0xFFFF0000u) << "row 0 on top";
    EXPECT_EQ(through(Index("shPass")), fixed);
    GR_Texture_Free(surface);
}

TEST_F(GameShaders, ASecondSamplerTakesATextureSetOnItsStage) {
    ASSERT_TRUE(device.Ok());
    const double shader = Index("shStage");
    const ShaderRecord& record = *Shader_Get(static_cast<int>(shader));
    EXPECT_EQ(record.baseTexture, -1) << "no base texture: batches bind none";
    const double stage = std::stod(CallBuiltinByName("shader_get_sampler_index", {shader, std::string("tex2")}));
    // The sampler is given stage 1, and the texture set there is the one it reads, whatever
    // texture the quad itself is drawn with.
    EXPECT_EQ(stage, 1);
    // Static, as is the texture below, because the callback passed to CentreWith is a plain
    // function pointer and cannot capture locals.
    static double g_stage;
    g_stage = stage;
    static int g_white;
    const std::vector<uint32_t> white(4, 0xFFFFFFFF);
    g_white = GR_Texture_CreateFromPixels(2, 2, white.data(), white.size() * 4);
    const uint32_t got = CentreWith("shStage", [] {
        CallReal("texture_set_stage", {g_stage, static_cast<double>(g_white)});
        CallBuiltinByName("shader_set_uniform_f", {Uniform("shStage", "time"), 0.5});
    });
    // White times (0.5, 1, 1, 1) halves red alone: 127.5 is expected as 0x80, give or take one.
    EXPECT_TRUE(PixelNear(got, 0xFF80FFFF, 1)) << std::hex << got;
    // The texture is two texels wide, so one texel is 1 / 2 of its width.
    EXPECT_DOUBLE_EQ(CallReal("texture_get_texel_width", {static_cast<double>(g_white)}), 0.5);
    // The stage is emptied before the texture is freed, so it does not go on naming a texture that
    // is gone.
    CallReal("texture_set_stage", {g_stage, -1});
    GR_Texture_Free(g_white);
}

TEST_F(GameShaders, AnUnderscoredUniformIsFoundFirst) {
    ASSERT_TRUE(device.Ok());
    const ShaderRecord& record = *Shader_Get(Shader_Find("shTime"));
    const std::vector<D3DProgramUniform>& uniforms = record.program->Uniforms();
    // The shader declares both time and _time, and asking for the plain name gives the underscored
    // one.
    const int found = static_cast<int>(Uniform("shTime", "time"));
    // Ends the test on -1, which would otherwise be used as an index in the next line.
    ASSERT_GE(found, 0);
    EXPECT_EQ(uniforms[found].name, "_time");
    EXPECT_EQ(Uniform("shTime", "missing"), -1);
}

TEST_F(GameShaders, ABrokenShaderIsNotCompiledAndReportsWhenSet) {
    ASSERT_TRUE(device.Ok());
    const double broken = Index("shBroken");
    EXPECT_EQ(CallReal("shader_is_compiled", {broken}), 0);
    // Stage 1 goes with the fragment shader named in the report below; the vertex source is the
    // one the working shaders use.
    EXPECT_EQ(Shader_Get(static_cast<int>(broken))->failedStage, 1);
    CallReal("shader_set", {broken});
    EXPECT_NE(errors.LastReport().find("\nFATAL ERROR in Fragment Shader compilation\n\nShaderName: shBroken\n\n\n"),
              std::string::npos)
        << errors.LastReport();
    Error_State().suppressed = false;
    // The failed set leaves no shader active.
    EXPECT_EQ(Shader_Active(), nullptr);
    // The count is the first handle past the end. Below, -1 is an illegal handle for
    // shader_is_compiled, but shader_set takes it without an error, as it means no shader.
    EXPECT_EQ(errors.MessageOf([&] { CallReal("shader_set", {static_cast<double>(Shader_Count())}); }), "Illegal shader handle");
    EXPECT_EQ(errors.MessageOf([&] { CallReal("shader_is_compiled", {-1}); }), "Illegal shader handle");
    EXPECT_EQ(errors.MessageOf([&] { CallReal("shader_set", {-1}); }), "");
    EXPECT_EQ(CallReal("texture_get_texel_width", {-1}), 1);
}
// Without a device the records are read and kept, marked invalid; an entry or text outside the
// file refuses it, naming the chunk.
TEST(ShaderChunk, IsReadWithoutADeviceAndRefusedWhenItPointsOutside) {
    {
        // The two sources are of different dialects, which does not matter here, as nothing is
        // compiled without a device. The empty second entry adds no record, so the count is 1.
        LoadedGame game(GameDataBuilder().Header({}).Shaders({Shader("shOne", kVertex, kOldFragment), std::nullopt}).Build());
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        ASSERT_EQ(Shader_Count(), 1);
        const ShaderRecord& record = *Shader_Get(0);
        EXPECT_STREQ(record.name, "shOne");
        EXPECT_STREQ(record.FragmentSource(), kOldFragment);
        EXPECT_EQ(record.attributes.size(), 3u);
        EXPECT_EQ(record.error, "Invalid shader");
        EXPECT_EQ(Shader_Find("shOne"), 0);
        EXPECT_EQ(Shader_Find("shTwo"), -1);
    }
    // Both chunks are eight bytes long. The first holds one entry that points far past the data;
    // the second claims five entries with room for one.
    for (const std::vector<uint32_t>& words : {std::vector<uint32_t>{1, 0x7FFFFFF0}, std::vector<uint32_t>{5, 0}}) {
        std::vector<uint8_t> bytes(words.size() * 4);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        LoadedGame game(GameDataBuilder().Header({}).RawChunk("SHDR", bytes).Build());
        EXPECT_FALSE(game.BothPasses());
        EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"SHDR\""), std::string::npos)
            << game.console.error.Text();
    }
    // No fixture cleans up after this test, so the records are freed here and do not reach the
    // next one.
    Shader_FreeAll();
}
} // namespace
