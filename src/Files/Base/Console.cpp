/*
 * Formats text and sends it to standard output, files and a debugger sink, as the shared settings
 * direct. Callers write through three global pointers; the debug one starts at a dummy console
 * until Console_EnableDebugOutput switches it. A separate console gathers its text in a growing
 * memory buffer instead.
 */
#include "Files/Base/Console.h"

#include <cstdio>
#include <cstring>

#include "Platform/MemoryManager.h"

namespace {
// Constant initialisation makes these usable from the constructors of other globals, whatever
// order those run in.
constinit DummyConsole g_dummyConsole;
constinit TConsole g_debugTConsole(0);
constinit TConsole g_errorConsole(1);
constinit TConsole g_outputConsole(0);

// Opening and closing for each text hands it to the system at once, so earlier lines survive a
// crash.
void AppendToFile(const std::string& name, const char* text) {
    FILE* file = std::fopen(name.c_str(), "a+");
    if (!file) return; // skipped for this line
    std::fputs(text, file);
    std::fclose(file);
}

// Writes text with every "\r\n" and "\n\r" pair turned into a single "\n".
void WriteFoldingLineEnds(const char* text) {
    // "a\r\nb\n\rc" comes out as three lines; a lone "\r" passes through unchanged.
    for (const char* p = text; *p; ++p) {
        if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r')) {
            std::fputc('\n', stdout);
            ++p;
        } else {
            std::fputc(*p, stdout);
        }
    }
}
} // namespace

tagIConsole* DebugConsole = &g_dummyConsole;
tagIConsole* ErrorConsole = &g_errorConsole;
tagIConsole* OutputConsole = &g_outputConsole;

ConsoleSettings& Console_Settings() {
    // Never destroyed: the exit actions of other globals may still log after static destruction began.
    union Holder {
        ConsoleSettings settings;
        Holder() : settings() {}
        ~Holder() {}
    };
    static Holder holder;
    return holder.settings;
}

void Console_EnableDebugOutput() {
    DebugConsole = &g_debugTConsole;
}

void tagIConsole::Output(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VOutput(format, args);
    va_end(args);
}

void TConsole::VOutput(const char* format, va_list args) {
    if (!format) return;
    const ConsoleSettings& settings = Console_Settings();
    if (!settings.layeredVersion && !settings.quiet) {
        va_list copy;
        // vprintf uses up its argument list, and args is needed again for the buffer below.
        va_copy(copy, args);
        std::vprintf(format, copy);
        va_end(copy);
    }
    char buffer[kLineLimit];
    std::vsnprintf(buffer, sizeof buffer, format, args); // longer text is cut
    if (settings.debuggerSink) settings.debuggerSink(buffer);
    // Selector 1, the error console's, writes to the debug output file; the others write to the
    // output file.
    if (selector_ == 1) {
        if (settings.debugOutputFileOn) AppendToFile(settings.debugOutputFile, buffer);
    } else if (settings.outputFileOn) {
        AppendToFile(settings.outputFile, buffer);
    }
    // The layered version prints here, from the cut buffer; otherwise the full text was already
    // printed above.
    if (!settings.quiet && settings.layeredVersion) WriteFoldingLineEnds(buffer);
    std::fflush(stdout);
}

TErrStreamConsole::TErrStreamConsole()
    : capacity_(kInitialCapacity), text_(static_cast<char*>(MEM_ALLOC(kInitialCapacity, false))) {
    text_[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() {
    MemFree(text_);
}

void TErrStreamConsole::VOutput(const char* format, va_list args) {
    if (!format) return;
    char scratch[kScratchLimit];
    const int written = std::vsnprintf(scratch, sizeof scratch, format, args);
    if (written < 0) return;
    const size_t added = std::strlen(scratch); // cut at the scratch buffer's end
    // The terminator needs room too. With capacity 2000, length 1900 and 150 added, 2052 reaches
    // the limit and the buffer grows to 3174.
    if (length_ + added + 2 >= static_cast<size_t>(capacity_)) {
        capacity_ += static_cast<int>(added) + 1024;
        text_ = static_cast<char*>(MEM_REALLOC(text_, static_cast<size_t>(capacity_)));
    }
    // The extra byte copies the terminator, which the next text overwrites.
    std::memcpy(text_ + length_, scratch, added + 1);
    length_ += added;
}
