// Opening URLs and files: a text without a scheme (no ':' or a drive letter) names a file of the
// save folder or the program folder, opened as a "file:" URL.
#include <strings.h>

#include <cstring>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/Function/Win32/Tarn_FunctionsM.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
constexpr size_t kFileURLSize = 1024;

// No ':' at all, or the first one is the second character.
bool IsFileName(const char* text) {
    const char* colon = std::strchr(text, ':');
    return !colon || colon == text + 1;
}

void UrlOpen(ScriptValue& result, int argc, const ScriptValue* args) {
    result = MakeReal(0);
    if (argc != 1) return ShowRuntimeError("Illegal argument count", false);
    if (args[0].Kind() != VALUE_STRING) return ShowRuntimeError("Illegal argument type", false);
    const char* text = args[0].str && args[0].str->text ? args[0].str->text : "";
    if (IsFileName(text)) {
        const std::string path = MapExistingPath(text);
        if (path.empty())
            return ShowRuntimeError("Protocol missing from URL. Should start with http, https, mailto etc or "
                                    "reference a saved or included file.",
                                    false);
        // The path is absolute: "file:/" and the path without its own leading '/'.
        const std::string url = "file:/" + path.substr(path.starts_with('/') ? 1 : 0);
        if (url.size() < kFileURLSize) {
            result = MakeReal(OpenURL(url.c_str(), true));
            return;
        }
    }
    if (strncasecmp(text, "file:/", 6) == 0) return ShowRuntimeError("file URI protocol not support.", false);
    result = MakeReal(OpenURL(text));
}
} // namespace

TARN_BUILTIN(F_UrlOpen) {
    UrlOpen(result, argc, args);
}

// "_ext" and "_full": the first argument only.
TARN_BUILTIN(F_UrlOpenFirst) {
    UrlOpen(result, argc > 0 ? 1 : argc, args);
}

TARN_BUILTIN(F_UrlGetDomain) {
    SetStringValue(result, "localhost");
}

namespace {
constexpr BuiltinRow kUrls[] = {
    {"Tarn_OpenURL", F_UrlOpen, 1, false},           {"Tarn_OpenURL_ext", F_UrlOpenFirst, 2, false},
    {"Tarn_OpenURL_full", F_UrlOpenFirst, 3, false}, {"url_open", F_UrlOpen, 1, false},
    {"url_open_ext", F_UrlOpenFirst, 2, false},      {"url_open_full", F_UrlOpenFirst, 3, false},
    {"url_get_domain", F_UrlGetDomain, 1, false},
};
} // namespace

const DeviceFamily kUrlFamily = Family("URLs", kUrls);
