// The registration of the game group. The order is fixed: a builtin's function id is its place in
// the registry.
#include "Files/Function/Function_Motion.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Runner/Runner_Game.h"

namespace {

// Lists the script names of the game group in constant tables and appends them to the registry in
// one fixed sequence. Each row pairs a name with its handler, the argument count and a flag. Both
// the order of rows inside a table and the order of the calls in InitGameFunctions decide the ids,
// so a row added in the middle shifts everything after it. One table depends on the game's layer
// mode. Two names may share a handler, as move_bounce and move_bounce_solid do, yet each keeps its
// own place.
constexpr BuiltinRow kMotion[] = {
    {"move_random", F_MoveRandom, 2, false},
    {"place_free", F_PlaceFree, 2, false},
    {"place_empty", F_PlaceEmpty, 2, false},
    {"place_meeting", F_PlaceMeeting, 3, false},
    {"place_snapped", F_PlaceSnapped, 2, false},
    {"move_snap", F_MoveSnap, 2, false},
    {"move_towards_point", F_MoveTowardsPoint, 3, false},
    {"move_contact", F_MoveContact, 1, false},
    {"move_contact_solid", F_MoveContactSolid, 2, false},
    {"move_contact_all", F_MoveContactAll, 2, false},
    {"move_outside_solid", F_MoveOutsideSolid, 2, false},
    {"move_outside_all", F_MoveOutsideAll, 2, false},
    {"move_bounce", F_MoveBounce, 1, false},
    {"move_bounce_solid", F_MoveBounce, 1, false},
    {"move_bounce_all", F_MoveBounceAll, 1, false},
    {"move_wrap", F_MoveWrap, 3, false},
    {"motion_set", F_MotionSet, 2, false},
    {"motion_add", F_MotionAdd, 2, false},
    {"distance_to_point", F_DistanceToPoint, 2, false},
    {"distance_to_object", F_DistanceToObject, 1, false},
    {"path_start", F_PathStart, 4, false},
    {"path_end", F_PathEnd, 0, false},
};

// The count must match the slots that the handler reads: mp_linear_step uses slots 0 to 3 and says
// 4, mp_grid_path uses 0 to 6 and says 7. Plain and object forms have equal counts, since only the
// meaning of the last argument changes.
constexpr BuiltinRow kPlanning[] = {
    {"mp_linear_step", F_MpLinearStep, 4, false},
    {"mp_linear_path", F_MpLinearPath, 5, true},
    {"mp_linear_step_object", F_MpLinearStepObject, 4, false},
    {"mp_linear_path_object", F_MpLinearPathObject, 5, true},
    {"mp_potential_settings", F_MpPotentialSettings, 4, false},
    {"mp_potential_step", F_MpPotentialStep, 4, false},
    {"mp_potential_path", F_MpPotentialPath, 6, true},
    {"mp_potential_step_object", F_MpPotentialStepObject, 4, false},
    {"mp_potential_path_object", F_MpPotentialPathObject, 6, true},
    {"mp_grid_create", F_MpGridCreate, 6, true},
    {"mp_grid_destroy", F_MpGridDestroy, 1, true},
    {"mp_grid_clear_all", F_MpGridClearAll, 1, true},
    {"mp_grid_clear_cell", F_MpGridClearCell, 3, true},
    {"mp_grid_clear_rectangle", F_MpGridClearRectangle, 5, true},
    {"mp_grid_add_cell", F_MpGridAddCell, 3, true},
    {"mp_grid_get_cell", F_MpGridGetCell, 3, true},
    {"mp_grid_add_rectangle", F_MpGridAddRectangle, 5, true},
    {"mp_grid_add_instances", F_MpGridAddInstances, 3, true},
    {"mp_grid_path", F_MpGridPath, 7, true},
    {"mp_grid_draw", F_MpGridDraw, 1, true},
    {"mp_grid_to_ds_grid", F_MpGridToDsGrid, 2, true},
};

// The last table before the conditional one, so the places up to its end are the same with and
// without layer mode.
constexpr BuiltinRow kQueries[] = {
    {"collision_point", F_CollisionPoint, 5, false},
    {"collision_rectangle", F_CollisionRectangle, 7, false},
    {"collision_circle", F_CollisionCircle, 6, false},
    {"collision_ellipse", F_CollisionEllipse, 7, false},
    {"collision_line", F_CollisionLine, 7, false},
    {"instance_find", F_InstanceFind, 2, false},
    {"instance_exists", F_InstanceExists, 1, false},
    {"instance_number", F_InstanceNumber, 1, false},
    {"instance_position", F_InstancePosition, 3, false},
    {"instance_nearest", F_InstanceNearest, 3, false},
    {"instance_furthest", F_InstanceFurthest, 3, false},
    {"instance_place", F_InstancePlace, 3, false},
};

// instance_create is not registered in layer mode.
constexpr BuiltinRow kCreate[] = {
    {"instance_create", F_InstanceCreate, 3, false},
};

// These places depend on whether instance_create was added before them. instance_destroy carries
// -1 where the other rows of the group have a fixed count.
constexpr BuiltinRow kLifecycle[] = {
    {"instance_create_depth", F_InstanceCreateDepth, 4, false},
    {"instance_create_layer", F_InstanceCreateLayer, 4, false},
    {"instance_copy", F_InstanceCopy, 1, false},
    {"instance_change", F_InstanceChange, 2, false},
    {"instance_destroy", F_InstanceDestroy, -1, false},
    {"instance_sprite", F_InstanceSprite, 1, false},
    {"position_empty", F_PositionEmpty, 2, false},
    {"position_meeting", F_PositionMeeting, 3, false},
    {"position_destroy", F_PositionDestroy, 2, false},
    {"position_change", F_PositionChange, 4, false},
    {"instance_id_get", F_InstanceIdGet, 1, false},
};

// The special region form comes last, after the activate rows, and not beside
// instance_deactivate_region. Sorting the rows by name would change their ids.
constexpr BuiltinRow kActivation[] = {
    {"instance_deactivate_all", F_InstanceDeactivateAll, 1, false},
    {"instance_deactivate_object", F_InstanceDeactivateObject, 1, false},
    {"instance_deactivate_region", F_InstanceDeactivateRegion, 6, false},
    {"instance_activate_all", F_InstanceActivateAll, 0, false},
    {"instance_activate_object", F_InstanceActivateObject, 1, false},
    {"instance_activate_region", F_InstanceActivateRegion, 5, false},
    {"instance_deactivate_region_special", F_InstanceDeactivateRegionSpecial, 8, false},
};

// With two rows to a line, the order runs left to right and then down: room_goto,
// room_goto_previous, room_goto_next, room_previous, room_next, room_restart.
constexpr BuiltinRow kRoomOrder[] = {
    {"room_goto", F_RoomGoto, 1, false},          {"room_goto_previous", F_RoomGotoPrevious, 0, false},
    {"room_goto_next", F_RoomGotoNext, 0, false}, {"room_previous", F_RoomPrevious, 1, false},
    {"room_next", F_RoomNext, 1, false},          {"room_restart", F_RoomRestart, 0, false},
};

constexpr BuiltinRow kGameEnd[] = {
    {"game_end", F_GameEnd, 0, false},
    {"game_restart", F_GameRestart, 0, false},
};

// The first pair is load then save, the buffer pair save then load. Making them symmetrical would
// swap two ids.
constexpr BuiltinRow kSavedGames[] = {
    {"game_load", F_GameLoad, 1, false},
    {"game_save", F_GameSave, 1, false},
    {"game_save_buffer", F_GameSaveBuffer, 1, false},
    {"game_load_buffer", F_GameLoadBuffer, 1, false},
};

// F_NoTransition serves two names with different counts, 2 and 1. The geometry counts add up from
// the shapes: a rectangle takes 4 numbers, a triangle 6, a circle 3 and a point 2, so
// rectangle_in_triangle has 10 and point_in_circle 5.
constexpr BuiltinRow kGame[] = {
    {"transition_define", F_NoTransition, 2, true},
    {"transition_exists", F_NoTransition, 1, true},
    {"sleep", F_Sleep, 1, false},
    {"point_in_rectangle", F_PointInRectangle, 6, true},
    {"point_in_triangle", F_PointInTriangle, 8, true},
    {"point_in_circle", F_PointInCircle, 5, true},
    {"rectangle_in_rectangle", F_RectangleInRectangle, 8, true},
    {"rectangle_in_triangle", F_RectangleInTriangle, 10, true},
    {"rectangle_in_circle", F_RectangleInCircle, 7, true},
};
} // namespace

// The layer mode is read once, during this call, so the game header must be filled in before it
// runs.
void InitGameFunctions() {
    Function_AddRows(kMotion);
    Function_AddRows(kPlanning);
    Function_AddRows(kQueries);
    // The three tables above hold 22, 21 and 12 rows. Counting the group from 0, instance_create
    // takes place 55 and instance_create_depth 56; in layer mode instance_create_depth moves up to
    // 55, and so does everything behind it by one.
    if (!Runner_Game().header.layerMode) Function_AddRows(kCreate);
    Function_AddRows(kLifecycle);
    Function_AddRows(kActivation);
    Function_AddRows(kRoomOrder);
    Function_AddRows(kGameEnd);
    Function_AddRows(kSavedGames);
    Function_AddRows(kGame);
}
