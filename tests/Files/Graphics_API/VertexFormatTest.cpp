// Vertex formats built by the builtins: offsets, strides, declarations with their usage indices,
// ids that are never reused, and the misuse messages.
#include <gtest/gtest.h>

#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/RecordingDevice.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallReal;

// The builtin table is emptied and filled with the vertex format functions alone, so the tests go
// through the same named builtins as a game. A format is built in shared state: begin opens it,
// the adds append to it, and end turns it into a format with an id and a device declaration. The
// destructor clears the finished formats, that shared state and the table.
class VertexFormats : public ::testing::Test {
protected:
    VertexFormats() {
        Function_Free();
        VertexFormat_InitFunctions();
    }
    ~VertexFormats() override {
        VertexFormat_FreeAll();
        // A format that was begun and not ended would make the next test's begin fail, so it is
        // dropped here.
        VertexFormat_Builder().building.reset();
        Function_Free();
    }
    // Begins a format, calls the adds and ends it; its id.
    static int Make(std::initializer_list<const char*> adds) {
        CallReal("vertex_format_begin");
        for (const char* add : adds)
            CallReal(add);
        // Builtins return reals, so the id comes back as a double.
        return static_cast<int>(CallReal("vertex_format_end"));
    }
    // The message the call raised ("" for none).
    std::string MessageOf(const char* name, std::initializer_list<tarn::test::BuiltinArgument> args = {}) {
        return errors.MessageOf([&] { CallBuiltinByName(name, args); });
    }

    tarn::test::CapturedConsoles consoles;
    tarn::test::ErrorCapture errors;
    RecordingDeviceScope scope;
};

TEST_F(VertexFormats, ElementsLieOneAfterAnotherAndTheDeclarationCountsUsages) {
    // Position takes two floats (8 bytes), colour 4 bytes and each texture coordinate two floats,
    // which gives offsets 0, 8, 12 and 20 and a stride of 28. The names texcoord and textcoord are
    // both accepted and add the same kind of element. Each element has one bit, so four of them
    // make the mask 1 + 2 + 4 + 8 = 15.
    const int id = Make({"vertex_format_add_position", "vertex_format_add_colour", "vertex_format_add_texcoord",
                         "vertex_format_add_textcoord"});
    const VertexFormat* format = VertexFormat_Find(id);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->stride, 28);
    EXPECT_EQ(format->elementMask, 15u);
    const int offsets[] = {0, 8, 12, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(format->elements[i].offset, offsets[i]);
        EXPECT_EQ(format->elements[i].bit, 1u << i);
    }
    ASSERT_EQ(scope.device.declarations.size(), 1u);
    const std::vector<D3DVERTEXELEMENT9>& d = scope.device.declarations[0];
    // The recorded declaration holds just the elements, without an end marker.
    ASSERT_EQ(d.size(), 4u);
    const int types[] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_D3DCOLOR, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT2};
    const int usages[] = {D3DDECLUSAGE_POSITION, D3DDECLUSAGE_COLOR, D3DDECLUSAGE_TEXCOORD, D3DDECLUSAGE_TEXCOORD};
    // The usage index counts within one usage, so only the second texture coordinate gets 1.
    const int indices[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d[i].Offset, offsets[i]);
        EXPECT_EQ(d[i].Type, types[i]);
        EXPECT_EQ(d[i].Usage, usages[i]);
        EXPECT_EQ(d[i].UsageIndex, indices[i]);
    }
    // The batcher learns the stride and declaration of the id.
    EXPECT_EQ(GR_Batch_VertexSize(static_cast<DWORD>(id)), 28);
    EXPECT_NE(GR_Batch_CustomFormats().declaration(id), nullptr);
}

TEST_F(VertexFormats, CustomElementsMapEveryTypeAndUsage) {
    CallReal("vertex_format_begin");
    // The usages run from 1 to 14 while the types go round from 1 to 6, so usage 7 starts again at
    // type 1 and usage 14 has type 2. Entry i of each table below therefore belongs to usage i +
    // 1.
    for (int usage = 1; usage <= 14; ++usage)
        CallReal("vertex_format_add_custom", {static_cast<double>((usage - 1) % 6 + 1), static_cast<double>(usage)});
    const VertexFormat* format = VertexFormat_Find(static_cast<int>(CallReal("vertex_format_end")));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->ElementCount(), 14);
    const int usages[] = {D3DDECLUSAGE_POSITION,    D3DDECLUSAGE_COLOR,       D3DDECLUSAGE_NORMAL,
                          D3DDECLUSAGE_TEXCOORD,    D3DDECLUSAGE_BLENDWEIGHT, D3DDECLUSAGE_BLENDINDICES,
                          D3DDECLUSAGE_PSIZE,       D3DDECLUSAGE_TANGENT,     D3DDECLUSAGE_BINORMAL,
                          D3DDECLUSAGE_TESSFACTOR,  D3DDECLUSAGE_POSITIONT,   D3DDECLUSAGE_FOG,
                          D3DDECLUSAGE_DEPTH,       D3DDECLUSAGE_SAMPLE};
    const int types[] = {D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2,   D3DDECLTYPE_FLOAT3,
                         D3DDECLTYPE_FLOAT4, D3DDECLTYPE_D3DCOLOR, D3DDECLTYPE_UBYTE4};
    const std::vector<D3DVERTEXELEMENT9>& d = scope.device.declarations.back();
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(d[i].Usage, usages[i]) << i;
        EXPECT_EQ(d[i].Type, types[i % 6]) << i;
    }
    // One round of the six types takes 48 bytes. Two full rounds and then the first two types
    // again give 96 + 4 + 8 = 108.
    EXPECT_EQ(format->stride, 2 * (4 + 8 + 12 + 16 + 4 + 4) + 4 + 8);
}

TEST_F(VertexFormats, IdsCountUpFromTheFormatBitAndAreNeverReused) {
    const int first = Make({"vertex_format_add_position"});
    // The low 24 bits hold the running number and are masked away, which leaves the bit that marks
    // a format id. The later checks compare with the first id, because the number it starts from
    // is not fixed here.
    EXPECT_EQ(first & ~0xFFFFFF, kVertexFormatIdBit);
    CallReal("vertex_format_delete", {static_cast<double>(first)});
    EXPECT_EQ(VertexFormat_Find(first), nullptr);
    // The deleted id is not handed out again. An old id kept by a game then finds nothing instead
    // of a different format.
    EXPECT_EQ(Make({"vertex_format_add_position_3d"}), first + 1);
    CallReal("vertex_format_delete", {12345}); // no such format: nothing
    EXPECT_EQ(VertexFormat_Find(first + 1)->stride, 12);
}

// The order of the calls matters, because they share one format under construction. It starts with
// none open, then opens one and keeps it open to the end, so a refused call must leave it as it
// was.
TEST_F(VertexFormats, MisuseIsReportedWithTheBuiltinsName) {
    EXPECT_EQ(MessageOf("vertex_format_add_normal"), "vertex_format_add_normal(): haven't started a new format.");
    EXPECT_EQ(MessageOf("vertex_format_add_custom", {1.0, 1.0}),
              "vertex_format_add_custom(): haven't started a new format.");
    EXPECT_EQ(MessageOf("vertex_format_end"), "vertex_format_end(): Can't end format, you haven't started one yet.");
    // The wrong argument count must not open a format, or the correct begin that follows would
    // report one still being created.
    EXPECT_EQ(MessageOf("vertex_format_begin", {1.0}), "vertex_format_begin(): Illegal argument count");
    EXPECT_EQ(MessageOf("vertex_format_begin"), "");
    EXPECT_EQ(MessageOf("vertex_format_begin"),
              "vertex_format_begin(): Can't start a new format, still creating another one.");
    // Type 0 lies below the range 1 to 6, and usage 15 above the range 1 to 14. Neither call may
    // add an element, since 32 more still have to fit.
    EXPECT_EQ(MessageOf("vertex_format_add_custom", {0.0, 1.0}), "vertex_format_add_custom(): illegal types");
    EXPECT_EQ(MessageOf("vertex_format_add_custom", {6.0, 15.0}), "vertex_format_add_custom(): illegal usage");
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(MessageOf("vertex_format_add_colour"), "");
    // The limit of 32 elements holds for the fixed adds and for the custom one. The refused adds
    // leave the format usable: it still ends with 32 elements.
    EXPECT_EQ(MessageOf("vertex_format_add_colour"), "vertex_format_add_colour(): Too many elements");
    EXPECT_EQ(MessageOf("vertex_format_add_custom", {1.0, 1.0}), "vertex_format_add_custom(): Too many elements");
    EXPECT_EQ(VertexFormat_Find(static_cast<int>(CallReal("vertex_format_end")))->ElementCount(), 32);
}
} // namespace
