// The standard multimedia sink: the command split into words, files opened through the driver of
// their type and kept under their aliases, commands handed to the device of the name, closing, and
// a driver taken away with its devices.
#include <gtest/gtest.h>

#include "Shim/WinMM/WinMM.h"
#include "Shim/WinMM/WinMM_Devices.h"

namespace {
using Words = std::vector<std::string>;

// Records what it is asked, and answers every command with the verb and its words.
struct FakeDriver final : MciDriver {
    // Each device counts itself in its owner's `open` from construction to destruction, so the
    // tests can tell a device the sink really destroyed from one it merely no longer finds.
    struct Device final : MciDevice {
        explicit Device(FakeDriver& owner) : owner(owner) { ++owner.open; }
        ~Device() override { --owner.open; }
        // The reply shows exactly what reached the device: "status song mode" comes back as
        // "status|mode", so the name was taken off before the call.
        MCIERROR Command(const std::string& verb, const Words& words, std::string& reply) override {
            reply = verb;
            for (const std::string& word : words)
                reply += "|" + word;
            return kMciNoError;
        }
        FakeDriver& owner;
    };

    MCIERROR Open(const std::string& path, std::unique_ptr<MciDevice>& device) override {
        // The path is noted before the refusal below, so `paths` also lists files that failed to
        // open.
        paths.push_back(path);
        if (path == "/refused.mp3") return kMciInvalidFile;
        device = std::make_unique<Device>(*this);
        return kMciNoError;
    }

    Words paths;
    int open = 0;
};

class StandardSink : public testing::Test {
protected:
    void SetUp() override { WinMM_SetDriver("MPEGVideo", &driver); }
    // Devices hold a reference to `driver` and write to it when destroyed, so they have to be
    // closed here, while the fixture's member is still alive. The spelling differs from SetUp's
    // because type names are matched without regard to case.
    void TearDown() override { WinMM_SetDriver("mpegvideo", nullptr); }

    static MCIERROR Send(const char* command, std::string* reply = nullptr) {
        // The buffer holds 15 characters and the terminator. The preset text survives when a
        // command writes no reply, which tells "nothing written" from "an empty reply".
        char text[16] = "untouched";
        const MCIERROR error = mciSendStringA(command, text, sizeof text, nullptr);
        if (reply) *reply = text;
        return error;
    }

    FakeDriver driver;
};

TEST(MciWords, SpacesSeparateWordsAndQuotationMarksHoldThem) {
    // Spaces and tabs in a row make one gap and a trailing space adds no word, while an empty pair
    // of marks does. A mark without a partner holds everything to the end.
    const struct {
        const char* command;
        Words words;
    } cases[] = {
        {"play  song\trepeat ", {"play", "song", "repeat"}},
        {"open \"/a b/c.mp3\" alias x", {"open", "/a b/c.mp3", "alias", "x"}},
        {"open \"\" alias", {"open", "", "alias"}},
        {"open \"unended name", {"open", "unended name"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinMM_SplitWords(c.command), c.words) << c.command;
}

TEST_F(StandardSink, AFileOpensThroughItsTypesDriverAndItsAliasTakesTheCommands) {
    std::string reply;
    EXPECT_EQ(Send("open \"/music/a b.dat\" type mpegvideo alias Song", &reply), kMciNoError);
    EXPECT_EQ(driver.paths, Words{"/music/a b.dat"});
    EXPECT_EQ(Send("STATUS song mode", &reply), kMciNoError);
    EXPECT_EQ(reply, "status|mode") << "the verb in lower case, the words as written";
    EXPECT_EQ(Send("play SONG repeat from 10", &reply), kMciNoError);
    // The full reply "play|repeat|from|10" has 19 characters; the first 15 fit before the
    // terminator.
    EXPECT_EQ(reply, "play|repeat|fro") << "cut to the reply buffer";

    EXPECT_EQ(Send("open /music/b.mp3"), kMciNoError)
        << "the type from the extension, the name from the file";
    EXPECT_EQ(Send("stop /music/b.mp3", &reply), kMciNoError);
    EXPECT_EQ(reply, "stop");
    EXPECT_EQ(WinMM_OpenDevices(), 2);
    EXPECT_EQ(Send("close song"), kMciNoError);
    EXPECT_EQ(driver.open, 1);
    EXPECT_EQ(Send("status song mode", &reply), kMciDeviceUnavailable);
    EXPECT_EQ(reply, "untouched");
}

TEST_F(StandardSink, RefusalsLeaveNoDeviceOpen) {
    // This alias stays taken throughout the table, so "alias X" below collides with it although
    // the case differs.
    ASSERT_EQ(Send("open /a.mp3 alias x"), kMciNoError);
    const struct {
        const char* command;
        MCIERROR error;
    } cases[] = {
        {"open /b.mp3 alias X", kMciDuplicateAlias},
        {"open /refused.mp3 alias y", kMciInvalidFile},
        {"open /b.mp3 alias y now", kMciUnrecognizedKeyword},
        {"open /theme.mid alias y", kMciDeviceUnavailable},
        {"open /c.wav type waveaudio alias y", kMciDeviceUnavailable},
        {"play y", kMciDeviceUnavailable},
        {"play", kMciDeviceUnavailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command), c.error) << c.command;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(driver.paths, (Words{"/a.mp3", "/refused.mp3"}))
        << "a taken alias is refused before the file is opened";
    EXPECT_EQ(WinMM_OpenDevices(), 1);
}

TEST_F(StandardSink, TakingTheDriverAwayClosesItsDevicesAndTheCdHasNoDisc) {
    ASSERT_EQ(Send("open /a.mp3 alias a"), kMciNoError);
    ASSERT_EQ(Send("open /b.mp3 alias b"), kMciNoError);
    // TearDown makes the same call again, so taking away a driver that is already gone has to be
    // accepted.
    WinMM_SetDriver("mpegvideo", nullptr);
    EXPECT_EQ(driver.open, 0);
    EXPECT_EQ(WinMM_OpenDevices(), 0);
    EXPECT_EQ(Send("play a"), kMciDeviceUnavailable);
    EXPECT_EQ(Send("open /a.mp3 alias a"), kMciDeviceUnavailable);

    std::string reply;
    // With the fixture's driver gone, this answer comes from the sink itself, and without an open
    // beforehand.
    EXPECT_EQ(Send("status cdaudio media present", &reply), kMciNoError);
    EXPECT_EQ(reply, "false");
    EXPECT_EQ(Send("open cdaudio", &reply), kMciNoError);
    // An empty string instead of "untouched" shows that a successful open does write the reply
    // buffer.
    EXPECT_EQ(reply, "");
}

} // namespace
