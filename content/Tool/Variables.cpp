#include "Tool/Variables.h"

#include <map>
#include <sstream>

#include "Tool/Manifest.h"

namespace {
const char* const kFile = "manifests/variables.txt";

VariableScope ScopeOf(const ManifestRecord& record) {
    const std::string scope = record.Text("scope", "instance");
    if (scope == "instance") return VariableScope::Instance;
    if (scope == "global") return VariableScope::Global;
    if (scope == "builtin") return VariableScope::Builtin;
    if (scope == "builtin-global") return VariableScope::BuiltinGlobal;
    record.Fail("unknown scope \"" + scope + "\" (instance, global, builtin or builtin-global)");
}

VariableKind KindOf(const ManifestRecord& record) {
    const std::string kind = record.Text("kind", "real");
    if (kind == "real") return VariableKind::Real;
    if (kind == "text") return VariableKind::Text;
    if (kind == "any") return VariableKind::Any;
    if (kind == "array") return VariableKind::Array;
    record.Fail("unknown kind \"" + kind + "\" (real, text, any or array)");
}

VariableAsset Read(const ManifestRecord& record) {
    VariableAsset v;
    v.name = record.Name();
    if (!Manifest_IsIdentifier(v.name)) record.Fail("\"" + v.name + "\" is not a name the code can use");
    v.scope = ScopeOf(record);
    v.kind = KindOf(record);
    v.alsoInstance = record.Text("also", "") == "instance";
    if (record.Has("also") && (!v.alsoInstance || v.scope != VariableScope::Global))
        record.Fail("only a global can be also=instance");
    record.CheckAllUsed();
    return v;
}

// The order of the link record: globals, instance names, builtin variables.
int Rank(VariableScope scope) {
    switch (scope) {
    case VariableScope::Global:
        return 0;
    case VariableScope::Instance:
        return 1;
    default:
        return 2;
    }
}

const char* KindName(VariableKind kind) {
    switch (kind) {
    case VariableKind::Real:
        return "Real";
    case VariableKind::Text:
        return "Text";
    case VariableKind::Any:
        return "Any";
    case VariableKind::Array:
        return "Array";
    }
    return "Any";
}

// The tag type of a name: its scope, and for builtin variables whether it is an array.
std::string TagType(const VariableAsset& v) {
    const bool array = v.kind == VariableKind::Array;
    switch (v.scope) {
    case VariableScope::Global:
        return std::string(v.alsoInstance ? "SharedVar" : "GlobalVar") + "<VarKind::" + KindName(v.kind) + ">";
    case VariableScope::Instance:
        return std::string("InstanceVar<VarKind::") + KindName(v.kind) + ">";
    case VariableScope::Builtin:
        return array ? "InstanceBuiltinArray" : "InstanceBuiltin";
    case VariableScope::BuiltinGlobal:
        return array ? "GlobalBuiltinArray" : "GlobalBuiltin";
    }
    return "";
}

const char* NamespaceOf(VariableScope scope) {
    switch (scope) {
    case VariableScope::Global:
        return "g";
    case VariableScope::Instance:
        return "v";
    default:
        return "b";
    }
}
} // namespace

GameVariables Variables_Load(const std::string& contentDir) {
    const std::vector<ManifestRecord> records = Manifest_Read(contentDir + "/" + kFile, kFile);
    std::map<std::string, VariableAsset> byName;
    std::vector<std::string> order; // first appearance
    for (const ManifestRecord& record : records) {
        const VariableAsset v = Read(record);
        const auto found = byName.find(v.name);
        if (found == byName.end()) {
            byName.emplace(v.name, v);
            order.push_back(v.name);
            continue;
        }
        const VariableAsset& earlier = found->second;
        if (earlier.scope != v.scope || earlier.kind != v.kind || earlier.alsoInstance != v.alsoInstance)
            record.Fail("\"" + v.name + "\" is listed before with another scope or kind");
    }
    GameVariables variables;
    for (int rank = 0; rank < 3; ++rank)
        for (const std::string& name : order) {
            VariableAsset v = byName.at(name);
            if (Rank(v.scope) != rank) continue;
            v.record = static_cast<int>(variables.names.size());
            variables.names.push_back(v);
        }
    for (const VariableAsset& v : variables.names) {
        if (v.scope == VariableScope::Global) ++variables.globalCount;
        if (Rank(v.scope) < 2) ++variables.slotCount;
    }
    return variables;
}

std::string Variables_Header(const GameVariables& variables) {
    std::ostringstream out;
    out << "// Made by tarn-content from content/manifests/variables.txt: the game's variables as the\n"
           "// game's code names them, and the link record's variable-name table. Do not edit; change\n"
           "// the manifest.\n#pragma once\n\n#include \"Game/Face/Vars.h\"\n\n";
    out << "#define TARN_GAME_GLOBAL_COUNT " << variables.globalCount << "\n";
    out << "#define TARN_GAME_SLOT_COUNT " << variables.slotCount << "\n";
    out << "#define TARN_GAME_VARIABLE_COUNT " << variables.names.size() << "\n\n";
    out << "// X(name, id): id -1 for a builtin variable, looked up by the runner.\n";
    out << "#define TARN_GAME_VARIABLES(X)";
    for (const VariableAsset& v : variables.names)
        out << " \\\n    X(\"" << v.name << "\", " << (Rank(v.scope) < 2 ? 0 : -1) << ")";
    out << "\n\n// X(name, instance): the builtin variables, 1 for an instance's, 0 for the game's.\n";
    out << "#define TARN_GAME_BUILTIN_VARIABLES(X)";
    for (const VariableAsset& v : variables.names)
        if (Rank(v.scope) == 2) out << " \\\n    X(" << v.name << ", " << (v.scope == VariableScope::Builtin ? 1 : 0) << ")";
    out << "\n\n";
    for (const char* ns : {"g", "v", "b"}) {
        out << "namespace game::" << ns << " {\n";
        for (const VariableAsset& v : variables.names)
            if (std::string(NamespaceOf(v.scope)) == ns)
                out << "inline constexpr " << TagType(v) << " " << v.name << "{" << v.record << "};\n";
        out << "} // namespace game::" << ns << "\n\n";
    }
    return out.str();
}
