// The words the runtime-error report uses for the event that was running. The texts live in fixed
// tables or in a buffer of each function's own (512 bytes for Event_Name, 64 for Event_KeyName)
// that its next call overwrites; formatting is cut at the buffer. Main thread only.
#pragma once

const char* Event_Name(int type, int subtype);
const char* Event_KeyName(int key);
const char* Event_MouseName(int subtype);
const char* Event_OtherName(int subtype);
const char* Event_AsyncName(int subtype);
