// Feeds arbitrary bytes to every image reader: the decoders through the one decoding path (PNG,
// JPEG, GIF and BMP by signature, then halved; PNG alone through its held state), the BMP reader, the
// header reads, and the texture-page constructor in on-demand mode (which reads "RAW " headers and
// converts their pixels, and reads the size of image pages without a device). Nothing may crash,
// hang, leak or touch memory outside the input.
#include <cstdint>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Platform/TBitmap.h"
#include "Platform/MemoryManager.h"

namespace {
DummyConsole g_quiet;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    Image_RegisterWithLoader();
    int width = 0, height = 0;
    // Halving runs on images of up to a million pixels: larger ones are legal but take seconds under
    // the sanitizers without reaching new code.
    uint32_t* pixels = Image_Decode(bytes, size, width, height);
    if (pixels && int64_t{width} * height <= (1 << 20)) PNG_Halve(pixels, width, height, 2);
    MemFree(pixels);
    Image_GetSize(bytes, size, width, height);
    {
        const PNGImageScope held;
        PNG_Load(bytes, size, width, height, false);
    }
    TBitmap bitmap;
    bitmap.LoadFromStream(bytes, size);
    CBitmap32::CreateFromImage(bitmap, true, true, false);
    CBitmap32::CreateFromImage(bitmap, false, false, true);

    Option_Runner().createTexturesOnDemand = true;
    std::vector<uint8_t> page(bytes, bytes + size); // pages are converted in place
    TextureImageInfo info;
    GR_TextureObject_Free(GR_TextureObject_CreateFromPage(page.data(), static_cast<uint32_t>(page.size()),
                                                          info, kTextureFormatA8R8G8B8));
    return 0;
}
