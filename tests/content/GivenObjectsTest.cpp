// The objects, sprites, backgrounds, fonts, shaders and compiled-code names that the game's code
// relies on, stated here and checked against the built file.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ContentFixture.h"
#include "Files/Background/Background_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "GameAssets.h"
#include "support/AssetRecords.h"
#include "support/LoadedGame.h"

namespace {
using content_test::BuiltFile;

class GivenObjects : public ::testing::Test {
protected:
    // Loads the file twice over: game_ holds the runner's tables, and built_ reads the records
    // directly for what the tests take from there, the fonts and shaders. The code table is linked
    // before the passes, as the tests follow events to their code entries.
    static void SetUpTestSuite() {
        game_ = std::make_unique<LoadedGame>(BuiltFile());
        content_test::LinkStandInCode(game_->Game().link);
        ASSERT_TRUE(game_->BothPasses());
        built_ = std::make_unique<content_test::BuiltForm>();
    }
    static void TearDownTestSuite() {
        game_.reset();
        built_.reset();
    }
    // Looks a sprite up by name and throws if there is none, so the failing test reports the
    // missing name and callers can use the reference without a check.
    static const CSprite& Sprite(const std::string& name) {
        const CSprite* sprite = Sprite_Get(Sprite_Find(name.c_str()));
        if (!sprite) throw std::runtime_error("no sprite " + name);
        return *sprite;
    }
    static std::unique_ptr<LoadedGame> game_;
    static std::unique_ptr<content_test::BuiltForm> built_;
};
std::unique_ptr<LoadedGame> GivenObjects::game_;
std::unique_ptr<content_test::BuiltForm> GivenObjects::built_;

// Gives the object name of the map node at a click position, 0 to 60. The first nine are written
// out. After them come nine runs of numbered levels, each run closed by a memory node or, for the
// last run, by oFaseFinal. The runs hold 43 levels, so 9 + 43 + 9 makes 61 nodes. A position
// outside that range throws from at().
std::string NodeName(int click) {
    static const std::vector<std::string> nodes = [] {
        std::vector<std::string> n = {"oLevelInventory", "oLevel1", "oLevel2", "oLevel3", "oLevelMemory",
                                      "oLevel4", "oLevel5", "oLevel6", "oLevelMemory2"};
        int level = 7;
        // The level number carries on from run to run. The first run puts oLevel7 to oLevel13 at
        // positions 9 to 15 and oLevelMemory3 at 16; the second puts oLevel14 to oLevel16 at 17 to
        // 19 and oLevelMemory4 at 20. The last run ends with oLevel49 and then oFaseFinal at 60.
        const int runs[] = {7, 3, 7, 3, 7, 3, 7, 3, 3};
        for (int run = 0; run < 9; ++run) {
            for (int i = 0; i < runs[run]; ++i) n.push_back("oLevel" + std::to_string(level++));
            n.push_back(run < 8 ? "oLevelMemory" + std::to_string(run + 3) : "oFaseFinal");
        }
        return n;
    }();
    return nodes.at(static_cast<size_t>(click));
}
} // namespace

TEST_F(GivenObjects, FixedObjectIndices) {
    // More objects than 206 would pass here; the exact count is checked against the asset header
    // in the last test.
    ASSERT_GE(Object_Count(), 206);
    ASSERT_LT(Object_Count(), 512); // the object table walks in ascending index only below 512
    const std::map<int, std::string> fixed = {
        {0, "oOK"},          {71, "oTransicao"},      {75, "oWall"},          {82, "oWater"},
        {85, "oInimigoComum"}, {86, "oInimigoEsperto"}, {87, "oInimigoPersegue"}, {88, "oInimigoMarinhoComum"},
        {89, "oInimigoMarinhoEsperto"}, {90, "oInimigoMarinhoPersegue"}, {91, "oInimigoBoss1"},
        {92, "oInimidoBoss2"}, {93, "oInimigoBoss3"}, {94, "oTentaculoPolvo"}, {130, "oCoracaoExtra"},
        {131, "oNado"},      {148, "oVenceu"},        {166, "oScreenResize"},  {186, "oPlayer"},
        {194, "oMoeda"},     {205, "oClock"}};
    for (const auto& [index, name] : fixed) EXPECT_STREQ(Object_GetName(index), name.c_str()) << index;
    // Nodes sit one index above their click position, since object 0 is oOK: click 0 is object 1,
    // oLevelInventory, and click 60 is object 61, oFaseFinal.
    for (int click = 0; click < 61; ++click) EXPECT_EQ(Object_GetName(click + 1), NodeName(click)) << click;
}

TEST_F(GivenObjects, ObjectOrderKeepsTheMenuNodesAndPlatformsWhereTheGameNeedsThem) {
    const int cursor = Object_FindByName("oSelecionaFase");
    EXPECT_LT(Object_FindByName("oMenuFases"), cursor);
    // Object 61 is the last map node, so the cursor comes after all of the nodes as well as after
    // oMenuFases.
    EXPECT_LT(61, cursor);
    for (const char* platform : {"oPlataforma", "oPlataformaEspecial", "sPlataformaANTIGO", "oPlataformaANTIGA",
                                 "oPlataformaMovelHorizontal", "oPlataformaMovelHorizontalANTIGO"})
        EXPECT_LT(Object_FindByName(platform), Object_FindByName("oPlayer")) << platform;
}

TEST_F(GivenObjects, ObjectRecords) {
    struct Fact {
        const char* name;
        const char* sprite; // nullptr: none
        const char* mask;   // nullptr: from the sprite
        bool visible;
        int depth;
        const char* parent; // nullptr: none
        // Pairs of event type and subtype, in ascending order because that is how the loop below
        // gathers them. For type 4, a collision, the subtype is the other object's index: {4, 194}
        // on oPlayer is a hit with oMoeda, and {4, 186} on oPortal one with oPlayer.
        std::vector<std::pair<int, int>> events;
    };
    const std::vector<Fact> facts = {
        {"oPlayer", "sPlayer", "sPlayer", true, -1, nullptr,
         {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0}, {4, 194}, {7, 75}, {8, 0}}},
        {"oWall", "sWall", nullptr, false, -20, nullptr, {}},
        {"oPlataformaEspecial", "sPlataforma", nullptr, false, 1000001, "oWall", {{0, 0}, {3, 0}, {8, 0}}},
        {"oWater", "sWater", nullptr, false, -30, nullptr, {{0, 0}}},
        {"oMoeda", "sMoeda", nullptr, true, 0, nullptr, {{0, 0}, {2, 0}, {8, 0}}},
        {"oPortal", "sPortal", nullptr, true, 1, nullptr, {{0, 0}, {2, 0}, {2, 1}, {4, 186}, {7, 7}, {8, 0}}},
        {"oClock", nullptr, nullptr, true, -100010, nullptr, {{0, 0}, {2, 0}, {8, 0}}},
        {"oInimigoBoss1", "sSapo", nullptr, true, 0, "oInimigoComum",
         {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0}}},
        {"oTentaculoPolvo", "sTentaculoPolvo", nullptr, true, -2, nullptr, {{0, 0}, {3, 0}}},
        {"oLevelMemory", "sMemory", nullptr, true, 0, nullptr, {{0, 0}, {3, 0}, {6, 4}, {7, 7}, {8, 64}}},
        {"oLevel10", "sCastelo", nullptr, true, 0, nullptr, {{0, 0}, {3, 0}, {6, 4}, {8, 64}}},
        {"oFaseFinal", "sCasteloFinal", nullptr, true, 0, nullptr, {{0, 0}, {3, 0}, {6, 4}, {8, 64}}},
        {"oSelecionaFase", "sSelecionaFase", nullptr, true, -2, nullptr, {{0, 0}, {3, 0}}},
        {"oMenuFases", nullptr, nullptr, true, 999998, nullptr, {{0, 0}, {3, 0}, {7, 75}, {8, 0}, {8, 64}}},
        {"oTransicao", nullptr, nullptr, true, -1410065409, nullptr, {{0, 0}, {2, 0}, {2, 1}, {8, 0}, {8, 64}}},
        {"oHitIdioma", "sSelecionaIdioma", "sSelecionaIdioma", false, 0, nullptr, {}},
        {"oScreenResize", nullptr, nullptr, true, -1000000002, nullptr,
         {{0, 0}, {3, 0}, {3, 2}, {7, 4}, {7, 5}, {7, 75}, {8, 64}, {8, 77}}},
        {"oCarta", "sVerso", nullptr, true, 0, nullptr, {{0, 0}, {2, 0}, {2, 1}, {3, 0}, {6, 4}, {8, 0}, {8, 64}}},
        {"oHitMemoria", "sSelecionaCartaMemoria", nullptr, false, 0, nullptr, {}},
        {"oTextoCreditos", "sTextoCreditos", nullptr, true, 1000003, nullptr, {{0, 0}, {3, 0}}},
    };
    for (const Fact& fact : facts) {
        SCOPED_TRACE(fact.name);
        const CObject* object = Object_Get(Object_FindByName(fact.name));
        ASSERT_NE(object, nullptr);
        // An object without a sprite or mask stores -1, while one without a parent stores -100, so
        // the two kinds of absence must not be mixed up.
        EXPECT_EQ(object->spriteIndex, fact.sprite ? Sprite_Find(fact.sprite) : -1);
        EXPECT_EQ(object->maskIndex, fact.mask ? Sprite_Find(fact.mask) : -1);
        EXPECT_EQ((object->flags & CObject::kFlagVisible) != 0, fact.visible);
        EXPECT_EQ(object->depth, fact.depth);
        EXPECT_EQ(object->parentIndex, fact.parent ? Object_FindByName(fact.parent) : -100);
        std::vector<std::pair<int, int>> events;
        // EventSlots is only the upper bound for the subtype, and slots in between may be empty,
        // so null events are passed over. The full list is compared: an event too many fails like
        // a missing one.
        for (int type = 0; type < kEventTypeCount; ++type)
            for (int sub = 0; sub < object->EventSlots(type); ++sub)
                if (object->GetEvent(type, sub)) events.push_back({type, sub});
        EXPECT_EQ(events, fact.events);
    }
}

TEST_F(GivenObjects, OnlyTheTransitionsAndWeatherPersistAndNoObjectIsSolid) {
    const std::set<std::string> persistent = {"oTransicao", "oTransicaoANTIGA", "oTransicaoQUAD",
                                              "oObjetoTransicao", "oTempo",     "oClima"};
    for (int i = 0; i < Object_Count(); ++i) {
        const CObject* object = Object_Get(i);
        ASSERT_NE(object, nullptr) << i;
        // Works in both directions: the listed objects must have the flag and all others must lack
        // it.
        EXPECT_EQ((object->flags & CObject::kFlagPersistent) != 0, persistent.count(Object_GetName(i)) == 1)
            << Object_GetName(i);
        EXPECT_EQ(object->flags & CObject::kFlagSolid, 0u) << Object_GetName(i);
    }
}

// The code table is laid out as 48 scripts, 689 object events and 38 room entries, 775 in all. An
// index stored in the file means nothing but a position in this table, so names and indices have
// to follow the same order.
TEST_F(GivenObjects, TheCompiledCodeHas775NamesInObjectTypeSubtypeOrder) {
    const GameLinkRecord& link = game_->Game().link;
    ASSERT_EQ(link.functionCount, 775);
    for (int s = 0; s < 48; ++s) EXPECT_EQ(link.functions[s].name, "tsl_Script_" + std::string(Script_GetName(s)));
    // Indexed by event type number, so the order of the names matters: type 2 is Alarm and type 4
    // Collision.
    static const char* kTypes[] = {"Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse",
                                   "Other", "Draw", "KeyPress", "KeyRelease", "Trigger", "CleanUp"};
    // The number of the next expected entry. It starts after the scripts and runs on across
    // objects, types and subtypes, moving only for an event that exists. One event too many or too
    // few therefore shifts every later comparison.
    int code = 48;
    for (int i = 0; i < Object_Count(); ++i) {
        const CObject* object = Object_Get(i);
        for (int type = 0; type < kEventTypeCount; ++type)
            for (int sub = 0; sub < object->EventSlots(type); ++sub) {
                const CEvent* event = object->GetEvent(type, sub);
                if (!event) continue;
                ASSERT_NE(event->Code(), nullptr);
                EXPECT_EQ(event->Code()->index, code);
                // For example, alarm 0 of oPlayer is tsl_Object_oPlayer_Alarm_0.
                EXPECT_EQ(link.functions[code].name, std::string("tsl_Object_") + Object_GetName(i) + "_" +
                                                         kTypes[type] + "_" + std::to_string(sub));
                ++code;
            }
    }
    // 737 - 48 leaves the object events; the rooms take the entries from here to 774.
    EXPECT_EQ(code, 737); // 689 object events
    for (int r = 0; r < 38; ++r) EXPECT_EQ(link.functions[737 + r].name, "tsl_Room_" + std::string(Room_GetName(r)) + "_Create");
}

TEST_F(GivenObjects, FixedSpriteIndicesAndSizes) {
    const std::map<int, std::string> fixed = {{0, "sBlock"},   {1, "sBlockMemory"}, {2, "sBlockCastelo"},
                                              {3, "sBlockCasteloFinal"}, {7, "sOKMemory"}, {8, "sOKCastelo"},
                                              {9, "sOKCasteloFinal"}};
    // These sprites are tied to their numbers; the ones below are looked up by name and may sit at
    // any index.
    for (const auto& [index, name] : fixed) EXPECT_STREQ(Sprite_GetName(index), name.c_str());
    struct Size {
        const char* name;
        // The origin is in pixels from the sprite's top left corner. A centred one is half the
        // size rounded down: sJanela, 821 by 393, has 410 and 196. Others are centred on one axis
        // only, such as sTitle with 425 and 0.
        int width, height, originX, originY, frames;
    };
    const Size sizes[] = {
        {"sBlockMemory", 64, 128, 0, 64, 11},      {"sBlockCasteloFinal", 128, 64, 32, 0, 15},
        {"sMemory", 64, 128, 0, 64, 21},           {"sHUDMoedasEspeciais", 64, 64, 0, 0, 2},
        {"sBotaoContinue", 220, 53, 0, 0, 2},      {"sBotaoQuality", 220, 53, 0, 0, 3},
        {"sBotaoCreditos", 70, 70, 0, 0, 2},       {"sBotaoIngles", 136, 164, 0, 0, 2},
        {"sSelecionaIdioma", 136, 136, 0, 0, 1},   {"sJanela", 821, 393, 410, 196, 1},
        {"sTitle", 850, 274, 425, 0, 1},           {"sIntro", 960, 960, 480, 480, 1},
        {"sLogo", 243, 243, 121, 152, 60},         {"sNome", 124, 76, 62, 0, 64},
        {"sMoeda", 32, 32, 16, 16, 30},            {"sPortal", 64, 64, 32, 32, 60},
        {"sTextPower", 256, 151, 128, 151, 4},     {"sCoracaoExtra", 162, 162, 81, 81, 40},
        {"sSapo", 172, 172, 86, 143, 30},          {"sAguiaDescendo", 280, 280, 140, 140, 15},
        {"sPolvo", 464, 559, 232, 57, 30},         {"sTentaculoPolvo", 163, 384, 0, 0, 20},
        {"sAnimacaoStory1", 693, 365, 346, 182, 60}, {"sAnimacaoBoss1", 693, 365, 346, 182, 30},
        {"sTextoCreditos", 960, 960, 480, 0, 2},   {"sTelaAjuda", 960, 540, 480, 270, 8},
        {"sTextYouDidIt", 576, 151, 288, 75, 60},  {"sSplashWater", 128, 64, 64, 64, 60},
        {"sRaiosDeSol", 980, 980, 8, 64, 1},       {"sPoste2", 32, 128, 16, 16, 30},
        {"sVerso", 120, 180, 0, 0, 1},             {"sGlow", 350, 350, 175, 120, 1}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        const CSprite& r = Sprite(s.name);
        EXPECT_EQ(r.width, s.width);
        EXPECT_EQ(r.height, s.height);
        EXPECT_EQ(r.xOrigin, s.originX);
        EXPECT_EQ(r.yOrigin, s.originY);
        EXPECT_EQ(r.frameCount, s.frames);
    }
}

TEST_F(GivenObjects, MasksAndBoxes) {
    // Stored left, right, bottom, top in the record; read back as such.
    struct Box {
        const char* name;
        // The rows below give left, top, right, bottom, which is not the order of the record, so
        // take care when copying numbers from one to the other.
        int left, top, right, bottom;
        bool precise;
    };
    const Box boxes[] = {{"sSelecionaFase", 6, 3, 58, 62, false},  {"sSapoDano", 25, 40, 160, 134, false},
                         {"sAguia", 80, 85, 200, 190, false},       {"sTentaculoPolvo", 70, 16, 84, 96, false},
                         {"sInimigoComum", 0, 0, 63, 63, false},    {"sPolvo", 64, 52, 400, 450, true},
                         {"sPolvoDanoLeve", 64, 52, 400, 450, true}, {"sPolvoDano", 64, 52, 400, 450, true}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        const CSprite& r = Sprite(b.name);
        EXPECT_EQ(r.bboxLeft, b.left);
        EXPECT_EQ(r.bboxTop, b.top);
        EXPECT_EQ(r.bboxRight, b.right);
        EXPECT_EQ(r.bboxBottom, b.bottom);
        EXPECT_EQ(r.preciseCollision, b.precise);
        // Unpacked before MaskCount is asked, so that the count is that of the unpacked masks: one
        // for a precise sprite, none for a rectangle.
        r.UnpackMasks();
        EXPECT_EQ(r.MaskCount(), b.precise ? 1 : 0); // the octopus shares one mask among its frames
        // True for the rectangles whatever their frame count. A precise sprite has it only with a
        // single frame, so sPolvo with its 30 frames must read false.
        EXPECT_EQ(r.oneMaskPerFrame, !b.precise || r.frameCount == 1);
    }
    EXPECT_EQ(Sprite("sPlayer").yOrigin, 64);
    // With the origin on row 64, the player's box reaches 31 rows below it.
    EXPECT_EQ(Sprite("sPlayer").bboxBottom, 95);
    // Only the octopus is precise; every other sprite writes precise 0 (the runner's default is 1).
    for (int i = 0; i < Sprite_Count(); ++i)
        if (const std::string name = Sprite_GetName(i); name.rfind("sPolvo", 0) != 0) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. sPolvoDano is left out of the check, but sTentaculoPolvo, with the word
            // further in, has to be a rectangle too.
            EXPECT_FALSE(Sprite_Get(i)->preciseCollision) << name;
        }
    // Sprites tested under the mouse are rectangles.
    for (const char* name : {"sLevel", "sMemory", "sCastelo", "sInventory", "sVerso", "sSelecionaMenuPrincipal",
                             "sSelecionaRedesSociais", "sSelecionaConfirmacao", "sSelecionaCartaMemoria"})
        EXPECT_NE(Sprite(name).bboxMode, CSprite::kBoxAutomatic) << name;
}

// Builds the names from their parts: two characters by five suits by ten states give 100, and a
// third character adds seven states without suits. Tigre, Pulando and 2 make sPlayerTigrePulando2;
// with all parts empty the name is sPlayer itself.
TEST_F(GivenObjects, The107PlayerSpritesShareOneFrameSize) {
    const std::vector<std::string> suits = {"", "Macaco", "Tigre", "Abelha", "Tartaruga"};
    const std::vector<std::string> states = {"",       "Andando",  "Abaixado",  "Escada", "Nadando",
                                             "Pulando", "Caindo", "PuloDuplo", "Ganhou", "Perdeu"};
    std::vector<std::string> names;
    for (const char* character : {"", "2"})
        for (const std::string& suit : suits)
            for (const std::string& state : states) names.push_back("sPlayer" + suit + state + character);
    for (const char* state : {"", "Andando", "Abaixado", "Escada", "Nadando", "Pulando", "Caindo"})
        names.push_back(std::string("sPlayer") + state + "3");
    ASSERT_EQ(names.size(), 107u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Measured against sPlayer and not against numbers, so a new frame size passes as long as
        // all the sprites get it together.
        EXPECT_EQ(Sprite(name).width, Sprite("sPlayer").width);
        EXPECT_EQ(Sprite(name).height, Sprite("sPlayer").height);
    }
}

TEST_F(GivenObjects, BackgroundsFontsAndShaders) {
    for (const char* name :
         {"bCeu", "bCeu3", "bCeu4_neve", "bCeu6_Mar", "bCeu7", "bCeu8", "bParedeCastelo", "bColinasVerdes",
          "bColinasAmarelas", "bMontanhasVerdes", "bMontanhasAmarelas", "bColunasTrasCastelo", "bMoitasFrente",
          "bMoitasFrente2", "bColunasFrenteCastelo", "bIdioma", "bDificuldade", "bHowToPlay", "bMemoryGame",
          "bMemoryGameEffect", "bTilesMapa", "bTilesMapaElementos"})
        EXPECT_GE(Background_Find(name), 0) << name;
    // The fonts differ in what is fixed: fSmall has to be font 0, the other two just have to
    // exist.
    EXPECT_STREQ(Font_GetName(0), "fSmall");
    EXPECT_GE(Font_Find("fMedium"), 0);
    EXPECT_GE(Font_Find("fItens"), 0);
    const std::vector<FontRecord> fonts = ReadFonts(built_->form);
    // An assertion because the line height limit further down is worked out from this size.
    ASSERT_EQ(fonts[0].size, 24);
    for (const FontRecord& font : fonts) {
        SCOPED_TRACE(font.name);
        std::set<uint16_t> characters;
        for (size_t g = 0; g < font.glyphs.size(); ++g) {
            if (g) {
                // Strictly rising characters also rule out duplicates. The first glyph has none
                // before it, hence the test on g.
                EXPECT_LT(font.glyphs[g - 1].character, font.glyphs[g].character);
            }
            EXPECT_EQ(font.glyphs[g].height, font.glyphs[0].height); // every rectangle spans the line
            characters.insert(font.glyphs[g].character);
        }
        if (font.name == "fSmall") {
            EXPECT_LE(font.glyphs[0].height, 36); // lines at 1.5 x 24
        }
        // Every character here must have a glyph of its own, the accented letters in both cases.
        // The text is UTF-16, so each of them is one unit that can be looked up directly in the
        // set.
        for (const char16_t c : std::u16string_view(u" !?0123456789AZaz:áâãçéêíóôõúÁÂÃÇÉÊÍÓÔÕÚàü")) EXPECT_EQ(characters.count(c), 1u) << int(c);
    }
    const std::vector<ShaderRecordText> shaders = ReadShaders(built_->form);
    ASSERT_EQ(shaders.size(), 2u);
    std::map<std::string, std::vector<const char*>> uniforms = {{"shUnderWater", {"iResolution", "iGlobalTime", "texWater"}},
                                                                {"shGodRays", {"iResolution", "iGlobalTime"}}};
    for (const ShaderRecordText& shader : shaders) {
        SCOPED_TRACE(shader.name);
        // Must stop the test for an unknown shader: the [] below would add an empty entry for its
        // name, and the loop over the uniforms would then check nothing.
        ASSERT_EQ(uniforms.count(shader.name), 1u);
        // All six sources must have text, but only numbers 1, 3 and 5 are searched for the uniform
        // names.
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(shader.sources[i].empty()) << i;
        for (const char* uniform : uniforms[shader.name])
            for (int i = 1; i < 6; i += 2) EXPECT_NE(shader.sources[i].find(uniform), std::string::npos) << uniform;
        EXPECT_EQ(shader.attributes.size(), 3u);
    }
}

// Code built with the asset header uses its numbers directly, so the header and the file must
// agree on every index. For each kind the counts are compared first, as the loop alone would miss
// assets that the file has beyond the header's list. Looking up name i must then give i back,
// which also fails for a name used twice, since a lookup returns a single index.
TEST_F(GivenObjects, EveryAssetHeaderNameFindsItsIndexThroughTheRunner) {
    namespace ga = game_assets;
    ASSERT_EQ(Sprite_Count(), ga::sprite::kCount);
    for (int i = 0; i < ga::sprite::kCount; ++i) EXPECT_EQ(Sprite_Find(ga::sprite::kNames[i]), i);
    ASSERT_EQ(Object_Count(), ga::object::kCount);
    for (int i = 0; i < ga::object::kCount; ++i) EXPECT_EQ(Object_FindByName(ga::object::kNames[i]), i);
    ASSERT_EQ(Room_Count(), ga::room::kCount);
    for (int i = 0; i < ga::room::kCount; ++i) EXPECT_EQ(Room_Find(ga::room::kNames[i]), i);
    ASSERT_EQ(Background_Count(), ga::background::kCount);
    for (int i = 0; i < ga::background::kCount; ++i) EXPECT_EQ(Background_Find(ga::background::kNames[i]), i);
    ASSERT_EQ(Font_Count(), ga::font::kCount);
    for (int i = 0; i < ga::font::kCount; ++i) EXPECT_EQ(Font_Find(ga::font::kNames[i]), i);
    ASSERT_EQ(Script_Count(), ga::script::kCount);
    for (int i = 0; i < ga::script::kCount; ++i) EXPECT_EQ(Script_Find(ga::script::kNames[i]), i);
    // The loops go through the name tables only; these lines check a few of the named constants
    // themselves. The last, 37, is the final one of the 38 rooms.
    EXPECT_EQ(ga::sprite::sBlock, 0);
    EXPECT_EQ(ga::object::oPlayer, 186);
    EXPECT_EQ(ga::font::fSmall, 0);
    EXPECT_EQ(ga::room::room_level10, 37);
}
