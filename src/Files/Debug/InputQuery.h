// The dialogs of game code: the modal input, question and message boxes, and the asynchronous
// dialog requests whose answers reach game code as the Dialog event (other event 63) with async_load
// set to a map of the answer. Asynchronous requests wait in one queue, oldest on screen, the next
// opened once the previous one's event has run. Texts are UTF-8. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kDialogTextSize = 8194;  // each shared text buffer
inline constexpr int kDialogEnteredUnits = 4097; // what an input field hands back, in UTF-16 units
inline constexpr int kDialogEventSubtype = 63;

// The input dialog: true on OK, with a new copy of the entered text in result (its old text freed
// with MemFree); false on Cancel, result untouched. The default is cut to 8,193 bytes.
bool InputQuery(const char* caption, const char* prompt, const char* defaultText, char*& result);
// The question dialog: true for Yes.
bool QuestionDialog(const char* caption, const char* text);
// The message box: topmost, one OK button.
void Dialog_ShowMessage(const char* caption, const char* text);

// Queue a request of each kind and return its id; the request's dialog is on screen at once when
// no other waits before it.
int Dialog_GetStringAsync(const char* caption, const char* prompt, const char* defaultText);
int Dialog_ShowQuestionAsync(const char* caption, const char* text);
int Dialog_ShowMessageAsync(const char* caption, const char* text);
int Dialog_GetLoginAsync(const char* userName, const char* password);

// The start-up hook: nothing to prepare.
void InputQuery_Init();
// The requests still queued (finished ones included until their event ran), for the shutdown and
// for tests.
int DialogQueue_Count();
