// The font record, as far as the font table needs it; glyphs and textures come with the fonts.
#pragma once

#include "Files/Runner/Runner_AssetTable.h"

class CFontCV : public AssetRecordRef {};
