// The OpenGL device checked by the pixels it draws into small targets.
#include "support/OffscreenDevice.h"

#include "Shim/D3D9/GLDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The field order has to follow kFVF: position (12 bytes), diffuse colour (4), one texture
// coordinate pair (8). The draws pass sizeof(Vertex), 24 bytes, as the stride, so a field added
// here without a matching flag shifts what the device reads.
struct Vertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
// D3DFVF_XYZ positions go through the transforms, unlike D3DFVF_XYZRHW ones. Coordinates given in
// pixels therefore depend on the pixel projection set for the current target's size.
constexpr DWORD kFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Two triangles covering the pixel rectangle [x0, x1) x [y0, y1) with texture coordinates 0..1.
void Quad(Vertex* v, float x0, float y0, float x1, float y1, D3DCOLOR c, float z = 0.5f) {
    // The corners are a top left, b top right, d bottom left and e bottom right. The triangles
    // a-b-d and b-e-d share the diagonal b-d, and both run clockwise on a screen whose y points
    // down.
    const Vertex a{x0, y0, z, c, 0, 0}, b{x1, y0, z, c, 1, 0}, d{x0, y1, z, c, 0, 1}, e{x1, y1, z, c, 1, 1};
    v[0] = a, v[1] = b, v[2] = d, v[3] = b, v[4] = e, v[5] = d;
}

// Draws into an 8 x 8 target and reads the pixels back, so pixel (x, y) is found at index y * 8 +
// x. gtest builds a new fixture object, and with it a new OffscreenDevice, for each test; SetUp
// then puts in place the states that the drawing helpers rely on.
class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with d still
        // null.
        ASSERT_TRUE(gpu.Ok());
        d = gpu.Device();
        gpu.SetPixelProjection(8, 8);
        // Direct3D 9 starts with lighting on. These vertices have no normals, and their diffuse
        // colour has to reach the pixels unchanged for exact comparisons to hold.
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetFVF(kFVF);
        // Stage 0 as the runner sets it: texture times diffuse for colour and alpha.
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        // COLOROP is left alone because Direct3D 9 starts stage 0 with MODULATE for colour; alpha
        // starts with SELECTARG1, which is why its operation is set.
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        // Opaque black is what the tests expect in pixels that nothing was drawn into, and depth
        // 1.0 lets nearer geometry pass a LESS test.
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    }
    // Returns void because ASSERT_EQ needs that. A failed draw leaves this helper but not the
    // calling test, which goes on to its pixel checks. The vertices can live on the stack, since
    // Direct3D does not need them after DrawPrimitiveUP returns.
    void DrawQuad(float x0, float y0, float x1, float y1, D3DCOLOR c, float z = 0.5f) {
        Vertex v[6];
        Quad(v, x0, y0, x1, y1, c, z);
        ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(Vertex)), D3D_OK);
    }
    // The caller owns the returned texture and has to release it. The pixels are packed at w
    // texels a row with four bytes each, so the format has to be a 32-bit one.
    IDirect3DTexture9* MakeTexture(int w, int h, const uint32_t* pixels, D3DFORMAT format = D3DFMT_A8R8G8B8) {
        IDirect3DTexture9* t = nullptr;
        EXPECT_EQ(d->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
        D3DLOCKED_RECT lr{};
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
        // Rows are copied one by one because the locked pitch may be wider than w * 4 bytes; a
        // single copy of the whole image would then slant it.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(lr.pBits) + y * lr.Pitch, pixels + y * w, w * 4);
        t->UnlockRect(0);
        return t;
    }

    OffscreenDevice gpu{8, 8};
    // Borrowed from gpu: the fixture does not release it.
    IDirect3DDevice9* d = nullptr;
};

TEST_F(GLDeviceTest, ClearFillsTheViewportWithTheArgbColour) {
    // Four different channel values, with alpha below 255, make swapped channels or a lost alpha
    // visible.
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80112233, 1.0f, 0);
    for (uint32_t p : gpu.ReadBack())
        EXPECT_EQ(p, 0x80112233u);
    // Only the viewport is cleared, whatever the colour write mask says.
    D3DVIEWPORT9 vp{2, 3, 2, 1, 0.0f, 1.0f};
    // The viewport covers columns 2 and 3 of row 3. The checks below look at both of those pixels,
    // at the neighbour on the right (column 4) and at the one above (row 2), which keep the first
    // colour.
    d->SetViewport(&vp);
    // OpenGL's glClear obeys its colour mask, while a Direct3D clear does not obey this state.
    // With the mask at 0, a clear passed straight on would change nothing.
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    const auto pixels = gpu.ReadBack();
    EXPECT_EQ(pixels[3 * 8 + 2], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[3 * 8 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[3 * 8 + 4], 0x80112233u);
    EXPECT_EQ(pixels[2 * 8 + 2], 0x80112233u);
}

// The rectangle lies off centre on purpose: rows 1 and 2 would turn up as rows 6 and 5 if the
// image were upside down.
TEST_F(GLDeviceTest, PixelRectanglesLandExactlyWithTheTopRowFirst) {
    DrawQuad(2, 1, 5, 3, 0xFF00FF00);
    const auto pixels = gpu.ReadBack();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Left and top edges belong to the rectangle, right and bottom edges do not: 3 x 2 = 6
            // green pixels, with column 5 and row 3 still black.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(pixels[y * 8 + x], inside ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(GLDeviceTest, TexelsMapOneToOneUnderPointAndLinearFiltering) {
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    IDirect3DTexture9* t = MakeTexture(2, 2, texels);
    d->SetTexture(0, t);
    // Linear filtering gives back the exact texels only when each sample falls on a texel centre.
    // A shift of a fraction of a texel could go unnoticed with point filtering, but would mix
    // neighbours here.
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        d->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        d->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
        const auto p = gpu.ReadBack();
        EXPECT_EQ(p[0], texels[0]) << filter;
        EXPECT_EQ(p[1], texels[1]) << filter;
        EXPECT_EQ(p[8], texels[2]) << filter;
        EXPECT_EQ(p[9], texels[3]) << filter;
    }
    // Taken off the stage before the release, so that the device no longer refers to it.
    d->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(GLDeviceTest, AddressingWrapsOrClamps) {
    const uint32_t texels[2] = {0xFFFF0000, 0xFF0000FF};
    IDirect3DTexture9* t = MakeTexture(2, 1, texels);
    d->SetTexture(0, t);
    Vertex v[6];
    Quad(v, 0, 0, 4, 1, 0xFFFFFFFF);
    for (Vertex& x : v)
        x.u *= 2.0f; // u runs 0..2 over four pixels
    // At the four pixel centres u is 0.25, 0.75, 1.25 and 1.75. Wrapping turns the last two into
    // 0.25 and 0.75, texels 0 and 1 again; clamping holds both at the right edge, texel 1.
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(Vertex));
    auto p = gpu.ReadBack();
    EXPECT_EQ(p[2], texels[0]);
    EXPECT_EQ(p[3], texels[1]);
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(Vertex));
    p = gpu.ReadBack();
    EXPECT_EQ(p[2], texels[1]);
    EXPECT_EQ(p[3], texels[1]);
    d->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(GLDeviceTest, StageOperationsModulateOrSelect) {
    const uint32_t texel = 0x80FF8040;
    IDirect3DTexture9* t = MakeTexture(1, 1, &texel);
    d->SetTexture(0, t);
    // Each channel is texel x diffuse / 255: red 255 x 128 / 255 = 0x80, green 128 x 128 / 255 =
    // 64.25 or 0x40, blue 64 x 128 / 255 = 32.1 or 0x20. Alpha keeps the texel's 0x80 because the
    // diffuse alpha is 255.
    DrawQuad(0, 0, 1, 1, 0xFF808080);
    EXPECT_TRUE(PixelNear(gpu.Pixel(0, 0), 0x80804020)) << std::hex << gpu.Pixel(0, 0);
    // Argument 1 is the texture by default in Direct3D 9, so the diffuse colour drops out. No
    // arithmetic is left to round, and the comparison can be exact.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    DrawQuad(0, 0, 1, 1, 0xFF808080);
    EXPECT_EQ(gpu.Pixel(0, 0), texel);
    d->SetTexture(0, nullptr);
    t->Release();
    // Without a texture the stage passes the diffuse colour on.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Only the colour operation was put back; alpha still selects argument 1, with no texture
    // bound, and has to come out opaque.
    DrawQuad(0, 0, 1, 1, 0xFF336699);
    EXPECT_EQ(gpu.Pixel(0, 0), 0xFF336699u);
}

TEST_F(GLDeviceTest, BlendFactorsAndAlphaTest) {
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The source weighs 128/255 and the target 127/255: red becomes 0x80 and blue 0x7F. Alpha goes
    // through the same factors, 64.25 + 127 = 191.25, which is why the comparison with 0xC0 allows
    // a small difference.
    DrawQuad(0, 0, 1, 1, 0x80FF0000);
    EXPECT_TRUE(PixelNear(gpu.Pixel(0, 0), 0xC080007F)) << std::hex << gpu.Pixel(0, 0);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // With both factors ONE the channels add up and saturate: alpha 0x40 + 0xFF stays at 0xFF, and
    // green joins the blue already there.
    DrawQuad(1, 0, 2, 1, 0x4000FF00);
    EXPECT_EQ(gpu.Pixel(1, 0), 0xFF00FFFFu);
    // Alpha test: only alpha above the reference passes.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    d->SetRenderState(D3DRS_ALPHAREF, 0x80);
    // Alpha equal to the reference fails GREATER, so pixel 2 keeps the blue of the clear. One step
    // more passes, and with blending off the quad's own alpha 0x81 is stored.
    DrawQuad(2, 0, 3, 1, 0x80FFFFFF);
    DrawQuad(3, 0, 4, 1, 0x81FFFFFF);
    EXPECT_EQ(gpu.Pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(gpu.Pixel(3, 0), 0x81FFFFFFu);
}

TEST_F(GLDeviceTest, DepthRunsFromZeroToOne) {
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    DrawQuad(0, 0, 4, 1, 0xFFFF0000, 0.25f);
    DrawQuad(0, 0, 2, 1, 0xFF00FF00, 0.75f);  // behind: hidden
    DrawQuad(2, 0, 4, 1, 0xFF0000FF, 0.0f);   // in front: drawn
    DrawQuad(4, 0, 5, 1, 0xFFFFFFFF, 0.999f); // inside the 0..1 range: drawn over the cleared 1.0
    DrawQuad(5, 0, 6, 1, 0xFFFFFFFF, -0.1f);  // outside it: clipped
    const auto p = gpu.ReadBack();
    EXPECT_EQ(p[0], 0xFFFF0000u);
    EXPECT_EQ(p[2], 0xFF0000FFu);
    EXPECT_EQ(p[4], 0xFFFFFFFFu);
    EXPECT_EQ(p[5], 0xFF000000u);
}

TEST_F(GLDeviceTest, CullingFollowsDirect3DWinding) {
    // Clockwise as seen on screen (y down): a, b, c.
    const Vertex cw[3] = {
        {0, 0, 0.5f, 0xFFFFFFFF, 0, 0}, {4, 0, 0.5f, 0xFFFFFFFF, 0, 0}, {0, 4, 0.5f, 0xFFFFFFFF, 0, 0}};
    // Swapping the last two corners covers the same pixels with the opposite winding.
    const Vertex ccw[3] = {cw[0], cw[2], cw[1]};
    struct Case {
        // The mode names the winding that is thrown away: D3DCULL_CW drops the clockwise triangle
        // and keeps the other.
        DWORD cull;
        bool cwDrawn, ccwDrawn;
    } cases[] = {{D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
    for (const Case& c : cases) {
        d->SetRenderState(D3DRS_CULLMODE, c.cull);
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, cw, sizeof(Vertex));
        EXPECT_EQ(gpu.Pixel(0, 0) == 0xFFFFFFFFu, c.cwDrawn) << c.cull;
        // Cleared again between the two draws, or the white left by the clockwise triangle would
        // count for the counter-clockwise one.
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, ccw, sizeof(Vertex));
        EXPECT_EQ(gpu.Pixel(0, 0) == 0xFFFFFFFFu, c.ccwDrawn) << c.cull;
    }
}

// OpenGL puts the first row of a texture at the bottom, Direct3D at the top. The row order is
// checked twice, once by reading the target back and once by sampling it, because a flip in just
// one of the two paths would pass the other check.
TEST_F(GLDeviceTest, RenderTargetTexturesKeepTheirTopRowOnTop) {
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(
        d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
        D3D_OK);
    IDirect3DSurface9 *surface = nullptr, *back = nullptr;
    target->GetSurfaceLevel(0, &surface);
    // Kept so that the back buffer can be set again. GetRenderTarget adds a reference, which the
    // release at the end gives back.
    d->GetRenderTarget(0, &back);
    d->SetRenderTarget(0, surface);
    // The projection has to match the target's size, or one unit would no longer be one pixel. The
    // viewport needs no call: in Direct3D 9 setting a render target resets it to the whole target.
    gpu.SetPixelProjection(4, 4);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawQuad(0, 0, 4, 1, 0xFFFF0000); // the target's top row
    EXPECT_EQ(gpu.ReadBack(surface)[0], 0xFFFF0000u);
    // Index 12 is the first pixel of row 3, the bottom row of a target four pixels wide.
    EXPECT_EQ(gpu.ReadBack(surface)[12], 0xFF000000u);
    // The texture has to stop being the target before it is sampled; reading from the surface
    // being drawn into gives undefined results.
    d->SetRenderTarget(0, back);
    gpu.SetPixelProjection(8, 8);
    d->SetTexture(0, target);
    DrawQuad(0, 0, 4, 4, 0xFFFFFFFF);
    EXPECT_EQ(gpu.Pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(gpu.Pixel(1, 3), 0xFF000000u);
    d->SetTexture(0, nullptr);
    surface->Release();
    back->Release();
    target->Release();
}

TEST_F(GLDeviceTest, VertexBuffersDrawFromTheirStreamOffset) {
    IDirect3DVertexBuffer9* vb = nullptr;
    // The buffer is made with FVF 0, so the vertex layout comes from the SetFVF call in SetUp.
    ASSERT_EQ(d->CreateVertexBuffer(12 * sizeof(Vertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                    D3DPOOL_SYSTEMMEM, &vb, nullptr),
              D3D_OK);
    void* p = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
    Quad(static_cast<Vertex*>(p), 0, 0, 1, 1, 0xFFFF0000);
    Quad(static_cast<Vertex*>(p) + 6, 1, 1, 2, 2, 0xFF00FF00);
    vb->Unlock();
    // The offset is in bytes: 6 x 24 = 144 skips the red quad, and vertex 0 of the draw is the
    // green quad's first corner. Pixel (0, 0) staying black shows that the offset was not ignored.
    d->SetStreamSource(0, vb, 6 * sizeof(Vertex), sizeof(Vertex));
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_EQ(gpu.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(gpu.Pixel(1, 1), 0xFF00FF00u);
    d->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
}

TEST_F(GLDeviceTest, LinearTableFogUsesDepthUnderAnOrthographicProjection) {
    d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    d->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    d->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
    float start = 0.0f, end = 1.0f;
    DWORD s, e;
    // Render states are DWORDs, and Direct3D expects the bit pattern of the float in them. A cast
    // would turn 1.0f into the integer 1, which read as a float is almost zero.
    std::memcpy(&s, &start, 4);
    std::memcpy(&e, &end, 4);
    d->SetRenderState(D3DRS_FOGSTART, s);
    d->SetRenderState(D3DRS_FOGEND, e);
    // The fog factor is (end - depth) / (end - start) = 0.5, so red and blue come out at about
    // 0x80 each and alpha is left alone. Under this projection w is 1 everywhere; fog taken from w
    // would give factor 0 and a fully blue pixel.
    DrawQuad(0, 0, 1, 1, 0xFFFF0000, 0.5f); // half way: half fog
    EXPECT_TRUE(PixelNear(gpu.Pixel(0, 0), 0xFF800080)) << std::hex << gpu.Pixel(0, 0);
}

TEST_F(GLDeviceTest, ClipSpaceStripsWithoutTextureCoordinatesFillTheTarget) {
    struct P {
        float x, y, z;
        D3DCOLOR c;
    };
    // With identity matrices the positions are clip coordinates already, so -1 to 1 spans the
    // whole target whatever its size in pixels.
    const D3DMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &identity);
    d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // The corners are ordered for a strip: vertices 0-1-2 make the first triangle and 1-2-3 the
    // second. Their depth 1.0 lies exactly on the far plane, which still counts as visible.
    const P strip[4] = {{-1, -1, 1.0f, 0xFF804020},
                        {-1, 1, 1.0f, 0xFF804020},
                        {1, -1, 1.0f, 0xFF804020},
                        {1, 1, 1.0f, 0xFF804020}};
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    // The quad has the same depth as the clear, so a LESS comparison would reject it; ALWAYS keeps
    // the result down to coverage and colour.
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(P)), D3D_OK);
    const auto pixels = gpu.ReadBack();
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], 0xFF804020u) << i % 8 << "," << i / 8;
    // Going back to the larger vertex format checks that the draw without texture coordinates left
    // no vertex layout behind that spoils the next one.
    gpu.SetPixelProjection(8, 8);
    d->SetFVF(kFVF);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawQuad(0, 0, 8, 8, 0xFFFFFFFF);
    const auto q = gpu.ReadBack();
    for (size_t i = 0; i < q.size(); ++i)
        EXPECT_EQ(q[i], 0xFFFFFFFFu) << "quad " << i % 8 << "," << i / 8;
}

} // namespace

// Each set of targets keeps a framebuffer object of its own: switching back and forth draws into the
// right one, and a target released and made again (possibly at the same address) is drawn into anew.
TEST_F(GLDeviceTest, SwitchedAndRemadeTargetsEachGetTheirOwnDrawing) {
    // Fills in two references, one for the texture and one for its surface; both have to be
    // released before the target can go away.
    const auto make = [&](IDirect3DTexture9*& texture, IDirect3DSurface9*& surface) {
        ASSERT_EQ(d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                   nullptr),
                  D3D_OK);
        texture->GetSurfaceLevel(0, &surface);
    };
    IDirect3DTexture9 *ta = nullptr, *tb = nullptr;
    IDirect3DSurface9 *a = nullptr, *b = nullptr, *back = nullptr;
    make(ta, a);
    make(tb, b);
    d->GetRenderTarget(0, &back);
    gpu.SetPixelProjection(4, 4);
    // The target changes from a to b and back to a. The last draw has to turn a blue: had it gone
    // to b's framebuffer, a would still read red at pixel 0 and b would read blue there in the
    // check further down.
    for (const auto& [surface, colour] : {std::pair{a, 0xFFFF0000u}, {b, 0xFF00FF00u}, {a, 0xFF0000FFu}}) {
        d->SetRenderTarget(0, surface);
        DrawQuad(0, 0, surface == a ? 2.0f : 4.0f, 4, colour);
    }
    EXPECT_EQ(gpu.ReadBack(a)[0], 0xFF0000FFu);
    EXPECT_EQ(gpu.ReadBack(b)[3], 0xFF00FF00u);
    // Unbinding a first lets the two releases below end the old target; a bound render target is
    // kept alive by the device.
    d->SetRenderTarget(0, back);
    a->Release();
    ta->Release();
    make(ta, a);
    d->SetRenderTarget(0, a);
    // The new target gets one white pixel on black. A framebuffer still tied to the old texture
    // would leave these pixels out of the new one.
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawQuad(0, 0, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(gpu.ReadBack(a)[0], 0xFFFFFFFFu);
    EXPECT_EQ(gpu.ReadBack(a)[1], 0xFF000000u) << "a new target, not the old one's pixels";
    EXPECT_EQ(gpu.ReadBack(b)[0], 0xFF00FF00u);
    d->SetRenderTarget(0, back);
    gpu.SetPixelProjection(8, 8);
    for (IDirect3DSurface9* surface : {a, b, back})
        surface->Release();
    ta->Release();
    tb->Release();
}

// A multisampled back buffer of another size than the window's is resolved, then scaled into the
// window (a multisampled framebuffer can only be copied at its own size).
TEST_F(GLDeviceTest, AMultisampledBackBufferOfAnotherSizeReachesTheWindow) {
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 12;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.MultiSampleType = 2;
    // Direct3D 9 allows a multisampled back buffer only together with the DISCARD swap effect.
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(d->Reset(&pp), D3D_OK);
    ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The calls below go to OpenGL directly, past the device, so its context has to be current on
    // this thread first.
    static_cast<GLDevice*>(d)->MakeCurrent();
    GLApi& gl = GL();
    // Framebuffer 0 is the window's own, so this reads what Present delivered and not the device's
    // back buffer.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.ReadBuffer(GL_BACK);
    uint8_t pixel[4] = {};
    gl.ReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Blitting a multisampled framebuffer to a different size raises GL_INVALID_OPERATION, so the
    // error state is checked as well as the colour.
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
}

// A target's depth surface keeps what the depth-tested draws wrote while draws without the depth test
// come between them (those neither test nor write depth), from the clear on.
TEST_F(GLDeviceTest, DrawsWithoutTheDepthTestLeaveTheTargetsDepthAsItWas) {
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9 *target = nullptr, *depth = nullptr, *back = nullptr, *backDepth = nullptr;
    ASSERT_EQ(d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    ASSERT_EQ(d->CreateDepthStencilSurface(4, 4, D3DFMT_D24S8, 0, 0, TRUE, &depth, nullptr), D3D_OK);
    texture->GetSurfaceLevel(0, &target);
    d->GetRenderTarget(0, &back);
    // There may be no depth surface, in which case backDepth stays null. Setting null again is
    // valid, and the release loop at the end tests for it.
    d->GetDepthStencilSurface(&backDepth);
    d->SetRenderTarget(0, target);
    d->SetDepthStencilSurface(depth);
    gpu.SetPixelProjection(4, 4);
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    struct Step {
        BOOL depthTest;
        float x0, x1, z;
        D3DCOLOR colour;
    };
    // Traced for pixel 1: white, then red with depth 0.5, then green without touching the depth.
    // Blue at 0.75 fails against 0.5, so green stays. Had the green draw written its 0.9, blue
    // would have passed. Pixel 2 was never given a depth by red, so blue passes against 1.0.
    const Step steps[] = {
        {FALSE, 0, 4, 0.9f, 0xFFFFFFFF}, // no depth written
        {TRUE, 0, 2, 0.5f, 0xFFFF0000},  // nearer than the cleared 1.0: drawn, depth 0.5 written
        {FALSE, 1, 3, 0.9f, 0xFF00FF00}, // drawn over whatever is there
        {TRUE, 0, 4, 0.75f, 0xFF0000FF}, // behind the red quad's depth, in front of the clear's
    };
    for (const Step& s : steps) {
        d->SetRenderState(D3DRS_ZENABLE, s.depthTest);
        DrawQuad(s.x0, 0, s.x1, 1, s.colour, s.z);
    }
    const auto pixels = gpu.ReadBack(target);
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    EXPECT_EQ(pixels[1], 0xFF00FF00u);
    EXPECT_EQ(pixels[2], 0xFF0000FFu);
    EXPECT_EQ(pixels[3], 0xFF0000FFu);
    // The depth test goes off and the old surfaces come back before the releases, so the device no
    // longer uses the ones made here.
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderTarget(0, back);
    d->SetDepthStencilSurface(backDepth);
    gpu.SetPixelProjection(8, 8);
    for (IDirect3DSurface9* surface : {target, depth, back, backDepth})
        if (surface) surface->Release();
    texture->Release();
}

// A compressed texture is drawn from its decoded copy: the pixels equal those drawn by sampling its
// blocks directly, for each block format and filter, magnified with texel offsets and tinted.
TEST_F(GLDeviceTest, CompressedTexturesDrawAsTheirBlocksSampledDirectly) {
    struct Case {
        D3DFORMAT format;
        // Bytes of one 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5.
        int blockBytes;
        DWORD filter;
    };
    const Case cases[] = {{D3DFMT_DXT1, 8, D3DTEXF_POINT},  {D3DFMT_DXT1, 8, D3DTEXF_LINEAR},
                          {D3DFMT_DXT3, 16, D3DTEXF_LINEAR}, {D3DFMT_DXT5, 16, D3DTEXF_POINT},
                          {D3DFMT_DXT5, 16, D3DTEXF_LINEAR}};
    Vertex v[6];
    // The tint's alpha is below 255 and the quads are blended over a coloured clear, so a
    // difference in decoded alpha shows in the colour channels too.
    Quad(v, 0, 0, 8, 8, 0xC08040FF);
    for (Vertex& x : v) { // 2.6 texels a pixel, a third of a texel in
        // u runs from 0.04 to 0.69, which is 5.2 of the 8 texels over 8 pixels. Samples therefore
        // fall between texel centres, where the linear filter has to mix neighbours, also across
        // block borders.
        x.u = x.u * 0.65f + 0.04f;
        x.v = x.v * 0.65f + 0.09f;
    }
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (const Case& c : cases) {
        IDirect3DTexture9* t = nullptr;
        ASSERT_EQ(d->CreateTexture(8, 8, 1, 0, c.format, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
        D3DLOCKED_RECT lr{};
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
        // A fixed seed for each format gives the same blocks on every run, so a failure can be
        // repeated.
        uint32_t seed = 12345u + static_cast<uint32_t>(c.format);
        // An 8 x 8 texture holds 2 x 2 blocks. One pitch spans a row of blocks, not a row of
        // texels, hence two rows of 2 * blockBytes bytes.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 2 * c.blockBytes; ++i) {
                // Unsigned arithmetic wraps by definition. The byte is taken from bits 16 to 23
                // because the low bits of such a generator repeat after a short period.
                seed = seed * 1103515245u + 12345u;
                static_cast<uint8_t*>(lr.pBits)[row * lr.Pitch + i] = static_cast<uint8_t>(seed >> 16);
            }
        t->UnlockRect(0);
        d->SetTexture(0, t);
        d->SetSamplerState(0, D3DSAMP_MAGFILTER, c.filter);
        d->SetSamplerState(0, D3DSAMP_MINFILTER, c.filter);
        const auto* texture = static_cast<GLTexture*>(t);
        // Without two separate OpenGL textures both passes would sample the same one, and the
        // comparison would prove nothing.
        ASSERT_NE(texture->SampledName(), texture->Name());
        std::vector<uint32_t> drawn[2];
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) { // the blocks themselves, bound behind the device's back
                // The binding holds for the next draw only while the device believes its own
                // texture is still bound; a SetTexture call in between could replace it.
                static_cast<GLDevice*>(d)->MakeCurrent();
                GL().ActiveTexture(GL_TEXTURE0);
                GL().BindTexture(GL_TEXTURE_2D, texture->Name());
            }
            d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
            ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, v, sizeof(Vertex)), D3D_OK);
            drawn[pass] = gpu.ReadBack();
        }
        EXPECT_EQ(drawn[0], drawn[1]) << "format " << c.format << ", filter " << c.filter;
        d->SetTexture(0, nullptr);
        t->Release();
    }
}

// Levels of 4x4 textures with three levels: filled, read back and sampled.
class GLDeviceLevelsTest : public GLDeviceTest {
protected:
    void SetUp() override {
        GLDeviceTest::SetUp();
        // Fill returns to this surface after drawing into a level, so that later draws land in the
        // 8 x 8 target again.
        d->GetRenderTarget(0, &back);
    }
    // TearDown runs before the fixture's members are destroyed, so the surface is given back while
    // gpu still exists.
    void TearDown() override { D3D9_SafeRelease(back); }
    // Three levels of 4 x 4, 2 x 2 and 1 x 1. Direct3D 9 allows render targets only in the default
    // pool; the managed kind can be locked. The caller releases the texture.
    IDirect3DTexture9* Make(bool target) {
        IDirect3DTexture9* t = nullptr;
        const DWORD usage = target ? D3DUSAGE_RENDERTARGET : 0;
        EXPECT_EQ(d->CreateTexture(4, 4, 3, usage, D3DFMT_A8R8G8B8, target ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED,
                                   &t, nullptr),
                  D3D_OK);
        return t;
    }
    // GetSurfaceLevel adds a reference, so each caller has to release the surface it gets.
    static IDirect3DSurface9* Level(IDirect3DTexture9* t, UINT l) {
        IDirect3DSurface9* s = nullptr;
        EXPECT_EQ(t->GetSurfaceLevel(l, &s), D3D_OK);
        return s;
    }
    // A render target's level by a clear of it as the target, any other by a lock.
    void Fill(IDirect3DTexture9* t, UINT l, uint32_t colour, bool target) {
        if (target) {
            IDirect3DSurface9* s = Level(t, l);
            // Setting the level as the target also resets the viewport to the level's size, so the
            // clear reaches all of it.
            d->SetRenderTarget(0, s);
            d->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
            d->SetRenderTarget(0, back);
            s->Release();
            return;
        }
        D3DLOCKED_RECT lr{};
        ASSERT_EQ(t->LockRect(l, &lr, nullptr, 0), D3D_OK);
        // Level l is 4 >> l texels wide and high: 4, 2, 1.
        for (UINT y = 0; y < (4u >> l); ++y)
            for (UINT x = 0; x < (4u >> l); ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = colour;
        t->UnlockRect(l);
    }
    // Level 0 changed by a copy from another texture's level 0.
    void CopyInto(IDirect3DTexture9* t, uint32_t colour) {
        // The texture copied into has to be a render target, as Direct3D 9 requires of a
        // StretchRect destination that is a texture level.
        IDirect3DTexture9* other = nullptr;
        ASSERT_EQ(d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &other,
                                   nullptr),
                  D3D_OK);
        Fill(other, 0, colour, true);
        IDirect3DSurface9 *from = Level(other, 0), *to = Level(t, 0);
        EXPECT_EQ(d->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE), D3D_OK);
        from->Release();
        to->Release();
        other->Release();
    }
    uint32_t ReadLevel(IDirect3DTexture9* t, UINT l) {
        IDirect3DSurface9* s = Level(t, l);
        // One texel stands for the level, because Fill gives a level a single colour.
        const uint32_t p = gpu.ReadBack(s)[0];
        s->Release();
        return p;
    }
    // Drawn at its full size without mips: what level 0 shows.
    uint32_t Drawn(IDirect3DTexture9* t) {
        d->SetTexture(0, t);
        // Four texels over four pixels, with white as the diffuse colour, so modulation leaves the
        // texel's value as it is.
        DrawQuad(0, 0, 4, 4, 0xFFFFFFFF);
        d->SetTexture(0, nullptr);
        return gpu.Pixel(2, 2);
    }
    // The smallest level, as a draw that takes mips samples it: the texture over one pixel.
    uint32_t SampledSmallest(IDirect3DTexture9* t) {
        // The black clear makes a draw that failed to reach the pixel visible, instead of an older
        // colour being taken for the sample.
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        d->SetTexture(0, t);
        d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
        // Four texels to a pixel in each direction select level log2(4) = 2, the 1 x 1 one. The
        // mip filter goes back to NONE afterwards because Drawn relies on seeing level 0.
        DrawQuad(0, 0, 1, 1, 0xFFFFFFFF);
        d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
        d->SetTexture(0, nullptr);
        return gpu.Pixel(0, 0);
    }

    IDirect3DSurface9* back = nullptr;
};

// A texture's mip chain is built from level 0 as it stood when the chain was asked for, whichever
// comes first afterwards: level 0 changed (by a lock, by drawing into it, by a copy into it) or a
// level above 0 seen (read back, or sampled by a draw that takes mips).
TEST_F(GLDeviceLevelsTest, AMipChainIsBuiltFromLevelZeroAsItStoodWhenAskedFor) {
    // The wrong colour tells what went wrong: kStale means that no chain was built, kLater that it
    // was built after level 0 had changed. Levels of one colour average to that same colour, so
    // the comparisons are exact.
    constexpr uint32_t kAsked = 0xFF3060C0, kLater = 0xFFE0A010, kStale = 0xFF00FF00;
    enum class Change { kNone, kFill, kCopy };
    struct Case {
        const char* name;
        bool target;   // a render-target texture (drawn into) or a lockable one
        Change change; // what happens to level 0 after the chain was asked for
        bool sampled;  // the chain seen by a draw that takes mips, or read back
    };
    const Case cases[] = {
        {"nothing changed, sampled", false, Change::kNone, true},
        {"nothing changed, read back", false, Change::kNone, false},
        {"relocked, read back", false, Change::kFill, false},
        {"relocked, sampled", false, Change::kFill, true},
        {"drawn into, read back", true, Change::kFill, false},
        {"drawn into, sampled", true, Change::kFill, true},
        {"copied into, sampled", true, Change::kCopy, true},
    };
    for (const Case& c : cases) {
        IDirect3DTexture9* t = Make(c.target);
        for (UINT l = 1; l < 3; ++l)
            Fill(t, l, kStale, c.target);
        Fill(t, 0, kAsked, c.target);
        t->GenerateMipSubLevels();
        // This draw takes no mips, so it shows level 0 without asking for anything from the levels
        // above.
        EXPECT_EQ(Drawn(t), kAsked) << c.name;
        if (c.change == Change::kFill) Fill(t, 0, kLater, c.target);
        if (c.change == Change::kCopy) CopyInto(t, kLater);
        EXPECT_EQ(c.sampled ? SampledSmallest(t) : ReadLevel(t, 1), kAsked) << c.name;
        t->Release();
    }
}

// Without a chain asked for, each level keeps what was written into it, whichever level came first.
TEST_F(GLDeviceLevelsTest, LevelsKeepWhatWasWrittenIntoThemInAnyOrder) {
    constexpr uint32_t kColours[3] = {0xFF3060C0, 0xFFE0A010, 0xFF10C080};
    for (const bool target : {false, true})
        for (const bool baseFirst : {false, true}) {
            IDirect3DTexture9* t = Make(target);
            for (UINT i = 0; i < 3; ++i) {
                // Either 0, 1, 2 or 2, 1, 0. The second order catches a write to level 0 that
                // overwrites the smaller levels already filled.
                const UINT l = baseFirst ? i : 2 - i;
                Fill(t, l, kColours[l], target);
            }
            EXPECT_EQ(Drawn(t), kColours[0]) << target << baseFirst;
            EXPECT_EQ(ReadLevel(t, 1), kColours[1]) << target << baseFirst;
            EXPECT_EQ(SampledSmallest(t), kColours[2]) << target << baseFirst;
            t->Release();
        }
}

// Level 0's texels of a 4 x 4 texture, given when first waited for; none when made with colour 0.
class CountedTexels final : public GLOwedTexels {
public:
    // The counter is the caller's and has to outlive this object, which ends up owned by a
    // texture. It can then still be read after the texture is released.
    CountedTexels(uint32_t colour, int& waits) : pixels_(16, colour), waits_(waits) {}
    const void* Wait() override {
        ++waits_;
        // The pointer refers to this object's own memory and is valid only as long as the object
        // lives. Null reports that the texels could not be made.
        return pixels_[0] != 0 ? pixels_.data() : nullptr;
    }

private:
    std::vector<uint32_t> pixels_;
    int& waits_;
};

// Textures of three levels whose level 0 is owed, with their chain asked for as the image loader does.
class GLDeviceOwedTest : public GLDeviceLevelsTest {
protected:
    IDirect3DTexture9* MakeOwing(uint32_t colour) {
        IDirect3DTexture9* t = nullptr;
        // The texture takes over the texels through the unique_ptr. The chain is asked for while
        // level 0 is still owed, so it has to be built once the texels arrive.
        EXPECT_EQ(
            static_cast<GLDevice*>(d)->CreateOwingTexture(4, 4, 3, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                          std::make_unique<CountedTexels>(colour, waits), &t),
            D3D_OK);
        if (t) t->GenerateMipSubLevels();
        return t;
    }
    uint32_t LockedTexel(IDirect3DTexture9* t, UINT level, int x, int y) {
        D3DLOCKED_RECT lr{};
        // A refused lock gives 0, which differs from the colours the tests expect here.
        if (FAILED(t->LockRect(level, &lr, nullptr, D3DLOCK_READONLY))) return 0;
        const uint32_t texel =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x];
        t->UnlockRect(level);
        return texel;
    }
    // Level 0 copied into a render target of its size, read back there.
    uint32_t CopiedOut(IDirect3DTexture9* t) {
        IDirect3DTexture9* other = nullptr;
        EXPECT_EQ(d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &other,
                                   nullptr),
                  D3D_OK);
        IDirect3DSurface9 *from = Level(t, 0), *to = Level(other, 0);
        EXPECT_EQ(d->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE), D3D_OK);
        // Index 5 is row 1, column 1, away from the edges of the 4 x 4 target.
        const uint32_t p = gpu.ReadBack(to)[5];
        from->Release();
        to->Release();
        other->Release();
        return p;
    }

    int waits = 0;
};

// Whatever sees or changes the texture first finds the owed texels there, its chain built from them,
// and they are waited for once.
TEST_F(GLDeviceOwedTest, OwedTexelsAreThereBeforeAnythingSeesTheTexture) {
    constexpr uint32_t kOwed = 0xFF3060C0, kLater = 0xFFE0A010;
    struct Case {
        const char* name;
        std::function<uint32_t(IDirect3DTexture9*)> first;
        uint32_t seen; // what the first access finds
    };
    const Case cases[] = {
        {"drawn", [this](IDirect3DTexture9* t) { return Drawn(t); }, kOwed},
        {"sampled with mips", [this](IDirect3DTexture9* t) { return SampledSmallest(t); }, kOwed},
        {"locked to read", [this](IDirect3DTexture9* t) { return LockedTexel(t, 0, 3, 3); }, kOwed},
        {"level 1 read", [this](IDirect3DTexture9* t) { return ReadLevel(t, 1); }, kOwed},
        {"copied from", [this](IDirect3DTexture9* t) { return CopiedOut(t); }, kOwed},
        {"a corner rewritten",
         [](IDirect3DTexture9* t) {
             const uint32_t corner[4] = {kLater, kLater, kLater, kLater};
             // A 2 x 2 corner at 8 bytes a row. The write has to land on top of the owed texels:
             // texel (3, 3) below must hold the owed colour, neither lost nor left undefined.
             const RECT r{0, 0, 2, 2};
             return t->WriteRect(0, &r, corner, 8) == D3D_OK ? kLater : 0u;
         },
         kLater},
    };
    for (const Case& c : cases) {
        // One counter serves the textures of all cases, so it starts again for each.
        waits = 0;
        IDirect3DTexture9* t = MakeOwing(kOwed);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(c.first(t), c.seen) << c.name;
        EXPECT_EQ(LockedTexel(t, 0, 3, 3), kOwed) << c.name;
        EXPECT_EQ(Drawn(t), kOwed) << c.name;
        // For the rewritten corner too: the chain was asked for before that write, so the smallest
        // level must not contain a quarter of kLater.
        EXPECT_EQ(SampledSmallest(t), kOwed) << c.name << ": the chain comes from the owed texels";
        EXPECT_EQ(waits, 1) << c.name;
        t->Release();
    }
}

// Texels that could not be made leave a texture that draws as no texture at all and cannot be locked.
TEST_F(GLDeviceOwedTest, TexelsThatCannotBeMadeLeaveATextureThatDrawsAsNone) {
    IDirect3DTexture9* t = MakeOwing(0);
    ASSERT_NE(t, nullptr);
    d->SetTexture(0, nullptr);
    DrawQuad(0, 0, 4, 4, 0xFF80C040);
    // The draw without a texture sets the expected colour. The clear after it keeps this pixel
    // from being mistaken for the second result.
    const uint32_t without = gpu.Pixel(2, 2);
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    d->SetTexture(0, t);
    DrawQuad(0, 0, 4, 4, 0xFF80C040);
    EXPECT_EQ(gpu.Pixel(2, 2), without);
    // Drawn a second time to show that a failed wait is remembered: two draws and a lock still add
    // up to one wait.
    DrawQuad(0, 0, 4, 4, 0xFF80C040);
    d->SetTexture(0, nullptr);
    D3DLOCKED_RECT lr{};
    EXPECT_NE(t->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(waits, 1);
    t->Release();
}

// Writing, updating or copying into a texture whose texels could not be made, or copying out of it, is
// refused and leaves no fault behind that a good texture's later write or read would take as its own.
TEST_F(GLDeviceOwedTest, ATextureWhoseTexelsCannotBeMadeRefusesWritesAndCopies) {
    constexpr uint32_t kGood = 0xFF3060C0;
    const std::vector<uint32_t> texels(16, kGood);
    // Stretches level 0 onto level 0 and hands back the result, with both surfaces released on
    // success and failure alike.
    const auto stretch = [this](IDirect3DTexture9* from, IDirect3DTexture9* to) {
        IDirect3DSurface9 *s = Level(from, 0), *t = Level(to, 0);
        const HRESULT hr = d->StretchRect(s, nullptr, t, nullptr, D3DTEXF_NONE);
        s->Release();
        t->Release();
        return hr;
    };
    // The partner is a sound render target of the same size, so the refusal can be put down to the
    // texture under test; `into` chooses which of the two is the destination.
    const auto withTarget = [this, &stretch](IDirect3DTexture9* t, bool into) {
        IDirect3DTexture9* other = nullptr;
        EXPECT_EQ(d->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &other,
                                   nullptr),
                  D3D_OK);
        const HRESULT hr = into ? stretch(other, t) : stretch(t, other);
        other->Release();
        return hr;
    };
    struct Case {
        const char* name;
        std::function<HRESULT(IDirect3DTexture9*)> act;
    };
    const Case cases[] = {
        {"a rectangle written",
         [&texels](IDirect3DTexture9* t) { return t->WriteRect(0, nullptr, texels.data(), 16); }},
        {"a surface updated into it",
         [this](IDirect3DTexture9* t) {
             IDirect3DSurface9* from = nullptr;
             EXPECT_EQ(d->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &from, nullptr),
                       D3D_OK);
             IDirect3DSurface9* to = Level(t, 0);
             const HRESULT hr = d->UpdateSurface(from, nullptr, to, nullptr);
             to->Release();
             from->Release();
             return hr;
         }},
        {"a texture updated into it",
         [this](IDirect3DTexture9* t) {
             IDirect3DTexture9* from = nullptr;
             // Three levels, like the texture it updates, because UpdateTexture expects matching
             // chains.
             EXPECT_EQ(d->CreateTexture(4, 4, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &from, nullptr), D3D_OK);
             Fill(from, 0, kGood, false);
             const HRESULT hr = d->UpdateTexture(from, t);
             from->Release();
             return hr;
         }},
        {"stretched into", [&withTarget](IDirect3DTexture9* t) { return withTarget(t, true); }},
        {"stretched from", [&withTarget](IDirect3DTexture9* t) { return withTarget(t, false); }},
    };
    for (const Case& c : cases) {
        IDirect3DTexture9* t = MakeOwing(0);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(c.act(t), D3D_OK) << c.name;
        t->Release();
        // An OpenGL error stays set until someone fetches it. A good texture used right after each
        // refusal would report a leftover one as its own failure, so both its write and its
        // contents are checked.
        IDirect3DTexture9* good = nullptr;
        ASSERT_EQ(d->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &good, nullptr), D3D_OK);
        EXPECT_EQ(static_cast<GLTexture*>(good)->WritePixels(0, texels.data(), 16), D3D_OK) << c.name;
        EXPECT_EQ(ReadLevel(good, 0), kGood) << c.name;
        good->Release();
    }
}
