// Vertex buffers driven by the builtins as game code drives them: checked writes in any element
// order, release-mode writes in order, submitting (whole and in chunks), freezing, creation from
// binary buffers, and the messages of misuse. Vertex bytes are read where the device drew them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/Buffer_Services.h"
#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/RecordingDevice.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::CallBuiltinByName;
using tarn::test::CallReal;

// Mirrors the vertex bytes of PctFormat: 8 + 4 + 8 = 20 bytes without padding. Drawn bytes are
// read back as this type, so its fields must keep the order and widths of the format.
struct PCT { // position, colour, texture coordinate
    float x, y;
    uint32_t colour;
    float u, v;
    bool operator==(const PCT&) const = default;
};

class VertexBuffers : public ::testing::Test {
protected:
    VertexBuffers() {
        // The builtin table is global, so it is emptied before this fixture registers the builtins
        // it calls by name.
        Function_Free();
        InitBufferFunctions();
        VertexBuffer_InitFunctions();
        VertexFormat_InitFunctions();
    }
    ~VertexBuffers() override {
        // The release mode is a global switch, so a test that turned it on does not have to turn
        // it off itself.
        VertexBuffer_SetReleaseMode(false);
        // Draws still waiting in the batch are sent while the vertex buffers and formats still
        // exist.
        GraphicsFlush();
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Buffer_FreeAll();
        Function_Free();
        Buffer_VertexServices() = {};
    }
    // The order of the adds is the order of the elements in the vertex. The result is the number
    // of the new format.
    static double Format(std::initializer_list<const char*> adds) {
        CallReal("vertex_format_begin");
        for (const char* add : adds)
            CallReal(add);
        return CallReal("vertex_format_end");
    }
    static double PctFormat() {
        return Format({"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_texcoord"});
    }
    // Out of order, the position comes last although it is first in the format. Checked writers
    // sort that out; release writers need the format's own order.
    static void Write(double vb, const PCT& p, bool inOrder) {
        if (inOrder) CallReal("vertex_position", {vb, p.x, p.y});
        CallReal("vertex_argb", {vb, static_cast<double>(p.colour)});
        CallReal("vertex_texcoord", {vb, p.u, p.v});
        if (!inOrder) CallReal("vertex_position", {vb, p.x, p.y});
    }
    // A buffer of the vertices in the format, ended.
    static double Filled(double format, const std::vector<PCT>& vertices, bool inOrder) {
        // Checked or release writing follows the global mode in force during this call, so inOrder
        // has to be true whenever release mode is on.
        const double vb = CallReal("vertex_create_buffer");
        CallReal("vertex_begin", {vb, format});
        for (const PCT& p : vertices)
            Write(vb, p, inOrder);
        CallReal("vertex_end", {vb});
        return vb;
    }
    // The vertices the draws of the call read.
    template <typename Vertex = PCT, typename F>
    std::vector<Vertex> Drawn(F draw) {
        // Sends what earlier calls left in the batch and then forgets it, so that just the draws
        // of this call are counted.
        GraphicsFlush();
        scope.device.Forget();
        draw();
        // A submit may still be waiting in the batch; without this flush its draw would not be
        // recorded yet.
        GraphicsFlush();
        std::vector<Vertex> out;
        // The draws are joined in order, so a submit that was cut into several draws compares like
        // a single one.
        for (const RecordingDevice::Call& call : scope.device.Draws()) {
            const std::vector<Vertex> part = VerticesOf<Vertex>(call);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // The message the call raised ("" for none), "FATAL " before it when it was fatal.
    std::string MessageOf(const char* name, std::initializer_list<BuiltinArgument> args) {
        return errors.MessageOf([&] { CallBuiltinByName(name, args); });
    }

    tarn::test::CapturedConsoles consoles;
    tarn::test::ErrorCapture errors;
    // The destructor's body runs before the members are destroyed, so the device is still there
    // for its flush and frees.
    RecordingDeviceScope scope;
};

// The colours differ and one has an alpha of 0x80, so swapped channels or a lost alpha would show
// in the comparison.
const std::vector<PCT> kTriangle = {
    {1, 2, 0xFF0000FF, 0, 0}, {3, 4, 0x8000FF00, 1, 0}, {5, 6, 0xFFFF0000, 0, 1}};

TEST_F(VertexBuffers, CheckedWritesInAnyOrderAndReleaseWritesInOrderStoreTheSameVertices) {
    const double format = PctFormat();
    const double anyOrder = Filled(format, kTriangle, false);
    EXPECT_EQ(CallReal("vertex_get_number", {anyOrder}), 3);
    // Type 4 is a list of triangles and -1 stands for no texture.
    EXPECT_EQ(Drawn([&] { CallReal("vertex_submit", {anyOrder, 4, -1}); }), kTriangle);

    // Has to be set before the writes, since it decides which kind of writer the builtins use. The
    // same vertices are then written in the format's order.
    VertexBuffer_SetReleaseMode(true);
    const double released = Filled(format, kTriangle, true);
    EXPECT_EQ(CallReal("vertex_get_number", {released}), 3);
    EXPECT_EQ(Drawn([&] { CallReal("vertex_submit", {released, 4, -1}); }), kTriangle);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(VertexBuffers, AColourWithAlphaIsStoredAsArgb) {
    const double format = Format({"vertex_format_add_colour"});
    const double vb = CallReal("vertex_create_buffer");
    CallReal("vertex_begin", {vb, format});
    // The red of the low byte moves to bits 16 to 23, and the alpha is 0.5 x 255 = 127.5, cut to
    // 127 or 0x7F.
    CallReal("vertex_colour", {vb, 0x0000FF, 0.5}); // red in the engine's colour order
    CallReal("vertex_end", {vb});
    uint32_t stored;
    // Looks at the stored bytes directly, before any drawing. The colour is the format's single
    // element, so it sits at offset 0.
    std::memcpy(&stored, VertexBuffer_Get(static_cast<int>(vb))->data, 4);
    EXPECT_EQ(stored, 0x7FFF0000u);
}

TEST_F(VertexBuffers, AFrozenBufferDrawsWhatItHeldFromItsOwnDeviceBuffer) {
    const double vb = Filled(PctFormat(), kTriangle, false);
    // Drawn before freezing, as the reference for the draws from the frozen buffer.
    const std::vector<PCT> before = Drawn([&] { CallReal("vertex_submit", {vb, 4, -1}); });
    CallReal("vertex_freeze", {vb});
    const VertexBuffer* buffer = VertexBuffer_Get(static_cast<int>(vb));
    ASSERT_TRUE(buffer->frozen);
    // Freezing gives up the copy in main memory, so code that reads data has to expect null for a
    // frozen buffer.
    EXPECT_EQ(buffer->data, nullptr);
    for (int frame = 0; frame < 6; ++frame) { // the batcher's pool never takes the frozen buffer
        EXPECT_EQ(Drawn([&] { CallReal("vertex_submit", {vb, 4, -1}); }), before) << frame;
        // Ending the frame lets the batcher move on to other buffers of its pool. Six rounds give
        // it the chance to reuse the frozen one by mistake.
        GR_Batch_EndFrame();
    }
    EXPECT_EQ(MessageOf("vertex_submit", {vb, 6.0, -1.0}), "FATAL vertex_submit: Primitive type error.");
    // A frozen buffer cannot be frozen again: it gets the same message as an illegal one.
    EXPECT_EQ(MessageOf("vertex_freeze", {vb}), "FATAL vertex_freeze: Illegal vertex buffer specified.");
}

TEST_F(VertexBuffers, ListsPastTheBatchLimitsAreCutIntoWholePrimitivesAndStripsAreNotDrawn) {
    // The stride is 12 + 12 + 4 + 8 = 36 bytes, the number used below for the binary buffer's size
    // and for counting the drawn vertices.
    const double format = Format({"vertex_format_add_position_3d", "vertex_format_add_normal",
                                  "vertex_format_add_colour", "vertex_format_add_texcoord"});
    // 70,000 vertices are more than one draw takes, so the submit has to be cut. Their contents do
    // not matter here, just their number.
    const double binary = CallReal("buffer_create", {70000 * 36, kBufferFixed, 1});
    const double vb = CallReal("vertex_create_buffer_from_buffer", {binary, format});
    ASSERT_EQ(CallReal("vertex_get_number", {vb}), 70000);
    // Gives the number of vertices in each draw of one submit, in the order of the draws.
    const auto drawCounts = [&](double type) {
        Drawn([&] { CallReal("vertex_submit", {vb, type, -1}); });
        std::vector<int> vertices;
        for (const RecordingDevice::Call& call : scope.device.Draws())
            vertices.push_back(static_cast<int>(call.vertices.size() / 36));
        return vertices;
    };
    // 65,535 + 4,465 vertices: the last chunk's spare vertex makes no triangle.
    EXPECT_EQ(drawCounts(4), (std::vector<int>{65535, 4464}));
    // Every point is a whole primitive, so the first draw can use all 65,536 places and 4,464
    // remain. Triangles stop at 65,535 = 3 x 21,845.
    EXPECT_EQ(drawCounts(1), (std::vector<int>{65536, 4464}));
    // Types 5 and 6 share vertices between neighbouring triangles, so they cannot be cut like a
    // list, and this many vertices draw nothing.
    EXPECT_TRUE(drawCounts(5).empty());
    EXPECT_TRUE(drawCounts(6).empty());
}

TEST_F(VertexBuffers, CreationFromBinaryBuffersTakesTheirBytesAndRefusesBadRanges) {
    const double format = PctFormat();
    const double binary = CallReal("buffer_create", {100, kBufferFixed, 1});
    // The value comes before the size here: 100 bytes of 7 from offset 0.
    CallReal("buffer_fill", {binary, 0, kBufferU8, 7, 100});
    const double whole = CallReal("vertex_create_buffer_from_buffer", {binary, format});
    // 100 bytes at 20 for each vertex make 5 vertices. The buffer still gets the smallest size of
    // 256.
    EXPECT_EQ(CallReal("vertex_get_number", {whole}), 5);
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {whole}), 256);
    // The offset is in bytes and the count in vertices: 40 bytes from 60, exactly up to the end.
    // This form makes a buffer of just that size.
    const double part = CallReal("vertex_create_buffer_from_buffer_ext", {binary, format, 60, 2});
    EXPECT_EQ(CallReal("vertex_get_number", {part}), 2);
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {part}), 40);
    EXPECT_EQ(VertexBuffer_Get(static_cast<int>(part))->data[39], 7);

    // A wrap buffer goes round its end.
    const double ring = CallReal("buffer_create", {30, kBufferWrap, 1});
    Buffer_Get(static_cast<int>(ring))->Data()[0] = 42;
    // 40 bytes from 10 pass the end at 30, so byte 20 of the vertices is byte 0 of the ring, the
    // one marked 42.
    const double wrapped = CallReal("vertex_create_buffer_from_buffer_ext", {ring, format, 10, 2});
    EXPECT_EQ(VertexBuffer_Get(static_cast<int>(wrapped))->data[20], 42);

    // The buffer builtins read the vertices back.
    const double back = CallReal("buffer_create_from_vertex_buffer", {part, kBufferGrow, 1});
    EXPECT_EQ(CallReal("buffer_get_size", {back}), 40);

    constexpr const char* kCannot = "FATAL vertex_create_buffer_from_buffer_ext: could not create vertex buffer";
    // 90 + 40 is past the 100 bytes, then come a negative offset and a negative count. A billion
    // vertices need 20 billion bytes, more than 32 bits can hold, so the size must not be worked
    // out in an int.
    const double cases[][2] = {{90, 2}, {-20, 1}, {0, -1}, {0, 1e9}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf("vertex_create_buffer_from_buffer_ext", {binary, format, c[0], c[1]}), kCannot)
            << c[0] << " " << c[1];
    EXPECT_EQ(MessageOf("vertex_create_buffer_from_buffer_ext", {99.0, format, 0.0, 1.0}),
              "FATAL vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists");
    EXPECT_EQ(MessageOf("vertex_create_buffer_from_buffer", {binary, 5.0}),
              "FATAL vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
}

TEST_F(VertexBuffers, SizesAreAtLeast256AndImpossibleOnesAreRefused) {
    // Small requests are raised to 256 bytes; without a size the buffer gets 32,768.
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {CallReal("vertex_create_buffer_ext", {10})}), 256);
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {CallReal("vertex_create_buffer")}), 32768);
    // The second size is one more than the largest signed 32-bit number.
    for (const double size : {-1.0, 2147483648.0})
        EXPECT_EQ(MessageOf("vertex_create_buffer_ext", {size}),
                  "FATAL vertex_create_buffer_ext: could not create vertex buffer");
}

TEST_F(VertexBuffers, ReleaseWritersGrowForAnElementWiderThanTheStride) {
    const double format = Format({"vertex_format_add_position"});
    const double vb = CallReal("vertex_create_buffer_ext", {256});
    VertexBuffer_SetReleaseMode(true);
    CallReal("vertex_begin", {vb, format});
    // 32 positions of 8 bytes fill the 256 bytes exactly, so the buffer must not have grown yet.
    for (int i = 0; i < 32; ++i)
        CallReal("vertex_position", {vb, 1, 2});
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {vb}), 256);
    // The element takes 16 bytes although the format's stride is 8. Making room for one stride
    // would give 264 bytes and the write would run past them; it needs 256 + 16 = 272.
    CallReal("vertex_float4", {vb, 1, 2, 3, 4});
    EXPECT_GE(CallReal("vertex_get_buffer_size", {vb}), 272);
    // A missing, idle or frozen buffer is passed over.
    CallReal("vertex_position", {99, 1, 2});
    CallReal("vertex_end", {vb});
    CallReal("vertex_position", {vb, 1, 2});
    // 32 positions and the float4, which counts as one vertex although it is two strides wide. The
    // writes to the missing and the ended buffer add nothing.
    EXPECT_EQ(CallReal("vertex_get_number", {vb}), 33);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(VertexBuffers, MisuseGivesItsMessage) {
    const double format = PctFormat();
    const double vb = CallReal("vertex_create_buffer");
    // Not begun until late in the table, so the first rows can use it as an existing buffer with
    // no writing going on.
    const double idle = CallReal("vertex_create_buffer");
    // Gets a format of its own because one row deletes it while a buffer is using it.
    const double noColour = Format({"vertex_format_add_position"});
    struct Case {
        const char* name;
        // The list does not own its arguments. They live as long as the table because the rows are
        // plain aggregates filled in braces, so a constructor here would leave the lists dangling.
        std::initializer_list<BuiltinArgument> args;
        const char* message;
    };
    // The rows run in order and build on each other. After vb is begun and one position written,
    // its vertex stays unfinished, which is what the second position, the freeze and the end
    // complain about. Then idle is begun, its format is deleted under it, and later rows meet the
    // missing format. The submit with type 7 shows that the primitive type is checked before the
    // format.
    const Case before[] = {
        {"vertex_position", {idle, 1.0, 2.0}, "FATAL VERTEX BUILDER: Must use vertex_begin() before writing to buffer"},
        {"vertex_position", {99.0, 1.0, 2.0}, "FATAL VERTEX BUILDER: Illegal vertex buffer specified."},
        {"vertex_position", {idle, 1.0}, "FATAL VERTEX BUILDER: Illegal argument count"},
        {"vertex_submit", {idle, 4.0, -1.0}, "FATAL vertex_submit: Must finish with vertex_end() before submitting."},
        {"vertex_submit", {99.0, 4.0, -1.0}, "FATAL vertex_submit: Illegal vertex buffer specified."},
        {"vertex_submit", {idle, 4.0}, "FATAL vertex_submit: Illegal argument count"},
        {"vertex_get_number", {99.0}, "FATAL vertex_get_number: specified vertex buffer doesn't exists"},
        {"vertex_get_buffer_size", {99.0}, "FATAL Vertex Buffer index is out of range"},
        {"vertex_delete_buffer", {99.0}, "FATAL vertex_delete_buffer: Invalid vertex buffer specified"},
        {"vertex_create_buffer", {1.0}, "FATAL vertex_create_buffer: Illegal argument count"},
        {"vertex_begin", {99.0, format}, "FATAL " "Illegal vertex buffer specified"},
        {"vertex_begin", {vb, 7.0}, "FATAL " "Illegal vertex format specified"},
        {"vertex_end", {99.0}, "FATAL " "Illegal vertex buffer specified."},
        {"vertex_begin", {vb, format}, ""},
        {"vertex_position", {vb, 1.0, 2.0}, ""},
        {"vertex_position", {vb, 1.0, 2.0},
         "FATAL VERTEX BUILDER: element already written, must write the whole vertex first\n\n"},
        {"vertex_normal", {vb, 1.0, 2.0, 3.0}, "FATAL VERTEX BUILDER: Vertex format does not contain selected type.\n\n"},
        {"vertex_freeze", {vb}, "FATAL vertex_freeze: must end the vertex builder first"},
        {"vertex_end", {vb}, "FATAL " "Must finish writing vertex before end."},
        {"vertex_begin", {idle, noColour}, ""},
        {"vertex_format_delete", {noColour}, ""},
        {"vertex_position", {idle, 1.0, 2.0}, "FATAL VERTEX BUILDER: vertex format invalid\n\n"},
        {"vertex_end", {idle}, ""},
        {"vertex_submit", {idle, 4.0, -1.0}, "FATAL vertex_submit: vertex format invalid"},
        {"vertex_submit", {idle, 7.0, -1.0}, "FATAL vertex_submit: Primitive type error."},
        {"vertex_delete_buffer", {idle}, ""},
        {"vertex_get_number", {idle}, "FATAL vertex_get_number: specified vertex buffer doesn't exists"},
    };
    for (const Case& c : before)
        EXPECT_EQ(MessageOf(c.name, c.args), c.message) << c.name;
    EXPECT_EQ(CallReal("vertex_create_buffer"), idle); // the freed slot is taken again
}

// Runs on a device that really draws and stands outside the fixture, so it registers and frees
// everything itself.
TEST(VertexBufferPixels, AGridDrawsTheSamePixelsSubmittedFrozenAndWrittenInReleaseMode) {
    RunnerDevice device(64, 64);
    ASSERT_TRUE(device.Ok());
    tarn::test::CapturedConsoles consoles;
    Function_Free();
    VertexBuffer_InitFunctions();
    VertexFormat_InitFunctions();
    // Without blending the target takes the vertex colours as they are, so pixels can be compared
    // exactly.
    device.Blend(false);
    CallReal("vertex_format_begin");
    CallReal("vertex_format_add_position");
    CallReal("vertex_format_add_colour");
    const double format = CallReal("vertex_format_end");
    // Four 32 x 32 cells, each two triangles of its own colour.
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    // Builds the same grid through either kind of writer. The mode is switched on for the filling
    // alone and put back before the buffer is returned.
    const auto fill = [&](bool release) {
        VertexBuffer_SetReleaseMode(release);
        const double vb = CallReal("vertex_create_buffer");
        CallReal("vertex_begin", {vb, format});
        for (int cell = 0; cell < 4; ++cell) {
            const double x = (cell % 2) * 32, y = (cell / 2) * 32;
            // Two triangles that share the diagonal from the top right to the bottom left corner
            // and together cover the cell.
            const double corners[6][2] = {{x, y}, {x + 32, y}, {x, y + 32}, {x + 32, y}, {x + 32, y + 32}, {x, y + 32}};
            for (const auto& c : corners) {
                // Checked writing puts the colour before the position, against the format's order;
                // release writing below keeps to that order.
                if (!release) CallReal("vertex_colour", {vb, static_cast<double>(colours[cell]), 1});
                CallReal("vertex_position", {vb, c[0], c[1]});
                if (release) CallReal("vertex_colour", {vb, static_cast<double>(colours[cell]), 1});
            }
        }
        CallReal("vertex_end", {vb});
        VertexBuffer_SetReleaseMode(false);
        return vb;
    };
    const auto drawn = [&](double vb) {
        // Opaque black is none of the four cell colours, so a cell that was not drawn cannot pass
        // for one left by an earlier draw.
        device.Clear(0xFF000000);
        CallReal("vertex_submit", {vb, 4, -1});
        return device.Read(0, 0, 64, 64);
    };
    const double checked = fill(false);
    const std::vector<uint32_t> first = drawn(checked);
    // The same colours as the device returns them: red and blue change places and the alpha of 1
    // becomes 0xFF, so 0x0000FF is read as 0xFFFF0000.
    const uint32_t expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Samples the middle of each cell, away from its edges. Rows are 64 pixels long, so cell 0 is
    // read at 16 x 64 + 16 = 1040.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(first[((cell / 2) * 32 + 16) * 64 + (cell % 2) * 32 + 16], expected[cell]) << cell;
    // The buffer is frozen after its first drawing, so both pictures come from the same vertices.
    CallReal("vertex_freeze", {checked});
    EXPECT_EQ(drawn(checked), first);
    // All 4,096 pixels have to match, not just the four samples.
    EXPECT_EQ(drawn(fill(true)), first);
    // The buffers and formats are freed here, while the device declared at the top still exists.
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    Function_Free();
}
} // namespace
