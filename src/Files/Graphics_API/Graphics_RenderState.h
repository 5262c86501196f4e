// The render-state cache: the requested values of every GPU state the runner exposes, the values the
// device last received, and the stack of saved sets. Only dirty states reach the device, at a flush.
#pragma once

#include <array>
#include <cstdint>

class IBuffer;

class RenderStateManager {
public:
    static constexpr int kRenderStates = 36;
    static constexpr int kStages = 8;
    static constexpr int kSamplerIndices = 10;
    static constexpr int kSamplerStates = kStages * kSamplerIndices;
    static constexpr int kStackDepth = 32;

    RenderStateManager() { SetDefaults(); }
    void SetDefaults();
    void SetRenderState(int index, int value);
    void SetSamplerState(int stage, int index, int value);
    int GetRenderState(int index) const;
    int GetSamplerState(int stage, int index) const;
    void Push();
    void Pop();
    void Flush();
    void Invalidate();
    // Requested render states 1 to 35 as 35 consecutive 4-byte values; returns 35.
    int WriteState(void* out) const;
    bool AnyDirty() const { return anyDirty_; }
    int StackDepth() const { return depth_; }

private:
    struct Saved {
        std::array<int, kRenderStates> render;
        std::array<int, kSamplerStates> sampler;
    };
    void Request(int& requested, int device, int value, uint64_t& mask, uint64_t bit);
    void UpdateAnyDirty() { anyDirty_ = renderDirty_ != 0 || samplerDirty_[0] != 0 || samplerDirty_[1] != 0; }

    uint64_t renderDirty_ = 0;
    uint64_t samplerDirty_[2] = {0, 0}; // 80 bits
    std::array<int, kRenderStates> deviceRender_{}, requestedRender_{};
    std::array<int, kSamplerStates> deviceSampler_{}, requestedSampler_{};
    bool anyDirty_ = false;
    std::array<Saved, kStackDepth> stack_{};
    int depth_ = 0;
};

RenderStateManager& GR_RenderStates();

// The legacy setter state beside the manager.
struct LegacyStateFlags {
    uint8_t interpolation[8];
    uint8_t repeat[8];
    bool perspective, hidden, fogEnabled;
    uint32_t fogColour;
    float fogStart, fogEnd;
    bool orthoRange;
    float nearDepth, farDepth;
    bool mode3D;
};
LegacyStateFlags& GR_LegacyStates();

// Sends one state to the device with its translation (indices kept, not sent make no call).
void GR_D3D_ApplyRenderState(int index, int value);
void GR_D3D_ApplySamplerState(int stage, int index, int value);

void GR_D3D_SetBlendModeExt(int source, int destination);
void GR_D3D_SetBlendMode(int mode);
void GR_D3D_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);
void GR_D3D_SetCulling(bool flag);
void GR_D3D_SetHidden(bool flag);
void GR_D3D_SetLighting(bool flag);
void GR_D3D_SetShading(bool flag);
void GR_D3D_SetZWriteEnable(bool flag);
void GR_D3D_SetAlphaTest(bool flag);
bool GR_D3D_GetAlphaTest();
void GR_D3D_SetAlphaTestRef(int value);
int GR_D3D_GetAlphaTestRef();
void GR_D3D_SetPerspective(bool flag);
void GR_D3D_SetFog(bool enable, int colour, int start, int end);
void GR_D3D_UpdateFogRange();
void GR_D3D_SetInterpolation(bool flag);
void GR_D3D_SetInterpolationExt(int stage, bool flag);
void GR_D3D_SetRepeat(bool flag);
void GR_D3D_SetRepeatExt(int stage, bool flag);
bool GR_D3D_GetInterpolation();
bool GR_D3D_GetRepeat();
void GR_D3D_SetTextureBlending(bool flag);

// Whether, under the requested states, a fragment of clear texels (alpha 0) that the fixed-function
// stage draws leaves every buffer as it was: stage 0 samples linearly (both filters), so the alpha
// sampled among clear texels is 0, and the stage gives it alpha 0 (texture alpha times vertex alpha,
// or texture alpha alone); blending is on with source alpha onto one or inverse source alpha, so
// colour and alpha stay; and there is no alpha test, no stencil and no depth write. A game shader or
// corner ids are for the caller to rule out. Point sampling is left out:
// where a pixel's centre falls on the edge between two texels the rasteriser's rounding picks one of
// them, so a quad whose corners moved may pick the other.
bool GR_D3D_ClearTexelsLeaveNoMark();
