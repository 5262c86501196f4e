// The particle actions: one private particle system with 16 particle-type slots and 16 emitter
// slots. A slot number outside 0..15 names an empty slot.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Particle/Particle_Main.h"

namespace {
// Shared by the burst and stream actions, which both ask SlotEmitter to report an empty slot.
constexpr const char* kNoEmitter = "The particle emitter must first be created.";

// Guards the indexing of both slot tables: a negative number is refused as well as one past the
// end.
bool IsSlot(int slot) {
    return slot >= 0 && slot < kActionParticleSlots;
}

// Makes the system on first use and keeps its id in the shared state, so later calls return the
// same id until a reset or a destroy puts -1 back.
int32_t System() {
    ActionParticleState& state = Action_Particles();
    // A negative id stands for no system, so if the creation itself answers a negative number, the
    // next call tries again.
    if (state.system < 0) state.system = ParticleSystem_Create(-1, true);
    return state.system;
}

// The type of the slot argument, made for an empty slot (with the system first); -1 for a slot
// number out of range.
int TypeOfSlot(const ScriptValue* args) {
    const int slot = GetArgInt32(args, 0);
    if (!IsSlot(slot)) return -1;
    // Called for its effect only: an action that just sets up a type still leaves a system behind.
    // It comes after the range test, so a bad slot number creates nothing.
    System();
    // A reference into the table, so the id made on the next line is stored in the slot and the
    // next action on that slot finds it.
    int32_t& type = Action_Particles().types[slot];
    if (type < 0) type = ParticleType_Create();
    return type;
}

// The type a slot holds, -1 for an empty one.
int SlotType(int slot) {
    // Unlike TypeOfSlot this never makes a type; callers hand the -1 of an empty slot on to the
    // particle calls as it is.
    return IsSlot(slot) ? Action_Particles().types[slot] : -1;
}

// The emitter a slot holds, -1 for an empty one (with the message when asked).
int SlotEmitter(int slot, bool report) {
    // An out-of-range slot and an empty one give the same -1, so a result of 0 or more also proves
    // the slot number valid.
    const int emitter = IsSlot(slot) ? Action_Particles().emitters[slot] : -1;
    if (emitter < 0 && report) ShowRuntimeError(kNoEmitter, false);
    return emitter;
}
} // namespace

// The one state that all the actions here share. It is built on the first call and returned by
// reference, so callers change it in place.
ActionParticleState& Action_Particles() {
    static ActionParticleState state;
    return state;
}

// Only forgets the ids: no particle call is made, so whatever they named is neither destroyed nor
// cleared here.
void Action_ResetParticles() {
    ActionParticleState& state = Action_Particles();
    state.system = -1;
    state.types.fill(-1);
    state.emitters.fill(-1);
}

// A repeated create reuses the system that System() already holds: it is cleared and given the new
// depth, not replaced by a second one.
ACTION_BUILTIN(F_ActionPartSystCreate) {
    const int32_t system = System();
    ParticleSystem_Clear(system);
    ParticleSystem_Depth(system, GetArgFloat(args, 0));
    ActionParticleState& state = Action_Particles();
    // With both tables emptied, the next type or emitter action on a slot makes a new one instead
    // of changing the one it held before.
    state.types.fill(-1);
    state.emitters.fill(-1);
}

ACTION_BUILTIN(F_ActionPartSystDestroy) {
    ActionParticleState& state = Action_Particles();
    // Tests the field directly; System() would create a system just to have it destroyed.
    if (state.system < 0) return;
    ParticleSystem_Destroy(state.system);
    // The -1 makes the next System() call create a new system instead of handing out the destroyed
    // id.
    state.system = -1;
}

ACTION_BUILTIN(F_ActionPartSystClear) {
    // Read without System(), so clearing when there is no system does nothing and creates none.
    const int32_t system = Action_Particles().system;
    if (system >= 0) ParticleSystem_ClearParticles(system);
}

ACTION_BUILTIN(F_ActionPartTypeCreate) {
    const int type = TypeOfSlot(args);
    if (type < 0) return;
    // Argument 1 is the shape, 2 the sprite and 3 to 5 the size values; the last size value is
    // fixed at 0. An existing type in the slot is changed in place.
    ParticleType_Shape(type, GetArgInt32(args, 1));
    ParticleType_Sprite(type, GetArgInt32(args, 2), true, false, false);
    ParticleType_Size(type, GetArgFloat(args, 3), GetArgFloat(args, 4), GetArgFloat(args, 5), 0);
}

ACTION_BUILTIN(F_ActionPartTypeCreateOld) {
    const int type = TypeOfSlot(args);
    if (type < 0) return;
    ParticleType_Shape(type, GetArgInt32(args, 1));
    // This form has no sprite and takes two size values, with the other two fixed at 0; arguments
    // 4 and 5 are colours.
    ParticleType_Size(type, GetArgFloat(args, 2), GetArgFloat(args, 3), 0, 0);
    ParticleType_Colour2(type, GetArgColour(args, 4), GetArgColour(args, 5));
}

ACTION_BUILTIN(F_ActionPartTypeColour) {
    const int type = TypeOfSlot(args);
    if (type < 0) return;
    const uint32_t c1 = GetArgColour(args, 2), c2 = GetArgColour(args, 3);
    // Only mode 0 mixes the two colours; any other number takes the two-colour form. The alphas
    // are set in both cases.
    if (GetArgInt32(args, 1) == 0)
        ParticleType_ColourMix(type, c1, c2);
    else
        ParticleType_Colour2(type, c1, c2);
    ParticleType_Alpha2(type, GetArgFloat(args, 4), GetArgFloat(args, 5));
}

ACTION_BUILTIN(F_ActionPartTypeLife) {
    const int type = TypeOfSlot(args);
    if (type >= 0) ParticleType_Life(type, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

ACTION_BUILTIN(F_ActionPartTypeSpeed) {
    const int type = TypeOfSlot(args);
    if (type < 0) return;
    // Argument 5 is passed with its sign turned, so 0.5 reaches the speed call as -0.5. It is read
    // out of order because the directions, arguments 3 and 4, stand before it.
    ParticleType_Speed(type, GetArgFloat(args, 1), GetArgFloat(args, 2), -GetArgFloat(args, 5), 0);
    ParticleType_Direction(type, GetArgFloat(args, 3), GetArgFloat(args, 4), 0, 0);
}

ACTION_BUILTIN(F_ActionPartTypeGravity) {
    const int type = TypeOfSlot(args);
    if (type >= 0) ParticleType_Gravity(type, GetArgFloat(args, 1), GetArgFloat(args, 2));
}

ACTION_BUILTIN(F_ActionPartTypeSecondary) {
    const int type = TypeOfSlot(args);
    if (type < 0) return;
    // The arguments come as slot then number, and are handed over as number then type. The other
    // slots are only looked up, so their types must exist already or -1 is passed. A slot that
    // names itself works, because TypeOfSlot has just filled it.
    ParticleType_Step(type, GetArgInt32(args, 2), SlotType(GetArgInt32(args, 1)));
    ParticleType_Death(type, GetArgInt32(args, 4), SlotType(GetArgInt32(args, 3)));
}

ACTION_BUILTIN(F_ActionPartEmitCreate) {
    const int slot = GetArgInt32(args, 0);
    // Runs before the slot test, so even a bad slot number leaves a system made.
    const int32_t system = System();
    if (!IsSlot(slot)) return;
    int32_t& emitter = Action_Particles().emitters[slot];
    // Only an empty slot gets a new emitter; creating again in a filled slot just gives the same
    // emitter a new region.
    if (emitter < 0) emitter = ParticleEmitter_Create(system);
    // Arguments 2 to 5 are the region's bounds and argument 1, its shape, follows them; the last
    // value is fixed at 0.
    ParticleEmitter_Region(system, emitter, GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgFloat(args, 4),
                           GetArgFloat(args, 5), GetArgInt32(args, 1), 0);
}

ACTION_BUILTIN(F_ActionPartEmitDestroy) {
    const int slot = GetArgInt32(args, 0);
    const int32_t system = System();
    // No message here: destroying an empty slot is quietly ignored, while burst and stream report
    // it.
    const int emitter = SlotEmitter(slot, false);
    if (emitter < 0) return;
    ParticleEmitter_Destroy(system, emitter);
    // The slot indexes the table without another test because a non-negative emitter proves it in
    // range. Emptying it makes a later burst or stream show the message instead of using the old
    // id.
    Action_Particles().emitters[slot] = -1;
}

ACTION_BUILTIN(F_ActionPartEmitBurst) {
    const int32_t system = System();
    const int emitter = SlotEmitter(GetArgInt32(args, 0), true);
    // Only the emitter is checked; an empty type slot goes through as -1.
    if (emitter >= 0) ParticleEmitter_Burst(system, emitter, SlotType(GetArgInt32(args, 1)), GetArgInt32(args, 2));
}

ACTION_BUILTIN(F_ActionPartEmitStream) {
    // Follows the same path as the burst action and differs only in the final call, so a change to
    // the slot handling belongs in both.
    const int32_t system = System();
    const int emitter = SlotEmitter(GetArgInt32(args, 0), true);
    if (emitter >= 0) ParticleEmitter_Stream(system, emitter, SlotType(GetArgInt32(args, 1)), GetArgInt32(args, 2));
}
