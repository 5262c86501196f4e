// The "OBJT" chunk: a list of object records, each with its physics settings (format version 6
// and up; friction, awake and kinematic from version 9) and its event table.
#include <bit>

#include "Files/Object/Object_Main.h"
#include "Files/Runner/Runner_Game.h"

namespace {
// Collision subtypes name objects (0 to 99,999); no other event number comes near.
constexpr int32_t kLastSubtype = 99999;
constexpr uint32_t kSpriteMarkBits = 0x70000000;
constexpr uint32_t kSpriteFlagBit = 0x80000000;
constexpr float kDefaultFriction = std::bit_cast<float>(0x3E4CCCCDu);

// Without any of bits 28 to 30, bit 31 of the word is a run-wide flag, not part of the index.
int32_t SpriteIndex(uint32_t word) {
    if (word & kSpriteMarkBits) return static_cast<int32_t>(word);
    Object_NoteSpriteFlag(word & kSpriteFlagBit);
    return static_cast<int32_t>(word & ~kSpriteFlagBit);
}

void SetFlag(CObject& object, uint32_t bit, int32_t word) {
    object.flags = word != 0 ? object.flags | bit : object.flags & ~bit;
}

// Reads the physics fields and returns where the event table starts.
uint64_t ReadPhysics(const DataRecord& record, CObject& object, int version) {
    if (version <= 5) return 32;
    object.usesPhysics = record.I32(32) != 0;
    object.physicsSensor = record.I32(36) != 0;
    object.physicsShape = record.I32(40);
    object.physicsDensity = record.F32(44);
    object.physicsRestitution = record.F32(48);
    object.physicsGroup = record.I32(52);
    object.physicsLinearDamping = record.F32(56);
    object.physicsAngularDamping = record.F32(60);
    const uint64_t count = record.U32(64);
    uint64_t points = 68;
    object.physicsFriction = kDefaultFriction;
    object.physicsAwake = true;
    object.physicsKinematic = false;
    if (version >= 9) {
        object.physicsFriction = record.F32(68);
        object.physicsAwake = record.I32(72) != 0;
        object.physicsKinematic = record.I32(76) != 0;
        points = 80;
    }
    record.Bytes(points, count * 8); // the whole array is there before any of it is kept
    object.physicsShapePoints.resize(count);
    for (uint64_t i = 0; i < count; ++i)
        object.physicsShapePoints[i] = {record.F32(points + i * 8), record.F32(points + i * 8 + 4)};
    return points + count * 8;
}

// Each stored type's offset leads to a list of event records {u32 subtype, action list}.
void ReadEvents(const DataRecord& record, uint64_t at, CObject& object) {
    const uint32_t types = record.ListCount(at);
    if (types > kEventTypeCount) record.Fail(record.Start() + at, "more event types than there are");
    for (uint32_t type = 0; type < types; ++type) {
        const uint32_t offset = record.ListEntry(at, type);
        if (offset == 0) continue;
        const DataRecord list = record.At(offset);
        const uint32_t count = list.ListCount(0);
        for (uint32_t i = 0; i < count; ++i) {
            const DataRecord event = list.At(list.ListEntry(0, i));
            const int32_t subtype = event.I32(0);
            if (subtype < 0 || subtype > kLastSubtype)
                event.Fail(event.Start(), "event subtype out of range");
            object.MakeEvent(static_cast<int>(type), subtype).Load(event.At(event.Start() + 4));
        }
    }
}

MemPtr<CObject> ReadObject(const DataRecord& record, int version) {
    MemPtr<CObject> object = MakeMem<CObject>();
    object->spriteIndex = SpriteIndex(record.U32(4));
    SetFlag(*object, CObject::kFlagVisible, record.I32(8));
    SetFlag(*object, CObject::kFlagSolid, record.I32(12));
    object->depth = record.I32(16);
    SetFlag(*object, CObject::kFlagPersistent, record.I32(20));
    object->parentIndex = record.I32(24);
    object->maskIndex = record.I32(28);
    ReadEvents(record, ReadPhysics(record, *object, version), *object);
    object->SetName(record.Text(0));
    return object;
}
} // namespace

void Object_Load(const GameChunk& chunk) {
    const int version = Runner_Game().header.formatVersion;
    const uint32_t count = chunk.ListCount(0);
    Object_SetCount(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = chunk.ListEntry(0, i);
        if (offset != 0) Object_Insert(static_cast<int>(i), ReadObject(chunk.At(offset), version));
    }
    Object_LinkParents();
}
