// Messages, questions, text input and logins, modal and asynchronous.
#include <cstdlib>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Remote.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Support/Support_Various.h"
#include "Platform/MemoryManager.h"

namespace {
const char* Caption() {
    return GR_Window_GetCaption();
}

// The debugger hears of a dialog in games of the newer format that leave it on.
void TagForDebugger(const char* text) {
    const GameHeader& header = Runner_Game().header;
    if (header.layerMode && !header.debugOff) Debug_AddTag(kDebugTagUser, "%s", text);
}

// get_string and get_integer: the prompt as given, the default as shown text. The entered text on
// OK, in a memory-manager block; null on Cancel.
char* AskForText(const ScriptValue* args) {
    const ArgumentText prompt(args, 0);
    const MemText shownDefault = Interaction_ShownText(args[1]);
    char* entered = nullptr;
    if (!InputQuery(Caption(), prompt.Get(), shownDefault.get(), entered)) entered = nullptr;
    IO_Clear();
    return entered;
}
} // namespace

MemText Interaction_ShownText(const ScriptValue& value) {
    MemText shown(Value_NewText(value));
    String_HashToNewline(shown.get());
    return shown;
}

INTERACTION_BUILTIN(F_ShowMessage) {
    TagForDebugger("Show modal dialog");
    Dialog_ShowMessage(Caption(), Interaction_ShownText(args[0]).get());
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowQuestion) {
    TagForDebugger("Show modal dialog");
    result = MakeReal(QuestionDialog(Caption(), Interaction_ShownText(args[0]).get()) ? 1 : 0);
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowMessageAsync) {
    result = MakeReal(Dialog_ShowMessageAsync(Caption(), Interaction_ShownText(args[0]).get()));
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowQuestionAsync) {
    result = MakeReal(Dialog_ShowQuestionAsync(Caption(), Interaction_ShownText(args[0]).get()));
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowError) {
    const ArgumentText text(args, 0);
    ShowRuntimeError(text.Get() ? text.Get() : "", GetArgBool(args, 1));
    TagForDebugger("Show error");
}

INTERACTION_BUILTIN(F_GetString) {
    char* entered = AskForText(args);
    SetStringValue(result, entered ? entered : "");
    MemFree(entered);
}

// Cancel leaves the result undefined.
INTERACTION_BUILTIN(F_GetInteger) {
    char* entered = AskForText(args);
    if (entered) result = MakeReal(std::strtod(entered, nullptr));
    MemFree(entered);
}

// get_string_async and get_integer_async: the answer carries the text and its number.
INTERACTION_BUILTIN(F_GetStringAsync) {
    const ArgumentText prompt(args, 0);
    result = MakeReal(Dialog_GetStringAsync(Caption(), prompt.Get(), Interaction_ShownText(args[1]).get()));
}

INTERACTION_BUILTIN(F_GetLoginAsync) {
    const ArgumentText user(args, 0);
    const ArgumentText password(args, 1);
    result = MakeReal(Dialog_GetLoginAsync(user.Get(), password.Get()));
}
