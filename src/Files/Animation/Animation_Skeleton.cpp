#include "Files/Animation/Animation_Skeleton.h"

#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"

namespace {
// The whole file from the save area, else the bundle; empty when it is in neither.
std::string ReadText(const std::string& path) {
    size_t length = 0;
    const MemBlock data = ReadWholeFile(MapExistingPath(path.c_str()), length);
    return data ? std::string(reinterpret_cast<const char*>(data.get()), length) : std::string();
}

// Each page's image file (beside the atlas) as a texture of its decoded size.
void LoadPages(spine::Atlas& atlas, const std::string& folder) {
    for (spine::AtlasPage& page : atlas.pages) {
        size_t length = 0;
        const MemBlock data = ReadWholeFile(MapExistingPath((folder + page.name).c_str()), length);
        int w = 0, h = 0;
        const MemPtr<uint32_t> pixels(data ? Image_Decode(data.get(), length, w, h) : nullptr);
        if (!pixels) continue;
        page.texture = GR_Texture_CreateFromPixels(w, h, pixels.get(), static_cast<size_t>(w) * h * 4);
    }
}
} // namespace

float Skeleton_FrameRate() {
    if (GR_Settings().layerMode) return std::trunc(static_cast<float>(Run_GameClock().GetFps()));
    const CRoom* room = Run_CurrentRoom();
    return room ? static_cast<float>(room->speed) : 30.0f;
}

bool CSkeletonSprite::LoadFromFiles(const std::string& name, const std::string& folder) {
    Free();
    const std::string atlasText = ReadText(folder + name + ".atlas");
    const std::string json = ReadText(folder + name + ".json");
    if (atlasText.empty() || json.empty()) return false;
    auto readAtlas = std::make_unique<spine::Atlas>();
    std::string error;
    if (!spine::Atlas_Read(atlasText.data(), atlasText.size(), *readAtlas, error)) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    if (!readAtlas->regions.empty()) {
        const spine::AtlasRegion& r = readAtlas->regions.front();
        ErrorConsole->Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (!readAtlas->pages.empty()) {
        const spine::AtlasPage& p = readAtlas->pages.front();
        ErrorConsole->Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    auto readData = spine::SkeletonJson_Read(json.data(), json.size(), *readAtlas, error);
    if (!readData) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    for (const std::string& skipped : readData->skipped)
        ErrorConsole->Output("Skeleton %s%s: not read: %s\n", folder.c_str(), name.c_str(), skipped.c_str());
    ErrorConsole->Output("Default skin name: %s\n",
                         readData->defaultSkin >= 0 ? readData->skins[static_cast<size_t>(readData->defaultSkin)].name.c_str() : "");
    LoadPages(*readAtlas, folder);
    atlas = std::move(readAtlas);
    data = std::move(readData);
    return true;
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
    std::string whole = path ? path : "";
    const size_t slash = whole.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "" : whole.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.resize(dot);
    return LoadFromFiles(file, folder);
}

void CSkeletonSprite::Free() {
    if (atlas)
        for (spine::AtlasPage& page : atlas->pages)
            if (page.texture >= 0) GR_Texture_Free(page.texture);
    data.reset();
    atlas.reset();
}

