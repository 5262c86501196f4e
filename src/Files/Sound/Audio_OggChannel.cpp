// A stream channel: its two buffers over the halves of its sample area, opening its decoder, and the
// fills, refills, seeks and closing that its worker does with it.
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_OggOpen.h"

// Sound data moves from the decoder into one of two halves, from there into a mixer buffer, and on
// to the source's queue. Setup has to come first, since every fill writes into its sample area.
// Start opens the decoder and hands over to FillAndPlay, and Refill then turns over the buffers
// that the source has finished. streamState ties the methods together: it is nonzero only while
// the decoder is open, and at 0 Seek, Close and the destructor leave the decoder alone.
SOggChannel::SOggChannel() = default;

SOggChannel::~SOggChannel() {
    if (streamState != 0) ov_clear(&decoder);
    // The buffers go before the sample area because Fill lends them its halves.
    if (buffersGenerated) alDeleteBuffers(2, buffers);
    MemFree(sampleArea);
}

void SOggChannel::Setup(ALuint sourceName, int32_t index) {
    Audio_CheckError("SOggChannel before alGenBuffers");
    alGenBuffers(2, buffers);
    Audio_CheckError("SOggChannel alGenBuffers");
    buffersGenerated = true;
    sampleArea = static_cast<uint8_t*>(MemAllocOrDie(2 * kHalfBytes, __FILE__, __LINE__, true));
    halves[0] = sampleArea;
    halves[1] = sampleArea + kHalfBytes;
    source = sourceName;
    sourceIndex = index;
}

bool SOggChannel::OpenDecoder(COggThread& worker) {
    if (!sound) return false;
    const OggOpenResult opened = Ogg_OpenSound(decoder, *sound, memory);
    switch (opened.status) {
    case OggOpenResult::kOpened: return true;
    case OggOpenResult::kDecoderFailed:
        if (sound->streamed) worker.Log("ov_open error %d\n", opened.code);
        else worker.Log("ov_open_callbacks error %d\n", opened.code);
        return false;
    default: worker.Log("Could not open Ogg file %s\n", sound->streamPath ? sound->streamPath.get() : ""); return false;
    }
}

void SOggChannel::Start(COggThread& worker, bool loop, int32_t seekMs) {
    if (!OpenDecoder(worker)) return worker.EndPlayback(*this);
    streamState = loop ? 2 : 1;
    info = ov_info(&decoder, -1);
    buffersPlayed = 0;
    // Detaching empties the source's old queue, so that both buffers are free to be filled and
    // queued again.
    alSourcei(source, AL_BUFFER, 0);
    if (const ALenum error = alGetError()) worker.Log("AL Error %x detaching buffer", error);
    // Looping is done by rewinding the decoder during a fill. A looping source would repeat its
    // queued buffers and report none as processed, so Refill would get nothing to do.
    alSourcei(source, AL_LOOPING, 0);
    if (const ALenum error = alGetError()) worker.Log("AL Error %x set looping to false", error);
    if (seekMs > 0) ov_time_seek(&decoder, seekMs);
    FillAndPlay(worker, loop);
}

bool SOggChannel::FillAndPlay(COggThread& worker, bool loop) {
    currentHalf = 0;
    if (Fill(worker, buffers[0], loop) == 0) {
        Close();
        worker.EndPlayback(*this);
        return false;
    }
    // A sound that ends within the first half, say after 10000 bytes, leaves the second buffer
    // empty, and only one is queued.
    const bool second = Fill(worker, buffers[1], loop) > 0;
    alSourceQueueBuffers(source, second ? 2 : 1, buffers);
    worker.PlaySource(*this);
    return true;
}

int32_t SOggChannel::Fill(COggThread& worker, ALuint buffer, bool loop) {
    uint8_t* half = halves[currentHalf];
    const int32_t got = Ogg_DecodeHalf(decoder, half, loop, worker.Messages());
    currentHalf ^= 1;
    if (got <= 0) return 0;
    const ALenum format = info && info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The half is only lent, so it must stay untouched while its buffer is queued. That holds
    // because buffers come off the queue in the order they went on and the halves alternate in the
    // same order.
    AL_BufferData(buffer, format, half, got, info ? static_cast<ALsizei>(info->rate) : 0, ALBufferMemory::Borrow);
    return got;
}

int32_t Ogg_DecodeHalf(OggVorbis_File& decoder, uint8_t* half, bool loop, OggLog& log) {
    int32_t got = 0;
    bool rewound = false; // a rewind that yields nothing ends the fill (an empty looping stream)
    while (got < SOggChannel::kHalfBytes) {
        int stream = 0;
        const long read = ov_read(&decoder, reinterpret_cast<char*>(half + got), SOggChannel::kHalfBytes - got, &stream);
        if (read > 0) {
            got += static_cast<int32_t>(read);
            // Data since the last rewind allows another one, so a 3000-byte loop is rewound five
            // times to fill one half.
            rewound = false;
            continue;
        }
        if (read < 0) {
            log.Add("ov_read error: %d\n", static_cast<int>(read));
            return -1;
        }
        if (!loop || rewound) break;
        if (const int result = ov_raw_seek(&decoder, 0)) {
            log.Add("ov_raw_seek error %d\n", result);
            break;
        }
        rewound = true;
    }
    return got;
}

void SOggChannel::Refill(COggThread& worker, bool loop) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        ++buffersPlayed;
        // At the end of the data the buffer stays off the queue. The source plays out what is
        // left, and the channel closes below once it has stopped.
        if (Fill(worker, buffer, loop) == 0) streamState = 3;
        else alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return;
    if (streamState == 3) {
        Close();
        worker.EndPlayback(*this);
    } else {
        worker.PlaySource(*this); // the queue had run dry
    }
}

void SOggChannel::Seek(COggThread& worker, int32_t seekMs) {
    if (streamState == 0) return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Only processed buffers can be unqueued, and stopping marks them all processed. The state was
    // read before this so that a paused source can be paused again at the end.
    alSourceStop(source);
    UnqueueAll();
    buffersPlayed = 0;
    ov_time_seek(&decoder, seekMs);
    if (!FillAndPlay(worker, streamState == 2)) return;
    alSourcef(source, AL_SAMPLE_OFFSET, 0.0f);
    if (state == AL_PAUSED) alSourcePause(source);
}

void SOggChannel::Close() {
    if (streamState == 0) return;
    alSourceStop(source);
    UnqueueAll();
    ov_clear(&decoder);
    info = nullptr;
    streamState = 0;
    buffersPlayed = 0;
}

void SOggChannel::UnqueueAllOf(ALuint source) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (; queued > 0; --queued) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
}
