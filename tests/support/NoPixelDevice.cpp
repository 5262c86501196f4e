/*
 * Implements the Direct3D 9 interfaces without drawing: resources live in plain memory, some state
 * is stored to be read back, and draw, clear and copy calls just report success. NoPixelDevices
 * puts MakeNoPixelInterface into D3D9_Factory while it is in scope; that interface creates
 * devices, and a device hands out surfaces, textures, buffers and programs. Objects start with one
 * reference that belongs to whoever asked for them, while devices and textures add or hold
 * references of their own. All devices share the g_presents counter.
 */
#include "support/NoPixelDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Shim/D3D9/D3D9.h"
#include "Shim/D3D9/GLDevice.h"

namespace tarn::test {
namespace {
// The values Direct3D 9 gives to D3DRTYPE_SURFACE and D3DRTYPE_TEXTURE; GetDesc reports them as
// the resource type.
constexpr D3DRESOURCETYPE kSurfaceResource = 1;
constexpr D3DRESOURCETYPE kTextureResource = 3;

// The presents made since the NoPixelDevices in scope was made.
int g_presents = 0;

// A new reference-counted object (the last Release deletes it).
template <typename T, typename... Args>
T* Made(Args&&... args) {
    // The unique_ptr gives up ownership at once, so from here on the reference count alone decides
    // how long the object lives.
    return std::make_unique<T>(std::forward<Args>(args)...).release();
}

// Passes the object's first reference to the caller. The object is made before out is checked, so
// with a null out it has to be released here or it would leak.
template <typename T>
HRESULT Hand(T* object, T** out) {
    if (!out) {
        object->Release();
        return D3DERR_INVALIDCALL;
    }
    *out = object;
    return D3D_OK;
}

// A block of pixels in memory in the format's own layout, made at the first lock (most textures of a
// game are never locked).
class Pixels {
public:
    Pixels(UINT width, UINT height, D3DFORMAT format) : width_(width), height_(height), format_(format) {
        const GLFormatInfo* info = GL_FindFormat(format);
        // The pitch is the bytes in one row. A format that GL_FindFormat does not know counts as 4
        // bytes per pixel, so a width of 10 gives 40.
        pitch_ = info ? GL_RowPitch(*info, static_cast<int>(width)) : static_cast<int>(width) * 4;
        // The format decides how many rows are stored, which need not be the height. At least one
        // is kept, even for a height of 0.
        rows_ = std::max(1, info ? GL_RowCount(*info, static_cast<int>(height)) : static_cast<int>(height));
    }
    HRESULT Lock(D3DLOCKED_RECT* locked, const RECT* rect) {
        if (!locked) return D3DERR_INVALIDCALL;
        // Filled with zeroes once and then kept, so a later lock sees what an earlier one wrote.
        if (bytes_.empty()) bytes_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(rows_), 0);
        // Derived from the pitch: 256 bytes over 64 pixels give 4. The max keeps a width of 0 from
        // dividing by zero.
        const int bytesPerPixel = pitch_ / std::max<int>(1, static_cast<int>(width_));
        // With a pitch of 256 and 4 bytes per pixel, a rect at left 2 and top 3 starts at 3 * 256
        // + 2 * 4 = 776. The pitch handed out stays that of the full row, so the caller steps down
        // the rows as in a lock of the whole block.
        const size_t offset =
            rect ? static_cast<size_t>(rect->top) * pitch_ + static_cast<size_t>(rect->left) * bytesPerPixel : 0;
        // Also refuses a block whose pitch is 0, since it has no bytes to point at.
        if (offset >= bytes_.size()) return D3DERR_INVALIDCALL;
        locked->Pitch = pitch_;
        locked->pBits = bytes_.data() + offset;
        return D3D_OK;
    }
    // Reports the width and height that were asked for, not the pitch and row count that size the
    // memory. Fields not set here are zero.
    void Describe(D3DSURFACE_DESC* desc, D3DRESOURCETYPE type, DWORD usage, D3DPOOL pool) const {
        *desc = {};
        desc->Format = format_;
        desc->Type = type;
        desc->Usage = usage;
        desc->Pool = pool;
        desc->Width = width_;
        desc->Height = height_;
    }

private:
    UINT width_, height_;
    D3DFORMAT format_;
    int pitch_ = 0;
    int rows_ = 1;
    // Empty until the first lock. The size does not change after that, so pointers from earlier
    // locks stay valid as long as the object lives.
    std::vector<uint8_t> bytes_;
};

// A block of pixels with its usage flags. It serves as render target, depth buffer, offscreen
// surface and level of a texture, and it reports the default pool in each of these roles.
class MemorySurface final : public IDirect3DSurface9 {
public:
    MemorySurface(UINT width, UINT height, D3DFORMAT format, DWORD usage)
        : pixels_(width, height, format), usage_(usage) {}
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        pixels_.Describe(desc, kSurfaceResource, usage_, D3DPOOL_DEFAULT);
        return D3D_OK;
    }
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) override { return pixels_.Lock(locked, rect); }
    // Nothing to write back: the lock handed out the storage itself.
    HRESULT UnlockRect() override { return D3D_OK; }

private:
    Pixels pixels_;
    DWORD usage_;
};

// Holds its own pixels and, apart from them, one surface of the same size. Bytes written through
// the texture's LockRect therefore do not appear in the surface that GetSurfaceLevel returns.
// Level numbers are ignored, so each level is described and locked at full size.
class MemoryTexture final : public IDirect3DTexture9 {
public:
    MemoryTexture(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool)
        : usage_(usage), pool_(pool), level_(Made<MemorySurface>(width, height, format, usage)), pixels_(width, height, format) {}
    // Gives up only the texture's own reference; a surface that a caller still holds outlives the
    // texture.
    ~MemoryTexture() override { level_->Release(); }
    HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        pixels_.Describe(desc, kTextureResource, usage_, pool_);
        return D3D_OK;
    }
    HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9** surface) override {
        if (!surface) return D3DERR_INVALIDCALL;
        // The caller gets a reference of its own and has to release it.
        level_->AddRef();
        *surface = level_;
        return D3D_OK;
    }
    HRESULT LockRect(UINT, D3DLOCKED_RECT* locked, const RECT* rect, DWORD) override {
        return pixels_.Lock(locked, rect);
    }
    HRESULT UnlockRect(UINT) override { return D3D_OK; }
    // Accepts the pixels and drops them, so a later lock does not show them.
    HRESULT WriteRect(UINT, const RECT*, const void*, int) override { return D3D_OK; }

private:
    DWORD usage_;
    D3DPOOL pool_;
    MemorySurface* level_;
    Pixels pixels_;
};

class MemoryVertexBuffer final : public IDirect3DVertexBuffer9 {
public:
    // Unlike Pixels, this allocates and zeroes its bytes at once. They are not resized afterwards,
    // so the vector also serves as the length that GetDesc reports.
    MemoryVertexBuffer(UINT length, DWORD usage, DWORD fvf) : bytes_(length), usage_(usage), fvf_(fvf) {}
    HRESULT Lock(UINT offset, UINT, void** data, DWORD) override {
        // An offset equal to the length passes, which lets an empty buffer be locked; the pointer
        // then has no bytes behind it.
        if (!data || offset > bytes_.size()) return D3DERR_INVALIDCALL;
        *data = bytes_.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override {
        if (!desc) return D3DERR_INVALIDCALL;
        *desc = {};
        desc->Usage = usage_;
        desc->Size = static_cast<UINT>(bytes_.size());
        desc->FVF = fvf_;
        return D3D_OK;
    }

private:
    std::vector<uint8_t> bytes_;
    DWORD usage_, fvf_;
};

class NoDeclaration final : public IDirect3DVertexDeclaration9 {};

class NoProgram final : public IDirect3DProgram9 {
public:
    // The list stays empty, so a search for a uniform finds nothing, whatever the shader source
    // declared.
    const std::vector<D3DProgramUniform>& Uniforms() const override { return uniforms_; }

private:
    std::vector<D3DProgramUniform> uniforms_;
};

// Holds a reference to what is set, as a device does.
template <typename T>
void Keep(T*& slot, T* object) {
    // AddRef has to come first: if the slot already holds this object by its last reference,
    // releasing first would delete it. A null object just empties the slot.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

// Stores what its getters read back: render states, transforms, viewport, targets and depth
// surface. Textures, vertex buffers and programs that are set get no reference from the device, so
// setting one does not keep it alive.
class NoPixelDevice final : public IDirect3DDevice9 {
public:
    explicit NoPixelDevice(const D3DPRESENT_PARAMETERS& params) { MakeBackBuffer(params); }
    bool DrawsPixels() const override { return false; }
    ~NoPixelDevice() override {
        // The type is spelled out because T cannot be deduced from nullptr.
        for (IDirect3DSurface9*& target : targets_) Keep<IDirect3DSurface9>(target, nullptr);
        Keep<IDirect3DSurface9>(depth_, nullptr);
        Keep<IDirect3DSurface9>(backBuffer_, nullptr);
    }

    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override {
        if (!params) return D3DERR_INVALIDCALL;
        // Replaces the back buffer, target 0 and the depth surface and resets the viewport.
        // Targets 1 to 3, render states and transforms keep their values. An old back buffer that
        // a caller still holds lives on, but the device no longer uses it.
        MakeBackBuffer(*params);
        return D3D_OK;
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override {
        ++g_presents;
        return D3D_OK;
    }
    HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override {
        if (!caps) return D3DERR_INVALIDCALL;
        // The same arguments as in the interface's GetDeviceCaps, so a game gets the same answer
        // before and after it creates the device.
        GL_FillCaps(*caps, 0, 8192);
        return D3D_OK;
    }
    HRESULT GetDisplayMode(UINT, D3DDISPLAYMODE* mode) override { return GL_DisplayMode(0, mode); }
    HRESULT GetRasterStatus(UINT, D3DRASTER_STATUS* status) override {
        if (!status) return D3DERR_INVALIDCALL;
        *status = {};
        return D3D_OK;
    }

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        renderStates_[state] = value;
        return D3D_OK;
    }
    // A state that was not set before reads as 0, not as its Direct3D default, because the map
    // adds a zero entry for it.
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override {
        if (!value) return D3DERR_INVALIDCALL;
        *value = renderStates_[state];
        return D3D_OK;
    }
    HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTexture(DWORD, IDirect3DBaseTexture9*) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override {
        if (!matrix) return D3DERR_INVALIDCALL;
        transforms_[type] = *matrix;
        return D3D_OK;
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override {
        if (!matrix) return D3DERR_INVALIDCALL;
        // A transform that was not set reads as the identity. Indexing the map, as GetRenderState
        // does, would give a matrix of zeroes.
        const auto found = transforms_.find(type);
        *matrix = found != transforms_.end() ? found->second : Identity();
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override {
        if (!viewport) return D3DERR_INVALIDCALL;
        viewport_ = *viewport;
        return D3D_OK;
    }
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override {
        if (!viewport) return D3DERR_INVALIDCALL;
        *viewport = viewport_;
        return D3D_OK;
    }
    HRESULT SetLight(DWORD, const D3DLIGHT9*) override { return D3D_OK; }
    HRESULT LightEnable(DWORD, BOOL) override { return D3D_OK; }
    HRESULT SetMaterial(const D3DMATERIAL9*) override { return D3D_OK; }

    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer9** vb,
                               void*) override {
        // T is named because the new object has the derived type and vb points to the interface
        // type, so the two would not agree on one T.
        return Hand<IDirect3DVertexBuffer9>(Made<MemoryVertexBuffer>(length, usage, fvf), vb);
    }
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9** decl) override {
        return Hand<IDirect3DVertexDeclaration9>(Made<NoDeclaration>(), decl);
    }
    HRESULT SetFVF(DWORD) override { return D3D_OK; }
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9*) override { return D3D_OK; }
    HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return D3D_OK; }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override { return D3D_OK; }
    HRESULT CreateProgram(const char*, const char*, IDirect3DProgram9** program, std::string*, int*) override {
        // Neither source text is read, so any shader succeeds, and the string and int outputs are
        // left as they were.
        return Hand<IDirect3DProgram9>(Made<NoProgram>(), program);
    }
    HRESULT SetProgram(IDirect3DProgram9*) override { return D3D_OK; }
    HRESULT SetProgramConstantF(IDirect3DProgram9*, UINT, const float*, UINT) override { return D3D_OK; }
    HRESULT SetProgramConstantI(IDirect3DProgram9*, UINT, const int*, UINT) override { return D3D_OK; }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) override { return D3D_OK; }

    HRESULT CreateTexture(UINT width, UINT height, UINT, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void*) override {
        // The level count is ignored: the texture has one surface, whatever number was asked for.
        return Hand<IDirect3DTexture9>(Made<MemoryTexture>(width, height, format, usage, pool), texture);
    }
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, int, DWORD, BOOL,
                               IDirect3DSurface9** surface, void*) override {
        // The usage flag is set here and not taken from the caller, so GetDesc can tell a render
        // target from a depth or plain surface.
        return Hand<IDirect3DSurface9>(Made<MemorySurface>(width, height, format, D3DUSAGE_RENDERTARGET), surface);
    }
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, int, DWORD, BOOL,
                                      IDirect3DSurface9** surface, void*) override {
        return Hand<IDirect3DSurface9>(Made<MemorySurface>(width, height, format, D3DUSAGE_DEPTHSTENCIL), surface);
    }
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL,
                                        IDirect3DSurface9** surface, void*) override {
        return Hand<IDirect3DSurface9>(Made<MemorySurface>(width, height, format, 0), surface);
    }
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override {
        // Indices 0 to 3 are valid and 4 is refused. A null surface empties the slot, and the
        // viewport stays as it was.
        if (index >= targets_.size()) return D3DERR_INVALIDCALL;
        Keep(targets_[index], surface);
        return D3D_OK;
    }
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override {
        // An empty slot is an error, not a null surface with a success code.
        if (!surface || index >= targets_.size() || !targets_[index]) return D3DERR_INVALIDCALL;
        targets_[index]->AddRef();
        *surface = targets_[index];
        return D3D_OK;
    }
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override {
        Keep(depth_, surface);
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override {
        if (!surface || !depth_) return D3DERR_INVALIDCALL;
        depth_->AddRef();
        *surface = depth_;
        return D3D_OK;
    }
    // There is one back buffer, so the chain and buffer numbers are ignored. It exists from the
    // constructor on and needs no null check here.
    HRESULT GetBackBuffer(UINT, UINT, int, IDirect3DSurface9** surface) override {
        if (!surface) return D3DERR_INVALIDCALL;
        backBuffer_->AddRef();
        *surface = backBuffer_;
        return D3D_OK;
    }
    HRESULT StretchRect(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*, DWORD) override {
        return D3D_OK;
    }
    // The destination is not touched: a test that reads pixels back finds what its memory held
    // before, zeroes at first.
    HRESULT GetRenderTargetData(IDirect3DSurface9*, IDirect3DSurface9*) override { return D3D_OK; }
    HRESULT UpdateTexture(IDirect3DBaseTexture9*, IDirect3DBaseTexture9*) override { return D3D_OK; }
    HRESULT UpdateSurface(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*) override {
        return D3D_OK;
    }

private:
    static D3DMATRIX Identity() {
        D3DMATRIX m{};
        m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1;
        return m;
    }
    // Shared by the constructor and Reset. Because Keep releases what a slot held, the first call
    // and a later one work alike.
    void MakeBackBuffer(const D3DPRESENT_PARAMETERS& params) {
        // A size of 0 becomes 1, so both surfaces have at least one pixel.
        const UINT width = std::max<UINT>(1, params.BackBufferWidth);
        const UINT height = std::max<UINT>(1, params.BackBufferHeight);
        IDirect3DSurface9* back = Made<MemorySurface>(width, height, D3DFMT_A8R8G8B8, D3DUSAGE_RENDERTARGET);
        Keep(backBuffer_, back);
        Keep(targets_[0], back);
        // The surface was made with one reference and the two Keeps raised it to three. Dropping
        // the maker's leaves two, one for backBuffer_ and one for targets_[0].
        back->Release();
        IDirect3DSurface9* depth = Made<MemorySurface>(width, height, D3DFMT_D24S8, D3DUSAGE_DEPTHSTENCIL);
        Keep(depth_, depth);
        depth->Release();
        // Covers the whole back buffer, with depth from 0 to 1.
        viewport_ = D3DVIEWPORT9{0, 0, width, height, 0, 1};
    }

    std::map<D3DRENDERSTATETYPE, DWORD> renderStates_;
    std::map<D3DTRANSFORMSTATETYPE, D3DMATRIX> transforms_;
    D3DVIEWPORT9 viewport_{};
    // Each slot that is not null owns one reference, which Keep adds and releases.
    std::array<IDirect3DSurface9*, 4> targets_{};
    IDirect3DSurface9* depth_ = nullptr;
    IDirect3DSurface9* backBuffer_ = nullptr;
};

// Presents a single adapter, number 0; queries for the identifier or caps of another one fail.
class NoPixelInterface final : public IDirect3D9Ex {
public:
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
        if (!id || adapter != 0) return D3DERR_INVALIDCALL;
        *id = {};
        std::snprintf(id->Driver, sizeof id->Driver, "no pixels");
        std::snprintf(id->Description, sizeof id->Description, "a device that draws no pixels");
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE, D3DCAPS9* caps) override {
        if (!caps || adapter != 0) return D3DERR_INVALIDCALL;
        GL_FillCaps(*caps, 0, 8192);
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        return GL_DisplayMode(static_cast<int>(adapter), mode);
    }
    HMONITOR GetAdapterMonitor(UINT adapter) override {
        // A made-up handle that is only good for telling adapter 0 from none; there is no monitor
        // object behind it.
        return adapter == 0 ? reinterpret_cast<HMONITOR>(uintptr_t{1}) : nullptr;
    }
    HRESULT CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL, int samples, DWORD* quality) override {
        // Written before the sample count is judged, so the caller gets 1 even when the count is
        // refused.
        if (quality) *quality = 1;
        // 0, 2 and 4 samples are offered; 8, for example, is not available.
        return (samples == 0 || samples == 2 || samples == 4) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device) override {
        // Both pointers are checked before the device is made, because its constructor reads the
        // parameters and the result needs a place to go.
        if (!params || !device) return D3DERR_INVALIDCALL;
        *device = Made<NoPixelDevice>(*params);
        return D3D_OK;
    }
};

IDirect3D9Ex* MakeNoPixelInterface() {
    return Made<NoPixelInterface>();
}
} // namespace

NoPixelDevices::NoPixelDevices() {
    // The factory is one global slot, and the counter restarts with it, so Presents counts from
    // this point on.
    D3D9_Factory() = MakeNoPixelInterface;
    g_presents = 0;
}

int NoPixelDevices::Presents() const {
    return g_presents;
}

NoPixelDevices::~NoPixelDevices() {
    // Clears the slot instead of putting back an earlier factory, so scopes of this type must not
    // be nested.
    D3D9_Factory() = nullptr;
}

} // namespace tarn::test
