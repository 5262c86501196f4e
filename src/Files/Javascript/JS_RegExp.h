// RegExp objects over PCRE (8-bit, compiled without the UTF-8 option, so "." is one byte and every
// position, "index" and "lastIndex" included, is a byte offset into the UTF-8 text): the
// constructor (calling it constructs), RegExp.prototype's exec, test and toString, and the match
// loop they share with the string pattern methods.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_RegExp_call);
JS_BUILTIN(F_RegExp_construct);
JS_BUILTIN(F_RegExpProto_exec);
JS_BUILTIN(F_RegExpProto_test);
JS_BUILTIN(F_RegExpProto_toString);

bool JS_IsRegExp(const TNObjectBase* object);

// The text of a PCRE error the match loops write to the debug console: exec, test and replace
// spell the unknown one "unkown", search "unknown".
enum class JSPcreErrorSpelling { kMatchLoop, kSearch };

// The first match at or after offset start, trying each byte from there while 0 <= start <= len:
// the pair count (>= 0, vector filled) or -1 (no match, or a PCRE error whose line is written).
// A no-match answer ends the search when the pattern has no \G and no backtracking verb, since
// PCRE has then tried every later start itself.
int JS_RegExpSearch(TNObjectBase* regExp, const char* text, int len, int start, int* vector, int size,
                    JSPcreErrorSpelling spelling);
// "global" as a boolean and "lastIndex" as an int32 (0 when absent).
bool JS_RegExpIsGlobal(TNObjectBase* regExp);
int JS_RegExpLastIndex(TNObjectBase* regExp);
// The byte length of a string value's text (its record's count, not a scan).
int JS_TextLength(const ScriptValue& text);
// The number of capture groups of the pattern (0 without one).
int JS_RegExpCaptureCount(TNObjectBase* regExp);

// ObjectRuntimeServices::freeRegularExpression.
void JS_FreeRegularExpression(void* compiledPattern, void* patternStudy);
