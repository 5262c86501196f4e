// The resource builtins that read and write images, called by name on the runner's device: strips of
// frames from a PNG in the save folder, savers read back with libpng, backgrounds from files and
// colours, fonts from files, and images downloaded from a loopback server into event 60.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/DsMapRead.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"
#include "support/HttpEvents.h"
#include "support/HttpTestServer.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::HeldValue;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A 96 x 32 strip: red, green and blue thirds (0xAARRGGBB).
std::string StripPng() {
    // Each colour fills 32 columns, so cutting the strip into three gives 32 x 32 frames of a
    // single colour. Column 40, for example, is green and belongs to frame 1.
    std::vector<uint32_t> pixels(96 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x)
            pixels[y * 96 + x] = x < 32 ? kRed : x < 64 ? kGreen : kBlue;
    const std::vector<uint8_t> png = tarn::test::WritePngPixels(96, 32, pixels);
    return std::string(png.begin(), png.end());
}

// The tests write images into temporary game folders, load them through the builtins on a 64 x 48
// device, and read both consoles for messages that are not raised as errors.
class ResourceImages : public ::testing::Test {
protected:
    // The members, the device among them, are built before this body runs, so the font library
    // starts with a device in place.
    ResourceImages() : device(64, 48) {
        Function_Free();
        InitResourceFunctions();
        Font_Reset(); // starts the font library
    }
    // The body runs before the members are destroyed, so sprites, backgrounds and fonts are
    // released while the device still exists. The option is reset here as well, because a failed
    // ASSERT can leave a test before its own reset.
    ~ResourceImages() override {
        Function_Free();
        Sprite_Reset();
        Background_Reset();
        Font_Reset();
        Option_Runner().createTexturesOnDemand = false;
    }
    // Passes zero for the arguments after the frame count and turns the text answer back into a
    // number. A failed load comes back as -1.
    double Add(const char* name, double frames) {
        return std::stod(CallBuiltinByName("sprite_add", {std::string(name), frames, 0.0, 0.0, 0.0, 0.0}));
    }

    tarn::test::GameFolders folders;
    RunnerDevice device;
    tarn::test::ErrorCapture errors;
    tarn::test::CapturedConsoles consoles;
};

TEST_F(ResourceImages, AStripInTheSaveFolderBecomesFrames) {
    folders.save.Write("strip.png", StripPng());
    const int sprite = static_cast<int>(Add("strip.png", 3));
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(CallReal("sprite_get_number", {double(sprite)}), 3);
    EXPECT_EQ(CallReal("sprite_get_width", {double(sprite)}), 32);
    EXPECT_EQ(CallReal("sprite_get_height", {double(sprite)}), 32);
    ASSERT_EQ(Sprite_Get(sprite)->BitmapCount(), 3);
    EXPECT_EQ(Sprite_Get(sprite)->Bitmap(0)->Pixels()[0], kRed);
    // Pixel 31 of frame 1 is column 32 + 31 = 63 of the strip, the last green one. A cut that was
    // one column too far right would give blue here.
    EXPECT_EQ(Sprite_Get(sprite)->Bitmap(1)->Pixels()[31], kGreen) << "frame 1 is the middle third";
    EXPECT_EQ(Sprite_Get(sprite)->Bitmap(2)->Pixels()[0], kBlue);

    // A frame count of 0 is taken as one frame, so the sprite keeps the full width of 96.
    const int whole = static_cast<int>(Add("strip.png", 0));
    EXPECT_EQ(CallReal("sprite_get_number", {double(whole)}), 1);
    EXPECT_EQ(CallReal("sprite_get_width", {double(whole)}), 96);

    // The count is taken before the failing call to show that a sprite slot is not used up when
    // the file cannot be read.
    const int count = Sprite_Count();
    EXPECT_EQ(Add("missing.png", 1), -1);
    EXPECT_EQ(Sprite_Count(), count) << "no slot is left behind";
}

TEST_F(ResourceImages, SaversWritePngsThatReadBack) {
    folders.save.Write("strip.png", StripPng());
    const int sprite = static_cast<int>(Add("strip.png", 3));
    // Frame 1 is saved alone, so the file must be all green. The strip puts the frames back side
    // by side in order, which makes pixel 95, the end of the first row, blue.
    CallBuiltinByName("sprite_save", {double(sprite), 1.0, std::string("one.png")});
    CallBuiltinByName("sprite_save_strip", {double(sprite), std::string("all.png")});
    int w = 0, h = 0;
    const std::vector<uint32_t> one = tarn::test::DecodeImageFile(folders.save.File("one.png"), w, h);
    ASSERT_EQ(one.size(), 32u * 32u);
    EXPECT_EQ(one[0], kGreen);
    const std::vector<uint32_t> all = tarn::test::DecodeImageFile(folders.save.File("all.png"), w, h);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 32);
    ASSERT_EQ(all.size(), 96u * 32u);
    EXPECT_EQ(all[95], kBlue);

    // A sprite whose frames are no bitmaps of its own (as those of the game data).
    const int pages = Sprite_New();
    Sprite_Get(pages)->frameCount = 1;
    CallBuiltinByName("sprite_save_strip", {double(pages), std::string("none.png")});
    EXPECT_TRUE(consoles.error.Contains("sprite_save_strip() failed - Missing bitmap data\n"));
    EXPECT_FALSE(tarn::test::GameFolders::Read(folders.save.File("none.png")));
}

TEST_F(ResourceImages, FlushReleasesTheDeviceTexturesAndPrefetchMakesThemAgain) {
    Option_Runner().createTexturesOnDemand = true;
    folders.save.Write("strip.png", StripPng());
    const double sprite = Add("strip.png", 3);
    // Looks the texture up again on every call, since flushing and prefetching replace the device
    // texture behind the same frame.
    const auto deviceTexture = [&](int frame) {
        return GR_Texture_Get(Sprite_Get(static_cast<int>(sprite))->FrameTexture(frame))->texture;
    };
    CallReal("sprite_prefetch", {sprite});
    ASSERT_NE(deviceTexture(2), nullptr);
    // One flush drops the textures of all frames; the first and the last are checked. The bitmaps
    // stay, so the prefetch after it can make the textures again.
    EXPECT_EQ(CallReal("sprite_flush", {sprite}), 0);
    EXPECT_EQ(deviceTexture(0), nullptr);
    EXPECT_EQ(deviceTexture(2), nullptr);
    EXPECT_EQ(CallReal("sprite_prefetch", {sprite}), 0);
    EXPECT_NE(deviceTexture(0), nullptr);

    // The array form: an entry that is no number is named and passed over.
    ScriptValue array = MakeUndefined();
    // The array is first filled with numbers, then entry 1 is swapped for a string. The old entry
    // is freed before it is overwritten, as each slot owns its value.
    const double entries[] = {sprite, 0, sprite};
    Array_FromReals(array, entries, 3);
    FreeValue(array.arr->rows[0].items[1]);
    array.arr->rows[0].items[1] = MakeString("x");
    // The held value keeps its own hold on the array, so the local one can be released before the
    // call.
    const HeldValue held(array);
    FreeValue(array);
    // The faulty entry does not stop the run or change the answer: entry 1 is named on the console
    // and the sprite in the other entries is flushed. An argument that is no array at all gives
    // -1.
    EXPECT_EQ(CallNamed("sprite_flush_multi", {held}).Real(), 0);
    EXPECT_TRUE(consoles.error.Contains("sprite_flush_multi: array entry 1 has wrong type\n"));
    EXPECT_EQ(deviceTexture(0), nullptr);
    EXPECT_EQ(CallNamed("sprite_flush_multi", {7}).Real(), -1);
    EXPECT_TRUE(consoles.error.Contains("sprite_flush_multi: parameter should be array of sprite indices\n"));

    // The textures are gone after the last flush, so a prefetch that still made them in this mode
    // would show up as a non-null texture.
    Option_Runner().createTexturesOnDemand = false;
    CallReal("sprite_prefetch", {sprite});
    EXPECT_EQ(deviceTexture(0), nullptr) << "nothing is made outside the on-demand mode";
}

// Surface 42 does not exist, yet a new sprite takes the next index, which equals the count from
// before. It exists but has no frames, so a script must check the frame count to notice.
TEST_F(ResourceImages, SurfacesGiveSpritesEvenWhenMissing) {
    const int count = Sprite_Count();
    const double sprite = CallReal("sprite_create_from_surface", {42, 0, 0, 8, 8, 0, 0, 0, 0});
    EXPECT_EQ(sprite, count) << "a new, empty sprite";
    EXPECT_EQ(CallReal("sprite_exists", {sprite}), 1);
    EXPECT_EQ(CallReal("sprite_get_number", {sprite}), 0);
    // Asking for a precise mask is recorded even though there is no frame to build one from.
    CallReal("sprite_collision_mask", {sprite, 0, 0, 0, 0, 1, 1, 1, 0});
    EXPECT_EQ(CallReal("sprite_get_precise", {sprite}), 1) << "the empty sprite has no frames to mask";
}

TEST_F(ResourceImages, BackgroundsFromFilesColoursAndGradients) {
    // A readable file that holds no image answers -1 and is named on the console.
    folders.save.Write("notes.txt", "plain text");
    EXPECT_EQ(CallBuiltinByName("background_add", {std::string("notes.txt"), 0.0, 0.0}), "-1");
    EXPECT_TRUE(consoles.error.Contains("Failed to decode background data in notes.txt\n"));

    const double gradient = CallReal("background_create_gradient", {20, 10, 0xFF, 0xFF00, 0});
    EXPECT_EQ(CallReal("background_exists", {gradient}), 1);
    EXPECT_EQ(CallReal("background_get_width", {gradient}), 20);
    // Sizes below 1 are raised to 1, so -5 by 0 becomes a 1 x 1 image.
    const double tiny = CallReal("background_create_colour", {-5, 0, 0xFF});
    EXPECT_EQ(CallReal("background_get_width", {tiny}), 1);
    EXPECT_EQ(CallReal("background_get_height", {tiny}), 1);

    // Far past the device's largest side: the clamped image and its message, not a huge block.
    const double huge = CallReal("background_create_colour", {100000, 100000, 0xFF});
    // The limit is asked from the device and not written as a number, as it differs between
    // devices.
    const int limit = GR_TextureObject_GetMaxSize();
    EXPECT_EQ(CallReal("background_get_width", {huge}), limit);
    EXPECT_TRUE(consoles.error.Contains("Error creating background: image width or height exceeds maximum texture size"));
    EXPECT_EQ(CallReal("background_get_preload", {huge}), 1);
    EXPECT_EQ(CallReal("background_delete", {99}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to delete non-existing background.");
}

TEST_F(ResourceImages, FontsFromFilesAndSprites) {
    // The test needs this system font to be installed, and the ASSERT stops it here if the file
    // cannot be read.
    const auto face = tarn::test::GameFolders::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(face);
    folders.program.Write("DejaVuSans.ttf", *face);
    // Size 16 with the characters 32 to 127, which covers the letters measured below.
    const double font =
        std::stod(CallBuiltinByName("font_add", {std::string("DejaVuSans.ttf"), 16.0, 0.0, 0.0, 32.0, 127.0}));
    EXPECT_EQ(CallReal("font_exists", {font}), 1);
    EXPECT_EQ(CallReal("font_get_size", {font}), 16);
    // Text is measured as 16-bit units and ends at the zero.
    const uint16_t hello[] = {'H', 'e', 'l', 'l', 'o', 0};
    EXPECT_GT(Font_Get(static_cast<int>(font))->TextWidth(hello), 0);

    // Each of the two calls has one bad index: first an existing font with missing sprite 77, then
    // an existing sprite with missing font 99. That way each message is tied to its own check.
    EXPECT_EQ(CallReal("font_replace_sprite", {font, 77, 32, 1, 0}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to replace font from non-existing sprite.");
    const int sprite = Sprite_New();
    EXPECT_EQ(CallReal("font_replace_sprite", {99, double(sprite), 32, 1, 0}), 0);
    EXPECT_EQ(errors.LastMessage(), "Trying to replace non-existing font.");
    EXPECT_FALSE(Font_Exists(99)) << "nothing is rebuilt for a font that does not exist";
}

TEST_F(ResourceImages, DownloadsFillTheSpriteInEventSixty) {
    tarn::test::HttpEvents http;
    // The group is registered again once the HTTP support is set up, so that the calls below find
    // its rows.
    Function_Free();
    InitResourceFunctions();
    tarn::test::HttpTestServer server;
    server.Respond("/strip.png", {.body = StripPng()});
    // This answer arrives successfully but holds no image, so it fails only at decoding. /gone
    // gets no response of its own and ends as a 404.
    server.Respond("/text", {.body = "no image here"});
    const std::string url = server.Url("/strip.png");

    // A URL gives a sprite index at once, and the frames are filled in when the download ends.
    // Until then the sprite exists with no frames.
    const double sprite = std::stod(CallBuiltinByName("sprite_add", {url, 3.0, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(CallReal("sprite_exists", {sprite}), 1);
    EXPECT_EQ(CallReal("sprite_get_number", {sprite}), 0) << "empty until the download ends";
    const double missing = std::stod(CallBuiltinByName("sprite_add", {server.Url("/gone"), 1.0, 0.0, 0.0, 0.0, 0.0}));
    const double text = std::stod(CallBuiltinByName("sprite_add", {server.Url("/text"), 1.0, 0.0, 0.0, 0.0, 0.0}));
    const double deleted = std::stod(CallBuiltinByName("sprite_add", {url, 3.0, 0.0, 0.0, 0.0, 0.0}));
    // Deleted while its download is still running; the arriving image must not bring the sprite
    // back.
    CallReal("sprite_delete", {deleted});

    // Each of the four downloads ends in an event, including the 404, the text and the one for the
    // deleted sprite.
    const std::vector<tarn::test::HttpEvent>& events = http.WaitForEvents(4);
    ASSERT_EQ(events.size(), 4u);
    // Events are matched by the id in their map, not by position, so the order in which downloads
    // finish does not matter. The file name would not do either, since two sprites share the same
    // URL.
    for (const tarn::test::HttpEvent& event : events) {
        EXPECT_EQ(event.subtype, kOtherAsyncFirst);
        EXPECT_EQ(tarn::test::MapSize(event.map), 4);
        if (tarn::test::MapReal(event.map, "id") == sprite) {
            EXPECT_EQ(tarn::test::MapText(event.map, "filename"), url);
            EXPECT_EQ(tarn::test::MapReal(event.map, "http_status"), 200);
            EXPECT_EQ(tarn::test::MapReal(event.map, "status"), 0);
        }
        if (tarn::test::MapReal(event.map, "id") == missing) {
            EXPECT_EQ(tarn::test::MapReal(event.map, "http_status"), 404);
        }
    }
    // The three frames asked for in sprite_add are applied to the downloaded strip: 96 / 3 = 32
    // wide.
    EXPECT_EQ(CallReal("sprite_get_number", {sprite}), 3);
    EXPECT_EQ(CallReal("sprite_get_width", {sprite}), 32);
    EXPECT_EQ(CallReal("sprite_get_number", {missing}), 0);
    // Both failures leave an existing sprite without frames. The text answer is also reported on
    // the console with its URL.
    EXPECT_EQ(CallReal("sprite_get_number", {text}), 0);
    EXPECT_TRUE(consoles.error.Contains("Failed to decode data in Sprite_Add " + server.Url("/text") + "\n"));
    EXPECT_EQ(CallReal("sprite_exists", {deleted}), 0) << "a deleted sprite is not filled";
}
} // namespace
