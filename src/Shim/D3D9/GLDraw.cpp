// State setters of the OpenGL device and their translation, applied lazily before each draw.
#include "Shim/D3D9/GLDevice.h"

#include <cstring>

namespace {

// A bound texture that is drawn from: one whose texels could not be made draws as none.
bool Samples(const GLTexture* t) {
    return t && !t->Unmade();
}

// The two BOTH values stand for a pair of factors; here they give the source half, and
// ApplyRenderStates picks the matching destination before it calls this. A value outside the list
// blends as one.
GLenum BlendFactor(DWORD b) {
    switch (b) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
    case D3DBLEND_BOTHSRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
    case D3DBLEND_BOTHINVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
        return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum Compare(DWORD c) {
    static constexpr GLenum kFuncs[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return c <= 8 ? kFuncs[c] : GL_ALWAYS;
}

// Direct3D's INCRSAT and DECRSAT (4 and 5) are OpenGL's clamping GL_INCR and GL_DECR, while its
// INCR and DECR (7 and 8) wrap. The similar names make the pairs easy to swap.
GLenum StencilOp(DWORD op) {
    static constexpr GLenum kOps[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                      GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return op <= 8 ? kOps[op] : GL_KEEP;
}

GLenum BlendOp(DWORD op) {
    switch (op) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// OpenGL 3.3 core has no mirror-once mode, so that one falls back to edge clamping.
GLint Address(DWORD a) {
    switch (a) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
    case D3DTADDRESS_MIRRORONCE:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// OpenGL folds two Direct3D filters into one enum: the one between texels and the one between
// levels. Linear with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST; without a mip filter the
// result names no mipmap, so only the base level is sampled. Anisotropic counts as linear.
GLint MinFilter(DWORD min, DWORD mip) {
    const bool linear = min == D3DTEXF_LINEAR || min == D3DTEXF_ANISOTROPIC;
    if (mip == D3DTEXF_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip == D3DTEXF_LINEAR) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR : GL_NEAREST;
}

// Some Direct3D states carry a float's bits in a DWORD: 0x3F800000 is 1.0. memcpy rereads them
// without breaking the aliasing rules.
float AsFloat(DWORD bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Row-vector order: a is applied first, then b, so world times view takes a vertex straight to eye
// space. r has to start at zero because the loop adds into it.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

void Toggle(GLenum cap, bool on) {
    if (on)
        GL().Enable(cap);
    else
        GL().Disable(cap);
}

} // namespace

// Unpacks ARGB into the RGBA order OpenGL takes: 0x80FF0000 becomes 1, 0, 0 and 128/255, about
// 0.502.
void GL_ColourValue(D3DCOLOR c, float out[4]) {
    out[0] = ((c >> 16) & 0xFF) / 255.0f;
    out[1] = ((c >> 8) & 0xFF) / 255.0f;
    out[2] = (c & 0xFF) / 255.0f;
    out[3] = ((c >> 24) & 0xFF) / 255.0f;
}

HRESULT GLDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state < 0 || state >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    // Both flags, since some states end up as OpenGL state (depth, blending, culling) and others
    // as shader uniforms (fog, alpha test, lighting).
    statesDirty_ = uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (state < 0 || state >= D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT GLDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    if (sampler >= samplerStates_.size() || type < 0 || type >= D3DSAMP_COUNT) return D3DERR_INVALIDCALL;
    samplerStates_[sampler][type] = value;
    samplersDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= stageStates_.size() || type < 0 || type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
    stageStates_[stage][type] = value;
    uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (stage >= textures_.size()) return D3DERR_INVALIDCALL;
    // The cast gives null for a texture that is not a GLTexture, and the next line refuses those;
    // a null argument stays valid and unbinds the stage.
    auto* t = dynamic_cast<GLTexture*>(texture);
    if (texture && !t) return D3DERR_INVALIDCALL;
    if (t == textures_[stage]) return D3D_OK;
    if (t) t->AddRef();
    D3D9_SafeRelease(textures_[stage]);
    textures_[stage] = t;
    MakeCurrent();
    GLApi& gl = GL();
    // Unlike the other setters this one binds at once, so it needs the context current. Unit 0 is
    // made active again so that later binds that name no unit land there.
    gl.ActiveTexture(GL_TEXTURE0 + stage);
    gl.BindTexture(GL_TEXTURE_2D, t ? t->SampledName() : 0);
    gl.ActiveTexture(GL_TEXTURE0);
    // Stage 0 is the only one the fixed-function shader samples, so other stages leave its
    // uniforms valid.
    if (stage == 0) uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (type) {
    case D3DTS_WORLD:
        world_ = *matrix;
        break;
    case D3DTS_VIEW:
        view_ = *matrix;
        break;
    case D3DTS_PROJECTION:
        projection_ = *matrix;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (type) {
    case D3DTS_WORLD:
        *matrix = world_;
        break;
    case D3DTS_VIEW:
        *matrix = view_;
        break;
    case D3DTS_PROJECTION:
        *matrix = projection_;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

// Empty viewports are refused because PixelMapping divides by both sizes. The uniforms go dirty as
// well, as the half-pixel shift depends on the viewport.
HRESULT GLDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport || viewport->Width == 0 || viewport->Height == 0) return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    viewportDirty_ = uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT GLDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (index >= lights_.size() || !light) return D3DERR_INVALIDCALL;
    lights_[index] = *light;
    uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::LightEnable(DWORD index, BOOL enable) {
    if (index >= lights_.size()) return D3DERR_INVALIDCALL;
    lightOn_[index] = enable != 0;
    uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    material_ = *material;
    uniformsDirty_ = true;
    return D3D_OK;
}

HRESULT GLDevice::SetFVF(DWORD fvf) {
    // The layout is worked out again only when the code changed or a declaration was in force. The
    // FVF then takes over by dropping that declaration.
    if (fvf != fvf_ || declaration_) fvfLayout_ = GL_LayoutFromFVF(fvf);
    fvf_ = fvf;
    D3D9_SafeRelease(declaration_);
    return D3D_OK;
}

HRESULT GLDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) {
    auto* d = static_cast<GLVertexDeclaration*>(decl);
    // AddRef comes first, so that setting the declaration already held cannot drop its last
    // reference between the two calls. SetStreamSource keeps the same order.
    if (d) d->AddRef();
    D3D9_SafeRelease(declaration_);
    declaration_ = d;
    return D3D_OK;
}

HRESULT GLDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) {
    if (stream != 0) return D3DERR_INVALIDCALL;
    auto* b = static_cast<GLVertexBuffer*>(vb);
    if (b) b->AddRef();
    D3D9_SafeRelease(stream_);
    stream_ = b;
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3D_OK;
}

// Lazy application.

bool GLDevice::FogOn() const {
    // Fog needs the enable flag and at least one mode. ProgramKey and ApplyFogUniforms both ask
    // here, so that the compiled variant and its uniforms agree.
    const auto& rs = renderStates_;
    return rs[D3DRS_FOGENABLE] != 0 &&
           (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE || rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE);
}

// Picks the shader variant for the current states. The key holds what changes the shader's code;
// finer values travel as uniforms, which keeps the number of programs down. depthRemap is left to
// GLFixedFunction::Use.
GLFixedFunction::Key GLDevice::ProgramKey() const {
    const auto& rs = renderStates_;
    const auto& st = stageStates_[0];
    GLFixedFunction::Key key;
    key.flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
    key.texture = Samples(textures_[0]);
    // The low four bits of an argument name its source. At stage 0 the current colour is the
    // diffuse colour, so both pass as diffuse.
    const auto diffuse = [](DWORD arg) {
        return (arg & 0xF) == D3DTA_DIFFUSE || (arg & 0xF) == D3DTA_CURRENT;
    };
    const auto texture = [](DWORD arg) { return (arg & 0xF) == D3DTA_TEXTURE; };
    // Two set-ups get shader code of their own: texture times diffuse (0) and texture alone (1).
    // Any other mix, even modulate with its arguments swapped, keeps the stage value a new Key
    // starts with.
    if (st[D3DTSS_COLOROP] == D3DTOP_MODULATE && st[D3DTSS_ALPHAOP] == D3DTOP_MODULATE &&
        texture(st[D3DTSS_COLORARG1]) && diffuse(st[D3DTSS_COLORARG2]) && texture(st[D3DTSS_ALPHAARG1]) &&
        diffuse(st[D3DTSS_ALPHAARG2]))
        key.stage = 0;
    else if (st[D3DTSS_COLOROP] == D3DTOP_SELECTARG1 && st[D3DTSS_ALPHAOP] == D3DTOP_SELECTARG1 &&
             texture(st[D3DTSS_COLORARG1]) && texture(st[D3DTSS_ALPHAARG1]))
        key.stage = 1;
    key.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0 && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS;
    key.fog = FogOn();
    key.lighting = rs[D3DRS_LIGHTING] != 0;
    return key;
}

// Finishes texture work that was put off until a draw needs it. It has to run before ProgramKey,
// because a texture whose texels could not be made then counts as none in Samples.
void GLDevice::SettleSampledMips() {
    const bool fetches = program_ && program_->FetchesLevels();
    for (size_t i = 0; i < textures_.size(); ++i) {
        GLTexture* t = textures_[i];
        if (t && t->TexelsOwed() && !t->SettleTexels() && i == 0) uniformsDirty_ = true;
        if (!t || !t->MipsOwed()) continue;
        const DWORD mip = samplerStates_[i][D3DSAMP_MIPFILTER];
        // Mip levels are made only if they may be read: by a mip filter on this sampler, or by a
        // game program that fetches levels itself. Otherwise they stay owed.
        if (fetches || mip == D3DTEXF_POINT || mip == D3DTEXF_LINEAR) t->SettleMips();
    }
}

// Brings OpenGL up to date with the stored states before a draw. The program is bound before any
// uniform is sent, since glUniform calls write to the bound program. The dirty flags let unchanged
// viewport, render and sampler states be skipped.
void GLDevice::ApplyDrawState() {
    SettleSampledMips();
    if (program_) {
        if (!programBound_) {
            GL().UseProgram(program_->Name());
            programBound_ = true;
            fixed_.Forget();
        }
        float pixel[3];
        PixelMapping(pixel);
        const auto& rs = renderStates_;
        // Sent on every draw, because uniformsDirty_ is not consulted for game programs. 8 is
        // D3DCMP_ALWAYS, standing for a disabled test.
        program_->ApplyDeviceUniforms(pixel, rs[D3DRS_ALPHATESTENABLE] ? static_cast<int>(rs[D3DRS_ALPHAFUNC]) : 8,
                                      static_cast<int>(rs[D3DRS_ALPHAREF] & 0xFF));
    } else if (fixed_.Use(ProgramKey())) {
        // A program that has just been bound may hold values from its last use, so all uniforms
        // are sent again.
        uniformsDirty_ = true;
    }
    if (viewportDirty_) {
        // The window's rows count from the bottom.
        const GLint y = windowBound_
                            ? static_cast<GLint>(targets_[0]->Height() - viewport_.Y - viewport_.Height)
                            : static_cast<GLint>(viewport_.Y);
        // In a 600-row window, a 480-row viewport at Y 0 starts at row 600 - 0 - 480 = 120 from
        // the bottom; a framebuffer object takes Y as it is.
        GL().Viewport(static_cast<GLint>(viewport_.X), y, static_cast<GLsizei>(viewport_.Width),
                      static_cast<GLsizei>(viewport_.Height));
        GL().DepthRange(viewport_.MinZ, viewport_.MaxZ);
        viewportDirty_ = false;
    }
    if (statesDirty_) ApplyRenderStates();
    if (samplersDirty_) ApplySamplers();
    // With a game program set the flag stays up, and the changes reach the fixed-function program
    // once it is drawn with again.
    if (uniformsDirty_ && !program_) ApplyUniforms();
}

void GLDevice::ApplyRenderStates() {
    GLApi& gl = GL();
    const auto& rs = renderStates_;
    // Without a depth surface the depth and stencil tests are off whatever the states say, so a
    // change of depth_ has to set statesDirty_ too.
    const bool depthBuffer = depth_ != nullptr;
    Toggle(GL_DEPTH_TEST, depthBuffer && rs[D3DRS_ZENABLE] != 0);
    gl.DepthFunc(Compare(rs[D3DRS_ZFUNC]));
    gl.DepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    Toggle(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
    DWORD src = rs[D3DRS_SRCBLEND], dst = rs[D3DRS_DESTBLEND];
    // The BOTH modes override the destination factor for this call only; the stored state keeps
    // its value.
    if (src == D3DBLEND_BOTHSRCALPHA) dst = D3DBLEND_INVSRCALPHA;
    if (src == D3DBLEND_BOTHINVSRCALPHA) dst = D3DBLEND_SRCALPHA;
    gl.BlendFunc(BlendFactor(src), BlendFactor(dst));
    gl.BlendEquation(BlendOp(rs[D3DRS_BLENDOP]));
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    // Direct3D's mask bits run red 1, green 2, blue 4, alpha 8, so 7 writes colour and keeps the
    // target's alpha.
    gl.ColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
    // Rows that run top-down mirror the winding: Direct3D's clockwise is OpenGL's front then.
    const DWORD cull = rs[D3DRS_CULLMODE];
    Toggle(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW);
    // With top-down rows, culling CW drops GL_FRONT and culling CCW drops GL_BACK; bottom-up rows
    // swap them. For D3DCULL_NONE the face set here has no effect, as culling is off.
    gl.CullFace((cull == D3DCULL_CW) == TopDown() ? GL_FRONT : GL_BACK);
    const DWORD fill = rs[D3DRS_FILLMODE];
    gl.PolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT       ? GL_POINT
                                      : fill == D3DFILL_WIREFRAME ? GL_LINE
                                                                  : GL_FILL);
    Toggle(GL_STENCIL_TEST, depthBuffer && rs[D3DRS_STENCILENABLE] != 0);
    gl.StencilFunc(Compare(rs[D3DRS_STENCILFUNC]), static_cast<GLint>(rs[D3DRS_STENCILREF]),
                   rs[D3DRS_STENCILMASK]);
    gl.StencilOp(StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                 StencilOp(rs[D3DRS_STENCILPASS]));
    gl.StencilMask(rs[D3DRS_STENCILWRITEMASK]);
    float factor[4];
    GL_ColourValue(rs[D3DRS_TEXTUREFACTOR], factor);
    gl.BlendColor(factor[0], factor[1], factor[2], factor[3]);
    statesDirty_ = false;
}

void GLDevice::ApplySamplers() {
    GLApi& gl = GL();
    for (size_t i = 0; i < samplers_.size(); ++i) {
        const auto& s = samplerStates_[i];
        const GLuint sampler = samplers_[i];
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s[D3DSAMP_ADDRESSU]));
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s[D3DSAMP_ADDRESSV]));
        gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                             s[D3DSAMP_MAGFILTER] == D3DTEXF_POINT || s[D3DSAMP_MAGFILTER] == D3DTEXF_NONE
                                 ? GL_NEAREST
                                 : GL_LINEAR);
        gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                             MinFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER]));
        // OpenGL's own defaults where Direct3D's mean the same: Mesa's software renderer keeps its
        // fast paths only for samplers without level clamps.
        gl.SamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, AsFloat(s[D3DSAMP_MIPMAPLODBIAS]));
        // MAXMIPLEVEL names the largest level allowed, which is OpenGL's minimum LOD: 2 keeps
        // levels 0 and 1 out.
        const DWORD top = s[D3DSAMP_MAXMIPLEVEL];
        gl.SamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, top == 0 ? -1000.0f : static_cast<float>(top));
        float border[4];
        GL_ColourValue(s[D3DSAMP_BORDERCOLOR], border);
        gl.SamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
    samplersDirty_ = false;
}

// Writes to whichever program is bound, so the fixed-function one has to be current here and in
// the uniform methods below.
void GLDevice::UniformColour(int index, DWORD argb) {
    float colour[4];
    GL_ColourValue(argb, colour);
    GL().Uniform4fv(fixed_.Uniform(index), 1, colour);
}

void GLDevice::ApplyTransformUniforms() {
    GLApi& gl = GL();
    const auto u = [&](int index) { return fixed_.Uniform(index); };
    const D3DMATRIX worldView = Multiply(world_, view_);
    const D3DMATRIX wvp = Multiply(worldView, projection_);
    // Sent untransposed: OpenGL reads Direct3D's rows as columns, which turns the row-vector
    // product v * M into the shader's M * v.
    gl.UniformMatrix4fv(u(GLFixedFunction::kWVP), 1, GL_FALSE, &wvp.m[0][0]);
    gl.UniformMatrix4fv(u(GLFixedFunction::kWorld), 1, GL_FALSE, &world_.m[0][0]);
    gl.UniformMatrix4fv(u(GLFixedFunction::kWorldView), 1, GL_FALSE, &worldView.m[0][0]);
    float pixel[3];
    PixelMapping(pixel);
    gl.Uniform3fv(u(GLFixedFunction::kPixel), 1, pixel);
}

void GLDevice::PixelMapping(float out[3]) const {
    // Half a pixel right and down. Rows run top-down for the rasteriser in a framebuffer object, and
    // in the window's framebuffer under an upper-left clip origin; there it resolves a pixel centre
    // on an edge by Direct3D's top-left rule. Without clip control the window's framebuffer keeps the
    // bottom-edge rule, and the shift is short by a step of the 1/256-pixel grid so such centres still
    // fall as in Direct3D.
    const bool topDown = TopDown();
    const float flip = topDown ? -1.0f : 1.0f;
    const float down = topDown ? 0.5f : 0.5f - 1.0f / 256.0f;
    // A pixel is 2 / size in clip units, so 1 / width is half a pixel. A top-down 800x600 viewport
    // gives -1, 1/800 and 1/600: y is already flipped when the shader adds the shift, so plus
    // means down.
    out[0] = flip;
    out[1] = 1.0f / static_cast<float>(viewport_.Width);
    out[2] = -flip * 2.0f * down / static_cast<float>(viewport_.Height);
}

void GLDevice::ApplyFogUniforms() {
    GLApi& gl = GL();
    const auto u = [&](int index) { return fixed_.Uniform(index); };
    const auto& rs = renderStates_;
    // Table (pixel) fog wins over vertex fog; table fog measures w under a perspective projection.
    const DWORD table = rs[D3DRS_FOGTABLEMODE], vertex = rs[D3DRS_FOGVERTEXMODE];
    const bool fog = FogOn();
    gl.Uniform1i(u(GLFixedFunction::kFogMode),
                 fog ? static_cast<GLint>(table != D3DFOG_NONE ? table : vertex) : 0);
    // Tells the shader to measure fog depth in eye space; it is 1 only when table fog is not in
    // use.
    gl.Uniform1i(u(GLFixedFunction::kFogVertexMode), fog && table == D3DFOG_NONE ? 1 : 0);
    // A perspective projection carries eye z into w through m[2][3]; in an orthographic one that
    // entry is 0, and table fog measures depth instead.
    gl.Uniform1i(u(GLFixedFunction::kFogUsesW), projection_.m[2][3] != 0.0f ? 1 : 0);
    gl.Uniform1i(u(GLFixedFunction::kRangeFog), rs[D3DRS_RANGEFOGENABLE] ? 1 : 0);
    UniformColour(GLFixedFunction::kFogColour, rs[D3DRS_FOGCOLOR]);
    const float params[3] = {AsFloat(rs[D3DRS_FOGSTART]), AsFloat(rs[D3DRS_FOGEND]),
                             AsFloat(rs[D3DRS_FOGDENSITY])};
    gl.Uniform3fv(u(GLFixedFunction::kFogParams), 1, params);
}

// Texture stage 0 and the alpha test.
void GLDevice::ApplyStageUniforms() {
    GLApi& gl = GL();
    const auto u = [&](int index) { return fixed_.Uniform(index); };
    const auto& rs = renderStates_;
    const auto& st = stageStates_[0];
    gl.Uniform1i(u(GLFixedFunction::kHasTexture), Samples(textures_[0]) ? 1 : 0);
    // Read only by the general shader variant. The mask leaves the source number that the shader's
    // Argument compares: 2 texture, 3 texture factor, the rest the vertex colour.
    gl.Uniform4i(u(GLFixedFunction::kColourOp), static_cast<GLint>(st[D3DTSS_COLOROP]),
                 static_cast<GLint>(st[D3DTSS_COLORARG1] & 0xF),
                 static_cast<GLint>(st[D3DTSS_COLORARG2] & 0xF), 0);
    gl.Uniform4i(u(GLFixedFunction::kAlphaOp), static_cast<GLint>(st[D3DTSS_ALPHAOP]),
                 static_cast<GLint>(st[D3DTSS_ALPHAARG1] & 0xF),
                 static_cast<GLint>(st[D3DTSS_ALPHAARG2] & 0xF), 0);
    UniformColour(GLFixedFunction::kTFactor, rs[D3DRS_TEXTUREFACTOR]);
    gl.Uniform1i(u(GLFixedFunction::kAlphaFunc), rs[D3DRS_ALPHATESTENABLE]
                                                     ? static_cast<GLint>(rs[D3DRS_ALPHAFUNC])
                                                     : static_cast<GLint>(D3DCMP_ALWAYS));
    gl.Uniform1i(u(GLFixedFunction::kAlphaRef), static_cast<GLint>(rs[D3DRS_ALPHAREF] & 0xFF));
}

void GLDevice::ApplyLightUniforms() {
    GLApi& gl = GL();
    const auto u = [&](int index) { return fixed_.Uniform(index); };
    const auto& rs = renderStates_;
    gl.Uniform1i(u(GLFixedFunction::kLighting), rs[D3DRS_LIGHTING] ? 1 : 0);
    gl.Uniform1i(u(GLFixedFunction::kHasColour), lastHasColour_ ? 1 : 0);
    UniformColour(GLFixedFunction::kAmbient, rs[D3DRS_AMBIENT]);
    gl.Uniform4fv(u(GLFixedFunction::kMatDiffuse), 1, &material_.Diffuse.r);
    gl.Uniform4fv(u(GLFixedFunction::kMatAmbient), 1, &material_.Ambient.r);
    gl.Uniform4fv(u(GLFixedFunction::kMatEmissive), 1, &material_.Emissive.r);
    const bool vertexColour = rs[D3DRS_COLORVERTEX] != 0;
    // 1 takes the colour from the vertex, 0 from material_. The shader also wants kHasColour
    // before it honours a 1, so vertices without a colour fall back on the material.
    gl.Uniform1i(u(GLFixedFunction::kDiffuseSource),
                 vertexColour && rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1);
    gl.Uniform1i(u(GLFixedFunction::kAmbientSource),
                 vertexColour && rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1);
    GLint types[8];
    float diffuse[32], ambient[32], position[32], direction[32], attenuation[32];
    for (int i = 0; i < 8; ++i) {
        const D3DLIGHT9& l = lights_[i];
        // Type 0 makes the shader skip the light. Its other values are still packed, four floats
        // per light, so light 2 fills elements 8 to 11 of each array.
        types[i] = lightOn_[i] ? static_cast<GLint>(l.Type) : 0;
        std::memcpy(&diffuse[i * 4], &l.Diffuse, 16);
        std::memcpy(&ambient[i * 4], &l.Ambient, 16);
        const float p[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
        const float d[4] = {l.Direction.x, l.Direction.y, l.Direction.z, 0.0f};
        // Range rides in w; the shader skips a point or spot light farther away than that.
        const float a[4] = {l.Attenuation0, l.Attenuation1, l.Attenuation2, l.Range};
        std::memcpy(&position[i * 4], p, 16);
        std::memcpy(&direction[i * 4], d, 16);
        std::memcpy(&attenuation[i * 4], a, 16);
    }
    gl.Uniform1iv(u(GLFixedFunction::kLightType), 8, types);
    gl.Uniform4fv(u(GLFixedFunction::kLightDiffuse), 8, diffuse);
    gl.Uniform4fv(u(GLFixedFunction::kLightAmbient), 8, ambient);
    gl.Uniform4fv(u(GLFixedFunction::kLightPosition), 8, position);
    gl.Uniform4fv(u(GLFixedFunction::kLightDirection), 8, direction);
    gl.Uniform4fv(u(GLFixedFunction::kLightAttenuation), 8, attenuation);
}

void GLDevice::ApplyUniforms() {
    ApplyTransformUniforms();
    ApplyFogUniforms();
    ApplyStageUniforms();
    ApplyLightUniforms();
    // One flag covers all four groups, so any change sends the whole set again.
    uniformsDirty_ = false;
}
