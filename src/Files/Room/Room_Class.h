// The room record. The room table needs only a record it can hold, copy and free; the running
// room's instance lists are here; the room's other fields, its loading from the ROOM record and its
// copies come with the rooms themselves.
#pragma once

#include "Files/Room/Room_InstanceList.h"
#include "Files/Runner/Runner_AssetTable.h"

class CRoom : public AssetRecordRef {
public:
    InstanceList active;      // ascending depth from head to tail
    InstanceList deactivated; // in the order of deactivation
};
