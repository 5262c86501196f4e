// Data files that carry bytecode: the code entries in both layouts, the old opcode conversion,
// and the linking of variable and function names through their occurrence chains, with the
// checks that keep every patch inside the code it belongs to.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Record.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Code.h"
#include "Files/Variable/Variable_Names.h"
#include "support/BuiltinNames.h"
#include "support/ErrorCapture.h"
#include "support/FileBytes.h"
#include "support/LoadedGame.h"
#include "support/SampleGames.h"

namespace {
using tarn::test::ErrorCapture;

// An instruction that carries a 4-byte operand (operand flag, type 5), and an operand whose top
// bits must survive the linking.
constexpr uint32_t kInstruction = 0x45050000;
constexpr uint32_t kHighBits = 0xA0000000;
// Id of slot 0 within a scope; slot n links as 100000 + n, so instance slot 1 becomes 100001. In
// the old layout the same number goes to the first name that is no builtin.
constexpr uint32_t kVariableId = 100000;

// The builtins and builtin variables the files link against, then the game.
struct LinkedBytecode : tarn::test::BuiltinNames, LoadedGame {
    // image_index stands second in its list, so it links as 1 and cannot be mistaken for an
    // operand left at zero. The names are the first base class, so they are set up before the game
    // and torn down after it.
    explicit LinkedBytecode(std::vector<uint8_t> data)
        : BuiltinNames({"first_builtin", "show_message"}, {"x", "image_index"}), LoadedGame(std::move(data)) {
    }

    // Reads from the loaded file image, where the linking patches in place, so a test sees the
    // patched word and not the one it built. The code argument is the slot in the code list and
    // counts empty slots: the second script is 2, not 1.
    uint32_t Word(int code, int word) {
        CodeEntry entry;
        EXPECT_TRUE(Code_FindEntry(code, entry)) << code;
        uint32_t value = 0;
        std::memcpy(&value, Data().data() + entry.bytecode + 4 * word, 4);
        return value;
    }
};

// Two code entries: an instruction with its operand at words 0, 2 and 4 of the first, 0 and 2 of
// the second.
GameDataBuilder& TwoCodes(GameDataBuilder& builder, int version) {
    // The last operand is zero because a function's id fills the whole word; the two operands
    // before it carry high bits to show that a variable's id is merged in below them.
    const std::vector<uint32_t> words = {kInstruction, kHighBits, kInstruction, kHighBits, kInstruction, 0};
    return builder.Header({.version = version, .name = "Bytecode"})
        .Code({CodeDef{.name = "gml_Script_first", .words = words, .localsCount = 2, .argumentCount = 1},
               std::nullopt,
               CodeDef{.name = "gml_Script_second",
                       .words = {kInstruction, kHighBits, kInstruction, 0},
                       .localsCount = 3,
                       .argumentCount = 2,
                       .argumentFlags = 5,
                       .entryOffset = 8}});
}

// Both chains cross from code 0 into code 2, so following them needs distances that pass over
// everything between the two bytecodes. The two names with id -6 have no slot of their own: x is a
// registered builtin variable, arguments is not.
std::vector<uint8_t> NewLayoutGame() {
    GameDataBuilder builder;
    return TwoCodes(builder, 16)
        .Variables({.globalCount = 1,
                    .instanceCount = 2,
                    .localCount = 1,
                    .variables = {{.name = "score", .scope = -5, .id = 0, .occurrences = {{0, 0}, {2, 0}}},
                                  {.name = "speed", .scope = -1, .id = 1, .occurrences = {{0, 2}}},
                                  {.name = "x", .scope = -1, .id = -6, .occurrences = {}},
                                  {.name = "arguments", .scope = -1, .id = -6, .occurrences = {}}}})
        .Functions({{.name = "show_message", .occurrences = {{0, 4}, {2, 2}}}},
                   {{.script = "gml_Script_first", .names = {"i", "j"}}})
        .Build();
}

} // namespace

TEST(BytecodeLinking, TheNewLayoutLinksVariablesAndFunctionsThroughTheirChains) {
    LinkedBytecode game(NewLayoutGame());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_TRUE(game.Game().codePresent);
    // The empty slot counts as well, which keeps later code indices in step with the file.
    EXPECT_EQ(game.Game().codeCount, 3u);
    EXPECT_TRUE(game.console.debug.Contains("Code_Load()\nVARI_Load()\ngot 1 global variables\n"
                                            "got 2 instance variables\ngot 1 local variables\n"))
        << game.console.debug.Text();

    // 0xA0000000 with 100000 (0x186A0) merged in gives 0xA00186A0. The chain distance that stood
    // in the low bits must be gone, or the operand would name another variable.
    EXPECT_EQ(game.Word(0, 1), kHighBits | kVariableId) << "score, global slot 0";
    EXPECT_EQ(game.Word(2, 1), kHighBits | kVariableId) << "the chain runs on into the next code";
    EXPECT_EQ(game.Word(0, 3), kHighBits | (kVariableId + 1)) << "speed, instance slot 1";
    int show = -1;
    ASSERT_TRUE(Function_Find("show_message", &show));
    EXPECT_EQ(game.Word(0, 5), static_cast<uint32_t>(show)) << "the function's id, the whole operand";
    EXPECT_EQ(game.Word(2, 3), static_cast<uint32_t>(show));
    EXPECT_EQ(game.Word(0, 0), kInstruction) << "instruction words are left alone";

    EXPECT_STREQ(Variable_GetName(nullptr, kScopeGlobal, kVariableId), "score");
    EXPECT_EQ(Variable_Instance_Find("speed"), 1);
    // Has the same id -6 as the unknown name that ends the load in a later test, but is accepted
    // although it is not among the registered builtins, and gets this id.
    EXPECT_EQ(Variable_Instance_Find("arguments"), 10000000);
    // The script's table holds i and j, so 100001 is j, while 100002 is one past the table and
    // yields the placeholder text instead of a read beyond it.
    EXPECT_STREQ(Variable_GetName("gml_Script_first", kScopeLocal, kVariableId + 1), "j");
    EXPECT_STREQ(Variable_GetName("gml_Script_first", kScopeLocal, kVariableId + 2), "<unknown variable>");
}

// Runs the same two scripts through both layouts. The old one has no place for the local count,
// argument count, flags and entry offset, so a record must report zero for them rather than pick
// up bytes of the bytecode.
TEST(BytecodeLinking, CodeRecordsReadTheirEntryInEitherLayout) {
    for (const int version : {14, 16}) {
        GameDataBuilder builder;
        LinkedBytecode game(TwoCodes(builder, version).Build());
        ASSERT_TRUE(game.FirstPass()) << game.console.error.Text();
        // Static because the replacement service below captures nothing and can reach only
        // variables of static storage.
        static std::pair<const uint8_t*, uint32_t> made;
        static uint32_t start;
        // The services outlive the loop round, so the copy is put back at its end; otherwise later
        // code would still call the recording function.
        const CodeServices saved = Code_Services();
        Code_Services().makeCodeBuffer = [](uint8_t* bytes, uint32_t length, uint32_t entry) {
            made = {bytes, length};
            start = entry;
            return static_cast<VMCodeBuffer*>(nullptr);
        };
        CCode* second = MemNew<CCode>(2, 0);
        CodeEntry entry;
        ASSERT_TRUE(Code_FindEntry(2, entry));
        EXPECT_STREQ(second->codeName, "gml_Script_second");
        EXPECT_EQ(second->debugName, nullptr) << "named by the debug symbols only";
        // The buffer is made straight over the loaded file, without a copy, so it sees the words
        // the linking has patched.
        EXPECT_EQ(made.first, game.Data().data() + entry.bytecode);
        // Four words of four bytes, the second script's own length.
        EXPECT_EQ(made.second, 16u);
        const bool newLayout = version > 14;
        EXPECT_EQ(second->localsCount, newLayout ? 3 : 0) << version;
        EXPECT_EQ(second->argumentCount, newLayout ? 2 : 0);
        EXPECT_EQ(second->argumentFlags, newLayout ? 5u : 0u);
        EXPECT_EQ(second->entryWord, newLayout ? 8u : 0u);
        EXPECT_EQ(start, second->entryWord) << "runs of the record begin at its entry";
        // An empty slot still makes a usable record: both names are empty strings, whereas a real
        // entry without debug symbols has a null debug name.
        CCode* empty = MemNew<CCode>(1, 0);
        EXPECT_STREQ(empty->codeName, "") << "an empty slot";
        EXPECT_STREQ(empty->debugName, "");
        MemDelete(second);
        MemDelete(empty);
        Code_Services() = saved;
    }
}

TEST(BytecodeLinking, TheOldLayoutLinksByNameAndConvertsTheOpcodes) {
    // Old opcode 0x11 is a comparison (kind 1), 0x01 takes an 8-byte operand (type 0) whose words
    // must not be converted, 0x17 a 4-byte one (type 2).
    const std::vector<uint32_t> words = {0x11000000, 0x41000000, 0x01000000, 0x01000000,
                                         0x57020000, 0xE0000000, 0x57020000, 0x00000000};
    // Variables carry neither scope nor slot here, so they are matched by name: a builtin gets its
    // builtin index, another name an id handed out while loading. The occurrences at words 4 and 6
    // patch the operands at 5 and 7.
    LinkedBytecode game(GameDataBuilder()
                            .Header({.version = 13, .name = "Old"})
                            .Code({CodeDef{.name = "code", .words = words}})
                            .Variables({.variables = {{.name = "image_index", .occurrences = {{0, 4}}},
                                                      {.name = "lives", .occurrences = {{0, 6}}}}})
                            .Functions({{.name = "show_message", .occurrences = {}}})
                            .Build());
    // The operands are checked between the passes because the first one links and the second is
    // the one after which the opcodes are expected converted.
    ASSERT_TRUE(game.FirstPass()) << game.console.error.Text();
    EXPECT_EQ(game.Word(0, 5), 0xE0000001u) << "image_index is builtin variable 1, top bits kept";
    EXPECT_EQ(game.Word(0, 7), kVariableId) << "a run-time name id";
    // Asking for the name again must return the id already patched into the bytecode; a second id
    // would split one variable in two.
    EXPECT_EQ(Variable_FindOrAddExtraName("lives"), static_cast<int>(kVariableId));
    ASSERT_TRUE(game.FullPass()) << game.console.error.Text();
    // 0x11 becomes the single comparison opcode 0x15, and what told the comparisons apart moves
    // into the kind byte: 1 here, 6 for old opcode 0x16.
    EXPECT_EQ(game.Word(0, 0), 0x15000100u) << "comparison kind in bits 8 to 15";
    EXPECT_EQ(game.Word(0, 1), 0x45000000u);
    // As an instruction this word would turn into 0x05000000, because old opcode 0x01 maps to
    // 0x05. The converter therefore has to work out each operand's size from the type byte before
    // it steps on.
    EXPECT_EQ(game.Word(0, 2), 0x01000000u) << "operand words are skipped";
    EXPECT_EQ(game.Word(0, 3), 0x01000000u);
    EXPECT_EQ(game.Word(0, 4), 0x56020000u);
}

// Only the low five bits of the top byte are mapped. The three bits above them stay, as 0xE1 to
// 0xE5 shows, and so do the lower 24 bits when no comparison kind is written, as in 0x0C123456 to
// 0x10123456. Opcode 0x1F maps to itself.
TEST(BytecodeLinking, OldOpcodesMapByTheTable) {
    struct Case {
        uint32_t word, converted;
    };
    for (const Case& c :
         {Case{0x00000000, 0x00000000}, Case{0x0C123456, 0x10123456}, Case{0xE1000000, 0xE5000000},
          Case{0x16000000, 0x15000600}, Case{0x17000000, 0x16000000}, Case{0x1E000000, 0x1D000000},
          Case{0x1F0000FF, 0x1F0000FF}})
        EXPECT_EQ(Bytecode_RemapOldOpcodes(c.word), c.converted) << std::hex << c.word;
}

TEST(BytecodeLinking, ANameThatCannotBeLinkedEndsTheLoadWithExitCodeOne) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    };
    // TwoCodes fills the builder it is given and returns a reference to it, so each file needs a
    // builder of its own.
    GameDataBuilder variable, function, oldFunction;
    const Case cases[] = {
        {"a variable of any scope that no scope has",
         TwoCodes(variable, 16).Variables({.variables = {{.name = "ghost", .id = -6}}}).Build(),
         "Error on load\nUnable to find variable ghost\n"},
        {"a function that nothing has", TwoCodes(function, 16).Functions({{.name = "nowhere"}}).Build(),
         "Error on load\nUnable to find function nowhere\n"},
        {"the same in the old layout", TwoCodes(oldFunction, 14).Functions({{.name = "nowhere"}}).Build(),
         "Error on load\nUnable to find function nowhere\n"},
    };
    for (const Case& c : cases) {
        ErrorCapture errors;
        LinkedBytecode game(c.file);
        // Accepts a failure in either pass, since the cases differ in where the name is looked up.
        EXPECT_FALSE(game.FirstPass() && game.FullPass()) << c.what;
        EXPECT_EQ(LoadedGame::ExitCode(), 1) << c.what;
        // These messages arrive on the output console, unlike damage to the file, which is
        // reported on the error console with its chunk and offset.
        EXPECT_TRUE(game.console.output.Contains(c.message)) << c.what << game.console.output.Text();
    }
}

// Each case breaks one rule of a chain: it starts on a word of some code, its operand lies in that
// same code, it never meets an instruction twice, and it has no more links than the code has room
// for. An instruction in the last word, as at word 3 of a four-word code, already fails because
// its operand would be word 4.
TEST(BytecodeLinking, ChainsThatLeaveTheirCodeAreRefusedBeforeTheyWriteOutsideIt) {
    struct Case {
        const char* what;
        int version;
        std::vector<Occurrence> occurrences;
        // Damage to the file once built, given the VARI chunk's data.
        void (*damage)(uint32_t vari, std::vector<uint8_t>& file);
        const char* message;
    };
    // The VARI fields of the first entry, new layout: count at 12 + 12, first at 12 + 16.
    const Case cases[] = {
        {"first occurrence in the string chunk",
         16,
         {{0, 0}},
         [](uint32_t vari, std::vector<uint8_t>& file) {
             // The position is inside the file, so a check against the file's end alone would let
             // the linker patch the text there.
             PutFileU32(file, vari + 28, FindChunkData(file, "STRG") + 8);
         },
         "occurrence outside the code"},
        {"first occurrence off the word grid",
         16,
         {{0, 0}},
         [](uint32_t vari, std::vector<uint8_t>& file) {
             // Two bytes on is still inside the code, but the patch would straddle two words.
             PutFileU32(file, vari + 28, FileU32(file, vari + 28) + 2);
         },
         "occurrence outside the code"},
        {"a chain that stays on one instruction",
         16,
         {{0, 0}, {0, 0}},
         nullptr,
         "occurrence chain reaches an instruction twice"},
        {"a chain that loops back",
         16,
         {{0, 0}, {0, 2}, {0, 0}},
         nullptr,
         "occurrence chain reaches an instruction twice"},
        {"more occurrences than the code holds",
         16,
         {{0, 0}},
         [](uint32_t vari, std::vector<uint8_t>& file) { PutFileU32(file, vari + 24, 0x7FFFFFFF); },
         "more occurrences than the code can hold"},
        {"an operand past the end of its code", 16, {{2, 3}}, nullptr, "occurrence outside the code"},
        {"a distance into the next entry's header",
         14,
         {{0, 4}, {0, 4}},
         [](uint32_t, std::vector<uint8_t>& file) {
             const uint32_t code = FindChunkData(file, "CODE");
             // The old layout has 8 bytes of header directly before the bytecode, where the new
             // one stores a distance to it.
             const uint32_t first = FileU32(file, code + 4) + 8; // the first entry's bytecode
             // An instruction's operand holds the distance in bytes to the next occurrence. Byte
             // 20 is the operand of word 4, and 16 + 8 = 24 is the first byte after the six words.
             // The case lists two occurrences so that this distance is followed at all.
             PutFileU32(file, first + 4 * 4 + 4, 8);             // from word 4 to just past the code
         },
         "occurrence outside the code"},
    };
    for (const Case& c : cases) {
        GameDataBuilder builder;
        std::vector<uint8_t> file =
            TwoCodes(builder, c.version)
                .Variables({.variables = {{.name = "v", .occurrences = c.occurrences}}})
                .Build();
        const uint32_t vari = FindChunkData(file, "VARI");
        if (c.damage) c.damage(vari, file);
        // Taken after the damage, so the comparison below shows only what the loader itself wrote.
        const std::vector<uint8_t> before = file;
        LinkedBytecode game(file);
        EXPECT_FALSE(game.FirstPass()) << c.what;
        EXPECT_EQ(LoadedGame::ExitCode(), 1) << c.what;
        EXPECT_TRUE(game.console.error.Contains("Bad game data in chunk \"VARI\" at offset "))
            << c.what << ": " << game.console.error.Text();
        EXPECT_TRUE(game.console.error.Contains(c.message)) << c.what << ": " << game.console.error.Text();
        const uint32_t code = FindChunkData(file, "CODE");
        uint32_t codeSize;
        // A chunk's size is the word directly before its data.
        std::memcpy(&codeSize, file.data() + code - 4, 4);
        for (size_t i = 0; i < file.size(); ++i) {
            // Bytes inside the code chunk are not compared, because links made before the refusal
            // may already have changed them.
            if (i < code || i >= code + codeSize) {
                // An assertion, so that one stray write ends the test at its first byte instead of
                // being reported for every byte that follows.
                ASSERT_EQ(game.Data()[i], before[i]) << c.what << " at " << i;
            }
        }
    }
}

TEST(BytecodeLinking, EntriesMayShareBytecode) {
    // The second code's bytecode becomes words 1 to 4 of the first's; an occurrence at the
    // first's word 4 lies past the shorter entry's end and inside the longer one.
    GameDataBuilder builder;
    std::vector<uint8_t> file =
        TwoCodes(builder, 16)
            .Variables({.instanceCount = 1, .variables = {{.name = "v", .id = 0, .occurrences = {{0, 4}}}}})
            .Build();
    const uint32_t code = FindChunkData(file, "CODE");
    // The list starts with its count, then one offset for each slot: the first script at 4, the
    // empty slot at 8, the second script at 12.
    const uint32_t first = FileU32(file, code + 4), second = FileU32(file, code + 12);
    // In the new layout the field at 12 holds the distance to the bytecode, counted from the field
    // itself.
    const uint32_t bytecode = first + 12 + FileU32(file, first + 12);
    // The distance must be rebuilt from the second entry's own field. If the target lies before
    // it, the unsigned subtraction wraps to the bit pattern of a negative distance. The length
    // stays 16 bytes, which makes the shared range words 1 to 4.
    PutFileU32(file, second + 12, bytecode + 4 - (second + 12));
    LinkedBytecode game(file);
    ASSERT_TRUE(game.FirstPass()) << game.console.error.Text();
    // The operand at word 5 belongs to the first code only, so the lookup must not settle for the
    // shorter entry that also holds word 4.
    EXPECT_EQ(game.Word(0, 5), kVariableId);
    EXPECT_EQ(game.Word(2, 0), kHighBits) << "the shared words, seen from the second entry";
}

TEST(BytecodeLinking, CodeEntriesAndTablesOutsideTheirBoundsAreRefused) {
    GameDataBuilder outside, locals, count;
    std::vector<uint8_t> moved = TwoCodes(outside, 16).Build();
    const uint32_t code = FindChunkData(moved, "CODE");
    const uint32_t entry = FileU32(moved, code + 4);
    PutFileU32(moved, entry + 12, 0x40000000); // the bytecode far past the chunk

    std::vector<uint8_t> badLocal =
        TwoCodes(locals, 16).Functions({}, {{.script = "gml_Script_first", .names = {"i"}}}).Build();
    const uint32_t func = FindChunkData(badLocal, "FUNC");
    PutFileU32(badLocal, func + 4 + 12, 1); // local index 1 of a table of one

    // Only the count is huge; no entries stand behind it, so it has to be refused by comparing it
    // with the size of the file.
    std::vector<uint8_t> manyVariables = TwoCodes(count, 16).Variables({.globalCount = 0x7FFFFFFF}).Build();

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    };
    for (const Case& c :
         {Case{"bytecode outside the code chunk", moved, "\"CODE\" at offset"},
          Case{"a local index outside its table", badLocal, "local variable index outside its table"},
          Case{"a variable table larger than the file", manyVariables,
               "variable count larger than the file can describe"}}) {
        LinkedBytecode game(c.file);
        EXPECT_FALSE(game.FirstPass() && game.FullPass()) << c.what;
        EXPECT_EQ(LoadedGame::ExitCode(), 1) << c.what;
        EXPECT_TRUE(game.console.error.Contains(c.message)) << c.what << ": " << game.console.error.Text();
    }
}

TEST(BytecodeLinking, DamagedBytecodeFilesAreLinkedOrRefusedWithAMessage) {
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(20240715);
    int refused = 0;
    for (const int version : {14, 16}) {
        const std::vector<uint8_t> good = BytecodeGame(version);
        {
            // The undamaged game must load first, otherwise the refusals below would prove
            // nothing. The inner scope ends this game before the next one is set up.
            LinkedBytecode game(good);
            ASSERT_TRUE(game.FirstPass() && game.FullPass()) << version << game.console.error.Text();
        }
        for (int i = 0; i < 600; ++i) {
            ErrorCapture errors;
            LinkedBytecode game(DamagedCopy(good, random));
            if (game.FirstPass()) game.FullPass();
            // A copy that loads, or fails without being refused, carries no message to check.
            if (LoadedGame::ExitCode() != 1) continue;
            ++refused;
            EXPECT_TRUE(game.console.error.Contains("Bad game data in chunk \"") ||
                        game.console.output.Contains("Error on load\nUnable to find "))
                << game.console.error.Text() << game.console.output.Text();
        }
    }
    // Out of 1200 copies, 600 for each version, both outcomes must occur: if nearly all were
    // refused or nearly all were read, the test would exercise only one side of the checks.
    EXPECT_GT(refused, 100) << "the damage reaches the checks";
    EXPECT_LT(refused, 1100) << "and some damaged files are still read";
}
