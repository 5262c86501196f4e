// The game's variable names (manifests/variables.txt) and the header the game's code reaches them
// through. One record per name:
//
//     moedas       scope=global              a global of the game
//     pad          scope=global also=instance a global that is also an instance variable
//     hsp                                    an instance variable (the default scope)
//     x            scope=builtin             a builtin variable of the instance
//     room         scope=builtin-global      a builtin variable of the game
//
// and "kind=real|text|any|array" (real by default): a hint for the code's types, never a change of
// meaning. The same name may stand in several places of the file (each area lists what it uses)
// when the records agree. The names get their slots in the order the link record gives them:
// the globals first, then the instance variables, each in file order; the builtin variables follow
// with no slot of their own.
#pragma once

#include <string>
#include <vector>

enum class VariableScope { Global, Instance, Builtin, BuiltinGlobal };
enum class VariableKind { Real, Text, Any, Array };

struct VariableAsset {
    std::string name;
    VariableScope scope = VariableScope::Instance;
    VariableKind kind = VariableKind::Real;
    bool alsoInstance = false; // a global that instances also use
    int record = -1;           // its place in the link record's table (the slot, for slot names)
};

struct GameVariables {
    std::vector<VariableAsset> names; // in record order
    int globalCount = 0;              // the records below this are the globals
    int slotCount = 0;                // and below this the slot names (globals, then instances)
};

// Reads and orders the manifest; a conflict between two records of one name, an unknown scope or
// kind, or a name that is not an identifier ends the build with the file and line.
GameVariables Variables_Load(const std::string& contentDir);
// GameVars.h: the slot tags of the game's code and the link record's variable-name table.
std::string Variables_Header(const GameVariables& variables);
