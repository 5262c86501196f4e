/*
 * Keeps a table of eight lights and the device's fixed-function lights in step. The Light_ setters
 * write the table and then call their GR_Light_ counterparts, which touch only the device; without
 * a device the table is still updated. Batched vertices are drawn before a light changes, so they
 * keep the lighting they were queued under.
 */
#include "Files/Graphics_API/Graphics_Light.h"

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

namespace {

// The device, with the batch drawn under the old light state first; none without a device.
IDirect3DDevice9* FlushedDevice() {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (device) GraphicsFlush();
    return device;
}

// Red is the low byte: 0x0000FF gives (1, 0, 0). The colour's own top byte is ignored in favour of
// alpha.
D3DCOLORVALUE Channels(uint32_t colour, float alpha) {
    return {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha};
}

// The index wraps to 0..7 here and in Record, so 8 reaches light 0 in both the table and the
// device.
void SetLight(int index, const D3DLIGHT9& light) {
    if (IDirect3DDevice9* device = FlushedDevice()) device->SetLight(static_cast<DWORD>(index & 7), &light);
}

LightRecord& Record(int index) {
    return Light_Table().lights[index & 7];
}

void SetRecordColour(LightRecord& r, uint32_t colour) {
    const D3DCOLORVALUE c = Channels(colour, 1.0f);
    r.colour[0] = c.r, r.colour[1] = c.g, r.colour[2] = c.b, r.colour[3] = 1.0f;
}

} // namespace

void GR_Light_DefineAmbient(uint32_t colour) {
    IDirect3DDevice9* device = FlushedDevice();
    if (!device) return;
    // With a white material the lights' colours reach the surface unscaled.
    const D3DMATERIAL9 white{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 1};
    device->SetMaterial(&white);
    device->SetRenderState(D3DRS_AMBIENT, Colour_SwapRedBlue(colour));
}

void GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Direction = {dx, dy, dz};
    light.Diffuse = Channels(colour, 0);
    SetLight(index, light);
}

void GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Position = {x, y, z};
    light.Diffuse = Channels(colour, 0);
    light.Range = range;
    light.Attenuation0 = 1;
    // Brightness falls as 1 / (1 + distance / range): with range 10 it is 0.67 at distance 5 and
    // half at 10. A range of 0 or less avoids the division.
    light.Attenuation1 = range > 0 ? 1 / range : 0;
    SetLight(index, light);
}

void GR_Light_Enable(int index, bool enable) {
    if (IDirect3DDevice9* device = FlushedDevice())
        device->LightEnable(static_cast<DWORD>(index & 7), enable);
}

LightTable& Light_Table() {
    static LightTable table;
    return table;
}

void Light_SetAmbient(uint32_t colour) {
    Light_Table().ambient = colour;
    GR_Light_DefineAmbient(colour);
}

void Light_SetDirection(int index, float dx, float dy, float dz, uint32_t colour) {
    const Vec3 n = Vec3{dx, dy, dz}.Normalised();
    LightRecord& r = Record(index);
    // The record holds the direction towards the light, the device call below the direction the
    // light travels. The old enabled value is read before the record is overwritten, so redefining
    // a light does not switch it on or off.
    r = LightRecord{0, {-n.x, -n.y, -n.z, 1}, {}, {}, r.enabled};
    SetRecordColour(r, colour);
    GR_Light_DefineDirection(index, n.x, n.y, n.z, colour | 0xFF000000u);
}

void Light_SetPoint(int index, float x, float y, float z, float range, uint32_t colour) {
    LightRecord& r = Record(index);
    r = LightRecord{1, {}, {x, y, z, range}, {}, r.enabled};
    SetRecordColour(r, colour);
    GR_Light_DefinePoint(index, x, y, z, range, colour | 0xFF000000u);
}

void Light_SetEnabled(int index, bool enable) {
    // Stored as a number in the record, where later direction or point changes carry it over.
    Record(index).enabled = enable ? 1.0f : 0.0f;
    GR_Light_Enable(index, enable);
}

void Light_SetLighting(bool on) {
    Light_Table().lighting = on;
    GR_D3D_SetLighting(on);
}
