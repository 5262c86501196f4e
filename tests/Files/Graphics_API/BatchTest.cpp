// Where batches merge and break, and what vertex data reaches the device.
#include "Files/Graphics_API/Graphics_Batch.h"

#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct V {
    float x, y, z;
    uint32_t c;
    float u, v;
};

// Two objects without device textures: batches tell them apart by address.
TextureObject g_textureA, g_textureB;
TextureObject* const kTextureA = &g_textureA;
TextureObject* const kTextureB = &g_textureB;

// Runs the same expectations for batching methods 0, 1 and 2: how vertices are stored may differ,
// but where draws merge and break may not.
class BatchTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GR_Batch_State().method = GetParam();
        // Sends states that are still pending, because a pending state breaks a batch and would
        // split the first merge.
        GR_RenderStates().Flush();
    }
    void TearDown() override { GR_Batch_State().method = 0; }
    // Asks for n vertices and numbers them: x holds the running vertex number.
    void Add(int type, TextureObject* t, int n, int format = 24) {
        auto* v = static_cast<uint8_t*>(GR_Batch_AllocVerts(type, t, format, n));
        ASSERT_NE(v, nullptr);
        // Format 16 has 16-byte vertices; the other format used here, 24, has 24.
        const int stride = format == 16 ? 16 : 24;
        for (int i = 0; i < n; ++i) {
            // The counter runs on across calls, so the numbers show order and gaps between batches
            // too. Just the first 4 bytes of a vertex are written, which is all that Xs reads
            // back.
            const float x = static_cast<float>(next++);
            std::memcpy(v + i * stride, &x, 4);
        }
    }
    // Collects the first float of each vertex in a recorded draw, stepping by the stride the draw
    // was issued with.
    std::vector<float> Xs(const RecordingDevice::Call& c) const {
        std::vector<float> xs;
        for (size_t i = 0; i + 4 <= c.vertices.size(); i += static_cast<size_t>(c.c)) {
            float x;
            std::memcpy(&x, &c.vertices[i], 4);
            xs.push_back(x);
        }
        return xs;
    }
    std::vector<RecordingDevice::Call> Draws() const {
        std::vector<RecordingDevice::Call> d;
        for (const auto& c : scope.device.calls)
            if (c.what == "draw") d.push_back(c);
        return d;
    }
    RecordingDeviceScope scope;
    int next = 0;
};

// Two requests of 6 vertices with the same type, texture and format give one draw of 12 vertices,
// or 12 / 3 = 4 triangles, with the numbers 0 to 11 in order.
TEST_P(BatchTest, SameKeyMergesIntoOneDrawWithAllVertices) {
    Add(4, kTextureA, 6);
    Add(4, kTextureA, 6);
    GraphicsFlush();
    const auto d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].a, 4);
    EXPECT_EQ(d[0].b, 4); // triangles
    const auto xs = Xs(d[0]);
    ASSERT_EQ(xs.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(xs[static_cast<size_t>(i)], static_cast<float>(i));
}

// Each request differs from the one before in one part of the key, follows a state change, or is
// of a type that cannot be joined, so the 11 requests must give 11 draws. Joining two strips or
// fans would add primitives between them.
TEST_P(BatchTest, KeyChangesStateChangesStripsAndFansBreak) {
    Add(4, kTextureA, 3);
    Add(4, kTextureB, 3);     // texture
    Add(4, kTextureB, 3, 16); // format
    Add(2, kTextureB, 2, 16); // type
    // State 12 arrives at the device as D3DRS_ALPHABLENDENABLE, which the loop below searches for.
    // The request after it is the fifth, so the fifth draw must follow the state.
    GR_RenderStates().SetRenderState(12, 0);
    Add(2, kTextureB, 2, 16); // a pending state
    Add(5, kTextureB, 4);
    Add(5, kTextureB, 4); // strips never append
    Add(6, kTextureB, 3);
    Add(6, kTextureB, 3); // nor fans
    Add(3, kTextureB, 2);
    Add(3, kTextureB, 2); // nor line strips
    GraphicsFlush();
    const auto d = Draws();
    ASSERT_EQ(d.size(), 11u);
    // The state went to the device before the draw that follows it.
    size_t stateAt = 0, fifthDraw = 0, draws = 0;
    for (size_t i = 0; i < scope.device.calls.size(); ++i) {
        const auto& c = scope.device.calls[i];
        if (c.what == "rs" && c.a == D3DRS_ALPHABLENDENABLE) stateAt = i;
        if (c.what == "draw" && ++draws == 5) fifthDraw = i;
    }
    // Index 0 doubles as "not found", so this has to hold before the comparison means anything.
    ASSERT_GT(stateAt, 0u) << "the state was sent";
    EXPECT_LT(stateAt, fifthDraw);
}

// The caller may reserve more than it fills: 6 vertices less 3 leave 3, which is one triangle.
TEST_P(BatchTest, GivingBackVerticesShortensTheDraw) {
    Add(4, kTextureA, 6);
    GR_Batch_GiveBack(3);
    GraphicsFlush();
    const auto d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].b, 1);
}

INSTANTIATE_TEST_SUITE_P(Methods, BatchTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Method" + std::to_string(info.param); });

TEST(BatchRing, GrowsToTheNextDoublingAndStartsEmpty) {
    RecordingDeviceScope scope;
    GR_Batch_State().method = 0;
    // Presets the size that the first request creates the ring with. 12500 vertices of 24 bytes do
    // not fit in 294912 bytes, so the ring is replaced by one of twice that, 589824.
    GR_Batch_State().ringCapacity = 294912;
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
    GraphicsFlush();
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 12500), nullptr); // 300,000 bytes
    EXPECT_EQ(GR_Batch_State().ringCapacity, 589824);
    // The new ring holds nothing yet, so writing starts at its beginning and not at the old
    // offset.
    EXPECT_EQ(GR_Batch_State().ring->lockStart, 0);
    GraphicsFlush();
}

// A buffer rests for four full frames, presumably long enough to be done with, before the pool
// hands it out again: written in frame 0, passed over in frames 1 to 4, taken in frame 5.
TEST(BatchPool, ABufferWrittenInFrameFIsReusedInFramePlusFive) {
    RecordingDeviceScope scope;
    GR_Batch& b = GR_Batch_State();
    b.method = 1;
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
    DynamicVertexBuffer* first = b.current;
    GraphicsFlush();
    // Ends the frame that the pool counts by; flushing alone does not.
    GR_Batch_EndFrame();
    for (int frame = 1; frame <= 4; ++frame) {
        ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
        EXPECT_NE(b.current, first) << frame;
        GraphicsFlush();
        GR_Batch_EndFrame();
    }
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
    EXPECT_EQ(b.current, first);
    GraphicsFlush();
    // The batch state outlives the test, so the method goes back to 0 for the tests that follow.
    b.method = 0;
}

TEST(BatchPool, OneBatchPerBufferTreatsFlushedBuffersAsFull) {
    RecordingDeviceScope scope;
    GR_Batch& b = GR_Batch_State();
    b.method = 1;
    // Raises the size of the next pool buffer to 16384; EndFrame puts the minimum back to 4096, as
    // checked below.
    b.minimumPoolSize = 16384;
    GR_D3D_State().oneBatchPerBuffer = true;
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
    DynamicVertexBuffer* first = b.current;
    EXPECT_EQ(first->capacity, 16384);
    GraphicsFlush();
    // Three vertices take 72 bytes, yet the flush marks the whole buffer as used, so the next
    // request in this frame finds no room and gets another buffer.
    EXPECT_EQ(first->used, first->capacity);
    ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 24, 3), nullptr);
    EXPECT_NE(b.current, first); // the flushed buffer is full for the rest of the frame
    GraphicsFlush();
    GR_Batch_EndFrame();
    EXPECT_EQ(b.minimumPoolSize, 4096);
    GR_D3D_State().oneBatchPerBuffer = false;
    b.method = 0;
}

} // namespace
