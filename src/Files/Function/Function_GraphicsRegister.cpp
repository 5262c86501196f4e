// The registration of the graphics group. The order is fixed: a builtin's function id is its place in
// the registry. The drawing builtins (pixel reading, colour, blend and alpha test, clear, shapes,
// primitives, texture queries, text, sprites, backgrounds, legacy tiles) take their places between
// the screen capture and the surfaces, and the skeletons after the surfaces.
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_GraphicsBuiltins.h"

void InitGraphicsFunctions() {
    Graphics_AddDisplayFunctions();
    Graphics_AddWindowFunctions();
    Graphics_AddScreenFunctions();
    Graphics_AddSurfaceFunctions();
    Graphics_AddSwfFunctions();
}
