// Drawing values from ranges, the colour rule, and creating particles one by one or in an
// emitter's region.
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Base/Random.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"

namespace {

double Unit() {
    return Random_Real(1.0);
}

// A Gaussian sample on [-3, 3) by rejection.
double GaussianSample() {
    // x is uniform on the interval and is kept with probability exp(-x*x/2): always at 0, about
    // 0.14 at 2. Roughly 2.4 rounds are needed on average, so the number of random values consumed
    // varies from call to call.
    for (;;) {
        const double x = (Unit() - 0.5) * 6.0;
        if (Unit() < std::exp(-0.5 * x * x)) return x;
    }
}

// The bounds are stored unsigned but read as signed, and the result is cut towards zero: 0 to 255
// at the halfway point gives 127.5, hence 127.
int RangeInt(uint32_t min, uint32_t max) {
    return static_cast<int>(Particle_RandomInRange(static_cast<float>(static_cast<int32_t>(min)),
                                                   static_cast<float>(static_cast<int32_t>(max)),
                                                   kDistrLinear));
}

uint32_t FreshColour(const ParticleType& t) {
    const uint32_t* c = t.colours;
    switch (t.colourMode) {
    case kColourRGB: {
        // The declarators are evaluated from left to right, which fixes the draw order as red,
        // green, blue. As arguments of one call their order would be unspecified, and a given seed
        // could produce other colours.
        const int red = RangeInt(c[0], c[1]), green = RangeInt(c[2], c[3]), blue = RangeInt(c[4], c[5]);
        return Colour_MakeRGB(red, green, blue);
    }
    case kColourHSV: {
        const int hue = RangeInt(c[0], c[1]), saturation = RangeInt(c[2], c[3]), value = RangeInt(c[4], c[5]);
        return Colour_MakeHSV(
            {static_cast<uint8_t>(hue), static_cast<uint8_t>(saturation), static_cast<uint8_t>(value)});
    }
    case kColourMix:
        return Colour_Merge(c[0], c[1], static_cast<float>(Unit()));
    default:
        // The one-, two- and three-colour modes all start at the first colour and consume no
        // random number.
        return c[0];
    }
}

// The particle's fields in the order their random values are drawn.
Particle NewParticle(const ParticleType& t, int typeIndex, float x, float y) {
    Particle p;
    p.type = typeIndex;
    p.x = p.xPrevious = x;
    p.y = p.yPrevious = y;
    p.speed = Particle_RandomInRange(t.speed.min, t.speed.max, kDistrLinear);
    p.direction = Particle_RandomInRange(t.direction.min, t.direction.max, kDistrLinear);
    p.orientation = Particle_RandomInRange(t.orientation.min, t.orientation.max, kDistrLinear);
    // The cut to an integer can yield a life of 0, which the colour and frame code guard against
    // before they divide.
    p.life = static_cast<int32_t>(
        Particle_RandomInRange(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax), kDistrLinear));
    // The age is still 0 here, so this draws a fresh colour and may consume random numbers. Moving
    // the line would shift the values that the size, frame and seed receive.
    p.colour = Particle_ComputeColour(t, p);
    p.alpha = t.alpha1;
    p.size = Particle_RandomInRange(t.size.min, t.size.max, kDistrLinear);
    p.frameOffset = t.random ? Random_Int(10000) : 0;
    p.seed = Random_Int(100000);
    return p;
}

// A region point (u, v) in [0, 1]^2 that the emitter's shape accepts.
void RegionPoint(const ParticleEmitter& e, double& u, double& v) {
    for (;;) {
        u = Particle_RandomInRange(0, 1, e.distribution);
        v = Particle_RandomInRange(0, 1, e.distribution);
        // Two inverted samples would both sit near 0 or 1 and crowd the corners, so one axis,
        // picked at random, is made uniform and the points spread along the edges. The right side
        // of an assignment is evaluated first, so the new value is drawn before the coin that
        // picks the axis.
        if (e.distribution == kDistrInvGaussian && e.shape != kEmitLine) (Unit() < 0.5 ? u : v) = Unit();
        switch (e.shape) {
        case kEmitEllipse:
            // A circle of radius 0.5 in the unit square becomes an ellipse once scaled to the
            // region. The point (0.1, 0.1) gives 0.32 and is drawn again.
            if ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.25) return;
            break;
        case kEmitDiamond:
            if (std::fabs(u - 0.5) + std::fabs(v - 0.5) <= 0.5) return;
            break;
        case kEmitLine:
            // Both coordinates take the same fraction, which puts the point on the line from
            // (xMin, yMin) to (xMax, yMax). The v drawn above is discarded but has still advanced
            // the random sequence.
            v = u;
            return;
        default:
            return;
        }
    }
}

} // namespace

float Particle_RandomInRange(float min, float max, int distribution) {
    // An equal or reversed range yields min and consumes no random number, so fixing a range in a
    // type also changes the values drawn after it.
    if (max - min <= 0) return min;
    switch (distribution) {
    case kDistrGaussian:
        // The sample is shifted to 0..6 and divided by 6, so a sample of 0 lands in the middle: 15
        // for a range of 10 to 20.
        return static_cast<float>(min + (GaussianSample() + 3) * 0.16666667 * (max - min));
    case kDistrInvGaussian: {
        double x = GaussianSample();
        // Wrapping the negative half moves the peak to both ends: for 10 to 20, a sample of 0.3
        // gives 10.5 and one of -0.3 becomes 5.7 and gives 19.5.
        if (x < 0) x += 6;
        return static_cast<float>(min + x * 0.16666667 * (max - min));
    }
    default:
        return static_cast<float>(min + Unit() * (max - min));
    }
}

uint32_t Particle_ComputeColour(const ParticleType& t, const Particle& p) {
    // The test on life also protects the divisions below from zero. A particle without a positive
    // life gets a fresh colour at each call.
    if (p.age == 0 || p.life <= 0) return FreshColour(t);
    const float f = static_cast<float>(p.age) / static_cast<float>(p.life);
    switch (t.colourMode) {
    case kColourTwo:
        return Colour_Merge(t.colours[0], t.colours[1], std::fmin(f, 1.0f));
    case kColourThree: {
        // g runs from 0 to 2 over the life. With a life of 100, age 25 gives 0.5 between colours 1
        // and 2, and age 75 gives 1.5, which is 0.5 between colours 2 and 3. Beyond the life the
        // third colour holds.
        const float g = static_cast<float>(p.age * 2) / static_cast<float>(p.life);
        if (g < 1) return Colour_Merge(t.colours[0], t.colours[1], g);
        if (g <= 2) return Colour_Merge(t.colours[1], t.colours[2], g - 1);
        return t.colours[2];
    }
    default:
        // The remaining modes keep the colour chosen at birth, since drawing again would make the
        // particle flicker.
        return p.colour;
    }
}

void ParticleSystem_CreateParticles(int system, float x, float y, int type, int count) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s) {
        ErrorConsole->Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    const ParticleType* t = Particle_TypeTable().Get(type);
    if (!t) {
        ErrorConsole->Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    for (int i = 0; i < count; ++i)
        s->particles.push_back(NewParticle(*t, type, x, y));
}

void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, uint32_t colour,
                                          int count) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    // Creation appends at the end, so the particles from this index on are the new ones. If the
    // type does not exist the size stays the same and the loop below recolours nothing.
    const size_t before = s ? s->particles.size() : 0;
    // Called even without a system, because this is where the error message is printed.
    ParticleSystem_CreateParticles(system, x, y, type, count);
    if (!s) return;
    for (size_t i = before; i < s->particles.size(); ++i)
        s->particles[i].colour = colour;
}

void ParticleEmitter_Burst(int system, int emitter, int type, int number) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size() ||
        !s->emitters[emitter].active)
        return;
    if (number < 0) {
        // A number of -4 creates one particle in about a quarter of the calls and none in the
        // others.
        if (Random_Int(number) != 0) return; // modulo |number|, INT_MIN included
        number = 1;
    }
    const ParticleEmitter e = s->emitters[emitter];
    for (int i = 0; i < number; ++i) {
        double u = 0, v = 0;
        RegionPoint(e, u, v);
        // The region point is drawn before the particle's own values. With xMin 100, xMax 200 and
        // u 0.25 the particle starts at x 125.
        ParticleSystem_CreateParticles(system, static_cast<float>(e.xMin + u * (e.xMax - e.xMin)),
                                       static_cast<float>(e.yMin + v * (e.yMax - e.yMin)), type, 1);
    }
}
