// The graphics group's drawing builtins through the registry, as compiled code calls them: the
// registrar's order, names, flags and spellings, colour arithmetic, the outline rule, every
// missing-asset and refused-kind message, texture values and their coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/LoadedGame.h"
#include "support/RecordingDevice.h"

namespace {
using tarn::test::CallBuiltinNamed;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::ErrorCapture;
using tarn::test::HeldValue;

// Side of the blank pages. The expected texture coordinates are fractions of it: the frame at x 64
// starts at 64 / 256 = 0.25.
constexpr int kPage = 256;

// Loads a small game on a recording device, turns two of its three sprites into other kinds and
// registers the graphics builtins alone. Tests call the builtins by name and then look at the draw
// state, at the last error report, or through DrawKinds at what reached the device.
class GraphicsFunctions : public ::testing::Test {
protected:
    // The order matters: the pages and both loading passes come before Sprite_Get, which needs
    // loaded sprites, and the function table is emptied before the registrar runs so that indices
    // and counts belong to this group.
    GraphicsFunctions() {
        // sFrame: a 32 x 32 frame packed untrimmed at (64, 0); sVector and sSkeleton become those
        // kinds below; bBack uses the same entry.
        const TexturePageEntryDef frame{.x = 64, .y = 0, .width = 32, .height = 32, .cropWidth = 32,
                                        .cropHeight = 32, .frameWidth = 32, .frameHeight = 32};
        const SpriteDef sprite{.name = "sFrame", .width = 32, .height = 32, .frames = {0}};
        // Both copies keep frame 0 of the first record, so the three sprites differ by name here
        // and by kind after loading.
        SpriteDef vector = sprite, skeleton = sprite;
        vector.name = "sVector";
        skeleton.name = "sSkeleton";
        // The order of the records gives the indices the tests pass: sprite 0 is the bitmap, 1 the
        // vector, 2 the skeleton, and background 0 is the only background. Index 9 is therefore
        // missing in each group.
        game.Data() = GameDataBuilder()
                          .Header({})
                          .SpriteRecords({sprite, vector, skeleton})
                          .BackgroundRecords({BackgroundDef{.name = "bBack", .entry = 0}})
                          .TexturePageEntries({frame})
                          .TexturePages({TexturePageDef{.image = {1}}})
                          .Build();
        game.MakeBlankPages(kPage, kPage);
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        // The records carry no kind of their own, so it is set on the loaded sprites.
        Sprite_Get(1)->kind = CSprite::kKindVector;
        Sprite_Get(2)->kind = CSprite::kKindSkeleton;
        Function_Free();
        InitGraphicsFunctions();
        // The draw state is global, and colour or alpha set by an earlier test would otherwise
        // carry over.
        Draw_State() = DrawState{};
    }
    // This body runs before the members are destroyed, so batched draws are flushed while the
    // recording device still stands, and the two sprites are bitmaps again before the game that
    // owns them is torn down.
    ~GraphicsFunctions() override {
        GraphicsFlush();
        Function_Free();
        Draw_State() = DrawState{};
        Sprite_Get(1)->kind = Sprite_Get(2)->kind = CSprite::kKindBitmap;
    }
    // Copies the numbers of an array's first row. A value of another kind gives an empty list, so
    // a builtin that returned no array fails the comparison instead of being read as one.
    static std::vector<double> Reals(const HeldValue& array) {
        std::vector<double> out;
        if (array.Kind() != VALUE_ARRAY) return out;
        const RefArray& a = *array->arr;
        for (int i = 0; i < a.rows[0].length; ++i) out.push_back(a.rows[0].items[i].real);
        return out;
    }
    // The kinds of the draws that reached the device since the last call.
    std::vector<int> DrawKinds() {
        // Draws wait in the batch until a flush; without it the device would not have seen the
        // latest ones.
        GraphicsFlush();
        std::vector<int> kinds;
        for (const auto& c : scope.device.Draws()) kinds.push_back(c.a);
        // Forgetting what was read keeps the next call to draws made after this one.
        scope.device.Forget();
        return kinds;
    }
    // Place of a builtin in the function table. A name that was not registered fails the test with
    // that name in the message.
    static int Index(const char* name) {
        int id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        return id;
    }

    // Declared before the game so that it is constructed first and destroyed last; the game's
    // pages are made and released while it is in place.
    RecordingDeviceScope scope;
    LoadedGame game;
};

// Holds the registration order, since an entry's index follows from its place: families may not
// move, and no entry may be added or dropped between draw_getpixel and surface_create without
// these numbers changing.
TEST_F(GraphicsFunctions, DrawingFamiliesTakeTheirPlacesBetweenCaptureAndSurfaces) {
    // The 140 drawing entries, then the 35 legacy tiles, then the surfaces.
    const int first = Index("draw_getpixel"), surfaces = Index("surface_create");
    // The capture group ends directly before the first drawing entry, with nothing in between.
    EXPECT_EQ(Function_Get(first - 1)->name, std::string("screen_save_part"));
    EXPECT_EQ(surfaces - first, 140 + 35);
    // Offset 139 is the last of the 140 drawing entries, so the legacy tiles begin at offset 140.
    EXPECT_EQ(Function_Get(first + 139)->name, std::string("shader_enable_corner_id"));
    // A sample of names from successive families; comparing neighbours is enough, because a
    // strictly rising index in each pair orders the whole list.
    const std::vector<const char*> order = {"draw_getpixel", "draw_set_colour", "draw_set_blend_mode",
                                            "draw_clear", "draw_point", "draw_primitive_begin",
                                            "sprite_get_texture", "draw_set_font", "draw_self",
                                            "draw_background", "shader_enable_corner_id"};
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(Index(order[i - 1]), Index(order[i])) << order[i];

    // Every "colour" name is followed by its "color" twin with the same entry.
    int twins = 0;
    // The twin is looked for at exactly i + 1, so a pair must be registered side by side with the
    // "colour" spelling first.
    for (int i = first; i < surfaces; ++i) {
        std::string name = Function_Get(i)->name;
        const size_t at = name.find("colour");
        if (at == std::string::npos) continue;
        const BuiltinFunction& twin = *Function_Get(i + 1);
        // The replacement edits name in place and returns it: draw_set_colour becomes
        // draw_set_color, which must be the next entry's name.
        EXPECT_EQ(twin.name, name.replace(at, 6, "color"));
        EXPECT_EQ(twin.function, Function_Get(i)->function);
        EXPECT_EQ(twin.argumentCount, Function_Get(i)->argumentCount);
        EXPECT_EQ(twin.flag, Function_Get(i)->flag);
        ++twins;
    }
    // The count guards the loop itself: if the "colour" names vanished from the range, the checks
    // above would pass without comparing anything.
    EXPECT_EQ(twins, 28) << "make_colour's twin among them";
    // These shorter and American spellings are not wrappers; they share one function pointer with
    // make_colour_rgb.
    for (const char* name : {"make_colour", "make_color", "make_color_rgb"})
        EXPECT_EQ(Function_Get(Index(name))->function, Function_Get(Index("make_colour_rgb"))->function) << name;
}

// Pins the argument count and flag per name, because neither follows from the family: draw_point
// has flag 0 while draw_point_colour has 1, and draw_sprite 0 while draw_sprite_ext has 1.
TEST_F(GraphicsFunctions, FlagBytesAndArgumentCounts) {
    struct Case {
        const char* name;
        int arguments, flag;
    };
    const Case cases[] = {
        {"draw_set_blend_mode", 1, 1},  {"draw_set_colour_write_enable", 4, 1}, {"draw_set_alpha_test", 1, 0},
        {"draw_point", 2, 0},           {"draw_point_colour", 3, 1},            {"draw_healthbar", 11, 0},
        {"draw_path", 4, 0},            {"draw_set_circle_precision", 1, 1},    {"draw_vertex", 2, 1},
        {"texture_exists", 1, 1},       {"draw_text", 3, 0},                    {"draw_text_transformed", 6, 1},
        {"draw_text_ext_transformed_colour", 13, 1}, {"draw_sprite", 4, 0},     {"draw_sprite_ext", 9, 1},
        {"draw_sprite_general", 16, 1}, {"draw_background_general", 15, 1},     {"draw_background_tiled", 3, 0},
        {"collision_shape", 9, 1},      {"shader_enable_corner_id", 1, 1},      {"draw_clear_alpha", 2, 0},
    };
    for (const Case& c : cases) {
        const BuiltinFunction& f = *Function_Get(Index(c.name));
        EXPECT_EQ(f.argumentCount, c.arguments) << c.name;
        EXPECT_EQ(f.flag, c.flag) << c.name;
    }
}

// Registers the group a second time with layer mode on and compares the names in table order, so
// an entry's index does not depend on the mode of the game.
TEST_F(GraphicsFunctions, TheSameEntriesInLegacyAndLayerMode) {
    auto names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < Function_Count(); ++i) out.push_back(Function_Get(i)->name);
        return out;
    };
    // The names are copied into strings, so they survive the Function_Free below.
    const std::vector<std::string> legacy = names();
    game.Game().header.layerMode = true;
    Function_Free();
    InitGraphicsFunctions();
    // Layer mode is needed only while the registrar runs; it is switched back before the check so
    // that teardown meets the game as it was loaded.
    game.Game().header.layerMode = false;
    EXPECT_EQ(names(), legacy);
}

// Game colours keep red in the lowest byte: 255 + 128 * 256 = 33023.
TEST_F(GraphicsFunctions, ColourArithmetic) {
    struct Case {
        const char* name;
        std::vector<double> arguments;
        double result;
    };
    // Unusual inputs are part of the contract. A red of 256 is not masked and spills into green's
    // byte, giving 256. Hue runs over 255 steps, so 85 is a third of the circle, pure green. Black
    // has hue, saturation and value 0. Halfway from 0 to 255 is 127.5, which comes out as 0x80.
    // With t = 2, red is 255 - 510 = -255, which wraps to 0x01, and blue is 510, which wraps to
    // 0xFE.
    const std::vector<Case> cases = {
        {"make_colour_rgb", {255, 128, 0}, 33023},   {"make_color", {256, 0, 0}, 256},
        {"make_colour_hsv", {0, 255, 255}, 255},     {"make_color_hsv", {85, 255, 255}, 65280},
        {"colour_get_hue", {65280}, 85},             {"colour_get_value", {0}, 0},
        {"colour_get_saturation", {0}, 0},           {"colour_get_hue", {0}, 0},
        {"colour_get_red", {-1}, -1},                {"colour_get_green", {0x123456}, 0x34},
        {"colour_get_blue", {0x123456}, 0x12},       {"merge_colour", {0, 0xFFFFFF, 0.5}, 0x808080},
        {"merge_color", {0x0000FF, 0xFF0000, 2}, 0xFE0001}, // t not clamped: each channel wraps
    };
    for (const Case& c : cases) {
        std::vector<HeldValue> arguments(c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(CallNamed(c.name, arguments).Real(), c.result) << c.name;
    }
    // Alpha is set before the colour to show that setting a colour keeps the alpha byte.
    CallReal("draw_set_alpha", {0.5});
    CallReal("draw_set_colour", {255});
    // The state holds alpha, red, green, blue from the top byte down: 0.5 * 255 = 127.5 is cut to
    // 0x7F, and the game's red 0x0000FF moves to 0xFF0000.
    EXPECT_EQ(Draw_State().colour, 0x7FFF0000u);
    EXPECT_EQ(CallReal("draw_get_colour"), 255) << "never the alpha byte";
    // Alpha is read back from its byte, so 0.5 returns as 127 / 255, about 0.498.
    EXPECT_FLOAT_EQ(static_cast<float>(CallReal("draw_get_alpha")), 127.0f / 255);
}

// Each mode is read back as a pair of blend factors, the source in render state 6 and the
// destination in 7. Modes 0 and 7 both give 5 and 6, the pair for a mode outside 1 to 3.
TEST_F(GraphicsFunctions, BlendModesOutsideOneToThreeAreNormal) {
    struct Case {
        int mode, source, destination;
    };
    for (const Case c : {Case{1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {7, 5, 6}, {0, 5, 6}}) {
        CallReal("draw_set_blend_mode", {static_cast<double>(c.mode)});
        EXPECT_EQ(GR_RenderStates().GetRenderState(6), c.source) << c.mode;
        EXPECT_EQ(GR_RenderStates().GetRenderState(7), c.destination) << c.mode;
    }
}

// An outline argument of 0.4 tells the two rules apart: it is above zero, which is enough for the
// triangle and draw_roundrect_ext, but draw_rectangle and draw_roundrect still fill.
TEST_F(GraphicsFunctions, TriangleAndRoundRectExtOutlineAboveZero) {
    CallReal("draw_triangle", {0, 0, 10, 0, 0, 10, 0.4});
    CallReal("draw_rectangle", {20, 20, 30, 30, 0.4});
    CallReal("draw_roundrect_ext", {0, 0, 10, 10, 4, 4, 0.4});
    CallReal("draw_roundrect", {0, 0, 10, 10, 0.4});
    // One draw per call, in call order. Both outlined shapes arrive as kind 3; the filled
    // rectangle and round rectangle arrive as kinds 4 and 6.
    EXPECT_EQ(DrawKinds(), (std::vector<int>{3, 4, 3, 6}));
}

// Runs each builtin with an asset that is missing or of a kind it refuses, and looks for the
// message inside the report. None of these calls may leave a draw behind.
TEST_F(GraphicsFunctions, MissingAssetsAndRefusedKinds) {
    ErrorCapture errors;
    struct Case {
        const char* name;
        std::vector<double> arguments;
        const char* message;
    };
    // Checked apart from the table because the return value counts too: -1 stands for no texture.
    EXPECT_EQ(CallReal("sprite_get_texture", {2, 0}), -1) << "a skeleton sprite's texture";
    EXPECT_NE(errors.LastReport().find("sprite_get_texture: not supported for skeleton based sprites"),
              std::string::npos);
    // Vector sprite 1, sub-image 0, then the corners (0, 0), (1, 0), (1, 1), (0, 1) and alpha 1.
    const std::vector<double> pos = {1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1};
    // The first argument picks the failure: 9 exists nowhere, 1 is the vector sprite and 2 the
    // skeleton. Messages are matched to the letter, odd spellings included. New rows belong above
    // the last one, whose error is fatal.
    const std::vector<Case> cases = {
        {"draw_sprite", {9, 0, 0, 0}, "Trying to draw non-existing sprite."},
        {"draw_sprite_ext", {9, 0, 0, 0, 1, 1, 0, 0, 1}, "Trying to draw non-existing sprite."},
        {"draw_sprite_pos", {9, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1}, "Trying to draw non-existing sprite."},
        {"collision_shape", {9, 0, 0, 0, 0, 0, 0, 0, 0}, "Trying to draw non-existing sprite."},
        {"draw_background", {9, 0, 0}, "Trying to draw non-existing background."},
        {"draw_background_tiled_ext", {9, 0, 0, 1, 1, 0, 1}, "Trying to draw non-existing background."},
        {"draw_path", {9, 0, 0, 0}, "Trying to drawn non-existing path."},
        {"draw_sprite_pos", pos, "draw_sprite_pos: not supported for vector sprites"},
        {"draw_sprite_part", {1, 0, 0, 0, 4, 4, 0, 0}, "draw_sprite_part: not supported for vector sprites"},
        {"draw_sprite_part_ext", {2, 0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 1},
         "draw_sprite_part_ext: not supported for skeleton based sprites"},
        {"draw_sprite_general", {1, 0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1},
         "draw_sprite_general: not supported for vector sprites"},
        {"draw_sprite_general", {2, 0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1},
         "draw_sprite_general: not supported for skeleton based sprites"},
        {"sprite_get_texture", {9, 0}, "Trying to get texture from non-existing sprite."},
        {"sprite_get_uvs", {2, 0}, "sprite_get_uvs: not supported for vector sprites"},
        {"background_get_uvs", {9, 0}, "Trying to get texture from non-existing background."},
        {"font_get_texture", {9}, "trying to get texture from non-existing font"},
        {"texture_global_scale", {3}, "texture global scale needs to be a positive power of 2 integer (i.e. 1, "
                                      "2, 4, 8....)"},
        {"texture_global_scale", {0}, "texture global scale needs to be a positive power of 2 integer (i.e. 1, "
                                      "2, 4, 8....)"},
        {"draw_primitive_begin_texture", {4, 123456789}, "Illegal texture supplied."}, // fatal: the last
    };
    for (const Case& c : cases) {
        // Several neighbouring rows expect the same text, so the last error text is cleared before
        // each call.
        Error_SetLastText(nullptr);
        std::vector<HeldValue> arguments(c.arguments.begin(), c.arguments.end());
        CallNamed(c.name, arguments);
        EXPECT_NE(errors.LastReport().find(c.message), std::string::npos) << c.name << ": " << errors.LastReport();
    }
    // The refusals must come before anything is batched; DrawKinds flushes, so a waiting draw
    // would show up here.
    EXPECT_TRUE(DrawKinds().empty());
}

// Makes the same call in both modes. With layer mode on, index 2 is looked up among the sprites
// and reports nothing; with it off, the same index is a missing background. The silent call has to
// come first, as it expects an empty report.
TEST_F(GraphicsFunctions, BackgroundsAreSpriteFramesInLayerMode) {
    ErrorCapture errors;
    game.Game().header.layerMode = true;
    CallReal("draw_background", {2, 0, 0}); // no background 2, but a sprite 2
    game.Game().header.layerMode = false;
    EXPECT_EQ(errors.LastReport(), "");
    CallReal("draw_background", {2, 0, 0});
    EXPECT_NE(errors.LastReport().find("Trying to draw non-existing background."), std::string::npos);
}

// The frame spans x 64 to 96 and y 0 to 32 on a 256 page, which gives 0.25, 0, 0.375, 0.125. The
// last four numbers describe trimming: no offset, and the full width and height kept.
TEST_F(GraphicsFunctions, TextureCoordinatesOfFramesOnTheirPage) {
    const std::vector<double> frame = {0.25, 0, 0.375, 0.125, 0, 0, 1, 1};
    EXPECT_EQ(Reals(CallNamed("sprite_get_uvs", {0, 0})), frame);
    EXPECT_EQ(Reals(CallNamed("background_get_uvs", {0, 0})), frame);
    // Sub-image -1 is accepted and gives the one frame's texture value, a pointer; texture_get_uvs
    // turns it back into the same eight numbers.
    const HeldValue texture = CallNamed("sprite_get_texture", {0, -1});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(Reals(CallNamed("texture_get_uvs", {texture})), frame);
    EXPECT_EQ(CallNamed("texture_exists", {texture}).Real(), 0) << "a page entry is not a texture id";
    // A page entry reports width 1, like a value that is no texture at all.
    EXPECT_EQ(CallNamed("texture_get_width", {texture}).Real(), 1);
    // Compared with GR_Texture_Exists instead of a fixed 1, so this holds only that the builtin
    // agrees with the texture layer about a real page id.
    const HeldValue page = CallNamed("texture_exists", {LoadedGame::TextureId(0)});
    EXPECT_EQ(page.Real(), GR_Texture_Exists(LoadedGame::TextureId(0)) ? 1 : 0);
}

// Values a game could invent must not be followed as pointers or ids: they read as the whole of an
// untrimmed texture, of size 1 by 1, that does not exist.
TEST_F(GraphicsFunctions, MadeUpTextureValuesReadAsNoTexture) {
    const std::vector<double> defaults = {0, 0, 1, 1, 0, 0, 1, 1};
    ScriptValue far = MakeKind(VALUE_PTR);
    // The low 32 bits of this pointer equal a real page's id, since the added constant has none of
    // them set. Code that cut the pointer to 32 bits would take it for that page.
    far.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(0x7FFF00000000 + LoadedGame::TextureId(0)));
    for (const HeldValue& value : {HeldValue(123456789), HeldValue(20000), HeldValue(-5), HeldValue(far)}) {
        EXPECT_EQ(Reals(CallNamed("texture_get_uvs", {value})), defaults);
        EXPECT_EQ(CallNamed("texture_exists", {value}).Real(), 0);
        EXPECT_EQ(CallNamed("texture_get_width", {value}).Real(), 1);
        EXPECT_EQ(CallNamed("texture_get_height", {value}).Real(), 1);
    }
}

// A valid scale is stored without a report; a refused one leaves the stored 4 alone.
TEST_F(GraphicsFunctions, GlobalTextureScaleTakesPowersOfTwo) {
    ErrorCapture errors;
    CallReal("texture_global_scale", {4});
    EXPECT_EQ(errors.LastReport(), "");
    EXPECT_EQ(GR_Texture_GetGlobalScale(), 4);
    CallReal("texture_global_scale", {3});
    EXPECT_EQ(GR_Texture_GetGlobalScale(), 4) << "a refused scale changes nothing";
    // The scale is global and the fixture does not reset it, so it goes back to 1 here for later
    // tests.
    GR_Texture_SetGlobalScale(1);
}
} // namespace
