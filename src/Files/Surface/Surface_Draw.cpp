// Drawing a surface: its texture through the textured-quad drawing.
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Surface/Surface_Main.h"

bool Surface_Draw(int id, float x, float y) {
    const SurfaceRecord* record = Surface_Get(id);
    return record && GR_Texture_Draw(record->texture, x, y);
}

bool Surface_DrawExt(int id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha) {
    const SurfaceRecord* record = Surface_Get(id);
    return record && GR_Texture_DrawExt(record->texture, 0, 0, x, y, xScale, yScale, angle, colour, alpha);
}

bool Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour,
                           float alpha) {
    const SurfaceRecord* record = Surface_Get(id);
    if (!record || width <= 0 || height <= 0 || record->width <= 0 || record->height <= 0) return false;
    return GR_Texture_DrawExt(record->texture, 0, 0, x, y, width / static_cast<float>(record->width),
                              height / static_cast<float>(record->height), 0, colour, alpha);
}

bool Surface_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xScale, float yScale, uint32_t colour, float alpha) {
    const SurfaceRecord* record = Surface_Get(id);
    return record && GR_Texture_DrawPart(record->texture, left, top, width, height, x, y, xScale, yScale, 0,
                                         colour, alpha);
}

bool Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha) {
    const SurfaceRecord* record = Surface_Get(id);
    return record && GR_Texture_DrawGeneral(record->texture, left, top, width, height, x, y, xScale, yScale,
                                            angle, c1, c2, c3, c4, alpha);
}

bool Surface_DrawTiled(int id, float x, float y, float xScale, float yScale, uint32_t colour, float alpha) {
    const SurfaceRecord* record = Surface_Get(id);
    const CRoom* room = Run_CurrentRoom();
    if (!record || !room) return false;
    return GR_Texture_DrawTiled(record->texture, 0, 0, x, y, xScale, yScale, true, true, 0, 0,
                                static_cast<float>(room->width), static_cast<float>(room->height), colour,
                                alpha);
}
