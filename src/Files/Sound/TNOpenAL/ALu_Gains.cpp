// A source's speaker gains and effective pitch for one block: the positional computation (listener
// transform, distance model, cone, Doppler shift) for mono buffers, the flat one for the others, and
// the panning step both end with.
#include <algorithm>
#include <cmath>

#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/ALu.h"

namespace {
struct Vec3 {
    float x, y, z;
};

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

// A zero vector stays zero.
Vec3 Normalised(Vec3 v) {
    const float length = Length(v);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

Vec3 Minus(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Listener axes: u is right, v up, n forward. ToListener negates the n part, so points ahead have
// negative z: facing (0, 0, -1) with up (0, 1, 0), u is (1, 0, 0) and the point (0, 0, -5) stays
// as it is.
struct ListenerBasis {
    Vec3 u, v, n;
    Vec3 ToListener(Vec3 p) const { return {Dot(p, u), Dot(p, v), -Dot(p, n)}; }
};

ListenerBasis Basis(const ALCcontext* context) {
    const Vec3 n = Normalised(ToVec(context->listenerAt));
    const Vec3 v = Normalised(ToVec(context->listenerUp));
    // The cross product is shorter than 1 when the two vectors aren't perpendicular, hence the
    // extra normalising. If they are parallel, u is zero and sounds lose their left-right
    // placement.
    return {Normalised(Cross(n, v)), v, n};
}

float InverseDistance(float distance, float reference, float rolloff) {
    const float denominator = reference + rolloff * (distance - reference);
    // With reference 2 and rolloff 1, distance 8 gives 2 / 8 = 0.25. The test avoids a zero or
    // negative divisor.
    return reference > 0.0f && denominator > 0.0f ? reference / denominator : 1.0f;
}

float LinearDistance(float distance, float reference, float maxDistance, float rolloff) {
    const float d = std::min(distance, maxDistance);
    return maxDistance == reference ? 1.0f : 1.0f - rolloff * (d - reference) / (maxDistance - reference);
}

float ExponentDistance(float distance, float reference, float rolloff) {
    return distance > 0.0f && reference > 0.0f ? std::pow(distance / reference, -rolloff) : 1.0f;
}

float Attenuation(ALenum model, float distance, const ALsource* source) {
    const float r = source->referenceDistance;
    const float m = source->maxDistance;
    const float f = source->rolloffFactor;
    const float clamped = std::min(std::max(distance, r), m);
    switch (model) {
    case AL_INVERSE_DISTANCE: return InverseDistance(distance, r, f);
    case AL_INVERSE_DISTANCE_CLAMPED: return m < r ? 1.0f : InverseDistance(clamped, r, f);
    case AL_LINEAR_DISTANCE: return LinearDistance(distance, r, m, f);
    case AL_LINEAR_DISTANCE_CLAMPED: return m <= r ? 1.0f : LinearDistance(clamped, r, m, f);
    case AL_EXPONENT_DISTANCE: return ExponentDistance(distance, r, f);
    case AL_EXPONENT_DISTANCE_CLAMPED: return m < r ? 1.0f : ExponentDistance(clamped, r, f);
    default: return 1.0f;
    }
}

// The cone factor for the angle (degrees) between the source's direction and the way to the
// listener. Equal inner and outer angles make a hard edge: inside up to the angle, outside beyond.
float ConeFactor(float angle, const ALsource* source) {
    const float inner = source->coneInnerAngle;
    const float outer = source->coneOuterAngle;
    if (angle > outer) return source->coneOuterGain;
    // With inner 60, outer 120 and outer gain 0.2, an angle of 90 gives 1 - 0.8 * 30 / 60 = 0.6.
    // The equality test also keeps a zero divisor out of the line below.
    if (angle < inner || outer == inner) return 1.0f;
    return 1.0f + (source->coneOuterGain - 1.0f) * (angle - inner) / (outer - inner);
}

// Holds a speed one unit short of the limit, so that with a positive factor the Doppler divisor
// can't reach zero.
float LimitedSpeed(float speed, float limit) {
    if (speed >= limit) return limit - 1.0f;
    if (speed <= -limit) return 1.0f - limit;
    return speed;
}

float DopplerPitch(const ALCcontext* context, const ALsource* source, Vec3 velocity, Vec3 listenerVelocity,
                   Vec3 toListener) {
    const float factor = source->dopplerFactor * context->dopplerFactor;
    if (factor == 0.0f) return source->pitch;
    const float soundSpeed = context->speedOfSound * context->dopplerVelocity;
    const float limit = soundSpeed / factor;
    const float vs = LimitedSpeed(Dot(velocity, toListener), limit);
    const float vl = LimitedSpeed(Dot(listenerVelocity, toListener), limit);
    // toListener points from the source to the listener, so an approaching source has a positive
    // vs and a higher pitch, while a listener moving away has a positive vl and a lower one. With
    // sound speed 343, factor 1, vs 34.3 and vl 0, the pitch is scaled by 343 / 308.7, about 1.11.
    return source->pitch * (soundSpeed - factor * vl) / (soundSpeed - factor * vs);
}

// Fills the speaker gains from the panning table at the direction (x, z) with direction gain d.
void Pan(const ALCdevice* device, ALsource* source, float x, float z, float directionGain, float dry) {
    std::fill(std::begin(source->speakerGains), std::end(source->speakerGains), 0.0f);
    const float denominator = std::fabs(x) + std::fabs(z);
    // A quadrant takes 128 positions: x = 1, z = -1 gives 64, halfway between ahead and right. The
    // next lines mirror that for behind (256 - 64 = 192) and for the left (512 - 64 = 448); the
    // modulo brings 512 back to 0.
    int32_t p = denominator > 0.0f ? static_cast<int32_t>(128.0f * std::fabs(x) / denominator + 0.5f) : 0;
    if (-z < 0.0f) p = 256 - p;
    if (x < 0.0f) p = 512 - p;
    p %= kPanningPositions;
    // The part without direction is spread evenly, divided by the square root of the speaker count
    // to keep its power: with direction gain 0 and two speakers, each gets about 0.707.
    const float ambient = (1.0f - directionGain) / std::sqrt(static_cast<float>(device->speakerCount));
    const float* gains = device->panning[p];
    for (int32_t s = 0; s < device->speakerCount; ++s)
        source->speakerGains[s] = (gains[device->speakerToChannel[s]] * directionGain + ambient) * dry;
}
} // namespace

void ALu_CalcNonAttnSourceParams(const ALCcontext* context, const ALCdevice* device, ALsource* source) {
    source->effectivePitch = source->pitch;
    const float dry =
        context->listenerGain * std::max(std::min(source->gain, source->maxGain), source->minGain);
    float x = source->position[0];
    const float y = source->position[1];
    float z = source->position[2];
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length > 0.0f) {
        x /= length;
        z /= length;
    }
    // Height isn't panned: position (3, 4, 0) becomes x = 0.6 with direction gain 0.6, and a
    // source at the origin or straight above has 0 and is spread evenly.
    Pan(device, source, x, z, std::sqrt(x * x + z * z), dry);
}

void ALu_CalcSourceParams(const ALCcontext* context, const ALCdevice* device, ALsource* source) {
    Vec3 position = ToVec(source->position);
    Vec3 direction = ToVec(source->direction);
    Vec3 velocity = ToVec(source->velocity);
    Vec3 listenerVelocity{0.0f, 0.0f, 0.0f};
    // A relative source is already in listener coordinates, and the listener counts as still.
    if (!source->relative) {
        const ListenerBasis basis = Basis(context);
        position = basis.ToListener(Minus(position, ToVec(context->listenerPosition)));
        direction = basis.ToListener(direction);
        velocity = basis.ToListener(velocity);
        listenerVelocity = basis.ToListener(ToVec(context->listenerVelocity));
    }
    const Vec3 toListener = Normalised({-position.x, -position.y, -position.z});
    direction = Normalised(direction);
    const float distance = Length(position);

    const float attenuation = Attenuation(context->distanceModel, distance, source);
    // Rounding can push the product of two unit vectors slightly past 1, where acos returns NaN.
    const float cosine = std::clamp(Dot(direction, toListener), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180.0f / 3.1415927f;
    float gain = ConeFactor(angle, source) * attenuation * source->gain;
    gain = std::min(gain, source->maxGain);
    gain = std::max(gain, source->minGain);
    source->effectivePitch = DopplerPitch(context, source, velocity, listenerVelocity, toListener);

    // Inside the reference distance the vector is divided by the reference instead of its own
    // length, so the sound spreads over the speakers as it comes near: at distance 2 with
    // reference 10, a source to the right gets direction gain 0.2.
    const float scale = std::max(distance, source->referenceDistance);
    float x = position.x;
    float z = position.z;
    if (scale > 0.0f) {
        x /= scale;
        z /= scale;
    }
    Pan(device, source, x, z, std::sqrt(x * x + z * z), gain * context->listenerGain);
}
