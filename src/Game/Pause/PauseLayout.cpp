/*
 * Works out an entry's column, corner and size from the entry's index and the size of view 0,
 * afresh at each call. InMainColumn makes the choice for every other function here, so a change to
 * it moves place and size together. The rows read `space`, and in the side column
 * `auxRedesSociais`, so the instance needs both set before it asks for a Y.
 */
#include "Game/Pause/PauseLayout.h"

#include "Game/Common/Platform.h"

namespace game::pause {

namespace {
constexpr double kMainLeft = 110, kSideRight = 70, kSideTop = 0.13;
constexpr double kMainWidth = 220, kMainHeight = 53, kSideSize = 70;
} // namespace

bool TouchSystem() {
    return OsTypeIsAnyOf({os_android, os_ios, os_winphone});
}

int EntryCount() {
    constexpr int kDesktopEntries = 6, kTouchEntries = 8;
    return TouchSystem() ? kTouchEntries : kDesktopEntries;
}

bool InMainColumn([[maybe_unused]] Inst self, const Value& entry) {
    return entry < EntryCount() - (TouchSystem() ? 3 : 1);
}

Value EntryX(Inst self, const Value& entry) {
    if (InMainColumn(self, entry)) return global[view_wview][0] / 2 - kMainLeft;
    return global[view_wview][0] - kSideRight;
}

namespace {
Value SideY(Inst self, const Value& entry) {
    return global[view_hview][0] * kSideTop + (entry - self[auxRedesSociais]) * self[space];
}
} // namespace

Value EntryY(Inst self, const Value& entry) {
    if (InMainColumn(self, entry)) return global[view_hview][0] / 5 + entry * self[space];
    return SideY(self, entry);
}

Value EntryWidth(Inst self, const Value& entry) {
    return Value(InMainColumn(self, entry) ? kMainWidth : kSideSize);
}

Value EntryHeight(Inst self, const Value& entry) {
    return Value(InMainColumn(self, entry) ? kMainHeight : kSideSize);
}

Value HitBoxY(Inst self, const Value& entry) {
    // With a view 540 high and space 60, entry 2 gets 180 + 120 = 300.
    if (InMainColumn(self, entry)) return global[view_hview][0] / 3 + entry * self[space];
    return SideY(self, entry);
}

} // namespace game::pause
