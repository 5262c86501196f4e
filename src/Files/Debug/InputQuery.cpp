/*
 * Shows input, question, message and login dialogs, either modally or as asynchronous requests. A
 * modal call runs the backend and returns its answer directly. An asynchronous call puts a request
 * at the head of g_queue, and the one at the tail is on screen. PollDialog fetches the answer,
 * PostResult stores it in the request and marks that finished, and CompleteDialog turns it into
 * the event's map, unlinks the request and opens the next dialog. Both ways share g_state for the
 * texts shown.
 */
#include "Files/Debug/InputQuery.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Base/StringHelpers.h"
#include "Files/Base/Utf8.h"
#include "Files/Debug/Debug_Remote.h"
#include "Files/Debug/InputQuery_Backend.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr int kModeAsync = 3;

// The module's one shared state: what the open dialog shows and the texts going in and out.
struct DialogState {
    // The caption and prompt are borrowed pointers, while text and second are copies; for an
    // asynchronous dialog they point into the request's own texts.
    const char* caption = nullptr;
    const char* prompt = nullptr;
    char text[kDialogTextSize] = {};
    char second[kDialogTextSize] = {}; // the login's default password
    int mode = 0;                      // kModeAsync while an asynchronous dialog is open
    int32_t currentId = -1;            // the request whose dialog is open
};
DialogState g_state;

// The values index kKinds in DialogQueue_ShowNext, so the two orders must match.
enum DialogRequestKind { kKindInput = 0, kKindQuestion = 1, kKindMessage = 2, kKindLogin = 3 };

int CompleteDialog(HTTP_REQ_CONTEXT* request, void*, int* map);
void PollDialog(HTTP_REQ_CONTEXT* request);

// An asynchronous dialog request: the request-list entry with the dialog's own texts (input:
// caption, prompt, default; question and message: caption, text; login: user name, password).
class DIALOG_REQ_CONTEXT final : public HTTP_REQ_CONTEXT {
public:
    DIALOG_REQ_CONTEXT(int requestKind, const char* a, const char* b, const char* c);
    ~DIALOG_REQ_CONTEXT() override;

    DIALOG_REQ_CONTEXT* queueNext = nullptr; // the next older request of the dialog queue
    MemText texts[3];
    int kind;
    // Counts the terminating zero too; MakeAnswerMap needs it because a login result also has a
    // zero in the middle.
    int32_t dataLength = 0; // of the result data
};

DIALOG_REQ_CONTEXT* g_queue = nullptr; // newest first; the last one is on screen

// Walks the links rather than the requests, so the head is removed like any other entry. A request
// that is not in the queue changes nothing, which lets the destructor call this again after
// CompleteDialog.
void DialogQueue_Remove(const DIALOG_REQ_CONTEXT* request) {
    for (DIALOG_REQ_CONTEXT** at = &g_queue; *at; at = &(*at)->queueNext) {
        if (*at != request) continue;
        *at = request->queueNext;
        return;
    }
}

// The texts are copied because the dialog may open long after the caller's strings are gone.
DIALOG_REQ_CONTEXT::DIALOG_REQ_CONTEXT(int requestKind, const char* a, const char* b, const char* c)
    : HTTP_REQ_CONTEXT(nullptr, 0, CompleteDialog, nullptr, nullptr, false), texts{Text_Copy(a), Text_Copy(b),
                                                                                   Text_Copy(c)},
      kind(requestKind) {
    pollFn = PollDialog;
}

// A request deleted before its event ran (at shutdown) leaves the queue, and its dialog no longer
// answers to it.
DIALOG_REQ_CONTEXT::~DIALOG_REQ_CONTEXT() {
    DialogQueue_Remove(this);
    // With the mode at 0, PollDialog no longer asks the backend for this dialog.
    if (g_state.currentId == id) g_state.mode = 0;
}

void LeaveFullscreen() {
    if (GR_D3D_State().fullscreen) GR_D3D_ExitFullscreen();
}

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

// At most 8,193 bytes, always terminated; a cut never splits a character.
void CopyIntoBuffer(char* buffer, const char* text) {
    size_t length = text ? strnlen(text, kDialogTextSize - 1) : 0;
    // Backs up only when the limit was reached and the first byte left out is a UTF-8 continuation
    // byte. A three-byte character starting at byte 8,192 has its second byte at 8,193, so the
    // length falls to 8,192 and the whole character is dropped.
    if (length == kDialogTextSize - 1)
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    // The source must not overlap the buffer, as memcpy does not allow it.
    if (length) std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// What an input field hands back: at most 4,097 UTF-16 units, then what the buffer holds.
void CopyEntered(char* buffer, const std::string& entered) {
    const char* end = Utf8_Skip(entered.c_str(), kDialogEnteredUnits);
    // The limited copy gives the cut text a terminator of its own, which CopyIntoBuffer needs to
    // find the end.
    const std::string cut(entered.c_str(), end);
    CopyIntoBuffer(buffer, cut.c_str());
}

DialogShow Show(DialogKind kind, const char* caption, const char* prompt, const char* text = nullptr) {
    DialogShow show;
    show.kind = kind;
    show.caption = OrEmpty(caption);
    show.prompt = OrEmpty(prompt);
    show.text = OrEmpty(text);
    return show;
}

DialogAnswer RunModal(const DialogShow& dialog) {
    LeaveFullscreen();
    // The scope object has a name so that it lasts until Run has returned; an unnamed temporary
    // would end before the dialog opens.
    const DebugModalScope debugger;
    return Dialog_Backend().Run(dialog);
}

// Posting: the request of that id finishes with the status and a copy of the bytes as its result.
void PostResult(int32_t id, int32_t status, const char* bytes, int32_t length) {
    // The lock covers both the search and the change of the request. An id that is no longer in
    // the list is ignored.
    const DSLock lock;
    for (HTTP_REQ_CONTEXT* request = AsyncRequestList(); request; request = request->next) {
        if (request->id != id) continue;
        // The cast is valid only for an id that belongs to a dialog request; AnswerOpenDialog
        // passes the id of the open dialog.
        auto* dialog = static_cast<DIALOG_REQ_CONTEXT*>(request);
        MemFree(dialog->resultBuffer);
        dialog->resultBuffer = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(length), false));
        if (dialog->resultBuffer) std::memcpy(dialog->resultBuffer, bytes, static_cast<size_t>(length));
        dialog->resultBufferSize = length;
        dialog->dataLength = length;
        dialog->httpStatus = status;
        // Stored last and with release order, so that a thread which reads the finished state with
        // acquire order also sees the buffer, length and status.
        dialog->state.store(kAsyncStateFinished, std::memory_order_release);
        return;
    }
}

void DialogRequest_PostResult(int32_t id, int32_t status, const char* text) {
    PostResult(id, status, text, static_cast<int32_t>(std::strlen(text) + 1));
}

// The joined "user#password" text, split at byte n (the user name's length) so that the password
// arrives also with an empty user name; status n + 1, or 0 for an empty name.
void DialogRequest_PostLogin(int32_t id, int32_t n, char* joined) {
    // Measured before the split, since strlen would stop at the new zero. "bob#xyz" with n = 3
    // becomes "bob", a zero and "xyz": 8 bytes are posted with status 4. Splitting by length also
    // allows a '#' in the user name.
    const int32_t length = static_cast<int32_t>(std::strlen(joined));
    if (n < length) joined[n] = '\0';
    PostResult(id, n > 0 ? n + 1 : 0, joined, length + 1);
}

// The dialog procedures' answer to a button of the open asynchronous dialog.
void AnswerOpenDialog(int kind, const DialogAnswer& answer) {
    const int32_t id = g_state.currentId;
    const bool positive = answer.button == DialogButton::Ok || answer.button == DialogButton::Yes;
    switch (kind) {
    case kKindInput:
        // A cancelled input gives an empty text and status 0, not the default text.
        CopyEntered(g_state.text, positive ? answer.text : std::string());
        DialogRequest_PostResult(id, positive ? 1 : 0, g_state.text);
        break;
    case kKindQuestion:
        // The text "1" or "" becomes the number 1 or 0 in the event's map.
        CopyIntoBuffer(g_state.text, positive ? "1" : "");
        DialogRequest_PostResult(id, positive ? 1 : 0, g_state.text);
        ErrorConsole->Output("%s\n", positive ? "Finished dialog - IDOK" : "Finished dialog - IDCANCEL");
        break;
    case kKindMessage:
        CopyIntoBuffer(g_state.text, "OK");
        DialogRequest_PostResult(id, 1, g_state.text);
        break;
    case kKindLogin: {
        std::string joined;
        // On cancel the joined text stays empty and n stays 0, so a single zero byte is posted
        // with status 0.
        int32_t n = 0;
        if (positive) {
            const char* user = Utf8_Skip(answer.text.c_str(), kDialogEnteredUnits);
            const char* password = Utf8_Skip(answer.second.c_str(), kDialogEnteredUnits);
            joined.assign(answer.text.c_str(), user);
            n = static_cast<int32_t>(joined.size());
            joined += '#';
            joined.append(answer.second.c_str(), password);
        }
        DialogRequest_PostLogin(id, n, joined.data());
        break;
    }
    }
    // Stops the polling until DialogQueue_ShowNext opens another dialog. PostResult has copied the
    // answer by now, so the buffers can be cleared.
    g_state.mode = 0;
    // The buffers held what the user typed, a password among it: nothing of it stays behind.
    explicit_bzero(g_state.text, sizeof g_state.text);
    explicit_bzero(g_state.second, sizeof g_state.second);
}

void PollDialog(HTTP_REQ_CONTEXT* request) {
    // Requests still waiting in the queue return here; only the one on screen may take the
    // backend's answer, or it would go to the wrong request.
    if (g_state.mode != kModeAsync || request->id != g_state.currentId) return;
    const std::optional<DialogAnswer> answer = Dialog_Backend().Poll();
    if (answer) AnswerOpenDialog(static_cast<DIALOG_REQ_CONTEXT*>(request)->kind, *answer);
}

void DialogQueue_ShowNext() {
    DIALOG_REQ_CONTEXT* oldest = g_queue;
    if (!oldest) return;
    // New requests go in at the head, so the oldest is the one without a successor.
    while (oldest->queueNext)
        oldest = oldest->queueNext;
    static constexpr DialogKind kKinds[] = {DialogKind::Input, DialogKind::Question, DialogKind::Message,
                                            DialogKind::Login};
    // A login request holds the user name and password in its first two texts, where the other
    // kinds have caption and prompt, so its caption is fixed here.
    if (oldest->kind == kKindLogin) {
        g_state.caption = "Login";
        g_state.prompt = nullptr;
        CopyIntoBuffer(g_state.text, oldest->texts[0].get());
        CopyIntoBuffer(g_state.second, oldest->texts[1].get());
    } else {
        g_state.caption = oldest->texts[0].get();
        g_state.prompt = oldest->texts[1].get();
        CopyIntoBuffer(g_state.text, oldest->kind == kKindInput ? oldest->texts[2].get() : nullptr);
        g_state.second[0] = '\0';
    }
    DialogShow show = Show(kKinds[oldest->kind], g_state.caption, g_state.prompt, g_state.text);
    show.second = g_state.second;
    // The id and mode are set before the dialog opens, so an answer polled from then on is matched
    // to this request.
    g_state.currentId = oldest->id;
    g_state.mode = kModeAsync;
    if (oldest->kind == kKindQuestion) PumpMessages();
    Dialog_Backend().Open(show);
}

// The Dialog event's map of a finished request.
int MakeAnswerMap(const DIALOG_REQ_CONTEXT& request) {
    const char* data = reinterpret_cast<const char*>(request.resultBuffer);
    const std::string bytes =
        data ? std::string(data, static_cast<size_t>(request.dataLength)) : std::string();
    const std::string text = bytes.c_str(); // up to its zero
    const double id = request.id;
    const double status = request.httpStatus;
    switch (request.kind) {
    case kKindInput:
    case kKindQuestion: {
        // An entry with a null text carries its number, the others their text. The value is the
        // leading number of the text: "12.5abc" gives 12.5 and "abc" gives 0.
        const DsMapGroup entries[] = {{"id", id, nullptr},
                                      {"result", 0, text.c_str()},
                                      {"value", std::strtod(text.c_str(), nullptr), nullptr},
                                      {"status", status, nullptr}};
        return DsMap_CreateWithValues(entries, 4);
    }
    case kKindMessage: {
        const DsMapGroup entries[] = {{"id", id, nullptr}, {"status", status, nullptr}};
        return DsMap_CreateWithValues(entries, 2);
    }
    default: {
        // Undoes the n + 1 of DialogRequest_PostLogin: status 4 gives n = 3, so the user name is
        // the first 3 bytes and the password starts at byte 4, after the zero. Status 0 gives an
        // empty name, and a password posted with it is still found at byte 1.
        const size_t n = request.httpStatus > 0 ? static_cast<size_t>(request.httpStatus - 1) : 0;
        const std::string user = bytes.substr(0, std::min(n, bytes.size()));
        const std::string password = n < bytes.size() ? std::string(bytes.c_str() + n + 1) : std::string();
        const DsMapGroup entries[] = {{"id", id, nullptr},
                                      {"username", 0, user.c_str()},
                                      {"password", 0, password.c_str()},
                                      {"status", status, nullptr}};
        return DsMap_CreateWithValues(entries, 4);
    }
    }
}

int CompleteDialog(HTTP_REQ_CONTEXT* request, void*, int* map) {
    auto* dialog = static_cast<DIALOG_REQ_CONTEXT*>(request);
    *map = MakeAnswerMap(*dialog);
    // The request must leave the queue before the next one is chosen; it is still the oldest and
    // would be shown a second time.
    DialogQueue_Remove(dialog);
    DialogQueue_ShowNext();
    return kDialogEventSubtype;
}

int Queue(int kind, const char* a, const char* b, const char* c) {
    LeaveFullscreen();
    auto* request = MemNew<DIALOG_REQ_CONTEXT>(kind, a, b, c);
    // Noted before the request is linked in. If others are waiting, the new dialog opens later,
    // when CompleteDialog reaches it.
    const bool wasEmpty = g_queue == nullptr;
    request->queueNext = g_queue;
    g_queue = request;
    const int32_t id = request->id;
    if (wasEmpty) DialogQueue_ShowNext();
    return id;
}
} // namespace

// On OK the old result is freed and replaced by a new copy of the entered text, which the caller
// then owns. On any other answer it returns false and leaves result as it was. The pointer passed
// in must therefore be initialised and come from the same allocator.
bool InputQuery(const char* caption, const char* prompt, const char* defaultText, char*& result) {
    g_state.caption = caption;
    g_state.prompt = prompt;
    CopyIntoBuffer(g_state.text, defaultText);
    const DialogAnswer answer = RunModal(Show(DialogKind::Input, caption, prompt, g_state.text));
    const bool ok = answer.button == DialogButton::Ok;
    CopyEntered(g_state.text, ok ? answer.text : std::string());
    if (!ok) return false;
    MemFree(result);
    result = StringDuplicate(g_state.text);
    return true;
}

// Any answer other than Yes counts as no.
bool QuestionDialog(const char* caption, const char* text) {
    g_state.caption = caption;
    g_state.prompt = text;
    return RunModal(Show(DialogKind::Question, caption, text)).button == DialogButton::Yes;
}

void Dialog_ShowMessage(const char* caption, const char* text) {
    RunModal(Show(DialogKind::Message, caption, text));
}

// Returns the request's id at once; the same number comes back as "id" in the event's map.
int Dialog_GetStringAsync(const char* caption, const char* prompt, const char* defaultText) {
    return Queue(kKindInput, caption, prompt, defaultText);
}

int Dialog_ShowQuestionAsync(const char* caption, const char* text) {
    return Queue(kKindQuestion, caption, text, nullptr);
}

int Dialog_ShowMessageAsync(const char* caption, const char* text) {
    return Queue(kKindMessage, caption, text, nullptr);
}

int Dialog_GetLoginAsync(const char* userName, const char* password) {
    return Queue(kKindLogin, userName, password, nullptr);
}

void InputQuery_Init() {}

// Includes the dialog on screen, and an answered request too until CompleteDialog or its
// destructor unlinks it.
int DialogQueue_Count() {
    int count = 0;
    for (const DIALOG_REQ_CONTEXT* request = g_queue; request; request = request->queueNext)
        ++count;
    return count;
}
