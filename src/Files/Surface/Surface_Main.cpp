// The surface table: creation under new or existing ids, release, resize and the size queries.
#include "Files/Surface/Surface_Main.h"

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

SurfaceState& Surface_State() {
    static SurfaceState state;
    return state;
}

SurfaceHooks& Surface_Hooks() {
    static SurfaceHooks hooks;
    return hooks;
}

namespace {
bool IsApplication(int id) {
    return id == Surface_Application().id;
}

void SetApplicationSize(int id, int width, int height) {
    if (!IsApplication(id)) return;
    Surface_Application().width = width;
    Surface_Application().height = height;
}

// A record under a fresh id: the counter skips ids still in the table and moves past the one taken.
SurfaceRecord* NewRecord() {
    SurfaceState& s = Surface_State();
    while (s.table.Find(s.nextId))
        ++s.nextId;
    SurfaceRecord* record = MemNew<SurfaceRecord>();
    record->id = s.nextId++;
    s.table.Insert(record->id, record);
    return record;
}

void DeleteRecord(int id) {
    Surface_State().table.Delete(id, HashClear::Delete);
}

bool SizeAllowed(int width, int height) {
    const int limit = GR_TextureObject_GetMaxSize();
    if (width >= 1 && height >= 1 && width <= limit && height <= limit) return true;
    ErrorConsole->Output("Cannot create a surface of %d x %d pixels (the largest side is %d)\n", width,
                         height, limit);
    return false;
}

// The render-target texture of a record, or -1; a texture id without a texture object is given back.
int CreateTexture(int width, int height, int format) {
    const int texture = GR_Texture_CreateRenderTarget(width, height, true, false, format);
    if (texture >= 0 && !GR_Texture_Get(texture)) {
        GR_Texture_Free(texture);
        return -1;
    }
    return texture;
}
} // namespace

SurfaceRecord* Surface_Get(int id) {
    return Surface_State().table.Find(id);
}

bool Surface_Exists(int id) {
    return Surface_Get(id) != nullptr;
}

int Surface_CreateSpecial(int width, int height, int id, int format) {
    SurfaceRecord* record = id < 0 ? NewRecord() : Surface_Get(id);
    if (!record) return -1;
    const int texture = SizeAllowed(width, height) ? CreateTexture(width, height, format) : -1;
    if (texture < 0) {
        SetApplicationSize(record->id, 1, 1);
        DeleteRecord(record->id);
        return -1;
    }
    record->texture = texture;
    record->width = width;
    record->height = height;
    SetApplicationSize(record->id, width, height);
    return record->id;
}

int Surface_Create(int width, int height, int id) {
    return Surface_CreateSpecial(width, height, id, 4);
}

void Surface_FreeTexture(int id) {
    const SurfaceRecord* record = Surface_Get(id);
    if (!record) return;
    const SurfaceState& s = Surface_State();
    for (const int32_t slot : s.slots)
        if (slot == id) {
            Surface_ResetTarget();
            break;
        }
    GR_Texture_Free(record->texture);
}

void Surface_Free(int id, bool force) {
    if (!force && IsApplication(id)) return;
    GraphicsFlush();
    const SurfaceRecord* record = Surface_Get(id);
    if (!record) return;
    Surface_FreeTexture(id);
    if (GR_Texture_Get(record->texture)) return; // still saved on a deeper target level
    DeleteRecord(id);
}

bool Surface_Resize(int id, int width, int height) {
    GraphicsFlush();
    Surface_FreeTexture(id);
    SurfaceRecord* record = Surface_Get(id);
    if (!record || GR_Texture_Get(record->texture)) return false; // none, or saved on a deeper level
    record->texture = -1;
    record->width = record->height = 0;
    SetApplicationSize(id, 1, 1);
    return Surface_Create(width, height, id) >= 0;
}

int Surface_GetWidth(int id) {
    if (IsApplication(id)) return Surface_Application().width;
    const SurfaceRecord* record = Surface_Get(id);
    return record ? record->width : -1;
}

int Surface_GetHeight(int id) {
    if (IsApplication(id)) return Surface_Application().height;
    const SurfaceRecord* record = Surface_Get(id);
    return record ? record->height : -1;
}

int Surface_GetTexture(int id) {
    const SurfaceRecord* record = Surface_Get(id);
    return record ? record->texture : -1;
}

void Surface_FreeAll() {
    SurfaceState& s = Surface_State();
    for (const SurfaceRecord* record : s.table)
        Surface_FreeTexture(record->id);
    s.table.Clear(HashClear::Delete);
    s.application.id = kNoApplicationSurface;
    // The device's levels went with the targets: nothing is left to reset to.
    s.top = 0;
    for (int32_t& slot : s.slots)
        slot = -1;
}
