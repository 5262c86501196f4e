// The room record. The room table needs only a record it can hold, copy and free; the room's
// fields, its loading from the ROOM record and its copies come with the rooms themselves.
#pragma once

#include "Files/Runner/Runner_AssetTable.h"

class CRoom : public AssetRecordRef {};
