// A sync group's thread: requests taken once per pass, members opened and decoded into their own
// halves, and the ramped sum of the members queued block by block on the group's source.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <utility>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggOpen.h"
#include "Files/Support/Support_Timing.h"

namespace {
// Requests from the main thread are flags set under the lock; Pass takes them all at once and then
// decodes and mixes without holding it. StartPlaying opens the members and queues two blocks, and
// Refill replaces each block the source has played with a new one from MixBlock. sampleCounter_ is
// the clock of the whole group: each member's position is worked out from it, so a member that was
// silent comes back in step. Members, halves and source may be freed only after the thread has
// been joined, as Destroy does.
constexpr int kPassMilliseconds = 16;
constexpr float kAudible = 0.01f;
// Two halves of 16384 bytes are 32768, and aligning the start can skip up to 127 more.
constexpr size_t kSampleMemoryBytes = 32895; // two halves at the first 128-byte boundary
constexpr uintptr_t kHalfAlignment = 128;

// A sum clamped to ±32767 (a NaN from an infinite gain counts as 0: its conversion is undefined).
int16_t ToSample(float v) {
    return v == v ? static_cast<int16_t>(std::clamp(v, -32767.0f, 32767.0f)) : 0;
}

// Samples [first, count) of the ramp: the gain at sample i is i / n × (to - from) + from.
void MixRampScalar(const int16_t* samples, int32_t first, int32_t count, float from, float to, int16_t* out) {
    const float span = to - from;
    const float n = static_cast<float>(count);
    // The gain is worked out from the whole count even when first is above 0, so a tail continues
    // the same line. From 0 to 1 over 8192 samples, sample 4096 gets 0.5 and the last one stays
    // just below 1, which is where the next block starts.
    for (int32_t i = first; i < count; ++i) {
        const float gain = static_cast<float>(i) / n * span + from;
        out[i] = ToSample(gain * static_cast<float>(samples[i]) + static_cast<float>(out[i]));
    }
}

// Adds the samples into the block with the gain moving linearly from `from` to `to`, each sum
// clamped to ±32767. Eight samples at a time take the same single-precision steps as one at a
// time (so the sums are the same); infinite gains take the scalar path, which keeps NaN out of
// the conversions.
void MixWithRamp(const int16_t* samples, int32_t bytes, float from, float to, int16_t* out) {
    // Samples are counted singly, so a full half is 8192 steps in mono and stereo alike.
    const int32_t count = bytes / 2;
    int32_t i = 0;
#if defined(__SSE2__)
    if (std::isfinite(from) && std::isfinite(to)) {
        const __m128 low = _mm_set1_ps(-32767.0f), high = _mm_set1_ps(32767.0f);
        const __m128 start = _mm_set1_ps(from), span = _mm_set1_ps(to - from);
        const __m128 n = _mm_set1_ps(static_cast<float>(count));
        // With equal gains the ramp term is 0, so the division can be left out without changing a
        // sum.
        const bool flat = from == to;
        const auto widen = [](__m128i eight, bool upper) {
            // Each 16-bit sample is doubled into a 32-bit lane, and the arithmetic shift then
            // leaves it with its sign: 0xFFFE becomes 0xFFFEFFFE and then -2.
            const __m128i halves =
                upper ? _mm_unpackhi_epi16(eight, eight) : _mm_unpacklo_epi16(eight, eight);
            return _mm_cvtepi32_ps(_mm_srai_epi32(halves, 16));
        };
        const auto gains = [&](int32_t at) {
            if (flat) return start;
            const __m128 index =
                _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(at), _mm_setr_epi32(0, 1, 2, 3)));
            return _mm_add_ps(_mm_mul_ps(_mm_div_ps(index, n), span), start);
        };
        const auto sum = [&](__m128 gain, __m128 sample, __m128 mixed) {
            const __m128 v = _mm_add_ps(_mm_mul_ps(gain, sample), mixed);
            // The clamp comes before the conversion, which cuts towards zero just as the cast in
            // ToSample does.
            return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, low), high));
        };
        for (; i + 8 <= count; i += 8) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
            const __m128i mixed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i lower = sum(gains(i), widen(in, false), widen(mixed, false));
            const __m128i upper = sum(gains(i + 4), widen(in, true), widen(mixed, true));
            // The sums are already within ±32767, so the saturating pack changes none of them.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(lower, upper));
        }
    }
#endif
    // Takes the last samples, fewer than eight, after the vector loop, or the whole run when that
    // loop was not used.
    MixRampScalar(samples, i, count, from, to, out);
}

// A member without a sound counts as silent, and a gain of exactly 0.01 as audible.
bool Audible(const SOggChannel& member) {
    return member.sound && member.sound->gain >= kAudible;
}
} // namespace

bool COggSyncThread::Start(int32_t groupIndex, int32_t capacity, bool loop) {
    groupIndex_ = groupIndex;
    capacity_ = std::max(capacity, 0);
    loop_ = loop;
    members_ = std::make_unique<SOggChannel[]>(static_cast<size_t>(capacity_));
    // Members get source 0 and index -1 because they never play by themselves; only the group's
    // source does.
    for (int32_t i = 0; i < capacity_; ++i)
        members_[i].Setup(0, -1);
    sampleMemory_ = static_cast<uint8_t*>(MemAllocOrDie(kSampleMemoryBytes, __FILE__, __LINE__, true));
    const uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(sampleMemory_) + kHalfAlignment - 1) & ~(kHalfAlignment - 1);
    halves_[0] = reinterpret_cast<uint8_t*>(aligned);
    halves_[1] = halves_[0] + kBlockBytes;
    alGenSources(1, &source_);
    // The source stays mute until StartPlaying has queued its blocks and raises the gain to 1.
    alSourcef(source_, AL_GAIN, 0.0f);
    alGenBuffers(2, buffers_);
    currentHalf_ = 0;
    snapshot_ = std::make_unique<uint8_t[]>(static_cast<size_t>(capacity_) * 8);
    // Set before the thread starts and taken back on failure, so that Destroy does not join a
    // thread that never ran.
    running_ = true;
    if (!thread_.Start(&COggSyncThread::OggSyncThread, this)) {
        ErrorConsole->Output("Error %d creating ogg thread\n", thread_.LastError());
        running_ = false;
        TearDown();
        return false;
    }
    return true;
}

void COggSyncThread::Destroy() {
    if (running_) {
        {
            MutexHold hold(lock_);
            destroyRequest_ = true;
        }
        // The wait happens outside the lock. Pass needs the lock to see the request, so waiting
        // while holding it would never end.
        thread_.Join();
        running_ = false;
        log_.Print(groupIndex_, false);
    }
    TearDown();
}

void COggSyncThread::TearDown() {
    members_.reset(); // their decoders, buffers and sample areas
    snapshot_.reset();
    MemFree(sampleMemory_);
    sampleMemory_ = nullptr;
    if (source_) alDeleteSources(1, &source_);
    if (buffers_[0]) alDeleteBuffers(2, buffers_);
    // Zeroed names keep a second teardown, such as the destructor's after an explicit Destroy,
    // from deleting them twice.
    source_ = 0;
    buffers_[0] = buffers_[1] = 0;
    capacity_ = memberCount_ = 0;
}

int32_t COggSyncThread::AddSound(CAudioSound* sound, bool loop, float startSeconds, uint32_t mask) {
    const int32_t index = memberCount_;
    if (index >= capacity_) {
        ErrorConsole->Output("Too many sounds added to sync group, not adding this one.\n");
        // The refused index equals the member count, so Member answers null for it.
        return index;
    }
    MutexHold hold(lock_);
    SOggChannel& member = members_[index];
    member.command = loop ? kOggPlay | kOggLoop : kOggPlay;
    if (startSeconds > 0.0f) member.command |= kOggSeek;
    member.seekSeconds = startSeconds > 0.0f ? startSeconds : 0.0f;
    member.requestedSound = sound;
    member.channelMask = mask;
    member.active = true;
    member.buffersPlayed = 0;
    // Counted under the same lock as the fields above, so Pass sees the new member complete or not
    // at all.
    memberCount_ = index + 1;
    return index;
}

void COggSyncThread::RequestPlay() {
    MutexHold hold(lock_);
    // An empty group ignores the request and does not report itself as playing.
    if (memberCount_ <= 0) return;
    requests_.play = true;
    playing_ = true;
}

void COggSyncThread::RequestStop() {
    MutexHold hold(lock_);
    requests_.stop = true;
    playing_ = false;
}

void COggSyncThread::RequestPause() {
    MutexHold hold(lock_);
    requests_.pause = true;
}

void COggSyncThread::RequestResume() {
    MutexHold hold(lock_);
    requests_.resume = true;
}

bool COggSyncThread::IsPlaying() {
    MutexHold hold(lock_);
    // This follows the last play or stop request, not the source, so a paused group still counts
    // as playing.
    return playing_;
}

bool COggSyncThread::StopRequested() {
    MutexHold hold(lock_);
    return stopRequest_;
}

double COggSyncThread::TrackPosition() {
    CAudioSound* first = memberCount_ > 0 ? members_[0].requestedSound : nullptr;
    double rate = 44100.0;
    if (first) {
        // The rate may not have been read from the header yet; if it stays unknown, 44100 is used.
        if (first->sampleRate <= 0) OggAudio().ReadInfo(first);
        if (first->sampleRate > 0) rate = first->sampleRate;
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // With 8192 samples published, an offset of 1024 and 44100 Hz this is 9216 / 44100, about
    // 0.209 seconds.
    return static_cast<float>((offset + publishedSamples_.load()) / rate);
}

int32_t COggSyncThread::OggSyncThread(Thread* thread) {
    auto* group = static_cast<COggSyncThread*>(thread->Data());
    while (group->Pass()) {
    }
    return 0;
}

int32_t COggSyncThread::BlockFrames() const {
    // A block holds 4096 frames in stereo and 8192 in mono.
    return kBlockBytes / (channels_ * 2);
}

bool COggSyncThread::Pass() {
    const int64_t start = Timing_Time();
    Requests taken;
    bool end;
    {
        MutexHold hold(lock_);
        // Taking and clearing in one step under the lock means no request is lost or served twice.
        // Several of the same kind between two passes count as one.
        taken = std::exchange(requests_, Requests{});
        end = stopRequest_ || destroyRequest_;
        for (int32_t i = 0; i < memberCount_; ++i) {
            SOggChannel& member = members_[i];
            snapshot_[static_cast<size_t>(i) * 8] = member.command;
            // The thread works with its own pointer from here on, so the main thread can set
            // requestedSound without disturbing a mix in progress.
            member.sound = member.requestedSound;
            member.seekMilliseconds = static_cast<int32_t>(member.seekSeconds * 1000.0f);
            member.command = 0;
        }
    }
    if (end) {
        // The thread closes its decoders itself before it ends, and Destroy frees the memory after
        // the join.
        alSourceStop(source_);
        SOggChannel::UnqueueAllOf(source_);
        CloseAll();
        return false;
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (taken.play) {
        if (state == AL_PLAYING) {
            log_.Add("OggSyncThread already playing, ignoring new play request\n");
            return true; // the next pass at once; this pass's other requests are dropped
        }
        // The count reaches to the last member with a sound. With sounds at 0 and 2 but none at 1
        // it is 3, and OpenMembers then fails at member 1.
        int32_t count = 0;
        for (int32_t i = 0; i < memberCount_; ++i)
            if (members_[i].sound) count = i + 1;
        if (!StartPlaying(count)) {
            MutexHold hold(lock_);
            // The next pass sees this flag and ends the thread, while StopRequested shows it to
            // the main thread.
            stopRequest_ = true;
        }
    }
    if (taken.stop) {
        alSourceStop(source_);
        SOggChannel::UnqueueAllOf(source_);
        // With no open members counted, Refill is not called again until the next play request.
        // The decoders stay open until then or until the thread ends.
        openCount_ = 0;
    }
    // A paused source is left alone. One found stopped gets its played blocks refilled before it
    // is started again, and restarts_ counts those starts.
    if (openCount_ > 0 && (state == AL_STOPPED || state == AL_PLAYING)) {
        Refill();
        if (state == AL_STOPPED) {
            alSourcePlay(source_);
            restarts_.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // Both tests use the state read near the top of the pass. A pause or resume that does not fit
    // it has no effect and is not kept for later.
    if (taken.pause && state == AL_PLAYING) alSourcePause(source_);
    if (taken.resume && state == AL_PAUSED) alSourcePlay(source_);
    const int64_t elapsed = (Timing_Time() - start) / 1000;
    // After 5 ms of work the thread sleeps 11, and after 16 or more it goes straight on.
    if (elapsed < kPassMilliseconds) Thread_Sleep(static_cast<int>(kPassMilliseconds - elapsed));
    return true;
}

bool COggSyncThread::StartPlaying(int32_t count) {
    currentHalf_ = 0;
    if (!OpenMembers(count)) return false;
    const vorbis_info* info = members_[0].info;
    format_ = channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate_ = info ? static_cast<ALsizei>(info->rate) : 44100;
    // OpenMembers has already mixed the first block into this half.
    alBufferData(buffers_[0], format_, halves_[0], kBlockBytes, rate_);
    currentHalf_ = 1;
    // OpenMembers mixes the first block at counter 0 without moving the counter, so it is moved
    // here. In stereo it goes to 4096, where the second block starts, and MixBlock leaves it at
    // 8192.
    sampleCounter_ += BlockFrames();
    publishedSamples_ = sampleCounter_.load();
    MixBlock(halves_[1]);
    alBufferData(buffers_[1], format_, halves_[1], kBlockBytes, rate_);
    alSourceQueueBuffers(source_, 2, buffers_);
    publishedSamples_ = sampleCounter_.load();
    AL_PlayWithMask(source_, 1);
    alSourcef(source_, AL_GAIN, 1.0f);
    // The first buffer to come back is the one filled from half 0, so the refills start there.
    currentHalf_ = 0;
    return true;
}

bool COggSyncThread::OpenMembers(int32_t count) {
    // A repeated play request finds the decoders of the last run still open, and they have to be
    // cleared before they are opened again.
    CloseAll();
    // One call clears both halves because the second lies directly behind the first.
    std::memset(halves_[0], 0, 2 * kBlockBytes);
    sampleCounter_ = 0;
    openCount_ = 0;
    const vorbis_info* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        SOggChannel& member = members_[i];
        if (!member.sound) return false;
        // Starting from the current gain keeps the first block from ramping in.
        member.previousGain = member.sound->gain;
        const OggOpenResult opened = Ogg_OpenSound(member.decoder, *member.sound, member.memory);
        if (opened.status != OggOpenResult::kOpened) {
            if (!member.sound->streamed) log_.Add("failed to open stream file!");
            return false;
        }
        // Set right after opening, so that CloseAll also clears this decoder if a later member
        // fails.
        member.streamState = 2;
        member.info = ov_info(&member.decoder, -1);
        if (i == 0) first = member.info;
        member.buffersPlayed = 0;
        member.totalLength = ov_pcm_total(&member.decoder, -1);
        // A silent member stays open at its start without being decoded; MixBlock seeks it into
        // place when it becomes audible.
        if (!Audible(member)) continue;
        member.currentHalf = 0;
        // A member that yields no data is closed, but the group still starts with the others.
        if (DecodeAndMix(member, true, halves_[0]) <= 0) CloseMember(member);
    }
    channels_ = first && first->channels == 1 ? 1 : 2;
    // Only reached when every member has been opened. After a failure the count stays 0 and
    // nothing is refilled.
    openCount_ = count;
    return true;
}

void COggSyncThread::CloseMember(SOggChannel& member) {
    if (member.streamState != 0) ov_clear(&member.decoder);
    member.info = nullptr;
    member.streamState = 0;
    member.buffersPlayed = 0;
    MutexHold hold(lock_);
    member.active = false;
}

void COggSyncThread::CloseAll() {
    for (int32_t i = 0; i < capacity_; ++i)
        if (members_[i].streamState != 0) CloseMember(members_[i]);
}

void COggSyncThread::MixBlock(uint8_t* block) {
    std::memset(block, 0, kBlockBytes);
    const int64_t counter = sampleCounter_.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < openCount_; ++i) {
        SOggChannel& member = members_[i];
        bool active;
        {
            MutexHold hold(lock_);
            active = member.active;
        }
        if (!active || member.streamState == 0) continue;
        // A member is skipped only when both ends of its ramp are silent. Fading from 0.5 to 0, it
        // is decoded once more so that the ramp can run out, and skipped from the next block on.
        if (member.previousGain < kAudible && !Audible(member)) continue;
        // With a length of 10000 and the counter at 12288 the member belongs at 2288. An unknown
        // or empty length gives 0 and avoids the division.
        const int64_t position = member.totalLength > 0 ? counter % member.totalLength : 0;
        ++member.buffersPlayed;
        if (ov_pcm_tell(&member.decoder) != position) ov_pcm_seek(&member.decoder, position);
        // A member whose decoder gives nothing more is closed and drops out of later blocks, while
        // the others play on.
        if (DecodeAndMix(member, loop_, block) <= 0) member.streamState = 3;
        if (member.streamState == 3) CloseMember(member);
    }
    // The counter moves on even when no member was decoded, so silence is queued and the group's
    // clock keeps running.
    sampleCounter_ = counter + BlockFrames();
}

void COggSyncThread::Refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // This is the value MixBlock leaves in the counter, published before the mixing starts.
        publishedSamples_ = sampleCounter_.load() + BlockFrames();
        uint8_t* half = halves_[currentHalf_];
        MixBlock(half);
        alBufferData(buffer, format_, half, kBlockBytes, rate_);
        currentHalf_ ^= 1;
        alSourceQueueBuffers(source_, 1, &buffer);
    }
}

int32_t COggSyncThread::DecodeAndMix(SOggChannel& member, bool loop, uint8_t* block) {
    uint8_t* half = member.halves[member.currentHalf];
    const int32_t got = Ogg_DecodeHalf(member.decoder, half, loop, log_);
    member.currentHalf ^= 1;
    if (got <= 0) return 0;
    // Read once, because the ramp's end and the next ramp's start must be the same value; a change
    // in between would make the gain jump.
    const float gain = member.sound->gain;
    // After a short read the ramp covers only the bytes decoded, and the rest of the block gets
    // nothing from this member.
    MixWithRamp(reinterpret_cast<const int16_t*>(half), got, member.previousGain, gain,
                reinterpret_cast<int16_t*>(block));
    member.previousGain = gain;
    return got;
}
