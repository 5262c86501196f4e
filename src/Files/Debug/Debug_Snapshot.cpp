/*
 * Serialises the game's state into a reply: instances, globals, container counts and, for a paused
 * game, the VM's contexts and call stack. The fields carry no names or tags, so their order and
 * width are the format, and moving or dropping one shifts everything after it. Sections that were
 * not requested therefore keep their place as a zero count or a marker value. Item counts found
 * out by walking a collection are written as 0 and patched afterwards. The same instance writer
 * serves single instance requests and the self instance of a paused context.
 */
#include "Files/Debug/Debug_Snapshot.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Debug/Debug_Graphics.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Debug/Debug_Value.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// All ones, so that a missing context differs from a context without a code buffer, whose identity
// is 0.
constexpr uint64_t kNoContext = ~uint64_t{0};
// Takes the place of the argument count that opens a call stack, telling "not requested" apart
// from a stack with no arguments.
constexpr uint32_t kNoCallStack = 0xFFFFFFFF;
constexpr int kPhysicsFields = 18;

uint32_t IdOf(const CInstance* instance) {
    return instance ? static_cast<uint32_t>(instance->id) : 0;
}

// The code's address serves as the identifier, so it only has meaning within this run of the
// process.
uint64_t Identity(const VMCodeBuffer* buffer) {
    return buffer ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(buffer->code)) : 0;
}

void F32(IBuffer* out, float value) {
    Debug_Write(out, value);
}
// Takes 64 bits so that signed, unsigned and boolean fields all pass through one function; the low
// 32 bits are kept, and an index of -1 goes out as 0xFFFFFFFF.
void U32(IBuffer* out, int64_t value) {
    Debug_WriteU32(out, static_cast<uint32_t>(value));
}

void WriteOwnVariables(IBuffer* out, const CInstance* instance) {
    const DebugPatchedCount count(out);
    uint32_t written = 0;
    Debug_ForEachVariable(instance, [&](int32_t slot, const ScriptValue& value) {
        // Unset variables are neither sent nor counted, which is why the count cannot be taken
        // from the number of slots.
        if (value.Kind() == VALUE_UNSET) return;
        // An instance's own variables go out as ids, slot plus base, whereas globals and locals
        // below are sent as bare slots.
        Debug_Write(out, slot + kVariableIdBase);
        Debug_SerialiseValue(value, out);
        ++written;
    });
    count.Patch(written);
}

void WriteMotion(IBuffer* out, const CInstance& i) {
    U32(out, i.id);
    U32(out, i.objectIndex);
    for (const float value : {i.x, i.y, i.direction, i.friction, i.gravity, i.gravityDirection, i.hspeed,
                              i.vspeed, i.speed, i.xPrevious, i.yPrevious})
        F32(out, value);
}

void WriteImage(IBuffer* out, const CInstance& i) {
    U32(out, i.spriteIndex);
    F32(out, i.imageAlpha);
    F32(out, i.imageAngle);
    U32(out, i.imageBlend);
    F32(out, i.imageIndex);
    U32(out, i.GetImageNumber());
    F32(out, i.imageSpeed);
    F32(out, i.imageXScale);
    F32(out, i.imageYScale);
}

void WritePathAndFlags(IBuffer* out, CInstance& i) {
    for (const int32_t alarm : i.alarms)
        U32(out, alarm);
    U32(out, i.pathIndex);
    F32(out, i.pathPosition);
    F32(out, i.pathPositionPrevious);
    U32(out, i.pathEndAction);
    F32(out, i.pathScale);
    F32(out, i.pathSpeed);
    F32(out, i.pathOrientation);
    F32(out, i.xStart);
    F32(out, i.yStart);
    U32(out, i.persistent);
    F32(out, i.depth);
    U32(out, i.visible);
    Debug_Write(out, i.maskIndex);
    U32(out, i.solid);
    // The box is brought up to date before its edges are read, so the instance cannot be const
    // here.
    i.RefreshBoundingBox();
    for (const int32_t edge : {i.bbox.top, i.bbox.bottom, i.bbox.left, i.bbox.right})
        Debug_Write(out, edge);
}

// The body's fields as the physics variables read them (degrees, pixels), flags as u32 and the
// rest as f32; zeros without a body.
struct BodyField {
    const char* variable;
    bool flag;
};
// The order of this table is the order of the fields in the reply. An entry can be renamed to
// another variable, but adding or removing one changes the layout, which the assertion below
// guards by holding the count at 18.
constexpr BodyField kBodyFields[] = {
    {"phy_active", true},
    {"phy_fixed_rotation", true},
    {"phy_angular_velocity", false},
    {"phy_linear_velocity_x", false},
    {"phy_linear_velocity_y", false},
    {"phy_speed_x", false},
    {"phy_speed_y", false},
    {"phy_position_x", false},
    {"phy_position_y", false},
    {"phy_rotation", false},
    {"phy_bullet", true},
    {"phy_com_x", false},
    {"phy_com_y", false},
    {"phy_dynamic", true},
    {"phy_kinematic", true},
    {"phy_inertia", false},
    {"phy_mass", false},
    {"phy_sleeping", true},
};
static_assert(std::size(kBodyFields) == kPhysicsFields);

void WriteBody(IBuffer* out, const CInstance& i) {
    for (const BodyField& field : kBodyFields) {
        ScriptValue value = MakeReal(0);
        // Without a body the variable is not read and the value stays 0, so the 18 fields are
        // still sent. The cast is needed because the getter takes a mutable instance.
        if (i.physicsBody)
            Variable_GetValue(const_cast<CInstance*>(&i),
                              Variable_FindByType(field.variable, kVariableTypeAny), kNoIndex, &value);
        const double real = ValueToReal(value);
        FreeValue(value);
        // Flags arrive as reals like the other variables, so anything above 0.5 becomes 1.
        if (field.flag)
            U32(out, real > 0.5 ? 1 : 0);
        else
            F32(out, static_cast<float>(real));
    }
}

void WriteSpriteAndBody(IBuffer* out, const CInstance& i) {
    const CSprite* sprite = Sprite_Get(i.spriteIndex);
    // Size and origin are scaled as drawn: a 32 pixel wide sprite at scale 2 gives 64, and at
    // scale -1 it gives -32. Without a sprite all four are 0.
    for (const float value : {sprite ? static_cast<float>(sprite->width) * i.imageXScale : 0.0f,
                              sprite ? static_cast<float>(sprite->height) * i.imageYScale : 0.0f,
                              sprite ? static_cast<float>(sprite->xOrigin) * i.imageXScale : 0.0f,
                              sprite ? static_cast<float>(sprite->yOrigin) * i.imageYScale : 0.0f})
        F32(out, value);
    WriteBody(out, i);
    U32(out, i.timelineIndex);
    U32(out, i.timelineRunning);
    F32(out, i.timelineSpeed);
    F32(out, i.timelinePosition);
    U32(out, i.timelineLoop);
    // Only version two has this field. It sits between the timeline and the instance's variables,
    // so a reader assuming the wrong version would misplace the variable count.
    if (Debug_VersionTwo()) F32(out, static_cast<float>(i.layerId));
}

void WriteGlobals(IBuffer* out, bool requested) {
    const DebugPatchedCount count(out);
    uint32_t written = 0;
    const TNObjectBase* global = requested ? Variable_GlobalObject() : nullptr;
    const int globals = Variable_GlobalVariableCount();
    Debug_ForEachVariable(global, [&](int32_t slot, const ScriptValue& value) {
        // Slots at or beyond the declared number of globals are left out: with 5 globals only
        // slots 0 to 4 can appear, minus those that are unset.
        if (slot >= globals || value.Kind() == VALUE_UNSET) return;
        Debug_Write(out, slot);
        Debug_SerialiseValue(value, out);
        ++written;
    });
    count.Patch(written);
}

// An entry is just the id and the object index; a debugger that wants an instance's fields asks
// for them by id.
void WriteInstanceList(IBuffer* out, bool requested) {
    const DebugPatchedCount count(out);
    uint32_t written = 0;
    if (requested)
        Run_ForEachActiveInstance([&](CInstance* instance) {
            U32(out, instance->id);
            U32(out, instance->objectIndex);
            ++written;
            return true;
        });
    count.Patch(written);
}

void WriteContainerCounts(IBuffer* out) {
    for (const int count : {DS_Lists().Count(), DS_Stacks().Count(), DS_Maps().Count(), DS_Queues().Count(),
                            DS_Priorities().Count(), DS_Grids().Count()})
        U32(out, count);
}

void WriteSelfOther(IBuffer* out, const CInstance* instance) {
    // The layout depends on the game: with script objects, self and other are full serialised
    // values, otherwise u32 ids with 0 for none.
    if (!Runner_Game().header.scriptObjects) return U32(out, IdOf(instance));
    ScriptValue value = MakeKind(VALUE_OBJECT);
    // The value only borrows the pointer for the serialiser and is not freed here, since this
    // function takes no ownership of the instance.
    value.obj = const_cast<CInstance*>(instance);
    Debug_SerialiseValue(value, out);
}

void WriteArguments(IBuffer* out, const uint8_t* at, int32_t count) {
    U32(out, count);
    for (int32_t n = 0; n < count; ++n) {
        ScriptValue value;
        // The arguments are reached through a byte pointer, so each is copied out instead of being
        // read in place. The copy is bitwise and must not be freed: the original in the VM's stack
        // still holds whatever it refers to.
        std::memcpy(&value, at + int64_t{n} * sizeof value, sizeof value);
        Debug_SerialiseValue(value, out);
    }
}

// A context's call frames from the innermost outward, at most 100 (or its depth).
uint32_t WriteFrames(IBuffer* out, const VMExecContext* ctx) {
    uint32_t written = 0;
    // The context's depth bounds the walk as well as the null frame does: a depth of 3 gives at
    // most 3 frames, a depth of 500 stops at 100. Frames beyond the limit are dropped from the
    // outer end.
    const int limit = std::min(kDebugMaxFrames, ctx->callDepth);
    for (const uint8_t* frame = ctx->frame; frame && static_cast<int>(written) < limit;
         frame = VM_CallerFrame(ctx, frame)) {
        const VMCallFrame record = VM_LoadFrame(frame);
        // A record without a code buffer ends the walk before anything of it is written, so the
        // count and the data still agree.
        if (!record.buffer) break;
        Debug_WriteU64(out, Identity(record.buffer));
        U32(out, VM_FrameReturnPc(record));
        U32(out, IdOf(record.self));
        U32(out, IdOf(record.other));
        WriteArguments(out, VM_FrameArguments(VM_FrameCaller(frame, record)), record.argCount);
        Debug_WriteObjectVariables(out, record.locals, true);
        ++written;
    }
    return written;
}

void WriteCallStack(IBuffer* out, const VMExecContext* current, bool requested) {
    if (!requested) return Debug_WriteU32(out, kNoCallStack);
    // These arguments belong to the current context itself, whose code, self, other and locals
    // were already written by the caller. They come before the count and are not part of it.
    WriteArguments(out, reinterpret_cast<const uint8_t*>(current->args), current->argCount);
    const DebugPatchedCount count(out);
    uint32_t written = WriteFrames(out, current);
    for (const VMExecContext* ctx = current->outer; ctx; ctx = ctx->outer) {
        Debug_WriteU64(out, Identity(ctx->buffer));
        U32(out, VM_CurrentOffset(ctx));
        U32(out, IdOf(ctx->self));
        U32(out, IdOf(ctx->other));
        WriteArguments(out, reinterpret_cast<const uint8_t*>(ctx->args), ctx->argCount);
        Debug_WriteObjectVariables(out, ctx->locals, true);
        // Each outer context adds one entry for itself plus its frames. A current context with 2
        // frames inside an outer one with 3 gives 2 + 1 + 3 = 6. The limit of 100 applies per
        // context, so the sum can exceed it.
        written += 1 + WriteFrames(out, ctx);
    }
    count.Patch(written);
}

void WriteContext(IBuffer* out, int32_t flags) {
    const VMExecContext* ctx = VMCurrentContext();
    // The marker stands for the whole section: no offset, self, locals or call stack follow it.
    if (!ctx) return Debug_WriteU64(out, kNoContext);
    Debug_WriteU64(out, Identity(ctx->buffer));
    U32(out, VM_CurrentOffset(ctx));
    WriteSelfOther(out, ctx->self);
    WriteSelfOther(out, ctx->other);
    Debug_WriteObjectVariables(out, ctx->locals, (flags & kDebugStateLocals) != 0);
    // The word written next tells whether instance data follows. It is 0 both when self was not
    // requested and when the context has none.
    if ((flags & kDebugStateSelf) && ctx->self) {
        U32(out, 1);
        Debug_WriteInstance(out, ctx->self);
    } else {
        U32(out, 0);
    }
    WriteCallStack(out, ctx, (flags & kDebugStateCallStack) != 0);
}
} // namespace

// Unlike the globals and an instance's own variables, unset slots are not filtered out here. When
// not requested, only a zero count is written.
void Debug_WriteObjectVariables(IBuffer* buffer, const TNObjectBase* object, bool requested) {
    const DebugPatchedCount count(buffer);
    uint32_t written = 0;
    if (requested)
        Debug_ForEachVariable(object, [&](int32_t slot, const ScriptValue& value) {
            Debug_Write(buffer, slot);
            Debug_SerialiseValue(value, buffer);
            ++written;
        });
    count.Patch(written);
}

void Debug_WriteInstance(IBuffer* buffer, CInstance* instance) {
    WriteMotion(buffer, *instance);
    WriteImage(buffer, *instance);
    WritePathAndFlags(buffer, *instance);
    WriteSpriteAndBody(buffer, *instance);
    WriteOwnVariables(buffer, instance);
}

// The layout for a running game, which leaves out the VM's contexts and the call stack.
void Debug_WriteGlobalsState(IBuffer* buffer, int32_t flags) {
    WriteGlobals(buffer, (flags & kDebugStateGlobals) != 0);
    WriteContainerCounts(buffer);
    WriteInstanceList(buffer, (flags & kDebugStateInstances) != 0);
}

// The layout for a paused game. The flags thin out sections but never remove them, except that the
// log text, container counts and error text take no flag and are written each time.
void Debug_WriteVMState(IBuffer* buffer, int32_t flags) {
    WriteContext(buffer, flags);
    WriteGlobals(buffer, (flags & kDebugStateGlobals) != 0);
    Debug_WriteLogText(buffer);
    WriteContainerCounts(buffer);
    WriteInstanceList(buffer, (flags & kDebugStateInstances) != 0);
    Debug_WriteRenderStates(buffer, (flags & kDebugStateRender) != 0);
    Debug_WriteSurfaceList(buffer, (flags & kDebugStateSurfaces) != 0);
    Debug_WriteErrorText(buffer);
}
