// Base64, the MD5 and SHA-1 digests of texts (as UTF-8 bytes or as UTF-16 code units) and of files,
// and the analytics events handed to the back end.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Utf8.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Digest.h"

namespace {
// The size of the stack buffer in DigestSaveFile, so a large save file is not held whole in
// memory. The piece size does not alter a digest: 5000 bytes go in as 2048, 2048 and 904.
constexpr size_t kFilePiece = 2048;

// Either digest behind one face: fed in pieces, then its text.
struct MD5Digest {
    MD5Context context;
    MD5Digest() { MD5_Init(context); }
    void Feed(const void* bytes, size_t count) { MD5_Update(context, bytes, count); }
    // Closes the context before its text is read, so call it once, after the last Feed.
    std::string Text() {
        MD5_Final(context);
        char text[kMD5TextSize];
        MD5_HexText(context, text);
        return text;
    }
};

// Offers the same Feed and Text as MD5Digest without a common base, because the templates below
// bind to either type by those names.
struct SHA1Digest {
    SHA1Context context;
    SHA1Digest() { SHA1_Reset(context); }
    void Feed(const void* bytes, size_t count) { SHA1_Input(context, bytes, count); }
    std::string Text() {
        SHA1_Result(context);
        char text[kSHA1TextSize];
        SHA1_HexText(context, text);
        return text;
    }
};

// Turns a null text into an empty one, so that strlen and the UTF-8 loop have a string to walk.
const char* TextOf(const ArgumentText& text) {
    return text.Get() ? text.Get() : "";
}

// Each character as one 16-bit code, low byte first.
std::vector<uint8_t> Utf16Units(const char* text) {
    std::vector<uint8_t> units;
    for (const char* p = text; *p;) {
        // The decoder moves p past the character it reads; the loop has no step of its own.
        const uint16_t code = Utf8_DecodeChar(p);
        // The code 00E9 gives the bytes E9 00, and 20AC gives AC 20.
        units.push_back(static_cast<uint8_t>(code));
        units.push_back(static_cast<uint8_t>(code >> 8));
    }
    return units;
}

// Digests argument 0 without its closing zero. "ab" feeds 61 62, or 61 00 62 00 when unicode is
// set, so the two forms give different digests. An empty text feeds no bytes and still gets a
// digest.
template <class Digest>
void DigestText(ScriptValue& result, const ScriptValue* args, bool unicode) {
    const ArgumentText text(args, 0);
    Digest digest;
    if (unicode) {
        const std::vector<uint8_t> units = Utf16Units(TextOf(text));
        digest.Feed(units.data(), units.size());
    } else {
        digest.Feed(TextOf(text), std::strlen(TextOf(text)));
    }
    SetStringValue(result, digest.Text().c_str());
}

// A save-folder file in pieces until its length is used up or a read gives nothing.
template <class Digest>
bool DigestSaveFile(Digest& digest, const char* name) {
    const FilePtr file = OpenFileUTF8(MapSavePath(name).c_str(), "rb");
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    long left = std::ftell(file.get());
    // ftell answers -1 on failure, which is caught here before left is used as a size. The rewind
    // is needed because measuring left the position at the end.
    if (left < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    uint8_t piece[kFilePiece];
    while (left > 0) {
        const size_t read =
            std::fread(piece, 1, std::min<size_t>(sizeof piece, static_cast<size_t>(left)), file.get());
        // If the file ends before its measured length, left stops falling, and without this break
        // the loop would not end.
        if (read == 0) break;
        digest.Feed(piece, read);
        left -= static_cast<long>(read);
    }
    return true;
}

// The save folder's file, else the program folder's; "" when in neither or unreadable.
template <class Digest>
void DigestFile(ScriptValue& result, const ScriptValue* args) {
    const ArgumentText text(args, 0);
    const char* name = TextOf(text);
    Digest digest;
    // Separates an empty save file, which counts as read and gets the digest of no bytes, from a
    // file that could not be read, which gives "".
    bool read = false;
    // Existence alone picks the folder: a save file that exists but cannot be opened gives "", and
    // the program folder is not tried.
    if (FileExistsSave(name)) {
        read = DigestSaveFile(digest, name);
    } else if (FileExistsBundle(name)) {
        size_t length = 0;
        if (const MemBlock bytes = LoadFileFromBundle(name, length)) {
            digest.Feed(bytes.get(), length);
            read = true;
        }
    }
    SetStringValue(result, read ? digest.Text().c_str() : "");
}
} // namespace

TARN_BUILTIN(F_Base64Encode) {
    const ArgumentText text(args, 0);
    const size_t n = std::strlen(TextOf(text));
    std::string encoded(Base64_EncodedSize(n), '\0');
    Base64_Encode(TextOf(text), n, encoded.data());
    SetStringValue(result, encoded.c_str());
}

// The decoded bytes end at the first zero byte.
TARN_BUILTIN(F_Base64Decode) {
    const ArgumentText text(args, 0);
    // Four characters carry three bytes, and 4 more are added as room: 8 characters give a buffer
    // of 10 for at most 6 bytes. The zero fill ends the text after the decoded bytes.
    const size_t size = std::strlen(TextOf(text)) * 3 / 4 + 4;
    std::string decoded(size, '\0');
    Base64_Decode(TextOf(text), static_cast<int>(size), decoded.data(), true);
    SetStringValue(result, decoded.c_str());
}

TARN_BUILTIN(F_Md5StringUtf8) {
    DigestText<MD5Digest>(result, args, false);
}

TARN_BUILTIN(F_Md5StringUnicode) {
    DigestText<MD5Digest>(result, args, true);
}

TARN_BUILTIN(F_Md5File) {
    DigestFile<MD5Digest>(result, args);
}

TARN_BUILTIN(F_Sha1StringUtf8) {
    DigestText<SHA1Digest>(result, args, false);
}

TARN_BUILTIN(F_Sha1StringUnicode) {
    DigestText<SHA1Digest>(result, args, true);
}

TARN_BUILTIN(F_Sha1File) {
    DigestFile<SHA1Digest>(result, args);
}

TARN_BUILTIN(F_AnalyticsEvent) {
    const ArgumentText name(args, 0);
    if (Device_Backend().analyticsEvent) Device_Backend().analyticsEvent(TextOf(name));
}

// The name, then (key string, value real) pairs; an odd trailing argument is ignored. One malformed
// pair is reported once, after all were looked at, and nothing reaches the back end.
TARN_BUILTIN(F_AnalyticsEventExt) {
    const ArgumentText name(args, 0);
    std::vector<std::string> keys;
    std::vector<double> values;
    bool malformed = false;
    // Five arguments make two pairs, at 1 and 2, then at 3 and 4. Four make one pair, and a name
    // alone makes none.
    for (int i = 0; i < (argc - 1) / 2; ++i) {
        const ScriptValue& key = args[2 * i + 1];
        const ScriptValue& value = args[2 * i + 2];
        if (key.Kind() != VALUE_STRING || value.Kind() != VALUE_REAL) {
            malformed = true;
            // Skipping both pushes keeps keys and values the same length, so one index serves both
            // later.
            continue;
        }
        // The ArgumentText is a temporary that ends with this statement, so the key is copied into
        // a string that stays.
        keys.emplace_back(TextOf(ArgumentText(args, 2 * i + 1)));
        values.push_back(GetArgReal(args, 2 * i + 2));
    }
    if (malformed) return ShowError("malformed analytics parameter must be string, number pair", false);
    const DeviceBackend& backend = Device_Backend();
    if (keys.empty()) {
        if (backend.analyticsEvent) backend.analyticsEvent(TextOf(name));
        return;
    }
    // Built only once keys is complete, because growing keys could move its strings and leave
    // these pointers stale. Both vectors must live until the hook returns.
    std::vector<AnalyticsParameter> parameters;
    for (size_t i = 0; i < keys.size(); ++i)
        parameters.push_back({keys[i].c_str(), values[i]});
    if (backend.analyticsEventParameters)
        backend.analyticsEventParameters(TextOf(name), static_cast<int>(parameters.size()),
                                         parameters.data());
}

namespace {
constexpr BuiltinRow kDigests[] = {
    {"base64_encode", F_Base64Encode, 1, false},
    {"base64_decode", F_Base64Decode, 1, false},
    {"md5_string_utf8", F_Md5StringUtf8, 1, false},
    {"md5_string_unicode", F_Md5StringUnicode, 1, false},
    {"md5_file", F_Md5File, 1, false},
    {"sha1_string_utf8", F_Sha1StringUtf8, 1, false},
    {"sha1_string_unicode", F_Sha1StringUnicode, 1, false},
    {"sha1_file", F_Sha1File, 1, false},
};

// The count -1 goes with the builtin that works out its pairs from argc.
constexpr BuiltinRow kAnalytics[] = {
    {"analytics_event", F_AnalyticsEvent, 1, false},
    {"analytics_event_ext", F_AnalyticsEventExt, -1, false},
};
} // namespace

const DeviceFamily kDigestFamily = Family("base64 and digests", kDigests);
const DeviceFamily kAnalyticsFamily = Family("analytics", kAnalytics);
