// The vertex-format builtins: begin, the element adds and end, and delete.
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics_API/VertexFormat.h"

namespace {
// Returns void, which lets the builtins report and leave in one `return Report(...)`.
void Report(const char* text) {
    ShowRuntimeError(text, false);
}

// Appends an element to the format under construction with the next bit, or reports under the
// builtin's name why it cannot.
void AddElement(const char* builtin, int type, int usage) {
    VertexFormatBuilder& builder = VertexFormat_Builder();
    // Elements go into the one shared builder, so a format must have been begun first.
    if (!builder.building)
        return Report((std::string(builtin) + "(): haven't started a new format.").c_str());
    // nextBit is shifted after each element; once the bit has left the top it is 0, and that marks
    // the format as full.
    if (builder.nextBit == 0) return Report((std::string(builtin) + "(): Too many elements").c_str());
    builder.building->AddElement(type, usage, builder.nextBit);
    // The first three elements get the bits 1, 2 and 4, so each element of a format has its own.
    builder.nextBit <<= 1;
}

template <int type, int usage>
GRAPHICS_BUILTIN(F_AddElement) {
    // Several script names share one instantiation, such as the two spellings of colour, so the
    // name for messages is asked for at run time.
    AddElement(Code_CurrentBuiltinName(), type, usage);
}

GRAPHICS_BUILTIN(F_AddCustom) {
    const int type = GetArgInt32(args, 0);
    const int usage = GetArgInt32(args, 1);
    // Ranges are checked before the builder, so a bad type is reported even when no format was
    // begun. Type 1 and type 6 are both accepted.
    if (type < 1 || type > 6) return Report("vertex_format_add_custom(): illegal types");
    if (usage < 1 || usage > kVertexUsageCount) return Report("vertex_format_add_custom(): illegal usage");
    AddElement("vertex_format_add_custom", type, usage);
}

GRAPHICS_BUILTIN(F_Begin) {
    // Stays -1 on success too; the id of the format comes from vertex_format_end.
    result = MakeReal(-1);
    if (argc != 0) return Report("vertex_format_begin(): Illegal argument count");
    VertexFormatBuilder& builder = VertexFormat_Builder();
    // A format still being built is kept, not replaced, so its elements are not lost.
    if (builder.building)
        return Report("vertex_format_begin(): Can't start a new format, still creating another one.");
    builder.building = std::make_unique<VertexFormat>();
    // Must restart with each format, or the new one would go on from the bits of the last.
    builder.nextBit = 1;
}

GRAPHICS_BUILTIN(F_End) {
    if (!VertexFormat_Builder().building) {
        result = MakeReal(-1);
        return Report("vertex_format_end(): Can't end format, you haven't started one yet.");
    }
    // The id answered here is what vertex_format_delete later takes.
    result = MakeReal(VertexFormat_End());
}

GRAPHICS_BUILTIN(F_Delete) {
    VertexFormat_Delete(GetArgInt32(args, 0));
}

constexpr BuiltinRow kRows[] = {
    {"vertex_format_begin", F_Begin, 0, false},
    {"vertex_format_add_position", F_AddElement<kFloat2, kUsagePosition>, 0, false},
    {"vertex_format_add_position_3d", F_AddElement<kFloat3, kUsagePosition>, 0, false},
    {"vertex_format_add_normal", F_AddElement<kFloat3, kUsageNormal>, 0, false},
    {"vertex_format_add_colour", F_AddElement<kColour, kUsageColour>, 0, false},
    {"vertex_format_add_color", F_AddElement<kColour, kUsageColour>, 0, false},
    {"vertex_format_add_textcoord", F_AddElement<kFloat2, kUsageTexCoord>, 0, false},
    {"vertex_format_add_texcoord", F_AddElement<kFloat2, kUsageTexCoord>, 0, false},
    {"vertex_format_add_custom", F_AddCustom, 2, false},
    {"vertex_format_end", F_End, 0, false},
    {"vertex_format_delete", F_Delete, 1, false},
};
} // namespace

void VertexFormat_InitFunctions() {
    Function_AddRows(kRows);
}
