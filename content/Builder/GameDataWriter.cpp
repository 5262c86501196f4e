/*
 * Assembles a chunked data file in memory whose offsets are not known until every chunk has its
 * final size. Writing an offset or a text reference appends a zero word and records a fix for it;
 * labels record the chunk and position they are bound to. Finish() fills the string chunk, lays
 * the chunks out in the order they were added, patches the recorded words and joins everything
 * behind a FORM header. A label may therefore be bound before or after the words that refer to it,
 * but before Finish().
 */
#include "Builder/GameDataWriter.h"

#include <cstring>
#include <stdexcept>

struct GameDataWriter::ChunkData {
    char tag[4];
    bool strings = false; // the "STRG" chunk, filled by Finish
    std::vector<uint8_t> bytes;
};

GameDataWriter::GameDataWriter() : labels_(1) {} // label 0 is the null label
// Defaulted here because destroying the owned chunks needs the complete ChunkData.
GameDataWriter::~GameDataWriter() = default;
// A Chunk keeps a pointer to the writer it came from, so one obtained before a move still refers
// to the old writer object.
GameDataWriter::GameDataWriter(GameDataWriter&&) noexcept = default;
GameDataWriter& GameDataWriter::operator=(GameDataWriter&&) noexcept = default;

GameDataWriter::Label GameDataWriter::NewLabel() {
    labels_.emplace_back();
    return static_cast<Label>(labels_.size() - 1);
}

GameDataWriter::Chunk GameDataWriter::AddChunk(std::string_view tag) {
    if (tag.size() != 4) throw std::invalid_argument("a chunk tag has four characters");
    auto chunk = std::make_unique<ChunkData>();
    std::memcpy(chunk->tag, tag.data(), 4);
    chunks_.push_back(std::move(chunk));
    return Chunk(*this, chunks_.size() - 1);
}

GameDataWriter::Chunk GameDataWriter::ChunkAt(size_t index) {
    if (index >= chunks_.size()) throw std::out_of_range("no chunk of that index");
    return Chunk(*this, index);
}

// Only the first call fixes the chunk's place. It stays empty until Finish(), so texts used later
// are still included.
void GameDataWriter::AddStrings() {
    if (stringsPlaced_) return;
    AddChunk("STRG");
    chunks_.back()->strings = true;
    stringsPlaced_ = true;
}

// Equal texts share one index and one label, so each is stored once however often it is
// referenced.
size_t GameDataWriter::TextIndex(std::string_view text) {
    const auto found = textIndex_.find(text);
    if (found != textIndex_.end()) return found->second;
    texts_.emplace_back(text);
    textLabels_.push_back(NewLabel());
    textIndex_.emplace(texts_.back(), texts_.size() - 1);
    return texts_.size() - 1;
}

GameDataWriter::Chunk& GameDataWriter::Chunk::Put(const void* data, size_t size) {
    std::vector<uint8_t>& bytes = writer_->chunks_[index_]->bytes;
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return *this;
}

GameDataWriter::Chunk& GameDataWriter::Chunk::Zeros(size_t count) {
    std::vector<uint8_t>& bytes = writer_->chunks_[index_]->bytes;
    bytes.resize(bytes.size() + count, 0);
    return *this;
}

size_t GameDataWriter::Chunk::Size() const {
    return writer_->chunks_[index_]->bytes.size();
}

GameDataWriter::Chunk& GameDataWriter::Chunk::Offset(Label target) {
    // The position must be taken before U32 appends the placeholder, so that the fix covers
    // exactly that word.
    writer_->fixes_.push_back({index_, Size(), FixKind::Absolute, target});
    return U32(0);
}

GameDataWriter::Chunk& GameDataWriter::Chunk::RelativeOffset(Label target) {
    writer_->fixes_.push_back({index_, Size(), FixKind::Relative, target});
    return U32(0);
}

GameDataWriter::Chunk& GameDataWriter::Chunk::Text(std::string_view text) {
    const auto index = static_cast<uint32_t>(writer_->TextIndex(text));
    writer_->fixes_.push_back({index_, Size(), FixKind::Text, index});
    return U32(0);
}

GameDataWriter::Chunk& GameDataWriter::Chunk::Bind(Label label) {
    // Binding a label again replaces its earlier place; a label that was never created throws.
    writer_->labels_.at(label) = Place{index_, Size(), true};
    return *this;
}

GameDataWriter::Label GameDataWriter::Chunk::Here() {
    const Label label = writer_->NewLabel();
    Bind(label);
    return label;
}

GameDataWriter::Label GameDataWriter::Chunk::LabelAt(size_t pos) {
    // The end position is allowed and marks the next byte to be written.
    if (pos > Size()) throw std::out_of_range("a label inside the chunk");
    const Label label = writer_->NewLabel();
    writer_->labels_[label] = Place{index_, pos, true};
    return label;
}

uint32_t GameDataWriter::Chunk::U32At(size_t pos) const {
    const std::vector<uint8_t>& bytes = writer_->chunks_[index_]->bytes;
    if (pos + 4 > bytes.size()) throw std::out_of_range("a word inside the chunk");
    uint32_t value;
    std::memcpy(&value, bytes.data() + pos, 4);
    return value;
}

// Words written by Offset, RelativeOffset or Text can't be set this way: Finish() overwrites them.
GameDataWriter::Chunk& GameDataWriter::Chunk::SetU32At(size_t pos, uint32_t value) {
    std::vector<uint8_t>& bytes = writer_->chunks_[index_]->bytes;
    if (pos + 4 > bytes.size()) throw std::out_of_range("a word inside the chunk");
    std::memcpy(bytes.data() + pos, &value, 4);
    return *this;
}

// Writes the count and one offset per record. The caller binds each returned label where its
// record starts; one left unbound keeps offset 0, an empty slot.
std::vector<GameDataWriter::Label> GameDataWriter::Chunk::List(size_t count) {
    U32(static_cast<uint32_t>(count));
    std::vector<Label> records;
    for (size_t i = 0; i < count; ++i) {
        records.push_back(writer_->NewLabel());
        Offset(records.back());
    }
    return records;
}

// The string chunk: a list of the texts, each record pointing at its length word.
void GameDataWriter::WriteStrings(size_t chunk) {
    Chunk writer(*this, chunk);
    const std::vector<Label> records = writer.List(texts_.size());
    for (size_t i = 0; i < texts_.size(); ++i) {
        writer.Bind(records[i]).U32(static_cast<uint32_t>(texts_[i].size()));
        // Text references skip the length word, while the list entries point at it. "Demo" takes 9
        // bytes: length 4, four characters and a zero that the length leaves out.
        writer.Bind(textLabels_[i]).Bytes(texts_[i].data(), texts_[i].size()).U8(0);
    }
}

uint32_t GameDataWriter::Resolve(const Place& place) const {
    return place.bound ? chunkStarts_[place.chunk] + static_cast<uint32_t>(place.pos) : 0;
}

std::vector<uint8_t> GameDataWriter::Finish() {
    if (finished_) throw std::logic_error("a game data file is finished once");
    finished_ = true;
    if (!stringsPlaced_ && !texts_.empty()) AddStrings();
    // Has to come before the layout: it makes the chunk grow and adds fixes for its own list.
    for (size_t i = 0; i < chunks_.size(); ++i)
        if (chunks_[i]->strings) WriteStrings(i);
    chunkStarts_.clear();
    size_t pos = 8;
    for (const auto& chunk : chunks_) {
        // Starts are those of the contents, after the 8-byte tag and size. The first is 16; if
        // that chunk holds 12 bytes, the next starts at 36.
        chunkStarts_.push_back(static_cast<uint32_t>(pos + 8));
        pos += 8 + chunk->bytes.size();
    }
    for (const Fix& fix : fixes_) {
        uint32_t value = 0;
        if (fix.kind == FixKind::Text) {
            value = Resolve(labels_[textLabels_[fix.target]]);
        } else if (labels_.at(fix.target).bound) {
            value = Resolve(labels_[fix.target]);
            if (fix.kind == FixKind::Relative)
                value -= chunkStarts_[fix.chunk] + static_cast<uint32_t>(fix.pos);
        }
        std::memcpy(chunks_[fix.chunk]->bytes.data() + fix.pos, &value, 4);
    }
    std::vector<uint8_t> file;
    file.reserve(pos);
    const auto size = static_cast<uint32_t>(pos - 8);
    file.insert(file.end(), {'F', 'O', 'R', 'M'});
    file.insert(file.end(), reinterpret_cast<const uint8_t*>(&size),
                reinterpret_cast<const uint8_t*>(&size) + 4);
    for (const auto& chunk : chunks_) {
        const auto chunkSize = static_cast<uint32_t>(chunk->bytes.size());
        file.insert(file.end(), chunk->tag, chunk->tag + 4);
        file.insert(file.end(), reinterpret_cast<const uint8_t*>(&chunkSize),
                    reinterpret_cast<const uint8_t*>(&chunkSize) + 4);
        file.insert(file.end(), chunk->bytes.begin(), chunk->bytes.end());
    }
    return file;
}

// Gives 0 until Finish() has run, as chunk starts are unknown before then, and also for unbound or
// unknown labels.
uint32_t GameDataWriter::OffsetOf(Label label) const {
    return finished_ && label < labels_.size() ? Resolve(labels_[label]) : 0;
}

uint32_t GameDataWriter::OffsetOfText(std::string_view text) const {
    const auto found = textIndex_.find(text);
    return found == textIndex_.end() ? 0 : OffsetOf(textLabels_[found->second]);
}
