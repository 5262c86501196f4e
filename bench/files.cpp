// The file layer against plain C++ and POSIX on the same bytes:
// - a 10 MB CR LF text read line by line with file_text_read_string + file_text_readln, called by id
//   as compiled code calls them (open and close included), against std::getline on an ifstream;
// - LoadFileFromBundle of 64 MB against one read() into a block allocated once, and beside them
//   the stream-iterator read the runner used before;
// - SaveFile of 1 MB (a synced temporary renamed over the old file) against open, write, fdatasync
//   and close of the same bytes in place.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/Win32/LoadSave.h"
#include "BenchFolders.h"

namespace {
namespace fs = std::filesystem;

BenchFolders& TheFolders() {
    // Created on first use and shared by the whole program; benchmarks that need only the folders
    // set up call this and ignore the result.
    static BenchFolders folders("files");
    return folders;
}

std::string RandomBytes(size_t size) {
    // The fixed seed makes the bytes the same in every run, and a shorter result is the beginning
    // of a longer one.
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file can be
    // opened by name as soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// 10 MB of lines of 10 to 70 letters and blanks, each ended by CR LF.
const std::string& TextFile() {
    // The lambda runs on the first call only; later calls just return the path, which is why
    // callers may repeat them freely.
    static const std::string path = [] {
        std::mt19937 random(3);
        std::string text;
        // The size is tested before a line is added, so the text ends on a whole line and
        // overshoots by little: from 9,999,999 bytes, a longest line of 70 + 2 gives 10,000,071.
        while (text.size() < 10'000'000) {
            const int length = 10 + static_cast<int>(random() % 61);
            // Every seventh character is a blank, at 6, 13, 20 and so on, so no line starts with
            // one, and the shortest line of 10 has exactly one.
            for (int i = 0; i < length; ++i)
                text += i % 7 == 6 ? ' ' : static_cast<char>('a' + random() % 26);
            text += "\r\n";
        }
        const std::string file = TheFolders().Program("lines.txt");
        WriteFile(file, text);
        return file;
    }();
    return path;
}

struct Builtins {
    Builtins() {
        // The order matters: the ids looked up below belong to the table that InitFileFunctions
        // fills here, so they are fetched only after it has run.
        Function_Free();
        InitFileFunctions();
        Function_Find("file_text_open_read", &open);
        Function_Find("file_text_close", &close);
        Function_Find("file_text_eof", &eof);
        Function_Find("file_text_read_string", &readString);
        Function_Find("file_text_readln", &readln);
    }
    int open, close, eof, readString, readln;
};

void BM_TextLinesByBuiltins(benchmark::State& state) {
    // Called for its effect: the file must exist before the loop opens it by its bare name.
    TextFile();
    static const Builtins ids;
    ScriptValue name = MakeString("lines.txt");
    ScriptValue* nameArgs[] = {&name};
    size_t characters = 0;
    for (auto _ : state) {
        // The open call stores its result here, and handleArgs then passes this same variable to
        // the other four functions.
        ScriptValue handle = MakeUndefined();
        CallBuiltin(nullptr, nullptr, handle, 1, ids.open, nameArgs);
        ScriptValue* handleArgs[] = {&handle};
        ScriptValue result = MakeUndefined();
        for (;;) {
            CallBuiltin(nullptr, nullptr, result, 1, ids.eof, handleArgs);
            // The answer comes back as a real, so it is compared with a half rather than tested as
            // a bool. Asking before each read means an empty file would give no lines.
            if (result.real > 0.5) break;
            CallBuiltin(nullptr, nullptr, result, 1, ids.readString, handleArgs);
            // The length is taken before the next call, which puts its own result into the same
            // variable.
            characters += static_cast<size_t>(result.str->length);
            CallBuiltin(nullptr, nullptr, result, 1, ids.readln, handleArgs);
        }
        CallBuiltin(nullptr, nullptr, result, 1, ids.close, handleArgs);
        // Releases whatever the last call left in result; the file name is shared by all
        // iterations and freed after the loop.
        FreeValue(result);
    }
    FreeValue(name);
    benchmark::DoNotOptimize(characters);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(TextFile())));
}
BENCHMARK(BM_TextLinesByBuiltins)->Unit(benchmark::kMillisecond);

void BM_TextLinesByGetline(benchmark::State& state) {
    const std::string& path = TextFile();
    size_t characters = 0;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        // Only the LF is removed, so the CR stays in the line and is counted: a line of 10
        // characters adds 11.
        while (std::getline(in, line))
            characters += line.size();
    }
    benchmark::DoNotOptimize(characters);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_TextLinesByGetline)->Unit(benchmark::kMillisecond);

constexpr size_t kLargeFile = 64u << 20;

const std::string& LargeFile() {
    static const std::string path = [] {
        const std::string file = TheFolders().Program("large.bin");
        WriteFile(file, RandomBytes(kLargeFile));
        return file;
    }();
    return path;
}

void BM_LoadFileFromBundle(benchmark::State& state) {
    LargeFile();
    for (auto _ : state) {
        size_t length = 0;
        // The block belongs to one iteration, so obtaining and releasing its memory are both part
        // of the measured time.
        MemBlock block = LoadFileFromBundle("large.bin", length);
        benchmark::DoNotOptimize(block.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargeFile));
}
BENCHMARK(BM_LoadFileFromBundle)->Unit(benchmark::kMillisecond);

void BM_ReadIntoPreallocatedBlock(benchmark::State& state) {
    const std::string& path = LargeFile();
    // The vector fills itself with zeros, so its memory has been touched before the timing starts
    // and the loop pays for the file access alone.
    std::vector<char> block(kLargeFile);
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(read(fd, block.data(), block.size()));
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargeFile));
}
BENCHMARK(BM_ReadIntoPreallocatedBlock)->Unit(benchmark::kMillisecond);

void BM_ReadByStreamIterators(benchmark::State& state) {
    const std::string& path = LargeFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // These iterators cannot tell the size in advance, so the vector grows by repeated
        // reallocation while bytes arrive one at a time. The braces also keep the line from being
        // parsed as a function declaration.
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLargeFile));
}
BENCHMARK(BM_ReadByStreamIterators)->Unit(benchmark::kMillisecond);

const std::string& Megabyte() {
    // Generated once and shared by both write benchmarks, so they store identical bytes and the
    // generator stays out of their loops.
    static const std::string bytes = RandomBytes(1u << 20);
    return bytes;
}

void BM_SaveFile(benchmark::State& state) {
    TheFolders();
    const std::string& bytes = Megabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFile("slot.sav", bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

void BM_WriteSyncInPlace(benchmark::State& state) {
    const std::string path = TheFolders().Save("inplace.sav");
    const std::string& bytes = Megabyte();
    for (auto _ : state) {
        // O_TRUNC empties the file on each pass, so every iteration writes the full megabyte into
        // a file of length zero; the mode counts only when the file is first created.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        // Has to come before close, which does not itself wait for the data to reach the disk;
        // without it the loop would mostly measure a copy into the page cache.
        fdatasync(fd);
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSyncInPlace)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
