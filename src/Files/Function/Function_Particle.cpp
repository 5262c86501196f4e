// Each builtin reads its arguments and calls one operation of the particle manager.
#include "Files/Function/Function_Particle.h"
#include "Files/Function/Function_Arguments.h"

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Runner/Runner_Game.h"

using namespace builtin_args;

namespace {
// Connects the script names for particle types, systems, emitters and effects to the operations of
// the particle manager. The handlers share one signature through this macro, keep no state of
// their own and pass their arguments on by slot. Those that create or query something set the
// result. The tables at the end bind names to handlers, and InitParticleFunctions adds them in
// order, with the layer builtins included only in layer mode.
#define PARTICLE_BUILTIN(name)                                                                               \
    void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, [[maybe_unused]] int argc,       \
              [[maybe_unused]] ScriptValue* args)

ScriptValue Truth(bool value) {
    return MakeReal(value ? 1 : 0);
}

// A layer named by a string or given by id, in the layer functions' target room; -1 for none.
int LayerArg(const ScriptValue* args, int n) {
    // The services are function pointers that may be unset, so each one is tested before it is
    // called, and an absent one counts as no layer found.
    const ParticleLayerServices& layers = Particle_LayerServices();
    // The kind of the value decides, not its content: the string "5" is looked up as a layer name
    // and is not read as id 5.
    if (args[n].Kind() == VALUE_STRING) {
        const char* name = GetArgString(args, n);
        // The answer of the name lookup is returned as it is, without the existence check that ids
        // go through below.
        return name && layers.findLayerByName ? layers.findLayerByName(name) : -1;
    }
    const int id = I(args, n);
    // The order matters because && stops at the first failure: the layer is asked for only once
    // the target room is known to exist.
    const bool found = layers.targetRoomExists && layers.targetRoomExists() && layers.layerExists &&
                       layers.layerExists(id, false);
    // An id that fails the check becomes -1, so callers need only test for a negative number. With
    // an existing target room and a layer 12 in it, 12 comes back as 12.
    return found ? id : -1;
}

// The handlers have internal linkage, so scripts reach them only through the rows of the tables
// below.
PARTICLE_BUILTIN(F_PartTypeCreate) {
    result = MakeReal(ParticleType_Create());
}
PARTICLE_BUILTIN(F_PartTypeDestroy) {
    ParticleType_Destroy(I(args, 0));
}
PARTICLE_BUILTIN(F_PartTypeExists) {
    // The manager's yes or no becomes a real 1 or 0 here, as in the other existence queries.
    result = Truth(ParticleType_Exists(I(args, 0)));
}
PARTICLE_BUILTIN(F_PartTypeClear) {
    ParticleType_Clear(I(args, 0));
}
PARTICLE_BUILTIN(F_PartTypeShape) {
    ParticleType_Shape(I(args, 0), I(args, 1));
}
PARTICLE_BUILTIN(F_PartTypeSprite) {
    ParticleType_Sprite(I(args, 0), I(args, 1), B(args, 2), B(args, 3), B(args, 4));
}
PARTICLE_BUILTIN(F_PartTypeSize) {
    ParticleType_Size(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
PARTICLE_BUILTIN(F_PartTypeScale) {
    ParticleType_Scale(I(args, 0), F(args, 1), F(args, 2));
}
PARTICLE_BUILTIN(F_PartTypeLife) {
    ParticleType_Life(I(args, 0), I(args, 1), I(args, 2));
}
PARTICLE_BUILTIN(F_PartTypeStep) {
    ParticleType_Step(I(args, 0), I(args, 1), I(args, 2));
}
PARTICLE_BUILTIN(F_PartTypeDeath) {
    ParticleType_Death(I(args, 0), I(args, 1), I(args, 2));
}
PARTICLE_BUILTIN(F_PartTypeSpeed) {
    ParticleType_Speed(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
PARTICLE_BUILTIN(F_PartTypeDirection) {
    ParticleType_Direction(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
PARTICLE_BUILTIN(F_PartTypeOrientation) {
    ParticleType_Orientation(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), B(args, 5));
}
PARTICLE_BUILTIN(F_PartTypeGravity) {
    ParticleType_Gravity(I(args, 0), F(args, 1), F(args, 2));
}
PARTICLE_BUILTIN(F_PartTypeColourMix) {
    ParticleType_ColourMix(I(args, 0), C(args, 1), C(args, 2));
}
// Two colours can be given whole to the mix builtin above; this one takes six separate components
// in slots 1 to 6 after the type.
PARTICLE_BUILTIN(F_PartTypeColourRGB) {
    ParticleType_ColourRGB(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5),
                           I(args, 6));
}
// Has the same slot layout as the RGB form, so only the manager's operation tells the two apart.
PARTICLE_BUILTIN(F_PartTypeColourHSV) {
    ParticleType_ColourHSV(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5),
                           I(args, 6));
}
PARTICLE_BUILTIN(F_PartTypeColour1) {
    ParticleType_Colour1(I(args, 0), C(args, 1));
}
PARTICLE_BUILTIN(F_PartTypeColour2) {
    ParticleType_Colour2(I(args, 0), C(args, 1), C(args, 2));
}
// Also serves the names without a number, part_type_color and part_type_colour, which therefore
// need all three colours.
PARTICLE_BUILTIN(F_PartTypeColour3) {
    ParticleType_Colour3(I(args, 0), C(args, 1), C(args, 2), C(args, 3));
}
PARTICLE_BUILTIN(F_PartTypeAlpha1) {
    ParticleType_Alpha1(I(args, 0), F(args, 1));
}
PARTICLE_BUILTIN(F_PartTypeAlpha2) {
    ParticleType_Alpha2(I(args, 0), F(args, 1), F(args, 2));
}
// Also serves part_type_alpha, so that name takes three alpha values after the type.
PARTICLE_BUILTIN(F_PartTypeAlpha3) {
    ParticleType_Alpha3(I(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
PARTICLE_BUILTIN(F_PartTypeBlend) {
    ParticleType_Blend(I(args, 0), B(args, 1));
}

PARTICLE_BUILTIN(F_PartSystemCreate) {
    // The -1 means no layer, the same value LayerArg uses for none. The true fills the place of
    // the flag that the layer form takes from the script.
    result = MakeReal(ParticleSystem_Create(-1, true));
}
PARTICLE_BUILTIN(F_PartSystemCreateLayer) {
    const int layer = LayerArg(args, 0);
    // A layer that was not found must stop here, because handing -1 on would create a system
    // without a layer, as part_system_create does. The count is tested before slot 1 is read, so a
    // call with one argument gives false for the flag.
    result = MakeReal(layer < 0 ? -1 : ParticleSystem_Create(layer, argc >= 2 && B(args, 1)));
}
PARTICLE_BUILTIN(F_PartSystemGetLayer) {
    result = MakeReal(ParticleSystem_GetLayer(I(args, 0)));
}
PARTICLE_BUILTIN(F_PartSystemLayer) {
    // The result is -1 on both ways out; the layer lookup decides only whether the system is
    // assigned.
    result = MakeReal(-1);
    // The layer is resolved from slot 1 first, and the system in slot 0 is looked at only when
    // that succeeds. Layer 0 is valid, hence the >= test.
    if (const int layer = LayerArg(args, 1); layer >= 0) ParticleSystem_Layer(I(args, 0), layer);
}
PARTICLE_BUILTIN(F_PartSystemDestroy) {
    ParticleSystem_Destroy(I(args, 0));
}
PARTICLE_BUILTIN(F_PartSystemExists) {
    result = Truth(ParticleSystem_Exists(I(args, 0)));
}
PARTICLE_BUILTIN(F_PartSystemClear) {
    ParticleSystem_Clear(I(args, 0));
}
PARTICLE_BUILTIN(F_PartSystemDrawOrder) {
    ParticleSystem_DrawOrder(I(args, 0), B(args, 1));
}
PARTICLE_BUILTIN(F_PartSystemDepth) {
    ParticleSystem_Depth(I(args, 0), F(args, 1));
}
PARTICLE_BUILTIN(F_PartSystemPosition) {
    ParticleSystem_Position(I(args, 0), F(args, 1), F(args, 2));
}
PARTICLE_BUILTIN(F_PartSystemAutomaticUpdate) {
    ParticleSystem_AutomaticUpdate(I(args, 0), B(args, 1));
}
PARTICLE_BUILTIN(F_PartSystemAutomaticDraw) {
    ParticleSystem_AutomaticDraw(I(args, 0), B(args, 1));
}
PARTICLE_BUILTIN(F_PartSystemUpdate) {
    ParticleSystem_Update(I(args, 0));
}
PARTICLE_BUILTIN(F_PartSystemDrawIt) {
    ParticleSystem_DrawIt(I(args, 0));
}

PARTICLE_BUILTIN(F_PartParticlesCreate) {
    ParticleSystem_CreateParticles(I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4));
}
// The colour is put in at slot 4, so the last value moves to slot 5, while in the plain form it
// sits in slot 4.
PARTICLE_BUILTIN(F_PartParticlesCreateColour) {
    ParticleSystem_CreateParticlesColour(I(args, 0), F(args, 1), F(args, 2), I(args, 3), C(args, 4),
                                         I(args, 5));
}
PARTICLE_BUILTIN(F_PartParticlesClear) {
    ParticleSystem_ClearParticles(I(args, 0));
}
PARTICLE_BUILTIN(F_PartParticlesCount) {
    result = MakeReal(ParticleSystem_ParticleCount(I(args, 0)));
}
// Only the system is needed to make an emitter. Calls on a single emitter then take two values,
// the system in slot 0 and the emitter in slot 1, so a script has to keep both.
PARTICLE_BUILTIN(F_PartEmitterCreate) {
    result = MakeReal(ParticleEmitter_Create(I(args, 0)));
}
PARTICLE_BUILTIN(F_PartEmitterDestroy) {
    ParticleEmitter_Destroy(I(args, 0), I(args, 1));
}
// Needs no emitter number, as it acts on the whole system named in slot 0.
PARTICLE_BUILTIN(F_PartEmitterDestroyAll) {
    ParticleEmitter_DestroyAll(I(args, 0));
}
PARTICLE_BUILTIN(F_PartEmitterExists) {
    result = Truth(ParticleEmitter_Exists(I(args, 0), I(args, 1)));
}
PARTICLE_BUILTIN(F_PartEmitterClear) {
    ParticleEmitter_Clear(I(args, 0), I(args, 1));
}
// The region's four bounds fill slots 2 to 5 and two further settings slots 6 and 7, which makes
// the count of 8 in its row.
PARTICLE_BUILTIN(F_PartEmitterRegion) {
    ParticleEmitter_Region(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), I(args, 6),
                           I(args, 7));
}
PARTICLE_BUILTIN(F_PartEmitterBurst) {
    ParticleEmitter_Burst(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}
PARTICLE_BUILTIN(F_PartEmitterStream) {
    ParticleEmitter_Stream(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}

// Both effect builtins read the same five slots; only the flag for below or above differs, and it
// does not come from the script.
void CreateEffect(bool below, const ScriptValue* args) {
    Effect_Create(below, I(args, 0), F(args, 1), F(args, 2), I(args, 3), C(args, 4));
}
PARTICLE_BUILTIN(F_EffectCreateBelow) {
    CreateEffect(true, args);
}
PARTICLE_BUILTIN(F_EffectCreateAbove) {
    CreateEffect(false, args);
}
PARTICLE_BUILTIN(F_EffectClear) {
    Effect_ClearAll();
}

#undef PARTICLE_BUILTIN

// The color and colour spellings share a handler but take a row each, so every alias uses up a
// place in the registry. F_PartTypeColour3 alone fills four rows. part_system_create closes this
// table, which keeps it ahead of the layer builtins and at the same place in both modes.
constexpr BuiltinRow kTypes[] = {
    {"part_type_create", F_PartTypeCreate, 0, true},
    {"part_type_destroy", F_PartTypeDestroy, 1, true},
    {"part_type_exists", F_PartTypeExists, 1, true},
    {"part_type_clear", F_PartTypeClear, 1, true},
    {"part_type_shape", F_PartTypeShape, 2, true},
    {"part_type_sprite", F_PartTypeSprite, 5, true},
    {"part_type_size", F_PartTypeSize, 5, true},
    {"part_type_scale", F_PartTypeScale, 3, true},
    {"part_type_life", F_PartTypeLife, 3, true},
    {"part_type_step", F_PartTypeStep, 3, true},
    {"part_type_death", F_PartTypeDeath, 3, true},
    {"part_type_speed", F_PartTypeSpeed, 5, true},
    {"part_type_direction", F_PartTypeDirection, 5, true},
    {"part_type_orientation", F_PartTypeOrientation, 6, true},
    {"part_type_gravity", F_PartTypeGravity, 3, true},
    {"part_type_color_mix", F_PartTypeColourMix, 3, true},
    {"part_type_colour_mix", F_PartTypeColourMix, 3, true},
    {"part_type_color_rgb", F_PartTypeColourRGB, 7, true},
    {"part_type_colour_rgb", F_PartTypeColourRGB, 7, true},
    {"part_type_color_hsv", F_PartTypeColourHSV, 7, true},
    {"part_type_colour_hsv", F_PartTypeColourHSV, 7, true},
    {"part_type_color1", F_PartTypeColour1, 2, true},
    {"part_type_colour1", F_PartTypeColour1, 2, true},
    {"part_type_color2", F_PartTypeColour2, 3, true},
    {"part_type_colour2", F_PartTypeColour2, 3, true},
    {"part_type_color3", F_PartTypeColour3, 4, true},
    {"part_type_colour3", F_PartTypeColour3, 4, true},
    {"part_type_color", F_PartTypeColour3, 4, true},
    {"part_type_colour", F_PartTypeColour3, 4, true},
    {"part_type_alpha1", F_PartTypeAlpha1, 2, true},
    {"part_type_alpha2", F_PartTypeAlpha2, 3, true},
    {"part_type_alpha3", F_PartTypeAlpha3, 4, true},
    {"part_type_alpha", F_PartTypeAlpha3, 4, true},
    {"part_type_blend", F_PartTypeBlend, 2, true},
    {"part_system_create", F_PartSystemCreate, 0, true},
};

// Layer mode only.
constexpr BuiltinRow kLayers[] = {
    {"part_system_create_layer", F_PartSystemCreateLayer, 2, true},
    {"part_system_get_layer", F_PartSystemGetLayer, 1, true},
    {"part_system_layer", F_PartSystemLayer, 2, true},
};

// These 26 rows follow the optional layer table, so their places depend on the mode: counted from
// 0 within the group, part_system_destroy is at 38 in layer mode and at 35 otherwise.
constexpr BuiltinRow kSystems[] = {
    {"part_system_destroy", F_PartSystemDestroy, 1, true},
    {"part_system_exists", F_PartSystemExists, 1, true},
    {"part_system_clear", F_PartSystemClear, 1, true},
    {"part_system_draw_order", F_PartSystemDrawOrder, 2, true},
    {"part_system_depth", F_PartSystemDepth, 2, true},
    {"part_system_position", F_PartSystemPosition, 3, true},
    {"part_system_automatic_update", F_PartSystemAutomaticUpdate, 2, true},
    {"part_system_automatic_draw", F_PartSystemAutomaticDraw, 2, true},
    {"part_system_update", F_PartSystemUpdate, 1, true},
    {"part_system_drawit", F_PartSystemDrawIt, 1, true},
    {"part_particles_create", F_PartParticlesCreate, 5, true},
    {"part_particles_create_color", F_PartParticlesCreateColour, 6, true},
    {"part_particles_create_colour", F_PartParticlesCreateColour, 6, true},
    {"part_particles_clear", F_PartParticlesClear, 1, true},
    {"part_particles_count", F_PartParticlesCount, 1, true},
    {"part_emitter_create", F_PartEmitterCreate, 1, true},
    {"part_emitter_destroy", F_PartEmitterDestroy, 2, true},
    {"part_emitter_destroy_all", F_PartEmitterDestroyAll, 1, true},
    {"part_emitter_exists", F_PartEmitterExists, 2, true},
    {"part_emitter_clear", F_PartEmitterClear, 2, true},
    {"part_emitter_region", F_PartEmitterRegion, 8, true},
    {"part_emitter_burst", F_PartEmitterBurst, 4, true},
    {"part_emitter_stream", F_PartEmitterStream, 4, true},
    {"effect_create_below", F_EffectCreateBelow, 5, true},
    {"effect_create_above", F_EffectCreateAbove, 5, true},
    {"effect_clear", F_EffectClear, 0, true},
};
} // namespace

// Reads the game header, so the layer mode must be settled before this runs.
void InitParticleFunctions() {
    Function_AddRows(kTypes);
    // The three layer rows belong between the other two tables. Adding them last would give
    // different places to them and to the whole of kSystems. With them the group has 35 + 3 + 26 =
    // 64 rows, without them 61.
    if (Runner_Game().header.layerMode) Function_AddRows(kLayers);
    Function_AddRows(kSystems);
}
