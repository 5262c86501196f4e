/*
 * Writes the graphics parts of a debugger reply straight into the caller's buffer, field by field
 * in the order the reader takes them. The two snapshot sections open with 0 when they were not
 * requested, and a pixel item is a lone -1 when it cannot be sent, so the reader knows from the
 * first word whether more follows. The error text is the one piece of state kept here: it waits
 * from its setter to the next write, which empties it.
 */
#include "Files/Debug/Debug_Graphics.h"

#include <string>

#include "Files/Debug/Debug_Reply.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Surface/Surface_Main.h"

namespace {

// 35 + 1 + 1 + 1 = 38 words, so 152 bytes follow the count; a field added to the section must be
// added here too.
constexpr uint32_t kRenderStateWords = 38; // the 35 states, colour, alpha, 3D flag
constexpr int kRenderStates = 35;
constexpr int32_t kMissing = -1;
// The five 4-byte fields written ahead of the pixels: 5 * 4 = 20.
constexpr int64_t kItemHeader = 20;

std::string& PendingErrorText() {
    static std::string text;
    return text;
}

} // namespace

void Debug_WriteRenderStates(IBuffer* buffer, bool requested) {
    if (!requested) {
        Debug_WriteU32(buffer, 0);
        return;
    }
    Debug_WriteU32(buffer, kRenderStateWords);
    uint8_t states[kRenderStates * 4];
    GR_RenderStates().WriteState(states);
    buffer->WriteBytes(states, 1, sizeof states);
    Debug_WriteU32(buffer, Draw_GetColour());
    Debug_WriteU32(buffer, Draw_State().alpha);
    Debug_WriteU32(buffer, GR_LegacyStates().mode3D ? 1 : 0);
}

void Debug_WriteSurfaceList(IBuffer* buffer, bool requested) {
    if (!requested) {
        Debug_WriteU32(buffer, 0);
        return;
    }
    const int textures = GR_Texture_Count();
    Debug_Write(buffer, static_cast<int32_t>(textures));
    // With no textures the section ends after the count, without surface counter or ids.
    if (textures < 1) return;
    const SurfaceState& surfaces = Surface_State();
    Debug_Write(buffer, surfaces.nextId);
    Debug_WriteU32(buffer, static_cast<uint32_t>(surfaces.table.Count()));
    for (const SurfaceRecord* record : surfaces.table)
        Debug_WriteU32(buffer, static_cast<uint32_t>(record->id));
}

void Debug_WriteSurfacePixels(IBuffer* buffer, int32_t id, bool texture) {
    const SurfaceRecord* surface = texture ? nullptr : Surface_Get(id);
    const int32_t textureId = texture ? id : surface ? surface->texture : kMissing;
    TextureObject* object = GR_Texture_Get(textureId);
    // Widened before multiplying, so large sizes do not overflow 32 bits; 1920 x 1080 gives
    // 8,294,400 bytes.
    const int64_t bytes = object ? int64_t{object->width} * object->height * 4 : 0;
    // A reply must stay a packet the debugger can take.
    if (!object || bytes <= 0 || buffer->Position() + kItemHeader + bytes > kPacketLimit) {
        Debug_Write(buffer, kMissing);
        return;
    }
    // Drawing still held in the batch has to reach its target before the pixels are read back.
    GraphicsFlush();
    const MemPtr<uint32_t> pixels(GR_TextureObject_GetPixels(object, 0, 0, object->width, object->height));
    if (!pixels) {
        Debug_Write(buffer, kMissing);
        return;
    }
    Debug_Write(buffer, textureId);
    Debug_Write(buffer, texture ? kMissing : id);
    Debug_WriteU32(buffer, static_cast<uint32_t>(object->width));
    Debug_WriteU32(buffer, static_cast<uint32_t>(object->height));
    Debug_WriteU32(buffer, static_cast<uint32_t>(bytes));
    buffer->WriteBytes(pixels.get(), 1, static_cast<size_t>(bytes));
}

void Debug_SetErrorText(const char* text) {
    PendingErrorText() = text ? text : "";
}

void Debug_WriteErrorText(IBuffer* buffer) {
    Debug_WriteString(buffer, std::string_view(PendingErrorText()));
    PendingErrorText().clear();
}
