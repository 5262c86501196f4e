/*
 * Sets up drawing in GUI coordinates over the whole back buffer. GUI_SetProjection sets the
 * viewport and a projection with its origin in the middle of the buffer, then calls
 * GUI_UpdateTransformNow, which turns the settings of GR_GUI into a scale and an offset. That step
 * also stores the window-to-GUI matrix back in GR_GUI and sets the culling bounds, so the three
 * stay in agreement.
 */
#include <cmath>

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

namespace {

struct GUIScale {
    Matrix4 matrix, inverse;
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
};

// A size of 0 or less counts as unset (the GUI follows the window): no division by zero.
float AxisScale(int displayed, int guiSize) {
    return guiSize > 0 ? static_cast<float>(displayed) / static_cast<float>(guiSize) : 1.0f;
}

float MaximiseOffset(int backBuffer, float offset) {
    // Half the buffer to the left is its edge, as the origin lies in the middle: width 1920 gives
    // -960, and an explicit offset of 100 gives -860.
    const float centre = -std::floor(static_cast<float>(backBuffer) * 0.5f);
    return offset == kGUINoOffset ? centre : centre + offset;
}

GUIScale GUI_ComputeScale(int backWidth, int backHeight) {
    const GUISettings& gui = GR_GUI();
    GUIScale out;
    if (gui.maximise) {
        out.offsetX = MaximiseOffset(backWidth, gui.offsetX);
        out.offsetY = MaximiseOffset(backHeight, gui.offsetY);
        out.scaleX = gui.scaleX;
        out.scaleY = gui.scaleY;
    } else {
        // The GUI is fitted to the display rectangle. A 1280-wide rectangle with a GUI width of
        // 640 gives scale 2 and offset -640, so GUI x 0 and 640 land at -640 and 640.
        const DisplayRect rect = GR_Window_GetDisplayRect();
        const int dw = rect.right - rect.left, dh = rect.bottom - rect.top;
        out.scaleX = AxisScale(dw, gui.width);
        out.scaleY = AxisScale(dh, gui.height);
        out.offsetX = -std::floor(static_cast<float>(dw) * 0.5f);
        out.offsetY = -std::floor(static_cast<float>(dh) * 0.5f);
    }
    out.matrix = Matrix_Identity();
    out.matrix.m[0][0] = out.scaleX;
    out.matrix.m[1][1] = out.scaleY;
    out.matrix.m[3][0] = out.offsetX;
    out.matrix.m[3][1] = out.offsetY;
    out.matrix.m[3][2] = 1;
    out.inverse = Matrix_Identity();
    out.inverse.m[0][0] = 1 / out.scaleX;
    out.inverse.m[1][1] = 1 / out.scaleY;
    // Window pixels count from the top left corner, not from the middle, hence the extra half
    // buffer. With a 1920-wide buffer, scale 2 and offset -640, window x 320 maps to GUI 0 and
    // 1600 to 640.
    out.inverse.m[3][0] = -(static_cast<float>(backWidth) * 0.5f + out.offsetX) / out.scaleX;
    out.inverse.m[3][1] = -(static_cast<float>(backHeight) * 0.5f + out.offsetY) / out.scaleY;
    out.inverse.m[3][2] = -1;
    return out;
}

} // namespace

void GUI_UpdateTransformNow() {
    int width = 0, height = 0;
    GR_D3D_GetBackBufferSize(width, height);
    const GUIScale scale = GUI_ComputeScale(width, height);
    GR_D3D_SetTransform(0, scale.matrix);
    GR_GUI().windowToGUI = scale.inverse;
    const float halfW = static_cast<float>(width) * 0.5f, halfH = static_cast<float>(height) * 0.5f;
    // The buffer's edges in GUI units, rounded outwards so that partly covered units are not
    // culled.
    RoomDraw_SetViewBounds(ViewRect{static_cast<int>(std::floor((-halfW - scale.offsetX) / scale.scaleX)),
                                    static_cast<int>(std::floor((-halfH - scale.offsetY) / scale.scaleY)),
                                    static_cast<int>(std::ceil((halfW - scale.offsetX) / scale.scaleX)),
                                    static_cast<int>(std::ceil((halfH - scale.offsetY) / scale.scaleY))});
}

void GUI_SetProjection() {
    int width = 0, height = 0;
    GR_D3D_GetBackBufferSize(width, height);
    GR_D3D_SetViewport(0, 0, width, height);
    Matrix4 projection;
    // The negative height turns the y axis over, so GUI y grows downwards.
    Matrix_BuildOrtho(projection, static_cast<float>(width), -static_cast<float>(height), 1.0f, 32000.0f);
    GR_D3D_SetTransform(1, projection);
    GUI_UpdateTransformNow();
}
