// The overlay's draw state and its initialisation.
#include <cmath>

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/DebugOverlay_Text.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {
constexpr int kViewSlot = 0, kProjectionSlot = 1, kWorldSlot = 2;
constexpr int kZEnable = 1, kCullMode = 8, kAlphaBlend = 12, kFogEnable = 13, kLighting = 21;
// States the overlay zeroes for its own drawing and puts back one by one. kAlphaBlend is not among
// them, because the overlay sets it to 1.
constexpr int kKeptStates[] = {kZEnable, kCullMode, kFogEnable, kLighting};

struct SavedDrawState {
    int states[std::size(kKeptStates)] = {};
    Matrix4 matrices[3] = {};
};

// There is a single save slot, so begin and end must alternate: a second begin before the end
// would overwrite the scene's saved states with the overlay's.
SavedDrawState& Saved() {
    static SavedDrawState saved;
    return saved;
}
} // namespace

void DebugOverlayInit() {
    TimingMarkers& m = TimingMarker_State();
    m.budget = 66666.664f;
    m.depth = 0;
    m.started = false;
    // Keeps a font already made. Without a device the texture stays null, and a later call can
    // still create it.
    if (!DebugFont_Texture() && GR_D3D_State().device) {
        TextureImageInfo info;
        DebugFont_Texture() = GR_BuiltinImages_CreateTexture(kBuiltinFontImage, info);
    }
    DebugFont_PublishLineHeight();
}

void DebugOverlay_Free() {
    GR_TextureObject_Free(DebugFont_Texture());
    // Init tests this pointer, so clearing it lets the next init build the font again.
    DebugFont_Texture() = nullptr;
}

void DebugOverlayBeginDraw() {
    GraphicsFlush(); // what is batched draws in the states it was batched under
    RenderStateManager& rs = GR_RenderStates();
    SavedDrawState& saved = Saved();
    rs.Push();
    for (size_t i = 0; i < std::size(kKeptStates); ++i) {
        saved.states[i] = rs.GetRenderState(kKeptStates[i]);
        rs.SetRenderState(kKeptStates[i], 0);
    }
    rs.SetRenderState(kAlphaBlend, 1);
    for (int slot = 0; slot < 3; ++slot)
        GR_D3D_GetTransform(slot, saved.matrices[slot]);
    const D3DDeviceState& d = GR_D3D_State();
    const float w = static_cast<float>(d.clientWidth), h = static_cast<float>(d.clientHeight);
    Matrix4 world = Matrix_Identity();
    // Puts window pixel (0, 0) at the top left corner: a 1280 by 720 window gives about -640.0008
    // and -359.9986.
    world.m[3][0] = std::trunc(-w / 2) - 1 / w;
    world.m[3][1] = std::trunc(-h / 2) + 1 / h;
    // Lies between the planes 1 and 32000 passed below, so the small overlay depths stay in range.
    world.m[3][2] = 16000;
    Matrix4 view;
    // The negative height makes y grow downwards, as window pixels do.
    Matrix_BuildOrtho(view, w, -h, 1, 32000);
    GR_D3D_SetTransform(kWorldSlot, world);
    GR_D3D_SetTransform(kViewSlot, view);
    GR_D3D_SetTransform(kProjectionSlot, Matrix_Identity());
}

void DebugOverlayEndDraw() {
    // The overlay's own batch must be drawn before its states and matrices are replaced.
    GraphicsFlush();
    RenderStateManager& rs = GR_RenderStates();
    const SavedDrawState& saved = Saved();
    for (size_t i = 0; i < std::size(kKeptStates); ++i)
        rs.SetRenderState(kKeptStates[i], saved.states[i]);
    // The saved projection already holds the half-pixel shift.
    TransformState& t = GR_Transform_State();
    // Switched off while the matrices go back, or the shift would be applied a second time; the
    // caller's setting follows afterwards.
    const bool halfPixel = t.halfPixel;
    t.halfPixel = false;
    for (int slot = 0; slot < 3; ++slot)
        GR_D3D_SetTransform(slot, saved.matrices[slot]);
    t.halfPixel = halfPixel;
    rs.Pop();
}
