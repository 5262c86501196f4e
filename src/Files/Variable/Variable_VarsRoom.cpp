// The current room's variables: its size, caption, speed and colour, and its 8 background and
// 8 view slots (the array index picks the slot; outside 0 to 7 it is slot 0). Without a room the
// getters read 0 (the caption the empty string) and the setters change nothing.
#include <algorithm>
#include <type_traits>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
// Answers true even without a room, with 0 standing in, whereas the instance fields answer false
// without an instance. The room is looked up on each read, so the variable follows a room change.
template <typename Field, Field CRoom::*member>
bool GetRoomField(CInstance*, int, ScriptValue* out) {
    const CRoom* room = Run_CurrentRoom();
    Result_Real(out, room ? static_cast<double>(room->*member) : 0.0);
    return true;
}

template <int32_t CRoom::*member>
bool SetRoomInt(CInstance*, int, ScriptValue* value) {
    // The number is converted before the room is looked up, so the conversion runs with or without
    // a room. Rounding applies: 639.7 stores 640.
    const int32_t number = Setter_Round(Setter_Number(value));
    if (CRoom* room = Run_CurrentRoom()) room->*member = number;
    return true;
}

template <bool CRoom::*member>
bool SetRoomFlag(CInstance*, int, ScriptValue* value) {
    const bool flag = Setter_Flag(Setter_Number(value));
    if (CRoom* room = Run_CurrentRoom()) room->*member = flag;
    return true;
}

bool GV_RoomCaption(CInstance*, int, ScriptValue* out) {
    const CRoom* room = Run_CurrentRoom();
    // The room keeps ownership of its caption and the result is made from the bare pointer. A room
    // whose caption is unset passes null, just as a missing room does.
    Result_String(out, room ? room->caption.get() : nullptr);
    return true;
}

// A string's text becomes the caption (a copy); any other value clears it.
bool SV_RoomCaption(CInstance*, int, ScriptValue* value) {
    // The room needs a copy because the text belongs to the script value, which it cannot count on
    // outliving this call. The assignment releases the earlier caption.
    if (CRoom* room = Run_CurrentRoom()) room->caption = Text_Copy(Value_GetStringText(*value));
    return true;
}

// Decides, on each call anew, whether the room speed is kept by the game clock or by the room.
bool LayerMode() {
    return Runner_Game().header.layerMode;
}

// In layer mode the game clock's rate, otherwise the room's speed.
bool GV_RoomSpeed(CInstance*, int, ScriptValue* out) {
    const CRoom* room = Run_CurrentRoom();
    // In layer mode the clock answers even when no room is current; the 0 for a missing room
    // belongs to the other mode.
    Result_Real(out, LayerMode() ? Run_GameClock().GetFps() : room ? room->speed : 0.0);
    return true;
}

// Refused below 1 after rounding. A number between 0.5 and 1 passes and, truncated, would stop the
// room: it is stored as 1.
bool SV_RoomSpeed(CInstance*, int, ScriptValue* value) {
    const double number = Setter_Number(value);
    // The test uses the rounded number: 0.4 rounds to 0 and is refused, 0.7 rounds to 1 and
    // passes. A refusal returns before the clock or the room is touched.
    if (Setter_Round(number) < 1) {
        ShowRuntimeError("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    // The two branches differ in precision. The clock is handed the number as written, 29.9 or
    // 0.7; the room takes a whole number, so 29.9 becomes 29, and 0.7 becomes 0 and is then raised
    // to 1.
    if (LayerMode())
        Run_GameClock().SetFps(number);
    else if (CRoom* room = Run_CurrentRoom())
        room->speed = std::max(1, TruncToInt32(number));
    return true;
}

// The colour reads as an unsigned number.
bool GV_BackgroundColor(CInstance*, int, ScriptValue* out) {
    const CRoom* room = Run_CurrentRoom();
    // A colour stored as -1 reads as 4294967295.
    Result_Real(out, room ? static_cast<uint32_t>(room->colour) : 0u);
    return true;
}

bool SV_BackgroundColor(CInstance*, int, ScriptValue* value) {
    const int32_t colour = Setter_Round(Setter_Number(value));
    if (CRoom* room = Run_CurrentRoom()) room->colour = colour;
    return true;
}

// The slot an access addresses in the current room; null without a room.
template <typename Slot>
Slot* RoomSlot(int arrayIndex);
// The pointer leads into the room itself, so it is good for the current access and must not be
// kept across a change of room.
template <>
CRoomBackground* RoomSlot<CRoomBackground>(int arrayIndex) {
    CRoom* room = Run_CurrentRoom();
    return room ? &room->backgrounds[Accessor_Slot(arrayIndex, kRoomBackgroundCount)] : nullptr;
}
// Bounded by the views' own count, so the two slot arrays can change size independently.
template <>
CRoomView* RoomSlot<CRoomView>(int arrayIndex) {
    CRoom* room = Run_CurrentRoom();
    return room ? &room->views[Accessor_Slot(arrayIndex, kRoomViewCount)] : nullptr;
}

// One body serves both slot types: Slot picks the RoomSlot specialisation and member the field.
// background_x[9] reads slot 0, and without a room the answer is 0 with true.
template <typename Slot, typename Field, Field Slot::*member>
bool GetSlotField(CInstance*, int arrayIndex, ScriptValue* out) {
    const Slot* slot = RoomSlot<Slot>(arrayIndex);
    Result_Real(out, slot ? static_cast<double>(slot->*member) : 0.0);
    return true;
}

// The slot field takes the number converted for its type: flags and integers rounded, floats
// narrowed.
template <typename Field>
Field SlotNumber(double number) {
    // The branch is chosen by the exact field type at compile time. A type other than bool and
    // float lands in the last one, so a double field would be rounded. The number 1.6 gives about
    // 1.6 for a float field and 2 for an integer one.
    if constexpr (std::is_same_v<Field, bool>)
        return Setter_Flag(number);
    else if constexpr (std::is_same_v<Field, float>)
        return static_cast<float>(number);
    else
        return Setter_Round(number);
}

template <typename Slot, typename Field, Field Slot::*member>
bool SetSlotField(CInstance*, int arrayIndex, ScriptValue* value) {
    // Converted before the slot is looked up, so a missing room drops the store and not the
    // conversion. The index follows the read's rule: a write to slot 9 changes slot 0.
    const Field field = SlotNumber<Field>(Setter_Number(value));
    if (Slot* slot = RoomSlot<Slot>(arrayIndex)) slot->*member = field;
    return true;
}

// The aliases fix the slot and field types so that a table row names the member alone. A member of
// another type does not compile, which keeps the conversion matched to the field.
template <bool CRoomBackground::*member>
constexpr TGetVarRoutine kGetBackgroundFlag = GetSlotField<CRoomBackground, bool, member>;
template <bool CRoomBackground::*member>
constexpr TSetVarRoutine kSetBackgroundFlag = SetSlotField<CRoomBackground, bool, member>;
template <int32_t CRoomBackground::*member>
constexpr TGetVarRoutine kGetBackgroundInt = GetSlotField<CRoomBackground, int32_t, member>;
template <int32_t CRoomBackground::*member>
constexpr TSetVarRoutine kSetBackgroundInt = SetSlotField<CRoomBackground, int32_t, member>;
template <float CRoomBackground::*member>
constexpr TGetVarRoutine kGetBackgroundFloat = GetSlotField<CRoomBackground, float, member>;
template <float CRoomBackground::*member>
constexpr TSetVarRoutine kSetBackgroundFloat = SetSlotField<CRoomBackground, float, member>;
// The same aliases for the view slots.
template <bool CRoomView::*member>
constexpr TGetVarRoutine kGetViewFlag = GetSlotField<CRoomView, bool, member>;
template <bool CRoomView::*member>
constexpr TSetVarRoutine kSetViewFlag = SetSlotField<CRoomView, bool, member>;
template <int32_t CRoomView::*member>
constexpr TGetVarRoutine kGetViewInt = GetSlotField<CRoomView, int32_t, member>;
template <int32_t CRoomView::*member>
constexpr TSetVarRoutine kSetViewInt = SetSlotField<CRoomView, int32_t, member>;
template <float CRoomView::*member>
constexpr TGetVarRoutine kGetViewFloat = GetSlotField<CRoomView, float, member>;
template <float CRoomView::*member>
constexpr TSetVarRoutine kSetViewFloat = SetSlotField<CRoomView, float, member>;

// The size of the slot's background asset; 0 when the index names none.
template <int32_t (CBackground::*measure)() const>
bool GetBackgroundMeasure(CInstance*, int arrayIndex, ScriptValue* out) {
    const CRoomBackground* slot = RoomSlot<CRoomBackground>(arrayIndex);
    const CBackground* background = slot ? Background_Get(slot->index) : nullptr;
    // The asset's own size, without the slot's xScale and yScale: a background 64 wide reads 64 at
    // scale 2, whereas sprite_width includes the instance's scale.
    Result_Real(out, background ? (background->*measure)() : 0);
    return true;
}

// Comes from the run-wide values and not from the room, so it does not turn to 0 when no room is
// current.
bool GV_ViewCurrent(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().currentView);
    return true;
}

// A new width or height goes into the room's field and nothing else is called.
constexpr TGetVarRoutine GV_RoomWidth = GetRoomField<int32_t, &CRoom::width>;
constexpr TSetVarRoutine SV_RoomWidth = SetRoomInt<&CRoom::width>;
constexpr TGetVarRoutine GV_RoomHeight = GetRoomField<int32_t, &CRoom::height>;
constexpr TSetVarRoutine SV_RoomHeight = SetRoomInt<&CRoom::height>;
constexpr TGetVarRoutine GV_RoomPersistent = GetRoomField<bool, &CRoom::persistent>;
constexpr TSetVarRoutine SV_RoomPersistent = SetRoomFlag<&CRoom::persistent>;
constexpr TGetVarRoutine GV_BackgroundShowColor = GetRoomField<bool, &CRoom::showColour>;
constexpr TSetVarRoutine SV_BackgroundShowColor = SetRoomFlag<&CRoom::showColour>;
constexpr TGetVarRoutine GV_ViewEnabled = GetRoomField<bool, &CRoom::viewsEnabled>;
constexpr TSetVarRoutine SV_ViewEnabled = SetRoomFlag<&CRoom::viewsEnabled>;

// Both spellings of the colour variables share the same accessors, so a write through one is seen
// through the other.
constexpr BuiltinVarRow kRoomVariables[] = {
    {"room_width", GV_RoomWidth, SV_RoomWidth},
    {"room_height", GV_RoomHeight, SV_RoomHeight},
    {"room_caption", GV_RoomCaption, SV_RoomCaption},
    {"room_speed", GV_RoomSpeed, SV_RoomSpeed},
    {"room_persistent", GV_RoomPersistent, SV_RoomPersistent},
    {"background_color", GV_BackgroundColor, SV_BackgroundColor},
    {"background_showcolor", GV_BackgroundShowColor, SV_BackgroundShowColor},
    {"background_colour", GV_BackgroundColor, SV_BackgroundColor},
    {"background_showcolour", GV_BackgroundShowColor, SV_BackgroundShowColor},
};

// The width and height have no setter because they are measured from the asset that
// background_index names; writing background_index changes what they read.
constexpr BuiltinVarRow kBackgroundVariables[] = {
    {"background_visible", kGetBackgroundFlag<&CRoomBackground::visible>,
     kSetBackgroundFlag<&CRoomBackground::visible>},
    {"background_foreground", kGetBackgroundFlag<&CRoomBackground::foreground>,
     kSetBackgroundFlag<&CRoomBackground::foreground>},
    {"background_index", kGetBackgroundInt<&CRoomBackground::index>,
     kSetBackgroundInt<&CRoomBackground::index>},
    {"background_x", kGetBackgroundFloat<&CRoomBackground::x>, kSetBackgroundFloat<&CRoomBackground::x>},
    {"background_y", kGetBackgroundFloat<&CRoomBackground::y>, kSetBackgroundFloat<&CRoomBackground::y>},
    {"background_width", GetBackgroundMeasure<&CBackground::GetWidth>, nullptr},
    {"background_height", GetBackgroundMeasure<&CBackground::GetHeight>, nullptr},
    {"background_htiled", kGetBackgroundFlag<&CRoomBackground::tileX>,
     kSetBackgroundFlag<&CRoomBackground::tileX>},
    {"background_vtiled", kGetBackgroundFlag<&CRoomBackground::tileY>,
     kSetBackgroundFlag<&CRoomBackground::tileY>},
    {"background_xscale", kGetBackgroundFloat<&CRoomBackground::xScale>,
     kSetBackgroundFloat<&CRoomBackground::xScale>},
    {"background_yscale", kGetBackgroundFloat<&CRoomBackground::yScale>,
     kSetBackgroundFloat<&CRoomBackground::yScale>},
    {"background_hspeed", kGetBackgroundFloat<&CRoomBackground::hspeed>,
     kSetBackgroundFloat<&CRoomBackground::hspeed>},
    {"background_vspeed", kGetBackgroundFloat<&CRoomBackground::vspeed>,
     kSetBackgroundFloat<&CRoomBackground::vspeed>},
    {"background_blend", kGetBackgroundInt<&CRoomBackground::blend>,
     kSetBackgroundInt<&CRoomBackground::blend>},
    {"background_alpha", kGetBackgroundFloat<&CRoomBackground::alpha>,
     kSetBackgroundFloat<&CRoomBackground::alpha>},
};

// Single values, unlike the view slots below: their accessors ignore the array index.
constexpr BuiltinVarRow kViewEnabled[] = {
    {"view_enabled", GV_ViewEnabled, SV_ViewEnabled},
    {"view_current", GV_ViewCurrent, nullptr},
};

// The view rectangle and angle are floats; the port, borders, speeds and ids are int32_t. So
// view_xview = 10.5 keeps its half, while view_xport = 10.6 stores 11. Likewise view_hspeed holds
// whole numbers where background_hspeed keeps a fraction.
constexpr BuiltinVarRow kViewVariables[] = {
    {"view_visible", kGetViewFlag<&CRoomView::visible>, kSetViewFlag<&CRoomView::visible>},
    {"view_xview", kGetViewFloat<&CRoomView::x>, kSetViewFloat<&CRoomView::x>},
    {"view_yview", kGetViewFloat<&CRoomView::y>, kSetViewFloat<&CRoomView::y>},
    {"view_wview", kGetViewFloat<&CRoomView::width>, kSetViewFloat<&CRoomView::width>},
    {"view_hview", kGetViewFloat<&CRoomView::height>, kSetViewFloat<&CRoomView::height>},
    {"view_xport", kGetViewInt<&CRoomView::portX>, kSetViewInt<&CRoomView::portX>},
    {"view_yport", kGetViewInt<&CRoomView::portY>, kSetViewInt<&CRoomView::portY>},
    {"view_wport", kGetViewInt<&CRoomView::portWidth>, kSetViewInt<&CRoomView::portWidth>},
    {"view_hport", kGetViewInt<&CRoomView::portHeight>, kSetViewInt<&CRoomView::portHeight>},
    {"view_angle", kGetViewFloat<&CRoomView::angle>, kSetViewFloat<&CRoomView::angle>},
    {"view_hborder", kGetViewInt<&CRoomView::borderX>, kSetViewInt<&CRoomView::borderX>},
    {"view_vborder", kGetViewInt<&CRoomView::borderY>, kSetViewInt<&CRoomView::borderY>},
    {"view_hspeed", kGetViewInt<&CRoomView::hspeed>, kSetViewInt<&CRoomView::hspeed>},
    {"view_vspeed", kGetViewInt<&CRoomView::vspeed>, kSetViewInt<&CRoomView::vspeed>},
    {"view_object", kGetViewInt<&CRoomView::follow>, kSetViewInt<&CRoomView::follow>},
    {"view_surface_id", kGetViewInt<&CRoomView::surfaceId>, kSetViewInt<&CRoomView::surfaceId>},
    {"view_camera", kGetViewInt<&CRoomView::cameraId>, kSetViewInt<&CRoomView::cameraId>},
};
} // namespace

// The tables are added in a fixed order: the room, its background slots, the two single view
// values, then the view slots.
void Variable_AddRoomVariables() {
    Variable_BuiltIn_AddRows(kRoomVariables);
    Variable_BuiltIn_AddRows(kBackgroundVariables);
    Variable_BuiltIn_AddRows(kViewEnabled);
    Variable_BuiltIn_AddRows(kViewVariables);
}
