// The instance commands.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr const char* kCreateMissingObject = "Creating instance for non-existing object: ";
constexpr const char* kChangeMissingObject = "Asking to change into non-existing object: ";
constexpr const char* kMissingSprite = "Setting instance to non-existing sprite: ";
constexpr const char* kMissingLayer = "Specified layer does not exist";

// The instance is both self and other, and the event number is fixed at 0. PerformEventChecked may
// skip the event, for example while a room change is pending, and the caller is not told.
void Perform(CInstance* instance, int type) {
    PerformEventChecked(instance, instance, instance->objectIndex, type, 0);
}

// The pre-create and create events of a new instance.
CInstance* Created(CInstance* instance) {
    Perform(instance, kEventPreCreate);
    Perform(instance, kEventCreate);
    // Set after both events have been asked for, and set even when the checks in
    // PerformEventChecked skipped them.
    instance->created = 1;
    return instance;
}

// The message is a prefix that gets the number appended, so object 7 gives "Creating instance for
// non-existing object: 7". The error is not fatal, so callers have to stop by themselves on false.
bool ObjectExists(int object, const char* message) {
    if (Object_Exists(object)) return true;
    ShowRuntimeError(Command_ErrorText(message, object).c_str(), false);
    return false;
}

// Only flags the instance and counts it. This function neither unlinks nor frees it, so the
// pointer can still be used when the caller returns.
void MarkDestroyed(CInstance* instance) {
    instance->marked = true;
    SpatialIndex_CountDestroyed();
}

// Does nothing without a current room. Each instance is tested just before its own visit, so what
// an earlier visit moved or changed counts for the later tests.
template <typename Visit>
void ForEachAtPoint(float x, float y, Visit&& visit) {
    if (const CRoom* room = Run_CurrentRoom())
        room->active.ForEach([&](CInstance* instance) {
            if (instance->CollisionPoint(x, y, true)) visit(instance);
        });
}
} // namespace

std::string Command_ErrorText(const char* prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

CInstance* Command_InstanceCreate(int object, float x, float y) {
    CRoom* room = Run_CurrentRoom();
    // The object test comes first, so a missing object is reported even when there is no room. A
    // missing room alone gives null without a message.
    if (!ObjectExists(object, kCreateMissingObject) || !room) return nullptr;
    return Created(room->AddInstance(x, y, object));
}

CInstance* Command_InstanceCreateMoving(int object, float x, float y, float speed, float direction) {
    CRoom* room = Run_CurrentRoom();
    if (!ObjectExists(object, kCreateMissingObject) || !room) return nullptr;
    CInstance* instance = room->AddInstance(x, y, object);
    // The motion is set before Created runs the events, so the pre-create and create handlers can
    // read it or replace it.
    instance->SetSpeed(speed);
    instance->SetDirection(direction);
    return Created(instance);
}

CInstance* Command_InstanceCreateDepth(int object, float x, float y, float depth) {
    CRoom* room = Run_CurrentRoom();
    if (!ObjectExists(object, kCreateMissingObject) || !room) return nullptr;
    return Created(room->AddInstanceDepth(x, y, depth, object));
}

namespace {
// The object is checked first, then the current room's layer; a missing one is reported.
template <typename Find, typename Report>
CInstance* CreateOnLayer(int object, float x, float y, Find&& find, Report&& report) {
    CRoom* room = Run_CurrentRoom();
    if (!ObjectExists(object, kCreateMissingObject) || !room) return nullptr;
    CLayer* layer = find(room);
    if (!layer) {
        report();
        return nullptr;
    }
    return Created(room->AddInstanceLayer(x, y, layer, object));
}
} // namespace

CInstance* Command_InstanceCreateLayer(int object, float x, float y, int layerId) {
    return CreateOnLayer(
        object, x, y, [layerId](CRoom* room) { return Layer_FindById(room, layerId); },
        [] { ErrorConsole->Output("%s", kMissingLayer); });
}

CInstance* Command_InstanceCreateLayerName(int object, float x, float y, const char* layerName) {
    return CreateOnLayer(
        object, x, y, [layerName](CRoom* room) { return Layer_FindByName(room, layerName); },
        [layerName] {
            // A null name is printed as an empty one, because %s needs a valid string.
            RaiseError("instance_create_layer :: specified layer \"%s\" does not exist", layerName ? layerName : "");
        });
}

void Command_InstanceDestroy(CInstance* instance) {
    if (!instance || instance->destroyBegun) return;
    // Set before the events run: a destroy handler that destroys its own instance again then
    // returns at the test above instead of recursing.
    instance->destroyBegun = true;
    Perform(instance, kEventDestroy);
    Perform(instance, kEventCleanUp);
    MarkDestroyed(instance);
}

// The destroy event is left out, but clean-up still runs. The instance must not be null, as
// Perform reads its object index.
void Command_InstanceDestroyQuietly(CInstance* instance) {
    Perform(instance, kEventCleanUp);
    MarkDestroyed(instance);
}

CInstance* Command_InstanceCopy(CInstance* source, bool performEvents) {
    CRoom* room = Run_CurrentRoom();
    if (!source || !room) return nullptr;
    CInstance* copy = room->AddInstance(source->x, source->y, source->objectIndex);
    // CopyFrom may overwrite the id, so the one AddInstance gave is kept here and put back
    // afterwards. Otherwise source and copy could share one id.
    const int id = copy->id;
    copy->CopyFrom(*source, true);
    copy->id = id;
    Run_DepthChangedList().AddUnique(copy);
    // Without events Created is not called, so the created flag stays as CopyFrom left it.
    return performEvents ? Created(copy) : copy;
}

void Command_InstanceChange(CInstance* instance, int object, bool performEvents) {
    // Changing to the object the instance already has does nothing, so no events run even when
    // they were asked for.
    if (!ObjectExists(object, kChangeMissingObject) || !instance || instance->objectIndex == object) return;
    // Once destruction has begun, Command_InstanceDestroy runs these two events itself, so they
    // are not repeated here. The object is still changed.
    if (performEvents && !instance->destroyBegun) {
        Perform(instance, kEventDestroy);
        Perform(instance, kEventCleanUp);
    }
    instance->ChangeObject(object);
    if (!performEvents) return;
    // Perform reads the object index at each call, so the pair before ChangeObject runs the old
    // object's handlers and this pair the new one's.
    Perform(instance, kEventPreCreate);
    Perform(instance, kEventCreate);
}

void Command_SetSprite(CInstance* instance, int sprite) {
    // Tested before the instance, so a bad sprite number is reported even for a null instance.
    if (!Sprite_Exists(sprite)) {
        ShowRuntimeError(Command_ErrorText(kMissingSprite, sprite).c_str(), false);
        return;
    }
    if (instance) instance->SetSpriteIndex(sprite);
}

void Command_PositionDestroy(float x, float y) {
    ForEachAtPoint(x, y, [](CInstance* instance) {
        if (!instance->destroyBegun) Command_InstanceDestroy(instance);
    });
}

void Command_PositionChange(float x, float y, int object, bool performEvents) {
    // Testing here gives one error for a bad object, even if nothing lies at the point.
    // Command_InstanceChange alone would report it once for each instance hit.
    if (!ObjectExists(object, kChangeMissingObject)) return;
    ForEachAtPoint(x, y,
                   [=](CInstance* instance) { Command_InstanceChange(instance, object, performEvents); });
}
