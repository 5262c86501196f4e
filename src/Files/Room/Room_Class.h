// The room record. The room table needs only a record it can hold, copy and free; the running
// room's size (which motion reads) and instance lists are here; the room's other fields, its loading
// from the ROOM record and its copies come with the rooms themselves.
#pragma once

#include <cstdint>

#include "Files/Room/Room_InstanceList.h"
#include "Files/Runner/Runner_AssetTable.h"

class CRoom : public AssetRecordRef {
public:
    int32_t width = 640; // pixels
    int32_t height = 480;
    InstanceList active;      // ascending depth from head to tail
    InstanceList deactivated; // in the order of deactivation
};
