// Window positions and room positions: a 200 x 100 window showing a 100 x 100 application surface
// between keep-aspect bars of 50, with two views (the second turned a quarter); mouse_x and mouse_y
// from SDL mouse motion; the window operations' edge cases.
#include "Files/Graphics/Graphics_ViewMapping.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Files/Code/Code_Value.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"

namespace {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Point;
// without it a failed comparison would print raw bytes.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

class ViewMapping : public ::testing::Test {
protected:
    // The device state and the application surface are copied before the body overwrites them, and
    // the destructor puts them back. The body then fills in the sizes by hand: a 100 x 100 surface
    // in a 200 x 100 client area with the aspect kept is shown from x 50 to 150.
    ViewMapping() : savedDevice_(GR_D3D_State()), savedSurface_(GR_ApplicationSurface()) {
        GR_Settings() = GraphicsSettings{};
        GR_Settings().gameTitle = "Tarn test";
        GR_Window_State() = WindowState{};
        CreateMainWindow(200, 100);
        Win32_ResetInput();
        IO_Clear();
        D3DDeviceState& d = GR_D3D_State();
        d.deviceWidth = d.clientWidth = 200;
        d.deviceHeight = d.clientHeight = 100;
        d.keepAspect = true;
        // Clears the mappings first, so that just the two set below are active and index 5, for
        // example, is unused.
        GR_Window_InitViewMappings();
        GR_ApplicationSurface().width = GR_ApplicationSurface().height = 100;
        // View 0: the room's (0, 0, 100, 100) in the port (0, 0, 50, 100); view 1: (200, 0, 100, 100)
        // turned 90 degrees in the port (50, 0, 50, 50).
        room.width = 400;
        room.height = 200;
        for (int i = 0; i < 2; ++i) {
            room.views[i].visible = true;
            // A view with surface -1 goes to the screen; with another surface it takes no part in
            // the lookup by point.
            room.views[i].surfaceId = -1;
        }
        GR_Window_SetViewMapping(0, 0, 0, 50, 100, 0, 0, 100, 100, 0, -1, -1);
        GR_Window_SetViewMapping(1, 50, 0, 50, 50, 200, 0, 100, 100, 90, -1, -1);
        SetCurrentRoom(&room);
    }
    // The room is a member and is destroyed after this body, so it must stop being the current
    // room here. The messages are pumped once more after the window is destroyed, so that what its
    // end leaves in the queue does not reach the next test.
    ~ViewMapping() override {
        SetCurrentRoom(nullptr);
        GR_Window_InitViewMappings();
        GR_Window_Destroy(GR_Window_State().window);
        Win32_PumpMessages();
        Win32_ResetInput();
        GR_D3D_State() = savedDevice_;
        GR_ApplicationSurface() = savedSurface_;
        GR_Settings() = GraphicsSettings{};
    }
    // Starts from (-1, -1), so a call that leaves its outputs alone is visible in the comparison.
    static Point ToRoom(int x, int y) {
        Point p{-1, -1};
        GR_Window_ToRoomCoords(x, y, p.x, p.y);
        return p;
    }
    // Sends a position the way SDL would report it, relative to the window. The order matters:
    // pumping hands the event to the window, and the poll then takes over the new position for the
    // step that the mouse variables read.
    void MoveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(Win32_GetSDLWindow(GR_Window_State().window));
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        Win32_PumpMessages();
        IO_PollKeyboardMouse(); // the step's input update
    }
    // Looks the variable up by name and calls its getter without an instance.
    // Variable_BuiltIn_Init must have run before.
    static double Variable(const char* name) {
        ScriptValue v{};
        Variable_BuiltIn_Get(Variable_BuiltIn_Find(name))->getter(nullptr, 0, &v);
        return v.real;
    }

    CRoom room;

private:
    D3DDeviceState savedDevice_;
    ApplicationSurfaceState savedSurface_;
};

// The surface is scaled until one side fills the device and is centred on the other. For 200 x 100
// the height limits it to 100 x 100, and (200 - 100) / 2 gives 50 on both sides; for 100 x 300 the
// bars are (300 - 100) / 2 = 100 high. With 201 the half is 50.5, cut to 50.
TEST_F(ViewMapping, TheDisplayRectangleLeavesBarsForTheAspect) {
    struct Case {
        int deviceWidth, deviceHeight, surfaceWidth, surfaceHeight;
        bool keep, inUse;
        DisplayRect rect;
    };
    const Case cases[] = {
        {200, 100, 100, 100, true, true, {50, 0, 150, 100}},  // bars left and right
        {100, 300, 100, 100, true, true, {0, 100, 100, 200}}, // above and below
        {200, 100, 100, 100, false, true, {0, 0, 200, 100}},
        {200, 100, 100, 100, true, false, {0, 0, 200, 100}}, // the surface not in use
        {201, 100, 100, 100, true, true, {50, 0, 150, 100}}, // truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceWidth * 1000 + c.deviceHeight);
        GR_D3D_State().deviceWidth = c.deviceWidth;
        GR_D3D_State().deviceHeight = c.deviceHeight;
        GR_D3D_State().keepAspect = c.keep;
        GR_ApplicationSurface().width = c.surfaceWidth;
        GR_ApplicationSurface().height = c.surfaceHeight;
        GR_ApplicationSurface().inUse = c.inUse;
        const DisplayRect r = GR_Window_GetDisplayRect();
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
    }
}

// A window point first loses the bar of 50, then goes through the port that contains it. (125, 20)
// becomes (75, 20), which is (0, -5) from the centre of port 1. Scaled by 2 and turned, that is
// (10, 0) from the view centre (250, 50), hence (260, 50).
TEST_F(ViewMapping, WindowPointsMapThroughTheViewThatShowsThem) {
    struct Case {
        const char* what;
        Point window, room;
        int view;
    };
    // View -1 means that no port contains the point, yet it still maps: (125, 80) is (75, 80) on
    // the surface, and view 0 doubles x to 150. In the left bar, 10 - 50 = -40 becomes -80.
    const Case cases[] = {
        {"the plain view", {75, 50}, {50, 50}, 0},
        {"the turned view", {125, 20}, {260, 50}, 1},
        {"the turned port's far corner", {149, 49}, {202, 98}, 1},
        {"below the turned port: through the lowest view", {125, 80}, {150, 80}, -1},
        {"in the left bar: a negative port x", {10, 50}, {-80, 50}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToRoom(c.window.x, c.window.y), c.room);
        EXPECT_EQ(GR_Window_ViewAtPoint(c.window.x, c.window.y), c.view);
    }
    Point port{};
    // The inverse of the turned case above. It stops at the application surface, so the bar of 50
    // is not added back and x is 75 rather than 125.
    GR_Window_FromViewCoords(1, 260, 50, port.x, port.y);
    EXPECT_EQ(port, (Point{75, 20})) << "back onto the application surface";
    GR_Window_FromViewCoords(5, 260.4f, 49.6f, port.x, port.y);
    EXPECT_EQ(port, (Point{260, 50})) << "an unused mapping rounds the point";
    // Neither NaN nor 1e30 fits an int, and converting them directly would be undefined in C++, so
    // the result is pinned to one fixed value.
    GR_Window_FromViewCoords(0, std::nanf(""), 1e30f, port.x, port.y);
    EXPECT_EQ(port, (Point{INT32_MIN, INT32_MIN})) << "reals without an integer: the smallest integer";
}

// A view is considered when it is visible, draws to the screen and has an index the room knows.
// The point (125, 20) lies in port 1, so taking view 1 out in different ways shows each condition.
TEST_F(ViewMapping, OnlyVisibleScreenViewsAreCandidates) {
    room.views[1].visible = false;
    EXPECT_EQ(ToRoom(125, 20), (Point{150, 20})) << "through view 0 alone";
    room.views[1].visible = true;
    room.views[1].surfaceId = 3;
    EXPECT_EQ(GR_Window_ViewAtPoint(125, 20), -1);
    // This port covers the whole surface and so contains the point; its index 9 is all that rules
    // it out.
    GR_Window_SetViewMapping(9, 0, 0, 100, 100, 0, 0, 10, 10, 0, -1, -1);
    EXPECT_EQ(GR_Window_ViewAtPoint(125, 20), -1) << "a room has views 0 to 7 only";
    room.views[0].visible = false;
    // View 0 is hidden and view 1 draws to a surface. The point is (100, 50) on the 100 x 100
    // surface, and the 400 x 200 room stretches it by 4 and by 2.
    EXPECT_EQ(ToRoom(150, 50), (Point{400, 100})) << "no candidates: scaled onto the room";
}

// Nothing is returned to signal failure, so callers must preset the outputs; (7, 8) surviving
// means that no conversion took place.
TEST_F(ViewMapping, UnusableMappingsAndClientAreasLeaveTheOutputs) {
    Point p{7, 8};
    GR_Window_ClearViewMapping(0);
    GR_Window_ToViewCoords(0, 75, 50, p.x, p.y);
    EXPECT_EQ(p, (Point{7, 8})) << "inactive";
    GR_Window_ToViewCoords(32, 75, 50, p.x, p.y);
    EXPECT_EQ(p, (Point{7, 8})) << "index above 31";
    // The scale is the view width divided by the port width, so a port of width 0 has none.
    GR_Window_SetViewMapping(2, 0, 0, 0, 100, 0, 0, 100, 100, 0, -1, -1);
    GR_Window_ToViewCoords(2, 75, 50, p.x, p.y);
    EXPECT_EQ(p, (Point{7, 8})) << "no port width";
    // The device is still 200 wide, so the bars stay at 50 each and 100 - 2 * 50 leaves no width
    // to map onto.
    GR_D3D_State().clientWidth = 100; // minimised to the bars: no span
    GR_Window_ToViewCoords(1, 125, 20, p.x, p.y);
    EXPECT_EQ(p, (Point{7, 8}));
    GR_Window_ToRoomCoords(125, 20, p.x, p.y);
    EXPECT_EQ(p, (Point{7, 8}));
    EXPECT_EQ(GR_Window_ViewAtPoint(125, 20), -1);
}

TEST_F(ViewMapping, MouseVariablesFollowSDLMotion) {
    // Fills the table that Variable looks names up in.
    Variable_BuiltIn_Init();
    MoveMouse(125, 20);
    EXPECT_EQ(GR_Window_MouseX(), 125);
    EXPECT_EQ(Variable("mouse_x"), 260);
    EXPECT_EQ(Variable("mouse_y"), 50);
    // Asking for a given view skips the search by point: (75, 20) on the surface lies outside port
    // 0, and view 0 still doubles x to 150.
    EXPECT_EQ(GR_Window_ViewMouseX(0), 150);
    MoveMouse(75, 50);
    EXPECT_EQ(Variable("mouse_x"), 50);
    SetCurrentRoom(nullptr);
    MoveMouse(10, 40);
    EXPECT_EQ(Variable("mouse_x"), 10) << "without a room, the window position";
    EXPECT_EQ(Variable("mouse_y"), 40);
    int x = 1, y = 1;
    // Devices run from 0 to 9. Unlike the conversions for unusable mappings, this call overwrites
    // its outputs, here from (1, 1) to (0, 0).
    GR_Window_DeviceMouseToRoom(10, x, y);
    EXPECT_EQ((Point{x, y}), (Point{0, 0})) << "a device above 9";
    Variable_BuiltIn_Free();
}

// The setters do not resize anything at once. They store the wanted size or mode and raise
// deferredReset, a countdown that is acted on later, so the test reads those fields.
TEST_F(ViewMapping, WindowRequestsGoThroughTheDeferredReset) {
    D3DDeviceState& d = GR_D3D_State();
    // A reference, so the checks see what the calls write and the assignments set up the next
    // case.
    int& reset = GR_Window_State().deferredReset;
    d.fullscreen = false;
    reset = 0;
    GR_Window_SetFullscreen(true);
    GR_Window_SetFullscreen(false);
    EXPECT_FALSE(GR_Window_GetFullscreen());
    EXPECT_EQ(reset, 1) << "on and off in one frame still resets";
    EXPECT_EQ(d.fullscreenExitWidth, 200);

    struct Case {
        int width, height, resetBefore;
        int pendingWidth, resetAfter;
    };
    // A change of size starts the countdown at 10 when none is running; a running one, 1 or 12, is
    // left alone. A width or height of zero or less changes neither field, so the pending width
    // stays -1.
    const Case cases[] = {
        {200, 100, 0, 200, 0}, // the current size: only the pending size
        {300, 100, 0, 300, 10}, {300, 100, 1, 300, 1}, {300, 100, 12, 300, 12}, {0, 100, 0, -1, 0}, // ignored
        {300, -5, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.resetBefore);
        d.pendingWidth = -1;
        reset = c.resetBefore;
        GR_Window_SetSize(c.width, c.height);
        EXPECT_EQ(d.pendingWidth, c.pendingWidth);
        EXPECT_EQ(reset, c.resetAfter);
    }
    d.resizedByUser = false;
    reset = 0;
    GR_Window_SetRectangle(10, 20, 150, 90);
    EXPECT_TRUE(d.resizedByUser);
    EXPECT_EQ(d.pendingHeight, 90);
    reset = 0;
    d.pendingWidth = d.pendingHeight = -1;
}

// GR_Window_GetCursor returns the constant last set, while currentCursor holds the handle in use.
// For a constant without a table entry the two part: the constant is stored and the cross stays.
TEST_F(ViewMapping, CursorConstantsOutsideTheTableAreOnlyRemembered) {
    GR_Settings().showCursor = true;
    WindowState& w = GR_Window_State();
    GR_Window_SetCursor(-3);
    const HCURSOR cross = w.currentCursor;
    ASSERT_NE(cross, nullptr);
    for (const int constant : {5, -23, 1000}) {
        GR_Window_SetCursor(constant);
        EXPECT_EQ(GR_Window_GetCursor(), constant);
        EXPECT_EQ(w.currentCursor, cross);
    }
    GR_Window_SetCursor(-4);
    EXPECT_NE(w.currentCursor, cross);
}

// The block holds 8 doubles for each adapter: first the part of the rectangle on its monitor, then
// the monitor's own edges, both as left, top, right, bottom.
TEST_F(ViewMapping, VisibleRectanglesPerAdapter) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    std::vector<AdapterInfo>& adapters = GR_D3D_State().adapters;
    adapters.assign(2, AdapterInfo{});
    // Handles are numbered from 1, so 1 stands for display 0, whose bounds were read above; 99
    // matches no display and yields eight zeros.
    adapters[0].monitor = reinterpret_cast<HMONITOR>(1); // display 0
    adapters[1].monitor = reinterpret_cast<HMONITOR>(99);
    const std::vector<double> monitor{double(display.x), double(display.y), double(display.x + display.w),
                                      double(display.y + display.h)};
    struct Case {
        int x1, y1, x2, y2;
        std::vector<double> overlap;
    };
    // Coordinates are relative to the real display, which need not start at (0, 0). The last
    // rectangle ends exactly at the left edge; a shared edge has no width, so the overlap is all
    // zeros.
    const Case cases[] = {
        {display.x + 10,
         display.y + 5,
         display.x + 20,
         display.y + 30,
         {double(display.x + 10), double(display.y + 5), double(display.x + 20), double(display.y + 30)}},
        {display.x - 10,
         display.y - 10,
         display.x + 1,
         display.y + 1,
         {double(display.x), double(display.y), double(display.x + 1), double(display.y + 1)}},
        {display.x - 10, display.y, display.x, display.y + 10, {0, 0, 0, 0}}, // touching is not overlapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x1);
        double* block = nullptr;
        ASSERT_EQ(GR_Window_GetVisibleRects(c.x1, c.y1, c.x2, c.y2, &block), 2);
        const std::vector<double> values(block, block + 16);
        // The caller owns the block, so its 16 values are copied out first and it is freed before
        // the checks.
        MemFree(block);
        EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4), c.overlap);
        EXPECT_EQ(std::vector<double>(values.begin() + 4, values.begin() + 8), monitor);
        EXPECT_EQ(std::vector<double>(values.begin() + 8, values.end()), std::vector<double>(8, 0))
            << "an adapter without monitor information";
    }
    adapters.clear();
    // Starts as a non-null dummy that is never dereferenced, to show that the call itself sets the
    // pointer to null when there are no adapters.
    double* none = reinterpret_cast<double*>(1);
    EXPECT_EQ(GR_Window_GetVisibleRects(0, 0, 1, 1, &none), 0);
    EXPECT_EQ(none, nullptr);
}

} // namespace
