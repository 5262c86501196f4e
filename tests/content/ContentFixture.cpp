#include "ContentFixture.h"

#include <fstream>
#include <iterator>

#include "Files/Code/Code_Record.h"
#include "GameCodeIndex.h"
#include "Tool/Load.h"
#include "Tool/Manifest.h"
#include "support/TempFolder.h"

namespace content_test {
const std::string& SourceDir() {
    static const std::string dir = TARN_CONTENT_SOURCE;
    return dir;
}

const std::string& BuiltDir() {
    static const std::string dir = TARN_CONTENT_BUILT;
    return dir;
}

const std::string& ToolPath() {
    static const std::string path = TARN_CONTENT_TOOL;
    return path;
}

const std::string& ProgramDir() {
    static const std::string dir = TARN_PROGRAM_DIR;
    return dir;
}

const std::vector<uint8_t>& BuiltFile() {
    static const std::vector<uint8_t> bytes = [] {
        // A file that can't be opened gives an empty vector here, not an exception.
        std::ifstream in(BuiltDir() + "/game.win", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

const Game& Model() {
    static const Game game = Load_Game(SourceDir());
    return game;
}

std::string LoadFailure(const std::string& file, const std::string& text,
                        const std::function<void(const std::string& contentDir)>& load) {
    const tarn::test::TempFolder folder;
    folder.Write(file, text);
    // Only a ManifestError becomes a message; another exception goes on to the calling test.
    try {
        load(folder.Path().string());
    } catch (const ManifestError& e) {
        return e.what();
    }
    return "";
}

// The reader is opened on this object's own bytes, so bytes must stay declared before form to be
// filled first.
BuiltForm::BuiltForm() : bytes(BuiltFile()), form(FormReader::Open(bytes.data(), bytes.size())) {}

namespace {
void Nothing(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
// Makes one {"name", Nothing} entry per code name, in the order of TARN_GAME_CODE, so an entry's
// position is its code index.
#define TARN_TEST_ENTRY(index, name) {#name, Nothing},
const CompiledFunctionEntry kFunctions[] = {TARN_GAME_CODE(TARN_TEST_ENTRY)};
#undef TARN_TEST_ENTRY
} // namespace

void LinkStandInCode(GameLinkRecord& link) {
    link.functionCount = TARN_GAME_CODE_COUNT;
    link.functions = kFunctions;
}
} // namespace content_test
