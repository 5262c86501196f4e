// Saving the screen: the back buffer's pixels as a PNG file in the save folder.
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_WritePNG.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Run/Run_Command.h"
#include "Platform/MemoryManager.h"

bool Command_ScreenSave(const char* fileName) {
    // A null name and an empty one get the same non-fatal error, before any pixels are read.
    if (!fileName || !*fileName) {
        ShowRuntimeError("Trying to save screen to empty image file name.", false);
        return false;
    }
    const D3DDeviceState& d = GR_D3D_State();
    int width = d.renderWidth, height = d.renderHeight;
    // MemPtr owns the pixels from here on, so both returns below release them. A null result ends
    // the command with false and no file.
    const MemPtr<uint32_t> pixels(GR_D3D_ReadBackBuffer(d.renderWidth, d.renderHeight, 0, 0, width, height));
    if (!pixels) return false;
    return write_png_device_pixels(fileName, pixels.get(), width, height, false);
}
