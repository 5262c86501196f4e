// The particle and effect builtins through the registry, called by name as compiled code calls
// them, with the layer builtins present in layer mode only.
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Particle.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Runner/Runner_Game.h"
#include "ParticleSupport.h"
#include "support/BuiltinCall.h"

namespace {

using tarn::test::BuiltinArgument;
using tarn::test::CallBuiltinByName;

// Keeps the function table and the layer mode in step for a test. It starts without layer
// builtins, and a test that wants them calls Register(true). Both the table and the mode are
// global, so the destructor clears them again.
class ParticleBuiltins : public tarn::test::FreshParticles {
protected:
    ParticleBuiltins() { Register(false); }
    ~ParticleBuiltins() override {
        Runner_Game().header.layerMode = false;
        Function_Free();
    }
    void Register(bool layerMode) {
        // The table is emptied first, so a second Register replaces the earlier set and
        // Function_Count stays the size of one registration.
        Function_Free();
        // The mode must be set before the registration, which looks at it to decide whether the
        // three layer builtins go in.
        Runner_Game().header.layerMode = layerMode;
        InitParticleFunctions();
    }

    struct Call {
        const char* name;
        std::vector<BuiltinArgument> arguments;
        // Matches the text for a builtin that returns nothing, so such calls can leave the result
        // out.
        std::string result = "undefined";
    };
    // The calls run in order on shared tables, so one entry may rely on what the earlier ones
    // made. A mismatch does not stop the run, and the index in the message tells apart calls of
    // the same name.
    void Run(const std::vector<Call>& calls) {
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(CallBuiltinByName(calls[i].name, calls[i].arguments), calls[i].result)
                << "call " << i << ": " << calls[i].name;
    }
};

TEST_F(ParticleBuiltins, RegisteredNamesInBothModes) {
    EXPECT_EQ(Function_Count(), 61);
    int id = -1;
    EXPECT_FALSE(Function_Find("part_system_layer", &id));
    Register(true);
    EXPECT_EQ(Function_Count(), 64);
    for (const char* name : {"part_system_create_layer", "part_system_get_layer", "part_system_layer"})
        EXPECT_TRUE(Function_Find(name, &id)) << name;
    for (int i = 0; i < Function_Count(); ++i)
        EXPECT_EQ(Function_Get(i)->flag, 1) << Function_Get(i)->name;
}

TEST_F(ParticleBuiltins, TypesSystemsParticlesAndEmitters) {
    // Destroying type 0 frees its index, and the next create takes it again. The particle counts
    // add up along the list: 4 created plus 1 and 1 coloured make 6, one update leaves 6 because
    // the life is 3, and a burst of 5 makes 11. Clearing brings the count to 0, and a destroyed
    // system also answers 0. Colour and color spellings are mixed to reach both names.
    Run({
        {"part_type_create", {}, "0"},
        {"part_type_create", {}, "1"},
        {"part_type_destroy", {0.0}},
        {"part_type_exists", {0.0}, "0"},
        {"part_type_create", {}, "0"},
        {"part_type_shape", {0.0, 4.0}},
        {"part_type_size", {0.0, 0.5, 0.5, 0.1, 0.0}},
        {"part_type_scale", {0.0, 2.0, 3.0}},
        {"part_type_life", {0.0, 3.0, 3.0}},
        {"part_type_speed", {0.0, 1.0, 1.0, 0.0, 0.0}},
        {"part_type_direction", {0.0, 90.0, 90.0, 0.0, 0.0}},
        {"part_type_orientation", {0.0, 10.0, 10.0, 0.0, 0.0, 1.0}},
        {"part_type_gravity", {0.0, 0.0, 270.0}},
        {"part_type_colour1", {0.0, 255.0}},
        {"part_type_color2", {0.0, 255.0, 65280.0}},
        {"part_type_color", {0.0, 1.0, 2.0, 3.0}},
        {"part_type_colour_mix", {0.0, 1.0, 2.0}},
        {"part_type_color_rgb", {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
        {"part_type_colour_hsv", {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
        {"part_type_colour1", {0.0, 255.0}},
        {"part_type_alpha", {0.0, 1.0, 0.5, 0.0}},
        {"part_type_alpha2", {0.0, 1.0, 0.0}},
        {"part_type_alpha1", {0.0, 0.75}},
        {"part_type_blend", {0.0, 1.0}},
        {"part_type_step", {0.0, 0.0, 1.0}},
        {"part_type_death", {0.0, 0.0, 1.0}},
        {"part_type_sprite", {1.0, 5.0, 0.0, 1.0, 1.0}},
        {"part_type_clear", {1.0}},
        {"part_system_create", {}, "0"},
        {"part_system_exists", {0.0}, "1"},
        {"part_system_draw_order", {0.0, 0.0}},
        {"part_system_depth", {0.0, -20.0}},
        {"part_system_position", {0.0, 5.0, 6.0}},
        {"part_system_automatic_update", {0.0, 0.0}},
        {"part_system_automatic_draw", {0.0, 0.0}},
        {"part_particles_create", {0.0, 10.0, 20.0, 0.0, 4.0}},
        {"part_particles_create_colour", {0.0, 10.0, 20.0, 0.0, 99.0, 1.0}},
        {"part_particles_create_color", {0.0, 10.0, 20.0, 0.0, 98.0, 1.0}},
        {"part_particles_count", {0.0}, "6"},
        {"part_system_update", {0.0}},
        {"part_system_drawit", {0.0}},
        {"part_particles_count", {0.0}, "6"},
        {"part_emitter_create", {0.0}, "0"},
        {"part_emitter_exists", {0.0, 0.0}, "1"},
        {"part_emitter_region", {0.0, 0.0, 0.0, 10.0, 0.0, 10.0, 1.0, 0.0}},
        {"part_emitter_burst", {0.0, 0.0, 0.0, 5.0}},
        {"part_particles_count", {0.0}, "11"},
        {"part_emitter_stream", {0.0, 0.0, 0.0, 2.0}},
        {"part_emitter_clear", {0.0, 0.0}},
        {"part_emitter_destroy", {0.0, 0.0}},
        {"part_emitter_exists", {0.0, 0.0}, "0"},
        {"part_emitter_destroy_all", {0.0}},
        {"part_particles_clear", {0.0}},
        {"part_particles_count", {0.0}, "0"},
        {"part_system_clear", {0.0}},
        {"part_system_destroy", {0.0}},
        {"part_system_exists", {0.0}, "0"},
        {"part_particles_count", {0.0}, "0"},
    });
    const ParticleType& t = *ParticleType_Get(0);
    EXPECT_EQ(t.shape, 4);
    EXPECT_FLOAT_EQ(t.xScale, 2);
    // The last call wins over the mix, rgb and hsv modes set before it.
    EXPECT_EQ(t.colourMode, kColourOne);
    EXPECT_EQ(t.colours[0], 255u);
    // part_type_alpha1 writes this field too, so 0.75 replaces what the calls with three and two
    // alphas left there.
    EXPECT_FLOAT_EQ(t.alpha2, 0.75f);
    EXPECT_TRUE(t.additive);
    EXPECT_TRUE(t.orientationRelative);
    EXPECT_EQ(ParticleType_Get(1)->sprite, -1) << "cleared";
}

TEST_F(ParticleBuiltins, EffectsAndLayers) {
    // The first effect makes the below system, then the above one, in fresh tables.
    const double kBelow = 0, kAbove = 1;
    // Kind 12 adds no particle, yet as the first effect it still makes both systems. Rain of size
    // 2 then puts 9 particles into the lower one and a ring puts 1 into the upper one.
    Run({
        {"effect_create_above", {12.0, 0.0, 0.0, 1.0, 0.0}},
        {"part_particles_count", {kAbove}, "0"},
        {"effect_create_below", {static_cast<double>(kEffectRain), 0.0, 0.0, 2.0, 16777215.0}},
        {"part_particles_count", {kBelow}, "9"},
        {"effect_create_above", {static_cast<double>(kEffectRing), 0.0, 0.0, 1.0, 0.0}},
        {"part_particles_count", {kAbove}, "1"},
        {"effect_clear", {}},
        {"part_particles_count", {kBelow}, "0"},
    });
    Register(true);
    // The layer is given by name and by number, and the answer is -1 for both.
    Run({
        {"part_system_create_layer", {std::string("Instances"), 1.0}, "-1"},
        {"part_system_create_layer", {3.0}, "-1"},
        {"part_system_get_layer", {0.0}, "-1"},
        {"part_system_layer", {0.0, std::string("Instances")}, "-1"},
    });
}

} // namespace
