// Posed instances of skeleton sprites in a running game: the pose an instance makes on first use
// and loses with its sprite, copies of poses, the draws by names, time, source and collision
// outlines, attachments made from sprites, the animation events of the real step and the collision
// tests against the bounding polygons.
#include <gtest/gtest.h>

#include <functional>

#include "Builder/GameDataBuilder.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Precise.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Run/Run_Values.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/EventGame.h"
#include "support/BuiltinCall.h"
#include "support/DsMapRead.h"
#include "support/GameFolders.h"
#include "support/GeometryWorld.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace tarn::test;

// The test framework builds a new fixture for each test, so every test starts with its own device,
// loaded game, folders and hero sprite. The tests then spawn instances or make poses directly, and
// read the results from the poses, the event texts, the game's log or the device's pixels.
class SkeletonInstances : public ::testing::Test {
protected:
    SkeletonInstances() : device(64, 64) {
        // oHero's animation-update event logs; its animation event logs the map in event_data.
        const int update = game.Logger("update");
        // The test's own handler runs before the map is read, so the map has to outlive whatever
        // the handler frees. Numbers go through std::to_string, which writes six decimals: 3 is
        // logged as "3.000000".
        const int event = game.Logger("event", [this](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            if (onEvent) onEvent(self);
            const int map = Run_Values().eventDataMap;
            events.push_back(MapText(map, "name") + " " + std::to_string(MapReal(map, "track")) + " " +
                             std::to_string(MapReal(map, "integer")) + " " + std::to_string(MapReal(map, "float")) +
                             " " + MapText(map, "string"));
        });
        // oHero becomes object 0 and oBlock object 1; the tests spawn them by these numbers.
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oHero", .events = {{7, 58, update}, {7, 59, event}}},
                                ObjectDef{.name = "oBlock"}})
                      .Build());
        // The files must be in the program folder before Sprite_Add reads "hero.json" from it.
        WriteSkeletonFiles(folders.program);
        hero = Sprite_Add("hero.json", {});
        EXPECT_GE(hero, 0) << game.Game().console.error.Text();
    }
    // The direction of y is a static setting shared by all skeletons. Some tests turn it on, so it
    // is put back here, or a later test would pose its skeletons upside down.
    ~SkeletonInstances() override { spine::Skeleton::SetYDown(false); }

    // Makes an oHero with the hero sprite. No pose exists yet; the first GetSkeletonInstance or
    // the first draw with the instance makes it.
    CInstance* Spawn(float x = 0, float y = 0) {
        CInstance* instance = game.World().Spawn(0);
        instance->x = x, instance->y = y;
        instance->SetSpriteIndex(hero);
        return instance;
    }
    // Looks the sprite up at each call, so it follows the index when a test loads the sprite
    // again. The index must name a living skeleton sprite, since neither pointer is checked.
    const CSkeletonSprite& Hero() const { return *Sprite_Get(hero)->skeleton; }
    // An 8 x 8 magenta sprite from an image file.
    const CSprite& Patch() {
        // The 64 equal pixels are 0xFFFF00FF, opaque magenta, a colour that no skin of the hero
        // shows at the two places that Drawn reads.
        const std::vector<uint8_t> png = WritePngPixels(8, 8, std::vector<uint32_t>(64, 0xFFFF00FF));
        folders.program.Write("patch.png", std::string(png.begin(), png.end()));
        return *Sprite_Get(Sprite_Add("patch.png", {}));
    }
    // What a draw at (32, 32) shows where the body region lies (the root, at (37, 32)) and where the
    // arm mesh lies: 'R' red, 'B' blue, 'M' magenta, 'G' green, '-' nothing.
    std::string Drawn(const std::function<void()>& draw) {
        // Without blending, the pixels read back are the drawn colours themselves and not mixtures
        // with the background.
        device.Blend(false);
        device.Clear(0xFF000000);
        draw();
        std::string seen;
        // The first letter is the body's and the second the arm's, so "RG" means a red body and a
        // green arm.
        for (const uint32_t p : {device.Read(37, 32, 1, 1)[0], device.Read(37, 14, 1, 1)[0]}) {
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Magenta is tested first because it also passes the tests for red and blue. Black
            // counts as nothing drawn, and a colour that fits no case gives '?', which matches no
            // expected text.
            seen += r > 200 && b > 200 ? 'M' : r > 200 ? 'R' : b > 200 ? 'B' : g > 200 ? 'G' : r + g + b < 8 ? '-' : '?';
        }
        return seen;
    }

    // Members are built in this order and destroyed in reverse, so the device is there before the
    // game and is the last of them to go.
    RunnerDevice device;
    EventGame game;
    GameFolders folders;
    int hero = -1;
    std::vector<std::string> events;
    // Run at the start of each animation event, with the instance that received it; while empty,
    // the event is only recorded.
    std::function<void(CInstance*)> onEvent;
};

// GetSkeletonInstance makes a missing pose, while the skeleton field only shows what is there.
// After each change that should free the pose the field is read, since the getter could make a new
// pose and hide the result.
TEST_F(SkeletonInstances, APoseIsMadeOnFirstUseAndGoesWithTheSprite) {
    CInstance* instance = Spawn();
    CSkeletonInstance* pose = instance->GetSkeletonInstance();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(instance->GetSkeletonInstance(), pose) << "made once";
    EXPECT_EQ(pose->owner, instance);
    EXPECT_EQ(&pose->Sprite(), &Hero());

    instance->SetSpriteIndex(hero);
    EXPECT_EQ(instance->skeleton, pose) << "the same sprite keeps its pose";
    const int plain = Sprite_New();
    instance->SetSpriteIndex(plain);
    EXPECT_EQ(instance->skeleton, nullptr) << "a new sprite frees it";
    EXPECT_EQ(instance->GetSkeletonInstance(), nullptr) << "a sprite that is not a skeleton has none";

    instance->SetSpriteIndex(hero);
    ASSERT_NE(instance->GetSkeletonInstance(), nullptr);
    // This instance has not been asked for a pose yet, so copying it brings none along and the old
    // pose of the target has to go.
    CInstance* other = Spawn();
    instance->CopyFrom(*other, false);
    EXPECT_EQ(instance->skeleton, nullptr) << "copied over";

    // The pose is made only now, so that deleting the sprite has a pose to free.
    ASSERT_NE(other->GetSkeletonInstance(), nullptr);
    Sprite_Delete(hero);
    EXPECT_EQ(other->skeleton, nullptr) << "the sprite's skeleton went, and the poses over it first";
}

TEST_F(SkeletonInstances, ACopyIsPosedLikeItsSource) {
    // Set before either pose is made, so that source and copy are posed with the same direction of
    // y.
    spine::Skeleton::SetYDown(true);
    CSkeletonInstance source(Hero());
    const std::string wave = "wave", red = "red";
    source.SetAnimation(&wave);
    source.SetSkin(&red);
    source.SetAttachment("arm", nullptr);
    source.SetMix("walk", "wave", 0.25f);
    source.drawCollision = true;
    // Frame 7 at (100, 50), mirrored and doubled in x, turned by 30 degrees. Frame, place, x scale
    // and angle all differ from plain values, so losing one of them in the copy would move its
    // bones or change its frame.
    source.Update({7, 100, 50, -2, 1, 30});

    CSkeletonInstance copy(Hero());
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetAnimation(0), "wave");
    EXPECT_EQ(copy.GetSkin(), "red");
    // An emptied slot is the one thing here that the copy does not take over: "arm" was cleared in
    // the source and is still set in the copy.
    EXPECT_EQ(copy.GetAttachment("arm"), "arm") << "an empty source slot leaves the setup attachment";
    // Slot 0 is the body. The attachment keeps its name under the red skin, and only its region
    // shows which skin it came from.
    EXPECT_EQ(copy.Skeleton().slots[0].attachment->region->name, "redbody");
    EXPECT_FLOAT_EQ(copy.State().StateData().GetMix(Hero().data->FindAnimation("walk"), Hero().data->FindAnimation("wave")), 0.25f);
    EXPECT_TRUE(copy.drawCollision);
    // The copy is never updated itself, so its frame, its track time and its bones can only come
    // from CopyFrom.
    EXPECT_EQ(copy.Frame(), 7);
    EXPECT_NEAR(copy.State().Track(0)->time, source.State().Track(0)->time, 1e-6);
    ASSERT_EQ(copy.Skeleton().bones.size(), source.Skeleton().bones.size());
    for (size_t i = 0; i < copy.Skeleton().bones.size(); ++i) {
        EXPECT_NEAR(copy.Skeleton().bones[i].worldX, source.Skeleton().bones[i].worldX, 1e-4) << i;
        EXPECT_NEAR(copy.Skeleton().bones[i].worldY, source.Skeleton().bones[i].worldY, 1e-4) << i;
    }
}
TEST_F(SkeletonInstances, AnInstanceCopiedOverTakesACopyOfThePose) {
    CInstance* source = Spawn(10, 20);
    CSkeletonInstance* pose = source->GetSkeletonInstance();
    ASSERT_NE(pose, nullptr);
    const std::string wave = "wave", red = "red";
    pose->SetAnimation(&wave);
    pose->SetSkin(&red);
    // The target is an oBlock without a pose, so both the sprite and the pose it ends up with come
    // from the source.
    CInstance* copy = game.World().Spawn(1);
    const int ownId = copy->id; // as instance_copy does: the copy keeps its own id
    copy->CopyFrom(*source, false);
    copy->id = ownId;
    ASSERT_NE(copy->skeleton, nullptr) << "instance_copy and persistent instances keep their pose";
    EXPECT_NE(copy->skeleton, pose);
    EXPECT_EQ(copy->skeleton->owner, copy);
    EXPECT_EQ(copy->skeleton->GetAnimation(0), "wave");
    EXPECT_EQ(copy->skeleton->GetSkin(), "red");
    // If the two instances shared one pose, the copy's would be gone after this call.
    source->FreeSkeletonInstance();
    EXPECT_EQ(copy->skeleton->GetSkin(), "red") << "the copy stands alone";
}

// Temporary poses raise their events on the current drawing instance; a handler that frees the
// sprite or the source pose under a draw ends the draw without touching either.
TEST_F(SkeletonInstances, AHandlerThatFreesWhatADrawPosesEndsTheDraw) {
    // The pixel tests stop here without a working device, before anything is drawn or read back.
    ASSERT_TRUE(device.Ok());
    const std::string walk = "walk";
    // Frame 20 of walk passes its event key (frame 15) from frame 0.
    const SkeletonPose at{20, 32, 32, 1, 1, 0};
    CInstance* source = Spawn();
    // One way to draw, and what the handler frees while that draw is posing: the sprite itself, or
    // only the source's pose.
    struct Case {
        const char* what;
        std::function<void(const CSkeletonSprite&)> draw;
        bool freeSprite;
    };
    // Each draw has to pass the event key, or the handler would not run. At 30 frames a second
    // frame 20 is about 0.67 s, and the draw by time uses 0.7 s; both lie after the key at 0.5 s.
    const Case cases[] = {
        {"by names", [&](const CSkeletonSprite& s) { s.Draw(&walk, nullptr, at, 0xFFFFFF, 1, nullptr); }, true},
        {"by time", [&](const CSkeletonSprite& s) { s.DrawTime(&walk, nullptr, 0.7f, at, 0xFFFFFF, 1); }, true},
        {"collision", [&](const CSkeletonSprite& s) { s.DrawCollision(&walk, at); }, true},
        {"source", [&](const CSkeletonSprite& s) {
             // The source's pose is made as the draw's argument, so it exists when the handler
             // frees it.
             s.DrawInstance(*source->GetSkeletonInstance(), &walk, nullptr, at, 0xFFFFFF, 1); }, true},
        {"source's pose freed", [&](const CSkeletonSprite& s) {
             s.DrawInstance(*source->GetSkeletonInstance(), &walk, nullptr, at, 0xFFFFFF, 1); }, false},
    };
    const int plain = Sprite_New();
    // A temporary pose has no owner to receive its events, so this instance stands in for one. It
    // is an oHero, whose animation event calls the handler.
    CurrentDrawInstance() = game.World().Spawn(0);
    for (const Case& c : cases) {
        // The case before may have deleted the sprite, so each case loads its own. Hero() and the
        // handler both read the new index.
        hero = Sprite_Add("hero.json", {});
        source->SetSpriteIndex(hero);
        events.clear();
        // Deleting the sprite frees the poses over it as well; giving the source a plain sprite
        // frees its pose and leaves the skeleton sprite alive.
        onEvent = [&](CInstance*) {
            if (c.freeSprite) Sprite_Delete(hero);
            else source->SetSpriteIndex(plain);
        };
        const std::string seen = Drawn([&] { c.draw(Hero()); });
        // One event for each draw: the handler ran, and the ended draw raised nothing a second
        // time.
        EXPECT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(source->skeleton, nullptr) << c.what;
        // Where only the pose was freed the sprite is still there, and what the draw has put on
        // the screen is left open.
        if (c.freeSprite) {
            EXPECT_EQ(seen, "--") << c.what << ": nothing drawn from the freed sprite";
        }
    }
    // The current drawing instance is global, so it must not keep pointing at an instance of this
    // test's game.
    CurrentDrawInstance() = nullptr;
}

TEST_F(SkeletonInstances, TheStepsDrawRaisesTheAnimationEventsWithTheirValues) {
    ASSERT_TRUE(device.Ok());
    // The step poses instances while it draws the room, so without this service no animation event
    // would be raised.
    Step_Services().drawRoom = DrawRoom;
    CInstance* instance = Spawn(32, 32);
    // With speed 0 the step does not move the image on, and the pose's frame is exactly the index
    // the test sets.
    instance->imageSpeed = 0;
    instance->imageIndex = 10;
    DoStep();
    EXPECT_TRUE(events.empty()) << "frames 0 to 10 of walk pass no key";
    EXPECT_EQ(game.LogOf("update").size(), 1u);
    // From frame 10 to frame 20 is from about 0.33 s to 0.67 s, so the pose passes the key at 0.5
    // s once.
    instance->imageIndex = 20;
    DoStep();
    // The parts are name, track, integer, float and string, in the order in which the fixture's
    // logger joins them.
    const std::vector<std::string> expected = {"step 0.000000 3.000000 0.500000 left"};
    EXPECT_EQ(events, expected) << "the key at 0.5 s (frame 15), its text the event's default";
    // The global is reset to -1 and the map itself is destroyed, so a handler cannot keep using
    // the map's index after its event.
    EXPECT_EQ(Run_Values().eventDataMap, -1);
    EXPECT_TRUE(MapsWithKey("integer").empty()) << "the map went after the event";
    DoStep();
    EXPECT_EQ(events.size(), 1u) << "the same pose again passes nothing";
    EXPECT_EQ(game.LogOf("update").size(), 3u) << "every pose of the instance's own draw";
    // Step one gives "update", step two "event" and "update", step three "update". Only the first
    // word of each log line is compared.
    const std::vector<std::string> order = {"update", "event", "update", "update"};
    std::vector<std::string> names;
    for (const std::string& line : game.Log())
        names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, order) << "the events of a pose before its update event";
}

TEST_F(SkeletonInstances, AHandlerThatChangesTheSpriteEndsThePoseSafely) {
    ASSERT_TRUE(device.Ok());
    Step_Services().drawRoom = DrawRoom;
    const int plain = Sprite_New();
    // The new sprite frees the pose that is raising the event at that moment, so the pose must
    // notice this before it touches its own members again.
    onEvent = [plain](CInstance* self) { self->SetSpriteIndex(plain); };
    CInstance* instance = Spawn(32, 32);
    instance->imageSpeed = 0;
    // The first pose goes straight from frame 0 to frame 20 and so passes the key in the first
    // step.
    instance->imageIndex = 20;
    DoStep();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(instance->skeleton, nullptr);
    // The update event normally follows the animation event of the same pose; its absence shows
    // that the pose stopped after the handler.
    EXPECT_TRUE(game.LogOf("update").empty()) << "the freed pose raises nothing more";
}

TEST_F(SkeletonInstances, DrawsByNamesTimeAndSource) {
    ASSERT_TRUE(device.Ok());
    const CSkeletonSprite& sprite = Hero();
    const std::string walk = "walk", red = "red", still = "still";
    const SkeletonPose at{0, 32, 32, 1, 1, 0};
    // Two source poses over the same sprite: one with its body slot emptied, one with a magenta
    // sprite in that slot.
    CSkeletonInstance emptied(sprite);
    emptied.SetAttachment("body", nullptr);
    CSkeletonInstance patched(sprite);
    const std::string patch = "patch";
    // AttachSprite only makes the attachment known to the pose under its name. SetAttachment then
    // puts it into the slot, and without that second call the body would stay red.
    ASSERT_TRUE(patched.AttachSprite(patch, Patch(), 0, 0, 0, 1, 1, 0));
    patched.SetAttachment("body", &patch);
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::string seen;
    };
    // With the default skin the body is red and the arm green; the red skin, despite its name,
    // shows a blue body. A change to one slot must leave the letter of the other as it was.
    const Case cases[] = {
        {"first animation, default skin", [&] { sprite.Draw(nullptr, nullptr, at, 0xFFFFFF, 1, nullptr); }, "RG"},
        {"by names", [&] { sprite.Draw(&walk, &red, at, 0xFFFFFF, 1, nullptr); }, "BG"},
        {"at 0.5 s the body is hidden, the arm turned away", [&] { sprite.DrawTime(&walk, nullptr, 0.5f, at, 0xFFFFFF, 1); }, "--"},
        {"no length: frame 0", [&] { sprite.DrawTime(&still, nullptr, 3, at, 0xFFFFFF, 1); }, "RG"},
        {"the source's emptied slot", [&] { sprite.DrawInstance(emptied, nullptr, nullptr, at, 0xFFFFFF, 1); }, "-G"},
        {"the source's sprite attachment", [&] { sprite.DrawInstance(patched, nullptr, nullptr, at, 0xFFFFFF, 1); }, "MG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.draw), c.seen) << c.what;
}

TEST_F(SkeletonInstances, ADrawWithAnInstanceUsesItsOwnPose) {
    ASSERT_TRUE(device.Ok());
    CInstance* instance = Spawn();
    const std::string red = "red";
    // The instance itself lies at (0, 0) and the draw at (32, 32): the place comes from the
    // argument, while the pose and its skin are the instance's own.
    EXPECT_EQ(Drawn([&] { Hero().Draw(nullptr, &red, {0, 32, 32, 1, 1, 0}, 0xFFFFFF, 1, instance); }), "BG");
    ASSERT_NE(instance->skeleton, nullptr);
    EXPECT_EQ(instance->skeleton->GetSkin(), "red") << "the names went to the instance's pose";
}

TEST_F(SkeletonInstances, AttachmentsFromSprites) {
    CSkeletonInstance pose(Hero());
    // A new sprite has no image yet, so there is nothing an attachment could show.
    const int empty = Sprite_New();
    EXPECT_FALSE(pose.AttachSprite("none", *Sprite_Get(empty), 3, 0, 0, 1, 1, 0));
    EXPECT_EQ(game.Game().console.output.Text(),
              "ERROR: Sprite '" + std::string(Sprite_GetName(empty)) + "' is not valid for use as an attachment\n");
    EXPECT_FALSE(pose.FindAttachment("body", "none")) << "nothing made";

    ASSERT_TRUE(pose.AttachSprite("patch", Patch(), 5, 4, 2, 2, 1, 30)) << "frame 5 of 1 is frame 0";
    struct Case {
        const char* slot;
        const char* name;
        bool found;
    };
    // An attachment made from a sprite is found for both slots, one from a skin only for its own
    // slot. "redbody" names a region and not an attachment, and "ghost" is no slot, so neither is
    // found.
    const Case cases[] = {{"body", "patch", true}, {"arm", "patch", true}, {"body", "body", true},
                          {"arm", "body", false}, {"body", "redbody", false}, {"ghost", "body", false}};
    for (const Case& c : cases)
        EXPECT_EQ(pose.FindAttachment(c.slot, c.name), c.found) << c.slot << " " << c.name;
    const std::string patch = "patch";
    pose.SetAttachment("arm", &patch, true);
    EXPECT_EQ(pose.GetAttachment("arm"), "patch");
    // Slot 1 is the arm. The width is the image's 8 pixels; the offset, scale and angle are kept
    // beside it as given to AttachSprite and not multiplied in.
    const spine::Attachment* a = pose.Skeleton().slots[1].attachment;
    EXPECT_FLOAT_EQ(a->width, 8);
    EXPECT_FLOAT_EQ(a->x, 4);
    EXPECT_FLOAT_EQ(a->scaleX, 2);
    EXPECT_FLOAT_EQ(a->rotation, 30);
    // The slot is emptied first, so that the empty name at the end cannot be confused with a
    // "patch" left in place.
    pose.SetAttachment("arm", nullptr);
    const std::string body = "body";
    pose.SetAttachment("arm", &body, true);
    EXPECT_EQ(pose.GetAttachment("arm"), "") << "extras only: a skin's name is not looked for";
}
// The hit box turned by 45 degrees at (100, 100): a diamond about (85.2, 85.9), its box
// (80, 80)-(91, 92); the box's corner (81, 81) lies outside the diamond.
constexpr SkeletonPose kTurned{0, 100, 100, 1, 1, 45};

TEST_F(SkeletonInstances, TheSixTestsMeetThePolygonsNotTheirBox) {
    spine::Skeleton::SetYDown(true);
    CSkeletonInstance pose(Hero()), other(Hero());
    InstanceBBox box;
    // The box is in whole numbers while the polygon is not: its left edge at 79.544 becomes 80 and
    // its lower edge at 91.515 becomes 92.
    ASSERT_TRUE(pose.GetBoundingBox(box, kTurned));
    EXPECT_EQ(box.left, 80);
    EXPECT_EQ(box.top, 80);
    EXPECT_EQ(box.right, 91);
    EXPECT_EQ(box.bottom, 92);
    const int block = Sprite_New();
    SetSpriteShape(*Sprite_Get(block), SpriteShape{0, 0, 2, 2, 0, 0, 1, false});
    // The mask's box is the shape's box, 0 to 2, moved to the place, and the two must agree. At
    // (84, 85) it covers (84, 85)-(86, 87), inside the diamond; at (80, 80) it covers only the
    // empty corner.
    const auto placed = [block](int x, int y) {
        return CollisionMask{Sprite_Get(block), 0, {x, y, x + 2, y + 2}, x, y, 1, 1, 0};
    };
    // Held by reference: the two cases that use it set x themselves just before testing, so they
    // do not depend on their order.
    SkeletonPose shifted = kTurned;
    // The diamond's middle m lies at (100, 100) + v; at twice the scale from (200, 200) - m it lies at
    // m too, its edges all outside the first.
    std::string name;
    std::vector<float> points;
    ASSERT_TRUE(pose.GetBounds(0, name, points));
    // The points are x and y in turn for the four corners, and the mean of the corners is the
    // middle.
    const float mx = (points[0] + points[2] + points[4] + points[6]) / 4, my = (points[1] + points[3] + points[5] + points[7]) / 4;
    // In numbers: with the middle at x = 85.2 the position is 114.8, and twice the offset of -14.8
    // leads from there back to 85.2.
    const SkeletonPose doubled{0, 200 - mx, 200 - my, 2, 2, 45};
    struct Case {
        const char* what;
        std::function<bool()> test;
        bool hit;
    };
    // The diamond reaches about 5.7 from its middle, measured as the x distance plus the y
    // distance. Point (85, 86) is about 0.3 away and hits; (81, 81) is about 9.1 away and misses,
    // though it lies in the box. Moved by 12, the second diamond is clear of the first, since each
    // is only about 11.3 wide.
    const Case cases[] = {
        {"point inside", [&] { return pose.CollidePoint(kTurned, 85, 86); }, true},
        {"point in the box's corner", [&] { return pose.CollidePoint(kTurned, 81, 81); }, false},
        {"line across", [&] { return pose.CollideLine(kTurned, 70, 86, 100, 86); }, true},
        {"line in the corner", [&] { return pose.CollideLine(kTurned, 80, 80, 82, 80); }, false},
        {"rectangle over an edge", [&] { return pose.CollideRectangle(kTurned, 84, 84, 95, 95); }, true},
        {"rectangle in the corner", [&] { return pose.CollideRectangle(kTurned, 80, 80, 82, 82); }, false},
        {"rectangle wholly inside", [&] { return pose.CollideRectangle(kTurned, 84, 85, 86, 87); }, true},
        {"rectangle holding it off its diagonal", [&] { return pose.CollideRectangle(kTurned, 75, 60, 150, 95); }, true},
        {"ellipse about the middle", [&] { return pose.CollideEllipse(kTurned, {83, 83, 88, 88}); }, true},
        {"ellipse in the corner", [&] { return pose.CollideEllipse(kTurned, {80, 80, 82, 82}); }, false},
        {"pose 3 to the right", [&] { return shifted.x = 103, pose.CollideInstance(kTurned, other, shifted); }, true},
        {"pose 12 to the right", [&] { return shifted.x = 112, pose.CollideInstance(kTurned, other, shifted); }, false},
        {"a pose twice the size about the same middle", [&] { return pose.CollideInstance(kTurned, other, doubled); }, true},
        {"held by a pose twice the size", [&] { return other.CollideInstance(doubled, pose, kTurned); }, true},
        {"sprite in the middle", [&] { return pose.CollideSprite(kTurned, placed(84, 85)); }, true},
        {"sprite in the corner", [&] { return pose.CollideSprite(kTurned, placed(80, 80)); }, false},
    };
    // Cases where one shape holds the other have no crossing edges, so a test of edges alone would
    // miss them. The rectangle (75, 60)-(150, 95) holds the whole diamond, yet its diagonal from
    // the first corner passes above it, at y of about 65 where x is 85.
    for (const Case& c : cases)
        EXPECT_EQ(c.test(), c.hit) << c.what;
    EXPECT_EQ(pose.GetBoundsCount(), 1);
    float minX, minY, maxX, maxY;
    // No pose is passed here: the extents are those of the last one applied, and every case above
    // posed this skeleton at kTurned.
    ASSERT_TRUE(pose.GetMinMax(minX, minY, maxX, maxY));
    EXPECT_NEAR(minX, 79.544f, 1e-3);
    EXPECT_NEAR(maxY, 91.515f, 1e-3);

    // The same pose is asked for again, so a box remembered for that pose would give the old
    // answer; a change of attachment has to count as well.
    pose.SetAttachment("hit", nullptr);
    EXPECT_FALSE(pose.GetBoundingBox(box, kTurned)) << "the box went with its attachment, the pose unchanged";
    EXPECT_FALSE(pose.CollidePoint(kTurned, 85, 86));
    const std::string hit = "hit";
    pose.SetAttachment("hit", &hit);
    EXPECT_TRUE(pose.CollidePoint(kTurned, 85, 86));
}

// The rigged skeleton at frame 15 (0.5 s): goal half way down, at (10, 5), so (42, 27) on the
// screen from (32, 32); the path half way to position 0.5, so b1 at the square's first corner
// after the start, (40, 0): (72, 32) on the screen; the mesh's vertex 1 at (16, -4) + (2, 0).
TEST_F(SkeletonInstances, PosesApplyConstraintsAndDeformKeys) {
    WriteRiggedSkeletonFiles(folders.program);
    const int rigged = Sprite_Add("rigged.json", {});
    ASSERT_GE(rigged, 0) << game.Game().console.error.Text();
    EXPECT_EQ(game.Game().console.error.Text().find("not read"), std::string::npos) << game.Game().console.error.Text();
    CSkeletonInstance pose(*Sprite_Get(rigged)->skeleton);
    ASSERT_TRUE(pose.Update({15, 32, 32, 1, 1, 0}));
    const spine::Skeleton& s = pose.Skeleton();
    const spine::Bone& lower = s.bones[2];
    float x, y;
    // The end of the chain lies 10 along the lower bone. The goal's height of 5 points up and the
    // screen's y points down, hence 32 - 5 = 27.
    lower.LocalToWorld(10, 0, x, y);
    EXPECT_NEAR(x, 42, 1e-3) << "the IK chain reaches the goal";
    EXPECT_NEAR(y, 27, 1e-3);
    EXPECT_NEAR(s.bones[5].worldX, 72, 1e-3) << "b1 along the path";
    EXPECT_NEAR(s.bones[5].worldY, 32, 1e-3);
    // Four vertices as x and y pairs, so vertex 1 is at places 2 and 3.
    std::vector<float> world(8);
    s.VerticesWorld(s.slots[0], *s.slots[0].attachment, world.data());
    // The expected place, (16, -4) + (2, 0) = (18, -4), is given in the lower bone's space, so it
    // is taken to the screen through that bone before comparing.
    lower.LocalToWorld(18, -4, x, y);
    EXPECT_NEAR(world[2], x, 1e-3) << "the deform key half undone";
    EXPECT_NEAR(world[3], y, 1e-3);
}

TEST_F(SkeletonInstances, AnAttachmentWhoseSpriteWentDrawsNothing) {
    ASSERT_TRUE(device.Ok());
    // Makes an 8 x 8 sprite of one colour, so that a wrong texture would show up as a wrong
    // letter.
    const auto addSprite = [this](const char* file, uint32_t colour) {
        const std::vector<uint8_t> png = WritePngPixels(8, 8, std::vector<uint32_t>(64, colour));
        folders.program.Write(file, std::string(png.begin(), png.end()));
        return Sprite_Add(file, {});
    };
    const int patch = addSprite("patch.png", 0xFFFF00FF);
    CSkeletonInstance pose(Hero());
    const std::string name = "patch";
    ASSERT_TRUE(pose.AttachSprite(name, *Sprite_Get(patch), 0, 0, 0, 1, 1, 0));
    pose.SetAttachment("body", &name);
    // DrawPose takes the pose as it stands, so it is updated to the place at (32, 32) first.
    const auto draw = [&] {
        pose.Update({0, 32, 32, 1, 1, 0});
        Hero().DrawPose(pose, 0xFFFFFF, 1);
    };
    EXPECT_EQ(Drawn(draw), "MG");
    Sprite_Delete(patch);
    // A new sprite's texture may take the freed id: the attachment must not draw it.
    ASSERT_GE(addSprite("cyan.png", 0xFF00FFFF), 0);
    // Only the body is missing and the arm is still drawn, so the lost sprite costs its own
    // attachment and not the whole pose. The second draw is there for the message check below.
    EXPECT_EQ(Drawn(draw), "-G");
    EXPECT_EQ(Drawn(draw), "-G");
    const std::string said = game.Game().console.output.Text();
    const std::string line = "ERROR: The sprite of skeleton attachment 'patch' is gone; the attachment draws nothing\n";
    EXPECT_EQ(said, line) << "said once";
}

TEST_F(SkeletonInstances, PlaceMeetingTestsTheInstancesPolygons) {
    CInstance* instance = Spawn(100, 100);
    // Place and angle are those of kTurned, so the instance's polygon is meant to be the same
    // diamond.
    instance->SetImageAngle(45);
    const int blockSprite = Sprite_New();
    SetSpriteShape(*Sprite_Get(blockSprite), SpriteShape{0, 0, 2, 2, 0, 0, 1, false});
    CInstance* block = game.World().Spawn(1);
    block->SetSpriteIndex(blockSprite);
    struct Case {
        float blockX, blockY, x;
        bool meets;
    };
    // The first block lies in the diamond and the second in the empty corner of its box. In the
    // third the block is where it was first, but the instance is tested at x = 150, 50 away from
    // it.
    const Case cases[] = {{85, 85, 100, true}, {80, 80, 100, false} /* only the boxes meet */, {85, 85, 150, false}};
    Function_Free();
    // place_meeting is called by its name, so the game functions have to be registered first.
    InitGameFunctions();
    for (const Case& c : cases) {
        block->SetPosition(c.blockX, c.blockY);
        // The arguments are x, y and object 1, oBlock; the instance is tested as if it stood at
        // that x and y.
        const HeldValue meets = CallBuiltinReals("place_meeting", {c.x, 100, 1}, instance);
        EXPECT_EQ(meets.Real(), c.meets ? 1 : 0) << c.blockX << " " << c.x;
    }
    Function_Free();
}

TEST_F(SkeletonInstances, CollisionOutlinesAreDrawn) {
    ASSERT_TRUE(device.Ok());
    // The background is grey, so that both lighter and darker outlines differ from it.
    device.Blend(false);
    device.Clear(0xFF404040);
    // The hit box at (32, 48) unturned: (29, 20)-(37, 28).
    Hero().DrawCollision(nullptr, {0, 32, 48, 1, 1, 0});
    // Looks at the 3 x 3 pixels around the point, which allows a line to lie one pixel off; alpha
    // is left out of the comparison.
    const auto lit = [&](int x, int y) {
        for (const uint32_t p : device.Read(x - 1, y - 1, 3, 3))
            if ((p & 0xFFFFFF) != 0x404040) return true;
        return false;
    };
    // Points on the upper, right and left edges. The middle (33, 24) is 4 from every edge, too far
    // for an outline to reach its 3 x 3 pixels, so only a filled box would light it.
    EXPECT_TRUE(lit(33, 20));
    EXPECT_TRUE(lit(37, 24));
    EXPECT_TRUE(lit(29, 24));
    EXPECT_FALSE(lit(33, 24)) << "outlines only";
    EXPECT_FALSE(lit(33, 36)) << "no attachments";
}
} // namespace
