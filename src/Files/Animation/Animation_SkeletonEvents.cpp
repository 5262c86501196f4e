// Animation events: each event key an apply passed runs the current drawing instance's animation
// event with a map of its values in `event_data`, which goes again afterwards.
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Values.h"
#include "Files/Support/Support_Data_Structures.h"

void Skeleton_RaiseEvents(const std::vector<SkeletonEvent>& events) {
    for (const SkeletonEvent& e : events) {
        CInstance* current = CurrentDrawInstance();
        if (!current) return;
        const DsMapGroup values[] = {{"name", 0, e.name.c_str()},
                                     {"track", static_cast<double>(e.track), nullptr},
                                     {"integer", static_cast<double>(e.intValue), nullptr},
                                     {"float", e.floatValue, nullptr},
                                     {"string", 0, e.text.c_str()}};
        const int map = DsMap_CreateWithValues(values, static_cast<int>(std::size(values)));
        RunValues& run = Run_Values();
        run.eventDataMap = map;
        PerformEventOwnObject(current, current, kEventOther, kOtherAnimationEvent);
        DsMap_Destroy(map);
        run.eventDataMap = -1;
    }
}
