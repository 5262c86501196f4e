// Recording and playback at the level of the input update: which file is read or written, what an
// empty or cut file gives, and the frame's own rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_State.h"
#include "Win32/CommandLine.h"
#include "support/TempFolder.h"

namespace {

class InputRecord : public ::testing::Test {
protected:
    InputRecord() {
        IO_InputState() = IOState{};
        IO_Services() = IOServices{};
        IO_Services().playbackFrame = IO_PlaybackFrame;
        IO_Services().recordFrame = IO_RecordFrame;
    }
    ~InputRecord() override {
        IO_CloseRecordFile();
        CommandLine() = CommandLineOptions{};
        IO_Services() = IOServices{};
        IO_InputState() = IOState{};
    }
    std::string Path(const char* name) const { return (folder.Path() / name).string(); }
    static void Open(bool record, bool playback, const std::string& file) {
        CommandLine().record = record;
        CommandLine().playback = playback;
        CommandLine().inputFile = file;
        IO_OpenRecordFile();
    }
    static void PressA() {
        int key = 'A';
        IO_OnKeyDown(key, 0, false);
    }

    tarn::test::TempFolder folder;
};

TEST_F(InputRecord, AFrameHoldsSeventeenFieldsIn3034Bytes) {
    unsigned char frame[kRecordFrameSize + 1];
    frame[kRecordFrameSize] = 0xAB;
    IO_InputState().mouse[9].wheelDown = 1;
    IO_InputState().recordedMouseY = -2;
    IO_WriteFrame(frame);
    EXPECT_EQ(frame[kRecordFrameSize], 0xAB) << "nothing past the frame";
    EXPECT_EQ(frame[3017], 1) << "device 9's wheel down, the last flag";
    EXPECT_EQ(frame[3030], 0xFE);
    EXPECT_EQ(frame[3033], 0xFF);
}

TEST_F(InputRecord, AnEmptyFileGivesNoInputAndRealKeysHaveNoEffect) {
    const std::string empty = Path("empty.rec");
    std::ofstream(empty).close();
    Open(false, true, empty);
    for (int step = 0; step < 3; ++step) {
        PressA();
        IO_Update();
        EXPECT_FALSE(IO_KeyDown('A'));
        EXPECT_FALSE(IO_KeyPressed('A'));
    }
}

TEST_F(InputRecord, PlaybackWinsAndTheLaterNameIsTheFileRead) {
    const std::string recorded = Path("r.rec");
    Open(true, false, recorded);
    IO_Update(); // the reseed
    PressA();
    IO_Update();
    IO_CloseRecordFile();
    ASSERT_EQ(std::filesystem::file_size(recorded), 2 * kRecordFrameSize);
    // "-record other -playback r.rec": the later name, read, and nothing written.
    const std::string other = Path("other.rec");
    Open(true, true, recorded);
    IO_InputState() = IOState{};
    IO_Update();
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('A')) << "the second frame";
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(std::filesystem::file_size(recorded), 2 * kRecordFrameSize);
}

TEST_F(InputRecord, AFrameCutShortIsNotAppliedAndTheStringEndsInItsBuffer) {
    unsigned char frame[kRecordFrameSize];
    IOState& s = IO_InputState();
    for (uint16_t& unit : s.keys.text)
        unit = 'x';
    s.keys.held['Q'] = 1;
    s.recordedMouseX = 33;
    IO_WriteFrame(frame);
    const std::string file = Path("cut.rec");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(frame), sizeof frame);
        out.write(reinterpret_cast<const char*>(frame), 100);
    }
    IO_InputState() = IOState{};
    Open(false, true, file);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('Q'));
    EXPECT_EQ(IO_GetMouseX(0), 33) << "device 0 follows the recording";
    EXPECT_EQ(s.pointers[0].x, 33);
    EXPECT_EQ(std::string(IO_GetKeyboardString()).size(), 1024u) << "unit 1,024 is 0";
    s.keys.held['Z'] = 1;
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('Z')) << "the cut frame changed nothing";
    EXPECT_TRUE(IO_KeyDown('Q'));
}

} // namespace
