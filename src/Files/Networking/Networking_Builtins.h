// The "network_" builtins: sockets and servers named by their slot in the network slot table.
#pragma once

#include "Files/Code/Code_Value.h"

class CInstance;

#define NETWORK_BUILTIN(name) void name(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args)

NETWORK_BUILTIN(F_NETWORK_Create_Socket);
NETWORK_BUILTIN(F_NETWORK_Create_Socket_Ext);
NETWORK_BUILTIN(F_NETWORK_Create_Server);
NETWORK_BUILTIN(F_NETWORK_Create_Server_Raw);
NETWORK_BUILTIN(F_NETWORK_Connect);
NETWORK_BUILTIN(F_NETWORK_Connect_Raw);
NETWORK_BUILTIN(F_NETWORK_Send_Packet);
NETWORK_BUILTIN(F_NETWORK_Send_Raw);
NETWORK_BUILTIN(F_NETWORK_Send_Broadcast);
NETWORK_BUILTIN(F_NETWORK_Send_UDP);
NETWORK_BUILTIN(F_NETWORK_Send_UDP_Raw);
NETWORK_BUILTIN(F_NETWORK_Resolve);
NETWORK_BUILTIN(F_NETWORK_Destroy);
NETWORK_BUILTIN(F_NETWORK_Set_Timeout);
NETWORK_BUILTIN(F_NETWORK_Set_Config);

#undef NETWORK_BUILTIN
