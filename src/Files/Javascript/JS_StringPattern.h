// String.prototype's pattern methods: match, search, replace and split, with a RegExp (matched by
// PCRE) or a plain text. Unlike the other String methods they count in bytes of the UTF-8 text:
// search answers a byte offset, a replacement function gets one, and the empty separator splits
// between bytes.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_StringProto_match);
JS_BUILTIN(F_StringProto_search);
JS_BUILTIN(F_StringProto_replace);
JS_BUILTIN(F_StringProto_split);
