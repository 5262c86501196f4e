// The runner's own software mixer under the standard OpenAL names: one context with its listener,
// sources and buffers, mixed into an SDL or a null output device. Every program that links the mixer
// exports these entry points, so freealut (which the audio system uses to open the device and to turn
// WAV images into buffers) binds to them ahead of the system's OpenAL library.
//
// Beside the standard subset the mixer has three operations of its own (alSourceSetChannelMask,
// alSetPlayChannelMask, alBufferSetName) and AL_BufferData, which lets the stream channels and the
// whole-file Ogg decoder hand over sample memory without a copy.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>

extern "C" {
// The listener mask of a source: it is mixed only by a device whose mask shares a bit with it. The
// next alSourcePlay replaces it with the context's play channel mask.
void alSourceSetChannelMask(ALuint source, ALuint mask);
// The mask that alSourcePlay copies into every source it starts; nothing when no context is current.
void alSetPlayChannelMask(ALuint mask);
// The buffer's debug name (the stream debug panel shows it); "test" until set.
void alBufferSetName(ALuint buffer, const char* name);
}

// Who owns the samples given to a buffer.
enum class ALBufferMemory {
    Copy,   // the buffer copies them (what alBufferData does: freealut frees its own right after)
    Borrow, // the buffer points at the caller's memory, which the caller keeps unchanged while the
            // buffer can be played (the stream channels' halves)
    Adopt,  // the buffer takes a block from the memory manager and frees it with itself
};

// alBufferData with a choice of ownership. True when the buffer took the data; on false (the error
// word says why) an adopted block still belongs to the caller.
bool AL_BufferData(ALuint buffer, ALenum format, const void* data, ALsizei size, ALsizei frequency,
                   ALBufferMemory memory);

// Sets the play channel mask and starts the source under one hold of the context lock, so that no
// other thread's mask can slip in between the two calls.
void AL_PlayWithMask(ALuint source, ALuint mask);

// The number of channels and bytes per sample of an AL format; 0 for both when the mixer does not
// know it.
int32_t FormatChannels(ALenum format);
int32_t FormatSampleBytes(ALenum format);
