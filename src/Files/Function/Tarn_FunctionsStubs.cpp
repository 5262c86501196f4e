// The services this platform lacks: advertising, the store rating, clickable areas, the social
// network, phone tiles, the Windows 8 shell, local push notifications, power saving, orientation
// locks, missing extension functions and the console-platform and video names. Each checks what
// it must and answers a neutral value.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"

namespace {
constexpr int kAdvertisingSlots = 5;
// Matches the "filename9" of the usage text in F_TileCycleImages, so the two change together.
constexpr int kCycleImagesMax = 9;
constexpr const char* kPhoneNotSupported = "Windows Phone functionality not supported on this platform\n";

// A slot outside 0 to 4 raises the error; false then.
bool CheckSlot(const ScriptValue* args, int n) {
    // The helper gets no argument count, so the caller must know that args[n] exists.
    const int32_t slot = GetArgInt32(args, n);
    if (slot >= 0 && slot < kAdvertisingSlots) return true;
    ShowRuntimeError("Illegal advertising slot number", false);
    return false;
}
} // namespace

// Runs the getters for their effect alone and drops the values. Each letter picks the getter for
// the argument at the same index, and the loop stops at the shorter of the two: "ssii" with two
// arguments reads two strings, and arguments beyond the letters stay unread.
void Tarn_ReadArguments(const ScriptValue* args, int argc, const char* reads) {
    for (int n = 0; reads[n] && n < argc; ++n) {
        switch (reads[n]) {
        case 's': {
            // Constructing the object is the read. The braces give it its own scope, since a jump
            // to a later case past its initialisation would not compile.
            const ArgumentText text(args, n);
            break;
        }
        case 'i':
            GetArgInt32(args, n);
            break;
        case 'b':
            GetArgBool(args, n);
            break;
        // An unknown letter skips its argument but still uses up the position.
        default:
            break;
        }
    }
}

// The arguments are read before the answer is given. The answer is pasted in as a statement:
// "(void)0" leaves result as it came in, and a comma is only possible inside parentheses, as in
// SetStringValue(result, "").
#define STUB(name, reads, answer)                                                                            \
    TARN_BUILTIN(name) {                                                                                     \
        Tarn_ReadArguments(args, argc, reads);                                                               \
        answer;                                                                                              \
    }

// Advertising, the rating and clickable areas.
TARN_BUILTIN(F_EnableAdsAlias) {
    // Separate statements fix the reading order, last argument first; inside the call's own
    // argument list it would be unspecified. Both reads happen even when the backend has no hook.
    const int32_t y = GetArgInt32(args, 1);
    const int32_t x = GetArgInt32(args, 0);
    if (Device_Backend().enableAds) Device_Backend().enableAds(x, y);
}

TARN_BUILTIN(F_AdsEnable) {
    // The third argument is read and dropped, ahead of the other two, because the hook takes only
    // x and y.
    GetArgInt32(args, 2);
    const int32_t y = GetArgInt32(args, 1);
    const int32_t x = GetArgInt32(args, 0);
    if (Device_Backend().enableAds) Device_Backend().enableAds(x, y);
}

// "Tarn_DisableAds" is registered without arguments: a slot is read only when one is passed.
TARN_BUILTIN(F_AdsDisable) {
    // The count is tested first, so CheckSlot never looks at args[0] when nothing was passed.
    if (argc < 1 || !CheckSlot(args, 0)) return;
    if (Device_Backend().disableAds) Device_Backend().disableAds(GetArgInt32(args, 0));
}

TARN_BUILTIN(F_AdsDisplaySize) {
    // Set ahead of the check, whose outcome is ignored: an illegal slot raises its error and the
    // answer is still 0.
    result = MakeReal(0);
    CheckSlot(args, 0);
}

TARN_BUILTIN(F_AdsMove) {
    // The slot is the third argument but is checked first, so after an illegal slot the two
    // coordinates are not read.
    if (!CheckSlot(args, 2)) return;
    Tarn_ReadArguments(args, argc, "ii");
}

TARN_BUILTIN(F_ShopLeaveRating) {
    // The four texts are named objects so that they outlive the hook call that uses what Get()
    // returns. They are built, and so read, even without a hook.
    const ArgumentText text(args, 0);
    const ArgumentText yes(args, 1);
    const ArgumentText no(args, 2);
    const ArgumentText url(args, 3);
    if (Device_Backend().leaveRating)
        Device_Backend().leaveRating(text.Get(), yes.Get(), no.Get(), url.Get());
}

STUB(F_StubNothing, "", (void)0)
STUB(F_StubZero, "", result = MakeReal(0))
STUB(F_StubOneText, "s", (void)0)
STUB(F_StubEmptyText, "", SetStringValue(result, ""))

// The social network.
TARN_BUILTIN(F_FacebookStatus) {
    // A null status becomes the empty text, so no null pointer is passed on.
    SetStringValue(result, Device_Backend().socialStatus ? Device_Backend().socialStatus : "");
}
STUB(F_FacebookLogin, "ii", result = MakeReal(0))
STUB(F_FacebookGraphRequest, "ssii", result = MakeReal(0))
STUB(F_FacebookDialog, "sii", result = MakeReal(0))
STUB(F_FacebookPostMessage, "sssssss", result = MakeReal(0))
STUB(F_FacebookSendInvite, "ssssi", result = MakeReal(0))

// Phone tiles: exactly one string is right; anything else is named with the builtin's own form.
template <const char* incorrect>
void PhoneTile(ScriptValue& result, int argc, const ScriptValue* args) {
    result = MakeReal(0);
    // The count comes first, so args[0] is not touched when there are no arguments. The kind is
    // compared without conversion: a single number counts as incorrect.
    const bool right = argc == 1 && args[0].Kind() == VALUE_STRING;
    ErrorConsole->Output("%s", right ? kPhoneNotSupported : incorrect);
}
// The text needs a named array because a string literal cannot be a template argument. Pasting the
// builtin's name into the array's name keeps the arrays apart, and the literals join into one,
// such as "incorrect arguments to winphone_tile_title( title )\n".
#define PHONE_TILE(name, form)                                                                               \
    constexpr char kIncorrect##name[] = "incorrect arguments to " form "\n";                                 \
    TARN_BUILTIN(name) {                                                                                     \
        PhoneTile<kIncorrect##name>(result, argc, args);                                                     \
    }
PHONE_TILE(F_TileTitle, "winphone_tile_title( title )")
PHONE_TILE(F_TileBackTitle, "winphone_tile_back_title( title )")
PHONE_TILE(F_TileBackContent, "winphone_tile_back_content( content )")
PHONE_TILE(F_TileBackContentWide, "winphone_tile_back_content_wide( content )")
PHONE_TILE(F_TileFrontImage, "winphone_tile_front_image( filename )")
PHONE_TILE(F_TileFrontImageSmall, "winphone_tile_front_image_small( filename )")
PHONE_TILE(F_TileFrontImageWide, "winphone_tile_front_image_wide( filename )")
PHONE_TILE(F_TileBackImage, "winphone_tile_back_image( filename )")
PHONE_TILE(F_TileBackImageWide, "winphone_tile_back_image_wide( filename )")
PHONE_TILE(F_TileIconImage, "winphone_tile_icon_image( filename )")
PHONE_TILE(F_TileSmallIconImage, "winphone_tile_small_icon_image( filename )")
PHONE_TILE(F_TileSmallBackgroundImage, "winphone_tile_small_background_image( filename )")

TARN_BUILTIN(F_TileNotSupported) {
    // Leaves result untouched, where F_TileWideContent sets 0 before the same line. Neither looks
    // at its arguments.
    ErrorConsole->Output("%s", kPhoneNotSupported);
}

TARN_BUILTIN(F_TileWideContent) {
    result = MakeReal(0);
    ErrorConsole->Output("%s", kPhoneNotSupported);
}

TARN_BUILTIN(F_TileCycleImages) {
    result = MakeReal(0);
    // Only the first argument has to be a string. With ("a.png", 5) the call still counts as
    // correct, and the loop below passes over the 5.
    if (argc >= 1 && argc <= kCycleImagesMax && args[0].Kind() == VALUE_STRING) {
        for (int n = 0; n < argc; ++n)
            if (args[n].Kind() == VALUE_STRING) Tarn_ReadArguments(args + n, 1, "s");
        ErrorConsole->Output("%s", kPhoneNotSupported);
        return;
    }
    ErrorConsole->Output("incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
                         "filename9 )\n");
    // The other tile builtins stop at the console line; this one raises a runtime error as well.
    ShowRuntimeError("Illegal argument count", false);
}

// Power and orientation.
TARN_BUILTIN(F_OsPowersaveEnable) {
    // Read before the hook is tested, so the argument is read with or without a backend.
    const bool enable = GetArgBool(args, 0);
    if (Device_Backend().powerSave) Device_Backend().powerSave(enable);
}

// 0 or less: the orientations the game's options allow (the options hold no orientation settings
// here, so all four); otherwise only the current display orientation, always the first here.
TARN_BUILTIN(F_OsLockOrientation) {
    result = MakeReal(0);
    const bool all = GetArgInt32(args, 0) <= 0;
    // For 0 or -1 this is four times true; for 2 it is true, false, false, false. The array is
    // local, so the hook must not keep its address.
    const bool orientations[4] = {true, all, all, all};
    if (Device_Backend().lockOrientation) Device_Backend().lockOrientation(orientations);
}

TARN_BUILTIN(F_OsIsPaused) {
    result = MakeReal(DeviceServices_IsPaused() ? 1 : 0);
}

// Every console-platform and video name.
TARN_BUILTIN(F_ConsoleNotSupported) {
    // Answers -1 in silence, where the Windows 8 and local notification builtins answer 0 and
    // write a console line.
    result = MakeReal(-1);
}

TARN_BUILTIN(F_Win8NotSupported) {
    result = MakeReal(0);
    ErrorConsole->Output("Windows8 functionality not supported\n");
}

TARN_BUILTIN(F_PushLocalNotification) {
    result = MakeReal(0);
    ErrorConsole->Output("Push notification functionality not supported on this platform\n");
}

TARN_BUILTIN(F_PushNone) {
    result = MakeReal(-1);
}
