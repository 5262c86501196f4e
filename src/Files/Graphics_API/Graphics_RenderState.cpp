/*
 * Keeps a cache of Direct3D 9 render and sampler states and sends only the differences. Setters
 * change the requested values and mark dirty bits; Flush passes the marked ones through the Apply
 * functions, which translate them into Direct3D values, and then records them as the device's.
 * Push and Pop save and restore requested values, so they too reach the device only at a flush.
 * The older setters below work through the same manager and keep extra flags in one shared record,
 * which the state stack does not cover.
 */
#include "Files/Graphics_API/Graphics_RenderState.h"

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

#include <bit>
#include <cstring>

namespace {

constexpr int FloatBits(float f) {
    return std::bit_cast<int>(f);
}

// The position in the list is the cached index, so it must stay in step with kDeviceState. For
// example, entries 6 and 7 hold 5 and 6, source alpha and inverse source alpha, and entry 24 holds
// 15, all four colour channels.
constexpr int kRenderDefaults[RenderStateManager::kRenderStates] = {
    0, 0, 3, 2, 1, 0,  5, 6, 0, 4, 0, 5, 1,  0,  0, 0, 1, 0, FloatBits(1.0f),
    0, 0, 0, 0, 3, 15, 0, 1, 1, 1, 8, 0, -1, -1, 0, 5, 6};
// One stage's values, repeated for every stage. The first four are the magnify and minify filters
// and the two address modes; the later ones are cached, but GR_D3D_ApplySamplerState does not send
// them.
constexpr int kSamplerDefaults[RenderStateManager::kSamplerIndices] = {1, 1,  0, 0, 1, 0, FloatBits(16.0f),
                                                                       0, 16, 2};

// The cached index of each render state and the Direct3D state it is sent as (0: kept, not sent).
constexpr D3DRENDERSTATETYPE kDeviceState[RenderStateManager::kRenderStates] = {
    D3DRENDERSTATETYPE(0),  D3DRS_ZENABLE,         D3DRS_FILLMODE,        D3DRS_SHADEMODE,
    D3DRS_ZWRITEENABLE,     D3DRS_ALPHATESTENABLE, D3DRS_SRCBLEND,        D3DRS_DESTBLEND,
    D3DRS_CULLMODE,         D3DRS_ZFUNC,           D3DRS_ALPHAREF,        D3DRS_ALPHAFUNC,
    D3DRS_ALPHABLENDENABLE, D3DRS_FOGENABLE,       D3DRENDERSTATETYPE(0), D3DRS_FOGCOLOR,
    D3DRS_FOGTABLEMODE,     D3DRS_FOGSTART,        D3DRS_FOGEND,          D3DRENDERSTATETYPE(0),
    D3DRS_RANGEFOGENABLE,   D3DRS_LIGHTING,        D3DRENDERSTATETYPE(0), D3DRS_FOGVERTEXMODE,
    D3DRS_COLORWRITEENABLE, D3DRS_STENCILENABLE,   D3DRS_STENCILFAIL,     D3DRS_STENCILZFAIL,
    D3DRS_STENCILPASS,      D3DRS_STENCILFUNC,     D3DRS_STENCILREF,      D3DRS_STENCILMASK,
    D3DRS_STENCILWRITEMASK, D3DRENDERSTATETYPE(0), D3DRENDERSTATETYPE(0), D3DRENDERSTATETYPE(0)};

// The cached index of a Direct3D render state.
constexpr int Index(D3DRENDERSTATETYPE state) {
    // Unsent entries are stored as 0, so this is meant for real Direct3D states; one that is not
    // in the table gives -1.
    for (int i = 0; i < RenderStateManager::kRenderStates; ++i)
        if (kDeviceState[i] == state) return i;
    return -1;
}

// These four helpers let through numbers that already match Direct3D's enumerations and turn the
// rest into one fallback: always for comparisons, keep for stencil operations, linear for fog and
// zero for blend factors. A comparison of 0 or 12 becomes 8.
int CompareFunc(int v) {
    return (v >= 1 && v <= 7) ? v : 8;
}
int StencilOperation(int v) {
    return (v >= 2 && v <= 8) ? v : 1;
}
int FogMode(int v) {
    return (v >= 0 && v <= 2) ? v : 3;
}
int BlendFactor(int v) {
    return (v >= 2 && v <= 17) ? v : 1;
}

// Turns a cached value into the one Direct3D expects. An index without a case passes its value
// unchanged, which suits switches, colours, masks and float bits.
DWORD Translate(int index, int v) {
    switch (index) {
    case 2:
        return v == 1 ? D3DFILL_POINT : v == 2 ? D3DFILL_WIREFRAME : D3DFILL_SOLID;
    case 3:
        return v == 1 ? D3DSHADE_FLAT : D3DSHADE_GOURAUD;
    case 6:
    case 7:
        return static_cast<DWORD>(BlendFactor(v));
    case 8:
        // Cached culling numbers are one below Direct3D's: 0 is none (1), 1 is clockwise (2) and 2
        // is counter-clockwise (3).
        return v == 1 ? D3DCULL_CW : v == 2 ? D3DCULL_CCW : D3DCULL_NONE;
    case 9:
    case 11:
    case 29:
        return static_cast<DWORD>(CompareFunc(v));
    case 16:
    case 23:
        return static_cast<DWORD>(FogMode(v));
    case 24:
        return static_cast<DWORD>(v & 15);
    case 26:
    case 27:
    case 28:
        return static_cast<DWORD>(StencilOperation(v));
    default:
        return static_cast<DWORD>(v);
    }
}

} // namespace

RenderStateManager& GR_RenderStates() {
    static RenderStateManager manager;
    return manager;
}

LegacyStateFlags& GR_LegacyStates() {
    static LegacyStateFlags flags{
        {1, 1, 1, 1, 1, 1, 1, 1}, {}, true, true, false, 0, 0.0f, 1.0f, false, 1.0f, 32000.0f, false};
    return flags;
}

// Resets the cache without touching the device; the values go out with a later Flush. Saved states
// on the stack are dropped.
void RenderStateManager::SetDefaults() {
    for (int i = 0; i < kRenderStates; ++i)
        deviceRender_[i] = requestedRender_[i] = kRenderDefaults[i];
    for (int i = 0; i < kSamplerStates; ++i)
        deviceSampler_[i] = requestedSampler_[i] = kSamplerDefaults[i % kSamplerIndices];
    // Both copies now agree, so comparing them would find nothing to send; the bits are set by
    // hand instead.
    renderDirty_ = (uint64_t{1} << kRenderStates) - 1;
    samplerDirty_[0] = ~uint64_t{0};
    // The sampler bits span two words, and this shift is valid only while kSamplerStates lies
    // between 64 and 127.
    samplerDirty_[1] = (uint64_t{1} << (kSamplerStates - 64)) - 1;
    anyDirty_ = true;
    depth_ = 0;
    LegacyStateFlags& legacy = GR_LegacyStates();
    legacy.fogEnabled = false;
    legacy.fogColour = 0;
    legacy.fogStart = 0.0f;
    legacy.fogEnd = 1.0f;
    legacy.perspective = legacy.hidden = true;
    std::memset(legacy.interpolation, 1, sizeof legacy.interpolation);
    std::memset(legacy.repeat, 0, sizeof legacy.repeat);
}

// Keeps the rule that a bit is set when the requested value differs from the device's. If the
// device has 1, asking for 0 sets the bit and asking for 1 again clears it, so nothing is sent.
// The caller refreshes anyDirty_ afterwards.
void RenderStateManager::Request(int& requested, int device, int value, uint64_t& mask, uint64_t bit) {
    requested = value;
    if (value == device)
        mask &= ~bit;
    else
        mask |= bit;
}

void RenderStateManager::SetRenderState(int index, int value) {
    if (index < 0 || index >= kRenderStates || requestedRender_[index] == value) return;
    Request(requestedRender_[index], deviceRender_[index], value, renderDirty_, uint64_t{1} << index);
    UpdateAnyDirty();
}

void RenderStateManager::SetSamplerState(int stage, int index, int value) {
    if (stage < 0 || stage >= kStages || index < 0 || index >= kSamplerIndices) return;
    // Stages lie one after another in a flat array; slot 65, for instance, is bit 1 of the second
    // dirty word.
    const int n = stage * kSamplerIndices + index;
    if (requestedSampler_[n] == value) return;
    Request(requestedSampler_[n], deviceSampler_[n], value, samplerDirty_[n / 64], uint64_t{1} << (n % 64));
    UpdateAnyDirty();
}

// Gives the requested value, which may not have reached the device yet. An index out of range
// gives 0, which can also be a real value.
int RenderStateManager::GetRenderState(int index) const {
    return (index >= 0 && index < kRenderStates) ? requestedRender_[index] : 0;
}

int RenderStateManager::GetSamplerState(int stage, int index) const {
    if (stage < 0 || stage >= kStages || index < 0 || index >= kSamplerIndices) return 0;
    return requestedSampler_[stage * kSamplerIndices + index];
}

void RenderStateManager::Push() {
    // With a full stack nothing is saved and the depth stays as it is.
    if (depth_ == kStackDepth) {
        ErrorConsole->Output("GPU state stack has run out of space\n");
        return;
    }
    stack_[depth_].render = requestedRender_;
    stack_[depth_].sampler = requestedSampler_;
    ++depth_;
}

void RenderStateManager::Pop() {
    if (depth_ > 0)
        --depth_;
    else
        ErrorConsole->Output("Attempting to drop below bottom of GPU state stack\n");
    const Saved& saved = stack_[depth_];
    // Goes through Request rather than copying the arrays, so that the dirty bits stay right
    // against what the device has now, which may have changed since the Push.
    for (int i = 0; i < kRenderStates; ++i) {
        if (saved.render[i] != requestedRender_[i])
            Request(requestedRender_[i], deviceRender_[i], saved.render[i], renderDirty_, uint64_t{1} << i);
    }
    for (int n = 0; n < kSamplerStates; ++n) {
        if (saved.sampler[n] != requestedSampler_[n])
            Request(requestedSampler_[n], deviceSampler_[n], saved.sampler[n], samplerDirty_[n / 64],
                    uint64_t{1} << (n % 64));
    }
    UpdateAnyDirty();
}

// Sends the marked states in index order and clears the marks.
void RenderStateManager::Flush() {
    if (renderDirty_) {
        for (int i = 0; i < kRenderStates; ++i) {
            if (!(renderDirty_ & (uint64_t{1} << i))) continue;
            GR_D3D_ApplyRenderState(i, requestedRender_[i]);
            // Recorded even for an index that has no Direct3D state, such as 34, so that its bit
            // does not come back.
            deviceRender_[i] = requestedRender_[i];
        }
        renderDirty_ = 0;
    }
    if (samplerDirty_[0] || samplerDirty_[1]) {
        for (int n = 0; n < kSamplerStates; ++n) {
            if (!(samplerDirty_[n / 64] & (uint64_t{1} << (n % 64)))) continue;
            GR_D3D_ApplySamplerState(n / kSamplerIndices, n % kSamplerIndices, requestedSampler_[n]);
            deviceSampler_[n] = requestedSampler_[n];
        }
        samplerDirty_[0] = samplerDirty_[1] = 0;
    }
    anyDirty_ = false;
}

// Sends the render states again even where the cache believes the device has them, for use when
// the device's own state can no longer be relied on.
void RenderStateManager::Invalidate() {
    renderDirty_ = (uint64_t{1} << kRenderStates) - 1;
    // The low kSamplerIndices bits are stage 0. They are added with |= so that changes pending on
    // other stages are kept and go out in the same flush.
    samplerDirty_[0] |= (uint64_t{1} << kSamplerIndices) - 1;
    anyDirty_ = true;
    Flush();
}

// Copies the requested values of indices 1 to 35, leaving out index 0. out must have room for 140
// bytes; the return value counts integers, not bytes.
int RenderStateManager::WriteState(void* out) const {
    std::memcpy(out, &requestedRender_[1], 35 * sizeof(int32_t));
    return 35;
}

// Writes to the device at once, past the cache. Without a device, or for an index that is only
// cached, it does nothing.
void GR_D3D_ApplyRenderState(int index, int value) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device || index < 0 || index >= RenderStateManager::kRenderStates || kDeviceState[index] == 0)
        return;
    device->SetRenderState(kDeviceState[index], Translate(index, value));
}

void GR_D3D_ApplySamplerState(int stage, int index, int value) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device || stage < 0 || stage > 7 || index < 0 || index > 3) return;
    static constexpr D3DSAMPLERSTATETYPE kTypes[] = {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_ADDRESSU,
                                                     D3DSAMP_ADDRESSV};
    // Filters are linear for 1 and point otherwise; address modes clamp for any value but 0, so
    // repeating is stored as 0.
    const DWORD translated = index < 2 ? (value == 1 ? D3DTEXF_LINEAR : D3DTEXF_POINT)
                                       : (value != 0 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
    device->SetSamplerState(static_cast<DWORD>(stage), kTypes[index], translated);
}

// Legacy setters.

void GR_D3D_SetBlendModeExt(int source, int destination) {
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(6, source);
    rs.SetRenderState(7, destination);
    // The factors are kept a second time under 34 and 35, which have no Direct3D state; they are
    // visible to GetRenderState and WriteState.
    rs.SetRenderState(34, source);
    rs.SetRenderState(35, destination);
}

// The pairs are Direct3D blend factors. Mode 1 adds the source times its alpha to the destination,
// mode 2 weighs the destination by the inverse source colour, mode 3 does that with no source
// added, and any other mode is ordinary alpha blending.
void GR_D3D_SetBlendMode(int mode) {
    switch (mode) {
    case 1:
        GR_D3D_SetBlendModeExt(5, 2);
        break;
    case 2:
        GR_D3D_SetBlendModeExt(5, 4);
        break;
    case 3:
        GR_D3D_SetBlendModeExt(1, 4);
        break;
    default:
        GR_D3D_SetBlendModeExt(5, 6);
        break;
    }
}

void GR_D3D_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
    // The bits match Direct3D's channel mask: red and alpha alone give 1 + 8 = 9.
    GR_RenderStates().SetRenderState(24, red * 1 + green * 2 + blue * 4 + alpha * 8);
}

void GR_D3D_SetCulling(bool flag) {
    GR_RenderStates().SetRenderState(8, flag ? 2 : 0);
}

void GR_D3D_SetHidden(bool flag) {
    GR_LegacyStates().hidden = flag;
    // The depth test is on only in 3D mode. The wish is stored in the flag either way, so it is
    // not lost while 3D mode is off.
    GR_RenderStates().SetRenderState(1, (GR_LegacyStates().mode3D && flag) ? 1 : 0);
}

void GR_D3D_SetLighting(bool flag) {
    GR_RenderStates().SetRenderState(21, flag);
}
void GR_D3D_SetShading(bool flag) {
    GR_RenderStates().SetRenderState(3, flag ? 2 : 1);
}
void GR_D3D_SetZWriteEnable(bool flag) {
    GR_RenderStates().SetRenderState(4, flag);
}

void GR_D3D_SetAlphaTest(bool flag) {
    if (GR_D3D_State().device) GR_RenderStates().SetRenderState(5, flag);
}

bool GR_D3D_GetAlphaTest() {
    return GR_RenderStates().GetRenderState(5) != 0;
}
void GR_D3D_SetAlphaTestRef(int value) {
    GR_RenderStates().SetRenderState(10, value);
}
int GR_D3D_GetAlphaTestRef() {
    return GR_RenderStates().GetRenderState(10);
}
void GR_D3D_SetPerspective(bool flag) {
    GR_LegacyStates().perspective = flag;
}

// Stores the settings first, as GR_D3D_UpdateFogRange reads them back from the legacy flags. When
// fog is switched off, only the enable state is sent on to the manager; colour and range stay in
// the flags.
void GR_D3D_SetFog(bool enable, int colour, int start, int end) {
    LegacyStateFlags& legacy = GR_LegacyStates();
    RenderStateManager& rs = GR_RenderStates();
    legacy.fogEnabled = enable;
    legacy.fogColour = Colour_ToARGB(static_cast<uint32_t>(colour), 255);
    // The distances are cut to 16 signed bits, so 40000 becomes -25536.
    legacy.fogStart = static_cast<float>(static_cast<int16_t>(start));
    legacy.fogEnd = static_cast<float>(static_cast<int16_t>(end));
    if (!enable) {
        rs.SetRenderState(13, 0);
        return;
    }
    rs.SetRenderState(13, 1);
    const DWORD raster = GR_D3D_State().caps.RasterCaps;
    // Table fog is preferred, with linear mode (3). Vertex fog is the second choice and also turns
    // on range-based distance. A device with neither has fog switched off again, in the flag as
    // well.
    if (raster & D3DPRASTERCAPS_FOGTABLE) {
        rs.SetRenderState(16, 3);
    } else if (raster & D3DPRASTERCAPS_FOGVERTEX) {
        rs.SetRenderState(23, 3);
        rs.SetRenderState(20, 1);
    } else {
        legacy.fogEnabled = false;
        rs.SetRenderState(13, 0);
        return;
    }
    rs.SetRenderState(15, static_cast<int>(legacy.fogColour));
    GR_D3D_UpdateFogRange();
}

// Has to run again whenever the depth range or orthoRange changes, because the states hold results
// worked out from them.
void GR_D3D_UpdateFogRange() {
    const LegacyStateFlags& legacy = GR_LegacyStates();
    RenderStateManager& rs = GR_RenderStates();
    if (legacy.orthoRange) {
        // Fog distances become fractions of the depth range: with near 100 and far 1100, a start
        // of 350 gives 0.25 and an end of 600 gives 0.5.
        const double range = static_cast<double>(legacy.farDepth) - legacy.nearDepth;
        rs.SetRenderState(17, FloatBits(static_cast<float>(
                                  (legacy.fogStart - static_cast<double>(legacy.nearDepth)) / range)));
        rs.SetRenderState(18, FloatBits(static_cast<float>(
                                  (legacy.fogEnd - static_cast<double>(legacy.nearDepth)) / range)));
    } else {
        rs.SetRenderState(17, FloatBits(legacy.fogStart));
        rs.SetRenderState(18, FloatBits(legacy.fogEnd));
    }
}

void GR_D3D_SetInterpolationExt(int stage, bool flag) {
    if (stage < 0 || stage > 7) return;
    // The flag is what GR_D3D_GetInterpolation reads. A direct SetSamplerState or a Pop changes
    // the sampler but not this flag.
    GR_LegacyStates().interpolation[stage] = flag;
    GR_RenderStates().SetSamplerState(stage, 0, flag ? 1 : 0);
    GR_RenderStates().SetSamplerState(stage, 1, flag ? 1 : 0);
}

void GR_D3D_SetInterpolation(bool flag) {
    for (int stage = 0; stage < 8; ++stage)
        GR_D3D_SetInterpolationExt(stage, flag);
}

void GR_D3D_SetRepeatExt(int stage, bool flag) {
    if (stage < 0 || stage > 7) return;
    GR_LegacyStates().repeat[stage] = flag;
    // The sense is reversed here, since the cached address mode is 0 for wrap and 1 for clamp.
    GR_RenderStates().SetSamplerState(stage, 2, flag ? 0 : 1);
    GR_RenderStates().SetSamplerState(stage, 3, flag ? 0 : 1);
}

void GR_D3D_SetRepeat(bool flag) {
    for (int stage = 0; stage < 8; ++stage)
        GR_D3D_SetRepeatExt(stage, flag);
}

// Answers for stage 0 alone; stages set one by one may differ.
bool GR_D3D_GetInterpolation() {
    return GR_LegacyStates().interpolation[0] != 0;
}
bool GR_D3D_GetRepeat() {
    return GR_LegacyStates().repeat[0] != 0;
}

void GR_D3D_SetTextureBlending(bool flag) {
    // Drawn first, so that vertices already batched keep the blending they were given under.
    GraphicsFlush();
    GR_D3D_SetTextureStageBlend(flag);
}

// Tells whether a source pixel with alpha 0 leaves the target unchanged under the requested
// states. Source alpha as the factor removes its colour, and a destination factor of one or
// inverse source alpha keeps the target whole. Stencil must be off, and depth testing or depth
// writing too, because a clear pixel could still change those buffers. Blend mode 1 and the
// ordinary mode meet the blend condition; modes 2 and 3 do not.
bool GR_D3D_ClearTexelsLeaveNoMark() {
    constexpr int kMagnifyFilter = 0, kMinifyFilter = 1, kLinear = 1; // sampler indices and value
    const RenderStateManager& rs = GR_RenderStates();
    const auto is = [&rs](int index, DWORD value) { return static_cast<DWORD>(rs.GetRenderState(index)) == value; };
    constexpr int kSource = Index(D3DRS_SRCBLEND), kDestination = Index(D3DRS_DESTBLEND);
    return rs.GetSamplerState(0, kMagnifyFilter) == kLinear && rs.GetSamplerState(0, kMinifyFilter) == kLinear &&
           !is(Index(D3DRS_ALPHABLENDENABLE), 0) && is(kSource, D3DBLEND_SRCALPHA) &&
           (is(kDestination, D3DBLEND_ONE) || is(kDestination, D3DBLEND_INVSRCALPHA)) &&
           is(Index(D3DRS_ALPHATESTENABLE), 0) && is(Index(D3DRS_STENCILENABLE), 0) &&
           (is(Index(D3DRS_ZENABLE), 0) || is(Index(D3DRS_ZWRITEENABLE), 0));
}
