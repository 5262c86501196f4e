// The Direct3D-9-shaped device over OpenGL 3.3 core.
//
// Conventions kept here so that the runner sees Direct3D's behaviour:
// - Render-target surfaces are framebuffer objects whose row 0 is the top row: the vertex stage
//   negates clip y for them. The back buffer is the window's own framebuffer when its size matches
//   the window's drawable (row 0 at the bottom: no negation, flipped viewports and readback),
//   otherwise a framebuffer object that Present stretches over the whole drawable. The drawable's
//   size is the window system's, which is not always the size SDL asked for. Readback always returns the top row first.
// - Clip depth is 0..1 (glClipControl; without it the vertex stage remaps z).
// - Direct3D 9 puts pixel centres on integer coordinates: the vertex stage moves everything by half a
//   pixel once, so the runner's own half-pixel projection shift lands texels on pixels exactly.
// - Colours are ARGB words (bytes B, G, R, A): textures and readback use GL_BGRA.
// - Fixed-function states (texture stage 0 ops, alpha test, fog, lights) run in one built-in program.
#pragma once

#include "Shim/D3D9/D3D9.h"
#include "Shim/D3D9/GLFunctions.h"
#include "Shim/D3D9/GLProgram.h"

#include <array>
#include <deque>
#include <memory>
#include <set>
#include <vector>

struct SDL_Window;
class GLDevice;

struct GLFormatInfo {
    D3DFORMAT format;
    GLenum internalFormat, pixelFormat, pixelType;
    int bytesPerPixel; // bytes per 4x4 block for compressed formats
    bool compressed;
    bool depth;
    bool opaque;  // alpha reads as 1 (X8R8G8B8)
    bool redOnly; // green, blue and alpha read as 1 (R16F, R32F)
};
const GLFormatInfo* GL_FindFormat(D3DFORMAT format);
// Bytes of one row of `width` pixels (of blocks of four rows for compressed formats).
int GL_RowPitch(const GLFormatInfo& f, int width);
int GL_RowCount(const GLFormatInfo& f, int height);

// An ARGB word as red, green, blue and alpha in 0..1.
void GL_ColourValue(D3DCOLOR c, float out[4]);
// What the device offers on `adapter`, whose textures may be `maxTextureSize` pixels on a side.
void GL_FillCaps(D3DCAPS9& caps, UINT adapter, DWORD maxTextureSize);
// The current mode of SDL display `display`.
HRESULT GL_DisplayMode(int display, D3DDISPLAYMODE* mode);

// A resource made by a device: it forgets its OpenGL names when the device goes first.
class GLResource {
public:
    explicit GLResource(GLDevice* device);
    virtual ~GLResource();
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;
    GLDevice* Device() const { return device_; }
    // The device is going: delete the OpenGL objects now, while its context is current.
    virtual void DropGL() = 0;
    void Orphan() {
        DropGL();
        device_ = nullptr;
    }

private:
    GLDevice* device_;
};

// Textures outside system memory keep no copy of their texels: a lock gives a scratch block of the
// rectangle (filled with the current texels unless the lock discards them), which the unlock uploads
// and frees. System-memory textures (staging for UpdateTexture) keep their memory for good.
// A compressed texture is drawn from a second, decoded texture of 8-bit texels that follows every
// change of its blocks: Mesa's software renderer samples compressed blocks in a separate, much slower
// routine, and its own decoder gives the decoded texels, so the pixels drawn are the same.
// GenerateMipSubLevels only marks the chain as owed: the driver builds it from level 0 (with draws,
// on Mesa's software renderer) just before anything can see a level above 0 or change level 0 — a
// draw whose sampler takes mips or whose program fetches levels, a lock, an upload, a copy, or
// drawing into one of its levels. A page drawn only at its full size never pays for its chain.
// The levels above 0 of a plain (not compressed, not render-target) texture are likewise given to
// the driver only when first seen, so that until then it holds the storage of level 0 alone.
// Level 0's texels may be owed too, by an image still being decoded on a worker thread: they reach
// the driver just before anything can see or change any level (a draw that samples the texture, a
// lock, an upload, a copy, a read, drawing into it, building its chain). A texture whose owed texels
// could not be made gives up its storage: it draws, locks and reads as a texture that failed to load.
class GLOwedTexels {
public:
    virtual ~GLOwedTexels() = default;
    // Waits for the texels: rows of level 0's width in 32-bit pixels (bytes blue, green, red, alpha),
    // kept until this is destroyed; none when they could not be made.
    virtual const void* Wait() = 0;
};

class GLTexture final : public IDirect3DTexture9, public GLResource {
public:
    // `texels`, when given, are level 0's, owed until first needed (see the class comment).
    GLTexture(GLDevice* device, UINT width, UINT height, UINT levels, DWORD usage, const GLFormatInfo& format,
              D3DPOOL pool, std::unique_ptr<GLOwedTexels> texels = nullptr);
    ~GLTexture() override;
    DWORD GetLevelCount() override { return static_cast<DWORD>(levels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    void GenerateMipSubLevels() override;
    HRESULT WriteRect(UINT level, const RECT* rect, const void* data, int pitch) override;
    void DropGL() override;
    // The levels above 0 are not ready: their chain or their storage is owed (see the class comment).
    bool MipsOwed() const { return mipsOwed_ || levelsOwed_; }
    // Makes the levels above 0 ready: builds an owed chain from level 0 as it is now, or gives the
    // driver the levels it was not given yet.
    void SettleMips();
    bool TexelsOwed() const { return texels_ != nullptr; }
    // Gives the driver the owed texels, waiting for them; false when they could not be made.
    bool SettleTexels();
    // The owed texels could not be made: the texture draws as none.
    bool Unmade() const { return unmade_; }

    GLuint Name() const { return name_; }
    // The texture the draws sample: the decoded one for a compressed format.
    GLuint SampledName() const { return decoded_ ? decoded_ : name_; }
    const GLFormatInfo& Format() const { return format_; }
    D3DPOOL Pool() const { return pool_; }
    UINT LevelWidth(UINT level) const { return std::max(width_ >> level, 1u); }
    UINT LevelHeight(UINT level) const { return std::max(height_ >> level, 1u); }
    // Copies every level of a system-memory texture of the same size into this one.
    HRESULT CopyFrom(const GLTexture& source);
    // Uploads a whole level from 32-bit pixels (bytes blue, green, red, alpha) `pitch` bytes apart;
    // a compressed texture is compressed by the driver. Nothing is kept.
    HRESULT WritePixels(UINT level, const void* pixels, int pitch);
    // Uploads a rectangle of a level from rows `pitch` bytes apart in the texture's own format.
    void Upload(UINT level, const RECT& rect, const uint8_t* rows, int pitch);
    // A one-level system-memory texture over the creator's memory (rows of the level's pitch), as
    // Direct3D 9Ex makes one from a memory pointer; the memory must outlive the texture.
    bool UseExternalMemory(void* memory);

private:
    struct Level {
        std::unique_ptr<uint8_t[]> memory; // a system-memory level, or a lock's scratch block
        uint8_t* external = nullptr;       // a system-memory level over the creator's memory
        int pitch = 0;                     // of the memory's rows
        uint8_t* Data() const { return external ? external : memory.get(); }
        bool locked = false;
        bool readOnly = false;
        RECT rect{};
    };
    bool SystemMemory() const { return pool_ == D3DPOOL_SYSTEMMEM; }
    // The rectangle clipped to the level (block aligned for compressed formats).
    RECT ClipToLevel(UINT level, const RECT* rect) const;
    // Fills a lock's scratch block with the rectangle's current texels.
    bool ReadBack(UINT level, const RECT& rect, uint8_t* out, int pitch);
    // Makes the decoded texture of a compressed one, with every level's texels decoded.
    void MakeDecoded();
    // Decodes a compressed level into the decoded texture.
    void Decode(UINT level);
    // The channel swizzles of the format, on the texture bound to the work unit.
    void Swizzle() const;
    // Defines levels [first, end) of the texture bound to the work unit, without texels.
    void DefineLevels(UINT first, UINT end) const;
    // The texture bound to the work unit runs to its last level again: its levels are no longer owed.
    void OpenLevels();
    // Builds an owed chain: before level 0 changes, so that the chain keeps what it was made from.
    void SettleChain();
    // What an access to `level` needs first: the owed texels, then the chain for level 0, every
    // level above it.
    void SettleFor(UINT level);
    // WritePixels once the level is settled.
    HRESULT WriteLevel(UINT level, const void* pixels, int pitch);

    UINT width_, height_;
    DWORD usage_;
    const GLFormatInfo& format_;
    D3DPOOL pool_;
    GLuint name_ = 0;
    GLuint decoded_ = 0;
    bool mipsOwed_ = false;
    bool levelsOwed_ = false;
    bool unmade_ = false;
    std::unique_ptr<GLOwedTexels> texels_;
    std::vector<Level> levels_;
};

// A surface: a texture level, a renderbuffer (multisampled targets, depth-stencil buffers), or plain
// system memory (offscreen plain surfaces, the destination of GetRenderTargetData).
class GLSurface final : public IDirect3DSurface9, public GLResource {
public:
    enum class Kind { TextureLevel, Renderbuffer, SystemMemory, Window };
    GLSurface(GLDevice* device, GLTexture* texture, UINT level);
    GLSurface(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format, int samples,
              bool lockable);
    // A system-memory surface, or (Kind::Window) one without memory of its own.
    GLSurface(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format,
              Kind kind = Kind::SystemMemory);
    // The window's own framebuffer (its colour or its depth-stencil buffer): no OpenGL object of its own.
    static GLSurface* MakeWindow(GLDevice* device, UINT width, UINT height, const GLFormatInfo& format);
    ~GLSurface() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;
    void DropGL() override;

    Kind GetKind() const { return kind_; }
    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    const GLFormatInfo& Format() const { return format_; }
    int Samples() const { return samples_; }
    // Attaches the surface to the bound framebuffer at `attachment`.
    void Attach(GLenum attachment, GLenum target = GL_FRAMEBUFFER) const;
    std::vector<uint8_t>& Memory() { return memory_; }
    GLTexture* Texture() const { return texture_; }
    UINT Level() const { return level_; }

private:
    Kind kind_;
    UINT width_, height_;
    const GLFormatInfo& format_;
    int samples_ = 0;
    bool lockable_ = false;
    bool lockReadOnly_ = false;
    RECT lockRect_{};
    GLTexture* texture_ = nullptr; // a reference is held
    UINT level_ = 0;
    GLuint renderbuffer_ = 0;
    std::vector<uint8_t> memory_;
    bool locked_ = false;
};

class GLVertexBuffer final : public IDirect3DVertexBuffer9, public GLResource {
public:
    GLVertexBuffer(GLDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    ~GLVertexBuffer() override;
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
    void DropGL() override;
    GLuint Name() const { return name_; }
    bool Locked() const { return mapped_ != nullptr; }

private:
    UINT length_;
    DWORD usage_, fvf_;
    D3DPOOL pool_;
    GLuint name_ = 0;
    void* mapped_ = nullptr;
};

struct GLVertexAttribute {
    GLuint location; // by the attribute table (GL_AttributeLocation): 0 position, 1 colour, 2 texture 0, ...
    GLint size;
    GLenum type;
    GLboolean normalised;
    UINT offset;
    bool bgra; // D3DCOLOR: size GL_BGRA
};

struct GLVertexLayout {
    std::vector<GLVertexAttribute> attributes;
    UINT stride = 0;
    bool hasColour = false;
};
GLVertexLayout GL_LayoutFromFVF(DWORD fvf);
GLVertexLayout GL_LayoutFromDeclaration(const D3DVERTEXELEMENT9* elements);

class GLVertexDeclaration final : public IDirect3DVertexDeclaration9 {
public:
    explicit GLVertexDeclaration(const D3DVERTEXELEMENT9* elements)
        : layout_(GL_LayoutFromDeclaration(elements)) {}
    const GLVertexLayout& Layout() const { return layout_; }

private:
    GLVertexLayout layout_;
};

// The built-in program that stands in for the fixed-function pipeline, compiled per combination of
// the states that change its code (so the common sprite path is a texture times a colour).
class GLFixedFunction {
public:
    struct Key {
        int flat = 0, texture = 0, stage = 2, alphaTest = 0, fog = 0, lighting = 0, depthRemap = 0;
        bool operator==(const Key&) const = default;
    };
    // Compiles the first variant: false when the program cannot be built.
    bool Build(bool depthRemap);
    void Destroy();
    // Makes the variant current, compiling it on first use; true when the program changed.
    bool Use(Key key);
    // Another program was made current: the next Use binds its variant again.
    void Forget() { current_ = nullptr; }
    GLint Uniform(int index) const { return current_ ? current_->locations[index] : -1; }

    enum Uniforms {
        kWVP,
        kWorld,
        kWorldView,
        kPixel,
        kFogUsesW,
        kLighting,
        kHasColour,
        kAmbient,
        kMatDiffuse,
        kMatAmbient,
        kMatEmissive,
        kDiffuseSource,
        kAmbientSource,
        kLightType,
        kLightDiffuse,
        kLightAmbient,
        kLightPosition,
        kLightDirection,
        kLightAttenuation,
        kFogVertexMode,
        kRangeFog,
        kTexture0,
        kHasTexture,
        kColourOp,
        kAlphaOp,
        kTFactor,
        kAlphaFunc,
        kAlphaRef,
        kFogMode,
        kFogColour,
        kFogParams,
        kUniformCount
    };

private:
    struct Program {
        Key key;
        GLuint name = 0;
        GLint locations[kUniformCount] = {};
    };
    std::deque<Program> programs_; // stable addresses
    const Program* current_ = nullptr;
    bool depthRemap_ = false;
};

class GLDevice final : public IDirect3DDevice9 {
public:
    // Makes an OpenGL 3.3 core context on the window; none when that fails.
    static GLDevice* Create(HWND window, const D3DPRESENT_PARAMETERS& params, HRESULT* result);
    GLDevice() = default;
    ~GLDevice() override;

    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override;
    HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR colour, float z,
                  DWORD stencil) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
    HRESULT GetRasterStatus(UINT swapChain, D3DRASTER_STATUS* status) override;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;

    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vb,
                               void*) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** decl) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) override;
    HRESULT CreateProgram(const char* vertex, const char* fragment, IDirect3DProgram9** program, std::string* log,
                          int* stage) override;
    HRESULT SetProgram(IDirect3DProgram9* program) override;
    HRESULT SetProgramConstantF(IDirect3DProgram9* program, UINT uniform, const float* registers,
                                UINT count) override;
    HRESULT SetProgramConstantI(IDirect3DProgram9* program, UINT uniform, const int* registers,
                                UINT count) override;

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void*) override;
    // A texture that holds no texels until its first use, when `texels` give level 0 (a 32-bit or
    // compressed format, outside system memory).
    HRESULT CreateOwingTexture(UINT width, UINT height, UINT levels, D3DFORMAT format, D3DPOOL pool,
                               std::unique_ptr<GLOwedTexels> texels, IDirect3DTexture9** texture);
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, int samples, DWORD quality,
                               BOOL lockable, IDirect3DSurface9** surface, void*) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, int samples, DWORD quality,
                                      BOOL discard, IDirect3DSurface9** surface, void*) override;
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void*) override;
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, int type, IDirect3DSurface9** surface) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const RECT* destRect, DWORD filter) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* dest) override;
    HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) override;
    HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                          const POINT* point) override;

    // Resource bookkeeping and helpers for the resources.
    void Track(GLResource* r) { resources_.insert(r); }
    void Untrack(GLResource* r) { resources_.erase(r); }
    void MakeCurrent();
    // Reads a rectangle of a surface as rows of 32-bit pixels, top row first, tightly packed.
    bool ReadSurface(const GLSurface& surface, const RECT& rect, uint8_t* out, int pitch);
    // Writes rows of the surface's format (`pitch` bytes apart) into a rectangle of a render target.
    HRESULT WriteSurface(GLSurface& surface, const RECT& rect, const uint8_t* rows, int pitch);
    // Forgets a texture or surface wherever it is bound.
    void Unbind(const void* object);

private:
    HRESULT MakeTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, void* shared, std::unique_ptr<GLOwedTexels> texels);
    bool Init(HWND window, const D3DPRESENT_PARAMETERS& params);
    bool MakeBackBuffer(const D3DPRESENT_PARAMETERS& params);
    void RefreshWindowFramebuffer();
    void ResetStates();
    // Fog is on and a table or vertex mode is chosen.
    bool FogOn() const;
    GLFixedFunction::Key ProgramKey() const;
    void ApplyDrawState();
    // Builds the owed mip chains of the textures the draw can sample mips of.
    void SettleSampledMips();
    void ApplyRenderStates();
    void ApplySamplers();
    void ApplyUniforms();
    void ApplyTransformUniforms();
    void ApplyFogUniforms();
    void ApplyStageUniforms();
    void ApplyLightUniforms();
    void UniformColour(int index, DWORD argb);
    // The y flip and half-pixel shift that both kinds of program apply to clip positions.
    void PixelMapping(float out[3]) const;
    // Makes the program current for a constant upload (the draw binds the right one again) and
    // uploads the registers.
    template <typename T>
    HRESULT UploadConstants(IDirect3DProgram9* program, UINT uniform, const T* registers, UINT count);
    // Binds the current targets for a clear or a draw that does or does not use the depth-stencil
    // surface.
    enum class Binding { kClear, kClearDepth, kDraw, kDrawDepth };
    void BindTargets(Binding binding);
    // The framebuffer object of the current targets, made with its attachments at the first draw into
    // them: a target switch binds another object instead of re-attaching one (which makes the driver
    // validate the framebuffer again and finish what was drawn before).
    GLuint TargetFramebuffer(Binding binding);
    // Whether a draw with the current states reads or writes the depth-stencil surface. Without depth
    // and stencil tests it does neither (Direct3D writes no depth with its depth test off), and a
    // framebuffer without that attachment lets Mesa's software renderer clip against a guard band
    // and take its fast paths for plain rectangles.
    bool DrawUsesDepth() const;
    // Points the attributes at `buffer`, vertices `stride` bytes apart (the stream's, not the layout's).
    void BindLayout(const GLVertexLayout& layout, UINT stride, GLuint buffer, size_t offset);
    HRESULT Draw(D3DPRIMITIVETYPE type, UINT start, UINT primitiveCount);
    // Triangles of vertices [start, start + count) through the index buffer of ascending indices:
    // the same triangles in the same order as an unindexed draw, which Mesa's software renderer
    // sets up at a fraction of the cost once they are turned (unindexed, every flush of its
    // primitive pipeline walks all the draw's vertices).
    void DrawTriangleSequence(UINT start, GLsizei count);
    const GLVertexLayout* CurrentLayout() const;
    // Binds `surface` alone to the scratch framebuffer of `target` (read or draw).
    void BindScratch(GLenum target, const GLSurface& surface);
    // The back buffer as one sample a pixel: itself, or its multisampled pixels resolved into a plain
    // copy; none when that copy cannot be made.
    const GLSurface* PlainBackBuffer();
    // A rectangle of a surface in OpenGL window coordinates (rows counted from the bottom for the
    // window's framebuffer, so the rectangle comes out flipped).
    RECT GLRect(const GLSurface& surface, const RECT& rect) const;
    // The rasteriser sees rows top-down (see ApplyUniforms).
    bool TopDown() const { return !windowBound_ || !depthRemap_; }
    bool WindowTarget() const { return targets_[0] && targets_[0]->GetKind() == GLSurface::Kind::Window; }

    SDL_Window* window_ = nullptr;
    HWND hwnd_ = nullptr;
    void* context_ = nullptr;
    D3DPRESENT_PARAMETERS params_{};
    std::set<GLResource*> resources_;
    GLFixedFunction fixed_;
    GLProgram* program_ = nullptr; // the game's, drawn with instead of fixed_ while set
    bool programBound_ = false;    // program_ is OpenGL's current program
    GLuint vao_ = 0, readScratch_ = 0, drawScratch_ = 0, streamBuffer_ = 0;
    struct TargetSet {
        std::array<const GLSurface*, 4> colour;
        const GLSurface* depth;
        GLuint framebuffer;
        // A draw used the depth surface with these targets: later draws into them keep it attached,
        // so that draws with and without depth tests do not make the driver switch framebuffers.
        bool depthDrawn = false;
    };
    std::vector<TargetSet> targetSets_; // oldest first, at most kTargetSets
    static constexpr size_t kTargetSets = 64;
    size_t streamUsed_ = 0;
    GLuint sequenceBuffer_ = 0;   // indices 0, 1, 2, ...: sequenceLength_ of them
    size_t sequenceLength_ = 0;
    std::array<GLuint, 8> samplers_{};

    GLSurface* backBuffer_ = nullptr;
    GLSurface* autoDepth_ = nullptr;
    // A plain copy of a multisampled back buffer that Present scales to a window of another size
    // (a multisampled framebuffer is copied only at its own size); made at the first such Present.
    GLSurface* resolvedBackBuffer_ = nullptr;
    int presentedWidth_ = 0, presentedHeight_ = 0; // the drawable's size at the last copying present
    SDL_Window* rebindWindow_ = nullptr;           // see RefreshWindowFramebuffer
    std::array<GLSurface*, 4> targets_{};
    GLSurface* depth_ = nullptr;
    bool targetsDirty_ = true;

    std::array<DWORD, D3DRS_COUNT> renderStates_{};
    std::array<std::array<DWORD, D3DSAMP_COUNT>, 8> samplerStates_{};
    std::array<std::array<DWORD, D3DTSS_COUNT>, 8> stageStates_{};
    std::array<GLTexture*, 8> textures_{};
    D3DMATRIX world_{}, view_{}, projection_{};
    D3DVIEWPORT9 viewport_{};
    std::array<D3DLIGHT9, 8> lights_{};
    std::array<bool, 8> lightOn_{};
    D3DMATERIAL9 material_{};

    DWORD fvf_ = 0;
    GLVertexLayout fvfLayout_;
    GLVertexDeclaration* declaration_ = nullptr;
    GLVertexBuffer* stream_ = nullptr;
    UINT streamOffset_ = 0, streamStride_ = 0;

    bool statesDirty_ = true, samplersDirty_ = true, uniformsDirty_ = true, viewportDirty_ = true;
    bool depthRemap_ = false;
    bool lastHasColour_ = false;
    bool windowBound_ = false; // the draw framebuffer is the window's
};
