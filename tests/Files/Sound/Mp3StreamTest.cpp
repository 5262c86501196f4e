// MP3 files on the mixer: the decoder gives back the frames each file was made from, and a stream
// plays exactly what the whole decoded file plays as one buffer, across its blocks, at its end,
// repeating, after a stop or a pause, and after its source ran dry.
#include <gtest/gtest.h>

#include <filesystem>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_MP3Decoder.h"
#include "Files/Sound/Sound_MP3Stream.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/MixerContext.h"
#include "support/Mp3Files.h"

namespace {
using tarn::test::Mp3FixturePath;
using tarn::test::Mp3Sine;
using Samples = std::vector<int16_t>;

// The number of frames in one read and in one mixed block. It does not divide the file lengths, so
// the last piece is a short one: 88200 frames take 88 full reads and one of 200.
constexpr uint32_t kBlock = 1000;

TEST(Mp3Decoder, EachFixtureDecodesToTheFramesItWasMadeFrom) {
    for (const Mp3Sine& sine : tarn::test::kMp3Sines) {
        Mp3Decoder decoder;
        ASSERT_EQ(decoder.Open(Mp3FixturePath(sine.name)), Mp3Decoder::OpenResult::kOpened) << sine.name;
        EXPECT_EQ(decoder.Rate(), sine.rate) << sine.name;
        EXPECT_EQ(decoder.Channels(), sine.channels) << sine.name;
        EXPECT_EQ(decoder.Length(), sine.frames) << sine.name << ": without the encoder's delay and padding";
        Samples decoded, piece(size_t{kBlock} * sine.channels);
        // Read answers with frames, not samples, and 0 ends the loop. Only the part that was
        // filled is appended, since after a short last read the rest of the piece still holds
        // older samples.
        while (const int32_t frames = decoder.Read(piece.data(), kBlock))
            decoded.insert(decoded.end(), piece.begin(), piece.begin() + frames * sine.channels);
        ASSERT_EQ(decoded.size(), size_t(sine.frames) * sine.channels) << sine.name;
        // The coding error is about 580; the same sine one frame early or late is at least 1,000 off.
        EXPECT_LT(tarn::test::RmsDifference(decoded, tarn::test::Mp3SineSamples(sine)), 800.0) << sine.name;

        // The decoder stands at the end of the file here, so this seek also has to bring a
        // finished decoder back into use.
        decoder.Seek(sine.frames / 2);
        EXPECT_EQ(decoder.Position(), sine.frames / 2);
        ASSERT_EQ(decoder.Read(piece.data(), 100), 100);
        // Positions are counted in frames and the decoded samples are interleaved, hence the
        // factor of the channel count.
        const auto middle = decoded.begin() + (sine.frames / 2) * sine.channels;
        EXPECT_TRUE(std::equal(middle, middle + 100 * sine.channels, piece.begin()))
            << sine.name << ": a seek lands on the exact frame";
    }
}

TEST(Mp3Decoder, WhatIsNotAnMp3FileIsRefused) {
    // The second path is the folder that holds the fixtures. It exists but is not a file, and it
    // must answer like a missing one.
    const struct {
        std::string path;
        Mp3Decoder::OpenResult result;
    } cases[] = {
        {Mp3FixturePath("missing.mp3"), Mp3Decoder::OpenResult::kNoFile},
        {std::filesystem::path(Mp3FixturePath("short.mp3")).parent_path(), Mp3Decoder::OpenResult::kNoFile},
        {Mp3FixturePath("notmp3.mp3"), Mp3Decoder::OpenResult::kNotMp3},
    };
    for (const auto& c : cases) {
        Mp3Decoder decoder;
        EXPECT_EQ(decoder.Open(c.path), c.result) << c.path;
        int16_t samples[64];
        // A decoder whose Open failed can still be read: it gives no frames, which a reading loop
        // takes as the end.
        EXPECT_EQ(decoder.Read(samples, 32), 0) << c.path;
    }
}

// A thread-less mixer at the files' own rate, so that output frames are file frames one for one.
class Mp3Streams : public testing::Test {
protected:
    void SetUp() override {
        ALuLastMixTime = 0; // nothing starts part-way into a block
        Audio_SetTickTime(0);
    }

    // What the decoded file plays as one buffer on a source set up as the stream's is.
    Samples AsOneBuffer(const char* name, bool looping, uint32_t frames) {
        const Samples decoded = tarn::test::DecodeMp3File(Mp3FixturePath(name));
        // The buffer is declared as 16-bit stereo at 44100 Hz whatever the file is, so the decoded
        // samples have to be in that form for the comparison to hold.
        const ALuint buffer = mixer.Buffer(AL_FORMAT_STEREO16, decoded, 44100);
        const ALuint source = mixer.Source();
        alSourcei(source, AL_SOURCE_RELATIVE, 1);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, looping ? 1 : 0);
        alSourcePlay(source);
        const Samples heard = Mix(frames, [] {});
        // The stream under test plays on the same mixer afterwards. A source left playing here
        // would be summed into its output.
        alSourceStop(source);
        alDeleteSources(1, &source);
        return heard;
    }

    template <typename BetweenBlocks>
    Samples Mix(uint32_t frames, BetweenBlocks between) {
        // The callback runs before every block, so a refill has queued its frames by the time they
        // are mixed. The last block is cut to what remains: 93200 frames are 93 blocks of 1000 and
        // one of 200.
        Samples heard;
        for (uint32_t done = 0; done < frames; done += kBlock) {
            between();
            const Samples block = mixer.Mix(std::min(kBlock, frames - done));
            heard.insert(heard.end(), block.begin(), block.end());
        }
        return heard;
    }

    // The test refills the stream itself, once before each block, so the output does not depend on
    // the timing of any thread.
    Samples Streamed(uint32_t frames) {
        return Mix(frames, [&] { stream.Refill(); });
    }

    // Two samples make a frame, so frame 20000 begins at sample 40000. The range must lie inside
    // the recording, as it is not checked.
    static Samples Frames(const Samples& stereo, size_t first, size_t count) {
        return Samples(stereo.begin() + first * 2, stereo.begin() + (first + count) * 2);
    }

    // The mixer is declared before the stream, so the stream is destroyed first and can still give
    // up what it holds on the mixer.
    tarn::test::MixerContext mixer{AL_FORMAT_STEREO16, 44100};
    Mp3Stream stream;
};

TEST_F(Mp3Streams, PlaysTheWholeFileAcrossItsBlocksAndStopsAtItsEnd) {
    // The file has 88200 frames. The 5000 after them show that silence follows the end, with no
    // block repeated or left over.
    const uint32_t frames = 88200 + 5000;
    const Samples expected = AsOneBuffer("stereo44100.mp3", false, frames);
    ASSERT_EQ(stream.Open(Mp3FixturePath("stereo44100.mp3")), Mp3Decoder::OpenResult::kOpened);
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kStopped);
    stream.Play(false);
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kPlaying);
    EXPECT_EQ(Streamed(frames), expected);
    stream.Refill();
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kStopped) << "played out";
    EXPECT_EQ(stream.Position(), 88200);
    // Play goes on from the current position and does not rewind. At 88200 of 88200 there is no
    // frame to queue, so the refill leaves the stream stopped.
    stream.Play(false);
    stream.Refill();
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kStopped) << "at the end there is nothing more to play";
}

TEST_F(Mp3Streams, RepeatingStartsOverWithoutAGap) {
    // Three and a half passes over the 11025 frames, 38587 in all, so the stream crosses its seam
    // three times and is left in the middle of a pass.
    const uint32_t frames = 11025 * 7 / 2;
    const Samples expected = AsOneBuffer("short.mp3", true, frames);
    ASSERT_EQ(stream.Open(Mp3FixturePath("short.mp3")), Mp3Decoder::OpenResult::kOpened);
    stream.Play(true);
    EXPECT_EQ(Streamed(frames), expected);
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kPlaying);
    // The position counts inside the current pass: 38587 less three passes of 11025 is 5512.
    EXPECT_EQ(stream.Position(), frames % 11025);
}

TEST_F(Mp3Streams, StopAndPauseKeepThePositionHeardAndPlayGoesOnFromIt) {
    // The reference is recorded before the stream starts and reaches past frame 40000, the last
    // one compared below.
    const Samples whole = AsOneBuffer("stereo44100.mp3", false, 60000);
    ASSERT_EQ(stream.Open(Mp3FixturePath("stereo44100.mp3")), Mp3Decoder::OpenResult::kOpened);
    stream.Play(false);
    Streamed(20000);
    stream.Stop();
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kStopped);
    EXPECT_EQ(stream.Position(), 20000) << "not where the decoder had read ahead to";
    EXPECT_EQ(Streamed(2000), Samples(4000, 0)) << "silent while stopped";
    stream.Play(false);
    EXPECT_EQ(Streamed(10000), Frames(whole, 20000, 10000));

    stream.Pause();
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kPaused);
    EXPECT_EQ(Streamed(2000), Samples(4000, 0));
    // The 20000 frames from before the stop and the 10000 after it. The silent frames mixed while
    // stopped or paused do not count.
    EXPECT_EQ(stream.Position(), 30000);
    stream.Play(false);
    EXPECT_EQ(Streamed(10000), Frames(whole, 30000, 10000));

    // Seeking while it plays also stops the stream. Blocks read ahead from the old position must
    // not survive, or the next Play would begin with them instead of frame 5000.
    stream.Seek(5000);
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kStopped);
    EXPECT_EQ(stream.Position(), 5000);
    stream.Play(false);
    EXPECT_EQ(Streamed(10000), Frames(whole, 5000, 10000));
}

TEST_F(Mp3Streams, ASourceThatRanDryGoesOnWithTheNextFrames) {
    const Samples whole = AsOneBuffer("stereo44100.mp3", false, 88200);
    ASSERT_EQ(stream.Open(Mp3FixturePath("stereo44100.mp3")), Mp3Decoder::OpenResult::kOpened);
    stream.Play(false);
    // All that Play can queue by itself. Without a refill the source falls silent after exactly
    // this many frames.
    const uint32_t queued = Mp3Stream::kBuffers * Mp3Stream::kBufferFrames;
    const Samples first = Mix(queued + 3000, [] {}); // nobody refills
    EXPECT_EQ(Frames(first, 0, queued), Frames(whole, 0, queued));
    EXPECT_EQ(Frames(first, queued, 3000), Samples(6000, 0)) << "the gap while it was dry";
    // An empty queue is not the end of the file: the decoder still has frames, so the stream
    // counts as playing and the next refill sets its source going again.
    EXPECT_EQ(stream.GetMode(), Mp3Stream::Mode::kPlaying);
    // The stream resumes with the first frame that was never queued, not with the one that the
    // time lost in the gap would suggest.
    EXPECT_EQ(Streamed(10000), Frames(whole, queued, 10000)) << "nothing was lost";
}

} // namespace
