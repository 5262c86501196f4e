// Fixed-function lights by what the device receives, and the copy that shaders read.
#include "Files/Graphics_API/Graphics_Light.h"

#include <gtest/gtest.h>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "support/RecordingDevice.h"

namespace {

// The light table is shared by the whole process, so it is reset after each test. The destructor's
// body runs before members are destroyed, which means the recording device is still in place at
// that moment.
class Light : public ::testing::Test {
protected:
    ~Light() override { Light_Table() = LightTable{}; }
    RecordingDeviceScope scope;
};

// Game colours have red in the low byte, Direct3D has blue there. 0x40FF0080 is blue 0xFF, green
// 0, red 0x80, and so becomes 0x408000FF.
TEST_F(Light, AmbientSetsAWhiteMaterialAndTheSwappedColour) {
    GR_Light_DefineAmbient(0x40FF0080);
    ASSERT_EQ(scope.device.materials.size(), 1u);
    const D3DMATERIAL9& m = scope.device.materials[0];
    EXPECT_EQ(m.Diffuse.r, 1);
    EXPECT_EQ(m.Ambient.g, 1);
    EXPECT_EQ(m.Specular.a, 1);
    EXPECT_EQ(m.Emissive.r + m.Emissive.g + m.Emissive.b + m.Emissive.a, 0);
    EXPECT_EQ(m.Power, 1);
    const RecordingDevice::Call& rs = scope.device.calls.back();
    EXPECT_EQ(rs.what, "rs");
    EXPECT_EQ(rs.a, D3DRS_AMBIENT);
    EXPECT_EQ(static_cast<uint32_t>(rs.b), 0x408000FFu) << "red and blue swapped, the top byte kept";
}

// Indexes past 7 come round again: 9 is light 1 and 10 is light 2. A point light's linear
// attenuation is 1 / range, so range 4 gives 0.25; range 0 gives 0 instead of a division by zero.
// The colour 0x00FF80 is red 0x80, green 0xFF, blue 0.
TEST_F(Light, LightsByIndexAndKind) {
    struct Case {
        const char* what;
        void (*define)();
        int index;
        D3DLIGHTTYPE type;
        float attenuation1, range;
    };
    const Case cases[] = {
        {"direction", [] { GR_Light_DefineDirection(3, 0, 1, 0, 0x00FF80); }, 3, D3DLIGHT_DIRECTIONAL, 0, 0},
        {"index 9 is light 1", [] { GR_Light_DefineDirection(9, 0, 1, 0, 0x00FF80); }, 1,
         D3DLIGHT_DIRECTIONAL, 0, 0},
        {"point", [] { GR_Light_DefinePoint(2, 1, 2, 3, 4, 0x00FF80); }, 2, D3DLIGHT_POINT, 0.25f, 4},
        {"point of range 0: no falloff", [] { GR_Light_DefinePoint(0, 1, 2, 3, 0, 0x00FF80); }, 0,
         D3DLIGHT_POINT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both logs are emptied so that lights[0] and the last call belong to this case.
        scope.device.Forget();
        scope.device.lights.clear();
        c.define();
        ASSERT_EQ(scope.device.lights.size(), 1u);
        EXPECT_EQ(scope.device.calls.back().a, c.index);
        const D3DLIGHT9& l = scope.device.lights[0];
        EXPECT_EQ(l.Type, c.type);
        EXPECT_FLOAT_EQ(l.Diffuse.r, 0x80 / 255.0f);
        EXPECT_FLOAT_EQ(l.Diffuse.g, 1);
        EXPECT_EQ(l.Diffuse.b, 0);
        EXPECT_EQ(l.Diffuse.a, 0);
        EXPECT_EQ(l.Specular.r + l.Ambient.g, 0);
        EXPECT_EQ(l.Attenuation0, c.type == D3DLIGHT_POINT ? 1 : 0);
        EXPECT_FLOAT_EQ(l.Attenuation1, c.attenuation1);
        EXPECT_EQ(l.Attenuation2, 0);
        EXPECT_EQ(l.Range, c.range);
    }
    GR_Light_Enable(10, true);
    EXPECT_EQ(scope.device.calls.back().what, "lightenable");
    EXPECT_EQ(scope.device.calls.back().a, 2);
    EXPECT_EQ(scope.device.calls.back().b, 1);
}

// Vertices already queued must be drawn with the lights that were set when they were queued. Each
// change therefore has to send the pending batch first, which shows as a "draw" ahead of every
// light call.
TEST_F(Light, TheBatchIsDrawnBeforeTheLightsChange) {
    const auto queue = [] { ASSERT_NE(GR_Batch_AllocVerts(4, nullptr, 36, 3), nullptr); };
    // Other calls, such as render states, are left out so that they do not disturb the expected
    // order.
    const auto lightStates = [](const RecordingDevice& d) {
        std::vector<std::string> order;
        for (const RecordingDevice::Call& c : d.calls)
            if (c.what == "draw" || c.what == "light" || c.what == "lightenable" || c.what == "material")
                order.push_back(c.what);
        return order;
    };
    queue();
    GR_Light_DefineDirection(0, 0, 0, 1, 0);
    queue();
    GR_Light_Enable(0, true);
    queue();
    GR_Light_DefineAmbient(0);
    EXPECT_EQ(lightStates(scope.device),
              (std::vector<std::string>{"draw", "light", "draw", "lightenable", "draw", "material"}));
}

// The setters feed both the device and this table. The table keeps the direction towards the
// light, (0, 0, -1) for an input of (0, 0, 2), while the device gets (0, 0, 1). A point light's
// range is the fourth part of its position, and the ambient colour is kept unswapped.
TEST_F(Light, TheShadersCopy) {
    Light_SetDirection(1, 0, 0, 2, 0x0000FF);
    Light_SetEnabled(9, true);
    Light_SetPoint(2, 5, 6, 7, 100, 0x00FF00);
    Light_SetAmbient(0x80102030);
    Light_SetLighting(true);
    const LightTable& t = Light_Table();
    const LightRecord& d = t.lights[1];
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ((std::vector<float>(d.direction, d.direction + 4)), (std::vector<float>{0, 0, -1, 1}))
        << "normalised and negated";
    EXPECT_EQ((std::vector<float>(d.colour, d.colour + 4)), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(d.enabled, 1) << "index 9 is light 1";
    const LightRecord& p = t.lights[2];
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ((std::vector<float>(p.position, p.position + 4)), (std::vector<float>{5, 6, 7, 100}));
    // Defining a light does not enable it.
    EXPECT_EQ(p.enabled, 0);
    EXPECT_EQ(t.ambient, 0x80102030u);
    EXPECT_TRUE(t.lighting);
    // The device got the normalised direction the light travels.
    ASSERT_FALSE(scope.device.lights.empty());
    EXPECT_EQ(scope.device.lights[0].Direction.z, 1);
}

} // namespace
