/*
 * Keeps a single highscore table in memory, converts it to and from the bytes of its file, and
 * draws it through installed text hooks. Highscore_Add and Highscore_Clear raise the changed flag,
 * without which Highscore_Save writes nothing. Highscore_Init has to run before Highscore_Load, as
 * it overwrites every entry, and a load that finds no file leaves the table as it was.
 */
#include "Files/Run/Run_Score.h"

#include <cstdio>
#include <cstring>

#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_LittleEndian.h"

namespace {
constexpr uint8_t kMagic[4] = {'H', 'I', 'S', 'C'};
constexpr uint8_t kPadding = 0xF0;

// Rounds up to a multiple of 4: 5 gives 8, while 0 and 8 stay as they are.
size_t Padded(size_t n) {
    return (n + 3) & ~size_t{3};
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    // The address is taken after the resize, which may have moved the bytes.
    LittleEndian_Store(out.data() + out.size() - 4, value);
}

uint32_t GetU32(const uint8_t* p) {
    return LittleEndian_Load<uint32_t>(p);
}

void SetEntry(HighscoreEntry& entry, const char* name, int32_t score) {
    entry.name = Text_Copy(name ? name : "");
    entry.score = score;
}
} // namespace

HighscoreTable& Highscore_Table() {
    static HighscoreTable table;
    return table;
}

HighscoreStrings& Highscore_Strings() {
    static HighscoreStrings strings;
    return strings;
}

HighscoreDisplay& Highscore_Display() {
    static HighscoreDisplay display;
    return display;
}

void Highscore_Init() {
    for (HighscoreEntry& entry : Highscore_Table().entries)
        SetEntry(entry, Highscore_Strings().nobody.get(), 0);
}

void Highscore_Clear() {
    Highscore_Init();
    Highscore_Table().changed = true;
}

// Writes the rank directly: the table is not sorted again and the changed flag stays as it was.
void Highscore_Set(int index, const char* name, int32_t score) {
    if (index >= 1 && index <= kHighscoreEntries) SetEntry(Highscore_Table().entries[index - 1], name, score);
}

int32_t Highscore_GetValue(int index) {
    return index >= 1 && index <= kHighscoreEntries ? Highscore_Table().entries[index - 1].score : 0;
}

const char* Highscore_GetName(int index) {
    return index >= 1 && index <= kHighscoreEntries ? Highscore_Table().entries[index - 1].name.get()
                                                    : nullptr;
}

void Highscore_Add(const char* name, int32_t score) {
    HighscoreEntry* entries = Highscore_Table().entries;
    int rank = 0;
    // Equal scores are passed over, so the older entry keeps the better rank. Adding 40 to 50, 40,
    // 40, 10 stops at index 3, and the 10 moves down to index 4.
    while (rank < kHighscoreEntries && entries[rank].score >= score)
        ++rank;
    if (rank == kHighscoreEntries) return;
    // Runs from the bottom up, so that each entry is moved on before its slot is overwritten.
    for (int i = kHighscoreEntries - 1; i > rank; --i)
        entries[i] = std::move(entries[i - 1]);
    SetEntry(entries[rank], name, score);
    Highscore_Table().changed = true;
}

std::vector<uint8_t> Highscore_Serialise() {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, 0); // the total, once known
    for (const HighscoreEntry& entry : Highscore_Table().entries) {
        const char* name = entry.name.get();
        const size_t n = name ? std::strlen(name) : 0;
        // The length is stored without the padding, which the reader works out again: a name of 5
        // bytes is followed by 3 padding bytes.
        PutU32(out, static_cast<uint32_t>(n));
        out.insert(out.end(), name, name + n);
        out.insert(out.end(), Padded(n) - n, kPadding);
        // An entry with an empty or missing name is written with the score 0, whatever score it
        // holds.
        PutU32(out, static_cast<uint32_t>(n ? entry.score : 0));
    }
    // The total counts the 8 header bytes as well: ten entries without names give 8 + 10 * 8 = 88.
    LittleEndian_Store(out.data() + 4, static_cast<uint32_t>(out.size()));
    return out;
}

bool Highscore_ReadBytes(const uint8_t* bytes, size_t size) {
    HighscoreTable& table = Highscore_Table();
    if (size < 8 || std::memcmp(bytes, kMagic, 4) != 0 || size < GetU32(bytes + 4)) return false;
    size_t at = 8;
    for (HighscoreEntry& entry : table.entries) {
        // The subtraction cannot wrap, because at moves on only after a whole entry was found to
        // fit.
        if (size - at < 4) break;
        const uint32_t n = GetU32(bytes + at);
        // The length limit is tested first, which keeps a huge stored length from wrapping in
        // Padded. A name of 5 bytes needs 4 + 8 + 4 = 16 bytes in all. Entries from the first bad
        // one on keep their former contents.
        if (n > kHighscoreMaxName || size - at - 4 < Padded(n) + 4) break;
        at += 4;
        entry.name =
            n ? MemText(StringDuplicateBytes(reinterpret_cast<const char*>(bytes + at), n)) : MemText();
        at += Padded(n);
        entry.score = static_cast<int32_t>(GetU32(bytes + at));
        at += 4;
    }
    table.changed = false;
    return true;
}

void Highscore_Save() {
    HighscoreTable& table = Highscore_Table();
    if (!table.changed) return;
    const std::vector<uint8_t> bytes = Highscore_Serialise();
    if (SaveFile(kHighscoreFile, bytes.data(), bytes.size())) table.changed = false;
}

void Highscore_Load() {
    size_t length = 0;
    const MemBlock bytes = LoadFileFromSave(kHighscoreFile, length);
    if (bytes) Highscore_ReadBytes(bytes.get(), length);
    // Lowered without a file too, so the initial entries alone do not cause one to be written.
    Highscore_Table().changed = false;
}

void Highscore_Show() {}

HighscoreTextHooks& Highscore_TextHooks() {
    static HighscoreTextHooks hooks;
    return hooks;
}

void Highscore_Draw(int x1, int y1, int x2, int y2) {
    const HighscoreTextHooks& text = Highscore_TextHooks();
    if (!text.draw || !text.width) return;
    // Whole-number division: a height of 205 gives steps of 20, and the 5 left over stay unused at
    // the bottom.
    const int step = (y2 - y1) / kHighscoreEntries;
    int y = y1;
    for (const HighscoreEntry& entry : Highscore_Table().entries) {
        text.draw(static_cast<float>(x1), static_cast<float>(y), entry.name ? entry.name.get() : "", -1, -1);
        // The longest 32-bit value, -2147483648, takes 12 characters with its terminator.
        char score[16];
        std::snprintf(score, sizeof score, "%d", entry.score);
        // Moved left by its own width to end at x2: with x2 at 300, a score 42 wide starts at 258.
        text.draw(static_cast<float>(x2) - text.width(score, -1, -1), static_cast<float>(y), score, -1, -1);
        y += step;
    }
}
