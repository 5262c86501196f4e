// The background builtins: queries, and backgrounds made at run time from grabs, colours,
// gradients, image files and downloads, copied, saved and deleted.
#include <iterator>

#include "Files/Base/Console.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Function/Function_ResourceDownload.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Surface/Surface_Main.h"

namespace {
// Callers must test the pointer, since an index that names no background gives null.
CBackground* BackgroundArgument(const ScriptValue* args, int n = 0) {
    return Background_Get(GetArgInt32(args, n));
}

// The creators take one more argument, preload, than they are registered with.
bool Preload(int argc, const ScriptValue* args, int registered, bool otherwise) {
    // The registered count doubles as the position of the extra argument. For
    // background_create_colour it is 3: a call with four arguments has argc 4 > 3 and reads
    // args[3], while a call with three never touches args[3] and takes the default. Zero and
    // negative numbers both mean no preload.
    return argc > registered ? GetArgInt32(args, registered) > 0 : otherwise;
}

// Every getter built on this answers -1 for a missing background, which includes the flag getters:
// they give 1, 0 or -1, so a script that tests only for non-zero takes a missing background for a
// set flag.
template <typename Read>
void AnswerBackground(ScriptValue& result, const ScriptValue* args, Read&& read) {
    Resource_Answer(result, BackgroundArgument(args), -1, read);
}

RESOURCE_BUILTIN(F_BackgroundExists) {
    result = Resource_Truth(Background_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_BackgroundGetName) {
    result = MakeString(Background_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_BackgroundGetWidth) {
    AnswerBackground(result, args, [](const CBackground& b) { return b.GetWidth(); });
}

RESOURCE_BUILTIN(F_BackgroundGetHeight) {
    AnswerBackground(result, args, [](const CBackground& b) { return b.GetHeight(); });
}

// The member is a template argument, so each flag gets a function of its own with the plain
// builtin signature, which a table row can hold.
template <bool CBackground::*Field>
RESOURCE_BUILTIN(F_BackgroundGetFlag) {
    AnswerBackground(result, args, [](const CBackground& b) { return b.*Field ? 1 : 0; });
}

// Nothing is reported and nothing changes when either of the two backgrounds is missing.
RESOURCE_BUILTIN(F_BackgroundSetAlphaFromBackground) {
    CBackground* destination = BackgroundArgument(args, 0);
    const CBackground* source = BackgroundArgument(args, 1);
    if (destination && source) destination->SetAlphaFromBackground(*source);
}

// A new background from a grab; its index is the result whatever the grab yields.
void CreateFromGrab(ScriptValue& result, const MemPtr<TBitmap>& image, bool removeBackground, bool smooth,
                    bool preload) {
    // The slot is taken before the image is looked at. After a failed grab the script therefore
    // still holds a valid index, to a background that was given no picture, and has to delete it
    // like any other.
    const int index = Background_New();
    result = MakeReal(index);
    if (image) Background_Get(index)->CreateFromBitmap(*image, removeBackground, smooth, preload, !removeBackground);
}

RESOURCE_BUILTIN(F_BackgroundCreateFromScreen) {
    const MemPtr<TBitmap> image =
        GR_D3D_ScreenGrab(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3));
    // Preload defaults to false here, whereas the surface version and the other creators default
    // to true.
    CreateFromGrab(result, image, GetArgInt32(args, 4) > 0, GetArgInt32(args, 5) > 0, Preload(argc, args, 6, false));
}

RESOURCE_BUILTIN(F_BackgroundCreateFromSurface) {
    // The surface index comes first and moves the rest along by one compared with the screen grab:
    // the rectangle is in arguments 1 to 4, the two switches in 5 and 6, and the optional preload
    // in 7.
    const MemPtr<TBitmap> image = Surface_GetBitmap(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                                                    GetArgInt32(args, 3), GetArgInt32(args, 4));
    CreateFromGrab(result, image, GetArgBool(args, 5), GetArgBool(args, 6), Preload(argc, args, 7, true));
}

RESOURCE_BUILTIN(F_BackgroundCreateColour) {
    const int index = Background_New();
    // The colour is read as a signed integer and then cast, which keeps the bit pattern: -1
    // becomes 0xFFFFFFFF.
    Background_Get(index)->CreateColour(GetArgInt32(args, 0), GetArgInt32(args, 1),
                                        static_cast<uint32_t>(GetArgInt32(args, 2)), Preload(argc, args, 3, true));
    result = MakeReal(index);
}

RESOURCE_BUILTIN(F_BackgroundCreateGradient) {
    // As with the plain colour, the new index is the answer whatever CreateGradient does, because
    // its outcome is not looked at here.
    const int index = Background_New();
    Background_Get(index)->CreateGradient(GetArgInt32(args, 0), GetArgInt32(args, 1),
                                          static_cast<uint32_t>(GetArgInt32(args, 2)),
                                          static_cast<uint32_t>(GetArgInt32(args, 3)), GetArgInt32(args, 4),
                                          Preload(argc, args, 5, true));
    result = MakeReal(index);
}

bool FillBackground(const ImageDownload& download, const uint32_t* pixels, int width, int height) {
    CBackground* background = Background_Get(download.index);
    // The background may have been deleted, or its slot given to another, while the request ran.
    // The stored pointer is only compared with the slot's present occupant and never followed,
    // because it may point to freed memory by now.
    if (!background || background != download.asset) return false;
    return background->LoadFromImageData(pixels, width, height, download.removeBackground, download.smooth,
                                         download.preload, !download.removeBackground);
}

void DownloadInto(int index, const char* url, const BackgroundFileOptions& o) {
    // The values follow the member order of ImageDownload, so a member added or moved there must
    // be matched here. A background has one frame and no use for precise or the origin, hence 1,
    // false, 0 and 0. CompleteImage puts the URL in place of the %s.
    Resource_StartDownload(url, {index, Background_Get(index), FillBackground,
                                 "Failed to decode background data in %s\n", 1, false, o.removeBackground, o.smooth,
                                 o.preload, 0, 0});
}

// (name, removeback, smooth[, preload]) from argument `first` on.
BackgroundFileOptions FileOptions(int argc, const ScriptValue* args, int first) {
    // For background_add `first` is 0, so the switches are arguments 1 and 2 and preload is 3. For
    // background_replace it is 1, which gives 2, 3 and 4. In both, first + 3 equals the registered
    // argument count, as Preload needs.
    return {GetArgBool(args, first + 1), GetArgBool(args, first + 2), Preload(argc, args, first + 3, true)};
}

RESOURCE_BUILTIN(F_BackgroundAdd) {
    const ArgumentText name(args, 0);
    const BackgroundFileOptions options = FileOptions(argc, args, 0);
    if (Resource_IsUrl(name.Get())) {
        // The slot must exist before the request starts, because the download records both its
        // index and its pointer. The script gets the index at once, and the picture follows when
        // the request ends.
        const int index = Background_New();
        DownloadInto(index, name.Get(), options);
        result = MakeReal(index);
        return;
    }
    result = MakeReal(Background_Add(name.Get(), options));
}

RESOURCE_BUILTIN(F_BackgroundReplace) {
    const int index = GetArgInt32(args, 0);
    const ArgumentText name(args, 1);
    const BackgroundFileOptions options = FileOptions(argc, args, 1);
    // This check stands before the URL test, so no request is started for a background that does
    // not exist.
    if (!Background_Exists(index)) {
        ShowRuntimeError("Trying to replace non-existing background.", false);
        result = MakeReal(0);
        return;
    }
    if (Resource_IsUrl(name.Get())) {
        DownloadInto(index, name.Get(), options);
        // A started download answers 0, the same as a missing background; only the file branch
        // below can answer 1. For a URL the script has to wait for the asynchronous event.
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Background_Replace(index, name.Get(), options));
}

RESOURCE_BUILTIN(F_BackgroundDelete) {
    const int index = GetArgInt32(args, 0);
    if (!Background_Exists(index)) {
        ShowRuntimeError("Trying to delete non-existing background.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Background_Delete(index));
}

RESOURCE_BUILTIN(F_BackgroundDuplicate) {
    const int index = GetArgInt32(args, 0);
    if (!Background_Exists(index)) {
        ShowRuntimeError("Trying to duplicate non-existing background.", false);
        // The answer here is an index, so failure is -1. In background_delete, which answers yes
        // or no, failure is 0.
        result = MakeReal(-1);
        return;
    }
    result = MakeReal(Background_Duplicate(index));
}

RESOURCE_BUILTIN(F_BackgroundAssign) {
    if (!Background_Assign(GetArgInt32(args, 0), GetArgInt32(args, 1)))
        ShowRuntimeError("Error assigning a background.", false);
}

RESOURCE_BUILTIN(F_BackgroundSave) {
    const CBackground* background = BackgroundArgument(args);
    const ArgumentText name(args, 1);
    // A missing name gives the same report as a missing background.
    if (!background || !name.Get()) {
        ShowRuntimeError("Trying to save non-existing background bitmap.", false);
        return;
    }
    const CBitmap32* bitmap = background->Bitmap();
    // A background can exist without pixels, for instance while its download is still under way.
    // That goes to the error console and not through ShowRuntimeError.
    if (!bitmap || !bitmap->IsValid()) {
        ErrorConsole->Output("background_save() failed - no bitmap data available\n");
        return;
    }
    Resource_SaveBitmap(name.Get(), *bitmap);
}

// The number in each row is the argument count. For the creators, background_add and
// background_replace it must agree with the count handed to Preload: raise one alone and the
// optional argument is read from the wrong place or ignored. Several names share a handler, such
// as the color and colour spellings.
constexpr BuiltinRow kBackgroundRows[] = {
    {"background_exists", F_BackgroundExists, 1, false},
    {"background_get_name", F_BackgroundGetName, 1, false},
    {"background_name", F_BackgroundGetName, 1, false},
    {"background_get_width", F_BackgroundGetWidth, 1, false},
    {"background_get_height", F_BackgroundGetHeight, 1, false},
    {"background_get_transparent", F_BackgroundGetFlag<&CBackground::transparent>, 1, false},
    {"background_get_smooth", F_BackgroundGetFlag<&CBackground::smooth>, 1, false},
    {"background_get_preload", F_BackgroundGetFlag<&CBackground::preload>, 1, false},
    {"background_set_alpha_from_background", F_BackgroundSetAlphaFromBackground, 2, true},
    {"background_create_from_screen", F_BackgroundCreateFromScreen, 6, true},
    {"background_create_from_surface", F_BackgroundCreateFromSurface, 7, true},
    {"background_create_color", F_BackgroundCreateColour, 3, true},
    {"background_create_colour", F_BackgroundCreateColour, 3, true},
    {"background_create_gradient", F_BackgroundCreateGradient, 5, true},
    {"background_add", F_BackgroundAdd, 3, true},
    {"background_replace", F_BackgroundReplace, 4, true},
    {"background_delete", F_BackgroundDelete, 1, true},
    {"background_duplicate", F_BackgroundDuplicate, 1, true},
    {"background_assign", F_BackgroundAssign, 2, true},
    {"background_save", F_BackgroundSave, 2, true},
    {"background_add_background", F_ResourceUnsupported, 1, true},
    {"background_replace_background", F_ResourceUnsupported, 2, true},
};
} // namespace

// The handlers and their table are local to this source file, so this call is the only way they
// reach the function table.
void Resource_AddBackgroundFunctions() {
    Function_AddRows(kBackgroundRows);
}
