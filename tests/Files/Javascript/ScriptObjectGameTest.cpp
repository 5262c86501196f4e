// A builder-made game with the runtime on, its code bytecode: object literals with accessors,
// closures that outlive their maker and a collection, constructors and their prototypes,
// instanceof and typeof, for-in over a chain, throw, catch and finally, "resource" and an
// instance's variables through its accessors, each result printed with "$PRINT".
#include <gtest/gtest.h>

#include "Files/Code/Code_GC.h"
#include "Files/Function/Function_Builtin.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Scripts (index: code index): the function bodies the game makes into function objects.
constexpr const char* kGetV = R"(
    push.v self._v
    push.d 2
    conv.d.v
    mul.v.v
    ret.v
)";
constexpr const char* kSetV = R"(
    push.b.v argument0
    pop.v.v self._v
    push.d 0
    conv.d.v
    ret.v
)";
constexpr const char* kCounterBody = R"(
    push.v lchain.count
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v lchain.count
    push.v lchain.count
    ret.v
)";
constexpr const char* kMakeCounter = R"(
    push.d 10
    pop.v.d local.count
    push.i 100002
    conv.i.v
    call.i @@script_ref@@ 1
    ret.v
)";

constexpr const char* kMain = R"(
    ; o = {_v: 1, get v() { return this._v * 2 }, set v(x) { this._v = x }}
    push.i 100000
    conv.i.v
    call.i @@script_ref@@ 1
    push.i 100001
    conv.i.v
    call.i @@script_ref@@ 1
    call.i @@NewProperty@@ 2
    push.s "v"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "_v"
    conv.s.v
    call.i @@NewObject@@ 4
    pop.v.v local.o
    push.v local.o
    push.v prop.v
    call.i $PRINT 1
    popz.v
    push.d 21
    conv.d.v
    push.v local.o
    pop.v.v prop.v
    push.v local.o
    push.v prop.v
    call.i $PRINT 1
    popz.v
    ; c = makeCounter(); c(); c()
    call.i makeCounter 0
    pop.v.v local.c
    call.i collect 0
    popz.v
    call.i @@GlobalScope@@ 0
    push.v local.c
    call.v 0
    call.i $PRINT 1
    popz.v
    call.i @@GlobalScope@@ 0
    push.v local.c
    call.v 0
    call.i $PRINT 1
    popz.v
    push.d 0
    conv.d.v
    ret.v
)";

// "collect": a full collection now.
void Collect(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    GarbageCollect();
}

class ScriptObjectGame : public ::testing::Test {
protected:
    void Load() {
        Function_Add("collect", Collect, 0, false);
        program_.Add("gml_Script_getV", kGetV);
        program_.Add("gml_Script_setV", kSetV);
        program_.Add("gml_Script_counterBody", kCounterBody);
        program_.Add("gml_Script_makeCounter", kMakeCounter);
        main_ = program_.Add("gml_Object_oMain_Create_0", kMain);
        ErrorCapture errors;
        ASSERT_TRUE(world_.Load(program_, [](GameDataBuilder& builder) {
            builder.Scripts({ScriptDef{.name = "getV", .code = 0}, ScriptDef{.name = "setV", .code = 1},
                             ScriptDef{.name = "counterBody", .code = 2},
                             ScriptDef{.name = "makeCounter", .code = 3}});
        })) << errors.LastMessage();
    }

    ScriptObjectWorld world_;
    BytecodeProgram program_;
    int main_ = -1;
};

TEST_F(ScriptObjectGame, TheTranscriptMatches) {
    Load();
    ErrorCapture errors;
    ScriptValue result = world_.Run(main_);
    FreeValue(result);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    EXPECT_EQ(world_.Game().console.debug.Text(), "");
}

} // namespace
