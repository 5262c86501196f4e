// The GUI layer's size, the application surface's switches and position, release mode, and the
// launch of another game file from the running one.
#include <algorithm>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Win32/CommandLine.h"

namespace {
constexpr size_t kLaunchPathSize = 1024;

// The settings take effect at once while the GUI draw events run, else at the next GUI draw.
void ApplyWhileDrawing() {
    if (GR_GUI().drawingGUI) GUI_UpdateTransform();
}

void ClearScaleAndOffset(GUISettings& gui) {
    gui.offsetX = gui.offsetY = kGUINoOffset;
    gui.scaleX = gui.scaleY = 1.0f;
}

// The game file as the launch gives it: from the program folder only when it is there and not in
// the save folder.
std::string LaunchPath(const char* file) {
    return !FileExistsSave(file) && FileExistsBundle(file) ? MapBundlePath(file) : MapSavePath(file);
}
} // namespace

TARN_BUILTIN(F_DisplaySetGuiSize) {
    GUISettings& gui = GR_GUI();
    gui.width = GetArgInt32(args, 0);
    gui.height = GetArgInt32(args, 1);
    ClearScaleAndOffset(gui);
    gui.maximise = false;
    ApplyWhileDrawing();
    result = MakeReal(0);
}

// Up to four floats, as far as given: x scale, y scale, x offset, y offset.
TARN_BUILTIN(F_DisplaySetGuiMaximise) {
    GUISettings& gui = GR_GUI();
    ClearScaleAndOffset(gui);
    gui.maximise = true;
    gui.width = gui.height = -1;
    float* const fields[] = {&gui.scaleX, &gui.scaleY, &gui.offsetX, &gui.offsetY};
    for (int n = 0; n < std::min(argc, 4); ++n)
        *fields[n] = GetArgFloat(args, n);
    ApplyWhileDrawing();
}

TARN_BUILTIN(F_DisplayGetGuiWidth) {
    const int32_t width = GR_GUI().width;
    result = MakeReal(width < 0 ? GR_D3D_State().deviceWidth : width);
}

TARN_BUILTIN(F_DisplayGetGuiHeight) {
    const int32_t height = GR_GUI().height;
    result = MakeReal(height < 0 ? GR_D3D_State().deviceHeight : height);
}

TARN_BUILTIN(F_ApplicationSurfaceDrawEnable) {
    GR_ApplicationSurface().drawEnabled = GetArgReal(args, 0) > 0.5;
}

TARN_BUILTIN(F_ApplicationSurfaceEnable) {
    ApplicationSurfaceState& surface = GR_ApplicationSurface();
    if (surface.enabled) {
        surface.previousWidth = surface.width;
        surface.previousHeight = surface.height;
    }
    surface.enabled = GetArgReal(args, 0) > 0.5;
}

TARN_BUILTIN(F_ApplicationSurfaceIsEnabled) {
    result = MakeReal(GR_ApplicationSurface().enabled ? 1 : 0);
}

// [x, y, width, height] of the game image in the back buffer.
TARN_BUILTIN(F_ApplicationGetPosition) {
    const DisplayRect r = GR_Window_GetDisplayRect();
    const double position[] = {static_cast<double>(r.left), static_cast<double>(r.top),
                               static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
    Array_FromReals(result, position, 4);
}

TARN_BUILTIN(F_TslReleaseMode) {
    SetReleaseMode(GetArgReal(args, 0) < 0.5);
}

// The game file and its save folder; the other two arguments are not read. A mapped path that does
// not fit the launch's 1,024 bytes starts nothing.
TARN_BUILTIN(F_TngPlayerRun) {
    const ArgumentText file(args, 0), folder(args, 1);
    const std::string game = LaunchPath(file.Get() ? file.Get() : "");
    const std::string save = MapSavePath(folder.Get() ? folder.Get() : "");
    if (game.size() >= kLaunchPathSize || save.size() >= kLaunchPathSize) return;
    Run_RequestGameSwitch(game, save);
    ErrorConsole->Output("Launching game from tng_player_run..\n");
}

TARN_BUILTIN(F_TngPlayerRestarted) {
    result = MakeReal(Run_State().freshStart ? 0 : 1);
}

TARN_BUILTIN(F_TngPlayerLaunchArgs) {
    SetStringValue(result, CommandLine().launchArguments.c_str());
}

namespace {
constexpr BuiltinRow kReleaseAndSurface[] = {
    {"tsl_release_mode", F_TslReleaseMode, 1, true},
    {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1, true},
    {"application_surface_enable", F_ApplicationSurfaceEnable, 1, true},
    {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0, true},
    {"application_get_position", F_ApplicationGetPosition, 0, false},
};

constexpr BuiltinRow kPlayerLaunch[] = {
    {"tng_player_run", F_TngPlayerRun, 4, false},
    {"tng_player_restarted", F_TngPlayerRestarted, 0, false},
    {"tng_player_launch_args", F_TngPlayerLaunchArgs, 0, false},
};
} // namespace

const DeviceFamily kReleaseAndSurfaceFamily =
    Family("release mode and the application surface", kReleaseAndSurface);
const DeviceFamily kPlayerLaunchFamily = Family("player launch", kPlayerLaunch);
