// The listener and the distance model of the current context.
#include "Files/Sound/TNOpenAL/AL_Context.h"

void alListenerf(ALenum parameter, ALfloat value) {
    ALContextHold context;
    if (!context) return;
    if (parameter != AL_GAIN) return AL_SetError(context.Get(), AL_INVALID_ENUM);
    // Written as a negated test so that NaN is refused along with negative gains.
    if (!(value >= 0.0f)) return AL_SetError(context.Get(), AL_INVALID_VALUE);
    context->listenerGain = value;
}

void alListener3f(ALenum parameter, ALfloat x, ALfloat y, ALfloat z) {
    ALContextHold context;
    if (!context) return;
    // A null vector stands for a parameter that has no three-part value here.
    float* vector = parameter == AL_POSITION   ? context->listenerPosition
                    : parameter == AL_VELOCITY ? context->listenerVelocity
                                               : nullptr;
    if (!vector) return AL_SetError(context.Get(), AL_INVALID_ENUM);
    vector[0] = x;
    vector[1] = y;
    vector[2] = z;
}

void alListenerfv(ALenum parameter, const ALfloat* values) {
    ALContextHold context;
    if (!context || !values) return;
    switch (parameter) {
    case AL_POSITION:
    // The calls to alListener3f and alListenerf take the context lock again on the same thread, so
    // that lock has to be re-entrant.
    case AL_VELOCITY: return alListener3f(parameter, values[0], values[1], values[2]);
    case AL_GAIN: return alListenerf(parameter, values[0]);
    case AL_ORIENTATION:
        // Six values are read: the first three are the direction looked in, the last three the up
        // vector.
        for (int i = 0; i < 3; ++i) {
            context->listenerAt[i] = values[i];
            context->listenerUp[i] = values[3 + i];
        }
        return;
    default: return AL_SetError(context.Get(), AL_INVALID_ENUM);
    }
}

void alDistanceModel(ALenum model) {
    ALContextHold context;
    if (!context) return;
    // Relies on the model constants being consecutive from AL_INVERSE_DISTANCE to
    // AL_EXPONENT_DISTANCE_CLAMPED; AL_NONE lies outside that range and is tested apart.
    if (model != AL_NONE && (model < AL_INVERSE_DISTANCE || model > AL_EXPONENT_DISTANCE_CLAMPED))
        return AL_SetError(context.Get(), AL_INVALID_VALUE);
    context->distanceModel = model;
}
