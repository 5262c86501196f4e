// Faults in the manifests fail the build with the file and line; nothing is skipped quietly.
#include "Tool/Load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
// A copy of the content folder's sources, to damage.
class ContentCopy {
public:
    // Copies five of the source folders, subfolders included, into a temporary folder of its own.
    // A test can then damage its copy without touching the sources or another test's copy.
    ContentCopy() {
        for (const char* dir : {"manifests", "texts", "shaders", "sounds", "rooms"})
            std::filesystem::copy(content_test::SourceDir() + "/" + dir, folder_.File(dir),
                                  std::filesystem::copy_options::recursive);
    }
    std::string Dir() const { return folder_.Path().string(); }
    // Appends a line and returns its line number.
    int Append(const std::string& file, const std::string& line) const {
        // The count is taken before the write, so the new line is number Lines + 1. This holds
        // while the file ends with a newline; otherwise the text would join the last line instead
        // of starting a new one.
        const int number = Lines(file) + 1;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller loads the folder.
        std::ofstream(folder_.File(file), std::ios::app) << line << "\n";
        return number;
    }
    // Drops the line that starts with `start`; returns its number.
    int Drop(const std::string& file, const std::string& start) const {
        // Reads the file line by line into memory, leaves out the first match and writes the rest
        // back. A return of 0 means that no line matched and the content stays as it was.
        std::ifstream in(folder_.File(file));
        std::ostringstream kept;
        std::string line;
        int number = 0, dropped = 0;
        while (std::getline(in, line)) {
            ++number;
            // rfind with position 0 matches at the start of the line alone. Once dropped is set,
            // later lines with the same start are kept.
            if (!dropped && line.rfind(start, 0) == 0) dropped = number;
            else kept << line << "\n";
        }
        // The same file is opened for writing next, which truncates it, so reading must be over by
        // then.
        in.close();
        std::ofstream(folder_.File(file)) << kept.str();
        return dropped;
    }
    // Counts a last line without a newline too, and gives 0 for a file that cannot be opened.
    int Lines(const std::string& file) const {
        std::ifstream in(folder_.File(file));
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }

private:
    tarn::test::TempFolder folder_;
};

// An empty string means that the folder loaded. Other exception types are not caught here and fail
// the test by themselves.
std::string LoadFailure(const ContentCopy& copy) {
    try {
        Load_Game(copy.Dir());
    } catch (const ManifestError& e) {
        return e.what();
    }
    return "";
}

// Looks in the undamaged sources, not in a copy, so the number fits a copy only while that file is
// unchanged there. Numbers start at 1; 0 means not found.
int LineOf(const std::string& file, const std::string& start) {
    std::ifstream in(content_test::SourceDir() + "/" + file);
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (++number, line.rfind(start, 0) == 0) return number;
    return 0;
}
} // namespace

// The baseline for the tests below: an undamaged copy loads, so their failures come from the
// damage they do.
TEST(ContentLoad, TheSourcesLoad) {
    ContentCopy copy;
    EXPECT_EQ(LoadFailure(copy), "");
}

TEST(ContentLoad, ManifestFaultsNameTheirFileAndLine) {
    // One faulty record per case. Several lean on the real manifests, such as index 75 belonging
    // to oWall, and must follow when those change. Others sit on a limit: the box 0,0,8,7 reaches
    // column 8, while an 8x8 frame ends at column 7.
    const struct {
        const char* file;
        const char* line;
        const char* message; // after "file:line: "
    } cases[] = {
        {"manifests/objects.txt", "oNew sprite=sMissing", "oNew: no sprite is named \"sMissing\""},
        {"manifests/objects.txt", "oNew parent=oMissing", "oNew: no object is named \"oMissing\""},
        {"manifests/objects.txt", "oNew events=Create,Jump", "oNew: unknown event \"Jump\""},
        {"manifests/objects.txt", "oNew events=Collision:oNobody", "oNew: no object is named \"oNobody\""},
        {"manifests/objects.txt", "oNew events=Step,Step", "oNew: an event given twice"},
        {"manifests/objects.txt", "oNew index=75", "oNew: index 75 is taken by oWall"},
        {"manifests/sprites.txt", "sBlock size=8x8 paint=coin", "sBlock: a second sprite of this name"},
        {"manifests/sprites.txt", "sNew index=0 size=8x8 paint=coin", "sNew: index 0 is taken by sBlock"},
        {"manifests/sprites.txt", "sNew size=8x8 mask=box:0,0,8,7 paint=coin", "sNew: the mask box lies outside the 8x8 frame"},
        {"manifests/sprites.txt", "sNew size=8x8 frames=0 paint=coin", "sNew: a sprite needs at least one frame"},
        {"manifests/sprites.txt", "sNew size=2048x8 paint=coin", "sNew: a frame larger than a texture page"},
        {"manifests/sprites.txt", "sNew size=8 paint=coin", "sNew: field \"size\": \"8\" is not of the form axb"},
        {"manifests/backgrounds.txt", "bNew size=100x64 cells=64 paint=sky", "bNew: the cells do not divide the image"},
        {"manifests/rooms.txt", "room_new size=64x64 colour=1", "room_new: unknown field \"colour\""},
        {"texts/labels.txt", "sBotaoContinue 5=Far", "sBotaoContinue: labels given twice"},
        {"texts/labels.txt", "sNowhere 0=Lost", "sNowhere: no sprite is named \"sNowhere\""},
        {"manifests/sounds.txt", "xNowhere", "xNowhere: needs one source: sounds/xNowhere.sfx or sounds/xNowhere.score"},
        {"manifests/sounds.txt", "xNew index=12", "xNew: index 12 is taken by xDamage"},
        {"manifests/sounds.txt", "xCoin", "xCoin: a second sound of this name"},
        {"manifests/sounds.txt", "xNew store=flac", "xNew: store is ogg or wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh copy per case, since a fault left from the case before could be reported first.
        ContentCopy copy;
        const int line = copy.Append(c.file, c.line);
        EXPECT_EQ(LoadFailure(copy), std::string(c.file) + ":" + std::to_string(line) + ": " + c.message);
    }
}

TEST(ContentLoad, AMissingLabelIsReportedAtTheSpriteThatNeedsIt) {
    ContentCopy copy;
    // The space after the name keeps a longer name with the same beginning from matching.
    // sprites.txt stays untouched, so LineOf still gives the line the error must name.
    copy.Drop("texts/labels.txt", "sBotaoContinue ");
    EXPECT_EQ(LoadFailure(copy), "manifests/sprites.txt:" + std::to_string(LineOf("manifests/sprites.txt", "sBotaoContinue ")) +
                                     ": sBotaoContinue: no label for frame 0 in texts/labels.txt");
}

TEST(ContentLoad, ALabelForAFrameTheSpriteLacksIsRefused) {
    ContentCopy copy;
    // The existing record has to go first, or the load would stop at labels given twice. Append
    // counts after this drop, so its number is that of the shortened file.
    copy.Drop("texts/labels.txt", "sBotaoContinue ");
    const int line = copy.Append("texts/labels.txt", "sBotaoContinue 0=Continue 2=Extra");
    EXPECT_EQ(LoadFailure(copy), "texts/labels.txt:" + std::to_string(line) + ": sBotaoContinue: unknown field \"2\"");
}

TEST(ContentTool, AFailedBuildLeavesThePreviousOutputsAsTheyWere) {
    ContentCopy copy;
    const int line = copy.Append("manifests/sprites.txt", "sNew size=8x8 paint=coin shine=1");
    tarn::test::TempFolder out;
    const std::string old = "the previous file";
    // Stands for the output of an earlier build; its content is compared again after the failed
    // one.
    out.Write("game.win", old);
    const std::string log = out.File("log.txt");
    // Standard output is sent to the log first and the error stream then joined to it, so the
    // message is found whichever stream the tool uses.
    const std::string command = content_test::ToolPath() + " " + copy.Dir() + " " + out.Path().string() + " > " + log + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(log);
    const std::string message((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(message.find("manifests/sprites.txt:" + std::to_string(line) + ": sNew: unknown field \"shine\""), std::string::npos)
        << message;
    // The old file must hold the same bytes, and neither a partial file nor the header may have
    // appeared beside it.
    std::ifstream kept(out.File("game.win"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), old);
    EXPECT_FALSE(std::filesystem::exists(out.File("game.win.part")));
    EXPECT_FALSE(std::filesystem::exists(out.File("GameAssets.h")));
}
