/*
 * Exercises extension packages from the game data through preparation to native calls into a small
 * shared library, and the DLL_ layer beneath them. The fixtures build a data image, load it and
 * set the game's folder to that of the test program, after which a test calls Extension_Prepare to
 * define the packages' functions or DLL_Define to define its own. Calls then go by function id,
 * which leads to a handle, or directly by handle. Packages, handles and the library's counter are
 * process-wide state, so fixtures and tests free what they defined, and the counter is compared
 * with an earlier reading. The last test uses the package classes alone, without a game.
 */
#include "Files/Extension/Extension_Main.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Value.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Win32/Support_DLLM.h"
#include "Win32/CommandLine.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/LoadedGame.h"
#include "support/PostedEvents.h"

namespace {
// The folder of this test program, where the build puts the test library "TestExtension.so".
std::string ProgramFolder() {
    // readlink writes no terminating zero, so the text is built from the returned length. A
    // failure gives -1, which becomes an empty string here.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string name(path, length > 0 ? static_cast<size_t>(length) : 0);
    // Keeps the trailing slash: "/build/bin/tests" gives "/build/bin/". When there is no slash,
    // rfind returns npos, npos + 1 wraps to 0 and the folder is empty.
    return name.substr(0, name.rfind('/') + 1);
}

// Kind 1 stands for a text and kind 2 for a real, in the arguments as in the return, so the
// defaults describe a function of two reals that returns a real, like ext_add.
ExtensionFunctionDef Function(const char* name, int id, std::vector<int32_t> args = {2, 2},
                              int returnKind = 2) {
    // The same name serves as the function's name in the game and as the export looked up in the
    // library.
    return {.name = name,
            .id = id,
            .callKind = 11,
            .returnKind = returnKind,
            .externalName = name,
            .argKinds = args};
}

// The game's analytics package (no library here), the engine's own package, and a package whose
// library lies beside the test program.
std::vector<uint8_t> ThreePackages() {
    // The two nullopt entries are empty slots, one among the packages and one among the files.
    // Later tests rely on the order that remains, analytics 0, engine 1 and local 2, and on the
    // gaps between the ids 1, 2, 3, 9 and 700000.
    return GameDataBuilder()
        .Header({})
        .Extensions(
            {ExtensionPackageDef{
                 .folder = "Analytics",
                 .name = "analytics",
                 .files = {ExtensionFileDef{.fileName = "Analytics.dll",
                                            .functions = {Function("analytics_start", 1, {1}),
                                                          Function("analytics_event", 2, {1, 2})}}}},
             std::nullopt,
             ExtensionPackageDef{.folder = "Tarn",
                                 .name = "engine",
                                 .files = {ExtensionFileDef{.fileName = "Engine.dll",
                                                            .functions = {Function("engine_only", 3)}}}},
             ExtensionPackageDef{
                 .folder = "Local",
                 .name = "local",
                 .files = {std::nullopt, ExtensionFileDef{.fileName = "TestExtension.so",
                                                          .initFunction = "ext_init",
                                                          .functions = {Function("ext_add", 700000),
                                                                        Function("ext_greet", 9, {1}, 1)}}}}})
        .Build();
}

// Loads the three packages but does not prepare them, so a test can look at the state before
// Extension_Prepare or define library functions by itself.
struct Extensions : LoadedGame {
    Extensions() : LoadedGame(ThreePackages()) {
        EXPECT_TRUE(BothPasses()) << console.error.Text();
        // Must be set before anything is prepared or defined, because that is when libraries are
        // looked for in this folder.
        Game().folder = ProgramFolder();
    }
    // Runs before the LoadedGame base is destroyed, so the extensions go while the game still
    // exists.
    ~Extensions() { Extension_Free(); }
};
} // namespace

TEST(ExtensionChunk, MakesThePackagesFilesAndFunctions) {
    Extensions game;
    ASSERT_EQ(Extension_PackageCount(), 3) << "the empty package slot is skipped";
    const CExtensionPackage* analytics = Extension_GetPackage(0);
    EXPECT_STREQ(analytics->GetFolder(), "Analytics");
    ASSERT_EQ(analytics->GetFileCount(), 1);
    const CExtensionFile* file = analytics->GetFile(0);
    EXPECT_STREQ(file->GetFileName(), "Analytics.dll");
    EXPECT_EQ(file->GetKind(), 4);
    const CExtensionFunction* event = file->GetFunction(1);
    EXPECT_STREQ(event->GetName(), "analytics_event");
    EXPECT_EQ(event->GetId(), 2);
    EXPECT_EQ(event->GetCallKind(), 11);
    EXPECT_EQ(event->GetArgCount(), 2);
    EXPECT_EQ(event->GetArgKind(0), 1);
    EXPECT_EQ(event->GetArgKind(1), 2);
    // The function has two arguments, yet an index far beyond them is answered with the real kind.
    EXPECT_EQ(event->GetArgKind(16), 2);
    EXPECT_EQ(Extension_GetPackage(2)->GetFileCount(), 1) << "the empty file slot is skipped";
    EXPECT_EQ(Extension_GetPackage(3), nullptr);
}

TEST(ExtensionChunk, PreparationDropsTheEnginesOwnPackages) {
    Extensions game;
    EXPECT_EQ(Extension_FindFunction("engine_only"), 3) << "found before preparation";
    Extension_Prepare();
    // The dropped package leaves a null in its place instead of closing the gap, so the local
    // package is still number 2 after preparation.
    EXPECT_EQ(Extension_GetPackage(1), nullptr);
    EXPECT_EQ(Extension_FindFunction("engine_only"), -1);
    EXPECT_EQ(Extension_GetRoute(3), -1);
    EXPECT_EQ(Extension_FindFunction("ext_greet"), 9);
    EXPECT_EQ(Extension_FindFunction("missing"), -1);
}

// With 3 dropped, the ids in use are 1, 2, 9 and 700000. The highest one is reported as it stands,
// and an id in a gap, such as 5, has route -1 and no function object.
TEST(ExtensionChunk, FunctionIdsNeedNotBeDense) {
    Extensions game;
    Extension_Prepare();
    EXPECT_EQ(Extension_MaxFunctionId(), 700000);
    EXPECT_EQ(Extension_GetRoute(700000), 0);
    EXPECT_EQ(Extension_GetRoute(5), -1);
    EXPECT_EQ(Extension_GetFunction(5), nullptr);
    EXPECT_EQ(Extension_GetFunction(9)->GetPackage(), Extension_GetPackage(2));
}

TEST(ExtensionChunk, AFunctionWhoseLibraryIsMissingKeepsItsRouteWithoutAHandle) {
    Extensions game;
    Extension_Prepare();
    // Route 0 says that the function is defined, while handle -1 says that no native code stands
    // behind it. Id 5 in the test above has no route at all.
    EXPECT_EQ(Extension_GetRoute(1), 0);
    EXPECT_EQ(Extension_GetHandle(1), -1);
    // The failed load is reported on the ordinary output and does not make preparation an error.
    EXPECT_NE(game.console.output.Text().find("LoadLibraryA failed with error code"), std::string::npos);
    const double reals[1] = {0};
    const char* texts[1] = {"start"};
    ExternalCallResult result;
    // Starts from a value other than 0, so that the refused call is seen to reset it.
    result.real = 5;
    EXPECT_FALSE(DLL_CallNative(Extension_GetHandle(1), 1, reals, texts, result));
    EXPECT_EQ(result.real, 0) << "the neutral result";
    EXPECT_FALSE(result.isString);
}

TEST(ExtensionCalls, TheAnalyticsFunctionsAnswerTheRealZeroWithoutALibrary) {
    Extensions game;
    Extension_Prepare();
    ScriptValue args[2] = {MakeString("level_start"), MakeReal(3)};
    // A string to begin with: if a call left the result alone, its kind would still be
    // VALUE_STRING.
    ScriptValue result = MakeString("stale");
    for (const int id : {1, 2}) {
        // The id doubles as the argument count, since function 1 takes one argument and function 2
        // takes two.
        EXPECT_TRUE(Extension_CallFunction(id, id, args, result)) << id;
        EXPECT_EQ(result.Kind(), VALUE_REAL);
        EXPECT_EQ(result.real, 0);
    }
    EXPECT_FALSE(Extension_CallFunction(3, 0, args, result)) << "a dropped package's function";
    EXPECT_FALSE(Extension_CallFunction(5, 0, args, result)) << "an id without a function";
    EXPECT_FALSE(Extension_CallFunction(-1, 0, args, result));
    // The arguments stay the caller's across all these calls, so the string is released here,
    // once.
    for (ScriptValue& arg : args)
        ClearValue(arg);
}

TEST(ExtensionCalls, PassRealsAndTextsAndTakeTheResult) {
    Extensions game;
    Extension_Prepare();
    // An integer value is passed on as a double as well: 1.25 + 2 gives 3.25.
    ScriptValue numbers[2] = {MakeReal(1.25), MakeInt32(2)};
    ScriptValue result = MakeUndefined();
    ASSERT_TRUE(Extension_CallFunction(700000, 2, numbers, result));
    EXPECT_EQ(result.Kind(), VALUE_REAL);
    EXPECT_EQ(result.real, 3.25);
    ScriptValue name = MakeString("tarn");
    // The result that held a real now takes a string, which the test has to clear along with the
    // argument.
    ASSERT_TRUE(Extension_CallFunction(9, 1, &name, result));
    ASSERT_EQ(result.Kind(), VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(result), "hello tarn");
    ClearValue(name);
    ClearValue(result);
}

TEST(ExternalFunctions, CallALibraryInTheProgramFolder) {
    Extensions game;
    Extension_Prepare();
    const int add = Extension_GetHandle(700000);
    ASSERT_GE(add, 0) << game.console.output.Text();
    const double reals[2] = {2, 3.5};
    // Reals and texts travel in two parallel arrays, and an argument is read from the one that
    // fits its kind. Both arguments of ext_add are reals, so the texts can be null.
    const char* texts[2] = {nullptr, nullptr};
    ExternalCallResult result;
    ASSERT_TRUE(DLL_CallNative(add, 2, reals, texts, result));
    EXPECT_EQ(result.real, 5.5);
    // ext_add was defined with two arguments, so a call with one is refused, and the 5.5 of the
    // previous call is replaced by 0.
    EXPECT_FALSE(DLL_CallNative(add, 1, reals, texts, result)) << "the defined argument count only";
    EXPECT_EQ(result.real, 0);

    const char* name[1] = {"tarn"};
    ASSERT_TRUE(DLL_CallNative(Extension_GetHandle(9), 1, reals, name, result));
    EXPECT_TRUE(result.isString);
    EXPECT_EQ(result.text, "hello tarn");
}

TEST(ExternalFunctions, LoadOnlyFromTheProgramFolder) {
    LoadedGame game;
    game.Game().folder = ProgramFolder();
    // False marks an argument as a real and true as a text. The last parameter of DLL_Define says
    // in the same way whether the function returns a text.
    const bool reals[17] = {};
    // Goes up from the program folder and back into it: for "/build/bin/" the search starts before
    // the final slash and yields "../bin/TestExtension.so".
    const std::string outside =
        "../" + ProgramFolder().substr(ProgramFolder().rfind('/', ProgramFolder().size() - 2) + 1) +
        "TestExtension.so";
    // The absolute path and the "../" path both lead to the real library, so it is the form of the
    // name that is refused and not a missing file.
    for (const std::string& library :
         {ProgramFolder() + "TestExtension.so", outside, std::string("libm.so.6")})
        EXPECT_EQ(DLL_Define(library.c_str(), "ext_add", 1, 2, reals, false), -1) << library;
    EXPECT_EQ(DLL_Define("TestExtension.so", "no_such_export", 1, 2, reals, false), -1);
    EXPECT_GE(DLL_Define("TestExtension.so", "ext_add", 1, 2, reals, false), 0);
    // Six arguments are accepted because they are all reals; the next test shows the limit when a
    // text is among them.
    EXPECT_GE(DLL_Define("TestExtension.so", "ext_sum6", 1, 6, reals, false), 0);
    DLL_FreeAll();
}

TEST(ExternalFunctions, RefuseDefinitionsBeyondTheArgumentLimits) {
    LoadedGame game;
    game.Game().folder = ProgramFolder();
    // One entry more than the limit of 16, so that the array covers even the count that is
    // refused.
    bool kinds[17] = {};
    EXPECT_EQ(DLL_Define("TestExtension.so", "ext_add", 1, 17, kinds, false), -1);
    EXPECT_EQ(game.console.error.Text(),
              "ERROR :: DLL_Define :: function ext_add has too many parameters (limit 16) - has 17\n");
    // Turns the fifth argument into a text. Five arguments exceed four and are no longer all
    // numbers, so the definition fails.
    kinds[4] = true;
    // The messages are compared whole, so the first one has to go before the second is read.
    game.console.error.Clear();
    EXPECT_EQ(DLL_Define("TestExtension.so", "ext_sum6", 1, 5, kinds, false), -1);
    EXPECT_EQ(
        game.console.error.Text(),
        "ERROR :: DLL_Define :: function ext_sum6 has more than 4 parameters and they are not all numbers\n");
    const char* texts[1] = {nullptr};
    const double reals[1] = {0};
    const int nothing = DLL_Define("TestExtension.so", "ext_nothing", 1, 0, kinds, true);
    ExternalCallResult result;
    ASSERT_TRUE(DLL_CallNative(nothing, 0, reals, texts, result));
    EXPECT_TRUE(result.isString);
    EXPECT_EQ(result.text, "") << "a null text reads as empty";
    DLL_FreeAll();
}

namespace {
// A package whose files name an initialisation and a finalisation function each: the library's
// ext_start, the script scr_final (compiled code `script`), nothing, or a name that nothing has.
std::vector<uint8_t> StartingPackages(const char* lastFinal, int script) {
    // The empty argument lists replace the default of two reals. Just the first file carries these
    // functions; the other two name the same library and define nothing.
    const std::vector<ExtensionFunctionDef> functions = {Function("ext_start", 1, {}),
                                                         Function("ext_started", 2, {})};
    return GameDataBuilder()
        .Header({})
        .Extensions({ExtensionPackageDef{
            .folder = "Local",
            .files = {ExtensionFileDef{.fileName = "TestExtension.so",
                                       .finalFunction = "ext_start",
                                       .initFunction = "ext_start",
                                       .functions = functions},
                      ExtensionFileDef{.fileName = "TestExtension.so", .finalFunction = "scr_final"},
                      ExtensionFileDef{.fileName = "TestExtension.so", .finalFunction = lastFinal}}}})
        .Scripts({ScriptDef{.name = "scr_final", .code = script}})
        .Build();
}

// Reads the library's count of ext_start calls without changing it. The count lives in the library
// and may carry over from an earlier test while that stays loaded, so tests take a first reading
// and compare with it. It needs the functions to be prepared, as it calls id 2.
double Started() {
    ScriptValue result = MakeUndefined();
    EXPECT_TRUE(Extension_CallFunction(2, 0, nullptr, result));
    return result.real;
}

// The starting packages read, their scripts and extensions prepared, errors kept in the test; the
// script notes the id and position of its self and whether other is self.
struct StartingGame : tarn::test::EventGame {
    explicit StartingGame(const char* lastFinal) {
        // The script's code is registered first because the data image has to contain its index.
        // The lambda holds this, so the fixture must outlive every run of the script.
        const int script = Code("tsl_Script_scr_final",
                                [this](CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
                                    runs.push_back({self->id, self->x, self == other});
                                });
        EXPECT_TRUE(Load(StartingPackages(lastFinal, script)));
        EXPECT_TRUE(Script_Prepare());
        // Set before Extension_Prepare, which loads the library from this folder.
        Game().Game().folder = ProgramFolder();
        EXPECT_TRUE(Extension_Prepare());
    }
    ~StartingGame() { Extension_Free(); }

    struct Run {
        int id;
        float x;
        bool otherIsSelf;
    };
    std::vector<Run> runs;
    // A member, so errors are already captured when the constructor body loads and prepares the
    // game.
    tarn::test::ErrorCapture errors;
};
} // namespace

TEST(ExtensionStart, RunsEachFilesFunctionThroughAScriptOrTheLibrary) {
    StartingGame game("");
    const double before = Started();
    EXPECT_TRUE(Extension_Init());
    EXPECT_EQ(Started(), before + 1) << "one file names an initialisation function";
    EXPECT_TRUE(game.runs.empty());
    EXPECT_TRUE(Extension_Final());
    // ext_start is also the first file's finalisation function, so the same counter rises a second
    // time.
    EXPECT_EQ(Started(), before + 2);
    ASSERT_EQ(game.runs.size(), 1u) << "the script, and nothing for the empty name";
    EXPECT_EQ(game.runs[0].id, 0) << "a temporary instance";
    EXPECT_EQ(game.runs[0].x, 0);
    EXPECT_TRUE(game.runs[0].otherIsSelf);
}

// The same counts as in the test above, reached through the game's own start and end instead of
// direct calls to Extension_Init and Extension_Final.
TEST(ExtensionStart, TheGameStartAndEndRunThem) {
    StartingGame game("");
    const double before = Started();
    Run_StartGame();
    EXPECT_EQ(Started(), before + 1);
    Run_EndGame();
    EXPECT_EQ(Started(), before + 2);
    EXPECT_EQ(game.runs.size(), 1u) << "the end ran the finalisation script";
}

TEST(ExtensionStart, AFunctionThatNothingHasIsFatal) {
    StartingGame game("ext_missing");
    // Initialisation succeeds, since the missing name is given for finalisation alone and is not
    // needed until Extension_Final.
    EXPECT_TRUE(Extension_Init());
    EXPECT_FALSE(Extension_Final()) << "ext_missing is neither a script nor a function of the package";
    EXPECT_NE(game.errors.Output().find("Could not locate finalization function ext_missing"),
              std::string::npos)
        << game.errors.Output();
    EXPECT_TRUE(Error_Occurred());
}

TEST(ExtensionStart, ConstantsOfKeptPackagesBecomeNamedConstants) {
    Code_Constant_Init();
    for (const char* name : {"ANALYTICS_KEY", "bad name"}) {
        LoadedGame game(ThreePackages());
        ASSERT_TRUE(game.BothPasses());
        // Packages 0 and 1 are the analytics and the engine package. The constants are added
        // before preparation, while the engine package is still there to receive one.
        for (const int package : {0, 1}) {
            CExtensionFile& file = *Extension_GetPackage(package)->GetFile(0);
            // Makes slot 0, which the following lines fill.
            file.SetConstantCount(1);
            file.GetConstant(0)->SetName(package == 0 ? name : "ENGINE_ONLY");
            file.GetConstant(0)->SetValue("7");
        }
        // The space makes the second name invalid, and preparation as a whole then fails.
        const bool valid = std::string(name) != "bad name";
        EXPECT_EQ(Extension_Prepare(), valid) << name;
        EXPECT_EQ(Code_Constant_Find("ENGINE_ONLY"), nullptr) << "the engine's package is dropped first";
        if (valid) {
            ASSERT_NE(Code_Constant_Find(name), nullptr);
            EXPECT_EQ(Code_Constant_Find(name)->real, 0) << "the value text is not evaluated";
        } else {
            EXPECT_TRUE(game.console.error.Contains("Constant name bad name  is not valid."));
            EXPECT_EQ(Extension_GetRoute(1), -1) << "no function is defined after a failure";
        }
        // LoadedGame does not free the extensions as the Extensions fixture does, so each round
        // does it before the next game is loaded.
        Extension_Free();
    }
    Code_Constant_Free();
}

// This is the stdcall name form of 32-bit Windows, where a text is a pointer of four bytes: a text
// and a real make 4 + 8 = 12, and one more text makes 16. With a count of 0 the kinds are not
// counted.
TEST(ExternalFunctions, TheDecoratedNameCountsFourBytesPerTextAndEightPerReal) {
    const bool kinds[] = {true, false, true};
    EXPECT_EQ(DLL_DecoratedName("f", 2, kinds), "_f@12");
    EXPECT_EQ(DLL_DecoratedName("f", 3, kinds), "_f@16");
    EXPECT_EQ(DLL_DecoratedName("ext_start", 0, kinds), "_ext_start@0");
}

TEST(ExternalFunctions, FreeingALibraryUnloadsItOnceUntilADefinitionLoadsItAgain) {
    Extensions game;
    const bool reals[2] = {false, false};
    const bool text[1] = {true};
    const int add = DLL_Define("TestExtension.so", "ext_add", 1, 2, reals, false);
    const int greet = DLL_Define("TestExtension.so", "ext_greet", 1, 1, text, true);
    const std::string path = ProgramFolder() + "TestExtension.so";
    // One pair of arrays serves both functions: ext_add takes the two numbers and ext_greet takes
    // the first name.
    const double numbers[2] = {1, 2};
    const char* names[2] = {"tarn", nullptr};
    ExternalCallResult result;
    ASSERT_TRUE(DLL_CallNative(add, 2, numbers, names, result));
    // Frees by library name, so both definitions made from it stop working, not just one.
    DLL_Free("TestExtension.so");
    DLL_Free("TestExtension.so"); // once only
    // RTLD_NOLOAD loads nothing and returns a handle only for a library that is already in the
    // process, so null proves that it has gone.
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "unloaded";
    EXPECT_FALSE(DLL_CallNative(add, 2, numbers, names, result));
    EXPECT_FALSE(DLL_CallNative(greet, 1, numbers, names, result));
    EXPECT_EQ(result.real, 0);
    // Handles are numbered in order and not reused: greet took add + 1, so the new definition gets
    // add + 2.
    const int again = DLL_Define("TestExtension.so", "ext_add", 1, 2, reals, false);
    EXPECT_EQ(again, add + 2) << "the old definitions keep their handles";
    ASSERT_TRUE(DLL_CallNative(again, 2, numbers, names, result));
    EXPECT_EQ(result.real, 3);
    EXPECT_FALSE(DLL_CallNative(add, 2, numbers, names, result)) << "a freed definition stays freed";
}

TEST(ExternalFunctions, WithExtOnTheCommandLineNothingIsCalled) {
    Extensions game;
    const bool reals[2] = {false, false};
    const int add = DLL_Define("TestExtension.so", "ext_add", 1, 2, reals, false);
    ScriptValue args[2] = {MakeReal(1), MakeReal(2)};
    // The 7 shows that a call that is switched off still writes the real 0 into the result.
    ScriptValue result = MakeReal(7);
    CommandLine().dllCallsOff = true;
    DLL_Call(add, 2, args, result);
    // The switch is shared by the whole program, so it is put back before the checks. The call
    // after them then reaches the library and gives 1 + 2 = 3.
    CommandLine().dllCallsOff = false;
    EXPECT_EQ(result.Kind(), VALUE_REAL);
    EXPECT_EQ(result.real, 0);
    DLL_Call(add, 2, args, result);
    EXPECT_EQ(result.real, 3);
}

TEST(ExternalFunctions, RegisterCallbacksGetsTheRunnersEntriesForEventsFromAnyThread) {
    Extensions game;
    const tarn::test::FreshContainers fresh;
    const bool none[1] = {false};
    // Defined with no arguments although the export takes four pointers. The test does not call
    // it: the definition itself hands over the entries, and ext_callbacks then counts four that
    // are not null.
    ASSERT_GE(DLL_Define("TestExtension.so", "RegisterCallbacks", 1, 0, none, false), 0);
    const int callbacks = DLL_Define("TestExtension.so", "ext_callbacks", 1, 0, none, false);
    const int post = DLL_Define("TestExtension.so", "ext_post_from_thread", 1, 0, none, false);
    ExternalCallResult result;
    ASSERT_TRUE(DLL_CallNative(callbacks, 0, nullptr, nullptr, result));
    EXPECT_EQ(result.real, 4);
    // The library joins its thread before it returns 1, so the event has been posted by the time
    // the list is taken.
    ASSERT_TRUE(DLL_CallNative(post, 0, nullptr, nullptr, result));
    EXPECT_EQ(result.real, 1);
    const std::vector<tarn::test::PostedEvent> events = tarn::test::TakePostedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, 70);
    // Source and level come from the call that creates the map, where a null text selects the
    // number; score and player are added afterwards, one by one.
    EXPECT_EQ(events[0].entries, (std::vector<std::string>{"level=3", "player=tarn", "score=42.5", "source=thread"}));
}

TEST(ExtensionCalls, AFunctionIdReachesItsExtensionFunction) {
    Extensions game;
    Extension_Prepare();
    ScriptValue args[2] = {MakeReal(2), MakeReal(5)};
    ScriptValue result = MakeReal(0);
    // Function numbers seen from script code are the extension's id plus a fixed base. The base is
    // taken off to find the function, and an id in a gap fails here too.
    EXPECT_TRUE(ExtensionFunction_CallById(kExtensionFunctionBase + 700000, 2, args, result));
    EXPECT_EQ(result.real, 7);
    EXPECT_FALSE(ExtensionFunction_CallById(kExtensionFunctionBase + 5, 0, args, result));
}

TEST(ExtensionClasses, DefaultsResizingSearchAndReset) {
    CExtensionPackage first;
    CExtensionPackage second;
    first.SetName("first");
    first.AllocFiles(2);
    second.AllocFiles(1);
    // Two files give the indices 0 and 1, so -1 and 2 are the nearest ones outside.
    EXPECT_EQ(first.GetFile(-1), nullptr);
    EXPECT_EQ(first.GetFile(2), nullptr);
    first.GetFile(1)->AllocFunctions(1);
    second.GetFile(0)->AllocFunctions(1);
    CExtensionFunction* made = first.GetFile(1)->GetFunction(0);
    // A new function has no argument count yet, shown as -1, while its argument kinds already read
    // as real from slot 0 to slot 15.
    EXPECT_EQ(made->GetArgCount(), -1);
    EXPECT_EQ(made->GetArgKind(0), CExtensionFunction::kReal);
    EXPECT_EQ(made->GetArgKind(15), CExtensionFunction::kReal);
    EXPECT_EQ(made->GetReturnKind(), CExtensionFunction::kReal);
    EXPECT_EQ(made->GetText(), nullptr);
    made->SetText("notes");
    EXPECT_STREQ(made->GetText(), "notes");
    made->SetName("same");
    second.GetFile(0)->GetFunction(0)->SetName("same");
    // Both packages hold a function called "same", and each search stays within its own package.
    EXPECT_EQ(first.FindFunction("same"), made);
    EXPECT_EQ(second.FindFunction("same"), second.GetFile(0)->GetFunction(0));
    first.SetFolder("Tarn");
    // Leaves the package without a name or files, so the pointer in made is not used from here on.
    first.Reset();
    EXPECT_EQ(first.GetName(), nullptr);
    EXPECT_EQ(first.GetFileCount(), 0);
    // rfind with position 0 tests for a prefix: after the reset the folder is not null but a name
    // that begins with "temp".
    EXPECT_EQ(std::string(first.GetFolder()).rfind("temp", 0), 0u) << first.GetFolder();
}
