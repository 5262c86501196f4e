// Virtual keys: the previous frame's pointers press, hold and release what the records drive; the
// options' section, the saved block and the drawing over the finished image.
#include <gtest/gtest.h>

#include <vector>

#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/GraphicsStateScope.h"

namespace {

class VirtualKeys : public ::testing::Test {
protected:
    VirtualKeys() {
        IO_InputState() = IOState{};
        IO_Services() = IOServices{};
        IO_Services().updateVirtualKeys = IO_VirtualKey_Update;
        IO_VirtualKey_FreeTable();
        IO_VirtualKey_CreateTable();
        IO_Update(); // the reseed
    }
    ~VirtualKeys() override {
        IO_VirtualKey_FreeTable();
        IO_Services() = IOServices{};
        IO_InputState() = IOState{};
    }
    // A frame as the main loop runs it: the pointers copied, then the step's update.
    static void Frame() {
        IO_CopyPointerTable();
        IO_Update();
    }
    static std::string Flags(int key) {
        return std::string(IO_KeyDown(key) ? "H" : "-") + (IO_KeyPressed(key) ? "P" : "-") +
               (IO_KeyReleased(key) ? "R" : "-");
    }
};

TEST_F(VirtualKeys, APointerInsideAKeyPressesThenHoldsThenReleases) {
    ASSERT_EQ(IO_VirtualKey_Add(10, 10, 20, 20, 'K'), 1) << "hidden keys respond too";
    IO_OnMouseMove(15, 15);
    IO_OnMouseButtonDown(1, 15, 15);
    std::vector<std::string> seen;
    for (int step = 0; step < 3; ++step) {
        Frame();
        seen.push_back(Flags('K'));
    }
    IO_OnMouseButtonUp(1, 15, 15);
    Frame();
    seen.push_back(Flags('K'));
    Frame();
    seen.push_back(Flags('K'));
    EXPECT_EQ(seen, (std::vector<std::string>{"-P-", "H--", "H--", "--R", "---"}));
}

TEST_F(VirtualKeys, OnlyTheFirst32RecordsPressAndTheRightEdgeIsOutside) {
    for (int i = 0; i < 32; ++i)
        IO_VirtualKey_Add(1000, 1000, 1, 1, 0); // fill records 0 to 31 far away
    IO_VirtualKey_Add(0, 0, 50, 50, 'Q');       // record 32
    IO_VirtualKey_Delete(5);
    IO_VirtualKey_Add(0, 0, 50, 50, 0); // record 5: no key and no button drives nothing
    IO_VirtualKey_Get(5)->button = 2;
    IO_OnMouseMove(49, 0);
    IO_OnMouseButtonDown(1, 49, 0);
    Frame();
    EXPECT_EQ(Flags('Q'), "---");
    EXPECT_TRUE(IO_ButtonPressed(2, 0)) << "record 5 drives the right button";
    IO_VirtualKey_Get(5)->right = 49;
    Frame();
    EXPECT_TRUE(IO_ButtonReleased(2, 0)) << "x 49 is outside a key whose right edge is 49";
}

TEST_F(VirtualKeys, TheTableHolds128AndARoomEndEmptiesIt) {
    for (int i = 0; i < kVirtualKeyCount; ++i)
        EXPECT_EQ(IO_VirtualKey_Add(i, 0, 1, 1, 'A'), i + 1);
    EXPECT_EQ(IO_VirtualKey_Add(0, 0, 1, 1, 'A'), -1);
    IO_VirtualKey_DeleteAll();
    EXPECT_EQ(IO_VirtualKey_Add(0, 0, 1, 1, 'A'), 1);
}

TEST_F(VirtualKeys, KeysOutsideTheKeyCodesDriveNothing) {
    IO_VirtualKey_Add(0, 0, 10, 10, 300);
    IO_VirtualKey_Add(0, 0, 10, 10, -5);
    IO_OnMouseMove(1, 1);
    IO_OnMouseButtonDown(1, 1, 1);
    Frame();
    EXPECT_FALSE(IO_KeyPressed(300 & 0xFF));
    EXPECT_EQ(Flags(300 % 256), "---");
}

TEST_F(VirtualKeys, TheSavedBlockBringsTheRecordsBack) {
    IO_VirtualKey_Add(1, 2, 3, 4, 'Z');
    IO_VirtualKey_Get(0)->flags |= kVirtualKeyVisible;
    std::vector<SavedVirtualKey> saved;
    IO_VirtualKey_Save(saved);
    ASSERT_EQ(saved.size(), 128u);
    IO_VirtualKey_DeleteAll();
    IO_VirtualKey_Load(saved);
    const VirtualKey* key = IO_VirtualKey_Get(0);
    EXPECT_EQ(key->flags, kVirtualKeyInUse | kVirtualKeyVisible);
    EXPECT_EQ(key->right, 4);
    EXPECT_EQ(key->bottom, 6);
    EXPECT_EQ(key->key, 'Z');
}

TEST_F(VirtualKeys, TheOptionsSectionMakesKeysFromConstantsAndCharacters) {
    Code_Constant_Init();
    IniFile ini;
    ini.LoadFromString("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=3\n"
                       "[IO_BUTTON_0]\nX=1\nY=2\nW=3\nH=4\nKEY=VK_LEFT\n"
                       "[IO_BUTTON_1]\nKEY=A\n"
                       "[IO_BUTTON_2]\nKEY=MB_LEFT\nBUTTON=MB_RIGHT\n");
    IO_VirtualKey_FreeTable(); // the loader reads the section before the input module starts
    IO_LoadVirtualButtons(ini);
    EXPECT_EQ(IO_VirtualKey_Get(0)->key, 37);
    EXPECT_EQ(IO_VirtualKey_Get(0)->right, 4);
    EXPECT_EQ(IO_VirtualKey_Get(0)->flags, kVirtualKeyInUse);
    EXPECT_EQ(IO_VirtualKey_Get(1)->key, 'A');
    EXPECT_EQ(IO_VirtualKey_Get(2)->key, 0);
    EXPECT_EQ(IO_VirtualKey_Get(2)->button, 2);
    EXPECT_EQ(IO_VirtualKey_Get(3)->flags, 0);
    Code_Constant_Free();
}

TEST(VirtualKeyDrawing, AVisibleKeyIsAWhiteRectangleOverTheImage) {
    const tarn::test::GraphicsStateScope graphics;
    GR_Settings() = GraphicsSettings{};
    GR_Settings().defaultWidth = 160;
    GR_Settings().defaultHeight = 100;
    GR_Window_State() = WindowState{};
    CreateMainWindow(160, 100);
    ASSERT_TRUE(GR_D3D_Init(GR_Window_State().window, 160, 100, 0));
    IO_VirtualKey_FreeTable();
    IO_VirtualKey_CreateTable();
    IO_VirtualKey_Add(0, 0, 100, 50, 'A');
    IO_VirtualKey_Get(0)->flags |= kVirtualKeyVisible;
    IO_VirtualKey_Add(120, 60, 10, 10, 'B'); // hidden: not drawn
    ASSERT_TRUE(Start_Frame());
    GR_D3D_Clear(0xFF000080, 1.0f, 0, 7);
    IO_VirtualKey_Draw();
    ASSERT_TRUE(End_Frame(false));
    int w = 160, h = 100;
    uint32_t* block = GR_D3D_ReadBackBuffer(160, 100, 0, 0, w, h);
    const std::vector<uint32_t> p(block, block + w * h);
    MemFree(block);
    const uint32_t clear = p[99 * 160 + 159];
    EXPECT_NE(clear, 0xFFFFFFFFu);
    EXPECT_EQ(p[0], 0xFFFFFFFFu);
    EXPECT_EQ(p[49 * 160 + 99], 0xFFFFFFFFu);
    EXPECT_EQ(p[49 * 160 + 100], clear) << "right of the key";
    EXPECT_EQ(p[50 * 160 + 10], clear) << "below it";
    EXPECT_EQ(p[65 * 160 + 125], clear) << "the hidden key";
    IO_VirtualKey_FreeTable();
    GR_D3D_Quit();
    GR_Window_Destroy(GR_Window_State().window);
    Win32_PumpMessages();
}

} // namespace
