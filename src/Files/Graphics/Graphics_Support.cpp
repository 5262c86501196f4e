#include "Files/Graphics/Graphics_Support.h"

ApplicationSurfaceState& GR_ApplicationSurface() {
    static ApplicationSurfaceState state;
    return state;
}

ViewScale& GR_ViewScale() {
    static ViewScale scale;
    return scale;
}

CameraHooks& GR_Camera_Hooks() {
    static CameraHooks hooks;
    return hooks;
}
