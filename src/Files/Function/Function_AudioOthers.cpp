// The audio debug panels' switches and the deprecated music builtins.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Sound/Audio_Ogg.h"

// Both replace the overlay's whole flag word, so its other panels go off.
void F_AudioDebug(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    DebugOverlay_Flags() = GetArgInt32(args, 0) > 0 ? kDebugOverlayAudio : 0;
}

void F_AudioSyncGroupDebug(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t group = GetArgInt32(args, 0);
    DebugOverlay_Flags() = group == -1 ? 0 : kDebugOverlayStreams;
    OggAudio().SetDebugSyncGroup(group);
}

void F_AudioDeprecated(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    const char* name = Code_CurrentBuiltinName();
    ErrorConsole->Output("%s :: deprecated function\n", name ? name : "");
}

void F_AudioMusicIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    F_AudioDeprecated(result, self, other, argc, args);
    result = MakeReal(0);
}
