#include <gtest/gtest.h>

#include "Shim/Win32/Win32Window.h"

namespace {

TEST(SystemCursors, OneHandlePerCursorAndTheDefaultProcedureSetsTheArrowOverTheClientArea) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorW(nullptr, IDC_WAIT), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, 0), nullptr);

    SetCursor(nullptr);
    DefWindowProcW(nullptr, WM_SETCURSOR, 0, MAKELPARAM(2, WM_MOUSEMOVE)); // over the caption
    EXPECT_EQ(SetCursor(nullptr), nullptr) << "outside the client area the cursor is left alone";
    DefWindowProcW(nullptr, WM_SETCURSOR, 0, MAKELPARAM(static_cast<int>(HTCLIENT), WM_MOUSEMOVE));
    EXPECT_EQ(SetCursor(nullptr), arrow);
}

} // namespace
