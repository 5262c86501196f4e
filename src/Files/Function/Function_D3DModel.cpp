// The 3D model builtins of legacy mode: the table, the recorded commands, files, buffers and drawing.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics_API/Model3D.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
// The model id comes first in every builtin here except F_ModelCreate, which returns the new one.
int Id(const ScriptValue* args) {
    return GetArgInt32(args, 0);
}

GRAPHICS_BUILTIN(F_ModelCreate) {
    result = MakeReal(Model3D_Create());
}
GRAPHICS_BUILTIN(F_ModelDestroy) {
    Model3D_Destroy(Id(args));
}
GRAPHICS_BUILTIN(F_ModelClear) {
    Model3D_Clear(Id(args));
}

// Looks for an existing file first and answers 0, with a console line, when there is none.
// Otherwise it answers 1 once Model3D_Load has run; that 1 stands for the file having been found.
GRAPHICS_BUILTIN(F_ModelLoad) {
    const char* name = GetArgString(args, 1);
    const std::string path = MapExistingPath(name);
    if (path.empty()) {
        // The name may be null, and printing a null string with %s is undefined, hence the empty
        // text.
        ErrorConsole->Output("d3d_model_load - unable to find file %s\n", name ? name : "");
        result = MakeReal(0);
        return;
    }
    Model3D_Load(Id(args), path);
    result = MakeReal(1);
}

GRAPHICS_BUILTIN(F_ModelSave) {
    Model3D_Save(Id(args), MapSavePath(GetArgString(args, 1)));
}

GRAPHICS_BUILTIN(F_ModelLoadBuffer) {
    ErrorConsole->Output("Calling d3d_model_load_buffer");
    Model3D_LoadBuffer(Id(args), GetArgInt32(args, 1));
}

GRAPHICS_BUILTIN(F_ModelSaveBuffer) {
    Model3D_SaveBuffer(Id(args), GetArgInt32(args, 1));
}

// The texture is given here, at draw time. The recorded shape commands have no slot for one.
GRAPHICS_BUILTIN(F_ModelDraw) {
    Model3D_Draw(Id(args), GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
                 GetArgPtrOrNumber(args, 4));
}

// Appends a command of the kind from the arguments after the id, integer slots read as integers and
// the closed flag as a flag.
template <int kind>
GRAPHICS_BUILTIN(F_ModelCommand) {
    ModelCommand command;
    command.kind = kind;
    // Slot n comes from argument n + 1, as argument 0 is the id. The loop stops at ten slots or at
    // the last argument, so d3d_model_primitive_end, with only an id, fills none.
    for (int slot = 0; slot < 10 && slot + 1 < argc; ++slot) {
        // Cylinders and cones hold corners in slots 0 to 5, repeats in 6 and 7, the closed flag in
        // 8 and the steps in 9. The kind must be tested too, because in kind 9 slot 8 is the
        // colour.
        const bool closed = (kind == 11 || kind == 12) && slot == 8;
        if (closed)
            command.values[slot].i = GetArgBool(args, slot + 1);
        else if (Model3D_IsIntegerSlot(kind, slot))
            command.values[slot].i = GetArgInt32(args, slot + 1);
        else
            command.values[slot].f = GetArgFloat(args, slot + 1);
    }
    Model3D_Add(Id(args), command);
}

// The template number is the kind stored in the command, so it must agree with what Model3D
// expects. Counts include the id: d3d_vertex takes 3 arguments, d3d_model_vertex 4.
constexpr BuiltinRow kModels[] = {
    {"d3d_model_create", F_ModelCreate, 0, true},
    {"d3d_model_destroy", F_ModelDestroy, 1, true},
    {"d3d_model_clear", F_ModelClear, 1, true},
    {"d3d_model_load", F_ModelLoad, 2, true},
    {"d3d_model_save", F_ModelSave, 2, true},
    {"d3d_model_load_buffer", F_ModelLoadBuffer, 2, true},
    {"d3d_model_save_buffer", F_ModelSaveBuffer, 2, true},
    {"d3d_model_draw", F_ModelDraw, 5, true},
    {"d3d_model_primitive_begin", F_ModelCommand<0>, 2, true},
    {"d3d_model_primitive_end", F_ModelCommand<1>, 1, true},
    {"d3d_model_vertex", F_ModelCommand<2>, 4, true},
    {"d3d_model_vertex_color", F_ModelCommand<3>, 6, true},
    {"d3d_model_vertex_colour", F_ModelCommand<3>, 6, true},
    {"d3d_model_vertex_texture", F_ModelCommand<4>, 6, true},
    {"d3d_model_vertex_texture_color", F_ModelCommand<5>, 8, true},
    {"d3d_model_vertex_texture_colour", F_ModelCommand<5>, 8, true},
    {"d3d_model_vertex_normal", F_ModelCommand<6>, 7, true},
    {"d3d_model_vertex_normal_color", F_ModelCommand<7>, 9, true},
    {"d3d_model_vertex_normal_colour", F_ModelCommand<7>, 9, true},
    {"d3d_model_vertex_normal_texture", F_ModelCommand<8>, 9, true},
    {"d3d_model_vertex_normal_texture_color", F_ModelCommand<9>, 11, true},
    {"d3d_model_vertex_normal_texture_colour", F_ModelCommand<9>, 11, true},
    {"d3d_model_block", F_ModelCommand<10>, 9, true},
    {"d3d_model_cylinder", F_ModelCommand<11>, 11, true},
    {"d3d_model_cone", F_ModelCommand<12>, 11, true},
    {"d3d_model_ellipsoid", F_ModelCommand<13>, 10, true},
    {"d3d_model_wall", F_ModelCommand<14>, 9, true},
    {"d3d_model_floor", F_ModelCommand<15>, 9, true},
};
} // namespace

void D3D_AddModelFunctions() {
    Function_AddRows(kModels);
}
