// The facts about the game's data file that the game's code and the runner rely on, each stated
// here (never read back from the manifests) and checked through the runner's tables wherever the
// runner reads the field, else through the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Language/Language_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/AssetRecords.h"
#include "support/FileBytes.h"
#include "support/LoadedGame.h"

namespace {
using content_test::BuiltFile;

// The runner's tables, filled once from the built file with the stand-in compiled code linked.
class GivenFacts : public ::testing::Test {
protected:
    // The link record and the options callback are set before BothPasses, since the passes are
    // what read the chunks. The callback hands the options chunk to Option_Load, whose result the
    // tests read through Option_Game. The outcome is kept in passed_ and not asserted here, so
    // that a test of its own can report it.
    static void SetUpTestSuite() {
        game_ = std::make_unique<LoadedGame>(BuiltFile());
        content_test::LinkStandInCode(game_->Game().link);
        game_->Services().options = [](const GameChunk& chunk) { Option_Load(chunk); };
        passed_ = game_->BothPasses();
    }
    static void TearDownTestSuite() { game_.reset(); }
    static std::unique_ptr<LoadedGame> game_;
    static bool passed_;
};
std::unique_ptr<LoadedGame> GivenFacts::game_;
bool GivenFacts::passed_ = false;

// Steps from chunk header to chunk header, starting after the 8-byte FORM header. Each step is 8
// plus the size word: an empty chunk at 100 leads to 108, one of size 4 to 112. The walk stops
// when no whole header fits in the rest of the file.
std::vector<std::string> ChunkTags(const std::vector<uint8_t>& file) {
    std::vector<std::string> tags;
    for (uint64_t at = 8; at + 8 <= file.size(); at += 8 + FileU32(file, at + 4))
        tags.emplace_back(reinterpret_cast<const char*>(file.data() + at), 4);
    return tags;
}
} // namespace

TEST_F(GivenFacts, BothWalksMeetEveryChunkAndNoUnknownOne) {
    EXPECT_TRUE(passed_);
    // The complaint about an unknown chunk goes to the error console, so its text is searched as
    // well as the result of the passes.
    EXPECT_EQ(game_->console.error.Text().find("unknown Chunk"), std::string::npos) << game_->console.error.Text();
}

TEST(GameFile, ChunksComeInTheGamesOrderAndTheCodeChunksAreEmpty) {
    const std::vector<std::string> order = {"GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND",
                                            "PATH", "SCPT", "GLOB", "SHDR", "FONT", "TMLN", "OBJT", "ROOM",
                                            "DAFL", "TPAG", "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO"};
    const std::vector<uint8_t>& file = BuiltFile();
    ASSERT_EQ(ChunkTags(file), order);
    // The FORM size leaves out its own tag and size word, hence the 8.
    EXPECT_EQ(FileU32(file, 4) + 8, file.size());
    // FindChunkData gives the start of a chunk's data, so the size word is 4 bytes before it. Size
    // 0 means the chunk is a bare header.
    for (const char* tag : {"CODE", "VARI", "FUNC", "DAFL"}) EXPECT_EQ(FileU32(file, FindChunkData(file, tag) - 4), 0u) << tag;
    // Empty lists: no audio groups, time lines, paths or global initialisers (the sounds are tested
    // with the sounds).
    for (const char* tag : {"AGRP", "TMLN", "PATH", "GLOB"}) {
        // An empty list still stores its count: 4 bytes of data holding 0, unlike the code chunks
        // above with no data at all.
        EXPECT_EQ(FileU32(file, FindChunkData(file, tag) - 4), 4u) << tag;
        EXPECT_EQ(FileU32(file, FindChunkData(file, tag)), 0u) << tag;
    }
}

TEST_F(GivenFacts, TheHeaderHasTheGamesVersionWindowFlagsAndRoomOrder) {
    const std::vector<uint8_t>& file = BuiltFile();
    const uint32_t gen8 = FindChunkData(file, "GEN8");
    // The fields up to the major version are read straight from the chunk's bytes, the rest from
    // the header the runner filled.
    EXPECT_EQ(file[gen8], 1);      // debug off
    EXPECT_EQ(file[gen8 + 1], 16); // format version
    EXPECT_EQ(FileU32(file, gen8 + 44), 1u); // major version: no layers
    const GameHeader& game = game_->Game().header;
    EXPECT_EQ(game.windowWidth, 960);
    EXPECT_EQ(game.windowHeight, 540);
    EXPECT_EQ(game.flags, 0x8B9u);
    EXPECT_FALSE(game.layerMode);
    // The room order is the plain index order, 0 to 37.
    std::vector<int> order(38);
    for (int i = 0; i < 38; ++i) order[i] = i;
    EXPECT_EQ(Room_Order(), order);
    // The game's name is one plain folder name: it names the save folder.
    EXPECT_FALSE(game.gameName.empty());
    EXPECT_EQ(game.gameName.find_first_of("/\\:. "), std::string::npos);
}

TEST_F(GivenFacts, OptionsUseTheFlagWordFormWithTheGamesBitsAndTwoConstants) {
    const std::vector<uint8_t>& file = BuiltFile();
    const uint32_t optn = FindChunkData(file, "OPTN");
    // The first word has its top bit set, so it reads as negative when taken as signed.
    EXPECT_LT(static_cast<int32_t>(FileU32(file, optn)), 0);
    EXPECT_EQ(FileU32(file, optn + 4), 2u);
    // The bits add up to 0xCC7A17. The whole word is compared, so an extra bit fails the test just
    // as a lost one does.
    const uint32_t bits = 0x1 | 0x2 | 0x4 | 0x10 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x40000 | 0x80000 |
                          0x400000 | 0x800000;
    EXPECT_EQ(FileU32(file, optn + 8), bits);
    const GameOptions& options = Option_Game();
    for (const uint32_t bit : {kOptionNewAudio, kOptionShowCursor, kOptionAltEnterFullScreen}) EXPECT_TRUE(options.Has(bit));
    EXPECT_FALSE(options.Has(kOptionFreezeWhenInactive));
    EXPECT_FALSE(options.Has(kOptionCollisionCompatibility));
    EXPECT_EQ(options.value16, -1);
    EXPECT_EQ(options.windowColour, 0u);
    // The byte in the file is 255 but the loaded option reads 1, so the stored and the loaded
    // value are checked apart.
    EXPECT_EQ(options.flag56, 1); // stored 255
    EXPECT_EQ(file[optn + 56], 255);
    // The count at 60 is followed by name and value pairs of two words each: the first pair at 64
    // and 68, the second at 72 and 76.
    EXPECT_EQ(FileU32(file, optn + 60), 2u);
    EXPECT_TRUE(options.constants.empty()); // both pairs are the special ones
    // The word at the given place is the file offset of the first character. Reading it as a C
    // string relies on the zero byte that ends each text.
    const auto text = [&](uint32_t at) { return std::string(reinterpret_cast<const char*>(file.data() + FileU32(file, at))); };
    EXPECT_EQ(text(optn + 64), "@@SleepMargin");
    EXPECT_EQ(text(optn + 68), "1");
    EXPECT_EQ(text(optn + 72), "@@DrawColour");
}

// The runner takes the draw colour's top byte as the draw alpha: anything but opaque white leaves
// every default draw of the game tinted or unseen.
TEST_F(GivenFacts, TheDrawColourIsOpaqueWhite) {
    const std::vector<uint8_t>& file = BuiltFile();
    const uint32_t optn = FindChunkData(file, "OPTN");
    // The value is stored as decimal text: 4294967295 is 0xFFFFFFFF, more than a signed 32-bit
    // integer can hold. Its top byte, the alpha, is 255.
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + FileU32(file, optn + 76)), "4294967295");
    EXPECT_EQ(Option_Game().drawColour, 0xFFFFFFFFu);
}

TEST_F(GivenFacts, LanguagesAndTheAnalyticsExtension) {
    const std::vector<uint8_t>& file = BuiltFile();
    // The chunk's first word is 1 while the runner counts no languages, so the two are checked
    // separately.
    EXPECT_EQ(FileU32(file, FindChunkData(file, "LANG")), 1u);
    EXPECT_EQ(Language_Count(), 0);
    const char* functions[] = {"GoogleAnalytics_Init", "GoogleAnalytics_SendScreenView", "GoogleAnalytics_SendEvent",
                               "GoogleAnalytics_SendEventExt"};
    std::set<int> ids;
    for (const char* name : functions) ids.insert(Extension_FindFunction(name));
    // Comparing sets leaves the order free but wants four different ids from 1 to 4. Only
    // GoogleAnalytics_Init is tied to a given id, on the next line.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(Extension_FindFunction("GoogleAnalytics_Init"), 1);
    // The package record: one file of kind 4; functions of call kind 11 returning a real.
    content_test::BuiltForm built;
    // Records are reached in steps: ListEntry gives the place of entry i in the list at a field
    // offset, and At opens the record there. The path here is extension, then file, then function.
    const DataRecord extn = ChunkRecord(built.form, "EXTN");
    ASSERT_EQ(extn.ListCount(0), 1u);
    const DataRecord package = extn.At(extn.ListEntry(0, 0));
    EXPECT_STREQ(package.Text(4), "GoogleAnalyticsExt");
    ASSERT_EQ(package.ListCount(12), 1u);
    const DataRecord fileRecord = package.At(package.ListEntry(12, 0));
    EXPECT_STREQ(fileRecord.Text(0), "GoogleAnalyticsExt.ext");
    EXPECT_EQ(fileRecord.I32(12), 4);
    ASSERT_EQ(fileRecord.ListCount(16), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const DataRecord f = fileRecord.At(fileRecord.ListEntry(16, i));
        EXPECT_EQ(f.I32(8), 11);
        EXPECT_EQ(f.I32(12), 2);
        // The argument count is at 20 and the argument kinds follow from 24, one word each.
        // Argument 3 is thus at 24 + 4 * 3 = 36, the word checked below for the event's value.
        for (int32_t a = 0; a < f.I32(20); ++a) EXPECT_TRUE(f.I32(24 + 4 * a) == 1 || f.I32(24 + 4 * a) == 2);
        if (std::string(f.Text(0)) == "GoogleAnalytics_SendEventExt") {
            ASSERT_EQ(f.I32(20), 4); // category, action, label, value
            EXPECT_EQ(f.I32(36), 2);
        }
    }
}

TEST_F(GivenFacts, ScriptsAreTheFirst48CodeIndices) {
    // These names must exist, at whatever index. The position is checked by the last loop, where
    // script i has to carry code index i.
    const char* named[] = {
        "init_smooth_cam", "smooth_cam", "smooth_cam_start", "round_number", "url_encode", "scr_Resize",
        "scr_Resize_NoControls", "scr_carrega_objeto_fase_mapa", "scr_ciclo_temporal", "scr_clima_dinamico",
        "scr_death", "scr_efeitos", "scr_entra_fase", "scr_exit_game", "scr_game_over", "scr_idioma", "scr_inicia",
        "scr_itemdrop", "scr_itempickup", "scr_menu_como_jogar", "scr_menu_confirma_recomeco",
        "scr_menu_confirma_saida", "scr_menu_creditos", "scr_menu_dificuldade", "scr_menu_fases", "scr_menu_idioma",
        "scr_menu_options", "scr_menu_options_entradas", "scr_menu_pause", "scr_menu_pause_entradas",
        "scr_menu_principal", "scr_menu_principal_entradas", "scr_menu_venceu", "scr_mostra_info_fase",
        "scr_mouse_gui_x", "scr_mouse_gui_y", "scr_pause", "scr_proximo", "scr_qualidade", "scr_questao_recomeca",
        "scr_recomeca", "scr_recomeca_fase", "scr_salva_fase", "scr_som", "scr_text"};
    ASSERT_EQ(Script_Count(), 48);
    for (const char* name : named) EXPECT_GE(Script_Find(name), 0) << name;
    for (int i = 0; i < 48; ++i) EXPECT_EQ(Script_Get(i)->codeIndex, i);
}

TEST_F(GivenFacts, RoomsByIndexNameAndSizeAtSpeed60) {
    struct Room {
        const char* name;
        int width, height;
    };
    // Position in this list is the room index. The 28 rooms named here take 0 to 27, the nine
    // levels of equal size 28 to 36, and room_level10 comes last at 37.
    std::vector<Room> rooms = {
        {"room_intro", 960, 540},          {"room_intro2", 960, 540},         {"room_idioma", 960, 540},
        {"room_title", 960, 540},          {"room_difficulty", 960, 540},     {"room_credits", 960, 768},
        {"room_map1", 9100, 540},          {"room_level0", 3000, 768},        {"room_history_text", 960, 540},
        {"modeloPrimeiroMundo1", 3000, 768}, {"modeloPrimeiroMundo2", 3000, 768}, {"modeloPrimeiroMundo3", 10000, 768},
        {"modeloSegundoMundo", 3000, 768}, {"modeloTerceiroMundo", 3000, 768}, {"modeloQuartoMundo", 3000, 768},
        {"modeloQuintoMundo", 3000, 768},  {"modeloFaseChefe", 960, 768},     {"room_inventory", 960, 540},
        {"room_memory", 960, 540},         {"room_casino", 960, 540},         {"room_tutorial", 960, 540},
        {"room_story", 960, 540},          {"room_story_boss1", 960, 540},    {"room_story_boss2", 960, 540},
        {"room_story_boss3", 960, 540},    {"room_story_boss4", 960, 540},    {"room_story_final", 960, 540},
        {"room_story_final_special", 960, 540}};
    for (int level = 1; level <= 9; ++level) rooms.push_back({nullptr, 14000, 768});
    rooms.push_back({"room_level10", 960, 768});
    ASSERT_EQ(Room_Count(), 38);
    for (int i = 0; i < 38; ++i) {
        // A null name stands for a numbered level: index 28 gives room_level1 and index 36 gives
        // room_level9.
        const std::string name = rooms[i].name ? rooms[i].name : "room_level" + std::to_string(i - 27);
        SCOPED_TRACE(name);
        EXPECT_EQ(Room_GetName(i), name);
        EXPECT_EQ(Room_Get(i)->width, rooms[i].width);
        EXPECT_EQ(Room_Get(i)->height, rooms[i].height);
        EXPECT_EQ(Room_Get(i)->speed, 60);
        ASSERT_NE(Room_Get(i)->creationCode, nullptr);
        // Room code follows the 48 scripts and 689 object events, so room 0 has code 737 and room
        // 37 has 774. The assertion above guards this dereference.
        EXPECT_EQ(Room_Get(i)->creationCode->index, 737 + i);
    }
}

TEST(GameFile, EveryObjectStoresThirteenEventTypesAndParentMinus100ForNone) {
    content_test::BuiltForm built;
    const DataRecord objects = ChunkRecord(built.form, "OBJT");
    ASSERT_EQ(objects.ListCount(0), 206u);
    for (uint32_t i = 0; i < objects.ListCount(0); ++i) {
        const DataRecord object = objects.At(objects.ListEntry(0, i));
        SCOPED_TRACE(object.Text(0));
        ASSERT_EQ(object.U32(64), 0u); // no physics shape points: the event table follows at 80
        EXPECT_EQ(object.U32(80), 13u);
        // A parent is either -100 or an index into the 206 objects; another negative number, -1
        // included, fails.
        const int32_t parent = object.I32(24);
        EXPECT_TRUE(parent == -100 || (parent >= 0 && parent < 206)) << parent;
    }
}
