// The string builtins over a 64 KB Portuguese text (accented letters among ASCII), called through
// their registry entries as compiled code calls them, against the plain std::string and std::wstring
// ways of getting the same answers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cwchar>
#include <locale>
#include <string>

#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Math.h"

namespace {
const char* const kParagraph =
    "A aplicação da informação é uma questão de atenção: não há razão para pressa, "
    "e o coração da canção está na emoção do público. Amanhã cedo, às sete horas, "
    "a função começa na praça. ";

// About 64 KB of the paragraph, with words that occur once near the end.
std::string MakeText() {
    std::string text;
    while (text.size() < 65000)
        text += kParagraph;
    text.insert(text.size() - 100, "Jacaré Z");
    return text;
}

const std::string& Text() {
    static const std::string text = MakeText();
    return text;
}

// The registry with the maths group, and text in the user's locale for the case builtins.
struct Registry {
    Registry() {
        setenv("LC_ALL", "C.UTF-8", 1);
        InitMathFunctions();
    }
};

int IdOf(const char* name) {
    static const Registry registry;
    int id = -1;
    Function_Find(name, &id);
    return id;
}

// Calls the builtin with string arguments through CallBuiltin and keeps the result alive until the
// next call.
class BuiltinCall {
public:
    BuiltinCall(const char* name, std::initializer_list<const char*> texts) : id_(IdOf(name)) {
        for (const char* text : texts) {
            values_[count_] = MakeString(text);
            pointers_[count_] = &values_[count_];
            ++count_;
        }
    }
    ~BuiltinCall() {
        for (int i = 0; i < count_; ++i)
            FreeValue(values_[i]);
        FreeValue(result_);
    }
    BuiltinCall(const BuiltinCall&) = delete;
    BuiltinCall& operator=(const BuiltinCall&) = delete;
    const ScriptValue& operator()() { return CallBuiltin(nullptr, nullptr, result_, count_, id_, pointers_); }

private:
    int id_;
    ScriptValue values_[3];
    ScriptValue* pointers_[3];
    int count_ = 0;
    ScriptValue result_ = MakeUndefined();
};

void BM_StringPos(benchmark::State& state, const char* needle) {
    BuiltinCall call("string_pos", {needle, Text().c_str()});
    for (auto _ : state)
        benchmark::DoNotOptimize(call().real);
}

// std::string::find and a count of the characters before the hit.
void BM_StdFind(benchmark::State& state, const char* needle) {
    const std::string& text = Text();
    for (auto _ : state) {
        const size_t at = text.find(needle);
        size_t characters = 0;
        for (size_t i = 0; i < at; ++i)
            characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        benchmark::DoNotOptimize(characters + 1);
    }
}

BENCHMARK_CAPTURE(BM_StringPos, one_character, "Z");
BENCHMARK_CAPTURE(BM_StdFind, one_character, "Z");
BENCHMARK_CAPTURE(BM_StringPos, six_characters, "Jacaré");
BENCHMARK_CAPTURE(BM_StdFind, six_characters, "Jacaré");

// "ção" occurs a few hundred times.
void BM_StringReplaceAll(benchmark::State& state) {
    BuiltinCall call("string_replace_all", {Text().c_str(), "ção", "cao"});
    for (auto _ : state)
        benchmark::DoNotOptimize(call().str);
}

void BM_StdReplaceAll(benchmark::State& state) {
    const std::string& text = Text();
    const std::string needle = "ção";
    for (auto _ : state) {
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find(needle, from)) != std::string::npos; from = at + needle.size()) {
            out.append(text, from, at - from);
            out.append("cao");
        }
        out.append(text, from, std::string::npos);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_StringReplaceAll);
BENCHMARK(BM_StdReplaceAll);

void BM_StringUpper(benchmark::State& state) {
    BuiltinCall call("string_upper", {Text().c_str()});
    for (auto _ : state)
        benchmark::DoNotOptimize(call().str);
}

// Through std::wstring in C.UTF-8: converted, mapped by the wide ctype facet, converted back.
void BM_StdWideUpper(benchmark::State& state) {
    const std::locale locale("C.UTF-8");
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
    const auto& codecvt = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale);
    const std::string& text = Text();
    for (auto _ : state) {
        std::wstring wide(text.size(), L'\0');
        std::mbstate_t in{};
        const char* next = nullptr;
        wchar_t* wideEnd = nullptr;
        codecvt.in(in, text.data(), text.data() + text.size(), next, wide.data(), wide.data() + wide.size(),
                   wideEnd);
        wide.resize(static_cast<size_t>(wideEnd - wide.data()));
        ctype.toupper(wide.data(), wide.data() + wide.size());
        std::string out(wide.size() * 4, '\0');
        std::mbstate_t back{};
        const wchar_t* wideNext = nullptr;
        char* outEnd = nullptr;
        codecvt.out(back, wide.data(), wide.data() + wide.size(), wideNext, out.data(),
                    out.data() + out.size(), outEnd);
        out.resize(static_cast<size_t>(outEnd - out.data()));
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_StringUpper);
BENCHMARK(BM_StdWideUpper);
} // namespace

BENCHMARK_MAIN();
