// The machine-bound map files: the map's JSON text and its NUL in base64, after this machine's
// 80-character signature, in a file of the save folder or in a buffer. Data shorter than the
// signature, of another machine, or whose payload does not decode to a JSON object loads no map.
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_DsBuiltins.h"
#include "Files/Function/Function_Json.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_DsSecure.h"

namespace {
// The signature, then the base64 of the map's JSON text with its NUL ("{ }" for no map).
std::string SecureText(int map) {
    std::string json;
    if (!DsMap_EncodeJson(map, json)) json = "{ }";
    std::string text = DsMapSecure_MakeSignature();
    const size_t signature = text.size();
    text.resize(signature + Base64_EncodedSize(json.size() + 1));
    Base64_Encode(json.c_str(), json.size() + 1, text.data() + signature);
    text.resize(signature + std::strlen(text.c_str() + signature));
    return text;
}

// The map of signed data: -1 for data shorter than the signature or signed on another machine.
int LoadSecure(const char* data, size_t size) {
    if (size < kDsSecureSignatureLength || !DsMapSecure_CheckSignature(data)) return -1;
    const std::string payload(data + kDsSecureSignatureLength, size - kDsSecureSignatureLength);
    std::vector<char> json(payload.size() * 3 / 4 + 4, '\0');
    Base64_Decode(payload.c_str(), static_cast<int>(json.size()), json.data(), true);
    return DsMap_DecodeJson(json.data(), -1);
}
} // namespace

DS_BUILTIN(F_DsMapSecureSave) {
    result = MakeReal(0);
    const int map = GetArgInt32(args, 0);
    const ArgumentText name(args, 1);
    const std::string text = SecureText(map);
    SaveFile(name.Get(), text.data(), text.size());
}

DS_BUILTIN(F_DsMapSecureSaveBuffer) {
    const int map = GetArgInt32(args, 0);
    const int buffer = GetArgInt32(args, 1);
    ScopedValue text(MakeString(SecureText(map).c_str()));
    result = MakeReal(Buffer_Write(buffer, kBufferText, *text));
}

DS_BUILTIN(F_DsMapSecureLoad) {
    const ArgumentText name(args, 0);
    size_t size = 0;
    const MemBlock data = LoadFileFromSave(name.Get(), size);
    result = MakeReal(data ? LoadSecure(reinterpret_cast<const char*>(data.get()), size) : -1);
}

// From the buffer's position to its end (a wrap buffer is not read round).
DS_BUILTIN(F_DsMapSecureLoadBuffer) {
    result = MakeReal(-1);
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, 0));
    if (!buffer) return;
    const int32_t available = buffer->Size() - buffer->Position();
    if (available < static_cast<int32_t>(kDsSecureSignatureLength)) return;
    std::vector<char> data(static_cast<size_t>(available));
    const size_t read = buffer->ReadBytes(data.data(), 1, data.size());
    result = MakeReal(LoadSecure(data.data(), read));
}
