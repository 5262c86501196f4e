/*
 * Loads a skeleton sprite from an atlas text and a JSON text, and converts frame numbers to a
 * rate. A path is split into folder and name, both files are read whole, and Read parses the atlas
 * first because the skeleton JSON is resolved against it. The sprite takes ownership only when
 * both parse, so a failed load leaves it empty.
 */
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Animation/Animation_SkeletonKit.h"

#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Shim/Spine/Spine_Callbacks.h"

namespace {
// The whole file from the save area, else the bundle; empty when it is in neither.
std::string ReadText(const std::string& path) {
    size_t length = 0;
    const MemBlock data = ReadWholeFile(MapExistingPath(path.c_str()), length);
    // A missing file and an empty one both give an empty string, which LoadFromFiles treats as
    // failure.
    return data ? std::string(reinterpret_cast<const char*>(data.get()), length) : std::string();
}

} // namespace

float Skeleton_FrameRate() {
    // Truncation drops the fraction: 59.94 frames per second counts as 59.
    if (GR_Settings().layerMode) return std::trunc(static_cast<float>(Run_GameClock().GetFps()));
    const CRoom* room = Run_CurrentRoom();
    return room ? static_cast<float>(room->speed) : 30.0f;
}

bool CSkeletonSprite::LoadFromFiles(const std::string& name, const std::string& folder) {
    // Free comes first because Read replaces the members without releasing the old atlas's
    // textures.
    Free();
    const std::string atlasText = ReadText(folder + name + ".atlas");
    const std::string json = ReadText(folder + name + ".json");
    if (atlasText.empty() || json.empty()) return false;
    return Read(atlasText, json, folder, folder + name, true);
}

bool CSkeletonSprite::Read(std::string_view atlasText, std::string_view json, const std::string& folder,
                           const std::string& label, bool describe) {
    Skeleton_InstallKitCallbacks();
    auto readAtlas = std::make_unique<spine::Atlas>();
    std::string error;
    if (!spine::Atlas_Load(atlasText.data(), atlasText.size(), folder, *readAtlas, error)) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    if (describe && !readAtlas->regions.empty()) {
        const spine::AtlasRegion& r = readAtlas->regions.front();
        ErrorConsole->Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (describe && !readAtlas->pages.empty()) {
        const spine::AtlasPage& p = readAtlas->pages.front();
        ErrorConsole->Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    auto readData = spine::SkeletonJson_Read(json.data(), json.size(), *readAtlas, error);
    if (!readData) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        // The atlas has loaded by now and is still local, so Free would not reach it; release it
        // here before it is destroyed.
        Skeleton_ReleaseAtlas(*readAtlas);
        return false;
    }
    for (const std::string& skipped : readData->skipped)
        ErrorConsole->Output("Skeleton %s: not read: %s\n", label.c_str(), skipped.c_str());
    if (describe)
        ErrorConsole->Output("Default skin name: %s\n", readData->defaultSkin >= 0
                                                             ? readData->skins[static_cast<size_t>(readData->defaultSkin)].name.c_str()
                                                             : "");
    atlas = std::move(readAtlas);
    data = std::move(readData);
    return true;
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
    std::string whole = path ? path : "";
    const size_t slash = whole.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "" : whole.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? whole : whole.substr(slash + 1);
    // The dot is sought in the file name alone, so dots in folders don't count: "a.b/c.v2.json"
    // gives folder "a.b/" and name "c.v2".
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.resize(dot);
    return LoadFromFiles(file, folder);
}

void CSkeletonSprite::Free() {
    // The data goes before the atlas it was read over, and the atlas must still exist when its
    // textures are released. A second call finds both null and does nothing.
    data.reset();
    if (atlas) Skeleton_ReleaseAtlas(*atlas);
    atlas.reset();
}

