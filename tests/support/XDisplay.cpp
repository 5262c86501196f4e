/*
 * Starts Xvfb as a child process, reads the display number it chose from a pipe and opens the one
 * connection that the other methods share. A failure in the constructor leaves that connection
 * null and the reason in problem_, so Ready() has to be checked before StartWindowManager, which
 * uses the connection directly. WindowOf searches the window tree for a process's window, and the
 * area it returns can go straight to Capture.
 */
#include "support/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace tarn::test {

namespace {

// Windows come and go while a test looks at them: an error about one is no reason to end the test.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib ignores the result; what matters is replacing its default handler, which ends the
    // process.
    return 0;
}

// The display number Xvfb writes once it accepts connections; empty when it ends or says nothing
// within 20 s.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Short waits let the loop look at the deadline again; a timeout and an interrupted poll
        // both just go round.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        // End of file comes once no write end is open, so a server that dies early is noticed
        // before the deadline.
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

// The first item of a 32-bit property, or -1 when it is missing or has another format; no process
// id equals -1. Xlib hands out such items as longs, even where a long has 64 bits, hence the cast.
long Cardinal(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return value;
}

// The largest viewable window under `window` that carries the process id.
void FindWindow(Display* display, Window window, Atom pidAtom, long pid, ScreenArea& best) {
    XWindowAttributes a{};
    // An area starts at 0 x 0, so the first viewable match replaces it; of two equally large
    // windows the first one found stays.
    if (Cardinal(display, window, pidAtom) == pid && XGetWindowAttributes(display, window, &a) &&
        a.map_state == IsViewable && a.width * a.height > best.width * best.height) {
        Window child = 0;
        int x = 0, y = 0;
        // The attributes give a position relative to the parent, which may be a window manager's
        // frame, so the window's own origin is translated to the root.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        best = {x, y, a.width, a.height};
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that vanished meanwhile ends only this branch of the search.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) FindWindow(display, children[i], pidAtom, pid, best);
    if (children) XFree(children);
}

} // namespace

XDisplay::XDisplay(int width, int height) {
    int fds[2];
    // Close-on-exec keeps other child processes from inheriting the write end and holding the pipe
    // open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        problem_ = "no pipe for Xvfb's display number";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd the server picks a free number and writes it to the given descriptor;
    // -noreset keeps it from resetting when its last client leaves.
    server_ = std::make_unique<ChildProcess>(
        "Xvfb", std::vector<std::string>{"-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        ChildOptions{.passFd = fds[1], .endSignal = SIGTERM});
    // This copy must be closed before reading, or the pipe would stay open after Xvfb's death and
    // the read would wait out the full 20 s.
    close(fds[1]);
    const std::string number = server_->Started() ? ReadDisplayNumber(fds[0]) : std::string();
    close(fds[0]);
    if (!server_->Started()) {
        problem_ = "Xvfb is not installed (scripts/deps installs it)";
        return;
    }
    if (number.empty()) {
        problem_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + number;
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(IgnoreError);
    connection_ = XOpenDisplay(name_.c_str());
    if (!connection_) problem_ = "Xvfb started but " + name_ + " cannot be opened";
}

// Clients go before the server: closing the connection still talks to it, and Xlib ends the
// process when a connection breaks.
XDisplay::~XDisplay() {
    manager_.reset();
    if (connection_) XCloseDisplay(connection_);
    server_.reset();
}

bool XDisplay::StartWindowManager() {
    // evilwm's default font is not among the server's built-in ones; "fixed" is.
    manager_ = std::make_unique<ChildProcess>("evilwm", std::vector<std::string>{"-fn", "fixed"},
                                              ChildOptions{.environment = {"DISPLAY=" + name_}});
    if (!manager_->Started()) {
        problem_ = "evilwm is not installed (scripts/deps installs it)";
        return false;
    }
    // A window manager that follows the EWMH convention sets this property on the root window once
    // it is in charge.
    const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && !manager_->Ended()) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(connection_, DefaultRootWindow(connection_), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data);
        if (data) XFree(data);
        // Another type or a missing property leaves the count at 0, so 1 means a window id is
        // there.
        if (count == 1) return true;
        manager_->AwaitStop(0.01); // notices when it ends
    }
    problem_ = manager_->Ended() ? "evilwm ended at once" : "evilwm did not take the screen";
    return false;
}

ScreenArea XDisplay::WindowOf(pid_t pid) const {
    ScreenArea area;
    if (connection_)
        FindWindow(connection_, DefaultRootWindow(connection_), XInternAtom(connection_, "_NET_WM_PID", False), pid,
                   area);
    return area;
}

// Reads the root window, so whatever covers the area is captured too. An area that reaches beyond
// the screen makes XGetImage fail, and the result is empty.
std::vector<uint32_t> XDisplay::Capture(const ScreenArea& area) const {
    if (!connection_ || area.Empty()) return {};
    XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                              ZPixmap);
    if (!image) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) // a 24-bit TrueColor screen: 0x00RRGGBB
            pixels[static_cast<size_t>(y) * area.width + x] =
                0xFF000000u | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

void XDisplay::MovePointer(int x, int y) const {
    if (!connection_) return;
    // With no source window the target is absolute in the root window.
    XWarpPointer(connection_, None, DefaultRootWindow(connection_), 0, 0, 0, 0, x, y);
    // Waits until the server has handled the move; otherwise the request could still sit in Xlib's
    // buffer on return.
    XSync(connection_, False);
}

} // namespace tarn::test
