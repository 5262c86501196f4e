#include "Files/Function/Function_Data_Structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::FreshContainers;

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
    const int before = Function_Count();
    InitDSFunctions();
    ASSERT_GE(Function_Count(), before + 2);
    EXPECT_STREQ(Function_Get(before)->name, "ds_set_precision");
    EXPECT_EQ(Function_Get(before)->argumentCount, 1);
    EXPECT_STREQ(Function_Get(before + 1)->name, "ds_exists");
    EXPECT_EQ(Function_Get(before + 1)->argumentCount, 2);
    for (int i = before; i < Function_Count(); ++i)
        EXPECT_EQ(Function_Get(i)->flag, 1) << Function_Get(i)->name;
}

TEST(DataStructureBuiltins, ExistsAndPrecision) {
    const FreshContainers fresh;
    EXPECT_EQ(Exists(0, kDsList).real, 0);
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    EXPECT_EQ(Exists(list, kDsList).real, 1);
    DS_Lists().Destroy(list);
    EXPECT_EQ(Exists(list, kDsList).real, 0);
    EXPECT_EQ(Exists(0, 7).real, 0);
    EXPECT_EQ(Exists(-1, kDsMap).real, 0);
    EXPECT_EQ(Exists(0, kDsList).Kind(), VALUE_REAL);

    SetPrecision(-0.5);
    EXPECT_EQ(DS_GetPrecision(), 0.5);
    DS_SetPrecision(-std::nan("")); // the argument reader makes a NaN argument 0 before it gets here
    EXPECT_TRUE(std::isnan(DS_GetPrecision()));
}

void Marker(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(1);
}
void FastMarker(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(2);
}

TEST(DataStructureBuiltins, ReleaseModeSwitchesTheGridAccessorsByName) {
    const int set = Function_Add("ds_grid_set", Marker, 4, true);
    const int get = Function_Add("ds_grid_get", Marker, 3, true);
    DS_GridAccessors() = {Marker, Marker, FastMarker, FastMarker};
    SetReleaseMode(false);
    EXPECT_FALSE(Run_State().debugMode);
    EXPECT_EQ(Function_Get(set - 1)->function, FastMarker);
    EXPECT_EQ(Function_Get(get - 1)->function, FastMarker);
    SetReleaseMode(true);
    EXPECT_EQ(Function_Get(set - 1)->function, Marker);
    EXPECT_EQ(Function_Get(get - 1)->function, Marker);
    DS_GridAccessors() = {};
    SetReleaseMode(false); // no accessors given: nothing replaced
    EXPECT_EQ(Function_Get(set - 1)->function, Marker);
    SetReleaseMode(true);
}

} // namespace
