// url_encode as the game's code calls it: the safe characters pass, every other code below 256 is
// one escape of its code, a code of 256 or more the escapes of its UTF-8 bytes, a number its string
// form; and the script entry the runner reaches by name gives the same.
#include <gtest/gtest.h>

#include "Game/Menus/OptionsPlay.h"
#include "Game/Menus/UrlEncode.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(UrlEncode, EscapesAllButTheSafeCharacters) {
    const std::string safe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!'()*-._";
    const struct {
        Value given;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {" ", "%20"},
        {"~", "%7E"},
        {"%", "%25"},
        {"+", "%2B"},
        {"=", "%3D"},
        {"&", "%26"},
        {"\n", "%0A"},
        {"\t", "%09"},
        {"\x7F", "%7F"},
        {"ç", "%E7"},
        {"ã", "%E3"},
        {"a b&c", "a%20b%26c"},
        {safe.c_str(), safe.c_str()},
        {" \"#$%&+,/:;<=>?@[\\]^`{|}~",
         "%20%22%23%24%25%26%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D%7E"},
        {1.5, "1.50"},
        {12, "12"},
        {"€", "%E2%82%AC"},
        {"Ā", "%C4%80"},
    };
    Play play = TitlePlay();
    for (const auto& c : cases)
        EXPECT_EQ(EvalAs(play, Inst(), [&] { return url_encode(c.given); }), c.encoded) << c.encoded;
    EXPECT_EQ(EvalAs(play, Inst(), [] { return url_encode(fn::chr(8364)); }), "%E2%82%AC");
    EXPECT_EQ(CallNamed("script_execute", {CallNamed("asset_get_index", {"url_encode"}), "a b"}).Text(),
              "a%20b");
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
