/*
 * Fills the builtin-variable table area by area; a variable's id is its position, so moving one of
 * these calls renumbers the variables after it.
 */
#include "Files/Variable/Variable_BuiltInTable.h"

#include "Files/Variable/Variable_Accessors.h"

void Variable_BuiltIn_Init() {
    Variable_BuiltIn_Reset();
    Variable_BuiltIn_InitInstance();
    Variable_BuiltIn_InitGlobal();
}

void Variable_BuiltIn_InitInstance() {
    Variable_AddInstanceVariables();
    Variable_AddEventMapVariables();
    Variable_AddPhysicsVariables();
    Variable_AddInstanceRunVariables();
}

void Variable_BuiltIn_InitGlobal() {
    // Takes the current entry count as the first global id, so it must run after the last instance
    // variable and before the first global one.
    Variable_BuiltIn_BeginGlobals();
    Variable_AddScriptVariables();
    Variable_AddRunVariables();
    Variable_AddRoomVariables();
    Variable_AddInputVariables();
    Variable_AddDisplayVariables();
    Variable_AddClockVariables();
    Variable_AddEventVariables();
    Variable_AddErrorVariables();
    Variable_AddSurfaceVariables();
    InitOSVariables();
}
