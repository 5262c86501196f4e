#include "Files/Support/Support_Json.h"

#include <json-c/json.h>
#include <json-c/printbuf.h>
#include <locale.h>
#include <stdlib.h>
#include <strings.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "Platform/MemoryManager.h"

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

enum State : int32_t {
    kEatWhitespace = 0,
    kStart = 1,
    kFinish = 2,
    kNull = 3,
    kCommentStart = 4,
    kComment = 5,
    kLineComment = 6,
    kCommentEnd = 7,
    kString = 8,
    kStringEscape = 9,
    kUnicodeEscape = 10,
    kBoolean = 11,
    kNumber = 12,
    kArray = 13,
    kArrayAdd = 14,
    kArraySeparator = 15,
    kMemberStart = 16,
    kMemberName = 17,
    kMemberNameEnd = 18,
    kMemberValue = 19,
    kMemberAdd = 20,
    kMemberSeparator = 21,
};

// What a state did with the current character.
enum class Step {
    Redo,    // run the (possibly other) state again on the same character
    Advance, // step over the character
    Moved,   // the state moved the read position itself: read the character there
    End,     // a scanning state stepped over the terminating NUL: the parse ends
    Stop,    // an error on the current character, or a complete value at the top
    StopRun, // an error in a run that the current character only ended
};

void ResetLevel(JsonLevel& level) {
    json_object_put(level.current);
    level.current = nullptr;
    level.memberName = nullptr;
    level.state = kEatWhitespace;
    level.savedState = kStart;
}

// The name is copied into the level: short ones into the level itself, others into a block that
// grows as names need and is kept.
void SetMemberName(JsonLevel& level, const char* name, int32_t length) {
    if (length < static_cast<int32_t>(sizeof level.shortName)) {
        std::memcpy(level.shortName, name, static_cast<size_t>(length) + 1);
        level.memberName = level.shortName;
        return;
    }
    if (length >= level.nameCapacity) {
        const int32_t capacity = length + 1 > 32 ? length + 1 : 32;
        void* grown = std::realloc(level.nameBlock, static_cast<size_t>(capacity));
        if (!grown) MemoryManager_OutOfMemory(static_cast<size_t>(capacity));
        level.nameBlock = static_cast<char*>(grown);
        level.nameCapacity = capacity;
    }
    std::memcpy(level.nameBlock, name, static_cast<size_t>(length) + 1);
    level.memberName = level.nameBlock;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r'); // tab, line feed, vertical tab, form feed, return
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

int HexDigit(uint32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1; // upper-case digits are refused
}

// 1 byte below 0x80, 2 below 0x800, else 3 (surrogate halves too); 4 for a joined pair.
int EncodeUtf8(uint32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

// Past the int64 range or the double range: the C library's answer, in the C locale whatever the
// process's locale is.
double ConvertOutOfRange(const char* text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, nullptr, c);
}

// The longest prefix of the NUL-terminated run that forms a number: an int64 without the real
// flag (beyond its range, the nearest real), else a double; false when no prefix converts.
bool ConvertNumber(const char* run, size_t length, bool isReal, double& out) {
    if (!isReal) {
        int64_t integer = 0;
        const std::from_chars_result read = std::from_chars(run, run + length, integer);
        if (read.ec == std::errc()) {
            out = static_cast<double>(integer);
            return true;
        }
        if (read.ec != std::errc::result_out_of_range) return false;
    }
    const std::from_chars_result read = std::from_chars(run, run + length, out);
    if (read.ec == std::errc::result_out_of_range) out = ConvertOutOfRange(run);
    return read.ec != std::errc::invalid_argument;
}

// One run of JsonTokener_Parse over a text.
class ParseRun {
public:
    ParseRun(JsonTokener& tokener, const char* text, int32_t length)
        : t_(tokener), text_(text), end_(length < 0 ? nullptr : text + length), p_(text) {}

    json_object* Run();

private:
    JsonLevel& Level() { return t_.levels[t_.depth]; }
    bool AtEnd() const { return end_ && p_ == end_; }
    Step State(uint32_t c, int bytes);

    void ResetBuffer() {
        printbuf_reset(t_.buffer);
        t_.highHalfEnd = -1;
    }
    void Append(const char* bytes, size_t count) {
        if (count == 0) return;
        printbuf_memappend_fast(t_.buffer, bytes, static_cast<int>(count));
        t_.highHalfEnd = -1;
    }
    const char* Buffer() const { return t_.buffer->buf; }
    // The value is complete: it becomes the level's, and white space may follow.
    void Done(json_object* value) {
        JsonLevel& level = Level();
        json_object_put(level.current);
        level.current = value;
        level.savedState = kFinish;
        level.state = kEatWhitespace;
    }
    Step Fail(int32_t error) {
        t_.error = error;
        return Step::Stop;
    }
    // Runs a value on a new level; the current one continues in state `then` once it is done.
    Step Push(int32_t then) {
        if (t_.depth == kJsonLevels - 1) return Fail(kJsonTooDeep);
        Level().state = then;
        ++t_.depth;
        ResetLevel(Level());
        return Step::Redo;
    }

    Step EatWhitespace();
    Step Start(uint32_t c);
    Step Finish();
    Step Null(int bytes);
    Step Boolean(int bytes);
    Step ScanComment();
    Step ScanLineComment();
    // String contents up to the quote or a backslash; a member name when `name` is set.
    Step ScanString(bool name);
    Step Escape(uint32_t c);
    Step UnicodeEscape(uint32_t c);
    void AppendEscapedCode(uint32_t code);
    Step Number();
    Step AddMember();

    JsonTokener& t_;
    const char* const text_;
    const char* const end_;
    const char* p_;
    json_object* finished_ = nullptr; // handed from a finished level to its parent
};

json_object* ParseRun::Run() {
    t_.offset = 0;
    t_.error = kJsonOk;
    bool atNul = false;
    for (;;) {
        if (AtEnd()) {
            const JsonLevel& level = Level();
            const bool complete = t_.depth == 0 && level.state == kEatWhitespace && level.savedState == kFinish;
            t_.error = complete ? kJsonOk : kJsonIncomplete;
            break;
        }
        int bytes = 1;
        const uint32_t c = Json_DecodeUTF8Char(p_, end_, &bytes);
        Step step;
        do
            step = State(c, bytes);
        while (step == Step::Redo);
        if (step == Step::Advance) {
            p_ += bytes;
            if (c == 0) {
                atNul = true;
                break;
            }
        } else if (step != Step::Moved) {
            atNul = step == Step::End || (step == Step::Stop && !AtEnd() && *p_ == '\0');
            break;
        }
    }
    t_.offset = static_cast<int32_t>(p_ - text_);
    if (atNul) {
        const JsonLevel& level = Level();
        if (level.state != kFinish && level.savedState != kFinish) t_.error = kJsonEndedEarly;
    }
    return t_.error == kJsonOk ? json_object_get(Level().current) : nullptr;
}

Step ParseRun::State(uint32_t c, int bytes) {
    JsonLevel& level = Level();
    switch (level.state) {
    case kEatWhitespace:
        return EatWhitespace();
    case kStart:
        return Start(c);
    case kFinish:
        return Finish();
    case kNull:
        return Null(bytes);
    case kCommentStart:
        if (c != '*' && c != '/') return Fail(kJsonBadComment);
        level.state = c == '*' ? kComment : kLineComment;
        Append(p_, 1);
        return Step::Advance;
    case kComment:
        return ScanComment();
    case kLineComment:
        return ScanLineComment();
    case kCommentEnd:
        Append(p_, static_cast<size_t>(bytes));
        level.state = c == '/' ? kEatWhitespace : kComment;
        return Step::Advance;
    case kString:
        return ScanString(false);
    case kStringEscape:
        return Escape(c);
    case kUnicodeEscape:
        return UnicodeEscape(c);
    case kBoolean:
        return Boolean(bytes);
    case kNumber:
        return Number();
    case kArray:
        if (c != ']') return Push(kArrayAdd);
        level.savedState = kFinish;
        level.state = kEatWhitespace;
        return Step::Advance;
    case kArrayAdd:
        json_object_array_add(level.current, finished_);
        finished_ = nullptr;
        level.savedState = kArraySeparator;
        level.state = kEatWhitespace;
        return Step::Redo;
    case kArraySeparator:
        if (c != ']' && c != ',') return Fail(kJsonBadArray);
        level.savedState = c == ']' ? kFinish : kArray;
        level.state = kEatWhitespace;
        return Step::Advance;
    case kMemberStart:
        if (c == '"' || c == '\'') {
            t_.quote = static_cast<char>(c);
            ResetBuffer();
            level.state = kMemberName;
            return Step::Advance;
        }
        if (c != '}') return Fail(kJsonBadMemberStart);
        level.savedState = kFinish;
        level.state = kEatWhitespace;
        return Step::Advance;
    case kMemberName:
        return ScanString(true);
    case kMemberNameEnd:
        if (c != ':') return Fail(kJsonBadColon);
        level.savedState = kMemberValue;
        level.state = kEatWhitespace;
        return Step::Advance;
    case kMemberValue:
        return Push(kMemberAdd);
    case kMemberAdd:
        return AddMember();
    case kMemberSeparator:
        if (c != '}' && c != ',') return Fail(kJsonBadObject);
        level.savedState = c == '}' ? kFinish : kMemberStart;
        level.state = kEatWhitespace;
        return Step::Advance;
    default:
        return Fail(kJsonBadStart);
    }
}

Step ParseRun::EatWhitespace() {
    while (!AtEnd() && IsSpace(*p_))
        ++p_;
    if (AtEnd()) return Step::Moved;
    JsonLevel& level = Level();
    if (*p_ == '/') {
        ResetBuffer();
        Append("/", 1);
        level.state = kCommentStart;
        ++p_;
        return Step::Moved;
    }
    level.state = level.savedState;
    return Step::Moved;
}

Step ParseRun::Start(uint32_t c) {
    JsonLevel& level = Level();
    switch (c) {
    case '{':
    case '[':
        level.state = kEatWhitespace;
        level.savedState = c == '{' ? kMemberStart : kArray;
        // Arrays start small and grow by doubling: most are short.
        level.current = c == '{' ? json_object_new_object() : json_object_new_array_ext(1);
        return Step::Advance;
    case '"':
    case '\'':
        ResetBuffer();
        t_.quote = static_cast<char>(c);
        level.state = kString;
        return Step::Advance;
    case 'N':
    case 'n':
        ResetBuffer();
        t_.pos = 0;
        level.state = kNull;
        return Step::Redo;
    case 'T':
    case 't':
    case 'F':
    case 'f':
        ResetBuffer();
        t_.pos = 0;
        level.state = kBoolean;
        return Step::Redo;
    default:
        if (c == '-' || (c >= '0' && c <= '9')) {
            ResetBuffer();
            t_.isReal = 0;
            level.state = kNumber;
            return Step::Redo;
        }
        return Fail(kJsonBadStart);
    }
}

Step ParseRun::Finish() {
    if (t_.depth == 0) return Step::Stop;
    finished_ = json_object_get(Level().current);
    ResetLevel(Level());
    --t_.depth;
    return Step::Redo;
}

// The letters of a literal: each is appended and the buffer compared, ignoring case, over the
// letters read so far; the character after the last letter completes it.
Step ParseRun::Null(int bytes) {
    Append(p_, static_cast<size_t>(bytes));
    const size_t read = static_cast<size_t>(t_.pos) + 1;
    if (strncasecmp(Buffer(), "null", read < 4 ? read : 4) != 0) return Fail(kJsonBadNull);
    if (t_.pos == 4) {
        Done(nullptr);
        return Step::Redo;
    }
    ++t_.pos;
    return Step::Advance;
}

Step ParseRun::Boolean(int bytes) {
    Append(p_, static_cast<size_t>(bytes));
    const size_t read = static_cast<size_t>(t_.pos) + 1;
    if (strncasecmp(Buffer(), "true", read < 4 ? read : 4) == 0) {
        if (t_.pos == 4) {
            Done(json_object_new_boolean(1));
            return Step::Redo;
        }
    } else if (strncasecmp(Buffer(), "false", read < 5 ? read : 5) == 0) {
        if (t_.pos == 5) {
            Done(json_object_new_boolean(0));
            return Step::Redo;
        }
    } else {
        return Fail(kJsonBadBoolean);
    }
    ++t_.pos;
    return Step::Advance;
}

// A block comment's body up to its next "*" (appended with it).
Step ParseRun::ScanComment() {
    const char* run = p_;
    while (!AtEnd() && *p_ != '*' && *p_ != '\0')
        ++p_;
    if (AtEnd()) {
        Append(run, static_cast<size_t>(p_ - run));
        return Step::Moved;
    }
    const bool star = *p_ == '*';
    Append(run, static_cast<size_t>(p_ - run + 1));
    ++p_;
    if (!star) return Step::End;
    Level().state = kCommentEnd;
    return Step::Moved;
}

// A line comment's body up to its line feed, which is stepped over.
Step ParseRun::ScanLineComment() {
    const char* run = p_;
    while (!AtEnd() && *p_ != '\n' && *p_ != '\0')
        ++p_;
    Append(run, static_cast<size_t>(p_ - run));
    if (AtEnd()) return Step::Moved;
    const bool lineEnd = *p_ == '\n';
    ++p_;
    if (!lineEnd) return Step::End;
    Level().state = kEatWhitespace;
    return Step::Moved;
}

Step ParseRun::ScanString(bool name) {
    const char quote = t_.quote;
    const char* run = p_;
    while (!AtEnd() && *p_ != quote && *p_ != '\\' && *p_ != '\0')
        ++p_;
    Append(run, static_cast<size_t>(p_ - run));
    if (AtEnd()) return Step::Moved;
    JsonLevel& level = Level();
    const char stop = *p_;
    ++p_;
    if (stop == '\0') return Step::End;
    if (stop == quote) {
        if (name) {
            SetMemberName(level, Buffer(), static_cast<int32_t>(std::strlen(Buffer())));
            level.savedState = kMemberNameEnd;
            level.state = kEatWhitespace;
        } else {
            Done(json_object_new_string(Buffer()));
        }
    } else {
        level.savedState = name ? kMemberName : kString;
        level.state = kStringEscape;
    }
    return Step::Moved;
}

Step ParseRun::Escape(uint32_t c) {
    JsonLevel& level = Level();
    char byte;
    switch (c) {
    case '"':
    case '/':
    case '\\':
        byte = static_cast<char>(c);
        break;
    case 'b':
        byte = '\b';
        break;
    case 'n':
        byte = '\n';
        break;
    case 'r':
        byte = '\r';
        break;
    case 't':
        byte = '\t';
        break;
    case 'u':
        t_.ucs = 0;
        t_.pos = 0;
        level.state = kUnicodeEscape;
        return Step::Advance;
    default:
        return Fail(kJsonBadEscape);
    }
    Append(&byte, 1);
    level.state = level.savedState;
    return Step::Advance;
}

Step ParseRun::UnicodeEscape(uint32_t c) {
    const int digit = HexDigit(c);
    if (digit < 0) return Fail(kJsonBadEscape);
    t_.ucs += static_cast<uint32_t>(digit) << (12 - 4 * t_.pos);
    if (++t_.pos == 4) {
        AppendEscapedCode(t_.ucs);
        Level().state = Level().savedState;
    }
    return Step::Advance;
}

// A high surrogate half stays three bytes until a low half escaped right after it turns the two
// into one 4-byte character; a lone half of either kind keeps its three bytes.
void ParseRun::AppendEscapedCode(uint32_t code) {
    char bytes[4];
    const bool low = code >= 0xDC00 && code <= 0xDFFF;
    if (low && t_.highHalfEnd == t_.buffer->bpos) {
        t_.buffer->bpos -= 3;
        t_.buffer->buf[t_.buffer->bpos] = '\0';
        const uint32_t joined = 0x10000 + ((t_.highHalf - 0xD800) << 10) + (code - 0xDC00);
        Append(bytes, static_cast<size_t>(EncodeUtf8(joined, bytes)));
        return;
    }
    Append(bytes, static_cast<size_t>(EncodeUtf8(code, bytes)));
    if (code >= 0xD800 && code <= 0xDBFF) {
        t_.highHalfEnd = t_.buffer->bpos;
        t_.highHalf = code;
    }
}

// The run of number characters; the character after it is read again at the finished value.
Step ParseRun::Number() {
    const char* run = p_;
    while (!AtEnd() && IsNumberChar(*p_)) {
        if (*p_ == '.' || *p_ == 'e' || *p_ == 'E') t_.isReal = 1;
        ++p_;
    }
    if (AtEnd()) return Step::Moved; // the length ended inside the number: incomplete
    Append(run, static_cast<size_t>(p_ - run));
    double value = 0;
    if (!ConvertNumber(Buffer(), static_cast<size_t>(t_.buffer->bpos), t_.isReal != 0, value)) {
        Fail(kJsonBadNumber); // about the run, so a text's NUL that ends it does not make it error 3
        return Step::StopRun;
    }
    Done(json_object_new_double(value));
    return Step::Moved;
}

// A repeated name keeps its last value at the place of its last appearance.
Step ParseRun::AddMember() {
    JsonLevel& level = Level();
    if (json_object_object_get_ex(level.current, level.memberName, nullptr))
        json_object_object_del(level.current, level.memberName);
    json_object_object_add_ex(level.current, level.memberName, finished_, JSON_C_OBJECT_ADD_KEY_IS_NEW);
    finished_ = nullptr;
    level.memberName = nullptr;
    level.savedState = kMemberSeparator;
    level.state = kEatWhitespace;
    return Step::Redo;
}
} // namespace

uint32_t Json_DecodeUTF8Char(const char* text, const char* end, int* bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        *bytes = 1;
        return lead;
    }
    int length = 2;
    uint32_t code = lead & 0x1F;
    if (lead & 0x20) {
        length = lead & 0x10 ? 4 : 3;
        code = lead & (lead & 0x10 ? 0x07 : 0x0F);
    }
    for (int i = 1; i < length; ++i) {
        if ((end && text + i >= end) || (p[i] & 0xC0) != 0x80) {
            *bytes = i;
            return kReplacement;
        }
        code = code << 6 | (p[i] & 0x3F);
    }
    *bytes = length;
    return code < 0x80 ? kReplacement : code;
}

// The tokener and its name blocks live in the C heap beside json-c's values and its work buffer (a
// memory-manager block among them made whole-document parses a fifth slower).
JsonTokener* JsonTokener_New() {
    auto* tokener = static_cast<JsonTokener*>(std::calloc(1, sizeof(JsonTokener)));
    if (!tokener) return nullptr;
    tokener->buffer = printbuf_new();
    if (!tokener->buffer) {
        std::free(tokener);
        return nullptr;
    }
    tokener->highHalfEnd = -1;
    for (JsonLevel& level : tokener->levels)
        ResetLevel(level);
    return tokener;
}

void JsonTokener_Reset(JsonTokener* tokener) {
    if (!tokener) return;
    for (int i = tokener->depth; i >= 0; --i)
        ResetLevel(tokener->levels[i]);
    tokener->depth = 0;
    tokener->error = kJsonOk;
}

void JsonTokener_Free(JsonTokener* tokener) {
    if (!tokener) return;
    JsonTokener_Reset(tokener);
    for (JsonLevel& level : tokener->levels)
        std::free(level.nameBlock);
    printbuf_free(tokener->buffer);
    std::free(tokener);
}

json_object* JsonTokener_Parse(JsonTokener* tokener, const char* text, int32_t length) {
    return ParseRun(*tokener, text, length).Run();
}

json_object* Json_Parse(const char* text) {
    JsonTokener* tokener = JsonTokener_New();
    if (!tokener) return reinterpret_cast<json_object*>(-static_cast<intptr_t>(kJsonEndedEarly));
    json_object* root = JsonTokener_Parse(tokener, text, -1);
    const int32_t error = tokener->error;
    JsonTokener_Free(tokener);
    return error == kJsonOk ? root : reinterpret_cast<json_object*>(-static_cast<intptr_t>(error));
}
