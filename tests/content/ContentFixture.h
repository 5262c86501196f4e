// The game's data file as the build made it (build/<type>/content/game.win), the content folder it
// came from, and the model the tool reads from that folder; each loaded once per test program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Link.h"
#include "Tool/Model.h"

namespace content_test {
const std::string& SourceDir(); // content/
const std::string& BuiltDir();  // build/<type>/content
const std::string& ToolPath();  // the tarn-content executable
const std::string& ProgramDir(); // tarn's folder, where its sounds' files lie too
const std::vector<uint8_t>& BuiltFile();
const Game& Model();
// A FORM reader over a private copy of the built file.
struct BuiltForm {
    BuiltForm();
    std::vector<uint8_t> bytes;
    FormReader form;
};
// The fault a content folder holding only `file` with `text` gives when `load` reads it (the
// ManifestError's message), or "" when it reads.
std::string LoadFailure(const std::string& file, const std::string& text,
                        const std::function<void(const std::string& contentDir)>& load);
// The compiled-function table a linked game hands the runner: one do-nothing entry per code name.
void LinkStandInCode(GameLinkRecord& link);
} // namespace content_test
