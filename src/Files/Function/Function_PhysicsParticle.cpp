// The particle builtins: positions and sizes in pixels and angles in degrees, converted with the
// current world's scale. Without a world each reports its prefix followed by "() The current room
// does not have a physics world representation", and those with a result give -1.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsList.h"

namespace {
// The particle builtins whose report does not begin with their own name.
struct PrefixException {
    // Compared with the whole script name, so an entry affects that one name and no others that
    // begin alike.
    const char* name;
    const char* prefix;
};
// Of the setting builtins only the getters are listed. A call to physics_particle_get_radius
// reports as physics_particle_radius, while physics_particle_set_radius reports under its own
// name.
constexpr PrefixException kPrefixExceptions[] = {
    {"physics_particle_draw", "physics_particles_draw"},
    {"physics_particle_get_data", "physics_particle_data"},
    {"physics_particle_get_max_count", "physics_particle_max_count"},
    {"physics_particle_get_radius", "physics_particle_radius"},
    {"physics_particle_get_density", "physics_particle_density"},
    {"physics_particle_get_damping", "physics_particle_damping"},
    {"physics_particle_get_gravity_scale", "physics_particle_gravity_scale"},
};

// Asks for the name of the running builtin because some functions here serve several script names.
// With no name the prefix is empty and the message starts at the brackets.
const char* ParticlePrefix() {
    const char* name = Code_CurrentBuiltinName();
    if (!name) return "";
    for (const PrefixException& exception : kPrefixExceptions)
        if (std::strcmp(name, exception.name) == 0) return exception.prefix;
    return name;
}

// Takes the place of Physics_WorldOrRefuse in this file because the text needs the prefix. A null
// return means the report is done, so callers only have to stop.
CPhysicsWorld* ParticleWorld() {
    if (CPhysicsWorld* world = Physics_CurrentWorld()) return world;
    char message[256];
    std::snprintf(message, sizeof message, "%s() The current room does not have a physics world representation",
                  ParticlePrefix());
    Physics_Refuse(message);
    return nullptr;
}

// Callers check the world first, so a call that lacks both a world and a valid buffer reports only
// the world.
IBuffer* BufferOrRefuse(int index) {
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) Physics_Refuse("Illegal Buffer Index");
    return buffer;
}

// The builtin's name selects the group query or the setting.
struct GroupQuery {
    const char* name;
    PhysicsGroupValue value;
};
// One entry for each script name that F_PhysicsParticleGroupQuery answers. A name registered for
// that builtin but absent from this table gets -1, so the two have to grow together.
constexpr GroupQuery kGroupQueries[] = {
    {"physics_particle_group_count", PhysicsGroupValue::kCount},
    {"physics_particle_group_get_mass", PhysicsGroupValue::kMass},
    {"physics_particle_group_get_inertia", PhysicsGroupValue::kInertia},
    {"physics_particle_group_get_centre_x", PhysicsGroupValue::kCentreX},
    {"physics_particle_group_get_centre_y", PhysicsGroupValue::kCentreY},
    {"physics_particle_group_get_vel_x", PhysicsGroupValue::kVelocityX},
    {"physics_particle_group_get_vel_y", PhysicsGroupValue::kVelocityY},
    {"physics_particle_group_get_ang_vel", PhysicsGroupValue::kAngularVelocity},
    {"physics_particle_group_get_x", PhysicsGroupValue::kX},
    {"physics_particle_group_get_y", PhysicsGroupValue::kY},
    {"physics_particle_group_get_angle", PhysicsGroupValue::kAngle},
};

// The suffix is the part of the script name after get_ or set_, which lets one entry serve both
// the getter and the setter.
struct SettingName {
    const char* suffix;
    PhysicsParticleSetting setting;
};
constexpr SettingName kSettings[] = {
    {"max_count", PhysicsParticleSetting::kMaxCount},     {"radius", PhysicsParticleSetting::kRadius},
    {"density", PhysicsParticleSetting::kDensity},        {"damping", PhysicsParticleSetting::kDamping},
    {"gravity_scale", PhysicsParticleSetting::kGravityScale},
};

// physics_particle_get_<suffix> or physics_particle_set_<suffix>.
PhysicsParticleSetting SettingOf(const char* name) {
    // The minus one drops the ending null that sizeof counts, leaving 21 characters. The set_ form
    // is just as long, so skipping 21 characters of physics_particle_set_radius also leaves
    // radius.
    constexpr size_t kPrefix = sizeof "physics_particle_get_" - 1;
    // The length test keeps the skip inside the string, and the null test has to come before it
    // because strlen cannot take a null pointer.
    if (name && std::strlen(name) > kPrefix)
        for (const SettingName& entry : kSettings)
            if (std::strcmp(name + kPrefix, entry.suffix) == 0) return entry.setting;
    // A null or unmatched name ends up here as density. A new setting therefore needs its entry in
    // kSettings, or its builtins would read and write the density.
    return PhysicsParticleSetting::kDensity;
}
} // namespace

PHYSICS_BUILTIN(F_PhysicsParticleCreate) {
    result = MakeReal(-1);
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    const float s = world->scale;
    // Arguments 1 to 4 are multiplied by the scale. The others are passed on unchanged.
    result = MakeReal(world->CreateParticle(GetArgUInt32(args, 0), GetArgFloat(args, 1) * s, GetArgFloat(args, 2) * s,
                                            GetArgFloat(args, 3) * s, GetArgFloat(args, 4) * s, GetArgUInt32(args, 5),
                                            GetArgFloat(args, 6), GetArgInt32(args, 7)));
}

PHYSICS_BUILTIN(F_PhysicsParticleDelete) {
    if (CPhysicsWorld* world = ParticleWorld()) world->DeleteParticle(GetArgInt32(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionCircle) {
    if (CPhysicsWorld* world = ParticleWorld()) {
        const float s = world->scale;
        // The radius takes the same scale as the centre, so the circle keeps its proportions in
        // world units.
        world->DeleteParticlesInCircle(GetArgFloat(args, 0) * s, GetArgFloat(args, 1) * s, GetArgFloat(args, 2) * s);
    }
}

PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionBox) {
    if (CPhysicsWorld* world = ParticleWorld()) {
        const float s = world->scale;
        world->DeleteParticlesInBox(GetArgFloat(args, 0) * s, GetArgFloat(args, 1) * s, GetArgFloat(args, 2) * s,
                                    GetArgFloat(args, 3) * s);
    }
}

// The list holds x0, y0, x1, y1, ...; an odd last value is left out.
PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionPoly) {
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    // A list id that is not valid ends the call quietly on the next line. Only a missing world is
    // reported here.
    const CDS_List* list = DS_Lists().Valid(GetArgInt32(args, 0));
    // Fewer than two values cannot make a single point, so the world is never called with an empty
    // array.
    if (!list || list->Size() < 2) return;
    std::vector<PhysicsPoint> points;
    // Testing i + 1 keeps the second read inside the list. With five values the loop runs for 0
    // and 2, makes two points and leaves out the value at index 4.
    for (int i = 0; i + 1 < list->Size(); i += 2)
        points.push_back({static_cast<float>(ValueToReal(*list->GetValue(i))) * world->scale,
                          static_cast<float>(ValueToReal(*list->GetValue(i + 1))) * world->scale});
    // The count is in points, not in list values. The array belongs to the local vector and is
    // gone when the builtin returns.
    world->DeleteParticlesInPolygon(points.data(), static_cast<int>(points.size()));
}

PHYSICS_BUILTIN(F_PhysicsParticleSetFlags) {
    if (CPhysicsWorld* world = ParticleWorld()) world->SetParticleFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsParticleSetCategoryFlags) {
    if (CPhysicsWorld* world = ParticleWorld())
        world->SetParticleCategoryFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsParticleSetGroupFlags) {
    if (CPhysicsWorld* world = ParticleWorld())
        world->SetParticleGroupFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsParticleGetGroupFlags) {
    result = MakeReal(-1);
    if (CPhysicsWorld* world = ParticleWorld()) result = MakeReal(world->GetParticleGroupFlags(GetArgInt32(args, 0)));
}

PHYSICS_BUILTIN(F_PhysicsParticleDraw) {
    if (CPhysicsWorld* world = ParticleWorld())
        world->DrawParticles(GetArgUInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3));
}

PHYSICS_BUILTIN(F_PhysicsParticleDrawExt) {
    // Of these arguments only the angle is converted, from degrees to radians. None of them is
    // multiplied by the world's scale.
    if (CPhysicsWorld* world = ParticleWorld())
        world->DrawParticlesExt(GetArgUInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                                GetArgFloat(args, 4), GetArgFloat(args, 5), Physics_DegToRad(GetArgFloat(args, 6)),
                                GetArgUInt32(args, 7), GetArgFloat(args, 8));
}

PHYSICS_BUILTIN(F_PhysicsParticleCount) {
    result = MakeReal(-1);
    if (CPhysicsWorld* world = ParticleWorld()) result = MakeReal(world->ParticleCount());
}

PHYSICS_BUILTIN(F_PhysicsParticleGetData) {
    // The data goes into the buffer and the result is not set again, so it is -1 whether or not
    // anything was written.
    result = MakeReal(-1);
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    // The last two arguments of the write are a start and an end index, here from 0 to the current
    // particle count, so every particle is covered.
    if (IBuffer* buffer = BufferOrRefuse(GetArgInt32(args, 0)))
        world->WriteParticleData(*buffer, GetArgUInt32(args, 1), 0, world->ParticleCount());
}

PHYSICS_BUILTIN(F_PhysicsParticleGetDataParticle) {
    result = MakeReal(-1);
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    // A single particle is written as a range of one: index 5 gives 5 to 6. The index comes before
    // the buffer here, whereas F_PhysicsParticleGetData has the buffer first.
    const int32_t index = GetArgInt32(args, 0);
    if (IBuffer* buffer = BufferOrRefuse(GetArgInt32(args, 1)))
        world->WriteParticleData(*buffer, GetArgUInt32(args, 2), index, index + 1);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupBegin) {
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    const float s = world->scale;
    // Gathers the twelve arguments in one struct, so that the world gets the whole description of
    // the group in a single call.
    PhysicsParticleGroupSettings settings;
    settings.flags = GetArgUInt32(args, 0);
    settings.groupFlags = GetArgUInt32(args, 1);
    settings.x = GetArgFloat(args, 2) * s;
    settings.y = GetArgFloat(args, 3) * s;
    // The angle changes its sign as well as its unit: 90 degrees becomes about -1.571 radians. The
    // angular velocity below is converted without the sign change.
    settings.angle = -Physics_DegToRad(GetArgFloat(args, 4));
    // Velocities are given in pixels too, so they need the same scale as the position. With a
    // scale of 0.1 a velocity of 50 becomes 5.
    settings.vx = GetArgFloat(args, 5) * s;
    settings.vy = GetArgFloat(args, 6) * s;
    settings.angularVelocity = Physics_DegToRad(GetArgFloat(args, 7));
    settings.colour = GetArgUInt32(args, 8);
    settings.alpha = GetArgFloat(args, 9);
    settings.strength = GetArgFloat(args, 10);
    settings.category = GetArgInt32(args, 11);
    // Only opens the group. The shape comes from the calls that follow, and the script gets its
    // number from F_PhysicsParticleGroupEnd.
    world->ParticleGroupBegin(settings);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupCircle) {
    if (CPhysicsWorld* world = ParticleWorld()) world->ParticleGroupCircle(GetArgFloat(args, 0) * world->scale);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupBox) {
    if (CPhysicsWorld* world = ParticleWorld())
        world->ParticleGroupBox(GetArgFloat(args, 0) * world->scale, GetArgFloat(args, 1) * world->scale);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupPolygon) {
    // Takes no arguments because the corners arrive one at a time through
    // F_PhysicsParticleGroupAddPoint.
    if (CPhysicsWorld* world = ParticleWorld()) world->ParticleGroupPolygon();
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupAddPoint) {
    if (CPhysicsWorld* world = ParticleWorld())
        world->ParticleGroupAddPoint(GetArgFloat(args, 0) * world->scale, GetArgFloat(args, 1) * world->scale);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupEnd) {
    result = MakeReal(-1);
    // The value returned when the group is finished is what the script keeps for the later group
    // calls. It is -1 when there is no world.
    if (CPhysicsWorld* world = ParticleWorld()) result = MakeReal(world->ParticleGroupEnd());
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupJoin) {
    if (CPhysicsWorld* world = ParticleWorld()) world->JoinParticleGroups(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupDelete) {
    if (CPhysicsWorld* world = ParticleWorld()) world->DeleteParticleGroup(GetArgInt32(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupGetData) {
    result = MakeReal(-1);
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    const int32_t slot = GetArgInt32(args, 0);
    IBuffer* buffer = BufferOrRefuse(GetArgInt32(args, 1));
    // GroupRange takes both variables by reference and fills them in. They are used only when it
    // returns true.
    int first = 0, count = 0;
    // The buffer is tested first, so without one the group is not looked up. A group with first 40
    // and count 10 is written as the range 40 to 50. A slot for which GroupRange returns false
    // writes nothing and is not reported here.
    if (buffer && world->GroupRange(slot, first, count))
        world->WriteParticleData(*buffer, GetArgUInt32(args, 2), first, first + count);
}

PHYSICS_BUILTIN(F_PhysicsParticleGroupQuery) {
    result = MakeReal(-1);
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    const char* name = Code_CurrentBuiltinName();
    // The names in the table differ from one another, so at most one entry matches even though the
    // loop runs to its end. Without a match the result stays -1.
    for (const GroupQuery& query : kGroupQueries)
        if (name && std::strcmp(name, query.name) == 0)
            result = MakeReal(world->GetParticleGroupValue(GetArgInt32(args, 0), query.value));
}

PHYSICS_BUILTIN(F_PhysicsParticleGetSetting) {
    result = MakeReal(-1);
    // The script passes no argument to select the setting: SettingOf takes it from the name of the
    // running builtin.
    if (CPhysicsWorld* world = ParticleWorld())
        result = MakeReal(world->GetParticleSetting(SettingOf(Code_CurrentBuiltinName())));
}

PHYSICS_BUILTIN(F_PhysicsParticleSetSetting) {
    CPhysicsWorld* world = ParticleWorld();
    if (!world) return;
    const PhysicsParticleSetting setting = SettingOf(Code_CurrentBuiltinName());
    // The maximum count is read as a whole number, the other settings as floats. It then travels
    // as a float like the rest, which is exact up to 16777216; 16777217 would arrive as 16777216.
    const float value = setting == PhysicsParticleSetting::kMaxCount ? static_cast<float>(GetArgInt32(args, 0))
                                                                      : GetArgFloat(args, 0);
    world->SetParticleSetting(setting, value);
}
