// The saved-game record of one instance: fixed fields in a fixed order (s32, u32 and f32, little-
// endian; flags as s32 0 or 1), then, for an instance with slots, the variable count and every
// variable in slot order in the saved form of a value.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_StreamFields.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Fields 4 to 64 of the record (after id, deactivated and object index).
template <typename Io>
bool VisitFields(CInstance& instance, Io& io) {
    bool ok = io.Int(instance.spriteIndex);
    for (float* f : {&instance.imageIndex, &instance.imageSpeed, &instance.imageXScale, &instance.imageYScale,
                     &instance.imageAngle, &instance.imageAlpha})
        ok = ok && io.Float(*f);
    ok = ok && io.Unsigned(instance.imageBlend) && io.Int(instance.maskIndex) && io.Float(instance.depth) &&
         io.Flag(instance.preciseCollision);
    for (float* f : {&instance.x, &instance.y, &instance.xStart, &instance.yStart, &instance.xPrevious,
                     &instance.yPrevious, &instance.direction, &instance.speed, &instance.friction,
                     &instance.gravityDirection, &instance.gravity, &instance.hspeed, &instance.vspeed})
        ok = ok && io.Float(*f);
    for (int32_t* n : {&instance.bbox.left, &instance.bbox.right, &instance.bbox.top, &instance.bbox.bottom})
        ok = ok && io.Int(*n);
    ok = ok && io.Flag(instance.visible) && io.Flag(instance.solid) && io.Flag(instance.persistent);
    for (int32_t& alarm : instance.alarms)
        ok = ok && io.Int(alarm);
    bool marked = instance.marked;
    ok = ok && io.Flag(marked) && io.Int(instance.pathIndex);
    instance.marked = marked;
    for (float* f : {&instance.pathPosition, &instance.pathPositionPrevious, &instance.pathSpeed,
                     &instance.pathScale, &instance.pathOrientation})
        ok = ok && io.Float(*f);
    ok = ok && io.Int(instance.pathEndAction) && io.Float(instance.pathXStart) &&
         io.Float(instance.pathYStart) && io.Int(instance.timelineIndex);
    for (float* f : {&instance.timelinePrevPosition, &instance.timelinePosition, &instance.timelineSpeed})
        ok = ok && io.Float(*f);
    return ok && io.Flag(instance.timelineRunning) && io.Flag(instance.timelineLoop) &&
           io.Flag(instance.reservedFlag) && io.Int(instance.layerId);
}

// Every saved value takes at least its 4-byte kind word.
constexpr size_t kMinSavedValueBytes = 4;
} // namespace

void CInstance::Serialise(CodeByteStream& stream) {
    RefreshBoundingBox();
    SaveWriter writer(stream);
    writer.Int(id);
    writer.Flag(deactivated);
    writer.Int(objectIndex);
    VisitFields(*this, writer);
    if (slotCount == 0) return;
    stream.WriteS32(slotCount);
    for (int32_t slot = 0; slot < slotCount; ++slot)
        GetSlot(slot)->Serialise(stream);
}

bool CInstance::Deserialise(CodeByteStream& stream, bool addToObjectList) {
    SaveReader reader(stream);
    int32_t index;
    if (!reader.Int(id) || !reader.Flag(deactivated) || !reader.Int(index)) return false;
    SetObjectIndex(index, addToObjectList && !deactivated);
    if (!VisitFields(*this, reader)) return false;
    if (slotCount == 0) return true;
    int32_t count;
    if (!stream.ReadCount(count, kMinSavedValueBytes)) return false;
    if (count != Variable_InstanceVariableCount())
        ErrorConsole->Output("WARNING! game_load variable mismatch - unpredictable results!");
    for (int32_t slot = 0; slot < count; ++slot)
        if (!GetSlot(slot)->Deserialise(stream)) return false;
    return true;
}
