// The sprite record, as far as the sprite table needs it; frames, masks and textures come with the
// sprites themselves.
#pragma once

#include "Files/Runner/Runner_AssetTable.h"

class CSprite : public AssetRecordRef {};
