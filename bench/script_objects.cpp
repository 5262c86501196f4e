// The script-object runtime beside Duktape 2.7: property get and set from C++ on objects of 10 and
// 1,000 properties and a read through a 5-deep chain; and, from bytecode in a loaded game with the
// runtime on against the same scenes as script text, property reads, method calls, closure calls,
// new F(i) with a method call, three-property literals, throw and catch of a number and of a new
// TypeError, for-in over 100 properties, the conversions and Arrays (loose equality with a text,
// a text grown by +=, number to text and text to number, push and an index write-and-read), and
// Math.floor(Math.sqrt(i)); and String methods on a 100,000-unit text primitive (charCodeAt,
// indexOf of a missing needle, slice, toUpperCase) and Number methods on the loop's number
// (toFixed(2), toString(16)). Also the pattern methods over a 600 KB text, beside Duktape and PCRE
// alone.
// Each scene runs 1,000 times per iteration; the figures are per item. From C++ beside Duktape's
// script: sort of 100k numbers by default and by a script comparison, join of 100k strings, map,
// filter and reduce over 100k with script callbacks, and ToString of doubles against std::to_chars
// alone; JSON.parse and JSON.stringify of 10,000 records beside Duktape and json-c alone, Date.UTC
// and toISOString. Also instance creation with the runtime on and off. Our scenes collect their
// garbage as a game's step does (SceneHeap below), so no scene runs on what earlier ones left.
#include <benchmark/benchmark.h>
#include <duktape.h>
#include <json-c/json.h>
#include <pcre.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Date.h"
#include "Files/Javascript/JS_JSON.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Runner/Runner_Game.h"
#include "support/ErrorCapture.h"
#include "support/ScriptCalls.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;
constexpr int kLoop = 1000;

// A counting loop around a body: local.i from 0 to 1,000.
std::string Loop(const std::string& setUp, const std::string& body) {
    return setUp + R"(
    push.d 0
    pop.v.d local.i
loop:
    push.v local.i
    push.d 1000
    conv.d.v
    set.v.v lt
    bf end
)" + body + R"(
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b loop
end:
    push.d 0
    conv.d.v
    ret.v
)";
}

// Scripts: 0 a method answering this.a, 1 a closure body counting its maker's local, 2 its maker,
// 3 a constructor setting this.a.
constexpr const char* kMethod = "push.v self.a\nret.v";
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
    push.d 0
    pop.v.d local.count
    push.i 100001
    conv.i.v
    call.i @@script_ref@@ 1
    ret.v
)";
constexpr const char* kConstructor = "push.b.v argument0\npop.v.v self.a\npush.d 0\nconv.d.v\nret.v";
// Scripts 4 to 7, the Array callbacks: a numeric comparison, x * 2, x > 50000 and a + b.
constexpr const char* kCallbacks[] = {
    "push.b.v argument0\npush.b.v argument1\nsub.v.v #1\nret.v",
    "push.b.v argument0\npush.d 2\nconv.d.v\nmul.v.v #1\nret.v",
    "push.b.v argument0\npush.d 50000\nconv.d.v\nset.v.v #8\nconv.b.v\nret.v",
    "push.b.v argument0\npush.b.v argument1\nadd.v.v #1\nret.v",
};
constexpr const char* kMakeArray = "    call.i @@NewArray@@ 0\n    pop.v.v local.a\n";

// o = {a: 1, m: method}
constexpr const char* kMakeObject = R"(
    push.i 100000
    conv.i.v
    call.i @@script_ref@@ 1
    push.s "m"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i @@NewObject@@ 4
    pop.v.v local.o
)";

constexpr const char* kTryNumber = R"(
    push.d 0
    conv.d.v
    push.b false
    bt caught
    popz.v
    push.i -1
    conv.i.v
    push.i @caught
    conv.i.v
    call.i @@try_hook@@ 2
    popz.v
    push.d 5
    conv.d.v
    call.i @@throw@@ 1
    popz.v
    push.d 0
    conv.d.v
caught:
    popz.v
    call.i @@finish_catch@@ 0
    popz.v
    call.i @@try_unhook@@ 0
    popz.v
)";

// The String scenes: methods called on a 100,000-unit text primitive (local.t) at spread positions.
constexpr int kTextUnits = 100000;
std::string TextLoop(const std::string& body) {
    std::string text;
    while (text.size() < kTextUnits)
        text += "abcdefghij";
    return Loop("    push.s \"" + text + "\"\n    conv.s.v\n    pop.v.v local.t\n", body);
}
// local.i * 100 + offset.
std::string UnitArgument(int offset) {
    return "    push.v local.i\n    push.d 100\n    conv.d.v\n    mul.v.v #1\n    push.d " +
           std::to_string(offset) + "\n    conv.d.v\n    add.v.v #1\n";
}
// x = holder.method(arguments), the arguments pushed last first.
std::string Method(const char* method, const std::string& arguments, int count = 1, const std::string& holder = "t") {
    return arguments + "    push.v local." + holder + "\n    push.v local." + holder + "\n    push.v prop." + method +
           "\n    call.v " + std::to_string(count) + "\n    pop.v.v local.x\n";
}
// The same for Duktape: the text is built once, when the script is evaluated.
const char* TextFunction(const std::string& statement) {
    static std::deque<std::string> scripts; // elements stay where they are
    scripts.push_back("(function(){var t=new Array(10001).join('abcdefghij');return function(){var x;"
                      "for(var i=0;i<1000;i++){" + statement + "}}})()");
    return scripts.back().c_str();
}

struct Scene {
    const char* name;
    std::string bytecode;
    const char* script; // the same for Duktape: a function of no arguments
};

std::string TryTypeError() {
    std::string code = kTryNumber;
    const std::string number = "    push.d 5\n    conv.d.v\n    call.i @@throw@@ 1\n";
    code.replace(code.find(number), number.size(),
                 "    push.s \"m\"\n    conv.s.v\n    call.i @@GlobalScope@@ 0\n    push.v prop.TypeError\n"
                 "    call.i @@new@@ 2\n    call.i @@throw@@ 1\n");
    return code;
}

// o = {p0: 0, ..., p<count - 1>: count - 1}.
std::string NumberedProperties(int count) {
    std::string code;
    for (int i = count - 1; i >= 0; --i)
        code += "    push.d " + std::to_string(i) + "\n    conv.d.v\n    push.s \"p" + std::to_string(i) +
                "\"\n    conv.s.v\n";
    return code + "    call.i @@NewObject@@ " + std::to_string(2 * count) + "\n    pop.v.v local.o\n";
}

// Object.keys over the literal of NumberedProperties(20).
const char* DuktapeKeys() {
    static const std::string script = [] {
        std::string literal;
        for (int i = 0; i < 20; ++i)
            literal += (i ? ",p" : "p") + std::to_string(i) + ":" + std::to_string(i);
        return "(function(){var o={" + literal + "},x;for(var i=0;i<1000;i++){x=Object.keys(o)}})";
    }();
    return script.c_str();
}
// Obj, P and F: Object, parseInt and parseFloat from the global object.
constexpr const char* kGlobals = R"(
    call.i @@GlobalScope@@ 0
    push.v prop.Object
    pop.v.v local.Obj
    call.i @@GlobalScope@@ 0
    push.v prop.parseInt
    pop.v.v local.P
    call.i @@GlobalScope@@ 0
    push.v prop.parseFloat
    pop.v.v local.F
)";
// f: the method script (this.a) as a function value.
constexpr const char* kMethodValue = "    push.i 100000\n    conv.i.v\n    call.i @@script_ref@@ 1\n    pop.v.v local.f\n";

const Scene kScenes[] = {
    {"PropertyRead", Loop(kMakeObject, "    push.v local.o\n    push.v prop.a\n    pop.v.v local.x\n"),
     "(function(){var o={a:1,m:function(){return this.a}};var x;for(var i=0;i<1000;i++){x=o.a}})"},
    {"MethodCall",
     Loop(kMakeObject,
          "    push.v local.o\n    push.v local.o\n    push.v prop.m\n    call.v 0\n    popz.v\n"),
     "(function(){var o={a:1,m:function(){return this.a}};for(var i=0;i<1000;i++){o.m()}})"},
    {"ClosureCall",
     Loop("    call.i makeCounter 0\n    pop.v.v local.c\n",
          "    call.i @@GlobalScope@@ 0\n    push.v local.c\n    call.v 0\n    popz.v\n"),
     "(function(){function mk(){var count=0;return function(){count=count+1;return count}}"
     "var c=mk();for(var i=0;i<1000;i++){c()}})"},
    {"NewWithMethod",
     Loop("    push.i 100003\n    conv.i.v\n    call.i @@script_ref@@ 1\n    pop.v.v local.F\n"
          "    push.i 100000\n    conv.i.v\n    call.i @@script_ref@@ 1\n    push.v local.F\n"
          "    push.v prop.prototype\n    pop.v.v prop.m\n",
          "    push.v local.i\n    push.v local.F\n    call.i @@new@@ 2\n    pop.v.v local.p\n"
          "    push.v local.p\n    push.v local.p\n    push.v prop.m\n    call.v 0\n    popz.v\n"),
     "(function(){function F(a){this.a=a}F.prototype.m=function(){return this.a};"
     "for(var i=0;i<1000;i++){var p=new F(i);p.m()}})"},
    {"Literal",
     Loop("", "    push.d 3\n    conv.d.v\n    push.s \"c\"\n    conv.s.v\n    push.d 2\n    conv.d.v\n"
              "    push.s \"b\"\n    conv.s.v\n    push.d 1\n    conv.d.v\n    push.s \"a\"\n    conv.s.v\n"
              "    call.i @@NewObject@@ 6\n    pop.v.v local.o\n"),
     "(function(){var o;for(var i=0;i<1000;i++){o={a:1,b:2,c:3}}})"},
    {"ThrowNumber", Loop("", kTryNumber), "(function(){for(var i=0;i<1000;i++){try{throw 5}catch(e){}}})"},
    {"ThrowTypeError", Loop("", TryTypeError()),
     "(function(){for(var i=0;i<1000;i++){try{throw new TypeError('m')}catch(e){}}})"},
    {"LooseEquals",
     Loop("", "    push.v local.i\n    push.s \"5\"\n    conv.s.v\n    set.v.v #12\n    conv.b.v\n"
              "    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=(i=='5')}})"},
    {"StringAppend",
     Loop("    push.s \"\"\n    conv.s.v\n    pop.v.v local.s\n",
          "    push.v local.s\n    push.s \"x\"\n    conv.s.v\n    add.v.v #1\n    pop.v.v local.s\n"),
     "(function(){var s='';for(var i=0;i<1000;i++){s+='x'}})"},
    {"NumberToText",
     Loop("", "    push.s \"\"\n    conv.s.v\n    push.v local.i\n    push.d 1.1\n    conv.d.v\n"
              "    mul.v.v #1\n    add.v.v #1\n    pop.v.v local.s\n"),
     "(function(){var s;for(var i=0;i<1000;i++){s=''+(i*1.1)}})"},
    {"TextToNumber", Loop("", "    push.s \"12345.678\"\n    conv.s.v\n    neg.v #2\n    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=+'12345.678'}})"},
    {"Push",
     Loop(kMakeArray, "    push.v local.i\n    push.v local.a\n    push.v local.a\n    push.v prop.push\n"
                      "    call.v 1\n    popz.v\n"),
     "(function(){var a=[];for(var i=0;i<1000;i++){a.push(i)}})"},
    {"IndexLoop",
     Loop(kMakeArray, "    push.v local.i\n    push.v local.a\n    push.v local.i\n    pop.v.v elem.#0\n"
                      "    push.v local.a\n    push.v local.i\n    push.v elem.#0\n    pop.v.v local.x\n"),
     "(function(){var a=[],x;for(var i=0;i<1000;i++){a[i]=i;x=a[i]}})"},
    // Object.keys of 20 properties; call, apply and a bound call of a method; the global parsers;
    // toFixed and toString(16) on number primitives.
    {"ObjectKeys",
     Loop(NumberedProperties(20) + kGlobals,
          "    push.v local.o\n    push.v local.Obj\n    push.v local.Obj\n    push.v prop.keys\n    call.v 1\n"
          "    pop.v.v local.x\n"),
     DuktapeKeys()},
    {"FunctionCall",
     Loop(std::string(kMakeObject) + kMethodValue,
          "    push.v local.i\n    push.v local.o\n    push.v local.f\n    push.v local.f\n"
          "    push.v prop.call\n    call.v 2\n    popz.v\n"),
     "(function(){var o={a:1},f=function(){return this.a};for(var i=0;i<1000;i++){f.call(o,i)}})"},
    {"FunctionApply",
     Loop(std::string(kMakeObject) + kMethodValue + "    push.d 1\n    conv.d.v\n    call.i @@NewArray@@ 1\n"
                                                     "    pop.v.v local.args\n",
          "    push.v local.args\n    push.v local.o\n    push.v local.f\n    push.v local.f\n"
          "    push.v prop.apply\n    call.v 2\n    popz.v\n"),
     "(function(){var o={a:1},f=function(){return this.a},args=[1];for(var i=0;i<1000;i++){f.apply(o,args)}})"},
    {"BoundCall",
     Loop(std::string(kMakeObject) + kMethodValue +
              "    push.v local.o\n    push.v local.f\n    push.v local.f\n    push.v prop.bind\n    call.v 1\n"
              "    pop.v.v local.g\n",
          "    push.v local.i\n    call.i @@GlobalScope@@ 0\n    push.v local.g\n    call.v 1\n    popz.v\n"),
     "(function(){var o={a:1},g=function(){return this.a}.bind(o);for(var i=0;i<1000;i++){g(i)}})"},
    {"ParseInt",
     Loop(kGlobals, "    push.s \"12345\"\n    conv.s.v\n    call.i @@GlobalScope@@ 0\n    push.v local.P\n"
                    "    call.v 1\n    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=parseInt('12345')}})"},
    {"ParseFloat",
     Loop(kGlobals, "    push.s \"3.5e2\"\n    conv.s.v\n    call.i @@GlobalScope@@ 0\n    push.v local.F\n"
                    "    call.v 1\n    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=parseFloat('3.5e2')}})"},
    {"ToFixed",
     Loop("    push.d 3.14159\n    pop.v.d local.n\n",
          "    push.d 2\n    conv.d.v\n    push.v local.n\n    push.v local.n\n    push.v prop.toFixed\n"
          "    call.v 1\n    pop.v.v local.x\n"),
     "(function(){var n=3.14159,x;for(var i=0;i<1000;i++){x=n.toFixed(2)}})"},
    {"ToString16",
     Loop("", "    push.d 16\n    conv.d.v\n    push.v local.i\n    push.v local.i\n    push.v prop.toString\n"
              "    call.v 1\n    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=i.toString(16)}})"},
    {"MathLine",
     Loop("    call.i @@GlobalScope@@ 0\n    push.v prop.Math\n    pop.v.v local.M\n",
          "    push.v local.i\n    push.v local.M\n    push.v local.M\n    push.v prop.sqrt\n    call.v 1\n"
          "    push.v local.M\n    push.v local.M\n    push.v prop.floor\n    call.v 1\n    pop.v.v local.x\n"),
     "(function(){var x;for(var i=0;i<1000;i++){x=Math.floor(Math.sqrt(i))}})"},
    {"CharCodeAt", TextLoop(Method("charCodeAt", UnitArgument(0))),
     TextFunction("x=t.charCodeAt(i*100)")},
    {"IndexOfMissing", TextLoop(Method("indexOf", "    push.s \"xyz\"\n    conv.s.v\n")),
     TextFunction("x=t.indexOf('xyz')")},
    {"Slice", TextLoop(Method("slice", UnitArgument(10) + UnitArgument(0), 2)),
     TextFunction("x=t.slice(i*100,i*100+10)")},
    {"ToUpperCase", TextLoop(Method("toUpperCase", "", 0)), TextFunction("x=t.toUpperCase()")},
    {"ToFixed", Loop("", Method("toFixed", "    push.d 2\n    conv.d.v\n", 1, "i")),
     "(function(){var x;for(var i=0;i<1000;i++){x=i.toFixed(2)}})"},
    {"ToString16", Loop("", Method("toString", "    push.d 16\n    conv.d.v\n", 1, "i")),
     "(function(){var x;for(var i=0;i<1000;i++){x=i.toString(16)}})"},
};

// The game with every scene, loaded once for the whole run.
class Game {
public:
    Game() {
        program_.Add("gml_Script_method", kMethod);
        program_.Add("gml_Script_counterBody", kCounterBody);
        program_.Add("gml_Script_makeCounter", kMakeCounter);
        program_.Add("gml_Script_construct", kConstructor, {.argumentCount = 1});
        for (size_t i = 0; i < std::size(kCallbacks); ++i)
            program_.Add("gml_Script_callback" + std::to_string(i), kCallbacks[i], {.argumentCount = 2});
        for (size_t i = 0; i < std::size(kCallbacks); ++i)
            callbacks_.push_back(program_.Add("gml_Object_o_Callback" + std::to_string(i),
                                         "push.i " + std::to_string(100004 + i) +
                                             "\nconv.i.v\ncall.i @@script_ref@@ 1\nret.v"));
        for (const Scene& scene : kScenes)
            codes_.push_back(program_.Add(std::string("gml_Object_o_") + scene.name, scene.bytecode));
        forIn_ = program_.Add("gml_Object_o_ForIn", NumberedProperties(100) + R"(
    push.v local.o
    call.i @@ForInIterator@@ 1
next:
    dup.v 0
    call.i @@ForInIteratorGetNext@@ 1
    call.i @@typeof@@ 1
    push.s "undefined"
    conv.s.v
    set.v.v ne
    bt next
    call.i @@ForInIteratorDelete@@ 1
    popz.v
    push.d 0
    conv.d.v
    ret.v
)");
        loaded_ = world_.Load(program_, [](GameDataBuilder& builder) {
            builder
                .Scripts({ScriptDef{.name = "method", .code = 0}, ScriptDef{.name = "counterBody", .code = 1},
                          ScriptDef{.name = "makeCounter", .code = 2},
                          ScriptDef{.name = "construct", .code = 3}, ScriptDef{.name = "callback0", .code = 4},
                          ScriptDef{.name = "callback1", .code = 5}, ScriptDef{.name = "callback2", .code = 6},
                          ScriptDef{.name = "callback3", .code = 7}})
                .Objects({ObjectDef{.name = "o"}});
        });
        loadErrors_ = errors_.Count();
    }
    bool Loaded() const { return loaded_ && errors_.Count() == loadErrors_; }
    std::string Errors() const { return errors_.LastMessage(); }
    void Run(int index) {
        ScriptValue result = world_.Run(index);
        FreeValue(result);
    }
    int Code(int scene) const { return codes_[static_cast<size_t>(scene)]; }
    int ForIn() const { return forIn_; }
    // A script function value of callback n.
    ScriptValue Callback(int n) { return world_.Run(callbacks_[static_cast<size_t>(n)]); }
    ScriptObjectWorld& World() { return world_; }

private:
    ErrorCapture errors_; // every script runs once as the game loads, with no this
    ScriptObjectWorld world_;
    BytecodeProgram program_;
    std::vector<int> codes_;
    std::vector<int> callbacks_;
    int forIn_ = -1;
    bool loaded_ = false;
    int loadErrors_ = 0;
};

Game& TheGame() {
    static Game game;
    return game;
}

// What the scenes use is held by one rooted object, so that collections during the runs keep it.
TNObjectBase* Holder() {
    static TNObjectBase* holder = [] {
        ScriptValue made;
        TNObjectBase* object = JS_NewStandardObject(made);
        GC_PushRoot(object);
        return object;
    }();
    return holder;
}

std::vector<std::string>& KeptNames() {
    static std::vector<std::string> names;
    return names;
}

// The value, kept under the name until the next scene of ours begins.
TNObjectBase* Keep(const char* name, const ScriptValue& value) {
    if (std::find(KeptNames().begin(), KeptNames().end(), name) == KeptNames().end()) KeptNames().emplace_back(name);
    JS_Put(Holder(), value, name, false);
    return value.obj;
}

// The heap around a scene of ours. A game collects its garbage once a step; these scenes run no
// steps, so without this the objects every earlier scene made stay (more than a gigabyte by the
// end of a whole run) and each scene pays for fresh pages where a game reuses freed objects.
// Each scene begins from the heap a fresh process has: what earlier scenes kept is let go and the
// garbage collected, outside the figure. During the scene, a collection runs after an iteration
// whenever kObjectsPerStep objects were made since the last, inside the figure (Duktape frees by
// reference counts inside its own).
class SceneHeap {
public:
    static constexpr int32_t kObjectsPerStep = 10000;
    SceneHeap() {
        TheGame();
        for (const std::string& name : KeptNames()) {
            ScriptValue deleted = MakeUndefined();
            JS_Delete(Holder(), &deleted, name.c_str(), false);
        }
        KeptNames().clear();
        Collect();
    }
    void Step() {
        if (Code_ObjectTable().count >= collectedAt_ + kObjectsPerStep) Collect();
    }

private:
    void Collect() {
        GC_Collect();
        collectedAt_ = Code_ObjectTable().count;
    }
    int32_t collectedAt_ = 0;
};

void Ours(benchmark::State& state, int scene) {
    Game& game = TheGame();
    if (!game.Loaded()) return state.SkipWithError("the game did not load");
    SceneHeap heap;
    game.Run(game.Code(scene));
    if (!game.Loaded()) return state.SkipWithError(game.Errors().c_str());
    for (auto _ : state) {
        game.Run(game.Code(scene));
        heap.Step();
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// A Duktape heap with the scene compiled once.
class Duk {
public:
    explicit Duk(const char* script) : context_(duk_create_heap_default()) {
        duk_eval_string(context_, script);
    }
    ~Duk() { duk_destroy_heap(context_); }
    void Call() {
        duk_dup(context_, -1);
        duk_call(context_, 0);
        duk_pop(context_);
    }
    duk_context* Context() { return context_; }

private:
    duk_context* context_;
};

void Duktape(benchmark::State& state, const char* script) {
    Duk duk(script);
    for (auto _ : state)
        duk.Call();
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void OursForIn(benchmark::State& state) {
    Game& game = TheGame();
    SceneHeap heap;
    for (auto _ : state) {
        game.Run(game.ForIn());
        heap.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(OursForIn);

void DuktapeForIn(benchmark::State& state) {
    std::string script = "(function(){var o={";
    for (int i = 0; i < 100; ++i)
        script += (i ? ",p" : "p") + std::to_string(i) + ":" + std::to_string(i);
    script += "};var n=0;for(var k in o){n++}})";
    Duk duk(script.c_str());
    for (auto _ : state)
        duk.Call();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(DuktapeForIn);

// From C++: three-pair object literals, 8 different ones in turn (each finds its names in the
// literal table again) or 48 (more than the table has entries: they take its entries in turn),
// made by the literal fill (byName:0) against the same pairs given to their names' slots one by
// one (byName:1). Each object is freed at once, so the figure is the fill alone.
void LiteralTurns(benchmark::State& state) {
    const SceneHeap heap;
    const bool byName = state.range(0) != 0;
    const int count = static_cast<int>(state.range(1));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
    std::vector<std::vector<ScriptValue>> literals;
    for (int i = 0; i < count; ++i)
        literals.push_back({MakeString(names[i].c_str()), MakeReal(i), MakeString("tail"), MakeReal(2),
                            MakeString(names[(i + 7) % count].c_str()), MakeReal(3)});
    for (auto _ : state) {
        for (const std::vector<ScriptValue>& args : literals) {
            ScriptValue value;
            TNObjectBase* object = JS_NewStandardObject(value);
            if (!byName) {
                JS_FillLiteral(object, static_cast<int>(args.size()), args.data());
            } else {
                for (size_t i = 0; i < args.size(); i += 2) {
                    ScriptValue* cell = object->GetSlot(JS_LiteralNameSlot(object, Value_GetStringText(args[i])));
                    AssignValue(*cell, args[i + 1]);
                    cell->flags = kJSAllAttributes;
                }
            }
            ObjectTable_FreeObject(object);
        }
    }
    for (std::vector<ScriptValue>& args : literals)
        for (ScriptValue& arg : args)
            FreeValue(arg);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LiteralTurns)->ArgNames({"byName", "literals"})->ArgsProduct({{0, 1}, {8, 48}});

// From C++: JS_Get and JS_Put against duk_get_prop_string and duk_put_prop_string.
TNObjectBase* ObjectOf(int properties, int depth) {
    TheGame();
    ScriptValue value;
    TNObjectBase* object = JS_NewStandardObject(value);
    GC_PushRoot(object);
    for (int i = 0; i < properties; ++i)
        JS_Put(object, MakeReal(i), ("p" + std::to_string(i)).c_str(), false);
    for (int d = 1; d < depth; ++d) {
        ScriptValue child;
        JS_NewStandardObject(child)->prototype = object;
        object = child.obj;
        GC_PushRoot(object);
    }
    return object;
}

void OursGetSet(benchmark::State& state) {
    const SceneHeap heap;
    TNObjectBase* object = ObjectOf(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        ScriptValue out;
        JS_Get(object, &out, "p5");
        JS_Put(object, out, "p6", false);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(OursGetSet)->Arg(10)->Arg(1000);

void DuktapeGetSet(benchmark::State& state) {
    Duk duk("({})");
    duk_context* ctx = duk.Context();
    for (int i = 0; i < state.range(0); ++i) {
        duk_push_number(ctx, i);
        duk_put_prop_string(ctx, -2, ("p" + std::to_string(i)).c_str());
    }
    for (auto _ : state) {
        duk_get_prop_string(ctx, -1, "p5");
        duk_put_prop_string(ctx, -2, "p6");
    }
}
BENCHMARK(DuktapeGetSet)->Arg(10)->Arg(1000);

void OursChainRead(benchmark::State& state) {
    const SceneHeap heap;
    TNObjectBase* object = ObjectOf(10, 5);
    for (auto _ : state) {
        ScriptValue out;
        JS_Get(object, &out, "p5");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(OursChainRead);

void DuktapeChainRead(benchmark::State& state) {
    Duk duk("(function(){var o={};for(var i=0;i<10;i++){o['p'+i]=i}"
            "for(var d=1;d<5;d++){o=Object.create(o)}return o})()");
    duk_context* ctx = duk.Context();
    for (auto _ : state) {
        duk_get_prop_string(ctx, -1, "p5");
        duk_pop(ctx);
    }
}
BENCHMARK(DuktapeChainRead);

// Instances made and freed, with the runtime on (each gets its builtin-variable accessors) and off.
void InstanceCreation(benchmark::State& state) {
    const SceneHeap heap;
    Runner_Game().header.scriptObjects = state.range(0) != 0;
    for (auto _ : state) {
        CInstance* instance = MemNew<CInstance>(0.0f, 0.0f, 300000, 0, false);
        benchmark::DoNotOptimize(instance);
        MemDelete(instance);
    }
    Runner_Game().header.scriptObjects = true;
}
BENCHMARK(InstanceCreation)->ArgName("scriptObjects")->Arg(1)->Arg(0);

// Array methods from C++ on 100k elements, beside the same calls in Duktape.
constexpr int kElements = 100000;

TNObjectBase* NumberArray() {
    ScriptValue made = MakeUndefined();
    TNObjectBase* array = Keep("numbers", MakeObjectValue(JS_NewArray(made, kElements)));
    TNObjectBase* store = JS_ElementStore(array);
    for (int i = 0; i < kElements; ++i)
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), MakeReal((i * 7919) % kElements));
    return array;
}

TNObjectBase* TextArray() {
    ScriptValue made = MakeUndefined();
    TNObjectBase* array = Keep("texts", MakeObjectValue(JS_NewArray(made, kElements)));
    for (int i = 0; i < kElements; ++i) {
        ScriptValue text = MakeString(("s" + std::to_string(i)).c_str());
        JS_ElementStoreSet(JS_ElementStore(array), static_cast<uint32_t>(i), text);
        FreeValue(text);
    }
    return array;
}

enum ArrayScene { kSortDefault, kSortNumeric, kJoin, kMap, kFilter, kReduce };
constexpr TRoutine kArrayMethods[] = {F_ArrayProto_sort, F_ArrayProto_sort,   F_ArrayProto_join,
                                      F_ArrayProto_map,  F_ArrayProto_filter, F_ArrayProto_reduce};
constexpr int kArrayCallbacks[] = {-1, 0, -1, 1, 2, 3};

void OursArray(benchmark::State& state) {
    Game& game = TheGame();
    SceneHeap heap;
    const auto scene = static_cast<ArrayScene>(state.range(0));
    const bool sorts = scene == kSortDefault || scene == kSortNumeric;
    TNObjectBase* array = scene == kJoin ? TextArray() : NumberArray();
    ScriptValue callback = MakeUndefined();
    if (kArrayCallbacks[scene] >= 0) Keep("callback", callback = game.Callback(kArrayCallbacks[scene]));
    for (auto _ : state) {
        if (sorts) {
            state.PauseTiming();
            array = NumberArray();
            state.ResumeTiming();
        }
        ScriptValue result = MakeUndefined();
        kArrayMethods[scene](result, Instance_AsSelf(array), Instance_AsSelf(array),
                             kArrayCallbacks[scene] >= 0 ? 1 : 0, &callback);
        FreeValue(result);
        heap.Step();
    }
}

void DuktapeArray(benchmark::State& state) {
    static const char* const kCalls[] = {
        "a.sort()", "a.sort(function(x,y){return x-y})", "t.join()", "a.map(function(x){return x*2})",
        "a.filter(function(x){return x>50000})", "a.reduce(function(x,y){return x+y})"};
    const auto scene = static_cast<ArrayScene>(state.range(0));
    const bool sorts = scene == kSortDefault || scene == kSortNumeric;
    duk_context* ctx = duk_create_heap_default();
    duk_eval_string_noresult(ctx, "var t=[];for(var i=0;i<100000;i++){t.push('s'+i)}");
    duk_eval_string(ctx, "(function(){a=[];for(var i=0;i<100000;i++){a.push((i*7919)%100000)}})");
    duk_dup(ctx, -1);
    duk_call(ctx, 0);
    duk_pop(ctx);
    duk_eval_string(ctx, (std::string("(function(){") + kCalls[scene] + "})").c_str());
    for (auto _ : state) {
        if (sorts) {
            state.PauseTiming();
            duk_dup(ctx, -2);
            duk_call(ctx, 0);
            duk_pop(ctx);
            state.ResumeTiming();
        }
        duk_dup(ctx, -1);
        duk_call(ctx, 0);
        duk_pop(ctx);
    }
    duk_destroy_heap(ctx);
}
BENCHMARK(OursArray)->ArgName("scene")->DenseRange(kSortDefault, kReduce)->Unit(benchmark::kMillisecond);
BENCHMARK(DuktapeArray)->ArgName("scene")->DenseRange(kSortDefault, kReduce)->Unit(benchmark::kMillisecond);

// JSON and Dates from C++ beside Duktape's script, with json-c alone (its tokener and spaced
// printer) as the floor: parse and stringify of a 0.7 MB document of 10,000 small records, 1M
// Date.UTC and 100k toISOString. Our parse includes the collection of the tree it made (Duktape
// frees its trees by reference counts inside its figure).
std::string RecordsDocument() {
    std::string text = "[";
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string(i);
        text += (i ? ", " : "") + std::string(R"({"id": )") + n + R"(, "name": "record)" + n + R"(", "score": )" + n +
                R"(.5, "tags": ["a", )" + (i % 2 ? "true" : "null") + "]}";
    }
    return text + "]";
}

void OursJsonParse(benchmark::State& state) {
    const SceneHeap heap;
    ScriptValue text = MakeString(RecordsDocument().c_str());
    for (auto _ : state) {
        ScriptValue tree = MakeUndefined();
        F_JSON_parse(tree, nullptr, nullptr, 1, &text);
        GC_Collect();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::strlen(Value_GetStringText(text))));
    FreeValue(text);
}
BENCHMARK(OursJsonParse)->Unit(benchmark::kMillisecond);

void OursJsonStringify(benchmark::State& state) {
    const SceneHeap heap;
    ScriptValue text = MakeString(RecordsDocument().c_str());
    ScriptValue tree = MakeUndefined();
    F_JSON_parse(tree, nullptr, nullptr, 1, &text);
    FreeValue(text);
    Keep("document", tree);
    for (auto _ : state) {
        ScriptValue printed = MakeUndefined();
        F_JSON_stringify(printed, nullptr, nullptr, 1, &tree);
        FreeValue(printed);
    }
}
BENCHMARK(OursJsonStringify)->Unit(benchmark::kMillisecond);

void DuktapeJson(benchmark::State& state, const char* call) {
    duk_context* ctx = duk_create_heap_default();
    duk_push_string(ctx, RecordsDocument().c_str());
    duk_put_global_string(ctx, "text");
    duk_eval_string_noresult(ctx, "var tree = JSON.parse(text)");
    duk_eval_string(ctx, call);
    for (auto _ : state) {
        duk_dup(ctx, -1);
        duk_call(ctx, 0);
        duk_pop(ctx);
    }
    duk_destroy_heap(ctx);
}
BENCHMARK_CAPTURE(DuktapeJson, parse, "(function(){JSON.parse(text)})")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DuktapeJson, stringify, "(function(){JSON.stringify(tree)})")->Unit(benchmark::kMillisecond);

void JsonCParse(benchmark::State& state) {
    const std::string text = RecordsDocument();
    for (auto _ : state)
        json_object_put(json_tokener_parse(text.c_str()));
}
BENCHMARK(JsonCParse)->Unit(benchmark::kMillisecond);

void JsonCPrint(benchmark::State& state) {
    json_object* tree = json_tokener_parse(RecordsDocument().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(json_object_to_json_string_ext(tree, JSON_C_TO_STRING_SPACED));
    json_object_put(tree);
}
BENCHMARK(JsonCPrint)->Unit(benchmark::kMillisecond);

void OursDateUTC(benchmark::State& state) {
    const SceneHeap heap;
    ScriptValue fields[4] = {MakeReal(2000), MakeReal(1), MakeReal(29), MakeReal(0)};
    for (auto _ : state) {
        ScriptValue time = MakeUndefined();
        F_Date_UTC(time, nullptr, nullptr, 4, fields);
        benchmark::DoNotOptimize(time.real);
        fields[3].real = fields[3].real < 23 ? fields[3].real + 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OursDateUTC);

void OursToISOString(benchmark::State& state) {
    const SceneHeap heap;
    ScriptValue made = MakeUndefined();
    CInstance* date = Instance_AsSelf(Keep("date", MakeObjectValue(JS_NewDate(made, 951782400000))));
    for (auto _ : state) {
        ScriptValue text = MakeUndefined();
        F_DateProto_toISOString(text, date, date, 0, nullptr);
        FreeValue(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OursToISOString);

// Items per call of the script: 1M Date.UTC, 100k toISOString.
void DuktapeDates(benchmark::State& state, const char* script, int items) {
    Duk duk(script);
    for (auto _ : state)
        duk.Call();
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK_CAPTURE(DuktapeDates, UTC, "(function(){for(var i=0;i<1000000;i++){Date.UTC(2000,1,29,i%24)}})", 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DuktapeDates, toISOString,
                  "(function(){var d=new Date(951782400000);for(var i=0;i<100000;i++){d.toISOString()}})", 100000)
    ->Unit(benchmark::kMillisecond);

// ToString of doubles from C++, against std::to_chars' shortest form alone.
void OursNumberText(benchmark::State& state) {
    const SceneHeap heap;
    double x = 0.1;
    for (auto _ : state) {
        ScriptValue text = MakeUndefined();
        JS_ToString(text, MakeReal(x));
        FreeValue(text);
        x = x * 1.0000001 + 0.37;
    }
}
BENCHMARK(OursNumberText);

void ToCharsAlone(benchmark::State& state) {
    double x = 0.1;
    char text[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, x).ptr);
        x = x * 1.0000001 + 0.37;
    }
}
BENCHMARK(ToCharsAlone);

void OursTextNumber(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(JS_StringToNumber("12345.678"));
}
BENCHMARK(OursTextNumber);

// Patterns over a 600 KB text of words from C++, beside the same calls in Duktape and beside PCRE
// alone (pcre_exec over the same text, what the runtime cannot go below): a /b(c)?/g exec loop, a
// failing search (10 times), replace(/o/g, "0"), split(" ") and a global match.
std::string PatternText() {
    std::string text;
    while (text.size() < 600000)
        text += "lorem ipsum dolor sit amet abcab consectetur ";
    return text;
}
enum PatternScene { kExecLoop, kFailingSearch, kReplace, kSplit, kGlobalMatch };
struct PatternCall {
    const char* pattern; // with flags after a slash
    const char* duktape;
};
constexpr PatternCall kPatternCalls[] = {
    {"b(c)?/g", "var r=/b(c)?/g,n=0;while(r.exec(t))n++"},
    {"xyz\\d/", "for(var i=0;i<10;i++)t.search(/xyz\\d/)"},
    {"o/g", "t.replace(/o/g,'0')"},
    {"", "t.split(' ')"},
    {"b(c)?/g", "t.match(/b(c)?/g)"},
};

ScriptValue Call(TNObjectBase* self, const char* method, ScriptValue argument, ScriptValue second = MakeUndefined(),
                 int argc = 1) {
    ScriptValue args[] = {argument, second};
    ScriptValue result = MakeUndefined();
    ScriptValue callee = MakeUndefined();
    JS_Get(self, &callee, method);
    JS_CallValue(self, result, callee, argc, args);
    return result;
}

void OursPattern(benchmark::State& state) {
    SceneHeap heap;
    const auto scene = static_cast<PatternScene>(state.range(0));
    const std::string text = PatternText();
    ScriptValue subject = MakeString(text.c_str());
    Keep("subject", subject);
    const std::string source = kPatternCalls[scene].pattern;
    const size_t slash = source.find('/');
    ScriptValue regExpValue = MakeUndefined();
    if (scene != kSplit) {
        ScriptValue args[] = {MakeString(source.substr(0, slash).c_str()), MakeString(source.substr(slash + 1).c_str())};
        TNObjectBase* constructor = GetProperty(Variable_GlobalObject(), "RegExp").obj;
        static_cast<CScriptRef*>(constructor)->constructHook(regExpValue, Instance_AsSelf(constructor), nullptr, 2, args);
        FreeValue(args[0]);
        FreeValue(args[1]);
        Keep("pattern", regExpValue);
    }
    TNObjectBase* regExp = regExpValue.obj;
    ScriptValue zero = MakeString("0");
    ScriptValue space = MakeString(" ");
    ScriptValue wrapped = MakeUndefined();
    F_JS_ToObject(wrapped, subject); // as a script's method call on its text makes it
    TNObjectBase* wrapper = Keep("wrapper", wrapped);
    for (auto _ : state) {
        ScriptValue result = MakeUndefined();
        switch (scene) {
        case kExecLoop:
            for (;;) {
                result = Call(regExp, "exec", subject);
                const bool more = result.Kind() == VALUE_OBJECT;
                FreeValue(result);
                if (!more) break;
            }
            break;
        case kFailingSearch:
            for (int i = 0; i < 10; ++i)
                FreeValue(result = Call(wrapper, "search", regExpValue));
            break;
        case kReplace:
            FreeValue(result = Call(wrapper, "replace", regExpValue, zero, 2));
            break;
        case kSplit:
            FreeValue(result = Call(wrapper, "split", space));
            break;
        case kGlobalMatch:
            FreeValue(result = Call(wrapper, "match", regExpValue));
            break;
        }
        heap.Step();
    }
    FreeValue(zero);
    FreeValue(space);
    FreeValue(subject);
}

void DuktapePattern(benchmark::State& state) {
    const std::string script = std::string("(function(){var t='';while(t.length<600000)t+='lorem ipsum dolor sit amet "
                                           "abcab consectetur ';return function(){") +
                               kPatternCalls[state.range(0)].duktape + "}})()";
    Duk duk(script.c_str());
    for (auto _ : state)
        duk.Call();
}

// pcre_exec alone: every match from the start (the exec loop, replace and the global match), or
// one failing search per call.
void PcrePattern(benchmark::State& state) {
    const auto scene = static_cast<PatternScene>(state.range(0));
    const std::string text = PatternText();
    const std::string source = kPatternCalls[scene].pattern;
    const char* error = nullptr;
    int offset = 0;
    pcre* compiled = pcre_compile(source.substr(0, source.find('/')).c_str(), PCRE_JAVASCRIPT_COMPAT, &error, &offset, nullptr);
    pcre_extra* study = pcre_study(compiled, 0, &error);
    const int length = static_cast<int>(text.size());
    int vector[100];
    for (auto _ : state) {
        if (scene == kFailingSearch) {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(pcre_exec(compiled, study, text.c_str(), length, 0, 0, vector, 100));
            continue;
        }
        for (int start = 0; pcre_exec(compiled, study, text.c_str(), length, start, 0, vector, 100) >= 0;)
            start = vector[1] > start ? vector[1] : start + 1;
    }
    pcre_free_study(study);
    pcre_free(compiled);
}

BENCHMARK(OursPattern)->ArgName("scene")->DenseRange(kExecLoop, kGlobalMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(DuktapePattern)->ArgName("scene")->DenseRange(kExecLoop, kGlobalMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(PcrePattern)->ArgName("scene")->Arg(kExecLoop)->Arg(kFailingSearch)->Arg(kReplace)->Arg(kGlobalMatch)
    ->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kRegistered = [] {
    for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) {
        benchmark::RegisterBenchmark((std::string("Ours") + kScenes[i].name).c_str(), Ours, i);
        benchmark::RegisterBenchmark((std::string("Duktape") + kScenes[i].name).c_str(), Duktape,
                                     kScenes[i].script);
    }
    return true;
}();
} // namespace

BENCHMARK_MAIN();
