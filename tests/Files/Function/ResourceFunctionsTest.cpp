// The resource group called by name in a builder-made game: the answers for missing assets, the
// path, script and time-line builtins, object parents and event clearing, room records, asset
// lookup, the sprite and background queries and setters, and the registration in both modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;
using tarn::test::HeldValue;

// Asks the registry by name only; the id found is not used.
bool Registered(const char* name) {
    int id = -1;
    return Function_Find(name, &id);
}

// Each test builds its own game data, so loading is a separate step here. Code bodies made with
// game.Code or game.Logger must exist before Load, since the data refers to them by index.
class ResourceFunctions : public ::testing::Test {
protected:
    // Registration follows the load because the set of rows depends on the loaded header. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Load(std::vector<uint8_t> data) {
        ASSERT_TRUE(game.Load(std::move(data)));
        Function_Free();
        InitResourceFunctions();
    }
    ~ResourceFunctions() override { Function_Free(); }

    EventGame game;
    ErrorCapture errors;
};

// The game has no assets, so index 3 names nothing in any table. The answers differ from one
// builtin to the next and have no common rule: sprite_exists gives 0 but sprite_get_precise -1,
// font_get_size 0 but font_get_first -1, and names give "<undefined>". Scripts may depend on each
// of them, so a shared default would change behaviour. font_get_dynamic_texture_size takes no
// asset and answers 1024.
TEST_F(ResourceFunctions, MissingAssetsAnswerWithTheirOwnValues) {
    Load(GameDataBuilder().Header({}).Build());
    struct Case {
        const char* name;
        std::vector<double> args;
        std::string answer;
    };
    const Case cases[] = {
        {"sprite_get_width", {3}, "-1"},       {"sprite_get_precise", {3}, "-1"},
        {"sprite_exists", {3}, "0"},           {"sprite_get_name", {3}, "<undefined>"},
        {"background_get_transparent", {3}, "-1"}, {"background_get_width", {-1}, "-1"},
        {"font_get_size", {3}, "0"},           {"font_get_first", {3}, "-1"},
        {"font_get_name", {3}, "<undefined>"}, {"sound_get_kind", {3}, "-1"},
        {"sound_get_preload", {3}, "0"},       {"path_get_length", {3}, "-1"},
        {"path_get_closed", {3}, "0"},         {"path_name", {3}, "<undefined>"},
        {"path_get_point_x", {3, 0}, "-1"},    {"timeline_size", {3}, "-1"},
        {"timeline_max_moment", {3}, "-1"},    {"object_get_depth", {3}, "-1"},
        {"object_get_solid", {3}, "0"},        {"object_is_ancestor", {3, 0}, "0"},
        {"room_get_name", {3}, "<undefined>"}, {"script_get_text", {3}, ""},
        {"font_get_dynamic_texture_size", {}, "1024"},
    };
    for (const Case& c : cases) {
        std::vector<tarn::test::BuiltinArgument> args(c.args.begin(), c.args.end());
        EXPECT_EQ(CallBuiltinByName(c.name, args), c.answer) << c.name;
    }
    EXPECT_EQ(errors.LastMessage(), "") << "getters raise nothing";
}

// The path has two legs of 10, from (0,0) to (10,0) to (10,10), so its length is 20 and position
// 0.5 lies at 10.
TEST_F(ResourceFunctions, PathsAndTheirMessages) {
    Load(GameDataBuilder().Header({}).Paths(
        {PathDef{.name = "pLine", .points = {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}}}}).Build());
    EXPECT_EQ(CallReal("path_get_number", {0}), 3);
    // Index 10 is past the three points of an existing path, which gives a default point at 0 with
    // speed 1. A missing path answers -1 for the same query.
    EXPECT_EQ(CallReal("path_get_point_speed", {0, 10}), 1) << "the default point";
    EXPECT_EQ(CallReal("path_get_point_x", {0, 10}), 0);
    EXPECT_EQ(CallReal("path_get_point_x", {0, 1}), 10);
    EXPECT_EQ(CallReal("path_get_length", {0}), 20);
    EXPECT_EQ(CallReal("path_get_time", {0, 0.5}), 10);

    // The failed call answers 0, which is also the index of a real path, so only the message
    // reveals the failure. The successful copy takes the next free index, 1.
    EXPECT_EQ(CallReal("path_duplicate", {9}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to duplicate non-existing path.");
    const double copy = CallReal("path_duplicate", {0});
    EXPECT_EQ(copy, 1);
    // The copy starts with three points, and appending path 0 adds its three again, making 6. The
    // two calls after it show that a missing target and a missing source have different messages.
    CallReal("path_append", {copy, 0});
    EXPECT_EQ(CallReal("path_get_number", {copy}), 6);
    CallReal("path_append", {9, 0});
    EXPECT_EQ(errors.LastMessage(), "Appending to non-existing path.");
    CallReal("path_append", {0, 9});
    EXPECT_EQ(errors.LastMessage(), "Appending a non-existing path.");
    // Both indices exist here; assigning a path to itself is what gets refused.
    CallReal("path_assign", {0, 0});
    EXPECT_EQ(errors.LastMessage(), "Error assigning a path.");
    EXPECT_EQ(CallReal("path_delete", {9}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to delete non-existing path.");
    // Precision has an upper limit, so 20 is stored as 8.
    CallReal("path_set_precision", {0, 20});
    EXPECT_EQ(CallReal("path_get_precision", {0}), 8);
    // Comes last because it empties the path that the checks above measure.
    CallReal("path_clear_points", {0});
    EXPECT_EQ(CallReal("path_get_number", {0}), 0);
}

// An existing time line without moments has a largest moment of 0, unlike a missing one, which
// answers -1.
TEST_F(ResourceFunctions, TimeLineMoments) {
    Load(GameDataBuilder().Header({}).TimeLines({TimeLineDef{.name = "tEmpty"}}).Scripts(
        {ScriptDef{.name = "scrA"}, ScriptDef{.name = "scrB"}}).Build());
    EXPECT_EQ(CallReal("timeline_max_moment", {0}), 0);
    // Two scripts on step 5 share one moment, and step 2 adds a second, so the size is 2 after
    // three calls. Step 2 is added last on purpose: the largest moment is still 5, whatever the
    // order of adding.
    CallReal("timeline_moment_add_script", {0, 5, 0});
    CallReal("timeline_moment_add_script", {0, 5, 1});
    CallReal("timeline_moment_add_script", {0, 2, 0});
    EXPECT_EQ(CallReal("timeline_size", {0}), 2) << "one moment per step";
    EXPECT_EQ(CallReal("timeline_max_moment", {0}), 5);
    EXPECT_EQ(CallReal("timeline_delete", {4}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to delete non-existing timeline.");
    // The deprecated builtin writes its notice to the error console and not as an error message,
    // so the text is looked up there.
    CallReal("timeline_moment_add", {0, 1, 1});
    EXPECT_NE(game.Game().console.error.Text().find("timeline_moment_add :: deprecated function\n"),
              std::string::npos);
}

// script_execute takes the script index followed by the script's arguments. Of the 20 given, the
// first 15 reach the body and the rest are dropped, so the last one seen is 15 and the result is
// 15 * 2 = 30.
TEST_F(ResourceFunctions, ScriptExecutePassesAtMostFifteenArguments) {
    int seenCount = -1;
    double lastSeen = 0;
    // The body records what the VM hands it. Reading argument seenCount - 1 requires at least one
    // argument, which the call below provides.
    const int body = game.Code("tsl_Script_scrCount", [&](CInstance*, CInstance*, ScriptValue& result, int,
                                                          ScriptValue**) {
        seenCount = VMArgCount();
        lastSeen = VMArgument(seenCount - 1)->real;
        result = MakeReal(seenCount * 2);
    });
    Load(GameDataBuilder().Header({}).Scripts({ScriptDef{.name = "scrCount", .code = body}}).Build());
    // The scripts are prepared after the load and before the first script_execute.
    ASSERT_TRUE(Script_Prepare());
    // The leading 0 is the script's index; the loop then adds the values 1 to 20, so each
    // argument's value equals its position.
    std::vector<HeldValue> args{0};
    for (int i = 1; i <= 20; ++i)
        args.emplace_back(i);
    EXPECT_EQ(CallNamed("script_execute", args).Real(), 30);
    EXPECT_EQ(seenCount, 15);
    EXPECT_EQ(lastSeen, 15);

    // A bad index and an empty argument list end the same way: an undefined result and the same
    // message.
    EXPECT_EQ(CallNamed("script_execute", {-1}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(errors.LastMessage(), "Trying to execute non-existing script.");
    EXPECT_EQ(CallNamed("script_execute", {}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(errors.LastMessage(), "Trying to execute non-existing script.");
}

// An error caught while the script ran (catch mode, as a debugger's watch runs code) is shown
// once, after the run, as an error the game goes on after; the result is what the script had set.
TEST_F(ResourceFunctions, ScriptExecuteShowsTheErrorItsScriptLeftPending) {
    // The result is set before the errors are raised, so the test can see that it survives them.
    // Two different faults are raised to show which one is kept.
    const int body = game.Code("tsl_Script_scrFault", [](CInstance*, CInstance*, ScriptValue& result, int,
                                                          ScriptValue**) {
        result = MakeReal(7);
        RaiseError("fault %d", 1);
        RaiseError("fault %d", 2);
    });
    // A second script that raises nothing, used to check that the first script's error is gone by
    // the next run.
    const int quiet = game.Code("tsl_Script_scrQuiet", [](CInstance*, CInstance*, ScriptValue& result, int,
                                                           ScriptValue**) { result = MakeReal(3); });
    Load(GameDataBuilder().Header({}).Scripts({ScriptDef{.name = "scrFault", .code = body},
                                               ScriptDef{.name = "scrQuiet", .code = quiet}}).Build());
    ASSERT_TRUE(Script_Prepare());
    // Catch mode is global state. It is switched on only after loading and preparing, and switched
    // off at the end so that later tests raise errors in the usual way.
    Error_State().catchMode = true;
    double result = 0;
    // MessageOf runs the call and gives the message shown during it, while the lambda stores the
    // result in a local. One run therefore yields both the message and the value.
    EXPECT_EQ(errors.MessageOf([&] { result = CallNamed("script_execute", {0}).Real(); }), "fault 1")
        << "the first error the run raised, shown once and not as a fatal one";
    EXPECT_EQ(result, 7);
    EXPECT_EQ(errors.MessageOf([&] { result = CallNamed("script_execute", {1}).Real(); }), "")
        << "nothing left pending for the next run";
    EXPECT_EQ(result, 3);
    Error_State().catchMode = false;
}

// At the start oB (1) is a child of oA (0), and oC (2) stands alone.
TEST_F(ResourceFunctions, ParentsRefuseCyclesAndMissingObjects) {
    Load(GameDataBuilder().Header({}).Objects(
        {ObjectDef{.name = "oA"}, ObjectDef{.name = "oB", .parent = 0}, ObjectDef{.name = "oC"}}).Build());
    CallReal("object_set_parent", {0, 0});
    EXPECT_EQ(errors.LastMessage(), "") << "an object as its own parent changes nothing";
    EXPECT_EQ(CallReal("object_is_ancestor", {0, 0}), 0);
    // oB already descends from oA, so making it the parent of oA would close a loop and a walk up
    // the chain would never end. The call is refused and oA stays without a parent.
    CallReal("object_set_parent", {0, 1});
    EXPECT_EQ(errors.LastMessage(), "Creating a cycle in the parent relation.");
    EXPECT_LT(CallReal("object_get_parent", {0}), 0);
    EXPECT_EQ(CallReal("object_get_parent", {1}), 0);
    // Object 7 does not exist. After this refusal the same object takes parent 1, which makes the
    // chain oC, oB, oA, and so oA counts as an ancestor of oC across two steps.
    CallReal("object_set_parent", {2, 7});
    EXPECT_EQ(errors.LastMessage(), "Setting a non-existing parent.");
    CallReal("object_set_parent", {2, 1});
    EXPECT_EQ(CallReal("object_is_ancestor", {2, 0}), 1);
    // The object keeps a pointer to its parent, and the setter has to update that link as well as
    // what the getter answers.
    EXPECT_EQ(Object_Get(2)->parent, Object_Get(1));
    // Any negative index given here is not kept as it is: -5 removes the parent, and the getter
    // then answers -1.
    CallReal("object_set_parent", {2, -5});
    EXPECT_EQ(CallReal("object_get_parent", {2}), -1);

    CallReal("object_set_solid", {2, 1});
    CallReal("object_set_depth", {2, -40});
    EXPECT_EQ(CallReal("object_get_solid", {2}), 1);
    EXPECT_EQ(CallReal("object_get_depth", {2}), -40);
    EXPECT_EQ(game.World().Spawn(2)->depth, -40) << "instances bound afterwards take it";
    EXPECT_EQ(CallReal("object_delete", {9}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to delete non-existing object.");
}

TEST_F(ResourceFunctions, EventClearStopsTheEventsCode) {
    const int step = game.Logger("step");
    Load(GameDataBuilder().Header({}).Objects({ObjectDef{.name = "oA", .events = {{3, 0, step}}}}).Build());
    // Checked first, so that the null after the clear comes from the clear and not from an event
    // that was never bound.
    ASSERT_NE(Object_Get(0)->GetEvent(3, 0), nullptr);
    CallReal("object_event_clear", {0, 3, 0});
    // The code lookup and the HasEvent query must agree once the event is cleared.
    EXPECT_EQ(Object_Get(0)->GetEvent(3, 0), nullptr);
    EXPECT_FALSE(Object_Get(0)->HasEvent(3, 0));
}

TEST_F(ResourceFunctions, RoomRecordsReachTheRoomWhenItNextStarts) {
    Load(GameDataBuilder().Header({}).Backgrounds({"bTiles"}).Rooms({RoomDef{.name = "rOne"}}).Build());
    CallReal("room_set_width", {0, 1234});
    EXPECT_EQ(Room_Get(0)->width, 1234);
    // A room copied from the changed one must carry the new width, so the setter has to write to
    // the fields that CopyFrom reads.
    CRoom copy;
    copy.CopyFrom(Room_Get(0), false);
    EXPECT_EQ(copy.width, 1234);

    // Positions are stored as whole numbers with the fraction cut off: 10.9 becomes 10 and 20.2
    // becomes 20. The builtin answers the id held in the new record.
    const double id = CallReal("room_instance_add", {0, 10.9, 20.2, 0});
    // This reference points into the records' list, so it must not be used after
    // room_instance_clear empties that list below.
    const RoomInstanceRecord& record = Room_Get(0)->Records()->instances.back();
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(record.x, 10);
    EXPECT_EQ(record.y, 20);
    EXPECT_EQ(CallReal("room_instance_add", {5, 0, 0, 0}), -1);
    CallReal("room_instance_clear", {0});
    EXPECT_TRUE(Room_Get(0)->Records()->instances.empty());

    // The last argument is the alpha, which ends up in the top byte of the colour. A value of 2 is
    // limited to 1 and gives 0xFF; 0.5 gives 0.5 * 255 = 127.5, cut to 127, or 0x7F. The other
    // three bytes stay white.
    CallReal("room_tile_add_ext", {0, 0, 0, 0, 8, 8, 0, 0, 0, 1, 1, 2});
    EXPECT_EQ(Room_Get(0)->Records()->tiles.back().colour, 0xFFFFFFFFu);
    CallReal("room_tile_add_ext", {0, 0, 0, 0, 8, 8, 0, 0, 0, 1, 1, 0.5});
    EXPECT_EQ(Room_Get(0)->Records()->tiles.back().colour, 0x7FFFFFFFu);
    // Room 0 exists and background 5 does not, so the message is about the background. A missing
    // room answers -1 as well, as shown above for instances.
    EXPECT_EQ(CallReal("room_tile_add", {0, 5, 0, 0, 8, 8, 0, 0, 0}), -1);
    EXPECT_EQ(errors.LastMessage(), "Background does not exist.");
    CallReal("room_tile_clear", {0});
    EXPECT_TRUE(Room_Get(0)->Records()->tiles.empty());
    EXPECT_EQ(CallReal("room_duplicate", {7}), -1);
}

// The name sShared belongs to both sprite 0 and object 0. Its index is 0 either way, so only the
// type shows which table was searched first. Objects have type 0, rooms 3 and paths 5, and an
// unknown name gives -1 from both builtins.
TEST_F(ResourceFunctions, AssetLookupInBothOrders) {
    Load(GameDataBuilder()
             .Header({})
             .Sprites({"sShared"})
             .Objects({ObjectDef{.name = "sShared"}, ObjectDef{.name = "oOnly"}})
             .Rooms({RoomDef{.name = "rRoom"}})
             .Paths({PathDef{.name = "pPath"}}).Build());
    EXPECT_EQ(CallBuiltinByName("asset_get_index", {std::string("oOnly")}), "1");
    EXPECT_EQ(CallBuiltinByName("asset_get_type", {std::string("sShared")}), "0") << "objects first";
    EXPECT_EQ(CallBuiltinByName("asset_get_index", {std::string("sShared")}), "0");
    EXPECT_EQ(CallBuiltinByName("asset_get_type", {std::string("rRoom")}), "3");
    EXPECT_EQ(CallBuiltinByName("asset_get_type", {std::string("pPath")}), "5");
    EXPECT_EQ(CallBuiltinByName("asset_get_type", {std::string("nothing")}), "-1");
    EXPECT_EQ(CallBuiltinByName("asset_get_index", {std::string("nothing")}), "-1");
}

// One instance draws the sprite and is deactivated; the other uses it only as its mask and stays
// active. The setter must mark the first for a new bounding box, even though it is not in play.
TEST_F(ResourceFunctions, SpriteSettersRefreshDeactivatedInstancesToo) {
    Load(GameDataBuilder().Header({}).Objects({ObjectDef{.name = "oA"}}).Build());
    const int sprite = Sprite_New();
    CInstance* shown = game.World().Spawn(0);
    CInstance* masked = game.World().Spawn(0);
    shown->spriteIndex = sprite;
    masked->maskIndex = sprite;
    game.World().Deactivate(shown);
    // Both marks are cleared so that a set one afterwards can only come from the setter.
    shown->bboxDirty = masked->bboxDirty = false;
    CallReal("sprite_set_offset", {double(sprite), 3, 4});
    EXPECT_EQ(Sprite_Get(sprite)->xOrigin, 3);
    EXPECT_TRUE(shown->bboxDirty);
    EXPECT_FALSE(masked->bboxDirty) << "a mask is not touched";

    shown->bboxDirty = false;
    // The right edge is read beforehand because the 99 passed below must not replace it. The
    // instances are marked again all the same.
    const int32_t right = Sprite_Get(sprite)->bboxRight;
    CallReal("sprite_set_bbox", {double(sprite), 0, 0, 99, 99});
    EXPECT_EQ(Sprite_Get(sprite)->bboxRight, right) << "mode 0 keeps the box";
    EXPECT_TRUE(shown->bboxDirty);
    EXPECT_EQ(CallReal("sprite_prefetch", {99}), 0);
    EXPECT_NE(game.Game().console.error.Text().find("sprite_prefetch: Sprite id 99 not found\n"), std::string::npos);
    // The sprite was made outside the game data and the fixture does not reset sprites, so the
    // test removes it here.
    Sprite_Reset();
}

// With the new audio system on, sound_add and sound_delete leave their result undefined, and the
// getter gives the same -1 as for a missing sound.
TEST_F(ResourceFunctions, TheLegacySoundBuiltinsAreInertUnderTheNewAudioSystem) {
    Load(GameDataBuilder().Header({}).Build());
    Audio_Tables().newSystem = true; // what the preparation decides from the option flag
    ASSERT_TRUE(Audio_NewSystemOn());
    EXPECT_EQ(CallNamed("sound_add", {"any.wav", 0, 1}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(CallNamed("sound_delete", {0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(CallReal("sound_get_kind", {0}), -1);
    // The audio tables are global, so the switch is turned back before the next test.
    Audio_Tables().newSystem = false;
}

// layerMode in the header chooses between two sets of rows, and no row of either list may appear
// in the other mode.
TEST_F(ResourceFunctions, RegistrationFollowsTheDataVersion) {
    const char* older[] = {"object_get_depth", "object_set_depth", "room_set_view"};
    const char* newer[] = {"sprite_set_speed", "sprite_get_speed_type", "sprite_get_speed", "room_set_viewport",
                           "room_get_viewport", "room_get_camera", "room_set_camera"};
    Load(GameDataBuilder().Header({}).Build());
    for (const char* name : older)
        EXPECT_TRUE(Registered(name)) << name;
    for (const char* name : newer)
        EXPECT_FALSE(Registered(name)) << name;
    const int olderCount = Function_Count();

    // The flag is changed directly and the group registered again, so both counts come from the
    // same game. The registry has to be emptied in between, or the rows of the first mode would
    // still be found.
    Runner_Game().header.layerMode = true;
    Function_Free();
    InitResourceFunctions();
    for (const char* name : older)
        EXPECT_FALSE(Registered(name)) << name;
    for (const char* name : newer)
        EXPECT_TRUE(Registered(name)) << name;
    // Three older rows go and seven newer ones arrive: 7 - 3 = 4 more.
    EXPECT_EQ(Function_Count(), olderCount + 4);
    Runner_Game().header.layerMode = false;
}
} // namespace
