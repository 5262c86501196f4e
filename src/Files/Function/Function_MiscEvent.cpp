// Events performed by hand, and alarms.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"

namespace {
constexpr int kUserEventBase = 10;
} // namespace

MISC_BUILTIN(F_EventPerform) {
    PerformEventOwnObject(self, other, GetArgInt32(args, 0), GetArgInt32(args, 1));
}

MISC_BUILTIN(F_EventPerformObject) {
    PerformEventChecked(self, other, GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2));
}

MISC_BUILTIN(F_EventUser) {
    PerformEventOwnObject(self, other, kEventOther, kUserEventBase + GetArgInt32(args, 0));
}

// The parent's handler of the event that is running, on self.
MISC_BUILTIN(F_EventInherited) {
    const EventGlobals current = Event_Globals();
    const CObject* object = Object_Get(current.object);
    if (!object || !Object_Get(object->parentIndex)) return;
    PerformEventChecked(self, other, object->parentIndex, current.type, current.number);
}

MISC_BUILTIN(F_AlarmSet) {
    if (self) self->SetAlarm(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

MISC_BUILTIN(F_AlarmGet) {
    result = MakeReal(self ? self->GetAlarm(GetArgInt32(args, 0)) : -1);
}
