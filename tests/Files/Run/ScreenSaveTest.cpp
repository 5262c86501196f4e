// Saving the screen and PNG files: written into the save folder (folders made), decoding to what was
// drawn; names that leave the save folder and failed encodes write nothing.
#include "Files/Run/Run_Command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_WritePNG.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Win32/SavePrePend.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tarn::test::TempFolder;

std::vector<uint32_t> DecodeFile(const fs::path& path, int& width, int& height) {
    return tarn::test::DecodeImageFile(path.string(), width, height);
}

class SavedImages : public ::testing::Test {
protected:
    // The current folder is noted before the body changes it. The working folder and the save
    // folder are two different places, so a file written relative to the wrong one is not found
    // where the tests look.
    SavedImages() : saved_(fs::current_path()) {
        fs::current_path(current.Path());
        Win32_SetSavePrePend(save.Name());
    }
    // Leaves the temporary folder here, because the members, and the folders with them, are
    // destroyed only after this body has run.
    ~SavedImages() override {
        fs::current_path(saved_);
        Win32_SetSavePrePend("");
    }
    TempFolder current, save;
    tarn::test::CapturedConsoles consoles;

private:
    fs::path saved_;
};

TEST_F(SavedImages, TheScreenIsSavedAsTheDrawnPixels) {
    RunnerDevice device(8, 4);
    device.Clear(0xFF204060);
    const uint32_t stripe[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
    TextureObject* texture = GR_Texture_Get(GR_Texture_CreateFromPixels(4, 1, stripe, sizeof stripe));
    // With blending off, the last stripe pixel keeps its alpha of 0x80 and is not mixed with the
    // background, so the file must carry alpha as well.
    device.Blend(false);
    device.DrawWhole(texture, 2, 1, 4, 1);
    const std::vector<uint32_t> drawn = device.Read(0, 0, 8, 4);
    ASSERT_TRUE(Command_ScreenSave("shots/first.png"));
    int width = 0, height = 0;
    EXPECT_EQ(DecodeFile(save.Path() / "shots" / "first.png", width, height), drawn) << "in a new subfolder";
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
}

TEST_F(SavedImages, AnEmptyNameIsARuntimeError) {
    tarn::test::ErrorCapture errors;
    RunnerDevice device(4, 4);
    EXPECT_FALSE(Command_ScreenSave(""));
    EXPECT_EQ(errors.LastMessage(), "Trying to save screen to empty image file name.");
    EXPECT_FALSE(Command_ScreenSave(nullptr));
}

TEST_F(SavedImages, NamesOutsideTheSaveFolderAreRefusedBeforeEncoding) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    for (const char* name : {"../outside.png", "/tmp/elsewhere.png"}) {
        SCOPED_TRACE(name);
        // Clears the log so that the second name cannot pass on the message of the first.
        consoles.debug.Clear();
        EXPECT_FALSE(write_png_file(name, pixel, 1, 1));
        EXPECT_TRUE(consoles.debug.Contains("not allowing save"));
        // The encoder's own log line must be absent, which shows that the name was refused before
        // any encoding.
        EXPECT_FALSE(consoles.debug.Contains("[write_png_file]"));
    }
    EXPECT_FALSE(fs::exists(current.Path().parent_path() / "outside.png"));
}

TEST_F(SavedImages, AFailedWriteKeepsTheOldFile) {
    const uint8_t red[4] = {255, 0, 0, 255}, blue[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(write_png_file("picture.png", red, 1, 1));
    // A width of 0 makes the encoding fail after a good file exists, and that file must still
    // decode to the single red pixel.
    EXPECT_FALSE(write_png_file("picture.png", blue, 0, 2)) << "no image to encode";
    int width = 0, height = 0;
    // The bytes go in as red, green, blue, alpha and are decoded as one number with alpha on top:
    // 255, 0, 0, 255 reads as 0xFFFF0000.
    EXPECT_EQ(DecodeFile(save.Path() / "picture.png", width, height), (std::vector<uint32_t>{0xFFFF0000}));
    ASSERT_TRUE(write_png_file("picture.png", blue, 2, 1)) << "a good write replaces it";
    EXPECT_EQ(DecodeFile(save.Path() / "picture.png", width, height), (std::vector<uint32_t>(2, 0xFF0000FF)));
    for (const fs::directory_entry& entry : fs::directory_iterator(save.Path()))
        EXPECT_EQ(entry.path().filename(), "picture.png") << "no temporary file is left behind";
}

} // namespace
