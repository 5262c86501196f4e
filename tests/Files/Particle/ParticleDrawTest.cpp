// Particle drawing: the vertices of built-in shapes (order, placement, alpha bytes) and the blend
// switches on a recording device, then pixels of shape, embedded-shape and sprite particles from a
// builder-made game on the runner's device.
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_EmbeddedImages.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Particle/Particle_State.h"
#include "ParticleSupport.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RecordingDevice.h"
#include "support/RunnerDevice.h"

namespace {

constexpr int kOne = D3DBLEND_ONE, kInverseSourceAlpha = D3DBLEND_INVSRCALPHA;

class ParticleVertices : public tarn::test::FreshParticles {
protected:
    ParticleVertices() {
        // The recording device is a member, so it is in place before this body runs and the shape
        // textures are made on it. The images are set first, then the textures are made. At the
        // end the destructor's body shuts the particles down before the device goes.
        GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
        Particle_InitShapeTextures();
    }
    ~ParticleVertices() override { Particle_Shutdown(); }

    // A still particle of a square shape at (x, y), size 0.5 (a 32 x 32 quad).
    int Square(bool additive) {
        const int t = Type(10);
        ParticleType_Shape(t, 2);
        ParticleType_Size(t, 0.5f, 0.5f, 0, 0);
        ParticleType_Blend(t, additive);
        return t;
    }

    RecordingDeviceScope scope;
};

TEST_F(ParticleVertices, QuadsInDrawOrderWithBlendSwitchedOnlyWhenItChanges) {
    const int s = System(), plain = Square(false), glow = Square(true);
    // Oldest first, the blend goes to additive at particle 1, stays for 2, goes back at 3, on
    // again at 4 and off after the last. Newest first it goes on at 4, off at 3, on at 2, stays
    // for 1 and goes off at 0. Both ways make four switches, since the neighbours 1 and 2 share
    // one.
    const int order[] = {plain, glow, glow, plain, glow};
    // The x position tells the particles apart, and the fractions show truncation: 350.7 must be
    // drawn about 350, where rounding would give 351.
    for (int i = 0; i < 5; ++i)
        ParticleSystem_CreateParticles(s, 100.0f * i + 50.7f, 40.2f, order[i], 1);
    ParticleType_Alpha1(plain, 0.5f);
    ParticleSystem_Get(s)->particles[0].alpha = 0.5f;
    for (bool oldToNew : {true, false}) {
        SCOPED_TRACE(oldToNew);
        GR_RenderStates().Flush(); // the device's defaults, before what the draw changes
        // Forgetting comes after the flush, so that state changes still waiting from earlier work
        // are not counted among the blend switches of this draw.
        scope.device.Forget();
        ParticleSystem_DrawOrder(s, oldToNew);
        ParticleSystem_DrawIt(s);
        GraphicsFlush();
        std::vector<QuadVertex> drawn;
        std::vector<int> blends;
        for (const RecordingDevice::Call& c : scope.device.calls) {
            if (c.what == "rs" && c.a == D3DRS_DESTBLEND) blends.push_back(c.b);
            if (c.what != "draw" && c.what != "drawup") continue;
            const std::vector<QuadVertex> v = VerticesOf<QuadVertex>(c);
            drawn.insert(drawn.end(), v.begin(), v.end());
        }
        ASSERT_EQ(drawn.size(), 30u);
        for (int k = 0; k < 5; ++k) {
            // k is the place in the draw and i the particle's index; newest first, the first quad
            // belongs to particle 4.
            const int i = oldToNew ? k : 4 - k;
            // Top-left, top-right, bottom-right twice, bottom-left, top-left, about the truncated centre.
            const float cx = 100.0f * i + 50, cy = 40;
            const float xs[6] = {cx - 16, cx + 16, cx + 16, cx + 16, cx - 16, cx - 16};
            const float ys[6] = {cy - 16, cy - 16, cy + 16, cy + 16, cy + 16, cy - 16};
            for (int j = 0; j < 6; ++j) {
                EXPECT_FLOAT_EQ(drawn[6 * k + j].x, xs[j]) << k << "." << j;
                EXPECT_FLOAT_EQ(drawn[6 * k + j].y, ys[j]) << k << "." << j;
            }
        }
        // Particle 0 is drawn first or last, so its first vertex is number 0 or 4 * 6 = 24. Its
        // alpha byte is 0.5 * 255 = 127.5, cut to 0x7F.
        EXPECT_EQ(drawn[oldToNew ? 0 : 24].colour, 0x7FFFFFFFu) << "alpha 0.5 truncated to 127";
        // Either way round: additive on, off, on, and off again (at the end or before the last).
        EXPECT_EQ(blends, (std::vector<int>{kOne, kInverseSourceAlpha, kOne, kInverseSourceAlpha}));
    }
}

TEST_F(ParticleVertices, ParticlesWithoutAnImageAreSkipped) {
    const int s = System(), good = Square(false), badShape = Square(false);
    // Shape 14 has no image. Its particle is made first, so the good one's six vertices also show
    // that a skipped particle does not end the loop.
    ParticleType_Shape(badShape, 14);
    ParticleSystem_CreateParticles(s, 10, 10, badShape, 1);
    ParticleSystem_CreateParticles(s, 10, 10, good, 1);
    ParticleSystem_DrawIt(s);
    GraphicsFlush();
    int vertices = 0;
    for (const RecordingDevice::Call& c : scope.device.Draws())
        vertices += static_cast<int>(VerticesOf<QuadVertex>(c).size());
    EXPECT_EQ(vertices, 6);
}

TEST(ParticleSpriteFrame, AnimatedStretchedStillAndWithoutFrames) {
    struct Case {
        bool animate, stretch;
        int frames, age, life, offset;
        bool drawn;
        int frame;
    };
    // Without animation the frame is the offset, 3. With it, the age is added: 7 + 3 = 10, not
    // wrapped to the 4 frames here. Stretched, the age is scaled over the life: 7 * 4 / 10 gives
    // 2, and 9 * 4 / 10 gives 3, plus offset 5 is 8. A life of 0 would divide by zero, and 0
    // frames leave nothing to show, so both answer false.
    const Case cases[] = {
        {false, false, 4, 7, 10, 3, true, 3}, {true, false, 4, 7, 10, 3, true, 10},
        {true, true, 4, 7, 10, 0, true, 2},   {true, true, 4, 9, 10, 5, true, 8},
        {true, true, 4, 0, 0, 0, false, 0},   {true, false, 0, 1, 10, 0, false, 0},
    };
    for (const Case& c : cases) {
        ParticleType t;
        t.animate = c.animate;
        t.stretch = c.stretch;
        Particle p;
        p.age = c.age;
        p.life = c.life;
        p.frameOffset = c.offset;
        int frame = 0;
        EXPECT_EQ(Particle_SpriteFrame(t, p, c.frames, frame), c.drawn) << c.animate << c.stretch << c.life;
        if (c.drawn) {
            EXPECT_EQ(frame, c.frame) << c.animate << c.stretch << c.age;
        }
    }
}

TEST_F(ParticleVertices, DepthWalkForTheRoomDraw) {
    EXPECT_EQ(ParticleSystem_MaxDrawDepth(), kNoParticleDepth);
    const int a = System(), b = System(), c = System(), hidden = System();
    ParticleSystem_Depth(a, 10);
    ParticleSystem_Depth(b, -5);
    ParticleSystem_Depth(c, 10.005f);
    ParticleSystem_Depth(hidden, 50);
    // The hidden system is the deepest at 50, so a walk that counted it would start there and not
    // at 10.005.
    ParticleSystem_AutomaticDraw(hidden, false);
    EXPECT_FLOAT_EQ(ParticleSystem_MaxDrawDepth(), 10.005f);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDrawDepth(10.005f), 10);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDrawDepth(10), -5);
    EXPECT_EQ(ParticleSystem_NextDrawDepth(-5), kNoParticleDepth);
    const int t = Square(false);
    for (int system : {a, b, c, hidden})
        ParticleSystem_CreateParticles(system, static_cast<float>(system * 100), 0, t, 1);
    // c lies at 10.005, close enough to be drawn with a at 10. The systems sit 100 apart, so the
    // left edges name them: 0 - 16 = -16 for a and 200 - 16 = 184 for c.
    ParticleSystem_DrawAtDepth(10);
    GraphicsFlush();
    std::vector<float> lefts;
    for (const RecordingDevice::Call& d : scope.device.Draws())
        for (size_t i = 0; i < VerticesOf<QuadVertex>(d).size(); i += 6)
            lefts.push_back(VerticesOf<QuadVertex>(d)[i].x);
    EXPECT_EQ(lefts, (std::vector<float>{-16, 184})) << "a and c, within 0.01, in index order";
}

// The runner's device with a 64 x 64 page whose 16 x 16 picture has quarters red, green (top), blue
// and white (bottom), as the sprite sQuad (origin at its centre) and the embedded "pt_shape_disk".
class ParticlePixels : public tarn::test::FreshParticles {
protected:
    static constexpr int kSide = 64;
    static constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                              kBlack = 0xFF000000;

    ParticlePixels() : device(kSide, kSide) {
        std::vector<uint32_t> page(kSide * kSide, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                page[(16 + y) * kSide + 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
        const TexturePageEntryDef quad{.x = 16,
                                       .y = 16,
                                       .width = 16,
                                       .height = 16,
                                       .cropWidth = 16,
                                       .cropHeight = 16,
                                       .frameWidth = 16,
                                       .frameHeight = 16};
        // Entry 1 covers the page and serves the embedded image, while the sprite's frame uses
        // entry 0, the picture alone.
        const TexturePageEntryDef whole{.width = kSide,
                                        .height = kSide,
                                        .cropWidth = kSide,
                                        .cropHeight = kSide,
                                        .frameWidth = kSide,
                                        .frameHeight = kSide};
        game.Data() =
            GameDataBuilder()
                .Header({})
                .SpriteRecords({SpriteDef{
                    .name = "sQuad", .width = 16, .height = 16, .originX = 8, .originY = 8, .frames = {0}}})
                .TexturePageEntries({quad, whole})
                .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kSide, kSide, page)}})
                .EmbeddedImages({{"pt_shape_disk", 1}})
                .Build();
        // The embedded image loader has to be set before BothPasses reads the chunks, or the disk
        // shape would find no image.
        game.Services().embeddedImages = [](const GameChunk& chunk) { EMBI_Load(chunk); };
        game.MakePagesOnDevice();
        // An ASSERT returns from its function and cannot be used in a constructor, so a failed
        // load is reported here and the body goes on.
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
        Particle_InitShapeTextures();
        Draw_State() = DrawState{};
    }
    ~ParticlePixels() override {
        Particle_Shutdown();
        EMBI_Clear();
    }
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }
    void DrawOne(int type, float x, float y) {
        const int s = System();
        ParticleSystem_CreateParticles(s, x, y, type, 1);
        device.Clear(kBlack);
        ParticleSystem_DrawIt(s);
        // The system goes after its one draw, so that the next picture holds nothing of this
        // particle.
        ParticleSystem_Destroy(s);
    }

    RunnerDevice device;
    LoadedGame game;
};

TEST_F(ParticlePixels, ShapesEmbeddedShapesAndSprites) {
    ASSERT_TRUE(device.Ok());
    const int square = Type(10);
    ParticleType_Shape(square, 2);
    ParticleType_Size(square, 0.25f, 0.25f, 0, 0);
    // The colour has red in its low byte, so 0x00FFFF is red and green, which the device reads
    // back as 0xFFFFFF00.
    ParticleType_Colour1(square, 0x00FFFF); // yellow
    DrawOne(square, 20, 20);
    EXPECT_TRUE(PixelNear(At(20, 20), 0xFFFFFF00, 2)) << std::hex << At(20, 20);
    EXPECT_TRUE(PixelNear(At(20, 30), kBlack, 2)) << "a 15-pixel square about (20, 20)";

    // Binding waits until the square has been drawn from the built-in images; from here on shape 1
    // takes the embedded picture.
    Particle_BindShapeSprites();
    const int disk = Type(10);
    ParticleType_Shape(disk, 1);
    DrawOne(disk, 32, 32); // the whole page about its centre: the picture where it lies on the page
    // The 64 pixel page centred at (32, 32) lands pixel for pixel. The picture covers 16 to 31
    // both ways, so (20, 20) is in its red quarter and (28, 28) in its white one.
    EXPECT_TRUE(PixelNear(At(20, 20), kRed, 2)) << std::hex << At(20, 20);
    EXPECT_TRUE(PixelNear(At(28, 28), kWhite, 2)) << std::hex << At(28, 28);

    const int sprite = Type(10);
    ParticleType_Sprite(sprite, 0, false, false, false);
    // Twice 16 pixels about the centre origin covers 16 to 48, with quarters 16 pixels wide. The
    // points at 20 and 44 therefore lie well inside a quarter, away from filtered edges.
    ParticleType_Scale(sprite, 2, 2);
    DrawOne(sprite, 32, 32);
    EXPECT_TRUE(PixelNear(At(20, 20), kRed, 2)) << std::hex << At(20, 20);
    EXPECT_TRUE(PixelNear(At(44, 20), kGreen, 2)) << std::hex << At(44, 20);
    EXPECT_TRUE(PixelNear(At(20, 44), kBlue, 2)) << std::hex << At(20, 44);
    EXPECT_TRUE(PixelNear(At(44, 44), kWhite, 2)) << std::hex << At(44, 44);
}

} // namespace
