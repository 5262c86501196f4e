// One event handler of an object, or one moment of a time line: the code record that runs it and a
// name (empty for handlers loaded from the data file).
#pragma once

#include "Files/Code/Code_Record.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

class CInstance;

class CEvent {
public:
    CEvent() = default;
    virtual ~CEvent() = default;
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Fills the event from its action list {u32 action count, u32 offsets of the action records}:
    // when the data file carries code or compiled code is linked, the code record of the code id at
    // offset 32 of the first action (an empty action list leaves the event without code).
    void Load(const DataRecord& actionList);
    // Runs the code record with self and other through the checked execution, with the
    // drag-and-drop relative flag cleared for its duration (inline: every event runs through here).
    void Execute(CInstance* self, CInstance* other);
    // Nothing to prepare with native game code.
    bool Prepare() { return true; }
    // object_event_clear: the event has no code from now on. The record is kept among the retired
    // codes until the object table is reset, so that a run of it that is under way finishes.
    void ClearCode();

    CCode* Code() const { return code.get(); }

    MemPtr<CCode> code;
    MemText name;
};

// Frees the records of the cleared events (the object table's reset, when no event runs).
void Event_FreeRetiredCode();

// The drag-and-drop "relative" flag (the builtin variable argument_relative).
inline bool& Event_ArgumentRelative() {
    static constinit bool relative = false;
    return relative;
}

[[gnu::always_inline]] inline void CEvent::Execute(CInstance* self, CInstance* other) {
    bool& relative = Event_ArgumentRelative();
    const bool saved = relative;
    relative = false;
    ScopedValue result;
    CodeExecuteInPlace(self, other, code.get(), &result.Get());
    relative = saved;
}
