#include "Files/Graphics/Graphics_DepthMerge.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Object/Object_Class.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"

namespace {

// The event on a visible, live instance that has it; the target is cleared with the window colour
// just before the first event of a pass that asks for it.
void PerformOn(CInstance* instance, int type, int subtype, bool clearFirst, bool& cleared) {
    if (!RoomDraw_Drawable(instance) || !instance->object || !instance->object->HasEvent(type, subtype)) return;
    if (clearFirst && !cleared) {
        GR_D3D_Clear(Option_Game().windowColour | 0xFF000000u, 1.0f, 0, 1);
        cleared = true;
    }
    PerformEvent(instance, instance, instance->objectIndex, type, subtype);
}

} // namespace

bool Room_PerformPreDraw(const ViewRect& rect, int type, int subtype, bool clearFirst) {
    RoomDraw_SetViewBounds(rect);
    CRoom* room = Run_CurrentRoom();
    if (!room) return false;
    bool cleared = false;
    const auto perform = [&](CInstance* instance) { PerformOn(instance, type, subtype, clearFirst, cleared); };
    if (RoomDraw_HasLayers(*room)) {
        Layer_ForEachInstanceOfPass(*room, type, subtype, perform);
        return cleared;
    }
    // Drawing order: highest depth first, from the tail of the active list.
    for (CInstance* instance = room->active.Tail(); instance;) {
        CInstance* previous = instance->roomPrev;
        perform(instance);
        instance = previous;
    }
    return cleared;
}

void Room_PerformDrawEvent(const ViewRect& rect, int type, int subtype) {
    Room_PerformPreDraw(rect, type, subtype, false);
}
