/*
 * Keeps the shared drawing settings and hooks in function-local statics, each built on first use
 * and returned by reference, so every caller reads and changes the same object.
 */
#include "Files/Graphics/Graphics_Support.h"

ApplicationSurfaceState& GR_ApplicationSurface() {
    static ApplicationSurfaceState state;
    return state;
}

ViewScale& GR_ViewScale() {
    static ViewScale scale;
    return scale;
}

GUISettings& GR_GUI() {
    static GUISettings settings;
    return settings;
}

void GUI_ResetSettings() {
    GUISettings& gui = GR_GUI();
    gui.width = gui.height = -1;
    gui.offsetX = gui.offsetY = kGUINoOffset;
    gui.scaleX = gui.scaleY = 1.0f;
    gui.maximise = false;
}

GUIHooks& GUI_Hooks() {
    static GUIHooks hooks;
    return hooks;
}

// Without an installed hook this leaves the GUI settings as they are.
void GUI_UpdateTransform() {
    if (GUI_Hooks().updateTransform) GUI_Hooks().updateTransform();
}

CameraHooks& GR_Camera_Hooks() {
    static CameraHooks hooks;
    return hooks;
}
