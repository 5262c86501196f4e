// The builtins as the face calls them, on the real game: each gives what the registry call by name
// gives, the -noaudio guard still acts, the direct entries answer as their registry builtins, and
// the builtins' names are the runner's.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::HeldValue;
using tarn::test::Play;

// Puts a result in a form that can be compared and printed. Strings are quoted, so the text "1"
// and the number 1 differ. Reals and bools print alike, so a bool on one side matches the same
// real on the other. With six decimals, differences below about a millionth don't show; the test
// on bits further down covers those.
std::string Text(const ScriptValue& v) {
    // A string value may have no text behind it. Building a std::string from a null pointer is
    // undefined, so that case becomes an empty pair of quotes.
    if (v.Kind() == VALUE_STRING) return std::string("\"") + (Value_GetStringText(v) ? Value_GetStringText(v) : "") + "\"";
    if (v.Kind() == VALUE_REAL || v.Kind() == VALUE_BOOL) return std::to_string(v.real);
    return ValueKindName(v);
}

// A builtin called through the face, and the same call by name with its arguments as values.
struct Case {
    // `args` repeats by hand the arguments written inside `face`. The two must be changed
    // together, or the comparison is between two different calls.
    const char* name;
    std::function<Value()> face;
    std::vector<HeldValue> args;
};

// Each row is run twice inside the same `As` block, once through the face and once by name.
// Constants such as `rm::room_level3` go to the registry as their plain index.
TEST(Builtins, EachGivesWhatTheRegistryGivesByName) {
    const std::vector<Case> cases = {
        {"floor", [] { return fn::floor(-2.5); }, {-2.5}},
        {"round", [] { return fn::round(2.5); }, {2.5}},
        {"sign", [] { return fn::sign(-3); }, {-3}},
        {"clamp", [] { return fn::clamp(12, 0, 10); }, {12, 0, 10}},
        {"lerp", [] { return fn::lerp(0, 10, 0.25); }, {0, 10, 0.25}},
        {"max", [] { return fn::max(1, 7, 3); }, {1, 7, 3}},
        {"median", [] { return fn::median(5, 1, 3); }, {5, 1, 3}},
        {"string_copy", [] { return fn::string_copy("hello", 2, 3); }, {"hello", 2, 3}},
        {"string_length", [] { return fn::string_length("olá"); }, {"olá"}},
        {"string_repeat", [] { return fn::string_repeat("ab", 3); }, {"ab", 3}},
        {"string", [] { return fn::string(0.1); }, {0.1}},
        {"chr", [] { return fn::chr(65); }, {65}},
        {"ord", [] { return fn::ord("A"); }, {"A"}},
        {"room_get_name", [] { return fn::room_get_name(rm::room_level3); }, {rm::room_level3.index}},
        {"instance_exists", [] { return fn::instance_exists(obj::oPlayer); }, {obj::oPlayer.index}},
        {"keyboard_check", [] { return fn::keyboard_check(VK_LEFT); }, {VK_LEFT}},
    };
    Play play({.room = rm::room_level1});
    play.As(play.First(obj::oPlayer), [&] {
        for (const Case& c : cases) {
            const Value face = c.face();
            // Given the same self and other as the face call has, so a builtin that depends on the
            // instance sees the same one both times.
            const HeldValue registry = CallNamed(c.name, c.args, Self().Raw(), Other().Raw());
            EXPECT_EQ(Text(face.raw()), Text(*registry)) << c.name;
        }
    });
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The builtins with functions on reals, called with plain numbers only, take those functions: the
// same bits as the registry's builtins on each edge of the readers (NaN and the infinities read as
// 0), and each call in the log with its arguments as given.
TEST(Builtins, PlainNumberCallsGiveTheRegistrysBitsOnEveryEdge) {
    // The rows mix C++ types on purpose: bool, unsigned, float, `Real` and an object constant must
    // reach the builtin as the doubles listed beside them. The floats are 2.5 and -2.5, which
    // widen to double exactly; 0.1f would not equal 0.1. In the 1e308 row the difference of the
    // ends, -2e308, is beyond what a double holds, so the order of the arithmetic shows in the
    // result.
    const std::vector<Case> cases = {
        {"lerp", [] { return fn::lerp(kNaN, 10, 0.5); }, {kNaN, 10, 0.5}},
        {"lerp", [] { return fn::lerp(1, kInf, 0.5); }, {1, kInf, 0.5}},
        {"lerp", [] { return fn::lerp(-0.0, 0, -kInf); }, {-0.0, 0, -kInf}},
        {"lerp", [] { return fn::lerp(1e308, -1e308, 0.75); }, {1e308, -1e308, 0.75}},
        {"lerp", [] { return fn::lerp(Real(0.1), 4.9e-324, true); }, {0.1, 4.9e-324, 1}},
        {"lerp", [] { return fn::lerp(obj::oPlayer, 3u, 2.5f); }, {obj::oPlayer.index, 3, 2.5}},
        {"clamp", [] { return fn::clamp(kNaN, -1, 1); }, {kNaN, -1, 1}},
        {"clamp", [] { return fn::clamp(5, kInf, -kInf); }, {5, kInf, -kInf}},
        {"clamp", [] { return fn::clamp(-0.0, 0, 1); }, {-0.0, 0, 1}},
        {"clamp", [] { return fn::clamp(2, 3, 1); }, {2, 3, 1}},
        {"clamp", [] { return fn::clamp(Value(12), 0, 10); }, {12, 0, 10}},
        {"abs", [] { return fn::abs(-0.0); }, {-0.0}},
        {"abs", [] { return fn::abs(-kInf); }, {-kInf}},
        {"sign", [] { return fn::sign(kNaN); }, {kNaN}},
        {"sign", [] { return fn::sign(-1e-300); }, {-1e-300}},
        {"floor", [] { return fn::floor(-2.5f); }, {-2.5}},
        {"floor", [] { return fn::floor(kInf); }, {kInf}},
        {"ceil", [] { return fn::ceil(-0.5); }, {-0.5}},
        {"round", [] { return fn::round(2.5); }, {2.5}},
        {"round", [] { return fn::round(-3.5); }, {-3.5}},
        {"round", [] { return fn::round(1e20); }, {1e20}},
        {"round", [] { return fn::round(kNaN); }, {kNaN}},
    };
    Play play({.room = rm::room_level1});
    // Checked before the comparisons: the registry must know each of these names as a function on
    // that many reals, 1 for `abs` and 3 for `lerp`. Otherwise the rows above would not be testing
    // that way of calling.
    for (const auto& [name, arity] : {std::pair{"abs", 1}, {"round", 1}, {"floor", 1}, {"ceil", 1},
                                      {"sign", 1}, {"clamp", 3}, {"lerp", 3}}) {
        int id = -1;
        // `id` stays -1 when the name isn't found, so the test stops before looking it up.
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        EXPECT_EQ(Function_Get(id)->realArity, arity) << name << " is called on its reals";
    }
    // Emptied here so that the indexes used at the end count from the first row.
    play.ForgetCalls();
    play.As(play.First(obj::oPlayer), [&] {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Value face = cases[i].face();
            const HeldValue registry = CallNamed(cases[i].name, cases[i].args, Self().Raw(), Other().Raw());
            EXPECT_EQ(face.raw().Kind(), registry.Kind()) << i;
            // Compares bits and not numbers. With == a NaN would differ from itself, and -0.0
            // would pass for 0.0. The kind is checked apart, since equal bits under different
            // kinds are different values.
            EXPECT_EQ(face.raw().i64, registry->i64) << i << ": " << Text(face.raw()) << " against " << Text(*registry);
        }
    });
    const std::vector<tarn::test::BuiltinCallRecord> logged = play.CallsOf("lerp");
    // There are six `lerp` rows and each is called twice, yet six calls are expected: the log
    // holds the face's calls and not those made through `CallNamed`. Adding a `lerp` row changes
    // this count and may shift the indexes below.
    ASSERT_EQ(logged.size(), 6u);
    // The last `lerp` row: the object constant is logged as its index and the float as the double
    // 2.5.
    EXPECT_EQ(logged[5].args[0], obj::oPlayer.index);
    EXPECT_EQ(logged[5].args[2], 2.5);
    // Index 3 is the 1e308 row. Its logged result must match the registry's to the bit as well.
    EXPECT_EQ(logged[3].result.raw().i64, CallNamed("lerp", {1e308, -1e308, 0.75})->i64);
}

// keyboard_check and instance_exists take the runner's direct entries for a number and the
// registry's builtin for anything else: both answer alike, errors included.
TEST(Builtins, TheDirectEntriesAnswerAsTheirBuiltins) {
    Play play({.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals()});
    // The hold is followed by a frame so that the game has taken in the key before it is asked
    // about.
    play.Hold(VK_LEFT);
    play.Frames(1);
    play.As(play.First(obj::oPlayer), [&] {
        EXPECT_EQ(fn::keyboard_check(VK_LEFT), 1);
        // The same key code as text, "37", can't take the entry for numbers, so this answer comes
        // by the other way and must agree with the line above.
        EXPECT_EQ(fn::keyboard_check(std::to_string(VK_LEFT)), 1) << "a text through the registry's reader";
        EXPECT_EQ(fn::keyboard_check(VK_RIGHT), 0);
        EXPECT_EQ(fn::instance_exists(obj::oPlayer), 1);
        // An instance is accepted as well as an object.
        EXPECT_EQ(fn::instance_exists(Self()), 1);
        EXPECT_EQ(fn::instance_exists(noone), 0);
    });
}

TEST(Builtins, TheNoAudioGuardStillActs) {
    // Runs a whole game for each list of arguments and hands back what the call gave. Each game is
    // gone before the next one starts.
    const auto play = [](std::vector<std::string> arguments) {
        Play run({.room = rm::room_title, .arguments = arguments});
        Value voice;
        run.As(Inst(), [&] { voice = fn::audio_play_sound(snd::xCoin, 0, false); });
        return voice;
    };
    const Value withAudio = play({});
    // The kind is tested first, so that only a real is compared with 0.
    EXPECT_TRUE(withAudio.IsReal() && withAudio >= 0) << "a voice";
    // Undefined and not a number, so the guard can be told from a builtin that ran and answered
    // with a number.
    EXPECT_TRUE(play({"-noaudio"}).IsUndefined()) << "the guard returns before the builtin runs";
}

TEST(Builtins, TheAnalyticsExtensionAnswersZeroWithoutItsLibraryAndIsLogged) {
    Play play({.room = rm::room_title});
    Value answer;
    // The call returns 0 and raises nothing, and the log must still show it with its arguments as
    // given.
    play.As(Inst(), [&] { answer = fn::GoogleAnalytics_SendEventExt("ui_action", "teste", "extended", 1); });
    EXPECT_EQ(answer, 0);
    const std::vector<tarn::test::BuiltinCallRecord> calls = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], "teste");
}

TEST(Builtins, TheCallLogHoldsEachCallWithItsArgumentsAndResult) {
    Play play({.room = rm::room_title});
    // The caller drops the result, but the log keeps it. Positions count from 1, so three
    // characters from position 2 of "hello" are "ell".
    play.As(Inst(), [] { fn::string_copy("hello", 2, 3); });
    const std::vector<tarn::test::BuiltinCallRecord> calls = play.CallsOf("string_copy");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[0], "hello");
    EXPECT_EQ(calls[0].args[2], 3);
    EXPECT_EQ(calls[0].result, "ell");
}
} // namespace
