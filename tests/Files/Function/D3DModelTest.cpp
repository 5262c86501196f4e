// The legacy 3D model builtins: the table, drawing what was recorded (from its own buffers, placed by
// the world matrix, re-coloured), and
// the text through files and buffers, with the damaged and missing cases.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Model3D.h"
#include "Win32/SavePrePend.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/RecordingDevice.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::CallBuiltinByName;
using tarn::test::CallReal;

// Needs the buffer builtins besides the 3D ones, because models are also saved to and loaded from
// buffers. Models, buffers and the save prefix are global and are released or cleared after each
// test.
class D3DModels : public ::testing::Test {
protected:
    D3DModels() {
        Function_Free();
        InitD3DFunctions();
        InitBufferFunctions();
        // Makes the relative names given to the model builtins land in the temporary folder, where
        // the tests write and read the same files directly.
        Win32_SetSavePrePend(save.Name());
    }
    ~D3DModels() override {
        Win32_SetSavePrePend("");
        Model3D_FreeAll();
        Buffer_FreeAll();
        Function_Free();
        Draw_State() = DrawState{};
    }
    // The vertices of everything drawn by the call.
    std::vector<PrimVertex> Drawn(void (*draw)(double), double model) {
        // The flush comes before Forget so that vertices still batched from earlier work reach the
        // device and are dropped with the old record. The second flush pushes out what this call
        // left in the batch. Forget also empties the lists of buffers and transforms, so a check
        // of those after Drawn sees this draw alone.
        GraphicsFlush();
        scope.device.Forget();
        draw(model);
        GraphicsFlush();
        std::vector<PrimVertex> out;
        for (const RecordingDevice::Call& call : scope.device.Draws()) {
            const std::vector<PrimVertex> part = VerticesOf<PrimVertex>(call);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // A static function without captures, so it can be passed to Drawn as a plain function
    // pointer.
    static void DrawModel(double model) { CallReal("d3d_model_draw", {model, 0, 0, 0, -1}); }
    // Adds exactly one command to the new model, which the command counts in the tests below build
    // on.
    static double Cylinder() {
        const double model = CallReal("d3d_model_create");
        CallReal("d3d_model_cylinder", {model, 0, 0, 0, 10, 20, 30, 2, 1, 1, 24});
        return model;
    }
    // Compares bytes, so even a difference between 0 and -0 fails. The sizes are compared first,
    // which keeps memcmp within both vectors.
    static bool Same(const std::vector<PrimVertex>& a, const std::vector<PrimVertex>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PrimVertex)) == 0;
    }

    tarn::test::TempFolder save;
    tarn::test::CapturedConsoles consoles;
    RecordingDeviceScope scope;
};

// A recording draws from its own device buffers (FVF 0x152), one triangle list for every strip and
// fan; the position goes into the world matrix, which is put back after the draw.
TEST_F(D3DModels, ARecordingDrawsFromItsBuffersTranslatedByTheWorld) {
    // A destroyed model's index is free again and goes to the next model created.
    const double first = CallReal("d3d_model_create");
    CallReal("d3d_model_destroy", {first});
    EXPECT_EQ(CallReal("d3d_model_create"), first);
    const double model = Cylinder();
    GraphicsFlush();
    scope.device.Forget();
    CallReal("d3d_model_draw", {model, 1, 2, 3, -1});
    ASSERT_EQ(scope.device.Draws().size(), 1u);
    const RecordingDevice::Call draw = scope.device.Draws()[0];
    EXPECT_EQ(draw.a, 4) << "a triangle list";
    EXPECT_EQ(draw.b, 48 + 24 + 24) << "a closed 24-step cylinder: its strip and two fans";
    EXPECT_EQ(draw.c, 36);
    ASSERT_EQ(scope.device.buffersMade.size(), 1u);
    // 96 triangles of 3 vertices at 36 bytes each make 10368 bytes: the buffer has no room to
    // spare and no shared vertices.
    EXPECT_EQ(scope.device.buffersMade[0].length, 96u * 3 * 36);
    EXPECT_EQ(scope.device.buffersMade[0].fvf, 0x152u);
    ASSERT_GE(scope.device.transforms.size(), 2u);
    // The first transform recorded is the one set for the draw and the last is the one that
    // restores the world. The translation sits in the fourth row of the matrix.
    const D3DMATRIX placed = scope.device.transforms.front().matrix;
    EXPECT_EQ(scope.device.transforms.front().slot, D3DTS_WORLD);
    EXPECT_EQ(placed.m[3][0], 1);
    EXPECT_EQ(placed.m[3][1], 2);
    EXPECT_EQ(placed.m[3][2], 3);
    EXPECT_EQ(scope.device.transforms.back().matrix.m[3][2], 0) << "the world matrix put back";
    // Draws the same model at the origin. Equal vertices show that the position (1, 2, 3) reached
    // the device through the matrix alone.
    const std::vector<PrimVertex> atOrigin = Drawn(DrawModel, model);
    EXPECT_TRUE(Same(VerticesOf<PrimVertex>(draw), atOrigin)) << "the vertices stay where they were recorded";
    EXPECT_TRUE(scope.device.buffersMade.empty()) << "the buffer is made once";

    Draw_SetColour(0x0000FF);
    // A shape without a colour of its own takes the draw colour when it is drawn, with bit 0
    // cleared, so a change of that colour makes the filled buffer stale.
    EXPECT_EQ(Drawn(DrawModel, model)[0].colour, (Draw_State().colour & ~1u))
        << "re-coloured for the draw colour";
    EXPECT_EQ(scope.device.buffersMade.size(), 1u) << "a re-coloured recording fills a new buffer";
    // A shape added after a draw is drawn too: the recordings are made again.
    CallReal("d3d_model_block", {model, 0, 0, 0, 5, 5, 5, 1, 1});
    EXPECT_GT(Drawn(DrawModel, model).size(), atOrigin.size());
    // Clearing empties the model but keeps its index, so drawing it afterwards is valid and sends
    // no vertices.
    CallReal("d3d_model_clear", {model});
    EXPECT_TRUE(Drawn(DrawModel, model).empty());
}

// Strips and fans become triangle lists, odd strip triangles turned back to the strip's winding;
// line strips become segments; short strips and fans add nothing; the lists are drawn triangles,
// lines, points.
TEST_F(D3DModels, StripsFansAndLineStripsAreRecordedAsLists) {
    const double model = CallReal("d3d_model_create");
    // Only x differs between the vertices of a primitive, and no two primitives share a value, so
    // the x values alone tell which vertex ended up where.
    const auto primitive = [&](int kind, std::initializer_list<double> xs) {
        CallReal("d3d_model_primitive_begin", {model, static_cast<double>(kind)});
        for (const double x : xs)
            CallReal("d3d_model_vertex_colour", {model, x, 0, 0, 0xFFFFFF, 1});
        CallReal("d3d_model_primitive_end", {model});
    };
    // Points are recorded first and triangles after them, so the order of the draws checked below
    // cannot come from the order of recording.
    primitive(1, {40, 41});
    primitive(3, {30, 31, 32});
    primitive(5, {0, 1, 2, 3});
    primitive(6, {10, 11, 12, 13});
    primitive(5, {50, 51});
    primitive(3, {60});
    GraphicsFlush();
    scope.device.Forget();
    CallReal("d3d_model_draw", {model, 0, 0, 0, -1});
    const std::vector<RecordingDevice::Call> draws = scope.device.Draws();
    // Asserted, not just expected, because the checks below index three draws.
    ASSERT_EQ(draws.size(), 3u);
    const auto xs = [](const RecordingDevice::Call& call) {
        std::vector<float> out;
        for (const PrimVertex& v : VerticesOf<PrimVertex>(call))
            out.push_back(v.x);
        return out;
    };
    EXPECT_EQ(draws[0].a, 4);
    // The strip 0 1 2 3 gives 0 1 2 and then 1 2 3 turned round to 3 2 1. The fan repeats its
    // centre: 10 11 12, then 10 12 13. The strip of 50 and 51 has too few vertices for a triangle
    // and leaves no trace.
    EXPECT_EQ(xs(draws[0]), (std::vector<float>{0, 1, 2, 3, 2, 1, 10, 11, 12, 10, 12, 13}));
    EXPECT_EQ(draws[1].a, 2);
    // Three points make two segments with the middle one repeated. The single vertex at 60 makes
    // none.
    EXPECT_EQ(xs(draws[1]), (std::vector<float>{30, 31, 31, 32}));
    EXPECT_EQ(draws[2].a, 1);
    EXPECT_EQ(xs(draws[2]), (std::vector<float>{40, 41}));
    EXPECT_EQ(VerticesOf<PrimVertex>(draws[0])[0].colour & 1u, 1u) << "an explicit colour keeps bit 0";
}

TEST_F(D3DModels, FileAndBufferRoundTripsDrawTheSameVertices) {
    const double model = Cylinder();
    // The fractions used here, such as 2.25 and 0.125, are exact in binary and short in decimal,
    // so the text can give back the same bits, as Same demands.
    CallReal("d3d_model_primitive_begin", {model, 4});
    for (const double x : {1.5, 2.5, 3.5})
        CallReal("d3d_model_vertex_normal_texture_colour",
                 {model, x, 2.25, 3, 0, 0, 1, 0.5, 0.125, 0x00FF00, 0.5});
    CallReal("d3d_model_primitive_end", {model});
    const std::vector<PrimVertex> original = Drawn(DrawModel, model);

    // Nothing in the test creates the folder "models"; saving has to do it.
    CallBuiltinByName("d3d_model_save", {model, std::string("models/one.d3d")});
    std::ifstream file(save.Path() / "models" / "one.d3d");
    std::string version, count;
    std::getline(file, version);
    std::getline(file, count);
    EXPECT_EQ(version, "100");
    // The cylinder is one command, and the primitive adds its begin, three vertices and its end: 1
    // + 5 = 6.
    EXPECT_EQ(count, "6");
    const double loaded = CallReal("d3d_model_create");
    EXPECT_EQ(CallBuiltinByName("d3d_model_load", {loaded, std::string("models/one.d3d")}), "1");
    EXPECT_TRUE(Same(Drawn(DrawModel, loaded), original));

    // Sixteen bytes are too few for the text, so the buffer has to grow while it is being written.
    const double buffer = CallReal("buffer_create", {16, 1, 1});
    CallReal("d3d_model_save_buffer", {model, buffer});
    // Loading reads from the current position, so without the seek it would start behind the text.
    EXPECT_EQ(CallReal("buffer_tell", {buffer}), 0) << "sought to the start";
    const double fromBuffer = CallReal("d3d_model_create");
    CallReal("d3d_model_load_buffer", {fromBuffer, buffer});
    EXPECT_TRUE(consoles.error.Contains("Calling d3d_model_load_buffer"));
    EXPECT_TRUE(Same(Drawn(DrawModel, fromBuffer), original));
}

TEST_F(D3DModels, DamagedMissingAndUnwritableFiles) {
    const auto write = [&](const char* name, const char* text) { std::ofstream(save.Path() / name) << text; };
    write("old.d3d", "101\n1\n10 0 0 0 1 1 1 1 1 0 0\n");
    // The header promises a million commands, but two lines follow, after a blank one and with no
    // line end after the last. It also uses carriage returns.
    write("short.d3d", "100\r\n1000000\r\n\r\n10 0 0 0 1 1 1 1 1 0 0\r\n2 1 2 3 0 0 0 0 0 0 0");
    // The model starts with one command, so a count of 0 after a load shows that the load emptied
    // it.
    const double model = Cylinder();
    // The result says that the file was found, not that its contents were accepted.
    EXPECT_EQ(CallBuiltinByName("d3d_model_load", {model, std::string("old.d3d")}), "1");
    EXPECT_EQ(Model3D_CommandCount(int(model)), 0) << "another version loads empty";
    CallBuiltinByName("d3d_model_load", {model, std::string("short.d3d")});
    // The blank line is not counted as a command, and the last line counts although nothing ends
    // it.
    EXPECT_EQ(Model3D_CommandCount(int(model)), 2) << "no more commands than lines";
    // An integer slot beyond the int range (a cylinder's steps) refuses the text as damaged.
    write("huge.d3d", "100\n1\n11 0 0 0 1 1 1 1 1 222222222222 nan\n");
    CallBuiltinByName("d3d_model_load", {model, std::string("huge.d3d")});
    EXPECT_EQ(Model3D_CommandCount(int(model)), 0);
    EXPECT_TRUE(consoles.error.Contains("3D model refused as damaged: command 1 holds a value out of range\n"));
    // The refused file emptied the model, so the good one is loaded again to give the missing-file
    // check below two commands that must survive.
    write("short.d3d", "100\r\n1000000\r\n\r\n10 0 0 0 1 1 1 1 1 0 0\r\n2 1 2 3 0 0 0 0 0 0 0");
    CallBuiltinByName("d3d_model_load", {model, std::string("short.d3d")});

    EXPECT_EQ(CallBuiltinByName("d3d_model_load", {model, std::string("missing.d3d")}), "0");
    EXPECT_TRUE(consoles.error.Contains("d3d_model_load - unable to find file missing.d3d\n"));
    // A missing file is noticed before the model is touched, unlike a damaged one, which leaves it
    // empty.
    EXPECT_EQ(Model3D_CommandCount(int(model)), 2) << "unchanged";

    // A folder under the target's name cannot be opened as a file, which makes the write fail
    // without changing any permissions.
    fs::create_directories(save.Path() / "taken.d3d");
    consoles.error.Clear();
    CallBuiltinByName("d3d_model_save", {model, std::string("taken.d3d")});
    EXPECT_TRUE(consoles.error.Contains("d3d_model_save - unable to write file")) << "a folder is in the way";
    EXPECT_EQ(CallBuiltinByName("d3d_model_load", {99.0, std::string("short.d3d")}), "1") << "found, no model";
}

TEST_F(D3DModels, AValueNoIntegerHoldsIsRefusedAsADamagedModel) {
    const auto write = [&](const char* name, const char* text) { std::ofstream(save.Path() / name) << text; };
    // The value 3e9 is above 2147483647, the largest int. In the next file the command's kind
    // itself is too large.
    write("far.d3d", "100\n1\n0 3e9\n");
    write("kind.d3d", "100\n1\n99999999999 0\n");
    // The first command is good and the second is not, so keeping what was read before the damage
    // would leave a count of 1. The value -2147483904 is 256 below the smallest int, the next one
    // down that a float can hold.
    write("later.d3d", "100\n2\n0 4\n11 0 0 0 1 1 1 1 1 -2147483904 24\n");
    for (const char* name : {"far.d3d", "kind.d3d", "later.d3d"}) {
        const double model = Cylinder();
        // Emptied for each file, or the message of the first would satisfy the check for the
        // others.
        consoles.error.Clear();
        EXPECT_EQ(CallBuiltinByName("d3d_model_load", {model, std::string(name)}), "1") << name;
        EXPECT_EQ(Model3D_CommandCount(int(model)), 0) << name << ": nothing of it is kept";
        EXPECT_TRUE(consoles.error.Contains("3D model refused as damaged: command ")) << name;
    }
    // The lower limit itself must pass, so the range check has to include it.
    write("edge.d3d", "100\n1\n0 -2147483648\n");
    const double edge = CallReal("d3d_model_create");
    CallBuiltinByName("d3d_model_load", {edge, std::string("edge.d3d")});
    EXPECT_EQ(Model3D_CommandCount(int(edge)), 1) << "the smallest integer is one";
}

// Eight slots of the largest floats make a line of some 390 characters, in both forms.
TEST_F(D3DModels, TheWidestCommandsAreWrittenWholeAndReadBack) {
    const double model = CallReal("d3d_model_create");
    // These values are close to the largest float but below it, so they stay finite. Written out
    // in full, each has 39 digits before the point.
    CallReal("d3d_model_block", {model, -3e38, -3e38, -3e38, 3e38, 3e38, 3e38, 3e38, 3e38});
    CallBuiltinByName("d3d_model_save", {model, std::string("wide.d3d")});
    std::ifstream file(save.Path() / "wide.d3d");
    std::string line;
    // Reads past the version and the count; the variable is left holding the third line, the
    // command itself.
    for (int i = 0; i < 3; ++i)
        std::getline(file, line);
    EXPECT_GT(line.size(), 300u) << "past the 256 characters a line once had";
    const double loaded = CallReal("d3d_model_create");
    CallBuiltinByName("d3d_model_load", {loaded, std::string("wide.d3d")});
    // Comparing the texts shows a lost digit or a cut line directly, without drawing the block.
    EXPECT_EQ(Model3D_Text(int(loaded), false), Model3D_Text(int(model), false));
    EXPECT_EQ(Model3D_Text(int(loaded), true), Model3D_Text(int(model), true));
}

} // namespace
