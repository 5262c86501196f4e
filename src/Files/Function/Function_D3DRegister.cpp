// The registration of the 3D group. Legacy games get the d3d_ names; layer-mode games the matrix
// stack, the draw_light_ names and the GPU state, and start drawing in opaque white.
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Runner/Runner_Game.h"

void InitD3DFunctions() {
    const bool layerMode = Runner_Game().header.layerMode;
    D3D_AddMatrixFunctions(layerMode);
    D3D_AddDrawFunctions(layerMode);
    if (!layerMode) {
        D3D_AddModelFunctions();
        return;
    }
    D3D_AddGpuFunctions();
    Draw_State().colour = 0xFFFFFFFFu;
    Draw_State().alpha = 255;
}
