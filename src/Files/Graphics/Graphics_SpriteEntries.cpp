/*
 * Settles which sprite and frame an instance or caller means, then hands the frame, position and
 * any transform to the sprite drawing.
 */
#include "Files/Graphics/Graphics_SpriteEntries.h"

#include <cmath>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

// Flooring differs from a cast below zero: an index of -0.5 gives -1, not 0. A subimage of 0 or
// more passes through without a check against the sprite's frame count.
int Draw_Subimage(int subimage, const CInstance* instance) {
    if (subimage >= 0) return subimage;
    return instance ? static_cast<int>(std::floor(instance->imageIndex)) : 0;
}

void Draw_Self(CInstance* instance) {
    // A null instance takes the same error path as a missing sprite.
    const CSprite* sprite = instance ? Sprite_Get(instance->spriteIndex) : nullptr;
    if (!sprite) {
        ShowRuntimeError("Trying to draw non-existing sprite.", false);
        return;
    }
    // Put back afterwards rather than cleared: inside a Draw event the instance stays the one drawn.
    CInstance* const drawn = CurrentDrawInstance();
    CurrentDrawInstance() = instance;
    SpriteDraw(*sprite, Draw_Subimage(-1, instance), instance->x, instance->y, instance->imageXScale,
               instance->imageYScale, instance->imageAngle, instance->imageBlend, instance->imageAlpha);
    CurrentDrawInstance() = drawn;
}

// The instance is needed only for its image index when the subimage is negative, so it may be
// null.
void Draw_Sprite(CInstance* instance, int sprite, int subimage, float x, float y) {
    if (const CSprite* s = Sprite_Get(sprite)) SpriteDrawSimple(*s, Draw_Subimage(subimage, instance), x, y);
}

void Draw_SpriteExt(CInstance* instance, int sprite, int subimage, float x, float y, float xScale,
                    float yScale, float angle, uint32_t colour, float alpha) {
    if (const CSprite* s = Sprite_Get(sprite))
        SpriteDraw(*s, Draw_Subimage(subimage, instance), x, y, xScale, yScale, angle, colour, alpha);
}
