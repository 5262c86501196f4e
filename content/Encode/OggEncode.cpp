/*
 * Turns interleaved float samples into an Ogg Vorbis stream held in memory, and back again.
 * Encoding hands the samples over in blocks to an Encoder, whose constructor has already written
 * the header pages, and drains the finished pages into one byte vector after each block. A final
 * write of zero frames ends the stream, and a last flush collects the partly filled page. Decoding
 * reads the byte vector through a callback that keeps its own position.
 */
#include "Encode/OggEncode.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
constexpr size_t kChunk = 4096; // frames handed to the encoder at a time

// The encoder's state, freed in the reverse order of its making.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    std::vector<uint8_t> bytes;

    explicit Encoder(const OggFormat& format) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, format.channels, format.rate, format.quality) != 0) {
            // The destructor does not run when the constructor throws, so the one structure set up
            // so far is cleared here.
            vorbis_info_clear(&info);
            throw std::runtime_error("libvorbisenc refuses " + std::to_string(format.channels) + " channels at " +
                                     std::to_string(format.rate) + " Hz");
        }
        vorbis_comment_init(&comment);
        if (!format.comment.empty()) vorbis_comment_add(&comment, format.comment.c_str());
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, static_cast<int>(format.serial));
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) Append(page); // the audio starts on a page of its own
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The page points into buffers of the Ogg stream, so both parts are copied out before the
    // stream is used again.
    void Append(const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    // Encodes what the analysis holds; pages go out as they fill.
    void Drain() {
        // Samples too few for a whole block stay in the analysis state and are used by a later
        // call.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet given, the result goes to the bitrate manager, and the loop below
            // collects the packets from there.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page)) Append(page);
            }
        }
    }
};
} // namespace

std::vector<uint8_t> Ogg_Encode(const std::vector<float>& samples, const OggFormat& format) {
    Encoder encoder(format);
    // Samples left over after the last whole frame are ignored: 7 samples in stereo make 3 frames.
    const size_t channels = static_cast<size_t>(format.channels), frames = samples.size() / channels;
    for (size_t done = 0; done < frames; done += kChunk) {
        // 10000 frames go in as 4096, 4096 and 1808.
        const size_t n = std::min(kChunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (size_t c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(n));
        encoder.Drain();
    }
    vorbis_analysis_wrote(&encoder.dsp, 0); // the end of the stream
    encoder.Drain();
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page)) encoder.Append(page);
    // A member is not moved implicitly on return, so without the move the whole file would be
    // copied.
    return std::move(encoder.bytes);
}

namespace {
struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};
// Follows the contract of fread: the result counts whole items, and 0 at the end of the bytes
// tells the decoder that the input is over.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    Memory& m = *static_cast<Memory*>(source);
    const size_t n = std::min(size * count, m.bytes->size() - m.at);
    std::memcpy(out, m.bytes->data() + m.at, n);
    m.at += n;
    return size ? n / size : 0;
}
} // namespace

std::vector<float> Ogg_Decode(const std::vector<uint8_t>& ogg, int channels) {
    Memory memory{&ogg};
    OggVorbis_File file;
    // Without a seek callback the decoder reads the source once from front to back; without a
    // close callback the bytes stay with the caller.
    ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) throw std::runtime_error("cannot decode");
    std::vector<float> out;
    float** pcm;
    int section;
    long n;
    while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(pcm[c][i]);
    ov_clear(&file);
    return out;
}

