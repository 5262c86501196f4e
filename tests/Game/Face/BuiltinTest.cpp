// The builtins as the face calls them, on the real game: each gives what the registry call by name
// gives, the -noaudio guard still acts, the direct entries answer as their registry builtins, and
// the builtins' names are the runner's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

std::string Text(const ScriptValue& v) {
    if (v.Kind() == VALUE_STRING) return std::string("\"") + (Value_GetStringText(v) ? Value_GetStringText(v) : "") + "\"";
    if (v.Kind() == VALUE_REAL || v.Kind() == VALUE_BOOL) return std::to_string(v.real);
    return ValueKindName(v);
}

TEST(Builtins, EachGivesWhatTheRegistryGivesByName) {
    struct Case {
        const char* name;
        std::function<Value()> face;
        std::vector<HeldValue> args;
    };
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
            const HeldValue registry = CallNamed(c.name, c.args, Self().Raw(), Other().Raw());
            EXPECT_EQ(Text(face.raw()), Text(*registry)) << c.name;
        }
    });
}

// keyboard_check and instance_exists take the runner's direct entries for a number and the
// registry's builtin for anything else: both answer alike, errors included.
TEST(Builtins, TheDirectEntriesAnswerAsTheirBuiltins) {
    Play play({.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals()});
    play.Hold(VK_LEFT);
    play.Frames(1);
    play.As(play.First(obj::oPlayer), [&] {
        EXPECT_EQ(fn::keyboard_check(VK_LEFT), 1);
        EXPECT_EQ(fn::keyboard_check(std::to_string(VK_LEFT)), 1) << "a text through the registry's reader";
        EXPECT_EQ(fn::keyboard_check(VK_RIGHT), 0);
        EXPECT_EQ(fn::instance_exists(obj::oPlayer), 1);
        EXPECT_EQ(fn::instance_exists(Self()), 1);
        EXPECT_EQ(fn::instance_exists(noone), 0);
    });
}

TEST(Builtins, TheNoAudioGuardStillActs) {
    const auto play = [](std::vector<std::string> arguments) {
        Play run({.room = rm::room_title, .arguments = arguments});
        Value voice;
        run.As(Inst(), [&] { voice = fn::audio_play_sound(snd::xCoin, 0, false); });
        return voice;
    };
    const Value withAudio = play({});
    EXPECT_TRUE(withAudio.IsReal() && withAudio >= 0) << "a voice";
    EXPECT_TRUE(play({"-noaudio"}).IsUndefined()) << "the guard returns before the builtin runs";
}

TEST(Builtins, TheAnalyticsExtensionAnswersZeroWithoutItsLibraryAndIsLogged) {
    Play play({.room = rm::room_title});
    Value answer;
    play.As(Inst(), [&] { answer = fn::GoogleAnalytics_SendEventExt("ui_action", "teste", "extended", 1); });
    EXPECT_EQ(answer, 0);
    const std::vector<tarn::test::BuiltinCallRecord> calls = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], "teste");
}

TEST(Builtins, TheCallLogHoldsEachCallWithItsArgumentsAndResult) {
    Play play({.room = rm::room_title});
    play.As(Inst(), [] { fn::string_copy("hello", 2, 3); });
    const std::vector<tarn::test::BuiltinCallRecord> calls = play.CallsOf("string_copy");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[0], "hello");
    EXPECT_EQ(calls[0].args[2], 3);
    EXPECT_EQ(calls[0].result, "ell");
}
} // namespace
