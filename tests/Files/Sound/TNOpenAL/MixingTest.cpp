// Mixing: gains and panning, the distance models and the cone, the fixed-point step and the advance,
// the end of the data, the kernels and the conversion to 16-bit samples.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cmath>
#include <cstring>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/CapturingConsole.h"
#include "support/MixerContext.h"

namespace {
using tarn::test::MixerContext;
using tarn::test::PredictMix16;
using tarn::test::Sine16;

// The gain a speaker gets when a source lies midway between left and right: the squares of the two
// gains add up to 1, so the power stays the same as for a source wholly on one side.
constexpr float kHalfPower = 0.70710677f; // cos(π/4) in float

// The name must belong to a source of this mixer's context, because the result of the lookup is
// dereferenced at once. The reference is to the live record, so a field read after a later Mix
// shows the new value.
const ALsource& Record(const MixerContext& mixer, ALuint name) {
    return *AL_FindSource(mixer.Context(), name);
}

// A playing mono 16-bit source at a position, mixed once so that its gains are computed.
ALuint PlayMonoAt(MixerContext& mixer, float x, float y, float z) {
    // One second at 48000 Hz, far longer than the 16 frames the callers mix, so the source is
    // still playing when its gains are read.
    static const std::vector<int16_t> samples(48000, 1000);
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO16, samples, 48000)));
    alSource3f(source, AL_POSITION, x, y, z);
    // Nothing is mixed here. The callers may still set direction, cone, gain or distance limits on
    // the returned source, and must call Mix themselves before they read its speakerGains.
    alSourcePlay(source);
    return source;
}

// One row of the panning table: where the source stands, the distance model in force, and the
// gains expected in speakerGains[0] and speakerGains[1].
struct PanCase {
    const char* name;
    float x, y, z;
    ALenum model;
    float left, right;
};

// The case's name in test listings.
void PrintTo(const PanCase& c, std::ostream* out) {
    *out << c.name;
}

class MixerPanning : public testing::TestWithParam<PanCase> {};

TEST_P(MixerPanning, SpeakerGainsFollowTheDirectionAndTheDistanceModel) {
    const PanCase& c = GetParam();
    MixerContext mixer;
    alDistanceModel(c.model);
    const ALuint source = PlayMonoAt(mixer, c.x, c.y, c.z);
    // This comes after the start but before the mix, which is early enough to count. The linear
    // models need the limit for their slope, the clamped ones to cap the distance: 20 is treated
    // as 10.
    alSourcef(source, AL_MAX_DISTANCE, 10.0f);
    mixer.Mix(16);
    EXPECT_NEAR(Record(mixer, source).speakerGains[0], c.left, 1e-6);
    EXPECT_NEAR(Record(mixer, source).speakerGains[1], c.right, 1e-6);
}

// With reference distance and rolloff at 1, inverse at 5 gives 1 / (1 + 4) = 0.2, linear at 5
// gives 1 - 4/9, and exponent at 4 gives 1/4. Clamped to 10, the distance 20 gives 0.1, 1 - 9/9 =
// 0 and 0.1. Two speakers can't tell front from back, so both share the same gains. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerPanning,
    testing::Values(PanCase{"Ahead", 0, 0, -1, AL_NONE, kHalfPower, kHalfPower},
                    PanCase{"Behind", 0, 0, 1, AL_NONE, kHalfPower, kHalfPower},
                    PanCase{"Right", 1, 0, 0, AL_NONE, 0, 1}, PanCase{"Left", -1, 0, 0, AL_NONE, 1, 0},
                    PanCase{"AtTheListener", 0, 0, 0, AL_NONE, kHalfPower, kHalfPower},
                    PanCase{"Inverse", 5, 0, 0, AL_INVERSE_DISTANCE, 0, 0.2f},
                    PanCase{"InverseClamped", 20, 0, 0, AL_INVERSE_DISTANCE_CLAMPED, 0, 0.1f},
                    PanCase{"Linear", 5, 0, 0, AL_LINEAR_DISTANCE, 0, 1.0f - 4.0f / 9.0f},
                    PanCase{"LinearClamped", 20, 0, 0, AL_LINEAR_DISTANCE_CLAMPED, 0, 0},
                    PanCase{"Exponent", 4, 0, 0, AL_EXPONENT_DISTANCE, 0, 0.25f},
                    PanCase{"ExponentClamped", 20, 0, 0, AL_EXPONENT_DISTANCE_CLAMPED, 0, 0.1f}),
    [](const testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

TEST(MixerGains, ListenerOrientationConeAndGainLimits) {
    MixerContext mixer;
    alDistanceModel(AL_NONE);
    // Looking along +x with +z up, the listener's right is world -y: a source at +y is on the left.
    const ALfloat orientation[6] = {1, 0, 0, 0, 0, 1};
    // Right is the cross product of forward and up: (1, 0, 0) x (0, 0, 1) = (0, -1, 0). The three
    // sources below at (1, 0, 0) are therefore straight ahead, and each speaker gets kHalfPower
    // times the source's own gain.
    alListenerfv(AL_ORIENTATION, orientation);
    const ALuint left = PlayMonoAt(mixer, 0, 1, 0);
    // A cone with equal inner and outer angles is a hard edge, even exactly on it.
    const ALuint edge = PlayMonoAt(mixer, 1, 0, 0);
    alSource3f(edge, AL_DIRECTION, 0, 1, 0); // 90 degrees off the way to the listener
    // The angle off the axis is held against the cone angle as it stands, 90 against 90, not
    // against half of it. A blend between the two cone angles would divide by their difference,
    // here zero, which is why the test looks for NaN.
    alSourcef(edge, AL_CONE_INNER_ANGLE, 90.0f);
    alSourcef(edge, AL_CONE_OUTER_ANGLE, 90.0f);
    alSourcef(edge, AL_CONE_OUTER_GAIN, 0.25f);
    const ALuint outside = PlayMonoAt(mixer, 1, 0, 0);
    alSource3f(outside, AL_DIRECTION, 1, 0, 0); // facing away: 180 degrees
    // At 180 degrees the listener is well past the outer angle of 90, so the outer gain applies in
    // full: 0.25 * 0.7071 = 0.1768 per speaker.
    alSourcef(outside, AL_CONE_OUTER_ANGLE, 90.0f);
    alSourcef(outside, AL_CONE_INNER_ANGLE, 30.0f);
    alSourcef(outside, AL_CONE_OUTER_GAIN, 0.25f);
    const ALuint loud = PlayMonoAt(mixer, 1, 0, 0);
    alSourcef(loud, AL_GAIN, 4.0f);
    // The limit acts on the source's gain before panning: 4 is cut to 0.5, and 0.5 * 0.7071 =
    // 0.3536 reaches the speaker. If the limit were applied after panning, the speaker would get
    // 0.5.
    alSourcef(loud, AL_MAX_GAIN, 0.5f);
    mixer.Mix(16);
    EXPECT_NEAR(Record(mixer, left).speakerGains[0], 1.0f, 1e-6);
    EXPECT_NEAR(Record(mixer, left).speakerGains[1], 0.0f, 1e-6);
    // A NaN in either speaker makes the sum NaN, so one check covers both.
    const float edgeTotal = Record(mixer, edge).speakerGains[0] + Record(mixer, edge).speakerGains[1];
    EXPECT_FALSE(std::isnan(edgeTotal));
    EXPECT_NEAR(Record(mixer, edge).speakerGains[0], kHalfPower, 1e-6); // ahead, full gain
    EXPECT_NEAR(Record(mixer, outside).speakerGains[0], 0.25f * kHalfPower, 1e-6);
    EXPECT_NEAR(Record(mixer, loud).speakerGains[1], 0.5f * kHalfPower, 1e-6);
}

TEST(MixerGains, FlatSourcesUseTheirPositionUnscaledAndIgnoreTheListener) {
    MixerContext mixer;
    // A listener this far off would push the source hard to one side and weaken it if stereo data
    // were placed in the world. The expected gains contain neither effect, nor any factor for the
    // source's own distance of 5.
    alListener3f(AL_POSITION, 100, 0, 0);
    const std::vector<int16_t> samples(9600, 1000);
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_STEREO16, samples, 48000)));
    alSource3f(source, AL_POSITION, 3, 4, 0); // length 5: x 0.6, z 0, direction gain 0.6
    alSourcef(source, AL_GAIN, 0.5f);
    alSourcePlay(source);
    mixer.Mix(16);
    // The share of the gain that has no direction, 1 - 0.6 = 0.4, goes to both speakers at half
    // power: 0.2828. The source lies to the right, so the left speaker gets 0.2828 * 0.5 = 0.1414
    // and the right one (0.6 + 0.2828) * 0.5 = 0.4414.
    const float ambient = 0.4f / std::sqrt(2.0f);
    const float* gains = Record(mixer, source).speakerGains;
    EXPECT_NEAR(gains[0], ambient * 0.5f, 1e-6);
    EXPECT_NEAR(gains[1], (0.6f + ambient) * 0.5f, 1e-6);
}

TEST(MixerAdvance, TheStepIsFourteenBitFixedPoint) {
    // The step is the number of source frames per output frame times 16384, with the rest cut off:
    // 22050 / 48000 * 16384 = 7526.4 becomes 7526. An infinite pitch must end at the largest
    // positive 32-bit value and not wrap.
    EXPECT_EQ(ALu_Step(22050, 1.0f, 48000), 7526u);
    EXPECT_EQ(ALu_Step(48000, 1.0f, 48000), 16384u);
    EXPECT_EQ(ALu_Step(44100, 2.0f, 44100), 32768u);
    EXPECT_EQ(ALu_Step(48000, INFINITY, 48000), 0x7FFFFFFFu) << "saturates";
    MixerContext mixer;
    const std::vector<int16_t> samples(22050, 1000);
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO16, samples, 22050)));
    alSourcePlay(source);
    // Blocks of unequal length show that the fraction is carried from one block to the next. After
    // 3207 frames the total is 7526 * 3207 = 24135882, which is position 1473 and fraction 2250.
    for (const uint32_t frames : {1600u, 1600u, 7u}) mixer.Mix(frames);
    const ALsource& record = Record(mixer, source);
    EXPECT_EQ(uint64_t{record.playPosition} * 16384 + record.fraction, 7526ull * 3207);
}

TEST(MixerAdvance, AMovingSourceAdvancesByTheStepItWasReadAt) {
    MixerContext mixer;
    alDistanceModel(AL_NONE);
    const std::vector<int16_t> samples = Sine16(1, 22050, 22050);
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO16, samples, 22050)));
    alSource3f(source, AL_POSITION, 1, 0, -1);
    // The speed along the line to the listener is about 141. With OpenAL's default speed of sound,
    // 343.3, the Doppler pitch is about 343.3 / (343.3 - 141.4) = 1.7, so the bound of 1.2 below
    // leaves plenty of room.
    alSource3f(source, AL_VELOCITY, -100, 0, 100); // towards the listener: the pitch rises
    alSourcePlay(source);
    uint64_t read = 0;
    for (int block = 0; block < 4; ++block) {
        mixer.Mix(1600);
        const ALsource& record = Record(mixer, source);
        EXPECT_GT(record.effectivePitch, 1.2f);
        // The step is taken from the record after the block rather than predicted. The sum thus
        // matches the position only if the source was moved on by the very step stored for that
        // block, whatever the pitch was.
        read += uint64_t{1600} * record.mixStep;
        EXPECT_EQ(uint64_t{record.playPosition} * 16384 + record.fraction, read);
    }
}

TEST(MixerAdvance, AStartAfterTheLastMixBeginsPartWayIntoTheBlock) {
    MixerContext mixer;
    const std::vector<int16_t> samples(48000, 8192);
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO16, samples, 48000)));
    alSource3f(source, AL_POSITION, 1, 0, 0);
    alDistanceModel(AL_NONE);
    // Both times are in microseconds and must be set before alSourcePlay, since the start is
    // placed in the next block by the gap between them.
    ALuLastMixTime = 5000000;
    Audio_SetTickTime(5010000); // 10 ms after the last mix: frame 480 at 48000 Hz
    alSourcePlay(source);
    const std::vector<int16_t> out = mixer.Mix(1600);
    // The tick time and ALuLastMixTime are global and outlive this test's mixer, so both are put
    // back to 0 for the tests that follow.
    Audio_SetTickTime(0);
    // The output is interleaved stereo, so index 479 * 2 + 1 is the right sample of frame 479, the
    // last silent one. The source sits on the right at gain 1, and 8192 comes through unchanged.
    // The remaining 1600 - 480 = 1120 frames are the position checked below.
    EXPECT_EQ(out[479 * 2 + 1], 0);
    EXPECT_EQ(out[480 * 2 + 1], 8192);
    EXPECT_EQ(Record(mixer, source).playPosition, 1120u);
    ALuLastMixTime = 0;
}

TEST(MixerAdvance, TheEndOfTheDataStopsTheSource) {
    MixerContext mixer;
    const std::vector<int16_t> samples(100, 1000);
    const ALuint single = mixer.Source();
    const ALuint buffer = mixer.Buffer(AL_FORMAT_MONO16, samples, 48000);
    alSourcei(single, AL_BUFFER, static_cast<ALint>(buffer));
    ALuint queue[2];
    for (ALuint& b : queue) b = mixer.Buffer(AL_FORMAT_MONO16, samples, 48000);
    const ALuint queued = mixer.Source();
    alSourceQueueBuffers(queued, 2, queue);
    const ALuint looping = mixer.Source();
    ALuint loopQueue[2];
    for (ALuint& b : loopQueue) b = mixer.Buffer(AL_FORMAT_MONO16, samples, 48000);
    alSourceQueueBuffers(looping, 2, loopQueue);
    alSourcei(looping, AL_LOOPING, 1);
    for (const ALuint s : {single, queued, looping}) alSourcePlay(s);
    // The block outlasts all the data: the single buffer ends after 100 frames and the queue after
    // 200. The looping source wraps instead, and 250 - 2 * 100 leaves it at frame 50.
    mixer.Mix(250);
    EXPECT_EQ(Record(mixer, single).state, AL_STOPPED);
    EXPECT_EQ(Record(mixer, single).playPosition, 0u);
    EXPECT_EQ(Record(mixer, single).current->name, buffer) << "a single attached buffer stays";
    EXPECT_EQ(Record(mixer, queued).state, AL_STOPPED);
    EXPECT_EQ(Record(mixer, queued).current, nullptr) << "a queue that ran out keeps no buffer";
    EXPECT_EQ(Record(mixer, queued).processed, 2);
    EXPECT_EQ(Record(mixer, looping).state, AL_PLAYING);
    EXPECT_EQ(Record(mixer, looping).current->name, loopQueue[0]) << "looping stays in its buffer";
    EXPECT_EQ(Record(mixer, looping).playPosition, 50u);
    EXPECT_EQ(Record(mixer, looping).processed, 0);
}

TEST(MixerAdvance, AQueueIsReadAcrossItsBuffersWithinOneBlock) {
    MixerContext mixer;
    alDistanceModel(AL_NONE);
    const std::vector<int16_t> whole = Sine16(1, 22050, 3000);
    // At step 7526 the reading reaches sample 1234 at output frame 2687, in the middle of the
    // second block, so that block has to take data from both buffers.
    const size_t cut = 1234;
    const std::vector<int16_t> first(whole.begin(), whole.begin() + cut), second(whole.begin() + cut, whole.end());
    const ALuint buffers[2] = {mixer.Buffer(AL_FORMAT_MONO16, first, 22050),
                               mixer.Buffer(AL_FORMAT_MONO16, second, 22050)};
    const ALuint source = mixer.Source();
    alSourceQueueBuffers(source, 2, buffers);
    alSource3f(source, AL_POSITION, 1, 0, 0);
    alSourcePlay(source);
    std::vector<int16_t> out;
    // The 3000 samples last 3000 * 16384 / 7526, about 6531 output frames. They end inside the
    // fifth block, which is why the source has stopped after 8000 frames and the tail is silent.
    for (int block = 0; block < 5; ++block) {
        const std::vector<int16_t> mixed = mixer.Mix(1600);
        out.insert(out.end(), mixed.begin(), mixed.end());
    }
    const float gains[2] = {0.0f, 1.0f};
    const std::vector<int16_t> expected = PredictMix16(whole, 1, 7526, gains, 2, 8000);
    // No difference at all is allowed: a sample lost, repeated or wrongly interpolated at the seam
    // would show against the prediction from the uncut data.
    EXPECT_EQ(tarn::test::MaxDifference(out, 0, expected), 0);
    EXPECT_EQ(Record(mixer, source).state, AL_STOPPED);
}

TEST(MixerKernels, EveryLayoutAddsItsChannelsAsTheTableSays) {
    // All eight gains differ, so a kernel that takes the gain of the wrong output gives a wrong
    // product.
    const float gains[8] = {0.5f, 0.25f, 2.0f, 4.0f, 0.125f, 8.0f, 3.0f, 0.75f};
    const float left = 0.5f, right = -0.25f;
    struct Source {
        ALenum format;
        int32_t channels;
        std::vector<uint8_t> bytes;
    };
    std::vector<Source> sources;
    // Copies the raw memory of the whole array, so the values reach the kernel in the machine's
    // own byte order, as sample data does.
    const auto bytesOf = [](const auto& values) {
        std::vector<uint8_t> bytes(sizeof values);
        std::memcpy(bytes.data(), &values, sizeof values);
        return bytes;
    };
    // Every entry encodes the same levels, left 0.5 and right -0.25. In unsigned 8-bit that is
    // (192 - 128) / 128 and (96 - 128) / 128, in 16-bit 16384 / 32768 and -8192 / 32768. One
    // expected table therefore serves all formats.
    sources.push_back({AL_FORMAT_MONO8, 1, {192}});
    sources.push_back({AL_FORMAT_STEREO8, 2, {192, 96}});
    sources.push_back({AL_FORMAT_MONO16, 1, bytesOf(std::array<int16_t, 1>{16384})});
    sources.push_back({AL_FORMAT_STEREO16, 2, bytesOf(std::array<int16_t, 2>{16384, -8192})});
    sources.push_back({AL_FORMAT_MONO_FLOAT32, 1, bytesOf(std::array<float, 1>{left})});
    sources.push_back({AL_FORMAT_STEREO_FLOAT32, 2, bytesOf(std::array<float, 2>{left, right})});
    int kernels = 0;
    for (const int32_t outputs : {1, 2, 4, 6, 8}) {
        for (const Source& s : sources) {
            ALbuffer buffer;
            // The buffer only points at the bytes held in sources, which outlive the kernel call.
            buffer.data = s.bytes.data();
            buffer.format = s.format;
            buffer.frequency = 48000;
            buffer.frameCount = 1;
            ALsource source;
            // Kernels add to what is already there, so starting from zero leaves just this
            // source's share.
            float out[8] = {};
            const ALuMixJob job{out, 1, &source, &buffer, 0, 0, 16384, gains};
            const ALu_MixFunc kernel = ALu_FindMixFunc(outputs, FormatSampleBytes(s.format), s.channels);
            ASSERT_NE(kernel, nullptr);
            kernel(job);
            ++kernels;
            float expected[8] = {};
            const float m = (left + right) / 2.0f;
            for (int k = 0; k < outputs; ++k) {
                // Mono goes to each output with that output's gain. Stereo on one output sums both
                // channels: 0.25 - 0.125 = 0.125. From six outputs on, outputs 2 and 3 take the
                // mean m = 0.125, giving 0.25 and 0.5. Elsewhere even outputs take left and odd
                // ones right.
                if (s.channels == 1) expected[k] = left * gains[k];
                else if (outputs == 1) expected[k] = left * gains[0] + right * gains[0];
                else if (outputs >= 6 && (k == 2 || k == 3)) expected[k] = m * gains[k];
                else expected[k] = (k % 2 == 0 ? left : right) * gains[k];
            }
            // All eight slots are compared, not just those in use, so a kernel that writes beyond
            // its own outputs fails too.
            for (int k = 0; k < 8; ++k)
                EXPECT_FLOAT_EQ(out[k], expected[k]) << outputs << " outputs, format " << s.format << ", k " << k;
        }
    }
    // Five output layouts times six source formats. Sizes or layouts without a kernel, such as
    // 8-byte samples or 7 outputs, yield null, which the mixer has to handle.
    EXPECT_EQ(kernels, 30);
    EXPECT_EQ(ALu_FindMixFunc(2, 8, 1), nullptr);
    EXPECT_EQ(ALu_FindMixFunc(7, 2, 1), nullptr);
}

TEST(MixerOutput, SamplesAreClippedAndTruncatedToSixteenBits) {
    MixerContext mixer;
    alDistanceModel(AL_NONE);
    // Samples are scaled by 32768 and cut toward zero: -0.00002 becomes -0.66 and then 0, where
    // rounding would give -1, and 0.99999 becomes 32767.67 and then 32767. The values beyond 1 and
    // -1 stop at the ends of the 16-bit range.
    const std::vector<float> samples = {1.5f, -1.5f, 0.5f, -0.00002f, 0.99999f};
    const ALuint source = mixer.Source();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO_FLOAT32, samples, 48000)));
    alSource3f(source, AL_POSITION, 1, 0, 0);
    alSourcePlay(source);
    const std::vector<int16_t> out = mixer.Mix(5);
    const int16_t right[] = {out[1], out[3], out[5], out[7], out[9]};
    EXPECT_EQ(right[0], 32767);
    EXPECT_EQ(right[1], -32768);
    EXPECT_EQ(right[2], 16384);
    EXPECT_EQ(right[3], 0) << "toward zero";
    EXPECT_EQ(right[4], 32767);
    EXPECT_EQ(out[0], 0);
}

TEST(MixerOutput, MissingKernelsAreReportedAndTheRestIsMixed) {
    tarn::test::CapturedConsoles consoles;
    {
        MixerContext mixer;
        const std::vector<double> doubles(64, 0.5);
        const ALuint silent = mixer.Source();
        alSourcei(silent, AL_BUFFER, static_cast<ALint>(mixer.Buffer(AL_FORMAT_MONO_DOUBLE_EXT, doubles, 48000)));
        alSourcePlay(silent);
        // The message comes once per mixed block, not once per source, hence two equal lines after
        // two blocks.
        for (int block = 0; block < 2; ++block) {
            const std::vector<int16_t> out = mixer.Mix(16);
            EXPECT_EQ(out[0], 0);
        }
        EXPECT_EQ(consoles.error.Lines(), (std::vector<std::string>(2, "no mixing function for 8 source bytes\n")));
    }
    // The text is compared whole below, so the lines from the first context have to go first.
    consoles.error.Clear();
    MixerContext seven(AL_FORMAT_61CHN16);
    // Sixteen frames of seven channels, filled with a value that neither silence nor mixing would
    // leave, so any write to the output is noticed.
    std::vector<int16_t> out(7 * 16, 1234);
    ALu_MixSources(seven.Device(), out.data(), 16);
    EXPECT_EQ(consoles.error.Text(), "No mixing functions for 7 destination channels\n");
    EXPECT_EQ(out, std::vector<int16_t>(7 * 16, 1234)) << "the output is left untouched";
}
} // namespace
