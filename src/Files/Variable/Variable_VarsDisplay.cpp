// The score, lives and health display with its captions, the cursor sprite, the error state, and
// the surface values.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Font/Font_Main.h"
#include "Files/Run/Run_Values.h"
#include "Files/Surface/Surface_Main.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
template <bool RunValues::*member>
bool GetRunFlag(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().*member ? 1 : 0);
    return true;
}

template <bool RunValues::*member>
bool SetRunFlag(CInstance*, int, ScriptValue* value) {
    Run_Values().*member = Setter_Flag(Setter_Number(value));
    return true;
}

// show_score also records that the game has set it.
bool SV_ShowScore(CInstance* self, int arrayIndex, ScriptValue* value) {
    Run_Values().captionDisplaySet = true;
    return SetRunFlag<&RunValues::showScore>(self, arrayIndex, value);
}

// Captions are shared with the value that set them; a value that is not a string leaves none,
// which reads as the empty string.
template <RefString* RunValues::*member>
bool GetCaption(CInstance*, int, ScriptValue* out) {
    Result_SharedString(out, Run_Values().*member);
    return true;
}

template <RefString* RunValues::*member>
bool SetCaption(CInstance*, int, ScriptValue* value) {
    Setter_ShareString(Run_Values().*member, value);
    return true;
}

bool GV_CursorSprite(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().cursorSprite);
    return true;
}

bool SV_CursorSprite(CInstance*, int, ScriptValue* value) {
    Run_Values().cursorSprite = Setter_Round(Setter_Number(value));
    return true;
}

bool GV_ErrorOccurred(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Error_Occurred() ? 1 : 0);
    return true;
}

// Not rounded first: 0.5 sets the flag.
bool SV_ErrorOccurred(CInstance*, int, ScriptValue* value) {
    Error_SetOccurred(Setter_Number(value) >= 0.5);
    return true;
}

bool GV_ErrorLast(CInstance*, int, ScriptValue* out) {
    Result_SharedString(out, Error_LastText());
    return true;
}

bool SV_ErrorLast(CInstance*, int, ScriptValue* value) {
    Error_SetLastText(value->Kind() == VALUE_STRING ? value->str : nullptr);
    return true;
}

bool GV_ApplicationSurface(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Surface_Application().id);
    return true;
}

bool GV_FontTexturePageSize(CInstance*, int, ScriptValue* out) {
    Result_Real(out, F_FontGetDynamicTextureSize());
    return true;
}

// Read as a 64-bit integer (a number that is not finite gives 0); its low 32 bits are stored.
bool SV_FontTexturePageSize(CInstance*, int, ScriptValue* value) {
    const bool infinite = value->Kind() == VALUE_REAL && !IsFiniteReal(value->real);
    const int64_t size = infinite ? 0 : GetArgInt64(value, 0);
    F_FontSetDynamicTextureSize(static_cast<int32_t>(static_cast<uint64_t>(size)));
    return true;
}

constexpr BuiltinVarRow kDisplayVariables[] = {
    {"cursor_sprite", GV_CursorSprite, SV_CursorSprite},
    {"show_score", GetRunFlag<&RunValues::showScore>, SV_ShowScore},
    {"show_lives", GetRunFlag<&RunValues::showLives>, SetRunFlag<&RunValues::showLives>},
    {"show_health", GetRunFlag<&RunValues::showHealth>, SetRunFlag<&RunValues::showHealth>},
    {"caption_score", GetCaption<&RunValues::scoreCaption>, SetCaption<&RunValues::scoreCaption>},
    {"caption_lives", GetCaption<&RunValues::livesCaption>, SetCaption<&RunValues::livesCaption>},
    {"caption_health", GetCaption<&RunValues::healthCaption>, SetCaption<&RunValues::healthCaption>},
};

constexpr BuiltinVarRow kErrorVariables[] = {
    {"error_occurred", GV_ErrorOccurred, SV_ErrorOccurred},
    {"error_last", GV_ErrorLast, SV_ErrorLast},
};

constexpr BuiltinVarRow kSurfaceVariables[] = {
    {"application_surface", GV_ApplicationSurface, nullptr},
    {"font_texture_page_size", GV_FontTexturePageSize, SV_FontTexturePageSize},
};
} // namespace

void Variable_AddDisplayVariables() {
    Variable_BuiltIn_AddRows(kDisplayVariables);
}

void Variable_AddErrorVariables() {
    Variable_BuiltIn_AddRows(kErrorVariables);
}

void Variable_AddSurfaceVariables() {
    Variable_BuiltIn_AddRows(kSurfaceVariables);
}
