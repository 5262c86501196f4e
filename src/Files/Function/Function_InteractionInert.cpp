// Builtins of older runners that are accepted and do nothing visible: each prints its line (as
// these runners spelled it), the splash settings are stored, and shown splashes show nothing.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Splash.h"

namespace {
// None is not the same as Zero: it leaves the result untouched, while Zero stores a real 0.
// EmptyText is for builtins whose answer is a string.
enum class InertResult { None, One, Zero, EmptyText };

// The shared body of the builtins that only print: it writes the line, sets the answer and then
// clears the input if asked.
void Inert(ScriptValue& result, const char* line, InertResult kind, bool clearsInput) {
    // The line is passed as an argument and not as the format, so a percent sign in it would print
    // as it stands.
    ErrorConsole->Output("%s\n", line);
    // Each enumerator has its case and there is no default, so a compiler that checks switches can
    // point here when a kind is added.
    switch (kind) {
    case InertResult::One:
        result = MakeReal(1);
        break;
    case InertResult::Zero:
        result = MakeReal(0);
        break;
    case InertResult::EmptyText:
        SetStringValue(result, "");
        break;
    case InertResult::None:
        break;
    }
    if (clearsInput) IO_Clear();
}

SplashSettings& Splash() {
    return Interaction_Settings().splash;
}
} // namespace

// The kind is pasted after InertResult::, so the rows below give just the bare enumerator. Each
// use expands to a whole function definition and therefore takes no semicolon.
#define INERT_BUILTIN(name, line, kind, clears)                                                              \
    INTERACTION_BUILTIN(name) {                                                                              \
        Inert(result, line, InertResult::kind, clears);                                                      \
    }

// This is the only one to answer 1. The menus, get_color and load_info answer 0, the directory
// builtins an empty text, and the message_ setters and show_info leave the result alone.
INERT_BUILTIN(F_ShowMessageExt, "show_message_ext(str,but1,but2,but3) not impleneted", One, true)
INERT_BUILTIN(F_MessageBackground, "message_background(back) not impleneted", None, false)
INERT_BUILTIN(F_MessageButton, "message_button(spr) not impleneted", None, false)
INERT_BUILTIN(F_MessageTextFont, "message_text_font(name,size,color,style) not impleneted", None, false)
INERT_BUILTIN(F_MessageButtonFont, "message_button_font(name,size,color,style) not impleneted", None, false)
INERT_BUILTIN(F_MessageInputFont, "message_input_font(name,size,color,style) not impleneted", None, false)
INERT_BUILTIN(F_MessageAlpha, "message_alpha(alpha) not impleneted", None, false)
INERT_BUILTIN(F_MessageMouseColor, "message_mouse_color(col) not impleneted", None, false)
INERT_BUILTIN(F_MessageInputColor, "message_input_color(col) not impleneted", None, false)
INERT_BUILTIN(F_MessagePosition, "message_position(x,y) not impleneted", None, false)
INERT_BUILTIN(F_MessageSize, "message_size(w,h)not impleneted", None, false)
INERT_BUILTIN(F_MessageCaption, "message_caption(show,str) not impleneted", None, false)
INERT_BUILTIN(F_ShowMenu, "show_menu(str,default) not implemented.", Zero, true)
INERT_BUILTIN(F_ShowMenuPos, "show_menu_pos(X,Y,str,default) not implemented.", Zero, true)
INERT_BUILTIN(F_GetColor, "get_color(def) is not implemented", Zero, true)
INERT_BUILTIN(F_GetDirectory, "get_directory(dname) not implemented.", EmptyText, true)
INERT_BUILTIN(F_GetDirectoryAlt, "get_directory_alt(capt,root) not implemented.", EmptyText, true)
INERT_BUILTIN(F_ShowInfo, "show_info(str) not supported", None, true)
INERT_BUILTIN(F_LoadInfo, "load_info(str) not supported", Zero, false)

INTERACTION_BUILTIN(F_SplashSetCaption) {
    const ArgumentText caption(args, 0);
    // The null test is needed because assigning a null pointer to a std::string is undefined. The
    // string keeps its own copy, so it outlives the argument text.
    Splash().caption = caption.Get() ? caption.Get() : "";
}

// The second parameter is pasted in as a member name of SplashSettings, so a misspelt field fails
// to compile.
#define SPLASH_FLAG_BUILTIN(name, field)                                                                     \
    INTERACTION_BUILTIN(name) {                                                                              \
        Splash().field = GetArgBool(args, 0);                                                                \
    }
SPLASH_FLAG_BUILTIN(F_SplashSetFullscreen, fullscreen)
SPLASH_FLAG_BUILTIN(F_SplashSetBorder, border)
SPLASH_FLAG_BUILTIN(F_SplashSetAdapt, adapt)
SPLASH_FLAG_BUILTIN(F_SplashSetTop, top)
SPLASH_FLAG_BUILTIN(F_SplashSetMain, main)
SPLASH_FLAG_BUILTIN(F_SplashSetCursor, cursor)
SPLASH_FLAG_BUILTIN(F_SplashSetInterrupt, interrupt)
SPLASH_FLAG_BUILTIN(F_SplashSetStopKey, stopKey)
SPLASH_FLAG_BUILTIN(F_SplashSetStopMouse, stopMouse)

INTERACTION_BUILTIN(F_SplashSetSize) {
    // Width is argument 0 and height argument 1; both are stored as given, with no range check.
    Splash().width = GetArgInt32(args, 0);
    Splash().height = GetArgInt32(args, 1);
}

INTERACTION_BUILTIN(F_SplashSetColor) {
    Splash().colour = GetArgInt32(args, 0);
}

INTERACTION_BUILTIN(F_SplashSetScale) {
    Splash().scale = GetArgReal(args, 0);
}

INTERACTION_BUILTIN(F_SplashShowVideo) {
    const ArgumentText file(args, 0);
    // The second argument is a flag for a video, but a 32-bit integer for an image or a text.
    Splash_ShowVideo(file.Get(), GetArgBool(args, 1));
    IO_Clear();
}

INTERACTION_BUILTIN(F_SplashShowImage) {
    const ArgumentText file(args, 0);
    Splash_ShowImage(file.Get(), GetArgInt32(args, 1));
    IO_Clear();
}

INTERACTION_BUILTIN(F_SplashShowText) {
    const ArgumentText file(args, 0);
    Splash_ShowText(file.Get(), GetArgInt32(args, 1));
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowImage) {
    const ArgumentText file(args, 0);
    // The flag is stored before the splash is shown and is not put back afterwards, so it replaces
    // what splash_set_fullscreen had stored. With the arguments "a.png", true, 500, true is stored
    // and 500 is passed on with the file name.
    Splash().fullscreen = GetArgBool(args, 1);
    Splash_ShowImage(file.Get(), GetArgInt32(args, 2));
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowVideo) {
    const ArgumentText file(args, 0);
    Splash().fullscreen = GetArgBool(args, 1);
    Splash_ShowVideo(file.Get(), GetArgBool(args, 2));
    IO_Clear();
}

INTERACTION_BUILTIN(F_ShowText) {
    const ArgumentText file(args, 0);
    Splash().fullscreen = GetArgBool(args, 1);
    // The colour sits between the flag and the number, so the last value is argument 3 here and
    // argument 2 in show_image and show_video.
    Splash().colour = GetArgInt32(args, 2);
    Splash_ShowText(file.Get(), GetArgInt32(args, 3));
    IO_Clear();
}

// browser_input_capture and the GPIO builtins.
INTERACTION_BUILTIN(F_InteractionNothing) {}
