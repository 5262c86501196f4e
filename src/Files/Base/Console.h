// The console sinks that all diagnostic text goes through. Three consoles exist: the debug console
// (progress log; discards its text unless "-debugoutput" is given), the error console (warnings and
// errors) and the output console (runtime-error lines and text that games print). The error stream
// gathers text in memory to compose runtime-error reports.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

class tagIConsole {
public:
    virtual ~tagIConsole() = default;
    // Every console answers true.
    virtual bool Query(int, int) { return true; }
    void Output(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void VOutput(const char* format, va_list args) = 0;
};

class DummyConsole final : public tagIConsole {
public:
    void VOutput(const char*, va_list) override {}
};

class TConsole final : public tagIConsole {
public:
    static constexpr size_t kLineLimit = 4096;
    // Selector 1 appends to the "-debugoutput" file, selector 0 to the "-output" file.
    explicit constexpr TConsole(unsigned char selector) : selector_(selector) {}
    void VOutput(const char* format, va_list args) override;

private:
    unsigned char selector_;
};

class TErrStreamConsole final : public tagIConsole {
public:
    static constexpr int kInitialCapacity = 102400;
    static constexpr size_t kScratchLimit = 16384;
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;
    void VOutput(const char* format, va_list args) override;
    const char* Text() const { return text_; }
    size_t Length() const { return length_; }
    int Capacity() const { return capacity_; }

private:
    int capacity_;
    size_t length_ = 0;
    char* text_;
};

// What TConsole::Output reads: set by the command line and the runner.
struct ConsoleSettings {
    bool quiet = false;        // "-headless": nothing reaches the standard output
    bool outputFileOn = false; // "-output"
    std::string outputFile;
    bool debugOutputFileOn = false; // "-debugoutput"
    std::string debugOutputFile;
    bool layeredVersion = false; // game data of major version 2 or later
    // Set while the remote-debugger link is active: every line also goes to the debugger.
    void (*debuggerSink)(const char* text) = nullptr;
};
ConsoleSettings& Console_Settings();

// "-debugoutput": the debug console becomes a TConsole with selector 0.
void Console_EnableDebugOutput();

extern tagIConsole* DebugConsole;
extern tagIConsole* ErrorConsole;
extern tagIConsole* OutputConsole;
