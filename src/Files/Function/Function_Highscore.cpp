// The highscore builtins; the old highscore window's settings are stored and show nothing.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Values.h"

INTERACTION_BUILTIN(F_HighscoreClear) {
    Highscore_Clear();
}

INTERACTION_BUILTIN(F_HighscoreAdd) {
    const ArgumentText name(args, 0);
    // The text is held by the ArgumentText, so the pointer from Get() is good only while name is
    // in scope.
    Highscore_Add(name.Get(), GetArgInt32(args, 1));
}

INTERACTION_BUILTIN(F_HighscoreAddCurrent) {
    // Stores the running score under a fixed name; no argument is read.
    Highscore_Add("DEFAULT", Run_Values().score);
    IO_Clear();
}

INTERACTION_BUILTIN(F_HighscoreValue) {
    result = MakeReal(Highscore_GetValue(GetArgInt32(args, 0)));
}

INTERACTION_BUILTIN(F_HighscoreName) {
    const char* name = Highscore_GetName(GetArgInt32(args, 0));
    // A null name, possible for a place without an entry, is turned into an empty string so that
    // scripts still get a string.
    SetStringValue(result, name ? name : "");
}

INTERACTION_BUILTIN(F_DrawHighscore) {
    Highscore_Draw(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3));
}

INTERACTION_BUILTIN(F_HighscoreShow) {
    GetArgInt32(args, 0);
    Highscore_Show();
    IO_Clear();
}

INTERACTION_BUILTIN(F_HighscoreShowExt) {
    HighscoreDisplay& display = Highscore_Display();
    // The settings start at argument 1. Only the first two colours are set here; colours[2] keeps
    // its value and is changed by F_HighscoreSetColors.
    display.background = GetArgInt32(args, 1);
    display.border = GetArgBool(args, 2);
    display.colours[0] = GetArgInt32(args, 3);
    display.colours[1] = GetArgInt32(args, 4);
    const ArgumentText font(args, 5);
    // The settings outlive this call while the ArgumentText does not, so the name has to be
    // copied.
    display.fontName = Text_Copy(font.Get());
    display.fontSize = GetArgInt32(args, 6);
    Highscore_Show();
    IO_Clear();
}

INTERACTION_BUILTIN(F_HighscoreSetBackground) {
    Highscore_Display().background = GetArgInt32(args, 0);
}

INTERACTION_BUILTIN(F_HighscoreSetBorder) {
    Highscore_Display().border = GetArgBool(args, 0);
}

INTERACTION_BUILTIN(F_HighscoreSetColors) {
    // Replaces all three colours, arguments 0 to 2 in order.
    for (int i = 0; i < 3; ++i)
        Highscore_Display().colours[i] = GetArgInt32(args, i);
}

INTERACTION_BUILTIN(F_HighscoreSetFont) {
    const ArgumentText name(args, 0);
    // With no text, both the name and the size stay as they were, so the pair is changed together
    // or not at all.
    if (!name.Get()) return;
    Highscore_Display().fontName = Text_Copy(name.Get());
    Highscore_Display().fontSize = GetArgInt32(args, 1);
}

INTERACTION_BUILTIN(F_HighscoreSetStrings) {
    // All three arguments are turned into text before the first stored string is replaced, and
    // each is then copied because these holders end with the call.
    const ArgumentText caption(args, 0);
    const ArgumentText nobody(args, 1);
    const ArgumentText escape(args, 2);
    HighscoreStrings& strings = Highscore_Strings();
    strings.caption = Text_Copy(caption.Get());
    strings.nobody = Text_Copy(nobody.Get());
    strings.escape = Text_Copy(escape.Get());
}
