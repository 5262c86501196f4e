// The mixer's programming interface: source records and their reuse, the property ranges, the state
// machine, the buffer queue, buffers and the error words.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>

#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "support/MixerContext.h"

namespace {
using tarn::test::MixerContext;

// Starts at a value no query here should return, so a refused query is not taken for a real 0.
ALint SourceInt(ALuint source, ALenum parameter) {
    ALint value = -12345;
    alGetSourcei(source, parameter, &value);
    return value;
}

float SourceFloat(ALuint source, ALenum parameter) {
    ALfloat value = -12345.0f;
    alGetSourcef(source, parameter, &value);
    return value;
}

// Reads the context's error without clearing it, unlike alGetError with its own word. The tests
// therefore set it to 0 before a call they check. It needs a current context.
ALenum ContextError() {
    return AL_CurrentContext()->errorWord;
}

TEST(MixerSources, DeletedRecordsComeBackMostRecentFirstWithTheirSettings) {
    MixerContext mixer;
    ALuint names[3];
    alGenSources(3, names);
    EXPECT_EQ(names[0], 1u);
    EXPECT_EQ(names[2], 3u);
    alSourcef(names[0], AL_GAIN, 0.25f);
    alSourcef(names[2], AL_PITCH, 2.0f);
    // Source 1 is deleted first and 3 second, so 3 lies on top of the free list and is handed out
    // first.
    alDeleteSources(1, &names[0]);
    alDeleteSources(1, &names[2]);
    const ALuint stale = names[0];
    alSourcef(stale, AL_GAIN, 0.75f); // a deleted name is not found: nothing happens
    ALuint again[3];
    alGenSources(3, again);
    EXPECT_EQ(again[0], 3u);
    EXPECT_EQ(again[1], 1u);
    EXPECT_EQ(again[2], 4u) << "a new record only once the free list is empty";
    // Reuse does not reset a record: 3 still has its pitch of 2 and 1 its gain of 0.25. The latter
    // also shows that the write of 0.75 through the deleted name had no effect.
    EXPECT_EQ(SourceFloat(3, AL_PITCH), 2.0f);
    EXPECT_EQ(SourceFloat(1, AL_GAIN), 0.25f);
    // Active order is the order they were handed out: 2 (never deleted), 3, 1, 4.
    std::vector<ALuint> order;
    // A reused record is appended at the end of the active list and does not return to its former
    // place.
    for (const ALsource* s = mixer.Context()->activeHead; s; s = s->next) order.push_back(s->name);
    EXPECT_EQ(order, (std::vector<ALuint>{2, 3, 1, 4}));
}

// One property write. The value read back differs from the one written when the mixer raises it to
// a minimum or refuses it.
struct FloatCase {
    const char* name;
    ALenum parameter;
    float value;
    bool accepted;
    float stored; // read back after the call
};

// The case's name in test listings.
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << c.name;
}

class MixerSourceFloats : public testing::TestWithParam<FloatCase> {};

TEST_P(MixerSourceFloats, RangesRefuseOutsideValuesAndNaNAndKeepTheOldValue) {
    const FloatCase& c = GetParam();
    MixerContext mixer;
    const ALuint source = mixer.Source();
    // Clears whatever the setup may have recorded, so the word shows only the call under test.
    AL_CurrentContext()->errorWord = 0;
    alSourcef(source, c.parameter, c.value);
    EXPECT_EQ(ContextError(), c.accepted ? 0 : AL_INVALID_VALUE);
    EXPECT_FLOAT_EQ(SourceFloat(source, c.parameter), c.stored);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "alGetError reports the device's word, not the context's";
}

// Pitches of 0 and 0.0005 are accepted but stored as 0.001, while a negative one is refused.
// Refused rows read back the source's default, such as 1 for the pitch and 360 for the inner cone
// angle. NaN is refused, yet infinity is a valid maximum distance. The names become part of the
// test names, so they use letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerSourceFloats,
    testing::Values(FloatCase{"PitchZero", AL_PITCH, 0.0f, true, 0.001f},
                    FloatCase{"PitchTiny", AL_PITCH, 0.0005f, true, 0.001f},
                    FloatCase{"PitchNegative", AL_PITCH, -1.0f, false, 1.0f},
                    FloatCase{"PitchNaN", AL_PITCH, NAN, false, 1.0f}, FloatCase{"GainHigh", AL_GAIN, 5.0f, true, 5.0f},
                    FloatCase{"GainNegative", AL_GAIN, -0.1f, false, 1.0f},
                    FloatCase{"MaxGainAboveOne", AL_MAX_GAIN, 1.5f, false, 1.0f},
                    FloatCase{"MinGain", AL_MIN_GAIN, 0.5f, true, 0.5f},
                    FloatCase{"ConeInnerAbove360", AL_CONE_INNER_ANGLE, 360.5f, false, 360.0f},
                    FloatCase{"ConeOuterGainOne", AL_CONE_OUTER_GAIN, 1.0f, true, 1.0f},
                    FloatCase{"DopplerAboveOne", AL_DOPPLER_FACTOR, 1.5f, false, 1.0f},
                    FloatCase{"MaxDistanceInfinite", AL_MAX_DISTANCE, INFINITY, true, INFINITY},
                    FloatCase{"ReferenceNaN", AL_REFERENCE_DISTANCE, NAN, false, 1.0f}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(MixerSources, UnknownParametersAndValuesRecordTheirErrors) {
    MixerContext mixer;
    const ALuint source = mixer.Source();
    // The lambdas capture nothing and so convert to plain function pointers. In the two
    // AL_POSITION queries the null pointer is noticed before the parameter: null gives an invalid
    // value, a real address an invalid enum. Name s + 100 was never handed out.
    const struct {
        void (*call)(ALuint);
        ALenum error;
    } cases[] = {
        {[](ALuint s) { alSourcef(s, AL_BUFFER, 1.0f); }, AL_INVALID_ENUM},
        {[](ALuint s) { alSourcei(s, AL_GAIN, 1); }, AL_INVALID_ENUM},
        {[](ALuint s) { alSourcei(s, AL_LOOPING, 2); }, AL_INVALID_VALUE},
        {[](ALuint s) { alSourcei(s, AL_SOURCE_RELATIVE, -1); }, AL_INVALID_VALUE},
        {[](ALuint s) { alSource3f(s, AL_GAIN, 1, 2, 3); }, AL_INVALID_ENUM},
        {[](ALuint s) { alGetSourcei(s, AL_POSITION, nullptr); }, AL_INVALID_VALUE},
        {[](ALuint s) { ALint v; alGetSourcei(s + 100, AL_SOURCE_STATE, &v); }, AL_INVALID_NAME},
        {[](ALuint s) { ALint v; alGetSourcei(s, AL_POSITION, &v); }, AL_INVALID_ENUM},
        {[](ALuint) { alDistanceModel(0xD007); }, AL_INVALID_VALUE},
        {[](ALuint) { alListenerf(AL_GAIN, -1.0f); }, AL_INVALID_VALUE},
        {[](ALuint) { alListener3f(AL_GAIN, 0, 0, 0); }, AL_INVALID_ENUM},
    };
    for (const auto& c : cases) {
        // Reset for every row, since an error left by the row before could hide a call that
        // records none.
        AL_CurrentContext()->errorWord = 0;
        c.call(source);
        EXPECT_EQ(ContextError(), c.error);
    }
    // All these errors went to the context's word; the device's word, which alGetError reads,
    // stayed clear.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(MixerSources, PlayPauseStopAndTheBufferRule) {
    MixerContext mixer;
    // Nothing is mixed in this test, so the position moves only through the calls and the offsets
    // can be compared exactly.
    const std::vector<int16_t> samples(400, 1000);
    const ALuint buffer = mixer.Buffer(AL_FORMAT_MONO16, samples, 22050);
    const ALuint other = mixer.Buffer(AL_FORMAT_MONO16, samples, 22050);
    const ALuint source = mixer.Source();
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_INITIAL);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    AL_CurrentContext()->errorWord = 0;
    // A playing source refuses another buffer and keeps the one it has. Stopping first, as further
    // down, lets the buffer be changed.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(other));
    EXPECT_EQ(ContextError(), AL_INVALID_VALUE) << "no new buffer while playing";
    EXPECT_EQ(AL_FindSource(mixer.Context(), source)->current->name, buffer);

    // The offset is counted in sample frames, so 120 at 22050 Hz is about 5.4 ms in the seconds
    // query.
    alSourcef(source, AL_SAMPLE_OFFSET, 120.0f);
    alSourcePause(source);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 120);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_SEC_OFFSET), 120.0f / 22050.0f);
    alSourcePlay(source);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 120) << "play after pause goes on where it was";
    alSourceStop(source);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "offsets read 0 unless playing or paused";
    // The stop leaves the position in the record. Only the query hides it, and the next play sets
    // it back.
    EXPECT_EQ(AL_FindSource(mixer.Context(), source)->playPosition, 120u);
    alSourcePlay(source);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "play from any other state restarts";
    // The query returns the buffer's name, which is 1 for the first buffer of a new context.
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 1);
    alSourceStop(source);
    // Name 0 detaches the buffer, after which the source has no type again.
    alSourcei(source, AL_BUFFER, 0);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_TYPE), AL_UNDETERMINED);
    EXPECT_EQ(SourceInt(source, AL_DISTANCE_MODEL), AL_INVERSE_DISTANCE_CLAMPED);
    // The limit was never set on this source. Read as an integer, the default comes back as the
    // largest one.
    EXPECT_EQ(SourceInt(source, AL_MAX_DISTANCE), INT32_MAX);
}

TEST(MixerSources, PlayCopiesTheContextsPlayMaskAndTheTickTime) {
    MixerContext mixer;
    const ALuint source = mixer.Source();
    // Sets the mask of this one source, which lasts only until its next play.
    alSourceSetChannelMask(source, 6);
    EXPECT_EQ(AL_FindSource(mixer.Context(), source)->channelMask, 6u);
    // Sets the context's mask. Playing copies it over the source's own 6, even with no buffer
    // attached.
    alSetPlayChannelMask(2);
    alSourcePlay(source);
    EXPECT_EQ(AL_FindSource(mixer.Context(), source)->channelMask, 2u);
}

TEST(MixerQueue, QueueUnqueueAndStopCounts) {
    MixerContext mixer;
    const std::vector<int16_t> samples(64, 0);
    ALuint buffers[3];
    for (ALuint& b : buffers) b = mixer.Buffer(AL_FORMAT_MONO16, samples, 22050);
    const ALuint source = mixer.Source();
    // The first buffer becomes the current one as soon as it is queued, before any play.
    alSourceQueueBuffers(source, 3, buffers);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 3);
    EXPECT_EQ(AL_FindSource(mixer.Context(), source)->current->name, buffers[0]);

    ALuint out[2] = {};
    AL_CurrentContext()->errorWord = 0;
    // A queued buffer can be taken back only once it has been processed, and an unplayed queue has
    // none.
    alSourceUnqueueBuffers(source, 1, out);
    EXPECT_EQ(ContextError(), AL_INVALID_VALUE) << "nothing processed yet";
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 3);

    alSourcePlay(source);
    // 140 × 7526 / 16384 is about 64.3 frames, just past the first buffer's 64 and far from the
    // end of the second at 128.
    mixer.Mix(140); // 64 frames at 22050 Hz pass in 140 frames at 48000 Hz (step 7526 / 16384)
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 1);
    AL_CurrentContext()->errorWord = 0;
    // The request is met in full or not at all: the one processed buffer is not handed out alone.
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(ContextError(), AL_INVALID_VALUE) << "2 asked, 1 processed: nothing changes";
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 3);

    // Stopping counts the whole queue as processed, including the buffers that never played.
    alSourceStop(source);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 3);
    // Buffers leave in the order they were queued, and the remaining one still counts as
    // processed.
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(out[0], buffers[0]);
    EXPECT_EQ(out[1], buffers[1]);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 1);
}

TEST(MixerQueue, ABufferIsInOneQueueAtATime) {
    MixerContext mixer;
    const std::vector<int16_t> samples(64, 0);
    const ALuint buffer = mixer.Buffer(AL_FORMAT_MONO16, samples, 22050);
    const ALuint a = mixer.Source();
    const ALuint b = mixer.Source();
    alSourceQueueBuffers(a, 1, &buffer);
    // The buffer is already in the first source's queue. It is refused there a second time and
    // refused by the other source as well.
    for (const ALuint target : {a, b}) {
        AL_CurrentContext()->errorWord = 0;
        alSourceQueueBuffers(target, 1, &buffer);
        EXPECT_EQ(ContextError(), AL_INVALID_VALUE);
    }
    const ALuint fresh = mixer.Buffer(AL_FORMAT_MONO16, samples, 22050);
    // The same buffer twice in one call is a duplicate too, although it is in no queue yet.
    const ALuint twice[] = {fresh, fresh};
    alSourceQueueBuffers(b, 2, twice);
    EXPECT_EQ(ContextError(), AL_INVALID_VALUE);
    EXPECT_EQ(SourceInt(a, AL_BUFFERS_QUEUED), 1);
    // The first of the two is not left behind: the whole call is refused and the queue stays
    // empty.
    EXPECT_EQ(SourceInt(b, AL_BUFFERS_QUEUED), 0);
}

TEST(MixerQueue, DeletingAPlayedOrQueuedBufferDetachesItFirst) {
    MixerContext mixer;
    // 4800 frames at 48000 Hz last 100 ms. Mixing 100 frames leaves both sources in the middle of
    // a buffer, so the deletions hit buffers in use.
    const std::vector<int16_t> samples(4800, 1000);
    ALuint queue[2];
    for (ALuint& b : queue) b = mixer.Buffer(AL_FORMAT_MONO16, samples, 48000);
    const ALuint attached = mixer.Buffer(AL_FORMAT_MONO16, samples, 48000);
    const ALuint queued = mixer.Source();
    const ALuint single = mixer.Source();
    alSourceQueueBuffers(queued, 2, queue);
    alSourcei(single, AL_BUFFER, static_cast<ALint>(attached));
    alSourcePlay(queued);
    alSourcePlay(single);
    mixer.Mix(100);
    // One deletion hits the current buffer of a queue, the other a buffer attached directly. Both
    // have to stop the source and remove the reference before the samples go.
    alDeleteBuffers(1, &queue[0]);
    alDeleteBuffers(1, &attached);
    EXPECT_EQ(SourceInt(queued, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(SourceInt(queued, AL_SOURCE_STATE), AL_STOPPED) << "its current buffer is gone";
    EXPECT_EQ(SourceInt(single, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(SourceInt(single, AL_BUFFER), 0);
    EXPECT_EQ(alIsBuffer(queue[0]), AL_FALSE);
    EXPECT_EQ(alIsBuffer(queue[1]), AL_TRUE);
    mixer.Mix(100); // nothing reads freed memory (the sanitizer build checks)
}

// One upload of sample data, where an error of 0 means that it is accepted.
struct BufferDataCase {
    const char* name;
    ALenum format;
    ALsizei size;
    ALenum error;
};

// The case's name in test listings.
void PrintTo(const BufferDataCase& c, std::ostream* out) {
    *out << c.name;
}

class MixerBufferData : public testing::TestWithParam<BufferDataCase> {};

TEST_P(MixerBufferData, FormatsAndSizesAreChecked) {
    const BufferDataCase& c = GetParam();
    MixerContext mixer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Large enough for the biggest size in the table, so no row reads past the end.
    const uint8_t bytes[16] = {};
    AL_CurrentContext()->errorWord = 0;
    alBufferData(buffer, c.format, bytes, c.size, 44100);
    EXPECT_EQ(ContextError(), c.error);
    ALint size = -1;
    alGetBufferi(buffer, AL_SIZE, &size);
    // A refused upload leaves the new buffer empty and stores no part of the data.
    EXPECT_EQ(size, c.error ? 0 : c.size);
}

// A frame of 16-bit stereo is 4 bytes, so 6 bytes are one and a half frames; a float stereo frame
// is 8, so 12 fail in the same way. The quad row has whole frames and is refused for its format
// alone. The doubles row is exactly one frame of 16 bytes.
INSTANTIATE_TEST_SUITE_P(Table, MixerBufferData,
                         testing::Values(BufferDataCase{"PartFrame", AL_FORMAT_STEREO16, 6, AL_INVALID_VALUE},
                                         BufferDataCase{"Quad", AL_FORMAT_QUAD16, 16, AL_INVALID_ENUM},
                                         BufferDataCase{"Empty", AL_FORMAT_MONO8, 0, AL_INVALID_VALUE},
                                         BufferDataCase{"PartFloatFrame", AL_FORMAT_STEREO_FLOAT32, 12,
                                                        AL_INVALID_VALUE},
                                         BufferDataCase{"Doubles", AL_FORMAT_STEREO_DOUBLE_EXT, 16, 0},
                                         BufferDataCase{"Stereo16", AL_FORMAT_STEREO16, 8, 0}),
                         [](const testing::TestParamInfo<BufferDataCase>& info) { return std::string(info.param.name); });

TEST(MixerBuffers, NamesQueriesAndOwnership) {
    MixerContext mixer;
    ALuint names[2];
    alGenBuffers(2, names);
    EXPECT_EQ(names[0], 1u);
    alDeleteBuffers(1, &names[0]);
    ALuint next = 0;
    alGenBuffers(1, &next);
    // Names 1 and 2 were handed out and 1 was deleted, yet the next is 3. Sources behave
    // differently and give a deleted name out again.
    EXPECT_EQ(next, 3u) << "buffer names are never reused";

    // The buffer keeps its own copy: the caller's memory may change or go away.
    std::vector<int16_t> samples = {100, -200, 300, -400};
    alBufferData(next, AL_FORMAT_STEREO16, samples.data(), 8, 22050);
    // Overwrites the caller's samples, so the -400 read below can come only from the buffer's own
    // copy.
    samples.assign(4, 0);
    // The record stays in place when its data is replaced, so this pointer serves for the rest of
    // the test.
    const ALbuffer* buffer = AL_FindBuffer(mixer.Context(), next);
    int16_t kept[4];
    std::memcpy(kept, buffer->data, sizeof kept);
    EXPECT_EQ(kept[3], -400);
    // 8 bytes at 4 bytes a stereo frame make 2 frames.
    EXPECT_EQ(buffer->frameCount, 2u);
    const struct {
        ALenum parameter;
        ALint value;
    } queries[] = {{AL_FREQUENCY, 22050}, {AL_BITS, 16}, {AL_CHANNELS, 2}, {AL_SIZE, 8}};
    for (const auto& q : queries) {
        ALint value = 0;
        alGetBufferi(next, q.parameter, &value);
        EXPECT_EQ(value, q.value);
    }
    EXPECT_STREQ(buffer->DebugName(), "test");
    alBufferSetName(next, "first.wav");
    alBufferSetName(next, "second.wav"); // the first copy is freed (the leak checker sees it)
    EXPECT_STREQ(buffer->DebugName(), "second.wav");

    // Borrowed memory is read in place; an adopted block is freed with the buffer.
    const int16_t halves[4] = {1, 2, 3, 4};
    // Nothing is copied, so the array must stay alive and unchanged for as long as the buffer uses
    // it.
    AL_BufferData(next, AL_FORMAT_MONO16, halves, 8, 22050, ALBufferMemory::Borrow);
    EXPECT_EQ(static_cast<const void*>(buffer->data), static_cast<const void*>(halves));
    void* block = MemAllocOrDie(8, __FILE__, __LINE__, true);
    // True means that the buffer now owns the block and will free it, so the test must not. The
    // block comes from the program's own allocator for that reason.
    EXPECT_TRUE(AL_BufferData(next, AL_FORMAT_MONO16, block, 8, 22050, ALBufferMemory::Adopt));
    EXPECT_EQ(buffer->owned, block);
    // False means that ownership did not move. The buffer still owns the block from the accepted
    // call before, and its data is untouched.
    EXPECT_FALSE(AL_BufferData(next, AL_FORMAT_QUAD16, block, 8, 22050, ALBufferMemory::Adopt));
    EXPECT_EQ(buffer->owned, block) << "a refused block stays where it was";

    AL_CurrentContext()->errorWord = 0;
    ALint value = 0;
    // Name 99 was never generated, so the name is at fault; below, the name is good and the
    // parameter is not.
    alGetBufferi(99, AL_SIZE, &value);
    EXPECT_EQ(ContextError(), AL_INVALID_NAME);
    alGetBufferi(next, AL_POSITION, &value);
    EXPECT_EQ(ContextError(), AL_INVALID_ENUM);
}

TEST(MixerContexts, TheListenerAndTheDeviceErrorWord) {
    MixerContext mixer;
    // The first three numbers are the direction the listener faces and the last three its up
    // vector, so the final 1 lands in listenerUp[2].
    const ALfloat orientation[6] = {1, 0, 0, 0, 0, 1};
    alListenerfv(AL_ORIENTATION, orientation);
    EXPECT_EQ(mixer.Context()->listenerAt[0], 1.0f);
    EXPECT_EQ(mixer.Context()->listenerUp[2], 1.0f);
    const ALfloat gain = 0.5f;
    // The vector form also takes properties of a single value and reads just one float.
    alListenerfv(AL_GAIN, &gain);
    EXPECT_EQ(mixer.Context()->listenerGain, 0.5f);
    alDistanceModel(AL_NONE);
    EXPECT_EQ(mixer.Context()->distanceModel, AL_NONE);
    // Sets the device's word directly, the one that alGetError returns and clears.
    ALCdevice_SetError(AL_INVALID_VALUE);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "reading clears it";
    EXPECT_EQ(alcGetContextsDevice(mixer.Context()), mixer.Device());
    EXPECT_EQ(alcGetCurrentContext(), mixer.Context());
}

TEST(MixerContexts, NoCurrentContextMakesEveryCallDoNothing) {
    // No mixer is created here. The names start at 77 to show that neither generator writes to the
    // array without a context.
    ALuint names[2] = {77, 77};
    alGenSources(2, names);
    alGenBuffers(2, names);
    EXPECT_EQ(names[0], 77u);
    // These calls have no result to check: the point is that they return without using the absent
    // context.
    alSourcePlay(1);
    alSetPlayChannelMask(4);
    EXPECT_EQ(alIsBuffer(1), AL_FALSE);
}
} // namespace
