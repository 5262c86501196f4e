// A builder-made game with the runtime on, its code bytecode: object literals with accessors,
// closures that outlive their maker and a collection, constructors and their prototypes,
// instanceof and typeof, for-in over a chain, throw, catch and finally, "resource" (shaders too) and an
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
// getV doubles whatever is stored here, so after o.v = 21 the next read of o.v prints 42. The body
// ends by returning a plain 0.
constexpr const char* kSetV = R"(
    push.b.v argument0
    pop.v.v self._v
    push.d 0
    conv.d.v
    ret.v
)";
// lchain.count is looked up in the scope of the call that made this function, not among its own
// locals. The sum is stored first and then read back as the answer, so from makeCounter's 10 the
// first call gives 11 and the second 12.
constexpr const char* kCounterBody = R"(
    push.v lchain.count
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v lchain.count
    push.v lchain.count
    ret.v
)";
// Sets the local that the closure shares, then returns a function object for script 2,
// counterBody. Once this call has returned, that function object is what still leads to count.
constexpr const char* kMakeCounter = R"(
    push.d 10
    pop.v.d local.count
    push.i 100002
    conv.i.v
    call.i @@script_ref@@ 1
    ret.v
)";

// Used as a constructor: px lands on the object that @@new@@ made. The 0 returned does not replace
// that object, since p is later read as one.
constexpr const char* kPoint = R"(
    push.b.v argument0
    pop.v.v self.px
    push.d 0
    conv.d.v
    ret.v
)";
// Reads px from the object it is called on, not from the prototype it hangs on: with p made from 3
// it answers 30.
constexpr const char* kNorm = R"(
    push.v self.px
    push.d 10
    conv.d.v
    mul.v.v
    ret.v
)";

// Arguments are pushed last first: @@new@@ 2 finds F on top and the 3 under it. call.v wants the
// function on top and its this below. @@try_hook@@ takes the catch label from the top and the
// finally label under it, -1 meaning none. A handler label starts with one value on the stack, the
// exception. The push.b false and bt before a hook never jump; they lead to the label with a
// placeholder at that same depth, which popz.v then drops.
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
    ; F = Point; F.prototype.norm = norm; p = new F(3); p.norm()
    push.i 100004
    conv.i.v
    call.i @@script_ref@@ 1
    pop.v.v local.F
    push.i 100005
    conv.i.v
    call.i @@script_ref@@ 1
    push.v local.F
    push.v prop.prototype
    pop.v.v prop.norm
    push.d 3
    conv.d.v
    push.v local.F
    call.i @@new@@ 2
    pop.v.v local.p
    push.v local.p
    push.v local.p
    push.v prop.norm
    call.v 0
    call.i $PRINT 1
    popz.v
    ; p instanceof F, typeof F, typeof p
    push.v local.p
    push.v local.F
    call.i @@instanceof@@ 2
    call.i $PRINT 1
    popz.v
    push.v local.F
    call.i @@typeof@@ 1
    call.i $PRINT 1
    popz.v
    push.v local.p
    call.i @@typeof@@ 1
    call.i $PRINT 1
    popz.v
    ; for (k in p) print(k): its own px, then norm from the prototype (its constructor is hidden)
    push.v local.p
    call.i @@ForInIterator@@ 1
loop:
    dup.v 0
    call.i @@ForInIteratorGetNext@@ 1
    pop.v.v local.k
    push.v local.k
    call.i defined 1
    conv.v.b
    bf done
    push.v local.k
    call.i $PRINT 1
    popz.v
    b loop
done:
    call.i @@ForInIteratorDelete@@ 1
    popz.v
    ; try { throw 5 } catch (e) { print(e) }
    push.d 0
    conv.d.v
    push.b false
    bt caught1
    popz.v
    push.i -1
    conv.i.v
    push.i @caught1
    conv.i.v
    call.i @@try_hook@@ 2
    popz.v
    push.d 5
    conv.d.v
    call.i @@throw@@ 1
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    b after1
caught1:
    pop.v.v local.e
    call.i @@finish_catch@@ 0
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    push.v local.e
    call.i $PRINT 1
    popz.v
after1:
    ; try { throw new TypeError("m") } catch (e) { print(e) }
    push.d 0
    conv.d.v
    push.b false
    bt caught2
    popz.v
    push.i -1
    conv.i.v
    push.i @caught2
    conv.i.v
    call.i @@try_hook@@ 2
    popz.v
    push.s "m"
    conv.s.v
    call.i @@GlobalScope@@ 0
    push.v prop.TypeError
    call.i @@new@@ 2
    call.i @@throw@@ 1
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    b after2
caught2:
    pop.v.v local.e
    call.i @@finish_catch@@ 0
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    push.v local.e
    call.i $PRINT 1
    popz.v
after2:
    ; try { try { throw "x" } finally { print("finally") } } catch (e) { print(e) }
    push.d 0
    conv.d.v
    push.b false
    bt outer
    popz.v
    push.d 0
    conv.d.v
    push.b false
    bt inner
    popz.v
    push.i -1
    conv.i.v
    push.i @outer
    conv.i.v
    call.i @@try_hook@@ 2
    popz.v
    push.i @inner
    conv.i.v
    push.i -1
    conv.i.v
    call.i @@try_hook@@ 2
    popz.v
    push.s "x"
    conv.s.v
    call.i @@throw@@ 1
    popz.v
    b after3
inner:
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    push.s "finally"
    conv.s.v
    call.i $PRINT 1
    popz.v
    call.i @@finish_finally@@ 0
    popz.v
    b after3
outer:
    pop.v.v local.e
    call.i @@finish_catch@@ 0
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
    push.v local.e
    call.i $PRINT 1
    popz.v
after3:
    ; resource.oOther, resource.rOne
    call.i @@GlobalScope@@ 0
    push.v prop.resource
    push.v prop.oOther
    call.i $PRINT 1
    popz.v
    call.i @@GlobalScope@@ 0
    push.v prop.resource
    push.v prop.rOne
    call.i $PRINT 1
    popz.v
    call.i @@GlobalScope@@ 0
    push.v prop.resource
    push.v prop.shGlow
    call.i $PRINT 1
    popz.v
    ; this.x through its accessor, then set
    call.i @@This@@ 0
    push.s "x"
    conv.s.v
    push.v elem.#0
    call.i $PRINT 1
    popz.v
    push.d 64
    conv.d.v
    call.i @@This@@ 0
    push.s "x"
    conv.s.v
    pop.v.v elem.#0
    push.d 0
    conv.d.v
    ret.v
)";

// "defined": false for undefined, which ends a for-in loop.
void Defined(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    // The argc test comes first so that a call without arguments answers false and does not read
    // args[0].
    result = MakeBool(argc > 0 && args[0].Kind() != VALUE_UNDEFINED);
}

// "collect": a full collection now.
void Collect(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    // The result is left as it was passed in; the script drops it with popz.v.
    GarbageCollect();
}

class ScriptObjectGame : public ::testing::Test {
protected:
    // Registers the two natives the script calls, collects the bytecode and loads a game around
    // it. A test must call this before it uses main_ or spawns anything.
    void Load() {
        Function_Add("collect", Collect, 0, false);
        Function_Add("defined", Defined, 1, false);
        // The order of these calls matters: an entry's position is the code index that the script
        // definitions below refer to. The bytecode names scripts as 100000 plus their index, so
        // 100002 is counterBody and 100005 is norm. Inserting a body in between shifts the later
        // ones.
        program_.Add("gml_Script_getV", kGetV);
        program_.Add("gml_Script_setV", kSetV);
        program_.Add("gml_Script_counterBody", kCounterBody);
        program_.Add("gml_Script_makeCounter", kMakeCounter);
        program_.Add("gml_Script_Point", kPoint, {.argumentCount = 1});
        program_.Add("gml_Script_norm", kNorm);
        // Added after the six script bodies, so their indexes 0 to 5 stay put.
        main_ = program_.Add("gml_Object_oMain_Create_0", kMain);
        ErrorCapture errors;
        ASSERT_TRUE(world_.Load(program_, [](GameDataBuilder& builder) {
            // The script prints some of these positions: oOther comes second and gives 1, rOne is
            // the first room and gives 0, shGlow is second after shPlain and gives 1. oMain must
            // stay at 0, the index the test spawns.
            builder
                .Scripts({ScriptDef{.name = "getV", .code = 0}, ScriptDef{.name = "setV", .code = 1},
                          ScriptDef{.name = "counterBody", .code = 2},
                          ScriptDef{.name = "makeCounter", .code = 3}, ScriptDef{.name = "Point", .code = 4},
                          ScriptDef{.name = "norm", .code = 5}})
                .Objects({ObjectDef{.name = "oMain"}, ObjectDef{.name = "oOther"}})
                .Rooms({RoomDef{.name = "rOne"}})
                .Shaders({ShaderDef{.name = "shPlain", .glslVertex = "v", .glslFragment = "f"},
                          ShaderDef{.name = "shGlow", .glslVertex = "v", .glslFragment = "f"}});
        })) << errors.LastMessage();
    }

    ScriptObjectWorld world_;
    BytecodeProgram program_;
    int main_ = -1;
};

// Runs the whole script once on one instance and compares everything it printed, in order. A
// failure in an early section can therefore shift the later lines too.
TEST_F(ScriptObjectGame, TheTranscriptMatches) {
    Load();
    CInstance* self = world_.World().Spawn(0);
    // Set before the run, so the read of this.x prints 12; the script then writes 64, checked at
    // the end.
    self->x = 12;
    ErrorCapture errors;
    // Drops anything printed before the run, because the whole list of lines is compared below.
    world_.Game().console.debug.Clear();
    ScriptValue result = world_.Run(main_, self);
    FreeValue(result);
    // The script throws three exceptions and catches them all, so none may surface as a runtime
    // error.
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    const std::vector<std::string> expected = {
        "2",       "42", // the accessor pair's getter, after its setter
        "11",      "12", // the counter keeps counting after a collection
        "30",            // a method from the prototype set by name
        "1",       "function",
        "object",                  // instanceof and typeof
        "px",      "norm",         // for-in: the object's own name, then its prototype's
        "5",       "TypeError: m", // caught values
        "finally", "x",            // the finally hands the exception to the outer handler
        "1",       "0",            // resource: oOther, rOne
        "1",                       // and the shader shGlow
        "12",                      // this.x through its accessor
    };
    EXPECT_EQ(world_.Game().console.debug.Lines(), expected);
    EXPECT_EQ(self->x, 64);
}

} // namespace

// Throws with no hook set, so the exception leaves the script and becomes an error message.
TEST(ScriptObjectGameUncaught, AStringNoHandlerTakesEndsInTheRuntimeError) {
    ScriptObjectWorld world;
    BytecodeProgram program;
    const int main = program.Add("gml_Object_o_Create_0", R"(
        push.s "boom"
        conv.s.v
        call.i @@throw@@ 1
        popz.v
        push.d 0
        conv.d.v
        ret.v
    )");
    ASSERT_TRUE(world.Load(program));
    ErrorCapture errors;
    ScriptValue result = world.Run(main);
    FreeValue(result);
    // rfind with position 0 matches at the start alone, so this is a prefix test; the text after
    // the callstack line is left open.
    EXPECT_EQ(errors.LastMessage().rfind("Unable to find a handler for exception boom\nNO CALLSTACK\n", 0),
              0u)
        << errors.LastMessage();
}

// The load itself must fail, and the message must name the variable so that the cause can be
// found.
TEST(ScriptObjectGameLoad, AGameVariableOnAReservedSlotIsRefusedByName) {
    BytecodeWorld world;
    BytecodeProgram program; // without the reservation: "speedy" takes instance slot 0
    program.Add("gml_Object_o_Create_0", "push.d 1\npop.v.d self.speedy\npush.d 0\nconv.d.v\nret.v");
    GameDataBuilder builder;
    // The flag switches script objects on for this game, and with them the reserved slots that
    // speedy collides with.
    builder.Header({.name = "Reserved", .flags = kScriptObjectsFlag});
    EXPECT_FALSE(world.Load(builder, program));
    // The refusal is looked for in the game's error console, since it is reported while loading
    // and not by a running script.
    EXPECT_NE(
        world.Game().console.error.Text().find("variable speedy takes a slot that script objects reserve"),
        std::string::npos)
        << world.Game().console.error.Text();
}
