// url_encode: a text made fit to stand in a web address. The 70 safe characters (letters, digits and
// ! ' ( ) * - . _) pass; every other character below code 256 becomes "%" and two upper-case hex
// digits of its code (not of its UTF-8 bytes); a character of code 256 or more becomes the escapes
// of its UTF-8 bytes. A number is encoded in its string form (1.5 as "1.50").
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value url_encode(const Value& text);

} // namespace game
