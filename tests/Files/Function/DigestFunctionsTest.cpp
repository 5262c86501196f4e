// Base64 and the digest builtins against libcrypto, the file digests from both folders, and the
// analytics events as the back end receives them.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Support/Support_Digest.h"
#include "support/BuiltinCall.h"
#include "support/DeviceServicesScope.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::CallBuiltinByName;

// Hashes with libcrypto, so the hash is computed apart from the builtins, but spells it with the
// library's own Digest_HexText. The literal digests in the tests are therefore what pins the hex
// spelling itself.
std::string Oracle(const EVP_MD* kind, const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr);
    // Two digits a byte and one place for the closing zero: an MD5 of 16 bytes takes 33
    // characters. pop_back then drops the zero, which would otherwise count in the std::string
    // comparison.
    std::string text(2 * length + 1, '\0');
    Digest_HexText(digest, length, text.data());
    text.pop_back();
    return text;
}

// At namespace scope because the hooks are lambdas without captures and can reach no fixture
// member. It outlives each test, so the constructor empties it.
std::vector<std::string> g_events;

class Digests : public ::testing::Test {
protected:
    Digests() {
        g_events.clear();
        game.Load(GameDataBuilder().Header({}).Build());
        folders.Adopt();
        Device_Backend().analyticsEvent = [](const char* name) { g_events.push_back(name); };
        // Flattens the parameters into one line, so a test compares name, keys, values and order
        // at once. Values lose their fraction: score 10.0 is recorded as "score=10".
        Device_Backend().analyticsEventParameters = [](const char* name, int count,
                                                       const AnalyticsParameter* p) {
            std::string text = name;
            for (int i = 0; i < count; ++i)
                text += " " + std::string(p[i].key) + "=" + std::to_string(static_cast<int>(p[i].value));
            g_events.push_back(text);
        };
    }

    tarn::test::GameFolders folders;
    tarn::test::EventGame game;
    tarn::test::DeviceServicesScope services;
    tarn::test::ErrorCapture errors;
};

TEST_F(Digests, TextDigestsAndBase64) {
    EXPECT_EQ(CallBuiltinByName("md5_string_utf8", {""}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CallBuiltinByName("sha1_string_utf8", {"abc"}), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The explicit length 6 keeps the embedded zeros; built from the literal alone, the string
    // would end after "a".
    EXPECT_EQ(CallBuiltinByName("md5_string_unicode", {"abc"}),
              Oracle(EVP_md5(), std::string("a\0b\0c\0", 6)));
    // The UTF-8 input is U+00E9 and U+20AC, so the hashed bytes are E9 00 and AC 20, not the five
    // bytes passed in.
    EXPECT_EQ(CallBuiltinByName("sha1_string_unicode", {"\xC3\xA9\xE2\x82\xAC"}),
              Oracle(EVP_sha1(), std::string("\xE9\x00\xAC\x20", 4)))
        << "two bytes a character, low first";
    EXPECT_EQ(CallBuiltinByName("md5_string_utf8", {12.0}), Oracle(EVP_md5(), "12"))
        << "a number as its text";
    EXPECT_EQ(CallBuiltinByName("base64_encode", {"Man"}), "TWFu");
    EXPECT_EQ(CallBuiltinByName("base64_encode", {"Ma"}), "TWE=");
    // "YQ==" alone is "a", so a decoder that skipped the '*' and went on would not return plain
    // "Man".
    EXPECT_EQ(CallBuiltinByName("base64_decode", {"TWFu*YQ=="}), "Man") << "stops at the '*'";
    EXPECT_EQ(CallBuiltinByName("base64_decode", {"TWE="}), "Ma");
    EXPECT_EQ(CallBuiltinByName("base64_decode", {"AGE="}), "") << "the string ends at the zero byte";
}

TEST_F(Digests, FileDigestsFromEitherFolder) {
    // The file holds "abc" at two bytes a character, which ties the file digest to the string
    // digest.
    folders.save.Write("units.bin", std::string("a\0b\0c\0", 6));
    EXPECT_EQ(CallBuiltinByName("md5_file", {"units.bin"}), CallBuiltinByName("md5_string_unicode", {"abc"}));
    // i * 7 repeats every 256 bytes; adding i / 256 shifts each block by one (byte 0 is 0, byte
    // 256 is 1), so a block read twice or left out changes the digest.
    std::string big(5000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 256);
    folders.save.Write("big.bin", big);
    EXPECT_EQ(CallBuiltinByName("md5_file", {"big.bin"}), Oracle(EVP_md5(), big));
    EXPECT_EQ(CallBuiltinByName("sha1_file", {"big.bin"}), Oracle(EVP_sha1(), big));
    folders.program.Write("shipped.dat", "shipped");
    EXPECT_EQ(CallBuiltinByName("sha1_file", {"shipped.dat"}), Oracle(EVP_sha1(), "shipped"));
    // The same name now exists in both folders with different contents. The check before it had to
    // run while only the program folder held the file.
    folders.save.Write("shipped.dat", "saved");
    EXPECT_EQ(CallBuiltinByName("sha1_file", {"shipped.dat"}), Oracle(EVP_sha1(), "saved"))
        << "save folder first";
    folders.save.Write("empty", "");
    EXPECT_EQ(CallBuiltinByName("md5_file", {"empty"}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CallBuiltinByName("md5_file", {"missing.bin"}), "");
    EXPECT_EQ(CallBuiltinByName("sha1_file", {"../../etc/passwd"}), "") << "outside both folders";
}

TEST_F(Digests, AnalyticsEventsReachTheBackEndOnlyWhenWellFormed) {
    CallBuiltinByName("analytics_event", {"start"});
    // Arguments after the name are taken in pairs. A last key without a value is dropped while its
    // event still goes out, and a name alone gives an event with no parameters.
    CallBuiltinByName("analytics_event_ext", {"level", "score", 10.0, "lives", 3.0});
    CallBuiltinByName("analytics_event_ext", {"odd", "score", 10.0, "left over"});
    CallBuiltinByName("analytics_event_ext", {"alone"});
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"start", "level score=10 lives=3", "odd score=10", "alone"}));
    EXPECT_EQ(errors.Output(), "");
    // Two pairs are bad, one by its key and one by its value, and the last is good. The whole
    // event is still withheld.
    CallBuiltinByName("analytics_event_ext", {"bad", 1.0, 2.0, "k", "v", "ok", 1.0});
    EXPECT_EQ(errors.Output(), "ERROR!!! :: malformed analytics parameter must be string, number pair\n")
        << "one report for the call";
    EXPECT_EQ(g_events.size(), 4u) << "the back end got nothing";
}

} // namespace
