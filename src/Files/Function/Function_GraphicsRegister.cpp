// The registration of the graphics group. The order is fixed: a builtin's function id is its place in
// the registry. Display and window, screen capture, pixel reading, colour, blend and alpha test, clear,
// shapes, primitives, texture queries, text, sprites, backgrounds and the corner ids come first, then
// the legacy tiles, the surfaces, the skeletons and the vector anti-aliasing settings.
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_GraphicsBuiltins.h"

void InitGraphicsFunctions() {
    Graphics_AddDisplayFunctions();
    Graphics_AddWindowFunctions();
    Graphics_AddScreenFunctions();
    Graphics_AddPixelFunctions();
    Graphics_AddColourFunctions();
    Graphics_AddBlendFunctions();
    Graphics_AddClearFunctions();
    Graphics_AddShapeFunctions();
    Graphics_AddPrimitiveFunctions();
    Graphics_AddTextureFunctions();
    Graphics_AddTextFunctions();
    Graphics_AddSpriteFunctions();
    Graphics_AddBackgroundFunctions();
    Graphics_AddCornerIdFunctions();
    Graphics_AddTileFunctions();
    Graphics_AddSurfaceFunctions();
    Graphics_AddSkeletonFunctions();
    Graphics_AddSwfFunctions();
}
