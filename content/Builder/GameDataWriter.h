// Writes a game data file in memory: chunks in the order they are added, FORM-relative offsets
// resolved when the file is finished, and every text gathered into one "STRG" chunk (each distinct
// text once, as a u32 length, the bytes and a zero byte; a text reference points at the bytes).
// The test builder and the game-content tool both write their files through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameDataWriter {
public:
    // A place in the file, bound to a position inside a chunk; its offset is written wherever it is
    // referred to. The null label writes 0 (absent).
    using Label = uint32_t;
    static constexpr Label kNoLabel = 0;

    class Chunk {
    public:
        Chunk& U8(uint8_t value) { return Put(&value, 1); }
        Chunk& U16(uint16_t value) { return Put(&value, 2); }
        Chunk& I16(int16_t value) { return Put(&value, 2); }
        Chunk& U32(uint32_t value) { return Put(&value, 4); }
        Chunk& I32(int32_t value) { return Put(&value, 4); }
        Chunk& U64(uint64_t value) { return Put(&value, 8); }
        Chunk& F32(float value) { return Put(&value, 4); }
        Chunk& Bytes(const void* data, size_t size) { return Put(data, size); }
        Chunk& Zeros(size_t count);
        // A u32 holding the FORM offset of the label.
        Chunk& Offset(Label target);
        // A u32 holding the FORM offset of the text's bytes inside "STRG".
        Chunk& Text(std::string_view text);
        // Binds the label to the current position.
        Chunk& Bind(Label label);
        // A new label bound to the current position.
        Label Here();
        // A new label, bound later.
        Label NewLabel() { return writer_->NewLabel(); }
        // A new label bound to a position already written in this chunk.
        Label LabelAt(size_t pos);
        // Reads and overwrites a u32 already written (the chains that later chunks thread through
        // the code).
        uint32_t U32At(size_t pos) const;
        Chunk& SetU32At(size_t pos, uint32_t value);
        // A list: the count, then one offset per record; returns the labels that the records bind
        // (a record left unbound is written as an empty slot, offset 0).
        std::vector<Label> List(size_t count);
        // A u32 holding (label - the position of this field) once the file is finished, as the
        // code entries of the newer layout store their bytecode's place.
        Chunk& RelativeOffset(Label target);
        size_t Size() const;
        // Its place among the writer's chunks (see GameDataWriter::ChunkAt).
        size_t Index() const { return index_; }

    private:
        friend class GameDataWriter;
        Chunk(GameDataWriter& writer, size_t index) : writer_(&writer), index_(index) {}
        Chunk& Put(const void* data, size_t size);
        GameDataWriter* writer_;
        size_t index_;
    };

    GameDataWriter();
    ~GameDataWriter();
    GameDataWriter(const GameDataWriter&) = delete;
    GameDataWriter& operator=(const GameDataWriter&) = delete;
    GameDataWriter(GameDataWriter&&) noexcept;
    GameDataWriter& operator=(GameDataWriter&&) noexcept;

    Label NewLabel();
    // The text's index in the string chunk's list (the text is added when it is new).
    uint32_t StringIndex(std::string_view text) { return static_cast<uint32_t>(TextIndex(text)); }
    // Appends a chunk with the tag (4 characters).
    Chunk AddChunk(std::string_view tag);
    // A chunk added earlier, by its index.
    Chunk ChunkAt(size_t index);
    // Puts the string chunk here; without this call it is appended after the last chunk.
    void AddStrings();
    // The finished file. Labels that were never bound write 0.
    std::vector<uint8_t> Finish();
    // After Finish: the FORM offset of a bound label, or 0.
    uint32_t OffsetOf(Label label) const;
    // After Finish: the FORM offset of a text's bytes, or 0 when the text was never written.
    uint32_t OffsetOfText(std::string_view text) const;

private:
    struct ChunkData;
    struct Place {
        size_t chunk = 0;
        size_t pos = 0;
        bool bound = false;
    };
    enum class FixKind { Absolute, Relative, Text };
    struct Fix {
        size_t chunk;
        size_t pos;
        FixKind kind;
        uint32_t target; // a label, or a text index
    };

    size_t TextIndex(std::string_view text);
    void WriteStrings(size_t chunk);
    uint32_t Resolve(const Place& place) const;

    std::vector<std::unique_ptr<ChunkData>> chunks_;
    std::vector<Place> labels_;
    std::vector<Fix> fixes_;
    std::vector<std::string> texts_;
    std::map<std::string, size_t, std::less<>> textIndex_;
    std::vector<Label> textLabels_;
    std::vector<uint32_t> chunkStarts_;
    bool stringsPlaced_ = false;
    bool finished_ = false;
};
