// The room's sweep of destroyed instances walks only a list that may hold one: every way of marking
// an instance after a sweep that found none (or of bringing a marked one into a list) still has the
// next sweep free it, from whichever list holds it.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

struct MarkCase {
    const char* name;
    void (*mark)(EventGame& game, CInstance* instance);
};

class RoomSweep : public ::testing::TestWithParam<MarkCase> {
protected:
    void SetUp() override {
        const int destroySelf =
            game.Code("destroy-self", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
                Command_InstanceDestroy(self);
            });
        ASSERT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Objects({ObjectDef{.events = {{kEventOther, kOtherUser0, destroySelf}}}})
                                  .Build()));
    }

    EventGame game;
};

const MarkCase kMarkCases[] = {
    {"DestroyedByTheCommand", [](EventGame&, CInstance* instance) { Command_InstanceDestroy(instance); }},
    {"DestroyedInItsOwnEvent",
     [](EventGame&, CInstance* instance) {
         PerformEventOwnObject(instance, instance, kEventOther, kOtherUser0);
     }},
    {"FlagStoredDirectly", [](EventGame&, CInstance* instance) { instance->marked = true; }},
    {"DeactivatedThenDestroyed",
     [](EventGame& game, CInstance* instance) {
         game.World().Deactivate(instance);
         Command_InstanceDestroy(instance);
     }},
    {"MarkedThenMovedToTheDeactivatedList",
     [](EventGame& game, CInstance* instance) {
         instance->marked = true;
         game.World().Deactivate(instance);
     }},
    {"CopiedFromADestroyedInstance",
     [](EventGame&, CInstance* instance) {
         const MemPtr<CInstance> source = MakeMem<CInstance>(0.0f, 0.0f, instance->id, 0, false);
         source->marked = true;
         instance->CopyFrom(*source, true);
     }},
    {"ReadFromARecordThatSaysDestroyed",
     [](EventGame& game, CInstance* instance) {
         instance->marked = true;
         CodeByteStream record;
         instance->Serialise(record);
         instance->marked = false;
         game.Room().RemoveDestroyedInstances(); // swept past the store above: only the read marks it
         CodeByteStream input(record.Data(), record.Size());
         ASSERT_TRUE(instance->Deserialise(input, true));
     }},
    {"MarkedBeforeAnotherRoomsSweep",
     [](EventGame&, CInstance* instance) {
         instance->marked = true;
         CRoom other;
         other.RemoveDestroyedInstances(); // another room's sweep takes none of this room's marks
     }},
};

TEST_P(RoomSweep, AnInstanceMarkedAfterASweepThatFoundNoneIsFreedByTheNext) {
    CRoom& room = game.Room();
    CInstance* stays = game.World().Spawn(0);
    CInstance* leaving = game.World().Spawn(0);
    const int leavingId = leaving->id;
    room.RemoveDestroyedInstances();
    room.RemoveDestroyedInstances(); // nothing marked since the walk before
    ASSERT_EQ(room.active.Count(), 2);
    GetParam().mark(game, leaving);
    room.RemoveDestroyedInstances();
    EXPECT_EQ(room.active.Count(), 1);
    EXPECT_EQ(room.active.Head(), stays);
    EXPECT_EQ(room.deactivated.Count(), 0);
    EXPECT_EQ(Instance_Find(leavingId), nullptr);
    EXPECT_EQ(Instance_Find(stays->id), stays);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomSweep, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });
} // namespace
