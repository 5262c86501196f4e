// The one way to end the process from the middle of a run (a fatal error, running out of memory, a
// load that cannot go on): the standard streams and the log files are flushed and the process ends
// at once with the exit code. The exit handlers of the engine's globals and the destructors of
// static objects do not run: at that moment they may still be in use (the window, the device, an
// instance whose event is running), and tearing them down could crash and mask the exit code.
#pragma once

[[noreturn]] void Process_FastExit(int code);

// Writes a text to a file descriptor with nothing but write(): safe inside a signal handler.
void Process_WriteRaw(int fd, const char* text);
