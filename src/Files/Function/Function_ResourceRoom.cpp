// The room builtins: they change the room records (templates), which reach a room the next time it
// starts from its record; the room being played is a copy and keeps its own values.
#include <algorithm>
#include <iterator>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Room/Room_Main.h"

namespace {
CRoom* RoomArgument(const ScriptValue* args) {
    return Room_Get(GetArgInt32(args, 0));
}

template <typename Change>
void ChangeRoom(const ScriptValue* args, Change&& change) {
    if (CRoom* room = RoomArgument(args)) change(*room);
}

// The view slot of (room, view); null for a missing room or a slot outside 0..7.
CRoomView* ViewArgument(const ScriptValue* args) {
    CRoom* room = RoomArgument(args);
    const int view = GetArgInt32(args, 1);
    return room && view >= 0 && view < kRoomViewCount ? &room->views[view] : nullptr;
}

RESOURCE_BUILTIN(F_RoomExists) {
    result = Resource_Truth(Room_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_RoomGetName) {
    result = MakeString(Room_GetName(GetArgInt32(args, 0)));
}

template <int32_t CRoom::*Field>
RESOURCE_BUILTIN(F_RoomSetValue) {
    ChangeRoom(args, [args](CRoom& room) { room.*Field = GetArgInt32(args, 1); });
}

template <MemText CRoom::*Field>
RESOURCE_BUILTIN(F_RoomSetText) {
    ChangeRoom(args, [args](CRoom& room) {
        const ArgumentText text(args, 1);
        room.*Field = Text_Copy(text.Get() ? text.Get() : "");
    });
}

RESOURCE_BUILTIN(F_RoomSetPersistent) {
    ChangeRoom(args, [args](CRoom& room) { room.persistent = GetArgBool(args, 1); });
}

RESOURCE_BUILTIN(F_RoomSetBackgroundColour) {
    ChangeRoom(args, [args](CRoom& room) {
        room.colour = GetArgInt32(args, 1);
        room.showColour = GetArgBool(args, 2);
    });
}

// (room, slot, visible, foreground, background, x, y, htiled, vtiled, hspeed, vspeed, alpha); the
// scales return to 1, the blend stays.
RESOURCE_BUILTIN(F_RoomSetBackground) {
    CRoom* room = RoomArgument(args);
    const int slot = GetArgInt32(args, 1);
    if (!room || slot < 0 || slot >= kRoomBackgroundCount) return;
    CRoomBackground& b = room->backgrounds[slot];
    b.visible = GetArgBool(args, 2);
    b.foreground = GetArgBool(args, 3);
    b.index = GetArgInt32(args, 4);
    b.x = GetArgFloat(args, 5);
    b.y = GetArgFloat(args, 6);
    b.tileX = GetArgBool(args, 7);
    b.tileY = GetArgBool(args, 8);
    b.hspeed = GetArgFloat(args, 9);
    b.vspeed = GetArgFloat(args, 10);
    b.alpha = GetArgFloat(args, 11);
    b.xScale = 1;
    b.yScale = 1;
}

void SetPort(CRoomView& view, const ScriptValue* args, int first) {
    view.portX = GetArgInt32(args, first);
    view.portY = GetArgInt32(args, first + 1);
    view.portWidth = GetArgInt32(args, first + 2);
    view.portHeight = GetArgInt32(args, first + 3);
}

// (room, view, visible, view x, y, w, h, port x, y, w, h, hborder, vborder, hspeed, vspeed, object);
// the angle and the camera stay.
RESOURCE_BUILTIN(F_RoomSetView) {
    CRoomView* view = ViewArgument(args);
    if (!view) return;
    view->visible = GetArgBool(args, 2);
    view->x = GetArgFloat(args, 3);
    view->y = GetArgFloat(args, 4);
    view->width = GetArgFloat(args, 5);
    view->height = GetArgFloat(args, 6);
    SetPort(*view, args, 7);
    view->borderX = GetArgInt32(args, 11);
    view->borderY = GetArgInt32(args, 12);
    view->hspeed = GetArgInt32(args, 13);
    view->vspeed = GetArgInt32(args, 14);
    view->follow = GetArgInt32(args, 15);
}

RESOURCE_BUILTIN(F_RoomSetViewport) {
    CRoomView* view = ViewArgument(args);
    if (!view) return;
    view->visible = GetArgBool(args, 2);
    SetPort(*view, args, 3);
}

RESOURCE_BUILTIN(F_RoomGetViewport) {
    double values[5] = {};
    if (const CRoomView* view = ViewArgument(args)) {
        values[0] = view->visible ? 1 : 0;
        values[1] = view->portX;
        values[2] = view->portY;
        values[3] = view->portWidth;
        values[4] = view->portHeight;
    }
    Array_FromReals(result, values, 5);
}

RESOURCE_BUILTIN(F_RoomSetViewEnabled) {
    ChangeRoom(args, [args](CRoom& room) { room.viewsEnabled = GetArgBool(args, 1); });
}

RESOURCE_BUILTIN(F_RoomGetCamera) {
    const CRoomView* view = ViewArgument(args);
    result = MakeReal(view ? view->cameraId : -1);
}

RESOURCE_BUILTIN(F_RoomSetCamera) {
    if (CRoomView* view = ViewArgument(args)) view->cameraId = GetArgInt32(args, 2);
}

RESOURCE_BUILTIN(F_RoomAdd) {
    result = MakeReal(Room_Add());
}

RESOURCE_BUILTIN(F_RoomDuplicate) {
    result = MakeReal(Room_Duplicate(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_RoomAssign) {
    if (!Room_Assign(GetArgInt32(args, 0), GetArgInt32(args, 1))) ShowRuntimeError("Error assigning a room.", false);
}

RESOURCE_BUILTIN(F_RoomInstanceAdd) {
    CRoom* room = RoomArgument(args);
    result = MakeReal(room ? room->AddInstanceRecord(GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgInt32(args, 3))
                           : -1);
}

RESOURCE_BUILTIN(F_RoomInstanceClear) {
    ChangeRoom(args, [](CRoom& room) { room.ClearInstanceRecords(); });
}

// (room, background, left, top, width, height, x, y, depth) with the scales and colour given.
void AddRoomTile(ScriptValue& result, const ScriptValue* args, float xScale, float yScale, uint32_t colour) {
    result = MakeReal(-1);
    const int background = GetArgInt32(args, 1);
    if (!Background_Exists(background)) {
        ShowRuntimeError("Background does not exist.", false);
        return;
    }
    CRoom* room = RoomArgument(args);
    if (!room) return;
    result = MakeReal(room->AddTile(background, GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4),
                                    GetArgInt32(args, 5), GetArgFloat(args, 6), GetArgFloat(args, 7),
                                    GetArgFloat(args, 8), xScale, yScale, colour));
}

RESOURCE_BUILTIN(F_RoomTileAdd) {
    AddRoomTile(result, args, 1, 1, 0xFFFFFFFF);
}

// The alpha (clamped to 0..1) becomes the colour's top byte over white.
RESOURCE_BUILTIN(F_RoomTileAddExt) {
    const float alpha = std::clamp(GetArgFloat(args, 11), 0.0f, 1.0f);
    const uint32_t colour = static_cast<uint32_t>(alpha * 255) << 24 | 0xFFFFFFu;
    AddRoomTile(result, args, GetArgFloat(args, 9), GetArgFloat(args, 10), colour);
}

RESOURCE_BUILTIN(F_RoomTileClear) {
    ChangeRoom(args, [](CRoom& room) { room.ClearTileRecords(); });
}

constexpr BuiltinRow kRoomRows[] = {
    {"room_exists", F_RoomExists, 1, false},
    {"room_name", F_RoomGetName, 1, false},
    {"room_get_name", F_RoomGetName, 1, false},
    {"room_set_width", F_RoomSetValue<&CRoom::width>, 2, true},
    {"room_set_height", F_RoomSetValue<&CRoom::height>, 2, true},
    {"room_set_caption", F_RoomSetText<&CRoom::caption>, 2, true},
    {"room_set_persistent", F_RoomSetPersistent, 2, true},
    {"room_set_code", F_RoomSetText<&CRoom::creationCodeName>, 2, true},
    {"room_set_background_color", F_RoomSetBackgroundColour, 3, true},
    {"room_set_background_colour", F_RoomSetBackgroundColour, 3, true},
    {"room_set_background", F_RoomSetBackground, 12, true},
};
constexpr BuiltinRow kRoomViewRows[] = {
    {"room_set_view", F_RoomSetView, 16, true},
};
constexpr BuiltinRow kRoomCameraRows[] = {
    {"room_set_viewport", F_RoomSetViewport, 7, true},
    {"room_get_viewport", F_RoomGetViewport, 2, true},
};
constexpr BuiltinRow kRoomMoreRows[] = {
    {"room_set_view_enabled", F_RoomSetViewEnabled, 2, true},
};
constexpr BuiltinRow kRoomCameraIdRows[] = {
    {"room_get_camera", F_RoomGetCamera, 2, true},
    {"room_set_camera", F_RoomSetCamera, 3, true},
};
constexpr BuiltinRow kRoomRecordRows[] = {
    {"room_add", F_RoomAdd, 0, true},
    {"room_duplicate", F_RoomDuplicate, 1, true},
    {"room_assign", F_RoomAssign, 2, true},
    {"room_instance_add", F_RoomInstanceAdd, 4, true},
    {"room_instance_clear", F_RoomInstanceClear, 1, true},
    {"room_tile_add", F_RoomTileAdd, 9, true},
    {"room_tile_add_ext", F_RoomTileAddExt, 12, true},
    {"room_tile_clear", F_RoomTileClear, 1, true},
};
} // namespace

// Older data registers room_set_view; version-2 data the viewport and camera builtins instead.
void Resource_AddRoomFunctions(bool layerMode) {
    Function_AddRows(kRoomRows);
    if (layerMode)
        Function_AddRows(kRoomCameraRows);
    else
        Function_AddRows(kRoomViewRows);
    Function_AddRows(kRoomMoreRows);
    if (layerMode) Function_AddRows(kRoomCameraIdRows);
    Function_AddRows(kRoomRecordRows);
}
