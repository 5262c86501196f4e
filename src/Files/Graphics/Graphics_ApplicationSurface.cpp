/*
 * Keeps the application surface in step with its settings and draws it scaled into a rectangle.
 * Upkeep works on shared state: the enabled flag and size, the surface's record with its id and
 * pending resize, and the device's windowed size. Drawing takes any surface id and asks
 * ApplicationSurface_Letterbox where the picture goes.
 */
#include "Files/Graphics/Graphics_ApplicationSurface.h"

#include <algorithm>

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Surface/Surface_Main.h"

void ApplicationSurface_Upkeep() {
    ApplicationSurfaceState& state = GR_ApplicationSurface();
    ApplicationSurfaceRecord& record = Surface_Application();
    if (!state.enabled) {
        // While disabled, the size follows the back buffer. Clearing inUse makes the next enabled
        // run take the previous size again instead of this one.
        GR_D3D_GetBackBufferSize(state.width, state.height);
        if (Surface_Exists(record.id)) Surface_Free(record.id, true);
        record.id = kNoApplicationSurface;
        state.inUse = false;
        return;
    }
    if (!state.inUse) {
        state.width = state.previousWidth;
        state.height = state.previousHeight;
    }
    // A zero-sized surface is never made (nor drawn): the room then draws into nothing.
    if ((record.id < 0 || !Surface_Exists(record.id)) && state.width > 0 && state.height > 0) {
        // Creation comes before the pending resize, which needs a surface to work on.
        record.id = Surface_Create(state.width, state.height, -1);
        record.width = state.width;
        record.height = state.height;
        D3DDeviceState& device = GR_D3D_State();
        device.windowedWidth = state.width;
        device.windowedHeight = state.height;
    }
    if (record.resizePending) {
        // Cleared before the attempt, so a failed resize is not repeated on the next run and the
        // old size stays in state.
        record.resizePending = false;
        if (Surface_Resize(record.id, record.pendingWidth, record.pendingHeight)) {
            state.width = record.pendingWidth;
            state.height = record.pendingHeight;
        }
    }
    state.inUse = true;
}

LetterboxRect ApplicationSurface_Letterbox(float surfaceWidth, float surfaceHeight, float x, float y, float width,
                                           float height, bool keepAspect) {
    LetterboxRect out{x, y, width, height};
    if (!keepAspect || surfaceWidth <= 0 || surfaceHeight <= 0) return out;
    const float ratio = surfaceWidth / surfaceHeight;
    // The rectangle is too tall: a 320x180 surface in 400x400 gets height 225 and moves down by
    // 87.5.
    if (height > width / ratio) {
        out.height = surfaceHeight / surfaceWidth * width;
        out.y += (height - out.height) * 0.5f;
    } else if (width / ratio > height) {
        // The rectangle is too wide: a 200x200 surface in 400x100 gets width 100 and moves right
        // by 150. With equal ratios neither branch runs.
        out.width = height * ratio;
        out.x += (width - out.width) * 0.5f;
    }
    return out;
}

void Draw_ApplicationSurface(int surface, float x, float y, float width, float height, bool keepAspect,
                             bool resetStates) {
    // Sends out what was batched earlier, before the state changes below could affect it.
    GraphicsFlush();
    const int w = Surface_GetWidth(surface), h = Surface_GetHeight(surface);
    if (Surface_GetTexture(surface) < 0 || w <= 0 || h <= 0) return;
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (resetStates && device) {
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ZENABLE, FALSE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        device->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    }
    const LetterboxRect box = ApplicationSurface_Letterbox(static_cast<float>(w), static_cast<float>(h), x, y, width,
                                                           height, keepAspect);
    Surface_DrawStretched(surface, box.x, box.y, box.width, box.height, 0xFFFFFF, 1.0f);
    // The stretched draw must go out while the states set above still hold.
    GraphicsFlush();
    // The states were set on the device directly, behind the back of GR_RenderStates, so what it
    // remembers may no longer match. The former values are not put back here.
    if (resetStates) GR_RenderStates().Invalidate();
}
