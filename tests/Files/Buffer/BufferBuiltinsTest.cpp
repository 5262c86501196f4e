// The buffer builtins called by name, as compiled code calls them: their order in the registry,
// their messages, fatal flags and default results, and their work on real buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/Buffer_Services.h"
#include "Files/Code/Code_Error.h"
#include "support/ErrorCapture.h"
#include "Files/Function/Function_Builtin.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::CapturedConsoles;
using tarn::test::ErrorCapture;
using tarn::test::GameFolders;

// What one call showed: the message ("" for none), whether it was fatal, and the result's text.
struct Outcome {
    std::string message;
    bool fatal;
    std::string result;
    // Lets one EXPECT_EQ compare message, fatal flag and result together.
    bool operator==(const Outcome&) const = default;
};
// GoogleTest finds this function by argument lookup and uses it to show an Outcome as text when a
// comparison fails.
void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "{\"" << o.message << "\", " << (o.fatal ? "fatal" : "not fatal") << ", " << o.result << "}";
}

// Each test starts from a registry that holds just the buffer builtins and from an empty set of
// buffers, so the first buffer a test creates has index 0. Many tests rely on that and write the
// index as 0.
class BufferBuiltins : public ::testing::Test {
protected:
    BufferBuiltins() {
        Function_Free();
        InitBufferFunctions();
    }
    ~BufferBuiltins() override {
        Buffer_FreeAll();
        Function_Free();
        // The vertex services are global, so a fake table set by one test is removed before the
        // next one runs.
        Buffer_VertexServices() = {};
    }

    // Only fatal errors raise the captured count, while plain messages are read from the last
    // error text. That text is cleared before the call, so an old message cannot be taken for a
    // new one, and again afterwards together with the suppressed flag, so the next call starts
    // fresh.
    Outcome Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        const int fatalBefore = errors.Count();
        Error_SetLastText(nullptr);
        const std::string result = tarn::test::CallBuiltinByName(name, arguments);
        Outcome outcome{errors.LastMessage(), errors.Count() > fatalBefore, result};
        Error_SetLastText(nullptr);
        Error_State().suppressed = false;
        return outcome;
    }
    // Gives the new buffer's index as a number, or -1 when the creation is refused.
    double Create(double size, double kind = kBufferGrow, double alignment = 1) {
        return std::stod(Call("buffer_create", {size, kind, alignment}).result);
    }

    GameFolders folders;
    CapturedConsoles consoles;
    ErrorCapture errors;
};

// Compares name, argument count and flag position by position, so moving a registration fails the
// test just as a wrong argument count does.
TEST_F(BufferBuiltins, TheGroupRegistersThirtySevenBuiltinsInOrder) {
    const std::pair<const char*, int> expected[] = {
        {"buffer_create", 3}, {"buffer_delete", 1}, {"buffer_write", 3}, {"buffer_read", 2},
        {"buffer_poke", 4}, {"buffer_peek", 3}, {"buffer_seek", 3}, {"buffer_save", 2},
        {"buffer_save_ext", 4}, {"buffer_load", 1}, {"buffer_load_ext", 3}, {"buffer_load_partial", 5},
        {"buffer_save_async", 4}, {"buffer_load_async", 4}, {"buffer_async_group_begin", 1},
        {"buffer_async_group_end", 0}, {"buffer_async_group_option", 2}, {"buffer_copy", 5},
        {"buffer_exists", 1}, {"buffer_get_type", 1}, {"buffer_get_alignment", 1}, {"buffer_fill", 5},
        {"buffer_get_size", 1}, {"buffer_tell", 1}, {"buffer_resize", 2}, {"buffer_md5", 3},
        {"buffer_sha1", 3}, {"buffer_base64_encode", 3}, {"buffer_base64_decode", 1},
        {"buffer_base64_decode_ext", 3}, {"buffer_sizeof", 1}, {"buffer_get_address", 1},
        {"buffer_get_surface", 5}, {"buffer_set_surface", 5}, {"buffer_create_from_vertex_buffer", 3},
        {"buffer_create_from_vertex_buffer_ext", 5}, {"buffer_copy_from_vertex_buffer", 5},
    };
    // Has to stop the test on a mismatch: with more builtins registered than the table has rows,
    // the loop below would read past its end.
    ASSERT_EQ(Function_Count(), 37);
    for (int i = 0; i < Function_Count(); ++i) {
        EXPECT_STREQ(Function_Get(i)->name, expected[i].first);
        EXPECT_EQ(Function_Get(i)->argumentCount, expected[i].second) << expected[i].first;
        EXPECT_EQ(Function_Get(i)->flag, 0) << expected[i].first;
    }
}

// Index 7 names no buffer in any row, nor does -1. The third part of each outcome is the default
// result, which differs between builtins: -1, 0, false or undefined. None of these errors is
// fatal.
TEST_F(BufferBuiltins, AMissingBufferShowsItsMessageAndGivesTheDefault) {
    constexpr const char* kIllegal = "Illegal Buffer Index";
    const struct {
        const char* name;
        std::initializer_list<BuiltinArgument> arguments;
        Outcome outcome;
    } cases[] = {
        {"buffer_write", {7.0, 1.0, 1.0}, {kIllegal, false, "-1"}},
        {"buffer_read", {7.0, 1.0}, {kIllegal, false, "0"}},
        {"buffer_poke", {7.0, 0.0, 1.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_peek", {7.0, 0.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_seek", {7.0, 0.0, 0.0}, {kIllegal, false, "-1"}},
        {"buffer_save", {7.0, std::string("b.bin")}, {kIllegal, false, "0"}},
        {"buffer_save_ext", {7.0, std::string("b.bin"), 0.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_load_ext", {7.0, std::string("b.bin"), 0.0}, {kIllegal, false, "undefined"}},
        {"buffer_load_partial", {7.0, std::string("b.bin"), 0.0, 1.0, 0.0}, {kIllegal, false, "undefined"}},
        {"buffer_save_async", {7.0, std::string("b.bin"), 0.0, 1.0}, {kIllegal, false, "-1"}},
        {"buffer_load_async", {7.0, std::string("b.bin"), 0.0, 1.0}, {kIllegal, false, "-1"}},
        {"buffer_copy", {7.0, 0.0, 1.0, 0.0, 0.0}, {"Illegal Source Buffer Index", false, "0"}},
        {"buffer_copy", {0.0, 0.0, 1.0, 7.0, 0.0}, {"Illegal Source Buffer Index", false, "0"}},
        {"buffer_exists", {7.0}, {"", false, "false"}},
        {"buffer_get_type", {7.0}, {"", false, "-1"}},
        {"buffer_get_alignment", {7.0}, {"", false, "-1"}},
        {"buffer_fill", {7.0, 0.0, 1.0, 1.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_get_size", {7.0}, {kIllegal, false, "-1"}},
        {"buffer_tell", {7.0}, {kIllegal, false, "-1"}},
        {"buffer_resize", {7.0, 4.0}, {kIllegal, false, "undefined"}},
        {"buffer_md5", {7.0, 0.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_sha1", {7.0, 0.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_base64_encode", {7.0, 0.0, 1.0}, {kIllegal, false, "undefined"}},
        {"buffer_base64_decode_ext", {7.0, std::string("YQ=="), 0.0}, {kIllegal, false, "undefined"}},
        {"buffer_get_address", {7.0}, {"buffer_get_address: Illegal Buffer Index", false, "undefined"}},
        {"buffer_get_surface", {7.0, 1.0, 0.0, 0.0, 0.0},
         {"Error in buffer_get_surface(): Illegal Buffer Index", false, "undefined"}},
        {"buffer_set_surface", {7.0, 1.0, 0.0, 0.0, 0.0},
         {"Error in buffer_set_surface(): Illegal Buffer Index", false, "undefined"}},
        {"buffer_delete", {7.0}, {"", false, "undefined"}},
        {"buffer_delete", {-1.0}, {"", false, "undefined"}},
    };
    // Buffer 0 must exist for the buffer_copy rows, so that one row lacks only its source and the
    // other only its destination.
    ASSERT_EQ(Create(4), 0);
    for (const auto& c : cases)
        EXPECT_EQ(Call(c.name, c.arguments), c.outcome) << c.name;
    // The raw value is needed here because the test also checks its kind. Buffer 0 exists at this
    // point, so reading undefined as index 0 would give true.
    ScopedValue exists(tarn::test::CallBuiltinNamed("buffer_exists", {MakeUndefined()}));
    EXPECT_EQ((*exists).Kind(), VALUE_BOOL);
    EXPECT_EQ((*exists).real, 0) << "an undefined argument names no buffer";
}

TEST_F(BufferBuiltins, BadSizesKindsAndPlacesAreRefusedWithTheirMessages) {
    // Sizes are tried at zero, below zero, one past the maximum and at the largest 32-bit integer;
    // alignments at 0 and 2000. Of all these refusals only the unknown kind is fatal.
    const struct {
        double size, kind, alignment;
        Outcome outcome;
    } creations[] = {
        {0, 1, 1, {"buffer_create: Illegal size", false, "-1"}},
        {-8, 1, 1, {"buffer_create: Illegal size", false, "-1"}},
        {kBufferMaxSize + 1.0, 1, 1, {"buffer_create: Illegal size", false, "-1"}},
        {2147483647.0, 1, 1, {"buffer_create: Illegal size", false, "-1"}},
        {8, 1, 2000, {"buffer_create: Illegal alignment size", false, "-1"}},
        {8, 1, 0, {"buffer_create: Illegal alignment size", false, "-1"}},
        {8, 7, 1,
         {"Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer",
          true, "-1"}},
    };
    for (const auto& c : creations)
        EXPECT_EQ(Call("buffer_create", {c.size, c.kind, c.alignment}), c.outcome) << c.size << " " << c.alignment;
    // Index 0 is still free after seven refusals.
    EXPECT_EQ(Create(4, kBufferFixed), 0) << "no refusal took a slot";

    // The position is now 3 in a 4-byte buffer. A u16 would need bytes 3 and 4, and byte 4 is
    // outside, so the read gives 0 and its message.
    EXPECT_EQ(Call("buffer_seek", {0.0, 0.0, 3.0}).result, "3");
    EXPECT_EQ(Call("buffer_read", {0.0, double{kBufferU16}}),
              (Outcome{"Attempting to read from outside the buffer, returning 0", false, "0"}));
    EXPECT_EQ(Call("buffer_read", {0.0, double{kBufferF16}}), (Outcome{"", false, "0"}))
        << "other failures are silent";
    EXPECT_EQ(Call("buffer_copy", {0.0, 0.0, 4.0, 0.0, 0.0}),
              (Outcome{"Source and Destination buffers can't be the same", false, "0"}));
    // A refused resize shows no message, so the unchanged size of 4 is the only sign of it.
    for (const double size : {0.0, -1.0, 2147483647.0}) {
        EXPECT_EQ(Call("buffer_resize", {0.0, size}).message, "");
        EXPECT_EQ(Call("buffer_get_size", {0.0}).result, "4") << size;
    }
    // Sets by hand the count that a queued load would hold. The delete is then refused and the
    // buffer has to stay in its slot.
    Buffer_Get(0)->inUseCount = 1;
    EXPECT_EQ(Call("buffer_delete", {0.0}).message, "Cannot delete buffer, it's in use");
    EXPECT_NE(Buffer_Get(0), nullptr);
    Buffer_Get(0)->inUseCount = 0;
    EXPECT_EQ(Call("buffer_load", {std::string("missing.bin")}), (Outcome{"Cannot load buffer file", false, "-1"}));
    // A decode without a text reports the same message as a missing file.
    EXPECT_EQ(Call("buffer_base64_decode", {nullptr}), (Outcome{"Cannot load buffer file", false, "-1"}));
    // Buffer 0 exists, so both calls pass the buffer check and get as far as the missing surface
    // 3.
    EXPECT_EQ(Call("buffer_get_surface", {0.0, 3.0, 0.0, 0.0, 0.0}).message,
              "Error in buffer_get_surface(): surface does not exist");
    EXPECT_EQ(Call("buffer_set_surface", {0.0, 3.0, 0.0, 0.0, 0.0}).message,
              "Error in buffer_set_surface(): surface does not exist");
    // Only buffer 0 was created with success, so slot 1 must still be empty after the failed load
    // and decode.
    EXPECT_EQ(Buffer_Get(1), nullptr) << "failed loads take no slot";
}

TEST_F(BufferBuiltins, IndicesCountUpAndFreedOnesAreReusedLowestFirst) {
    for (int i = 0; i < 33; ++i)
        ASSERT_EQ(Create(1), i);
    // Freed as 5, then 3. Handing slots out in the order they were freed would give 5 first; the
    // lowest index first gives 3, then 5, and only then the new index 33.
    Call("buffer_delete", {5.0});
    Call("buffer_delete", {3.0});
    EXPECT_EQ(Call("buffer_exists", {5.0}).result, "false");
    EXPECT_EQ(Create(1), 3);
    EXPECT_EQ(Create(1), 5);
    EXPECT_EQ(Create(1), 33);
}

TEST_F(BufferBuiltins, ValuesGoInAndComeBackInTheirKinds) {
    // Starts at one byte, so the writes below must make it grow, and each value begins at a
    // multiple of 4.
    const double buffer = Create(1, kBufferGrow, 4);
    // One table drives both the writes and the reads. A value may come back changed: 300 in a u8
    // keeps 300 - 256 = 44, 0.7 as a bool reads as 1, and the number 12 written as a string reads
    // as "12". Results are compared as text, so 4e9 appears as 4e+09.
    const struct {
        int type;
        BuiltinArgument value;
        std::string read;
    } cases[] = {
        {kBufferU8, 300.0, "44"},        {kBufferS8, -2.0, "-2"},      {kBufferU16, 65535.0, "65535"},
        {kBufferS16, -300.0, "-300"},    {kBufferU32, 4e9, "4e+09"},   {kBufferS32, -5.0, "-5"},
        {kBufferF32, 0.25, "0.25"},      {kBufferF64, 1.5, "1.5"},     {kBufferBool, 0.7, "1"},
        {kBufferU64, 7.0, "7"},          {kBufferString, std::string("text"), "text"},
        {kBufferString, 12.0, "12"},     {kBufferF16, 1.0, "0"},
    };
    // A write gives 0 on success. The f16 kind is refused with -1, and its later read gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(Call("buffer_write", {buffer, double(c.type), c.value}).result, c.type == kBufferF16 ? "-1" : "0");
    // Reading starts again at the front and follows the same order of kinds. A value read with
    // another size would shift the ones after it.
    Call("buffer_seek", {buffer, 0.0, 0.0});
    for (const auto& c : cases)
        EXPECT_EQ(Call("buffer_read", {buffer, double(c.type)}).result, c.read) << c.type;
    EXPECT_EQ(Call("buffer_get_alignment", {std::string("0")}).result, "4") << "a string names a buffer too";
    EXPECT_EQ(Call("buffer_get_type", {buffer}).result, "1");
    // The first u8 fills byte 0, and the alignment moves the s8 that follows from byte 1 to byte
    // 4.
    EXPECT_EQ(Call("buffer_peek", {buffer, 4.0, double{kBufferS8}}).result, "-2") << "aligned at 4";
    // Byte 1 is part of the padding between those two values.
    Call("buffer_poke", {buffer, 1.0, double{kBufferU8}, 9.0});
    EXPECT_EQ(Call("buffer_peek", {buffer, 1.0, double{kBufferU8}}).result, "9");
    EXPECT_EQ(Call("buffer_sizeof", {double{kBufferF64}}).result, "8");
    // Text has no fixed size, so its size is given as 0.
    EXPECT_EQ(Call("buffer_sizeof", {double{kBufferText}}).result, "0");
    // The raw value shows that the result is a pointer and that it points at the buffer's own
    // bytes, not at a copy.
    ScopedValue address(tarn::test::CallBuiltinReals("buffer_get_address", {buffer}));
    EXPECT_EQ((*address).Kind(), VALUE_PTR);
    EXPECT_EQ((*address).ptr, Buffer_Get(0)->Data());
}

TEST_F(BufferBuiltins, RangesThroughTheBuiltins) {
    const double fixed = Create(4, kBufferFixed);
    // Fills the buffer with 97, the letter a, so the ranges below cover "aaaa". A size of -1
    // reaches to the end, which here equals the explicit 4 passed to buffer_sha1.
    Call("buffer_fill", {fixed, 0.0, double{kBufferU8}, 97.0, 4.0});
    EXPECT_EQ(Call("buffer_base64_encode", {fixed, 0.0, -1.0}).result, "YWFhYQ==");
    EXPECT_EQ(Call("buffer_md5", {fixed, 0.0, -1.0}).result, "74b87337454200d4d33f80c4663dc5e5");
    EXPECT_EQ(Call("buffer_sha1", {fixed, 0.0, 4.0}).result, "70c881d4a26984ddce795f6f71817c9cf4480e79");
    // Here 0 is the result of a save that worked, as reading the file back confirms. A missing
    // buffer gives 0 as well, but with a message.
    EXPECT_EQ(Call("buffer_save", {fixed, std::string("aaaa.bin")}).result, "0");
    EXPECT_EQ(GameFolders::Read(folders.save.File("aaaa.bin")), "aaaa");
    const double loaded = std::stod(Call("buffer_load", {std::string("aaaa.bin")}).result);
    EXPECT_EQ(Call("buffer_get_size", {loaded}).result, "4");
    EXPECT_EQ(Call("buffer_get_type", {loaded}).result, "1") << "a grow buffer";
    // The text decodes to "bb".
    const double decoded = std::stod(Call("buffer_base64_decode", {std::string("YmI=")}).result);
    EXPECT_EQ(Call("buffer_get_size", {decoded}).result, "7") << "two bytes and five zero bytes";
    // Copies the two b's over bytes 1 and 2 of "aaaa", which leaves "abba".
    EXPECT_EQ(Call("buffer_copy", {decoded, 0.0, 2.0, fixed, 1.0}).result, "0");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(0)->Data()), 4), "abba");
    folders.program.Write("ten.bin", "0123456789");
    // Reads from file offset 8 to the end, the two bytes "89", and places them at offset 0: "abba"
    // becomes "89ba".
    Call("buffer_load_partial", {fixed, std::string("ten.bin"), 8.0, -1.0, 0.0});
    // The text decodes to the single byte z, which goes to offset 3 and turns "89ba" into "89bz".
    Call("buffer_base64_decode_ext", {fixed, std::string("eg=="), 3.0});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(0)->Data()), 4), "89bz");
}

// One vertex buffer of the fake table: index 0, three 4-byte vertices.
BufferVertexData g_vertices;
// Each vertex repeats its own number, counted from 1, so a copied byte tells which vertex it came
// from.
const uint8_t kVertexBytes[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};

TEST_F(BufferBuiltins, VertexBuffersAreCheckedInOrderAndCopiedUnchanged) {
    // The fake table knows index 0 only. For that index the comma expression first fills the
    // output and then gives true; for another index the output stays untouched and the result is
    // false.
    Buffer_VertexServices() = {[](int index, BufferVertexData* out) { return index == 0 && (*out = g_vertices, true); }};
    // Usable means not frozen, three vertices, the third field true, 4 bytes a vertex, and the
    // bytes themselves. The rows below change one of these at a time: a count of 0 or a false
    // third field both read as empty, and a vertex size of 0 as an invalid format.
    const BufferVertexData usable{false, 3, true, 4, kVertexBytes};
    constexpr const char* kCreate = "buffer_create_from_vertex_buffer: ";
    constexpr const char* kExt = "buffer_create_from_vertex_buffer_ext: ";
    constexpr const char* kCopy = "buffer_copy_from_vertex_buffer: ";
    const struct {
        // Placed in the fake table just before the row's call.
        BufferVertexData vertices;
        const char* name;
        std::initializer_list<BuiltinArgument> arguments;
        std::string message; // after the builtin's prefix
    } refusals[] = {
        {usable, "buffer_create_from_vertex_buffer", {1.0, 1.0, 1.0}, "Specified vertex buffer doesn't exist."},
        {{true, 3, true, 4, kVertexBytes}, "buffer_create_from_vertex_buffer", {0.0, 1.0, 1.0},
         "Can't create buffer from frozen vertex buffer."},
        {{false, 0, true, 4, kVertexBytes}, "buffer_create_from_vertex_buffer", {0.0, 1.0, 1.0},
         "Can't create buffer from empty vertex buffer."},
        {{false, 3, false, 4, kVertexBytes}, "buffer_create_from_vertex_buffer", {0.0, 1.0, 1.0},
         "Can't create buffer from empty vertex buffer."},
        {usable, "buffer_create_from_vertex_buffer", {0.0, 1.0, 2000.0}, "Illegal alignment size"},
        {usable, "buffer_create_from_vertex_buffer_ext", {0.0, 1.0, 1.0, 0.0, 0.0}, "Specified number of verts invalid."},
        {usable, "buffer_create_from_vertex_buffer_ext", {0.0, 1.0, 1.0, 3.0, 1.0},
         "Specified start vertex out of range."},
        {{false, 3, true, 0, kVertexBytes}, "buffer_create_from_vertex_buffer_ext", {0.0, 1.0, 1.0, 0.0, 1.0},
         "vertex format is invalid."},
        {usable, "buffer_copy_from_vertex_buffer", {2.0, 0.0, 1.0, 0.0, 0.0}, "Illegal Vertex Buffer Index"},
        {{true, 3, true, 4, kVertexBytes}, "buffer_copy_from_vertex_buffer", {0.0, 0.0, 1.0, 0.0, 0.0},
         "Can't copy from frozen vertex buffer."},
        {usable, "buffer_copy_from_vertex_buffer", {0.0, -1.0, 1.0, 0.0, 0.0}, "Specified start vertex out of range."},
        {usable, "buffer_copy_from_vertex_buffer", {0.0, 0.0, 1.0, 9.0, 0.0}, "Illegal Destination Buffer Index"},
    };
    for (const auto& c : refusals) {
        g_vertices = c.vertices;
        // The messages start with the name of the builtin that was called, so the expected prefix
        // is chosen from that name.
        const std::string prefix = std::strstr(c.name, "_ext") ? kExt : std::strstr(c.name, "copy") ? kCopy : kCreate;
        EXPECT_EQ(Call(c.name, c.arguments).message, prefix + c.message) << c.message;
    }
    // None of the refusals may leave a buffer behind, so the next creation gets index 0.
    EXPECT_EQ(Buffer_Get(0), nullptr);
    g_vertices = usable;
    // Without a range the whole vertex buffer is copied: 3 vertices of 4 bytes, 12 in all.
    EXPECT_EQ(Call("buffer_create_from_vertex_buffer", {0.0, double{kBufferFixed}, 4.0}).result, "0");
    EXPECT_EQ(std::memcmp(Buffer_Get(0)->Data(), kVertexBytes, 12), 0);
    // Starts at vertex 1 and asks for 9, but only 3 - 1 = 2 remain, so the buffer gets 2 * 4 = 8
    // bytes, the first of them from the vertex filled with 2.
    EXPECT_EQ(Call("buffer_create_from_vertex_buffer_ext", {0.0, double{kBufferGrow}, 1.0, 1.0, 9.0}).result, "1");
    EXPECT_EQ(Buffer_Get(1)->Size(), 8) << "the count is cut to the vertices that remain";
    EXPECT_EQ(Buffer_Get(1)->Data()[0], 2);
    // Copies vertex 2 alone to offset 6 of the 8-byte buffer. It ends at 6 + 4 = 10, so the buffer
    // grows to 10 bytes and its last one is a 3.
    Call("buffer_copy_from_vertex_buffer", {0.0, 2.0, 1.0, 1.0, 6.0});
    EXPECT_EQ(Buffer_Get(1)->Size(), 10) << "a grow destination grows";
    EXPECT_EQ(Buffer_Get(1)->Data()[9], 3);
}

} // namespace
