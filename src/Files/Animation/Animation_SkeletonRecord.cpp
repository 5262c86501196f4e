// Skeleton sprites from a game data file's sprite record: the block's lengths checked against the
// data, the texts restored in place, the page image pending while the atlas asks for textures.
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Animation/Animation_SkeletonKit.h"
#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"
#include "Shim/Spine/Spine_Scramble.h"

namespace {
// The block: a word that is not read, the JSON, atlas and image lengths, the page's width and
// height, then the JSON text, the atlas text and the image.
constexpr uint64_t kJsonLength = 4, kAtlasLength = 8, kImageLength = 12, kPageWidth = 16, kPageHeight = 20;
constexpr uint64_t kTexts = 24;
} // namespace

bool CSkeletonSprite::LoadFromData(uint8_t* json, size_t jsonLength, size_t atlasLength, size_t imageLength,
                                   int pageWidth, int pageHeight, const char* name) {
    Free();
    uint8_t* atlasText = json + jsonLength;
    spine::Scramble(json, jsonLength);
    spine::Scramble(atlasText, atlasLength);
    const SkeletonPendingPage pending(atlasText + atlasLength, imageLength, pageWidth, pageHeight);
    return Read({reinterpret_cast<const char*>(atlasText), atlasLength},
                {reinterpret_cast<const char*>(json), jsonLength}, "", name, false);
}

CSkeletonSprite* Skeleton_LoadRecord(const DataRecord& record, uint64_t at) {
    const uint64_t end = record.Length();
    const char* name = record.Text(0);
    if (at + kTexts > end) {
        ErrorConsole->Output("Error: %s\n", "the skeleton block is cut short");
        return nullptr;
    }
    const uint64_t json = record.U32(at + kJsonLength), atlas = record.U32(at + kAtlasLength);
    const uint64_t image = record.U32(at + kImageLength);
    if (json + atlas + image > end - at - kTexts) {
        ErrorConsole->Output("Error: %s\n", "the skeleton block's lengths run past the end of the data");
        return nullptr;
    }
    MemPtr<CSkeletonSprite> made = MakeMem<CSkeletonSprite>();
    uint8_t* texts = record.Bytes(at + kTexts, json + atlas + image);
    if (!made->LoadFromData(texts, json, atlas, image, record.I32(at + kPageWidth), record.I32(at + kPageHeight),
                            name ? name : ""))
        return nullptr;
    return made.release();
}
