// The time-line table ("TMLN"): time lines by index, the operations behind the time-line
// builtins, and running one moment on an instance.
#pragma once

#include "Files/Runner/Runner_Form.h"
#include "Files/Timeline/Timeline_Class.h"

class CInstance;

// The number of slots.
int TimeLine_Count();
bool TimeLine_Exists(int index);
// "<undefined>" for an unknown index.
const char* TimeLine_GetName(int index);
// The first filled slot (from 0) of exactly that name; -1 when none.
int TimeLine_Find(const char* name);
// Null out of range.
CTimeLine* TimeLine_Get(int index);

// The "TMLN" chunk loader: the table takes the list's count; an offset of 0 leaves its slot empty.
void TimeLine_Load(const GameChunk& chunk);
// Deletes every time line and empties the table (the full walk's reset, and shutdown).
void TimeLine_Reset();
void TimeLine_FreeAll();
// Prepares every moment's event with the event globals set (object: the time line, type 100000,
// number: the moment's time). False when one fails.
bool TimeLine_Prepare();

// timeline_add: a new empty time line "__newtimeline%d" at the end; returns its index.
int TimeLine_Add();
// timeline_delete: the time line goes and every later one moves down one index. False for an
// index without a time line.
bool TimeLine_Delete(int index);
// timeline_moment_add_script: with no moment at that time one is inserted, else that moment runs
// the script from now on. False for an index without a time line.
bool TimeLine_MomentAddScript(int index, int32_t time, int script);

// Runs one moment on self with the event globals of the time line: nothing while a room change is
// pending, for an index without a time line or a moment without content. Moments do not count
// toward the event recursion limit.
void TimeLine_PerformMoment(CInstance* self, CInstance* other, int index, int moment);
