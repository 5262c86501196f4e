/*
 * Draws the start-up picture in its own short run of frames. Splash_Show drives it: each pass
 * opens a frame, clears it to black, lets Splash_DrawFrame paint and pause, and ends the frame.
 * The texture and its size sit in one shared record that is filled at the first draw and emptied
 * by a negative frame number, so a drawing sequence has to end with that call. Splash_Area is pure
 * arithmetic and touches none of that state.
 */
#include "Files/Run/Run_Splash.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Win32/PumpMessages.h"
#include "Win32/SavePrePend.h"

namespace {
constexpr uint32_t kBuiltInSplash = 0x10000;
constexpr int kSplashFrames = 5;
constexpr int64_t kFramePause = 500000;
constexpr int kTriangleList = 4;
constexpr int kColourTextureFormat = 24;

// The built-in splash picture: the wide one.
constexpr int kBuiltInSplashImage = 17;

struct SplashImage {
    bool tried = false;
    std::vector<uint8_t> file;        // "splash.png" read whole
    TextureObject* texture = nullptr; // made once
    int width = 0, height = 0;
};

SplashImage& Image() {
    static SplashImage image;
    return image;
}

bool BuiltIn() {
    return (Runner_Game().header.flags & kBuiltInSplash) != 0;
}

std::string SplashFile() {
    return Win32_ProgramFolder() + "splash.png";
}

// The texture of the splash image, made the first time; none when there is none.
TextureObject* Texture() {
    SplashImage& image = Image();
    if (image.tried) return image.texture;
    // Set before the attempt, so a missing or unreadable picture is looked for once and not again
    // on each frame.
    image.tried = true;
    TextureImageInfo info;
    if (BuiltIn()) {
        image.texture = GR_BuiltinImages_CreateTexture(kBuiltInSplashImage, info);
    } else {
        std::ifstream in(SplashFile(), std::ios::binary);
        image.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that did not open also gives an empty vector; the texture then stays null and
        // Draw paints nothing.
        if (!image.file.empty())
            image.texture = GR_TextureObject_CreateFromPage(
                image.file.data(), static_cast<uint32_t>(image.file.size()), info, kTextureFormatA8R8G8B8);
    }
    image.width = info.width;
    image.height = info.height;
    return image.texture;
}

struct SplashVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

void Draw(TextureObject* texture) {
    if (!texture) return;
    const SplashImage& image = Image();
    const int width = GR_Window_GetWidth(), height = GR_Window_GetHeight();
    const SplashArea area = Splash_Area(width, height, image.width, image.height);
    // The view spans the window in pixels, so the corner positions below are pixels too.
    GR_D3D_SetView(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    auto* v =
        static_cast<SplashVertex*>(GR_Batch_AllocVerts(kTriangleList, texture, kColourTextureFormat, 6));
    if (!v) return;
    const float l = area.left * width, r = area.right * width, t = area.top * height,
                b = area.bottom * height;
    const SplashVertex corners[4] = {{l, t, 0, 0xFFFFFFFF, 0, 0},
                                     {r, t, 0, 0xFFFFFFFF, 1, 0},
                                     {l, b, 0, 0xFFFFFFFF, 0, 1},
                                     {r, b, 0, 0xFFFFFFFF, 1, 1}};
    // Two triangles share the diagonal from top right to bottom left: corners 0, 1, 2 and then 2,
    // 1, 3.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        v[i] = corners[order[i]];
    GraphicsFlush();
}
} // namespace

SplashArea Splash_Area(int windowWidth, int windowHeight, int imageWidth, int imageHeight) {
    SplashArea area;
    // Keeps the divisions below from a zero height; the default area covers the whole window.
    if (windowWidth <= 0 || windowHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return area;
    const float window = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const float image = static_cast<float>(imageWidth) / static_cast<float>(imageHeight);
    // A 1920 by 1080 window (1.778) and a 640 by 480 image (1.333) give left = (1 - 0.75) / 2 =
    // 0.125 and right = 0.875, which is pixels 240 to 1680.
    if (window > image) {
        area.left = (1 - image / window) * 0.5f;
        area.right = 1 - area.left;
    } else if (window < image) {
        area.top = (1 - window / image) * 0.5f;
        area.bottom = 1 - area.top;
    }
    return area;
}

bool Splash_Exists() {
    if (BuiltIn()) return true;
    return std::ifstream(SplashFile(), std::ios::binary).good();
}

void Splash_DrawFrame(int frame) {
    SplashImage& image = Image();
    if (frame < 0) {
        GR_TextureObject_Free(image.texture);
        // Clears the tried flag as well, so a later draw loads the picture again.
        image = SplashImage{};
        return;
    }
    Draw(Texture());
    // Waits before the caller ends the frame; frames 1 to 4 each pause, 4 x 500 ms = 2 s.
    if (frame > 0) Timing_Wait(kFramePause);
}

void Splash_Show() {
    if (Runner_Game().settings.headless || !Splash_Exists()) return;
    // Kept so that the setting found here comes back after the loop.
    const bool interpolation = GR_D3D_GetInterpolation();
    GR_D3D_SetInterpolation(true);
    for (int frame = 0; frame < kSplashFrames; ++frame) {
        Start_Frame();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
        Splash_DrawFrame(frame);
        End_Frame(true);
        PumpMessages();
    }
    GR_D3D_SetInterpolation(interpolation);
    Splash_DrawFrame(-1);
}

bool Splash_ShowVideo(const char*, bool) {
    return true;
}

bool Splash_ShowImage(const char*, int) {
    return true;
}

bool Splash_ShowText(const char*, int) {
    return true;
}
