/*
 * Checks how the ds_ builtins are registered and calls two of them directly with hand-made script
 * arguments. The function table is global, so the tests that read it free it, fill it with
 * InitDSFunctions and free it again at the end. The test that calls the builtins needs no table
 * and works on fresh containers instead. The last test switches release mode and follows two table
 * entries through the change.
 */
#include "Files/Function/Function_Data_Structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Files/Function/Function_DsBuiltins.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::FreshContainers;

// Passes null for the two pointers before the argument count, so this works only while the builtin
// does not need them.
ScriptValue Exists(double index, double kind) {
    ScriptValue args[2] = {MakeReal(index), MakeReal(kind)};
    ScriptValue result = MakeUndefined();
    F_DsExists(result, nullptr, nullptr, 2, args);
    return result;
}

void SetPrecision(double x) {
    ScriptValue arg = MakeReal(x);
    ScriptValue result = MakeUndefined();
    F_DsSetPrecision(result, nullptr, nullptr, 1, &arg);
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
}

TEST(DataStructureBuiltins, RegistrationOrderAndFlags) {
    Function_Free();
    InitDSFunctions();
    ASSERT_EQ(Function_Count(), 130);
    EXPECT_STREQ(Function_Get(0)->name, "ds_set_precision");
    EXPECT_EQ(Function_Get(0)->argumentCount, 1);
    EXPECT_STREQ(Function_Get(1)->name, "ds_exists");
    EXPECT_EQ(Function_Get(1)->argumentCount, 2);
    const std::pair<const char*, int> spotChecks[] = {
        {"ds_map_create", 0},  {"ds_map_read", 2},        {"ds_stack_push", -1}, {"ds_queue_enqueue", -1},
        {"ds_list_add", -1},   {"ds_list_set_pre", 3},    {"ds_priority_read", 2}, {"ds_grid_create", 2},
        {"ds_grid_set", 4},    {"ds_grid_get", 3},        {"ds_grid_set_grid_region", 8},
        {"ds_grid_value_disk_y", 5}, {"ds_grid_sort", 3}, {"ds_map_secure_save", 2},
        {"ds_map_secure_load_buffer", 1},
    };
    for (const auto& [name, count] : spotChecks) {
        int id = -1;
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        EXPECT_EQ(Function_Get(id)->argumentCount, count) << name;
    }
    // A name counts only if looking it up leads back to its own index. Of two entries with the
    // same name one would fail, and the total would fall below 130.
    int names = 0;
    for (int i = 0; i < Function_Count(); ++i) {
        EXPECT_EQ(Function_Get(i)->flag, 1) << Function_Get(i)->name;
        EXPECT_EQ(std::string(Function_Get(i)->name).rfind("ds_", 0), 0u) << Function_Get(i)->name;
        int id = -1;
        names += Function_Find(Function_Get(i)->name, &id) && id == i;
    }
    EXPECT_EQ(names, 130) << "every name once";
    Function_Free();
}

TEST(DataStructureBuiltins, ExistsAndPrecision) {
    const FreshContainers fresh;
    EXPECT_EQ(Exists(0, kDsList).real, 0);
    // The slot had no list a moment ago, so the answers 0, 1 and 0 follow its creation and
    // destruction.
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    EXPECT_EQ(Exists(list, kDsList).real, 1);
    DS_Lists().Destroy(list);
    EXPECT_EQ(Exists(list, kDsList).real, 0);
    // An unknown kind and a negative index are answered with 0.
    EXPECT_EQ(Exists(0, 7).real, 0);
    EXPECT_EQ(Exists(-1, kDsMap).real, 0);
    EXPECT_EQ(Exists(0, kDsList).Kind(), VALUE_REAL);

    // The sign is dropped: -0.5 is stored as 0.5.
    SetPrecision(-0.5);
    EXPECT_EQ(DS_GetPrecision(), 0.5);
    DS_SetPrecision(-std::nan("")); // the argument reader makes a NaN argument 0 before it gets here
    EXPECT_TRUE(std::isnan(DS_GetPrecision()));
}

TEST(DataStructureBuiltins, ReleaseModeSwitchesTheGridAccessorsByName) {
    Function_Free();
    InitDSFunctions();
    int set = -1;
    int get = -1;
    ASSERT_TRUE(Function_Find("ds_grid_set", &set));
    ASSERT_TRUE(Function_Find("ds_grid_get", &get));
    EXPECT_EQ(Function_Get(set)->function, F_DsGridSet);
    EXPECT_EQ(Function_Get(get)->function, F_DsGridGet);
    // False selects the _Fast accessors. The entries are changed in place, so the ids looked up
    // before the switch stay valid.
    SetReleaseMode(false);
    EXPECT_FALSE(Run_State().debugMode);
    EXPECT_EQ(Function_Get(set)->function, F_DsGridSet_Fast);
    EXPECT_EQ(Function_Get(get)->function, F_DsGridGet_Fast);
    // Switching back also leaves the mode on for the tests that follow.
    SetReleaseMode(true);
    EXPECT_EQ(Function_Get(set)->function, F_DsGridSet);
    EXPECT_EQ(Function_Get(get)->function, F_DsGridGet);
    Function_Free();
}

} // namespace
