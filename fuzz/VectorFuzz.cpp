// Feeds arbitrary bytes to the vector data block reader, as a ".tns" file or a record's block would
// reach it, then loads a sprite from what read and draws its frames' shapes into no device. Nothing
// may crash, hang, leak or touch memory outside the input.
#include <cstdint>

#include "Files/Base/Console.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {
DummyConsole g_quiet;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    CSprite sprite;
    try {
        sprite.LoadVectorData(bytes, size, 3, 4, true);
    } catch (const VectorBlockError&) {
        return 0;
    }
    for (int frame = 0; frame < sprite.frameCount && frame < 4; ++frame)
        SpriteDraw(sprite, frame, 10, 10, 2, 2, 30, 0xFFFFFF, 1);
    sprite.CollisionShape(0, 0, 0, 0, 1, 1, 5, 5);
    return 0;
}
