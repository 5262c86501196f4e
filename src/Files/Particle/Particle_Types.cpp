/*
 * Keeps the one table of particle types and edits its entries by index. The setters go through
 * WithType, so a call with an index that has no type changes nothing and reports nothing. Values
 * are stored as given, without checks of range or order. The system update looks the same entries
 * up again while it steps particles, so a new size increment, alpha or spawn number also reaches
 * particles that are already alive.
 */
#include "Files/Particle/Particle_Effects.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"

// The table is a local static, so it is built on the first call, whichever caller comes first.
ParticleTable<ParticleType>& Particle_TypeTable() {
    static ParticleTable<ParticleType> table;
    return table;
}

namespace {

// Runs the change on the type when it exists.
template <typename Change>
void WithType(int index, Change change) {
    if (ParticleType* type = Particle_TypeTable().Get(index)) change(*type);
}

// Overwrites only as many entries as are listed: after three colours, setting one leaves the
// second and third in place, and the mode tells which count. The longest lists here have six
// values, so t.colours must hold at least six.
void SetColours(int index, ParticleColourMode mode, std::initializer_list<uint32_t> colours) {
    WithType(index, [&](ParticleType& t) {
        t.colourMode = mode;
        int i = 0;
        for (uint32_t c : colours)
            t.colours[i++] = c;
    });
}

// The update blends a1 to a2 over the first half of a particle's life and a2 to a3 over the
// second.
void SetAlphas(int index, float a1, float a2, float a3) {
    WithType(index, [&](ParticleType& t) {
        t.alpha1 = a1;
        t.alpha2 = a2;
        t.alpha3 = a3;
    });
}

} // namespace

int ParticleType_Create() {
    return Particle_TypeTable().Create();
}
// Particles keep their type number. While the table finds no type for it, they still grow older
// and die, but neither move, fade nor spawn.
void ParticleType_Destroy(int type) {
    Particle_TypeTable().Destroy(type);
}
bool ParticleType_Exists(int type) {
    return Particle_TypeTable().Get(type) != nullptr;
}
ParticleType* ParticleType_Get(int type) {
    return Particle_TypeTable().Get(type);
}
// Resets every field to its default while the index stays in use.
void ParticleType_Clear(int type) {
    WithType(type, [](ParticleType& t) { t = ParticleType{}; });
}
void ParticleType_DestroyAll() {
    Particle_TypeTable().Clear();
    Effect_ForgetTypes();
}

// Resets the sprite, so a shape set after a sprite replaces it; ParticleType_Sprite leaves the
// shape as it was.
void ParticleType_Shape(int type, int shape) {
    WithType(type, [&](ParticleType& t) {
        t.shape = shape;
        t.sprite = -1;
    });
}
void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random) {
    WithType(type, [&](ParticleType& t) {
        t.sprite = sprite;
        t.animate = animate;
        t.stretch = stretch;
        t.random = random;
    });
}
void ParticleType_Size(int type, float min, float max, float increment, float wiggle) {
    WithType(type, [&](ParticleType& t) { t.size = {min, max, increment, wiggle}; });
}
void ParticleType_Scale(int type, float xScale, float yScale) {
    WithType(type, [&](ParticleType& t) {
        t.xScale = xScale;
        t.yScale = yScale;
    });
}
void ParticleType_Life(int type, int min, int max) {
    WithType(type, [&](ParticleType& t) {
        t.lifeMin = min;
        t.lifeMax = max;
    });
}
// A negative number is a chance: -4 spawns one particle in about a quarter of the steps. A
// stepType equal to the type itself is stored here, but raises an error when the update comes to
// spawn it.
void ParticleType_Step(int type, int number, int stepType) {
    WithType(type, [&](ParticleType& t) {
        t.stepNumber = number;
        t.stepType = stepType;
    });
}
// Takes negative numbers as ParticleType_Step does, but may name its own type; the update cuts
// such chains after a fixed number of generations.
void ParticleType_Death(int type, int number, int deathType) {
    WithType(type, [&](ParticleType& t) {
        t.deathNumber = number;
        t.deathType = deathType;
    });
}
void ParticleType_Speed(int type, float min, float max, float increment, float wiggle) {
    WithType(type, [&](ParticleType& t) { t.speed = {min, max, increment, wiggle}; });
}
void ParticleType_Direction(int type, float min, float max, float increment, float wiggle) {
    WithType(type, [&](ParticleType& t) { t.direction = {min, max, increment, wiggle}; });
}
void ParticleType_Orientation(int type, float min, float max, float increment, float wiggle, bool relative) {
    WithType(type, [&](ParticleType& t) {
        t.orientation = {min, max, increment, wiggle};
        t.orientationRelative = relative;
    });
}
void ParticleType_Gravity(int type, float amount, float direction) {
    WithType(type, [&](ParticleType& t) {
        t.gravity = amount;
        t.gravityDirection = direction;
    });
}

void ParticleType_Colour1(int type, uint32_t c1) {
    SetColours(type, kColourOne, {c1});
}
void ParticleType_Colour2(int type, uint32_t c1, uint32_t c2) {
    SetColours(type, kColourTwo, {c1, c2});
}
void ParticleType_Colour3(int type, uint32_t c1, uint32_t c2, uint32_t c3) {
    SetColours(type, kColourThree, {c1, c2, c3});
}
void ParticleType_ColourMix(int type, uint32_t c1, uint32_t c2) {
    SetColours(type, kColourMix, {c1, c2});
}
// The limits travel in the colour slots as min and max pairs, in the order red, green, blue.
void ParticleType_ColourRGB(int type, int rMin, int rMax, int gMin, int gMax, int bMin, int bMax) {
    SetColours(type, kColourRGB,
               {static_cast<uint32_t>(rMin), static_cast<uint32_t>(rMax), static_cast<uint32_t>(gMin),
                static_cast<uint32_t>(gMax), static_cast<uint32_t>(bMin), static_cast<uint32_t>(bMax)});
}
void ParticleType_ColourHSV(int type, int hMin, int hMax, int sMin, int sMax, int vMin, int vMax) {
    SetColours(type, kColourHSV,
               {static_cast<uint32_t>(hMin), static_cast<uint32_t>(hMax), static_cast<uint32_t>(sMin),
                static_cast<uint32_t>(sMax), static_cast<uint32_t>(vMin), static_cast<uint32_t>(vMax)});
}

void ParticleType_Alpha1(int type, float a) {
    SetAlphas(type, a, a, a);
}
// The mean in the middle makes both halves one straight fade: from 1 to 0 it stores 0.5, and a
// particle at age 10 of 40 gets 0.75.
void ParticleType_Alpha2(int type, float a1, float a3) {
    SetAlphas(type, a1, (a1 + a3) / 2, a3);
}
void ParticleType_Alpha3(int type, float a1, float a2, float a3) {
    SetAlphas(type, a1, a2, a3);
}
void ParticleType_Blend(int type, bool additive) {
    WithType(type, [&](ParticleType& t) { t.additive = additive; });
}
