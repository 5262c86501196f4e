#include "Files/Run/Run_Splash.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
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

struct SplashImage {
    bool tried = false;
    std::vector<uint8_t> file; // "splash.png" read whole
    int texture = -1;          // made once; the built-in image has none in this build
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

// The texture of the splash image, made the first time; -1 when there is none.
int Texture() {
    SplashImage& image = Image();
    if (image.tried) return image.texture;
    image.tried = true;
    if (BuiltIn()) return image.texture;
    std::ifstream in(SplashFile(), std::ios::binary);
    if (!in) return image.texture;
    image.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const RunnerServices& services = Runner_Game().services;
    if (services.createTexture && !image.file.empty())
        image.texture =
            services.createTexture(image.file.data(), static_cast<uint32_t>(image.file.size()), 0);
    return image.texture;
}

struct SplashVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

void Draw(int texture) {
    const TextureRecord* record = GR_Texture_Record(texture);
    if (!record) return;
    const int width = GR_Window_GetWidth(), height = GR_Window_GetHeight();
    const SplashArea area = Splash_Area(width, height, record->width, record->height);
    GR_D3D_SetView(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    auto* v = static_cast<SplashVertex*>(
        GR_Batch_AllocVerts(kTriangleList, record->object, kColourTextureFormat, 6));
    if (!v) return;
    const float l = area.left * width, r = area.right * width, t = area.top * height,
                b = area.bottom * height;
    const SplashVertex corners[4] = {{l, t, 0, 0xFFFFFFFF, 0, 0},
                                     {r, t, 0, 0xFFFFFFFF, 1, 0},
                                     {l, b, 0, 0xFFFFFFFF, 0, 1},
                                     {r, b, 0, 0xFFFFFFFF, 1, 1}};
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        v[i] = corners[order[i]];
    GraphicsFlush();
}
} // namespace

SplashArea Splash_Area(int windowWidth, int windowHeight, int imageWidth, int imageHeight) {
    SplashArea area;
    if (windowWidth <= 0 || windowHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return area;
    const float window = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const float image = static_cast<float>(imageWidth) / static_cast<float>(imageHeight);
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
        if (!BuiltIn() && image.texture >= 0) GR_Texture_Free(image.texture);
        image = SplashImage{};
        return;
    }
    Draw(Texture());
    if (frame > 0) Timing_Wait(kFramePause);
}

void Splash_Show() {
    if (Runner_Game().settings.headless || !Splash_Exists()) return;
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
