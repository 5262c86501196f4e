// The skeleton builtins called through the registry: every instance builtin without a skeleton
// (its answer, nothing changed), the same on a posed instance (track 0 resets image_index, track 1
// leaves it), attachments by name and from sprites, bones, the bounding polygons, the lists and
// their errors, and the four draws on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/DsMapRead.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"
#include "support/SkeletonGame.h"

namespace {
using namespace tarn::test;
using Args = std::vector<BuiltinArgument>;

// No sprite has this index, unlike sprite 1, which exists but has no skeleton. The builtins tell
// the two apart: the first clears an attachment, the second leaves it as it was.
constexpr double kMissingSprite = 99;

// Two instances of one object share the world: hero shows sprite 0, which is a skeleton, and plain
// shows sprite 1, which is not. The function registry is global, so it is emptied both before the
// builtins are added and after each test.
class SkeletonFunctions : public ::testing::Test {
protected:
    SkeletonFunctions() {
        // Emptying the registry first makes the indices start at 0, and the count of 30 then
        // covers the skeleton builtins alone.
        Function_Free();
        Graphics_AddSkeletonFunctions();
        world.AddObject(0, "oHero");
        hero = world.Spawn(0);
        hero->SetSpriteIndex(0);
        plain = world.Spawn(0);
        plain->SetSpriteIndex(1);
        map = DsMap_CreateWithValues(nullptr, 0);
        list = DS_AllocListSlot();
        // release() gives up the pointer, so from here on the slot in the list store holds the
        // list, and the tests reach it only through its index.
        DS_Lists().Store(list, MakeMem<CDS_List>().release());
    }
    ~SkeletonFunctions() override { Function_Free(); }

    // Gives the answer as text, so one table can mix reals and strings: a real -1 is compared as
    // "-1" and an empty string as "".
    std::string Call(const char* name, const Args& args, CInstance* self) {
        return CallBuiltinByName(name, args, self);
    }
    // An array result as "a, b, ..." (reals by %g, strings as they are).
    static std::string ArrayText(const HeldValue& value) {
        // A result of another kind becomes a readable text, so a wrong answer fails the comparison
        // instead of being followed as an array.
        if (value.Kind() != VALUE_ARRAY) return "not an array";
        std::string text;
        const ArrayRow& row = value->arr->rows[0];
        for (int i = 0; i < row.length; ++i) {
            const ScriptValue& item = row.items[i];
            char number[32];
            std::snprintf(number, sizeof number, "%g", item.real);
            // The separator goes before each item but the first. An array of 0 and an empty string
            // therefore reads "0, ", with the trailing space, which is how "no polygon" looks in
            // the tests below.
            text += (i ? ", " : "") + (item.Kind() == VALUE_STRING ? std::string(Value_GetStringText(item)) : number);
        }
        return text;
    }
    // Reads the items in list order, so the expected vectors check the order as well as the names.
    // Each item has to be a string.
    std::vector<std::string> ListTexts() const {
        std::vector<std::string> texts;
        const CDS_List* l = DS_Lists().Get(list);
        for (int i = 0; i < l->Size(); ++i)
            texts.push_back(Value_GetStringText(*l->GetValue(i)));
        return texts;
    }

    // Members are built in this order before the constructor body runs, which is why the body can
    // already spawn instances and store a list. They go in reverse order after the destructor
    // body.
    FreshContainers containers;
    SkeletonGame game;
    InstanceWorld world;
    ErrorCapture errors;
    CInstance* hero = nullptr;
    CInstance* plain = nullptr;
    int map = -1, list = -1;
};

// One call and the text it must answer. The tables run in order on one instance, so a row can
// depend on the rows above it.
struct Row {
    const char* name;
    Args args;
    const char* answer;
};

TEST_F(SkeletonFunctions, ThirtyRegisteredWithFlagOne) {
    // An assertion that ends the test, because the loop below asks for entries 0 to 29 and must
    // not run on a shorter registry.
    ASSERT_EQ(Function_Count(), 30);
    for (int i = 0; i < 30; ++i) {
        const char* name = nullptr;
        TRoutine function = nullptr;
        int argumentCount = 0, flag = 0;
        Function_GetInfo(i, &name, &function, &argumentCount, &flag);
        EXPECT_EQ(flag, 1) << name;
    }
}

TEST_F(SkeletonFunctions, WithoutASkeletonEachAnswersItsMissingValue) {
    const double m = map;
    const Row rows[] = {
        {"skeleton_animation_set", {"walk"}, "0"},
        {"skeleton_animation_set_ext", {"walk", 0.0}, "-1"},
        {"skeleton_animation_get", {}, ""},
        {"skeleton_animation_get_ext", {0.0}, ""},
        {"skeleton_animation_get_duration", {"walk"}, "0"},
        {"skeleton_animation_get_frames", {"walk"}, "0"},
        {"skeleton_animation_clear", {0.0}, "0"},
        {"skeleton_animation_get_frame", {0.0}, "0"},
        {"skeleton_animation_set_frame", {0.0, 3.0}, "0"},
        {"skeleton_animation_mix", {"walk", "wave", 0.5}, "-1"},
        {"skeleton_skin_set", {"red", 0.0}, "-1"},
        {"skeleton_skin_get", {0.0, 0.0}, ""},
        {"skeleton_attachment_set", {"arm", "arm"}, "-1"},
        {"skeleton_attachment_get", {"arm", 0.0}, ""},
        {"skeleton_attachment_create", {"x", 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0}, "-1"},
        {"skeleton_collision_draw_set", {1.0}, "-1"},
        {"skeleton_bone_data_get", {"arm", m}, "-1"},
        {"skeleton_bone_data_set", {"arm", m}, "-1"},
        {"skeleton_bone_state_get", {"arm", m}, "-1"},
        {"skeleton_bone_state_set", {"arm", m}, "-1"},
        {"skeleton_get_num_bounds", {}, "0"},
    };
    // Each row is called twice, on the instance without a skeleton and with no instance at all,
    // and both must give the same answer.
    for (const Row& r : rows) {
        // Starts from 3, not 0, so that a builtin which resets the index without having a skeleton
        // would be seen.
        plain->imageIndex = 3;
        EXPECT_EQ(Call(r.name, r.args, plain), r.answer) << r.name;
        EXPECT_EQ(plain->imageIndex, 3) << r.name;
        EXPECT_EQ(Call(r.name, r.args, nullptr), r.answer) << r.name << " without self";
    }
    // The setters must not have made a skeleton on the way, and the bone getters must have left
    // the map empty.
    EXPECT_EQ(plain->skeleton, nullptr);
    EXPECT_EQ(MapSize(map), 0);
    EXPECT_EQ(ArrayText(CallNamed("skeleton_get_minmax", {}, plain)), "0, 0, 0, 0");
    EXPECT_EQ(ArrayText(CallNamed("skeleton_get_bounds", {-1}, plain)), "0, ");
    // Here the instance does have a skeleton and only the index -1 is bad, yet the answer is the
    // same count of 0 and empty name.
    EXPECT_EQ(ArrayText(CallNamed("skeleton_get_bounds", {-1}, hero)), "0, ") << "a bad index";
}

TEST_F(SkeletonFunctions, TracksFramesSkinsAndImageIndex) {
    struct Step {
        Row call;
        float imageIndexBefore, imageIndexAfter;
    };
    // The steps build on each other. "wave" on track 1 keeps the index at 5, while the same call
    // on track 0 takes it from 4 to 0. A duration of 0.5 gives 15 frames, which is 30 per unit of
    // time. Setting frame 7 leaves image_index at 0 and the next step still reads 7, so the frame
    // is not taken from image_index. "blue" is not one of the skins: the call answers 1, but "red"
    // stays.
    const Step steps[] = {
        {{"skeleton_animation_get", {}, "walk"}, 0, 0},
        {{"skeleton_animation_set_ext", {"wave", 1.0}, "1"}, 5, 5},
        {{"skeleton_animation_get_ext", {1.0}, "wave"}, 5, 5},
        {{"skeleton_animation_get", {}, "walk"}, 5, 5},
        {{"skeleton_animation_set_ext", {"wave", 0.0}, "1"}, 4, 0},
        {{"skeleton_animation_set", {"walk"}, "1"}, 6, 0},
        {{"skeleton_animation_get_duration", {"wave"}, "0.5"}, 0, 0},
        {{"skeleton_animation_get_frames", {"wave"}, "15"}, 0, 0},
        {{"skeleton_animation_get_frames", {"run"}, "0"}, 0, 0},
        {{"skeleton_animation_set_frame", {0.0, 7.0}, "0"}, 0, 0},
        {{"skeleton_animation_get_frame", {0.0}, "7"}, 0, 0},
        {{"skeleton_animation_get_frame", {5.0}, "0"}, 0, 0},
        {{"skeleton_animation_clear", {1.0}, "0"}, 0, 0},
        {{"skeleton_animation_get_ext", {1.0}, ""}, 0, 0},
        {{"skeleton_animation_mix", {"walk", "wave", 0.25}, "1"}, 0, 0},
        {{"skeleton_skin_set", {"red", 0.0}, "1"}, 0, 0},
        {{"skeleton_skin_get", {0.0, 0.0}, "red"}, 0, 0},
        {{"skeleton_skin_set", {"blue", 0.0}, "1"}, 0, 0},
        {{"skeleton_skin_get", {0.0, 0.0}, "red"}, 0, 0},
        {{"skeleton_collision_draw_set", {1.0}, "1"}, 0, 0},
    };
    for (const Step& s : steps) {
        // Written before each step, so the value checked afterwards shows the effect of this call
        // and not of an earlier one.
        hero->imageIndex = s.imageIndexBefore;
        EXPECT_EQ(Call(s.call.name, s.call.args, hero), s.call.answer) << s.call.name;
        EXPECT_EQ(hero->imageIndex, s.imageIndexAfter) << s.call.name;
    }
    // The whole text is compared, so the unknown animation "run" is the only step that may write
    // to the error console; the unknown skin "blue" must stay silent.
    EXPECT_EQ(game.game.console.error.Text(), "WARNING: Could not find animation \"run\"\n");
    EXPECT_TRUE(hero->GetSkeletonInstance()->drawCollision);
}

TEST_F(SkeletonFunctions, AttachmentsBonesAndBounds) {
    const double m = map;
    // The order matters. The unknown name "ghost" keeps "arm" in the slot, the missing sprite
    // empties it, and setting "arm" again brings it back for the rows that follow. The hand's
    // state is set from the map that the row before has filled, and 999 is a map that does not
    // exist, hence the 0.
    const Row rows[] = {
        {"skeleton_attachment_get", {"arm", 0.0}, "arm"},
        {"skeleton_attachment_set", {"arm", "ghost"}, "1"},
        {"skeleton_attachment_get", {"arm", 0.0}, "arm"},
        {"skeleton_attachment_set", {"arm", 1.0}, "1"}, // "box" has no frames: nothing made, nothing set
        {"skeleton_attachment_get", {"arm", 0.0}, "arm"},
        {"skeleton_attachment_set", {"arm", kMissingSprite}, "1"},
        {"skeleton_attachment_get", {"arm", 0.0}, ""},
        {"skeleton_attachment_set", {"arm", "arm"}, "1"},
        {"skeleton_attachment_get", {"arm", 0.0}, "arm"},
        {"skeleton_attachment_create", {"x", 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0}, "-1"},
        {"skeleton_attachment_create", {"x", kMissingSprite, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0}, "-1"},
        {"skeleton_attachment_create", {"x", 1.0, -1.0, 0.0, 0.0, 1.0, 1.0, 0.0}, "-1"},
        {"skeleton_bone_data_get", {"arm", m}, "1"},
        {"skeleton_bone_data_get", {"tail", m}, "0"},
        {"skeleton_bone_data_set", {"arm", 999.0}, "0"},
        {"skeleton_bone_state_get", {"hand", m}, "1"},
        {"skeleton_bone_state_set", {"hand", m}, "1"},
        {"skeleton_get_num_bounds", {}, "1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Call(r.name, r.args, hero), r.answer) << r.name << " " << r.args.size();
    // Compared whole, so neither the unknown name "ghost" nor the missing sprite may add a message
    // of its own.
    EXPECT_EQ(errors.Output(), "ERROR: Sprite 'box' is not valid for use as an attachment\n"
                                               "ERROR: Sprite 'box' is not valid for use as an attachment\n");
    EXPECT_EQ(MapText(map, "parent"), "arm") << "the hand's state went into the map";

    // Updates the pose at a known position, (10, 20), before the bounds and the extents are read
    // from it.
    hero->GetSkeletonInstance()->Update({.x = 10, .y = 20});
    const std::string bounds = ArrayText(CallNamed("skeleton_get_bounds", {0}, hero));
    EXPECT_EQ(bounds.substr(0, 7), "4, hit,") << bounds;
    // The array holds the vertex count, the polygon's name and an x and y for each vertex. With 4
    // vertices that is 2 + 8 = 10 items, so 9 commas.
    EXPECT_EQ(std::count(bounds.begin(), bounds.end(), ','), 9) << bounds;
    // The skeleton has one polygon, so index 1 is the first one past the end.
    EXPECT_EQ(ArrayText(CallNamed("skeleton_get_bounds", {1}, hero)), "0, ");
    float minX, minY, maxX, maxY;
    // Ends the test when there are no extents, because the four floats have no value until this
    // call fills them.
    ASSERT_TRUE(hero->GetSkeletonInstance()->GetMinMax(minX, minY, maxX, maxY));
    char box[96];
    // Uses the same "%g" and separators as ArrayText, so equal floats give equal text.
    std::snprintf(box, sizeof box, "%g, %g, %g, %g", minX, minY, maxX, maxY);
    EXPECT_EQ(ArrayText(CallNamed("skeleton_get_minmax", {}, hero)), box);
    // The comparison above would also hold if both sides were four zeros; this rules that out.
    EXPECT_LT(minX, maxX);
}

// These builtins take a sprite index and a list, not an instance, so self is null throughout. They
// answer -1 whether they succeed or fail, and only the list's contents or the error text tell
// which it was.
TEST_F(SkeletonFunctions, ListsAndTheirErrors) {
    const double l = list;
    EXPECT_EQ(Call("skeleton_animation_list", {0.0, l}, nullptr), "-1");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"walk", "wave", "still"}));
    // Emptied between the calls, so each comparison sees the entries of one builtin only.
    DS_Lists().Get(list)->Clear();
    EXPECT_EQ(Call("skeleton_skin_list", {0.0, l}, nullptr), "-1");
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"default", "red"}));
    DS_Lists().Get(list)->Clear();
    EXPECT_EQ(Call("skeleton_slot_data", {0.0, l}, nullptr), "-1");
    EXPECT_EQ(DS_Lists().Get(list)->Size(), 3);

    struct Case {
        const char* name;
        double sprite, list;
        const char* error;
    };
    // The first three cases pass a valid list with a sprite that is no skeleton or does not exist.
    // The last two pass the skeleton sprite, so the error can only come from the list index.
    const Case cases[] = {
        {"skeleton_animation_list", 1, l, "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_skin_list", kMissingSprite, l, "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", 1, l, "skeleton_slot_map: Sprite is not a Skeleton"},
        {"skeleton_animation_list", 0, 999, "Data structure with index does not exist."},
        {"skeleton_slot_data", 0, -1, "Data structure with index does not exist."},
    };
    for (const Case& c : cases) {
        std::string answer;
        // MessageOf hands back the error text, so the lambda stores the builtin's own answer in a
        // variable outside it. The check for "-1" then shows that the call returned after raising
        // the error.
        EXPECT_EQ(errors.MessageOf([&] { answer = Call(c.name, {c.sprite, c.list}, nullptr); }), c.error) << c.name;
        EXPECT_EQ(answer, "-1") << c.name;
    }
}

TEST_F(SkeletonFunctions, TheDrawsPutTheSkeletonOnScreen) {
    RunnerDevice& device = game.device;
    ASSERT_TRUE(device.Ok());
    // Without blending, a drawn pixel does not mix with the black behind it, so its colour can be
    // compared exactly.
    device.Blend(false);
    // The mask drops the alpha byte, so only the three colour channels have to match.
    const auto red = [&](int x, int y) { return (device.Read(x, y, 1, 1)[0] & 0xFFFFFF) == 0xFF0000; };
    struct Case {
        const char* name;
        Args args;
    };
    const double id = hero->id;
    // The body region about the root, 5 right of the position, from y - 8 to y + 8.
    const Case cases[] = {
        {"draw_skeleton", {0.0, "walk", "default", 0.0, 32.0, 32.0, 1.0, 1.0, 0.0, 16777215.0, 1.0}},
        {"draw_skeleton_time", {0.0, "walk", "default", 0.0, 32.0, 32.0, 1.0, 1.0, 0.0, 16777215.0, 1.0}},
        {"draw_skeleton_instance", {id, "walk", "default", 0.0, 32.0, 32.0, 1.0, 1.0, 0.0, 16777215.0, 1.0}},
    };
    // Drawn at (32, 32), the body lies about x = 37 and covers y from 24 to 40, so (37, 34) must
    // be red and the distant (5, 60) must not. The answer is -1 even when something is drawn,
    // which is why the pixels are read.
    for (const Case& c : cases) {
        device.Clear(0xFF000000);
        EXPECT_EQ(Call(c.name, c.args, hero), "-1") << c.name;
        EXPECT_TRUE(red(37, 34)) << c.name << std::hex << " " << device.Read(37, 34, 1, 1)[0];
        EXPECT_FALSE(red(5, 60)) << c.name;
    }

    device.Clear(0xFF000000);
    // The same calls again, with the first argument naming something without a skeleton: plain's
    // id for the instance draw, sprite 1 for the others. The screen is not cleared between them,
    // so the one pixel check below covers these and the two calls after the loop.
    for (const Case& c : cases) {
        Args other = c.args;
        other[0] = c.name == std::string("draw_skeleton_instance") ? double(plain->id) : 1.0;
        EXPECT_EQ(Call(c.name, other, hero), "-1") << c.name;
    }
    EXPECT_EQ(Call("draw_skeleton", {kMissingSprite, "walk", "default", 0.0, 32.0, 32.0, 1.0, 1.0, 0.0, 16777215.0, 1.0},
                   hero),
              "-1");
    EXPECT_EQ(Call("draw_skeleton_instance", {12345.0, "", "", 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 16777215.0, 1.0}, hero),
              "-1");
    EXPECT_FALSE(red(37, 34)) << "a sprite that is not a skeleton draws nothing";
    // Searched for within the text instead of compared whole, since two different warnings are
    // expected on this console.
    EXPECT_NE(game.game.console.error.Text().find("skeleton_draw_instance: specified instance " +
                                                  std::to_string(plain->id) + " does not have skeleton data\n"),
              std::string::npos)
        << game.game.console.error.Text();
    EXPECT_NE(game.game.console.error.Text().find(
                  "skeleton_draw_instance: could not find specified instance 12345\n"),
              std::string::npos);

    device.Clear(0xFF000000);
    Draw_SetColour(0xFFFFFF); // the outlines take the draw colour
    EXPECT_EQ(Call("draw_skeleton_collision", {0.0, "walk", 0.0, 32.0, 32.0, 1.0, 1.0, 0.0, 16777215.0}, nullptr), "-1");
    // Reads the 64 by 64 block at the top left, which has the drawing position (32, 32) at its
    // centre.
    std::vector<uint32_t> screen = device.Read(0, 0, 64, 64);
    // Only asks for more than 4 pixels that are not black, so the test does not depend on exactly
    // where the lines fall.
    EXPECT_GT(std::count_if(screen.begin(), screen.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 4)
        << "the outlines";
}
} // namespace
