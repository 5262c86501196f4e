// The operating-system variables, added last among the global ones. os_type answers Windows (0):
// the game's behaviour depends on it; the version is the running kernel's.
#include "Files/Function/Win32/Tarn_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Support/Support_Various.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Files/Variable/Variable_BuiltInTable.h"

namespace {
// major x 65536 + minor; -1 when the version cannot be read.
bool GV_OsVersion(CInstance*, int, ScriptValue* out) {
    Result_Real(out, OS_GetVersion());
    return true;
}

// The back buffer's size: the window's client area.
bool GV_BrowserWidth(CInstance*, int, ScriptValue* out) {
    Result_Real(out, GR_D3D_State().deviceWidth);
    return true;
}

bool GV_BrowserHeight(CInstance*, int, ScriptValue* out) {
    Result_Real(out, GR_D3D_State().deviceHeight);
    return true;
}

bool GV_OsType(CInstance*, int, ScriptValue* out) {
    Result_Real(out, OS_GetType());
    return true;
}


constexpr TGetVarRoutine GV_OsDevice = Getter_Constant<OS_GetDevice()>;
constexpr TGetVarRoutine GV_OsBrowser = Getter_Constant<-1>;

constexpr BuiltinVarRow kOSVariables[] = {
    {"os_type", GV_OsType, nullptr},
    {"os_device", GV_OsDevice, nullptr},
    {"os_version", GV_OsVersion, nullptr},
    {"os_browser", GV_OsBrowser, nullptr},
    {"browser_width", GV_BrowserWidth, nullptr},
    {"browser_height", GV_BrowserHeight, nullptr},
};
} // namespace

void InitOSVariables() {
    Variable_BuiltIn_AddRows(kOSVariables);
}
