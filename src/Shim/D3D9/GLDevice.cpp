#include "Shim/D3D9/GLDevice.h"

#include "Shim/Win32/Win32Window.h"
#include "Shim/Win32/Win32WindowSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Drawing into, copying or reading a texture's level: its owed texels come first, then its owed mip
// chain, which reading level 0 leaves owed. False when the texture's texels could not be made.
bool SettleMipsOf(const GLSurface* surface, bool readingLevelZero = false) {
    if (!surface) return true;
    GLTexture* const texture = surface->Texture();
    if (!texture) return true;
    if (!texture->SettleTexels()) return false;
    if (!readingLevelZero && texture->MipsOwed()) texture->SettleMips();
    return true;
}

D3DMATRIX Identity() {
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    default:
        return primitives + 2;
    }
}

} // namespace

ULONG D3D9Unknown::Release() {
    const ULONG left = --refs_;
    if (left == 0) std::unique_ptr<D3D9Unknown> owner(this);
    return left;
}

GLDevice* GLDevice::Create(HWND window, const D3DPRESENT_PARAMETERS& params, HRESULT* result) {
    auto device = std::make_unique<GLDevice>();
    if (!device->Init(window, params)) {
        *result = D3DERR_NOTAVAILABLE;
        return nullptr;
    }
    *result = D3D_OK;
    return device.release();
}

bool GLDevice::Init(HWND window, const D3DPRESENT_PARAMETERS& params) {
    window_ = Win32_GetSDLWindow(window);
    if (!window_) return false;
    hwnd_ = window;
    Win32_RequestGLFramebuffer();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || !GL_Load(GL())) return false;
    MakeCurrent();
    GLApi& gl = GL();
    depthRemap_ = gl.ClipControl == nullptr;
    if (gl.ClipControl) gl.ClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    if (!fixed_.Build(depthRemap_)) return false;
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenFramebuffers(1, &readScratch_);
    gl.GenFramebuffers(1, &drawScratch_);
    gl.GenBuffers(1, &streamBuffer_);
    gl.GenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    for (GLuint unit = 0; unit < samplers_.size(); ++unit)
        gl.BindSampler(unit, samplers_[unit]);
    gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION); // Direct3D's flat shading takes the first vertex
    Win32_DrawableSize(window_, presentedWidth_, presentedHeight_); // the framebuffer's size now
    params_ = params;
    if (!MakeBackBuffer(params_)) return false;
    SDL_GL_SetSwapInterval(params_.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    Win32_SetFullscreen(hwnd_, !params_.Windowed);
    ResetStates();
    return true;
}

GLDevice::~GLDevice() {
    if (!context_) return;
    MakeCurrent();
    D3D9_SafeRelease(backBuffer_);
    D3D9_SafeRelease(autoDepth_);
    D3D9_SafeRelease(resolvedBackBuffer_);
    for (GLSurface*& t : targets_)
        D3D9_SafeRelease(t);
    D3D9_SafeRelease(depth_);
    for (GLTexture*& t : textures_)
        D3D9_SafeRelease(t);
    D3D9_SafeRelease(stream_);
    D3D9_SafeRelease(declaration_);
    D3D9_SafeRelease(program_);
    // Resources the runner still holds lose their OpenGL objects now.
    const std::set<GLResource*> left = resources_;
    for (GLResource* r : left)
        r->Orphan();
    GLApi& gl = GL();
    fixed_.Destroy();
    gl.DeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    gl.DeleteBuffers(1, &streamBuffer_);
    if (sequenceBuffer_) gl.DeleteBuffers(1, &sequenceBuffer_);
    for (const TargetSet& set : targetSets_)
        gl.DeleteFramebuffers(1, &set.framebuffer);
    targetSets_.clear();
    const GLuint fbos[] = {readScratch_, drawScratch_};
    gl.DeleteFramebuffers(2, fbos);
    gl.DeleteVertexArrays(1, &vao_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (rebindWindow_) SDL_DestroyWindow(rebindWindow_);
}

void GLDevice::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

bool GLDevice::MakeBackBuffer(const D3DPRESENT_PARAMETERS& params) {
    D3D9_SafeRelease(backBuffer_);
    D3D9_SafeRelease(autoDepth_);
    D3D9_SafeRelease(resolvedBackBuffer_);
    int width = static_cast<int>(params.BackBufferWidth), height = static_cast<int>(params.BackBufferHeight);
    if (width <= 0 || height <= 0) Win32_DrawableSize(window_, width, height);
    params_.BackBufferWidth = static_cast<UINT>(std::max(width, 1));
    params_.BackBufferHeight = static_cast<UINT>(std::max(height, 1));
    const GLFormatInfo* colour = GL_FindFormat(D3DFMT_A8R8G8B8);
    const int samples = params.MultiSampleType >= 2 ? params.MultiSampleType : 0;
    const D3DFORMAT depthFormat =
        GL_FindFormat(params.AutoDepthStencilFormat) ? params.AutoDepthStencilFormat : D3DFMT_D24S8;
    int drawableWidth = 0, drawableHeight = 0;
    Win32_DrawableSize(window_, drawableWidth, drawableHeight);
    // Drawing straight into the window saves a copy a frame; a back buffer of another size, or a
    // multisampled one, is a framebuffer object that Present copies.
    if (samples == 0 && drawableWidth == static_cast<int>(params_.BackBufferWidth) &&
        drawableHeight == static_cast<int>(params_.BackBufferHeight)) {
        backBuffer_ = GLSurface::MakeWindow(this, params_.BackBufferWidth, params_.BackBufferHeight, *colour);
        if (params.EnableAutoDepthStencil)
            autoDepth_ = GLSurface::MakeWindow(this, params_.BackBufferWidth, params_.BackBufferHeight,
                                               *GL_FindFormat(D3DFMT_D24S8));
    }
    IDirect3DSurface9* surface = nullptr;
    if (!backBuffer_) {
        if (FAILED(CreateRenderTarget(params_.BackBufferWidth, params_.BackBufferHeight, colour->format,
                                      samples, 0, TRUE, &surface, nullptr)))
            return false;
        backBuffer_ = static_cast<GLSurface*>(surface);
    }
    if (params.EnableAutoDepthStencil && !autoDepth_) {
        surface = nullptr;
        if (FAILED(CreateDepthStencilSurface(params_.BackBufferWidth, params_.BackBufferHeight, depthFormat,
                                             samples, 0, TRUE, &surface, nullptr)))
            return false;
        autoDepth_ = static_cast<GLSurface*>(surface);
    }
    for (GLSurface*& t : targets_)
        D3D9_SafeRelease(t);
    D3D9_SafeRelease(depth_);
    targets_[0] = backBuffer_;
    backBuffer_->AddRef();
    depth_ = autoDepth_;
    if (depth_) depth_->AddRef();
    targetsDirty_ = true;
    viewport_ = {0, 0, params_.BackBufferWidth, params_.BackBufferHeight, 0.0f, 1.0f};
    viewportDirty_ = true;
    return true;
}

void GLDevice::ResetStates() {
    renderStates_.fill(0);
    auto rs = [&](D3DRENDERSTATETYPE s, DWORD v) { renderStates_[s] = v; };
    rs(D3DRS_ZENABLE, autoDepth_ ? 1 : 0);
    rs(D3DRS_FILLMODE, D3DFILL_SOLID);
    rs(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    rs(D3DRS_ZWRITEENABLE, TRUE);
    rs(D3DRS_SRCBLEND, D3DBLEND_ONE);
    rs(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    rs(D3DRS_CULLMODE, D3DCULL_CCW);
    rs(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    rs(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    float one = 1.0f;
    std::memcpy(&renderStates_[D3DRS_FOGEND], &one, 4);
    std::memcpy(&renderStates_[D3DRS_FOGDENSITY], &one, 4);
    rs(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    rs(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    rs(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    rs(D3DRS_LIGHTING, TRUE);
    rs(D3DRS_COLORVERTEX, TRUE);
    rs(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    rs(D3DRS_COLORWRITEENABLE, 0xF);
    rs(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    for (auto& s : samplerStates_) {
        s.fill(0);
        s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MAXANISOTROPY] = 1;
    }
    for (size_t i = 0; i < stageStates_.size(); ++i) {
        auto& t = stageStates_[i];
        t.fill(0);
        t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    }
    for (GLTexture*& t : textures_)
        D3D9_SafeRelease(t);
    world_ = view_ = projection_ = Identity();
    lights_ = {};
    lightOn_.fill(false);
    material_ = {};
    statesDirty_ = samplersDirty_ = uniformsDirty_ = viewportDirty_ = true;
}

HRESULT GLDevice::Reset(D3DPRESENT_PARAMETERS* params) {
    if (!params) return D3DERR_INVALIDCALL;
    MakeCurrent();
    Win32_SetFullscreen(hwnd_, !params->Windowed);
    params_ = *params;
    if (!MakeBackBuffer(params_)) return D3DERR_INVALIDCALL;
    *params = params_;
    SDL_GL_SetSwapInterval(params_.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    ResetStates();
    return D3D_OK;
}

// The window system resized the window since the last present (the window manager carried out a
// full-screen request, say). A driver without resize events (Mesa's software one) keeps the
// window's framebuffer at its old size until a swap, or until the context is bound to another
// drawable and back: a hidden window of its own serves as that drawable.
void GLDevice::RefreshWindowFramebuffer() {
    if (!rebindWindow_)
        rebindWindow_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!rebindWindow_) return;
    SDL_GL_MakeCurrent(rebindWindow_, static_cast<SDL_GLContext>(context_));
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

HRESULT GLDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    MakeCurrent();
    if (backBuffer_->GetKind() == GLSurface::Kind::Window) {
        SDL_GL_SwapWindow(window_);
        return D3D_OK;
    }
    GLApi& gl = GL();
    int width = 0, height = 0;
    Win32_DrawableSize(window_, width, height);
    if (width != presentedWidth_ || height != presentedHeight_) RefreshWindowFramebuffer();
    presentedWidth_ = width, presentedHeight_ = height;
    const GLint bw = static_cast<GLint>(backBuffer_->Width()), bh = static_cast<GLint>(backBuffer_->Height());
    const bool same = bw == width && bh == height;
    const GLSurface* from = same ? backBuffer_ : PlainBackBuffer();
    if (!from) return D3DERR_INVALIDCALL;
    BindScratch(GL_READ_FRAMEBUFFER, *from);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Disable(GL_SCISSOR_TEST);
    // The window's framebuffer has its row 0 at the bottom: flip on the way out.
    gl.BlitFramebuffer(0, 0, bw, bh, 0, height, width, 0, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    return D3D_OK;
}

const GLSurface* GLDevice::PlainBackBuffer() {
    if (backBuffer_->Samples() == 0) return backBuffer_;
    if (!resolvedBackBuffer_) {
        IDirect3DSurface9* plain = nullptr;
        if (FAILED(CreateRenderTarget(backBuffer_->Width(), backBuffer_->Height(), backBuffer_->Format().format, 0, 0,
                                      FALSE, &plain, nullptr)))
            return nullptr;
        resolvedBackBuffer_ = static_cast<GLSurface*>(plain);
    }
    StretchRect(backBuffer_, nullptr, resolvedBackBuffer_, nullptr, D3DTEXF_NONE);
    return resolvedBackBuffer_;
}

HRESULT GLDevice::Clear(DWORD, const RECT*, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    MakeCurrent();
    BindTargets((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ? Binding::kClearDepth : Binding::kClear);
    GLApi& gl = GL();
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) && targets_[0]) mask |= GL_COLOR_BUFFER_BIT;
    if ((flags & D3DCLEAR_ZBUFFER) && depth_) mask |= GL_DEPTH_BUFFER_BIT;
    if ((flags & D3DCLEAR_STENCIL) && depth_) mask |= GL_STENCIL_BUFFER_BIT;
    if (!mask) return flags ? D3DERR_INVALIDCALL : D3D_OK;
    // Direct3D clears the viewport, whatever the write masks say.
    const RECT area =
        GLRect(*targets_[0], RECT{static_cast<LONG>(viewport_.X), static_cast<LONG>(viewport_.Y),
                                  static_cast<LONG>(viewport_.X + viewport_.Width),
                                  static_cast<LONG>(viewport_.Y + viewport_.Height)});
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(area.left, std::min(area.top, area.bottom), area.right - area.left,
               std::abs(area.bottom - area.top));
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFFFFFFFFu);
    float rgba[4];
    GL_ColourValue(colour, rgba);
    gl.ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    gl.ClearDepth(z);
    gl.ClearStencil(static_cast<GLint>(stencil));
    gl.Clear(mask);
    gl.Disable(GL_SCISSOR_TEST);
    statesDirty_ = true; // the masks are restored at the next draw
    return D3D_OK;
}

void GL_FillCaps(D3DCAPS9& caps, UINT adapter, DWORD maxTextureSize) {
    caps = {};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.AdapterOrdinal = adapter;
    caps.RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_FOGVERTEX;
    caps.MaxTextureWidth = caps.MaxTextureHeight = maxTextureSize;
    caps.MaxActiveLights = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.NumSimultaneousRTs = 4;
    caps.MasterAdapterOrdinal = adapter;
    caps.NumberOfAdaptersInGroup = 1;
}

HRESULT GL_DisplayMode(int display, D3DDISPLAYMODE* mode) {
    SDL_DisplayMode m{};
    if (!mode || SDL_GetCurrentDisplayMode(display, &m) != 0) return D3DERR_INVALIDCALL;
    *mode = {static_cast<UINT>(m.w), static_cast<UINT>(m.h), static_cast<UINT>(m.refresh_rate),
             D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT GLDevice::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps) return D3DERR_INVALIDCALL;
    GLint size = 8192;
    MakeCurrent();
    GL().GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    GL_FillCaps(*caps, 0, static_cast<DWORD>(size));
    return D3D_OK;
}

HRESULT GLDevice::GetDisplayMode(UINT, D3DDISPLAYMODE* mode) {
    const int display = SDL_GetWindowDisplayIndex(window_);
    return GL_DisplayMode(display < 0 ? 0 : display, mode);
}

HRESULT GLDevice::GetRasterStatus(UINT, D3DRASTER_STATUS* status) {
    // SDL does not report the scan-out position: the vertical blank is always reported.
    if (!status) return D3DERR_INVALIDCALL;
    *status = {TRUE, 0};
    return D3D_OK;
}

// Render targets.

void GLDevice::BindTargets(Binding binding) {
    for (const GLSurface* target : targets_)
        SettleMipsOf(target);
    SettleMipsOf(depth_);
    GLApi& gl = GL();
    const bool window = WindowTarget();
    gl.BindFramebuffer(GL_FRAMEBUFFER, window ? 0 : TargetFramebuffer(binding));
    if (window != windowBound_) {
        windowBound_ = window;
        if (gl.ClipControl) gl.ClipControl(window ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        statesDirty_ = uniformsDirty_ = viewportDirty_ = true; // winding, flip and viewport rows change
    }
    if (!targetsDirty_) return;
    targetsDirty_ = false;
    viewportDirty_ = true;
    if (window) gl.DrawBuffer(GL_BACK);
}

bool GLDevice::DrawUsesDepth() const {
    return depth_ && (renderStates_[D3DRS_ZENABLE] != 0 || renderStates_[D3DRS_STENCILENABLE] != 0);
}

GLuint GLDevice::TargetFramebuffer(Binding binding) {
    const std::array<const GLSurface*, 4> colour = {targets_[0], targets_[1], targets_[2], targets_[3]};
    const bool draw = binding == Binding::kDrawDepth;
    const bool depth = draw || binding == Binding::kClearDepth;
    TargetSet* full = nullptr;
    for (TargetSet& set : targetSets_)
        if (set.colour == colour && set.depth == depth_) full = &set;
    if (full && draw) full->depthDrawn = true;
    const GLSurface* attached = depth || (full && full->depthDrawn) ? depth_ : nullptr;
    for (const TargetSet& set : targetSets_)
        if (set.colour == colour && set.depth == attached) return set.framebuffer;
    GLApi& gl = GL();
    if (targetSets_.size() == kTargetSets) {
        gl.DeleteFramebuffers(1, &targetSets_.front().framebuffer);
        targetSets_.erase(targetSets_.begin());
    }
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum buffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    for (GLenum i = 0; i < 4; ++i)
        if (targets_[i]) {
            targets_[i]->Attach(GL_COLOR_ATTACHMENT0 + i);
            buffers[i] = GL_COLOR_ATTACHMENT0 + i;
        }
    if (attached) attached->Attach(GL_DEPTH_ATTACHMENT);
    gl.DrawBuffers(4, buffers);
    targetSets_.push_back({colour, attached, framebuffer, draw && attached});
    return framebuffer;
}

RECT GLDevice::GLRect(const GLSurface& surface, const RECT& r) const {
    if (surface.GetKind() != GLSurface::Kind::Window) return r;
    const LONG h = static_cast<LONG>(surface.Height());
    return RECT{r.left, h - r.top, r.right, h - r.bottom};
}

void GLDevice::BindScratch(GLenum target, const GLSurface& surface) {
    GLApi& gl = GL();
    targetsDirty_ = true; // the draw framebuffer binding changes
    const bool read = target == GL_READ_FRAMEBUFFER;
    if (surface.GetKind() == GLSurface::Kind::Window) {
        gl.BindFramebuffer(target, 0);
        if (read)
            gl.ReadBuffer(GL_BACK);
        else
            gl.DrawBuffer(GL_BACK);
        return;
    }
    gl.BindFramebuffer(target, read ? readScratch_ : drawScratch_);
    gl.FramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    gl.FramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    const bool depth = surface.Format().depth;
    surface.Attach(depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, target);
    if (read) {
        gl.ReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    } else {
        const GLenum buffer = depth ? GL_NONE : GL_COLOR_ATTACHMENT0;
        gl.DrawBuffers(1, &buffer);
    }
}

HRESULT GLDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    if (index >= targets_.size() || (index == 0 && !surface)) return D3DERR_INVALIDCALL;
    auto* s = static_cast<GLSurface*>(surface);
    if (s && (s->Format().depth || s->GetKind() == GLSurface::Kind::SystemMemory)) return D3DERR_INVALIDCALL;
    if (s) s->AddRef();
    D3D9_SafeRelease(targets_[index]);
    targets_[index] = s;
    targetsDirty_ = true;
    if (index == 0) { // as in Direct3D 9: the viewport becomes the whole new target
        viewport_ = {0, 0, s->Width(), s->Height(), 0.0f, 1.0f};
        viewportDirty_ = uniformsDirty_ = true;
    }
    return D3D_OK;
}

HRESULT GLDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    if (index >= targets_.size() || !surface || !targets_[index]) return D3DERR_NOTAVAILABLE;
    targets_[index]->AddRef();
    *surface = targets_[index];
    return D3D_OK;
}

HRESULT GLDevice::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    auto* s = static_cast<GLSurface*>(surface);
    if (s && !s->Format().depth) return D3DERR_INVALIDCALL;
    if (s) s->AddRef();
    D3D9_SafeRelease(depth_);
    depth_ = s;
    targetsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    if (!surface || !depth_) return D3DERR_NOTAVAILABLE;
    depth_->AddRef();
    *surface = depth_;
    return D3D_OK;
}

HRESULT GLDevice::GetBackBuffer(UINT, UINT index, int, IDirect3DSurface9** surface) {
    if (index != 0 || !surface || !backBuffer_) return D3DERR_INVALIDCALL;
    backBuffer_->AddRef();
    *surface = backBuffer_;
    return D3D_OK;
}

HRESULT GLDevice::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                              const RECT* destRect, DWORD filter) {
    auto* s = static_cast<GLSurface*>(source);
    auto* d = static_cast<GLSurface*>(dest);
    if (!s || !d || s->GetKind() == GLSurface::Kind::SystemMemory ||
        d->GetKind() == GLSurface::Kind::SystemMemory)
        return D3DERR_INVALIDCALL;
    const RECT sr =
        GLRect(*s, sourceRect ? *sourceRect
                              : RECT{0, 0, static_cast<LONG>(s->Width()), static_cast<LONG>(s->Height())});
    const RECT dr = GLRect(
        *d, destRect ? *destRect : RECT{0, 0, static_cast<LONG>(d->Width()), static_cast<LONG>(d->Height())});
    // A texture whose texels could not be made has no framebuffer to blit from or into.
    const bool sourceMade = SettleMipsOf(s, s->Level() == 0);
    if (!SettleMipsOf(d) || !sourceMade) return D3DERR_INVALIDCALL;
    MakeCurrent();
    GLApi& gl = GL();
    BindScratch(GL_READ_FRAMEBUFFER, *s);
    BindScratch(GL_DRAW_FRAMEBUFFER, *d);
    gl.Disable(GL_SCISSOR_TEST);
    const bool depth = s->Format().depth;
    const bool scaled = (sr.right - sr.left) != (dr.right - dr.left) ||
                        std::abs(sr.bottom - sr.top) != std::abs(dr.bottom - dr.top);
    const GLenum glFilter =
        (!depth && scaled && filter == D3DTEXF_LINEAR && s->Samples() == 0) ? GL_LINEAR : GL_NEAREST;
    gl.BlitFramebuffer(sr.left, sr.top, sr.right, sr.bottom, dr.left, dr.top, dr.right, dr.bottom,
                       depth ? (GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) : GL_COLOR_BUFFER_BIT, glFilter);
    return D3D_OK;
}

bool GLDevice::ReadSurface(const GLSurface& surface, const RECT& rect, uint8_t* out, int pitch) {
    SettleMipsOf(&surface, surface.Level() == 0);
    MakeCurrent();
    GLApi& gl = GL();
    const GLSurface* from = &surface;
    GLSurface* resolved = nullptr;
    if (surface.Samples() > 0) { // multisampled: resolve into a plain target first
        IDirect3DSurface9* plain = nullptr;
        if (FAILED(CreateRenderTarget(surface.Width(), surface.Height(), surface.Format().format, 0, 0, TRUE,
                                      &plain, nullptr)))
            return false;
        resolved = static_cast<GLSurface*>(plain);
        StretchRect(const_cast<GLSurface*>(&surface), nullptr, resolved, nullptr, D3DTEXF_NONE);
        from = resolved;
    }
    BindScratch(GL_READ_FRAMEBUFFER, *from);
    const int rows = rect.bottom - rect.top;
    const bool window = from->GetKind() == GLSurface::Kind::Window;
    const LONG y = window ? static_cast<LONG>(from->Height()) - rect.bottom : rect.top;
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ROW_LENGTH, pitch / surface.Format().bytesPerPixel);
    gl.ReadPixels(rect.left, y, rect.right - rect.left, rows, surface.Format().pixelFormat,
                  surface.Format().pixelType, out);
    gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    if (window) { // the window's rows come bottom first
        std::vector<uint8_t> row(static_cast<size_t>(pitch));
        for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = out + static_cast<size_t>(top) * pitch;
            uint8_t* b = out + static_cast<size_t>(bottom) * pitch;
            std::memcpy(row.data(), a, row.size());
            std::memcpy(a, b, row.size());
            std::memcpy(b, row.data(), row.size());
        }
    }
    D3D9_SafeRelease(resolved);
    return gl.GetError() == GL_NO_ERROR;
}

HRESULT GLDevice::WriteSurface(GLSurface& surface, const RECT& rect, const uint8_t* rows, int pitch) {
    const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return D3D_OK;
    // Through a texture of the rectangle's size, copied onto the target.
    IDirect3DTexture9* staging = nullptr;
    IDirect3DSurface9* level = nullptr;
    const RECT whole{0, 0, w, h};
    HRESULT hr = CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, 0, surface.Format().format,
                               D3DPOOL_DEFAULT, &staging, nullptr);
    if (SUCCEEDED(hr)) hr = staging->WriteRect(0, &whole, rows, pitch);
    if (SUCCEEDED(hr)) hr = staging->GetSurfaceLevel(0, &level);
    if (SUCCEEDED(hr)) hr = StretchRect(level, nullptr, &surface, &rect, D3DTEXF_NONE);
    D3D9_SafeRelease(level);
    D3D9_SafeRelease(staging);
    return hr;
}

HRESULT GLDevice::GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* dest) {
    auto* s = static_cast<GLSurface*>(target);
    auto* d = static_cast<GLSurface*>(dest);
    if (!s || !d || d->GetKind() != GLSurface::Kind::SystemMemory || s->Width() != d->Width() ||
        s->Height() != d->Height() || &s->Format() != &d->Format())
        return D3DERR_INVALIDCALL;
    const RECT all{0, 0, static_cast<LONG>(s->Width()), static_cast<LONG>(s->Height())};
    return ReadSurface(*s, all, d->Memory().data(), GL_RowPitch(s->Format(), static_cast<int>(s->Width())))
               ? D3D_OK
               : D3DERR_INVALIDCALL;
}

HRESULT GLDevice::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) {
    auto* s = dynamic_cast<GLTexture*>(source);
    auto* d = dynamic_cast<GLTexture*>(dest);
    if (!s || !d) return D3DERR_INVALIDCALL;
    return d->CopyFrom(*s);
}

HRESULT GLDevice::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                const POINT* point) {
    auto* s = static_cast<GLSurface*>(source);
    auto* d = static_cast<GLSurface*>(dest);
    if (!s || !d || s->GetKind() != GLSurface::Kind::SystemMemory ||
        d->GetKind() != GLSurface::Kind::TextureLevel || &s->Format() != &d->Format() ||
        s->Format().compressed)
        return D3DERR_INVALIDCALL;
    const RECT from =
        sourceRect ? *sourceRect : RECT{0, 0, static_cast<LONG>(s->Width()), static_cast<LONG>(s->Height())};
    const POINT to = point ? *point : POINT{0, 0};
    const LONG w = from.right - from.left, h = from.bottom - from.top;
    if (from.left < 0 || from.top < 0 || w <= 0 || h <= 0 || from.right > static_cast<LONG>(s->Width()) ||
        from.bottom > static_cast<LONG>(s->Height()) || to.x < 0 || to.y < 0 ||
        to.x + w > static_cast<LONG>(d->Width()) || to.y + h > static_cast<LONG>(d->Height()))
        return D3DERR_INVALIDCALL;
    const int pitch = GL_RowPitch(s->Format(), static_cast<int>(s->Width()));
    const uint8_t* rows = s->Memory().data() + static_cast<size_t>(from.top) * pitch +
                          static_cast<size_t>(from.left) * s->Format().bytesPerPixel;
    d->Texture()->Upload(d->Level(), RECT{to.x, to.y, to.x + w, to.y + h}, rows, pitch);
    return d->Texture()->Unmade() ? D3DERR_INVALIDCALL : D3D_OK;
}

// Resource creation.

HRESULT GLDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DTexture9** texture, void* shared) {
    return MakeTexture(width, height, levels, usage, format, pool, texture, shared, nullptr);
}

HRESULT GLDevice::CreateOwingTexture(UINT width, UINT height, UINT levels, D3DFORMAT format, D3DPOOL pool,
                                     std::unique_ptr<GLOwedTexels> texels, IDirect3DTexture9** texture) {
    const GLFormatInfo* f = GL_FindFormat(format);
    if (!texels || !f || f->depth || (!f->compressed && f->bytesPerPixel != 4) || pool == D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    return MakeTexture(width, height, levels, 0, format, pool, texture, nullptr, std::move(texels));
}

HRESULT GLDevice::MakeTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                              D3DPOOL pool, IDirect3DTexture9** texture, void* shared,
                              std::unique_ptr<GLOwedTexels> texels) {
    const GLFormatInfo* f = GL_FindFormat(format);
    if (!texture || !f || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) && (f->compressed || f->depth)) return D3DERR_INVALIDCALL;
    MakeCurrent();
    auto made = std::make_unique<GLTexture>(this, width, height, levels, usage, *f, pool, std::move(texels));
    // As in Direct3D 9Ex, a system-memory texture of one level may be made over the caller's memory,
    // given through the shared-handle argument.
    if (shared && !made->UseExternalMemory(*static_cast<void**>(shared))) return D3DERR_INVALIDCALL;
    *texture = made.release();
    return D3D_OK;
}

HRESULT GLDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, int samples, DWORD,
                                     BOOL lockable, IDirect3DSurface9** surface, void*) {
    const GLFormatInfo* f = GL_FindFormat(format);
    if (!surface || !f || f->depth || f->compressed || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    MakeCurrent();
    // Multisampled and lockable targets are renderbuffers (a lock reads the pixels back).
    if (samples >= 2 || lockable) {
        *surface =
            std::make_unique<GLSurface>(this, width, height, *f, samples >= 2 ? samples : 0, lockable != 0)
                .release();
        return D3D_OK;
    }
    // Any other target is a one-level texture that only this surface sees.
    IDirect3DTexture9* texture = nullptr;
    const HRESULT hr =
        CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture, nullptr);
    if (FAILED(hr)) return hr;
    *surface = std::make_unique<GLSurface>(this, static_cast<GLTexture*>(texture), 0u).release();
    texture->Release();
    return D3D_OK;
}

HRESULT GLDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, int samples, DWORD,
                                            BOOL, IDirect3DSurface9** surface, void*) {
    const GLFormatInfo* f = GL_FindFormat(format);
    if (!surface || !f || !f->depth || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    MakeCurrent();
    *surface =
        std::make_unique<GLSurface>(this, width, height, *f, samples >= 2 ? samples : 0, false).release();
    return D3D_OK;
}

HRESULT GLDevice::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL,
                                              IDirect3DSurface9** surface, void*) {
    const GLFormatInfo* f = GL_FindFormat(format);
    if (!surface || !f || f->depth || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    *surface = std::make_unique<GLSurface>(this, width, height, *f).release();
    return D3D_OK;
}

HRESULT GLDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** vb, void*) {
    if (!vb || length == 0) return D3DERR_INVALIDCALL;
    MakeCurrent();
    *vb = std::make_unique<GLVertexBuffer>(this, length, usage, fvf, pool).release();
    return D3D_OK;
}

HRESULT GLDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                          IDirect3DVertexDeclaration9** decl) {
    if (!elements || !decl) return D3DERR_INVALIDCALL;
    *decl = std::make_unique<GLVertexDeclaration>(elements).release();
    return D3D_OK;
}

void GLDevice::Unbind(const void* object) {
    for (GLTexture*& t : textures_) {
        if (t == object) t = nullptr; // a bound texture holds a reference: only reached at orphaning
    }
    if (stream_ == object) stream_ = nullptr;
    // A framebuffer object of a surface that goes: another surface may take its address.
    for (size_t i = targetSets_.size(); i-- > 0;) {
        const TargetSet& set = targetSets_[i];
        if (set.depth != object &&
            std::find(set.colour.begin(), set.colour.end(), object) == set.colour.end())
            continue;
        MakeCurrent();
        GL().DeleteFramebuffers(1, &set.framebuffer);
        targetSets_.erase(targetSets_.begin() + static_cast<std::ptrdiff_t>(i));
        targetsDirty_ = true;
    }
}

// Draw entry points.

HRESULT GLDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) {
    if (!stream_ || stream_->Locked() || count == 0) return count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    const GLVertexLayout* layout = CurrentLayout();
    if (!layout) return D3DERR_INVALIDCALL;
    MakeCurrent();
    const UINT stride = streamStride_ ? streamStride_ : layout->stride;
    BindLayout(*layout, stride, stream_->Name(), streamOffset_);
    return Draw(type, start, count);
}

HRESULT GLDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) {
    if (!data || count == 0) return count == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    const GLVertexLayout* layout = CurrentLayout();
    if (!layout) return D3DERR_INVALIDCALL;
    MakeCurrent();
    GLApi& gl = GL();
    // User vertices go through one streaming buffer, appended to without waiting and orphaned when full.
    constexpr size_t kStreamSize = 4u << 20;
    const size_t bytes = static_cast<size_t>(VertexCount(type, count)) * stride;
    gl.BindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    if (streamUsed_ == 0 || streamUsed_ + bytes > std::max(kStreamSize, bytes)) {
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max(kStreamSize, bytes)), nullptr,
                      GL_STREAM_DRAW);
        streamUsed_ = 0;
    }
    void* p =
        gl.MapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamUsed_), static_cast<GLsizeiptr>(bytes),
                          GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!p) return D3DERR_INVALIDCALL;
    std::memcpy(p, data, bytes);
    gl.UnmapBuffer(GL_ARRAY_BUFFER);
    const size_t offset = streamUsed_;
    streamUsed_ += (bytes + 15) & ~size_t{15};
    // The stream source is unset by a user-pointer draw, as in Direct3D.
    D3D9_SafeRelease(stream_);
    BindLayout(*layout, stride, streamBuffer_, offset);
    return Draw(type, 0, count);
}

HRESULT GLDevice::Draw(D3DPRIMITIVETYPE type, UINT start, UINT primitiveCount) {
    static constexpr GLenum kModes[] = {GL_POINTS,    GL_POINTS,         GL_LINES,       GL_LINE_STRIP,
                                        GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDCALL;
    BindTargets(DrawUsesDepth() ? Binding::kDrawDepth : Binding::kDraw);
    ApplyDrawState();
    const auto count = static_cast<GLsizei>(VertexCount(type, primitiveCount));
    if (type == D3DPT_TRIANGLELIST)
        DrawTriangleSequence(start, count);
    else
        GL().DrawArrays(kModes[type], static_cast<GLint>(start), count);
    return D3D_OK;
}

void GLDevice::DrawTriangleSequence(UINT start, GLsizei count) {
    GLApi& gl = GL();
    const size_t needed = static_cast<size_t>(start) + static_cast<size_t>(count);
    if (needed > UINT32_MAX) {
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(start), count);
        return;
    }
    // The element binding belongs to the vertex array object, which BindLayout has bound.
    if (needed > sequenceLength_) {
        const size_t length = std::max(needed, std::max<size_t>(sequenceLength_ * 2, 65536));
        std::vector<GLuint> indices(length);
        for (size_t i = 0; i < length; ++i)
            indices[i] = static_cast<GLuint>(i);
        if (!sequenceBuffer_) gl.GenBuffers(1, &sequenceBuffer_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, sequenceBuffer_);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(length * sizeof(GLuint)), indices.data(),
                      GL_STATIC_DRAW);
        sequenceLength_ = length;
    }
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, sequenceBuffer_);
    gl.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<size_t>(start) * sizeof(GLuint)));
}

const GLVertexLayout* GLDevice::CurrentLayout() const {
    if (declaration_) return &declaration_->Layout();
    return fvf_ ? &fvfLayout_ : nullptr;
}

void GLDevice::BindLayout(const GLVertexLayout& layout, UINT stride, GLuint buffer, size_t offset) {
    GLApi& gl = GL();
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    bool used[16] = {};
    for (const GLVertexAttribute& a : layout.attributes) {
        if (a.location >= 16) continue;
        used[a.location] = true;
        gl.EnableVertexAttribArray(a.location);
        gl.VertexAttribPointer(a.location, a.bgra ? GL_BGRA : a.size, a.type, a.normalised,
                               static_cast<GLsizei>(stride),
                               reinterpret_cast<const void*>(offset + a.offset));
    }
    for (GLuint i = 0; i < 16; ++i) {
        if (!used[i]) gl.DisableVertexAttribArray(i);
    }
    // Direct3D's defaults for missing components: white diffuse, zero texture coordinates.
    if (!used[1]) gl.VertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!used[2]) gl.VertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 1.0f);
    if (!used[3]) gl.VertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    uniformsDirty_ = uniformsDirty_ || layout.hasColour != lastHasColour_;
    lastHasColour_ = layout.hasColour;
}
