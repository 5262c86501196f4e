/*
 * Keeps a table of mappings, each pairing a view rectangle in the room with a port on the drawing
 * surface, and converts points between window and room and from room to port. A window point is
 * first freed of the bars and scaled to the surface, then taken through the port into the view, or
 * through the camera's matrices in layer mode. The searches by point try the mappings from the
 * highest index down and stop at the first hit. The mouse functions feed device positions into
 * these conversions.
 */
#include "Files/Graphics/Graphics_ViewMapping.h"

#include <cmath>

#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

namespace {

constexpr double kPi = 3.141592653589793;

ViewMapping g_mappings[kViewMappings];

int Round(double v) {
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return TruncToInt32(std::nearbyint(v));
}

int Trunc(double v) {
    return TruncToInt32(v);
}

const ViewMapping* Usable(int index) {
    // The range is checked before the table is read, so callers may pass any index and need only
    // test for null.
    return index >= 0 && index < kViewMappings && g_mappings[index].active ? &g_mappings[index] : nullptr;
}

// The surface the ports lie on: the application surface while it is in use, else the back buffer.
double SurfaceWidth() {
    const ApplicationSurfaceState& a = GR_ApplicationSurface();
    // A surface in use but without a width also falls back to the device, which keeps the scale
    // from becoming 0.
    return a.inUse && a.width > 0 ? a.width : GR_D3D_State().deviceWidth;
}
double SurfaceHeight() {
    const ApplicationSurfaceState& a = GR_ApplicationSurface();
    return a.inUse && a.height > 0 ? a.height : GR_D3D_State().deviceHeight;
}

// The window's client area without the bars, and the factors that take window pixels onto the
// surface (view scale included). False for a client area of no width or height.
struct WindowToSurface {
    int barX, barY;
    double scaleX, scaleY;
};
bool Spans(WindowToSurface& w) {
    const DisplayRect bars = GR_Window_GetDisplayRect();
    const D3DDeviceState& d = GR_D3D_State();
    // The bars are equal on both sides: a client width of 1000 with a left bar of 100 spans 800.
    const int spanX = d.clientWidth - 2 * bars.left, spanY = d.clientHeight - 2 * bars.top;
    if (spanX <= 0 || spanY <= 0) return false;
    // A surface 400 wide over a span of 800 gives 0.5 at view scale 1.
    w = {bars.left, bars.top, SurfaceWidth() / spanX / GR_ViewScale().x,
         SurfaceHeight() / spanY / GR_ViewScale().y};
    return true;
}

bool LayerCamera(const ViewMapping& m, Matrix4& viewProjection, Matrix4& inverse) {
    const CameraHooks& cameras = GR_Camera_Hooks();
    // The hook is tested before it is called. On false the matrices may be unset and must not be
    // read.
    return cameras.matrices && cameras.matrices(m.cameraId, viewProjection, inverse);
}

bool Candidate(const CRoom& room, int index) {
    // Only indices 0 to 7 may reach the room's views, so this test has to precede the read below.
    if (index > 7 || !Usable(index)) return false;
    const CRoomView& view = room.views[index];
    return view.visible && view.surfaceId == -1;
}

// The hit test of the window-to-room mapping for a point mapped through candidate i.
bool Hit(const ViewMapping& m, const WindowToSurface& w, int windowX, int windowY, int roomX, int roomY) {
    if (GR_Settings().layerMode) {
        const int sx = Trunc(w.scaleX * windowX), sy = Trunc(w.scaleY * windowY);
        return sx >= m.portX && sx < m.portX + m.portWidth && sy >= m.portY && sy < m.portY + m.portHeight;
    }
    // The left and top edges count as inside, the right and bottom ones do not, so two adjoining
    // views never both claim a point on their shared edge.
    return roomX >= m.viewX && roomX < m.viewX + m.viewWidth && roomY >= m.viewY &&
           roomY < m.viewY + m.viewHeight;
}

} // namespace

ViewMapping* GR_Window_ViewMappings() {
    // Hands out the table itself, so writes through the pointer change the mappings in use.
    return g_mappings;
}

void GR_Window_InitViewMappings() {
    // Only the flag is cleared. The old numbers stay, but Usable hides them.
    for (ViewMapping& m : g_mappings)
        m.active = false;
    ApplicationSurfaceState& surface = GR_ApplicationSurface();
    surface.enabled = surface.inUse = true;
}

void GR_Window_SetViewMapping(int index, float portX, float portY, float portWidth, float portHeight,
                              float viewX, float viewY, float viewWidth, float viewHeight, float angle,
                              int surfaceId, int cameraId) {
    if (index < 0 || index >= kViewMappings) return;
    // The struct holds the view before the port, the reverse of the parameters, so this list must
    // keep the struct's order.
    g_mappings[index] = {true,  viewX,     viewY,      viewWidth, viewHeight, portX,
                         portY, portWidth, portHeight, angle,     surfaceId,  cameraId};
}

void GR_Window_ClearViewMapping(int index) {
    if (index >= 0 && index < kViewMappings) g_mappings[index].active = false;
}

DisplayRect GR_Window_GetDisplayRect() {
    const D3DDeviceState& d = GR_D3D_State();
    const ApplicationSurfaceState& s = GR_ApplicationSurface();
    const double width = d.deviceWidth, height = d.deviceHeight;
    // The size tests also keep the divisions below from dividing by zero.
    if (!d.keepAspect || !s.inUse || s.width <= 0 || s.height <= 0)
        return {0, 0, d.deviceWidth, d.deviceHeight};
    const double aspect = static_cast<double>(s.width) / s.height;
    if (height > width / aspect) { // full width, centred vertically
        // A 1000 x 1000 device with a 1600 x 800 surface has aspect 2, so h is 500, top is 250 and
        // the rectangle runs from 250 to 750.
        const double h = static_cast<double>(s.height) / s.width * width;
        const int top = Trunc((height - h) * 0.5);
        return {0, top, d.deviceWidth, Trunc(top + h)};
    }
    // The other case, full height: a 1000 x 400 device with a 400 x 400 surface gives w 400 and
    // left 300.
    const double w = height * aspect;
    const int left = Trunc((width - w) * 0.5);
    return {left, 0, Trunc(left + w), d.deviceHeight};
}

void GR_Window_ToViewCoords(int index, int windowX, int windowY, int& roomX, int& roomY) {
    const ViewMapping* m = Usable(index);
    WindowToSurface w{};
    // On this return the outputs keep their values, so callers set them beforehand.
    if (!m || m->portWidth == 0 || m->portHeight == 0 || !Spans(w)) return;
    const double px = Trunc(w.scaleX * (windowX - w.barX)) - Trunc(m->portX);
    const double py = Trunc(w.scaleY * (windowY - w.barY)) - Trunc(m->portY);
    if (GR_Settings().layerMode) {
        Matrix4 viewProjection, inverse;
        if (!LayerCamera(*m, viewProjection, inverse)) {
            // Without camera matrices the result is the position in pixels within the port.
            roomX = static_cast<int>(px), roomY = static_cast<int>(py);
            return;
        }
        // Takes the port to -1..1: 50 in a port 200 wide gives -0.5.
        const double nx = px / m->portWidth * 2 - 1, ny = py / m->portHeight * 2 - 1;
        const float(&i)[4][4] = inverse.m;
        // A row vector times the matrix with z 0 and w 1, which is why row 2 does not appear.
        roomX = Trunc(i[0][0] * nx + i[1][0] * ny + i[3][0]);
        roomY = Trunc(i[0][1] * nx + i[1][1] * ny + i[3][1]);
        return;
    }
    const double fx = px * m->viewWidth / m->portWidth, fy = py * m->viewHeight / m->portHeight;
    if (std::fabs(m->angle) < 0.0001) {
        roomX = Round(m->viewX + fx), roomY = Round(m->viewY + fy);
        return;
    }
    // Turns about the view's centre by the negated angle, while GR_Window_FromViewCoords uses the
    // angle as it is. At 90 degrees an offset of (10, 0) becomes (0, 10) here and (0, -10) there.
    const double c = -m->angle * kPi / 180, rx = fx - m->viewWidth / 2.0, ry = fy - m->viewHeight / 2.0;
    roomX = Round(m->viewX + m->viewWidth / 2.0 + std::cos(c) * rx + std::sin(c) * ry);
    roomY = Round(m->viewY + m->viewHeight / 2.0 - std::sin(c) * rx + std::cos(c) * ry);
}

void GR_Window_FromViewCoords(int index, float x, float y, int& portX, int& portY) {
    // Set first, so that each early return hands back the input, rounded.
    portX = Round(x), portY = Round(y);
    const ViewMapping* m = Usable(index);
    if (!m || m->viewWidth == 0 || m->viewHeight == 0) return;
    if (GR_Settings().layerMode) {
        Matrix4 viewProjection, inverse;
        if (!LayerCamera(*m, viewProjection, inverse)) return;
        const float(&v)[4][4] = viewProjection.m;
        const double w = v[0][3] * x + v[1][3] * y + v[3][3];
        // After the division by w, -1..1 becomes 0..1 and then port pixels: -0.5 gives 0.25, which
        // is 50 in a port 200 wide.
        portX = Trunc(((v[0][0] * x + v[1][0] * y + v[3][0]) / w * 0.5 + 0.5) * m->portWidth + m->portX);
        portY = Trunc(((v[0][1] * x + v[1][1] * y + v[3][1]) / w * 0.5 + 0.5) * m->portHeight + m->portY);
        return;
    }
    const double fx = (x - m->viewX) * m->portWidth / m->viewWidth,
                 fy = (y - m->viewY) * m->portHeight / m->viewHeight;
    if (std::fabs(m->angle) < 0.01) {
        portX = Round(m->portX + fx), portY = Round(m->portY + fy);
        return;
    }
    const double c = m->angle * kPi / 180, rx = fx - m->portWidth / 2.0, ry = fy - m->portHeight / 2.0;
    portX = Round(m->portX + m->portWidth / 2.0 + std::cos(c) * rx + std::sin(c) * ry);
    portY = Round(m->portY + m->portHeight / 2.0 - std::sin(c) * rx + std::cos(c) * ry);
}

int GR_Window_ViewAtPoint(int windowX, int windowY) {
    const CRoom* room = Run_CurrentRoom();
    WindowToSurface w{};
    if (!room || !Spans(w)) return -1;
    // Where views overlap, the one with the highest index wins.
    for (int i = kViewMappings - 1; i >= 0; --i) {
        if (!Candidate(*room, i)) continue;
        // Reset for each candidate, since a mapping with an empty port leaves them unwritten.
        int x = 0, y = 0;
        GR_Window_ToViewCoords(i, windowX, windowY, x, y);
        if (Hit(g_mappings[i], w, windowX, windowY, x, y)) return i;
    }
    return -1;
}

void GR_Window_ToRoomCoords(int windowX, int windowY, int& roomX, int& roomY) {
    const CRoom* room = Run_CurrentRoom();
    WindowToSurface w{};
    const bool spans = Spans(w);
    if (room && spans) {
        bool any = false;
        for (int i = kViewMappings - 1; i >= 0; --i) {
            if (!Candidate(*room, i)) continue;
            any = true;
            // Writes straight to the outputs, so when no candidate hits, the point from the last
            // one that could be mapped remains.
            GR_Window_ToViewCoords(i, windowX, windowY, roomX, roomY);
            if (Hit(g_mappings[i], w, windowX, windowY, roomX, roomY)) return;
        }
        if (any) return; // through the lowest candidate
    }
    const DisplayRect bars = GR_Window_GetDisplayRect();
    const D3DDeviceState& d = GR_D3D_State();
    const int spanX = d.clientWidth - 2 * bars.left, spanY = d.clientHeight - 2 * bars.top;
    // The spans are divisors only when there is a room. Without one the factors are 1 and just the
    // bars are taken off.
    if (room && (spanX <= 0 || spanY <= 0)) return; // nothing to map through
    const double fx = room ? static_cast<double>(room->width) / spanX : 1.0;
    const double fy = room ? static_cast<double>(room->height) / spanY : 1.0;
    // Spreads the whole room over the area between the bars: with a room 1600 wide, a span of 800
    // and a left bar of 100, window x 300 gives 400.
    roomX = Trunc((windowX - bars.left) * fx);
    roomY = Trunc((windowY - bars.top) * fy);
}

int GR_Window_ViewMouseX(int index) {
    // Stays 0 when the mapping cannot be used.
    int x = 0, y = 0;
    GR_Window_ToViewCoords(index, GR_Window_MouseX(), GR_Window_MouseY(), x, y);
    return x;
}

int GR_Window_ViewMouseY(int index) {
    int x = 0, y = 0;
    GR_Window_ToViewCoords(index, GR_Window_MouseX(), GR_Window_MouseY(), x, y);
    return y;
}

int GR_Window_MouseX() {
    return IO_GetMouseX(0);
}

int GR_Window_MouseY() {
    return IO_GetMouseY(0);
}

void GR_Window_DeviceMouseToRoom(int device, int& x, int& y) {
    x = y = 0;
    if (device < 0 || device > 9) return;
    const int wx = IO_GetMouseX(device), wy = IO_GetMouseY(device);
    // The window position is the result without a room, and also what remains when
    // GR_Window_ToRoomCoords returns without writing.
    x = wx, y = wy;
    if (Run_CurrentRoom()) GR_Window_ToRoomCoords(wx, wy, x, y);
}

int GR_Window_DeviceMouseX(int device) {
    int x = 0, y = 0;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return x;
}

int GR_Window_DeviceMouseY(int device) {
    int x = 0, y = 0;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return y;
}
