// Opening a sound's Ogg data (its file, or its bytes in memory), decoding a sound whole, and reading
// the header for its length.
#include <climits>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_OggOpen.h"

namespace {
// Compressed sounds reach the decoder through four callbacks that move a position between 0 and
// the size of the bytes in memory, while streamed sounds are read from their file. Ogg_OpenSound
// chooses between the two, and ReadInfo uses it to take the length and format from the header.
// DecompressOgg opens the bytes in memory itself and reads until the expected size is reached. A
// read copies no more than is left and answers the bytes copied, so 0 marks the end. Whoever opens
// a decoder must end it with ov_clear.
size_t MemoryRead(void* destination, size_t size, size_t count, void* data) {
    auto* source = static_cast<OggMemorySource*>(data);
    const size_t left = static_cast<size_t>(source->size - source->position);
    const size_t wanted = size * count;
    const size_t bytes = wanted < left ? wanted : left;
    std::memcpy(destination, source->data + source->position, bytes);
    source->position += static_cast<int64_t>(bytes);
    return bytes;
}

// A target before the start is refused; one past the end stops at the end. Both answer -1.
int MemorySeek(void* data, ogg_int64_t offset, int whence) {
    auto* source = static_cast<OggMemorySource*>(data);
    int64_t target;
    switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = source->position + offset; break;
    // The library measures a stream by seeking to its end and asking for the position, so a target
    // equal to the size has to pass the checks below.
    case SEEK_END: target = int64_t{source->size} + offset; break;
    default: return -1;
    }
    if (target < 0) return -1;
    if (target > int64_t{source->size}) {
        source->position = source->size;
        return -1;
    }
    source->position = target;
    return 0;
}

// ov_clear calls this, but the bytes belong to the sound and there is nothing to release.
int MemoryClose(void*) {
    return 0;
}

long MemoryTell(void* data) {
    return static_cast<long>(static_cast<OggMemorySource*>(data)->position);
}

const char* NameOf(const CAudioSound* sound) {
    return sound->fileName ? sound->fileName.get() : "";
}
} // namespace

const ov_callbacks kOggMemoryCallbacks = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};

OggOpenResult Ogg_OpenSound(OggVorbis_File& decoder, const CAudioSound& sound, OggMemorySource& memory) {
    if (sound.streamed) {
        if (!sound.streamPath) return {OggOpenResult::kNoFile, 0};
        FILE* file = std::fopen(sound.streamPath.get(), "rb");
        if (!file) return {OggOpenResult::kFileFailed, 0};
        const int result = ov_open(file, &decoder, nullptr, 0);
        if (result < 0) {
            // After a failed ov_open the file is still the caller's to close. After a successful
            // one the decoder owns it, and ov_clear closes it.
            std::fclose(file);
            return {OggOpenResult::kDecoderFailed, result};
        }
        return {OggOpenResult::kOpened, 0};
    }
    // The decoder keeps the address of this source, not a copy.
    memory = {sound.compressedData, sound.compressedSize, 0};
    const int result = ov_open_callbacks(&memory, &decoder, nullptr, 0, kOggMemoryCallbacks);
    return result < 0 ? OggOpenResult{OggOpenResult::kDecoderFailed, result} : OggOpenResult{OggOpenResult::kOpened, 0};
}

ALuint DecompressOgg(CAudioSound* sound) {
    if (!sound->compressedData || sound->compressedSize == 0) return 0;
    ErrorConsole->Output("Decoding ogg %s ...\n", NameOf(sound));
    OggVorbis_File decoder{};
    OggMemorySource memory{sound->compressedData, sound->compressedSize, 0};
    const int opened = ov_open_callbacks(&memory, &decoder, nullptr, 0, kOggMemoryCallbacks);
    if (opened < 0) {
        ErrorConsole->Output("Error %d opening ogg stream for %s\n", opened, NameOf(sound));
        return 0;
    }
    const vorbis_info* info = ov_info(&decoder, -1);
    const bool mono = info->channels == 1;
    // Each sample frame takes 2 bytes in mono and 4 in stereo, so one second of stereo at 44100 Hz
    // is 176400 bytes. A negative answer from ov_pcm_total stays negative and gets no block.
    const int64_t expected = ov_pcm_total(&decoder, -1) * (mono ? 2 : 4);
    // The upper limit is there because the size is later passed on as an int and as an ALsizei.
    uint8_t* block = expected > 0 && expected <= INT32_MAX
                         ? static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(expected), __FILE__, __LINE__, true))
                         : nullptr;
    if (!block) {
        ErrorConsole->Output("ERROR: failed to allocate buffer of %lld bytes for sound %s\n",
                             static_cast<long long>(expected), NameOf(sound));
        ov_clear(&decoder);
        return 0;
    }
    int64_t got = 0;
    while (got < expected) {
        int stream = 0;
        const long read = ov_read(&decoder, reinterpret_cast<char*>(block + got),
                                  static_cast<int>(expected - got), &stream);
        if (read == 0) break;
        if (read < 0) {
            ErrorConsole->Output("ov_read error: %d\n", static_cast<int>(read));
            // A read error ends the decoding, but what came out before it still goes into the
            // buffer, with its real size.
            break;
        }
        got += read;
    }
    if (got != expected)
        ErrorConsole->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", static_cast<int>(got),
                             static_cast<int>(expected));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // With Adopt the buffer takes the block over. When the call fails the block is still owned
    // here and has to be freed.
    if (!AL_BufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block, static_cast<ALsizei>(got),
                       static_cast<ALsizei>(info->rate), ALBufferMemory::Adopt))
        MemFree(block);
    Audio_CheckError("DecompressOgg: alBufferData");
    // This comes after the buffer is filled because info points into the decoder.
    ov_clear(&decoder);
    return buffer;
}

void COggAudio::ReadInfo(CAudioSound* sound) {
    sound->ResolveStreamPath();
    if (sound->streamed && !sound->streamPath) {
        const char* name = NameOf(sound);
        ErrorConsole->Output("can't find file for %s at %s\n", name, MapBundlePath(name).c_str());
        return;
    }
    OggVorbis_File decoder{};
    OggMemorySource memory;
    // When the sound cannot be opened, its length, rate, channels and total keep their earlier
    // values.
    if (Ogg_OpenSound(decoder, *sound, memory).status != OggOpenResult::kOpened) return;
    const vorbis_info* info = ov_info(&decoder, -1);
    const int64_t total = ov_pcm_total(&decoder, -1);
    // For example, 441000 samples at 44100 Hz give 10 seconds. An unknown total or a rate of 0
    // gives length 0 and avoids the division.
    sound->length = total == OV_EINVAL || info->rate <= 0
                        ? 0.0f
                        : static_cast<float>(static_cast<double>(total) / static_cast<double>(info->rate));
    sound->sampleRate = static_cast<int32_t>(info->rate);
    sound->channels = info->channels;
    sound->totalSamples = total;
    ov_clear(&decoder);
}
