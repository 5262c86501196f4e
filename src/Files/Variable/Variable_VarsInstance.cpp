// The instance variables: the running instance's fields, read and written through its own
// operations where a change has effects beyond the store. Every accessor answers false without an
// instance.
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Value.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
// Field and member are template parameters, so each variable gets a plain function of its own,
// which fits the function pointer a table row holds. Widening to double is exact for float,
// int32_t and bool: true reads as 1, and 0.1 stored as a float reads as about 0.100000001. A false
// answer leaves out untouched.
template <typename Field, Field CInstance::*member>
bool GetField(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    Result_Real(out, static_cast<double>(self->*member));
    return true;
}

// float: the number narrowed and stored.
template <float CInstance::*member>
bool SetFloat(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    // Narrowing can lose digits: 16777217 is stored as 16777216, so the variable may read back as
    // a different number from the one written.
    self->*member = static_cast<float>(Setter_Number(value));
    return true;
}

// float, through the instance's own operation.
template <void (CInstance::*operation)(float)>
bool SetFloatThrough(CInstance* self, int, ScriptValue* value) {
    // Nothing is stored here: the operation named in the template argument gets the narrowed
    // number and owns the change, with any other state that has to follow the field.
    if (!self) return false;
    (self->*operation)(static_cast<float>(Setter_Number(value)));
    return true;
}

// float-int.
template <int32_t CInstance::*member>
bool SetFloatInt(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->*member = Setter_FloatInt(Setter_Number(value));
    return true;
}

// float-flag (solid, visible, persistent): true when the rounded float is not 0.
template <bool CInstance::*member>
bool SetFloatFlag(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    // By this rule 0.3 rounds to 0 and stores false, while 0.8 and -1 store true.
    self->*member = Setter_FloatFlag(Setter_Number(value));
    return true;
}

// flag (the time-line flags): the rule of the global variables.
template <bool CInstance::*member>
bool SetFlag(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    // The room's flags use Setter_Flag as well, so these convert like room_persistent and not like
    // solid.
    self->*member = Setter_Flag(Setter_Number(value));
    return true;
}

// The three aliases spell out the field type so that a variable below names its member alone. A
// member of another type than the alias states does not compile.
template <float CInstance::*member>
constexpr TGetVarRoutine kGetFloat = GetField<float, member>;
template <int32_t CInstance::*member>
constexpr TGetVarRoutine kGetInt = GetField<int32_t, member>;
template <bool CInstance::*member>
constexpr TGetVarRoutine kGetFlag = GetField<bool, member>;

// Position changes through SetPosition, which takes both coordinates, so the current y goes back
// in unchanged. A direct store to x would skip whatever that operation does beyond the field.
bool SV_X(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->SetPosition(static_cast<float>(Setter_Number(value)), self->y);
    return true;
}

// The mirror of SV_X. A script that writes x and then y makes two SetPosition calls, the first
// with the new x and the old y.
bool SV_Y(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->SetPosition(self->x, static_cast<float>(Setter_Number(value)));
    return true;
}

// Accessor_Slot bounds the index before it touches the alarms. As with the room's slots, an index
// out of range means slot 0, so alarm[-1] reads alarm[0].
bool GV_Alarm(CInstance* self, int arrayIndex, ScriptValue* out) {
    if (!self) return false;
    Result_Real(out, self->alarms[Accessor_Slot(arrayIndex, kInstanceAlarmCount)]);
    return true;
}

bool SV_Alarm(CInstance* self, int arrayIndex, ScriptValue* value) {
    if (!self) return false;
    // The slot mapping is the one the read uses, so an index reads and writes the same alarm.
    self->SetAlarm(Accessor_Slot(arrayIndex, kInstanceAlarmCount), Setter_FloatInt(Setter_Number(value)));
    return true;
}

// A change re-sorts the instance once after the current event phase.
bool SV_Depth(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    // Narrowed before the comparison, because the field is a float. Compared as a double, 0.1
    // would differ from the stored 0.1f each time, and a repeated write would count as a change.
    const float depth = static_cast<float>(Setter_Number(value));
    if (depth == self->depth) return true;
    // The new depth is in the instance before the layers and the changed list get it, so whatever
    // they do with the instance sees the new value.
    self->depth = depth;
    if (Layer_Mode()) Layer_InstanceDepthChanged(Run_CurrentRoom(), self);
    Run_DepthChangedList().AddUnique(self);
    return true;
}

// The bounding-box edges are brought up to date before they are read.
template <int32_t InstanceBBox::*edge>
bool GetBBoxEdge(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    // The refresh makes this read able to change the instance. Without it the stored box could
    // still hold the edges of an earlier position.
    self->RefreshBoundingBox();
    Result_Real(out, self->bbox.*edge);
    return true;
}

// Converts with ValueToInt32 and not with Setter_Number like the other setters here, so that
// function's rules apply. The change itself goes through SetSpriteIndex, while the read takes the
// field directly.
bool SV_SpriteIndex(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->SetSpriteIndex(ValueToInt32(*value));
    return true;
}

// Folds two fields into one number: -1 while imageSpeed is not 0, otherwise the current frame.
// With index 3, speed 0 reads 3 and speed 0.5 reads -1.
bool GV_ImageSingle(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    Result_Real(out, self->imageSpeed != 0 ? -1.0 : static_cast<double>(self->imageIndex));
    return true;
}

bool SV_ImageSingle(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    const double number = Setter_Number(value);
    if (number < 0) {
        // The frame is kept and the speed becomes 1, not what it was earlier: with image_speed at
        // 0.5, writing back the -1 just read leaves the speed at 1.
        self->imageSpeed = 1;
    } else {
        // 0 counts as a frame, so writing 0 selects frame 0 and stops there. A fraction is kept:
        // 2.5 stores 2.5.
        self->imageIndex = static_cast<float>(number);
        self->imageSpeed = 0;
    }
    return true;
}

bool GV_ImageNumber(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    Result_Real(out, self->GetImageNumber());
    return true;
}

// A sprite measure times the instance's scale on that axis; 0 without a sprite.
template <int32_t CSprite::*measure, float CInstance::*scale>
bool GetSpriteMeasure(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    const CSprite* sprite = Sprite_Get(self->spriteIndex);
    // A negative scale gives a negative measure: width 32 at scale -2 reads -64, and an origin of
    // 16 at scale 0.5 reads 8. The image angle plays no part.
    Result_Real(out, sprite ? static_cast<float>(sprite->*measure) * (self->*scale) : 0.0);
    return true;
}

bool GV_ImageBlend(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    Result_Real(out, self->imageBlend);
    return true;
}

bool SV_ImageBlend(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    // The cast to unsigned wraps a negative number: -1 becomes 4294967295.
    self->imageBlend = static_cast<uint32_t>(Setter_FloatInt(Setter_Number(value)));
    return true;
}

bool SV_MaskIndex(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->SetMaskIndex(Setter_FloatInt(Setter_Number(value)));
    return true;
}

constexpr TGetVarRoutine GV_X = kGetFloat<&CInstance::x>;
constexpr TGetVarRoutine GV_Y = kGetFloat<&CInstance::y>;
// The previous and start positions are plain stores: writing one runs no operation and leaves x
// and y alone.
constexpr TGetVarRoutine GV_XPrevious = kGetFloat<&CInstance::xPrevious>;
constexpr TSetVarRoutine SV_XPrevious = SetFloat<&CInstance::xPrevious>;
constexpr TGetVarRoutine GV_YPrevious = kGetFloat<&CInstance::yPrevious>;
constexpr TSetVarRoutine SV_YPrevious = SetFloat<&CInstance::yPrevious>;
constexpr TGetVarRoutine GV_XStart = kGetFloat<&CInstance::xStart>;
constexpr TSetVarRoutine SV_XStart = SetFloat<&CInstance::xStart>;
constexpr TGetVarRoutine GV_YStart = kGetFloat<&CInstance::yStart>;
constexpr TSetVarRoutine SV_YStart = SetFloat<&CInstance::yStart>;
// hspeed, vspeed, direction and speed describe one motion in two ways. Writes go through the
// operations and reads take the fields as they stand, so the four agree only as far as the
// operations keep them in step. A plain SetFloat here would leave the other fields behind.
constexpr TGetVarRoutine GV_HSpeed = kGetFloat<&CInstance::hspeed>;
constexpr TSetVarRoutine SV_HSpeed = SetFloatThrough<&CInstance::SetHSpeed>;
constexpr TGetVarRoutine GV_VSpeed = kGetFloat<&CInstance::vspeed>;
constexpr TSetVarRoutine SV_VSpeed = SetFloatThrough<&CInstance::SetVSpeed>;
constexpr TGetVarRoutine GV_Direction = kGetFloat<&CInstance::direction>;
constexpr TSetVarRoutine SV_Direction = SetFloatThrough<&CInstance::SetDirection>;
constexpr TGetVarRoutine GV_Speed = kGetFloat<&CInstance::speed>;
constexpr TSetVarRoutine SV_Speed = SetFloatThrough<&CInstance::SetSpeed>;
constexpr TGetVarRoutine GV_Friction = kGetFloat<&CInstance::friction>;
constexpr TSetVarRoutine SV_Friction = SetFloat<&CInstance::friction>;
constexpr TGetVarRoutine GV_Gravity = kGetFloat<&CInstance::gravity>;
constexpr TSetVarRoutine SV_Gravity = SetFloat<&CInstance::gravity>;
constexpr TGetVarRoutine GV_GravityDirection = kGetFloat<&CInstance::gravityDirection>;
constexpr TSetVarRoutine SV_GravityDirection = SetFloat<&CInstance::gravityDirection>;
constexpr TGetVarRoutine GV_ObjectIndex = kGetInt<&CInstance::objectIndex>;
constexpr TGetVarRoutine GV_Id = kGetInt<&CInstance::id>;
constexpr TGetVarRoutine GV_Solid = kGetFlag<&CInstance::solid>;
constexpr TSetVarRoutine SV_Solid = SetFloatFlag<&CInstance::solid>;
constexpr TGetVarRoutine GV_Visible = kGetFlag<&CInstance::visible>;
constexpr TSetVarRoutine SV_Visible = SetFloatFlag<&CInstance::visible>;
constexpr TGetVarRoutine GV_Persistent = kGetFlag<&CInstance::persistent>;
constexpr TSetVarRoutine SV_Persistent = SetFloatFlag<&CInstance::persistent>;
// Pairs with the hand-written SV_Depth; SetFloat in its place would store the number without
// telling the layers or the changed list.
constexpr TGetVarRoutine GV_Depth = kGetFloat<&CInstance::depth>;
constexpr TGetVarRoutine GV_BBoxLeft = GetBBoxEdge<&InstanceBBox::left>;
constexpr TGetVarRoutine GV_BBoxRight = GetBBoxEdge<&InstanceBBox::right>;
constexpr TGetVarRoutine GV_BBoxTop = GetBBoxEdge<&InstanceBBox::top>;
constexpr TGetVarRoutine GV_BBoxBottom = GetBBoxEdge<&InstanceBBox::bottom>;
constexpr TGetVarRoutine GV_SpriteIndex = kGetInt<&CInstance::spriteIndex>;
// This write does not compare the number with the image count, and imageSpeed stays as it is,
// unlike a write through image_single.
constexpr TGetVarRoutine GV_ImageIndex = kGetFloat<&CInstance::imageIndex>;
constexpr TSetVarRoutine SV_ImageIndex = SetFloat<&CInstance::imageIndex>;
// Each measure goes with the scale of its own axis: width and xOrigin with imageXScale, height and
// yOrigin with imageYScale. The compiler cannot catch a mix-up, since the types are the same.
constexpr TGetVarRoutine GV_SpriteWidth = GetSpriteMeasure<&CSprite::width, &CInstance::imageXScale>;
constexpr TGetVarRoutine GV_SpriteHeight = GetSpriteMeasure<&CSprite::height, &CInstance::imageYScale>;
constexpr TGetVarRoutine GV_SpriteXOffset = GetSpriteMeasure<&CSprite::xOrigin, &CInstance::imageXScale>;
constexpr TGetVarRoutine GV_SpriteYOffset = GetSpriteMeasure<&CSprite::yOrigin, &CInstance::imageYScale>;
constexpr TGetVarRoutine GV_ImageXScale = kGetFloat<&CInstance::imageXScale>;
constexpr TSetVarRoutine SV_ImageXScale = SetFloatThrough<&CInstance::SetImageXScale>;
constexpr TGetVarRoutine GV_ImageYScale = kGetFloat<&CInstance::imageYScale>;
constexpr TSetVarRoutine SV_ImageYScale = SetFloatThrough<&CInstance::SetImageYScale>;
constexpr TGetVarRoutine GV_ImageAngle = kGetFloat<&CInstance::imageAngle>;
constexpr TSetVarRoutine SV_ImageAngle = SetFloatThrough<&CInstance::SetImageAngle>;
constexpr TGetVarRoutine GV_ImageAlpha = kGetFloat<&CInstance::imageAlpha>;
constexpr TSetVarRoutine SV_ImageAlpha = SetFloat<&CInstance::imageAlpha>;
constexpr TGetVarRoutine GV_ImageSpeed = kGetFloat<&CInstance::imageSpeed>;
constexpr TSetVarRoutine SV_ImageSpeed = SetFloat<&CInstance::imageSpeed>;
constexpr TGetVarRoutine GV_MaskIndex = kGetInt<&CInstance::maskIndex>;
constexpr TGetVarRoutine GV_PathIndex = kGetInt<&CInstance::pathIndex>;
// Position, previous position and speed change through operations, while the scale, orientation
// and end action below are plain stores.
constexpr TGetVarRoutine GV_PathPosition = kGetFloat<&CInstance::pathPosition>;
constexpr TSetVarRoutine SV_PathPosition = SetFloatThrough<&CInstance::SetPathPosition>;
constexpr TGetVarRoutine GV_PathPositionPrevious = kGetFloat<&CInstance::pathPositionPrevious>;
constexpr TSetVarRoutine SV_PathPositionPrevious = SetFloatThrough<&CInstance::SetPathPositionPrevious>;
constexpr TGetVarRoutine GV_PathSpeed = kGetFloat<&CInstance::pathSpeed>;
constexpr TSetVarRoutine SV_PathSpeed = SetFloatThrough<&CInstance::SetPathSpeed>;
constexpr TGetVarRoutine GV_PathScale = kGetFloat<&CInstance::pathScale>;
constexpr TSetVarRoutine SV_PathScale = SetFloat<&CInstance::pathScale>;
constexpr TGetVarRoutine GV_PathOrientation = kGetFloat<&CInstance::pathOrientation>;
constexpr TSetVarRoutine SV_PathOrientation = SetFloat<&CInstance::pathOrientation>;
constexpr TGetVarRoutine GV_PathEndAction = kGetInt<&CInstance::pathEndAction>;
constexpr TSetVarRoutine SV_PathEndAction = SetFloatInt<&CInstance::pathEndAction>;
// A new index is stored alone: the time line's position, speed and flags keep their values.
constexpr TGetVarRoutine GV_TimelineIndex = kGetInt<&CInstance::timelineIndex>;
constexpr TSetVarRoutine SV_TimelineIndex = SetFloatInt<&CInstance::timelineIndex>;
constexpr TGetVarRoutine GV_TimelinePosition = kGetFloat<&CInstance::timelinePosition>;
constexpr TSetVarRoutine SV_TimelinePosition = SetFloat<&CInstance::timelinePosition>;
constexpr TGetVarRoutine GV_TimelineSpeed = kGetFloat<&CInstance::timelineSpeed>;
constexpr TSetVarRoutine SV_TimelineSpeed = SetFloat<&CInstance::timelineSpeed>;
constexpr TGetVarRoutine GV_TimelineRunning = kGetFlag<&CInstance::timelineRunning>;
constexpr TSetVarRoutine SV_TimelineRunning = SetFlag<&CInstance::timelineRunning>;
constexpr TGetVarRoutine GV_TimelineLoop = kGetFlag<&CInstance::timelineLoop>;
constexpr TSetVarRoutine SV_TimelineLoop = SetFlag<&CInstance::timelineLoop>;

// In registration order, up to the physics variables.
constexpr BuiltinVarRow kInstanceVariables[] = {
    {"x", GV_X, SV_X},
    {"y", GV_Y, SV_Y},
    {"xprevious", GV_XPrevious, SV_XPrevious},
    {"yprevious", GV_YPrevious, SV_YPrevious},
    {"xstart", GV_XStart, SV_XStart},
    {"ystart", GV_YStart, SV_YStart},
    {"hspeed", GV_HSpeed, SV_HSpeed},
    {"vspeed", GV_VSpeed, SV_VSpeed},
    {"direction", GV_Direction, SV_Direction},
    {"speed", GV_Speed, SV_Speed},
    {"friction", GV_Friction, SV_Friction},
    {"gravity", GV_Gravity, SV_Gravity},
    {"gravity_direction", GV_GravityDirection, SV_GravityDirection},
    {"object_index", GV_ObjectIndex, nullptr},
    {"id", GV_Id, nullptr},
    {"alarm", GV_Alarm, SV_Alarm},
    {"solid", GV_Solid, SV_Solid},
    {"visible", GV_Visible, SV_Visible},
    {"persistent", GV_Persistent, SV_Persistent},
    {"depth", GV_Depth, SV_Depth},
    {"bbox_left", GV_BBoxLeft, nullptr},
    {"bbox_right", GV_BBoxRight, nullptr},
    {"bbox_top", GV_BBoxTop, nullptr},
    {"bbox_bottom", GV_BBoxBottom, nullptr},
    {"sprite_index", GV_SpriteIndex, SV_SpriteIndex},
    {"image_index", GV_ImageIndex, SV_ImageIndex},
    {"image_single", GV_ImageSingle, SV_ImageSingle},
    {"image_number", GV_ImageNumber, nullptr},
    {"sprite_width", GV_SpriteWidth, nullptr},
    {"sprite_height", GV_SpriteHeight, nullptr},
    {"sprite_xoffset", GV_SpriteXOffset, nullptr},
    {"sprite_yoffset", GV_SpriteYOffset, nullptr},
    {"image_xscale", GV_ImageXScale, SV_ImageXScale},
    {"image_yscale", GV_ImageYScale, SV_ImageYScale},
    {"image_angle", GV_ImageAngle, SV_ImageAngle},
    {"image_alpha", GV_ImageAlpha, SV_ImageAlpha},
    {"image_blend", GV_ImageBlend, SV_ImageBlend},
    {"image_speed", GV_ImageSpeed, SV_ImageSpeed},
    {"mask_index", GV_MaskIndex, SV_MaskIndex},
    {"path_index", GV_PathIndex, nullptr},
    {"path_position", GV_PathPosition, SV_PathPosition},
    {"path_positionprevious", GV_PathPositionPrevious, SV_PathPositionPrevious},
    {"path_speed", GV_PathSpeed, SV_PathSpeed},
    {"path_scale", GV_PathScale, SV_PathScale},
    {"path_orientation", GV_PathOrientation, SV_PathOrientation},
    {"path_endaction", GV_PathEndAction, SV_PathEndAction},
    {"timeline_index", GV_TimelineIndex, SV_TimelineIndex},
    {"timeline_position", GV_TimelinePosition, SV_TimelinePosition},
    {"timeline_speed", GV_TimelineSpeed, SV_TimelineSpeed},
    {"timeline_running", GV_TimelineRunning, SV_TimelineRunning},
    {"timeline_loop", GV_TimelineLoop, SV_TimelineLoop},
};
} // namespace

// A variable becomes known to scripts through its row, so a new accessor pair also needs a row in
// the table passed here.
void Variable_AddInstanceVariables() {
    Variable_BuiltIn_AddRows(kInstanceVariables);
}
