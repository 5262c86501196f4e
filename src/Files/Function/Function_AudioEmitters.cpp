// The builtins of emitters, the listener, listener masks and the falloff model.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// Narrows a script real to the float that the audio structures and calls take, so large whole
// numbers can change: 16777217 arrives as 16777216.
float RealArg(ScriptValue* args, int n) {
    return static_cast<float>(GetArgReal(args, n));
}

// Argument 0 is the emitter index wherever this is used. The pointer may be null, so the callers
// test it before touching a field.
CAudioEmitter* EmitterArg(ScriptValue* args) {
    return Audio_GetEmitter(GetArgInt32(args, 0));
}

// A value of the emitter in argument 0, or `missing` outside the table or for an empty slot.
template <typename Read>
void EmitterValue(ScriptValue& result, ScriptValue* args, double missing, Read read) {
    // The reader runs only on a found emitter. A float it returns widens to double beside
    // `missing`, so one template serves the float fields as well as the mask.
    const CAudioEmitter* emitter = EmitterArg(args);
    result = MakeReal(emitter ? read(*emitter) : missing);
}

// Reads three consecutive arguments, from `first` to `first + 2`, and writes them through
// references. The caller must have ruled out a null owner first, because the references bind to
// its fields.
void SetVector(float& x, float& y, float& z, ScriptValue* args, int first) {
    x = RealArg(args, first);
    y = RealArg(args, first + 1);
    z = RealArg(args, first + 2);
}

// Listener 0, when the index is 0 and the listener exists.
CAudioListener* ListenerAt(int32_t index) {
    // Any other index, negative ones included, gives null, which turns the setters into no-ops and
    // makes the getters return their fallback value.
    return index == 0 ? Audio_Listener() : nullptr;
}

// Takes six arguments, the look-at vector and then the up vector. With `first` 1, arguments 1 to 3
// fill lookAt and 4 to 6 fill up, which is why the indexed builtin is registered with seven.
void SetOrientation(CAudioListener* listener, ScriptValue* args, int first) {
    if (!listener) return;
    SetVector(listener->lookAt[0], listener->lookAt[1], listener->lookAt[2], args, first);
    SetVector(listener->up[0], listener->up[1], listener->up[2], args, first + 3);
}
} // namespace

void F_AudioEmitterCreate(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Audio_CreateEmitter());
}

void F_AudioEmitterFree(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_FreeEmitter(GetArgInt32(args, 0));
}

void F_AudioEmitterExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Stricter than the null test of the other emitter builtins: an emitter that is found but has
    // its active flag clear also answers 0.
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.active ? 1.0 : 0.0; });
}

void F_AudioEmitterPosition(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // Only the fields change here and no OpenAL call is made. An index without an emitter is
    // ignored silently.
    if (CAudioEmitter* emitter = EmitterArg(args)) SetVector(emitter->x, emitter->y, emitter->z, args, 1);
}

void F_AudioEmitterVelocity(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (CAudioEmitter* emitter = EmitterArg(args)) SetVector(emitter->vx, emitter->vy, emitter->vz, args, 1);
}

void F_AudioEmitterGetX(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The fallback 0 is also a valid coordinate, so a script can't tell an absent emitter from one
    // at the origin by this value; audio_emitter_exists can.
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.x; });
}

void F_AudioEmitterGetY(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.y; });
}

void F_AudioEmitterGetZ(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.z; });
}

void F_AudioEmitterGetVx(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Returns the stored velocity as the script last set it; nothing derives it from changes in
    // position.
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.vx; });
}

void F_AudioEmitterGetVy(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.vy; });
}

void F_AudioEmitterGetVz(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.vz; });
}

void F_AudioEmitterGain(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    CAudioEmitter* emitter = EmitterArg(args);
    const float gain = RealArg(args, 1);
    // Zero is accepted and mutes. A negative gain, or a NaN, fails the comparison and leaves the
    // old gain in place. There is no upper limit here, so 2.0 is stored as given.
    if (emitter && gain >= 0.0f) emitter->gain = gain; // the tick applies it
}

void F_AudioEmitterGetGain(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    EmitterValue(result, args, 0.0, [](const CAudioEmitter& e) { return e.gain; });
}

void F_AudioEmitterPitch(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetEmitterPitch(GetArgInt32(args, 0), RealArg(args, 1));
}

void F_AudioEmitterGetPitch(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Pitch is a factor, so the fallback is the neutral 1.0 and not 0 as in the other float
    // getters.
    EmitterValue(result, args, 1.0, [](const CAudioEmitter& e) { return e.pitch; });
}

void F_AudioEmitterFalloff(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetEmitterFalloff(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2), RealArg(args, 3));
}

void F_AudioEmitterGetListenerMask(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // A double holds every 32-bit mask exactly, so 4294967295 reaches the script unchanged. The
    // fallback 1 has only the lowest bit set, the same mask that audio_get_listener_info reports
    // for listener 0.
    EmitterValue(result, args, 1.0, [](const CAudioEmitter& e) { return static_cast<double>(e.listenerMask); });
}

void F_AudioEmitterSetListenerMask(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // Stores the mask in the emitter only. Unlike the setter for a single voice below, it makes no
    // call on an OpenAL source.
    if (CAudioEmitter* emitter = EmitterArg(args)) emitter->listenerMask = GetArgUInt32(args, 1);
}

void F_AudioPlaySoundOn(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_PlaySound(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                                      RealArg(args, 3)));
}

void F_AudioPlaySoundAt(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_PlaySoundAt(GetArgInt32(args, 0), RealArg(args, 1), RealArg(args, 2), RealArg(args, 3),
                                        RealArg(args, 4), RealArg(args, 5), RealArg(args, 6), GetArgInt32(args, 7),
                                        RealArg(args, 8)));
}

void F_AudioListenerPosition(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // This older form has no listener index: it always means listener 0, and the vector starts at
    // argument 0. The "set" forms below take the index first, which moves the vector to argument
    // 1.
    if (CAudioListener* listener = ListenerAt(0)) SetVector(listener->x, listener->y, listener->z, args, 0);
}

void F_AudioListenerVelocity(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (CAudioListener* listener = ListenerAt(0)) SetVector(listener->vx, listener->vy, listener->vz, args, 0);
}

void F_AudioListenerOrientation(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    SetOrientation(ListenerAt(0), args, 0);
}

void F_AudioListenerSetPosition(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (CAudioListener* listener = ListenerAt(GetArgInt32(args, 0)))
        SetVector(listener->x, listener->y, listener->z, args, 1);
}

void F_AudioListenerSetVelocity(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (CAudioListener* listener = ListenerAt(GetArgInt32(args, 0)))
        SetVector(listener->vx, listener->vy, listener->vz, args, 1);
}

void F_AudioListenerSetOrientation(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    SetOrientation(ListenerAt(GetArgInt32(args, 0)), args, 1);
}

void F_AudioListenerGetData(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const CAudioListener* l = ListenerAt(GetArgInt32(args, 0));
    if (!l) {
        // Scripts must compare the result with -1 before using it as a map.
        result = MakeReal(-1);
        return;
    }
    // Each entry is a key, a number and a text; the text stays null for numeric values. The keys
    // are what scripts look up, so renaming one breaks them.
    const DsMapGroup entries[] = {
        {"x", l->x, nullptr},          {"y", l->y, nullptr},
        {"z", l->z, nullptr},          {"vx", l->vx, nullptr},
        {"vy", l->vy, nullptr},        {"vz", l->vz, nullptr},
        {"lookat_x", l->lookAt[0], nullptr}, {"lookat_y", l->lookAt[1], nullptr},
        {"lookat_z", l->lookAt[2], nullptr}, {"up_x", l->up[0], nullptr},
        {"up_y", l->up[1], nullptr},   {"up_z", l->up[2], nullptr},
    };
    result = MakeReal(DsMap_CreateWithValues(entries, static_cast<int>(std::size(entries))));
}

void F_AudioMasterGain(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetMasterGain(0, RealArg(args, 0));
}

void F_AudioSetMasterGain(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetMasterGain(GetArgInt32(args, 0), RealArg(args, 1));
}

void F_AudioGetMasterGain(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const CAudioListener* listener = ListenerAt(GetArgInt32(args, 0));
    // An absent listener reads as 0, the same as a muted one.
    result = MakeReal(listener ? listener->gain : 0.0);
}

void F_AudioGetListenerCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    // Fixed at one, in step with ListenerAt, which accepts index 0 alone. Supporting more
    // listeners means changing both, and audio_get_listener_info too.
    result = MakeReal(1);
}

void F_AudioGetListenerInfo(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (GetArgInt32(args, 0) != 0) {
        result = MakeReal(-1);
        return;
    }
    // Constant data for the one listener: index 0 and mask 1, which is bit 0. Unlike
    // audio_listener_get_data, this doesn't check that the listener exists.
    const DsMapGroup entries[] = {{"name", 0, "default"}, {"mask", 1, nullptr}, {"index", 0, nullptr}};
    result = MakeReal(DsMap_CreateWithValues(entries, static_cast<int>(std::size(entries))));
}

void F_AudioGetListenerMask(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Audio_DefaultListenerMask());
}

void F_AudioSetListenerMask(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetDefaultListenerMask(GetArgUInt32(args, 0));
}

void F_AudioSoundGetListenerMask(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t id = GetArgInt32(args, 0);
    // Ids below kVoiceIdBase don't name a playing voice, so they skip the lookup and end like a
    // voice that isn't found, with mask 1.
    const CAudioVoice* voice = id >= kVoiceIdBase ? Audio_FindVoice(id) : nullptr;
    result = MakeReal(voice ? voice->listenerMask : 1);
}

void F_AudioSoundSetListenerMask(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t id = GetArgInt32(args, 0);
    CAudioVoice* voice = id >= kVoiceIdBase ? Audio_FindVoice(id) : nullptr;
    if (!voice) return;
    voice->listenerMask = GetArgUInt32(args, 1);
    // The mask lives in two places. The field is what the getter above returns, and this call
    // passes the same value to the voice's OpenAL source; without it the change would show only in
    // the getter.
    alSourceSetChannelMask(Audio_SourceName(voice->sourceIndex), voice->listenerMask);
}

void F_AudioFalloffSetModel(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetFalloffModel(GetArgInt32(args, 0));
}
