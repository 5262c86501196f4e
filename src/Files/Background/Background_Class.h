// The background record, as far as the background table needs it.
#pragma once

#include "Files/Runner/Runner_AssetTable.h"

class CBackground : public AssetRecordRef {};
