// The dialogs of game code through the scripted back end: the asynchronous queue with one dialog on
// screen and its Dialog events, the modal runs with their answers, the '#' conversion of legacy
// games, what clears the input, the text limits and the file dialogs with the user-file lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"
#include "support/EventGame.h"
#include "support/ScriptedDialogs.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::EventGame;
using tarn::test::HeldValue;
using tarn::test::MapValue;
using tarn::test::ScriptedDialogs;

class Dialogs : public ::testing::Test {
protected:
    Dialogs() {
        Function_Free();
        const int step =
            game.Code("step", [this](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
                if (onStep) onStep(self);
                onStep = nullptr;
            });
        const int dialog =
            game.Code("dialog", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                std::string seen;
                for (const char* key : {"id", "result", "value", "status", "username", "password"})
                    if (MapValue(Async_LoadMap(), key) != "missing")
                        seen +=
                            std::string(seen.empty() ? "" : " ") + key + "=" + MapValue(Async_LoadMap(), key);
                events.push_back(seen);
            });
        game.Load(GameDataBuilder()
                      .Header({.displayName = "Asker"})
                      .Objects({ObjectDef{.name = "oAsker", .events = {{3, 0, step}, {7, 63, dialog}}}})
                      .Build());
        InitInteractionFunctions();
        asker = game.World().Spawn(0);
    }
    ~Dialogs() override {
        while (HTTP_REQ_CONTEXT* request = AsyncRequestList())
            AsyncRequestList_Delete(request);
        DS_FreeAll();
        Function_Free();
    }
    HeldValue Call(const char* name, const std::vector<HeldValue>& arguments) {
        return CallNamed(name, arguments, asker);
    }
    // Runs the calls in the next step's Step event, as compiled code would.
    void StepCalling(std::function<void(CInstance*)> calls) {
        onStep = std::move(calls);
        DoStep();
    }

    ScriptedDialogs dialogs;
    EventGame game;
    CInstance* asker = nullptr;
    std::function<void(CInstance*)> onStep;
    std::vector<std::string> events;
};

TEST_F(Dialogs, AsynchronousDialogsQueueWithOnlyTheOldestOnScreen) {
    double input = -1, question = -1;
    StepCalling([&](CInstance* self) {
        input = CallNamed("get_string_async", {"Name?", "Bob"}, self).Real();
        question = CallNamed("show_question_async", {"Sure?"}, self).Real();
    });
    EXPECT_LT(input, question);
    ASSERT_NE(dialogs.Open(), nullptr);
    EXPECT_EQ(dialogs.Open()->kind, DialogKind::Input);
    EXPECT_EQ(dialogs.Open()->caption, "Asker");
    EXPECT_EQ(dialogs.Open()->prompt, "Name?");
    EXPECT_EQ(dialogs.Open()->text, "Bob");
    EXPECT_EQ(dialogs.Shown().size(), 1u) << "the question waits";
    DoStep();
    EXPECT_TRUE(events.empty()) << "nothing answered yet";

    dialogs.Answer(DialogButton::Ok, "12");
    DoStep();
    const std::string inputId = std::to_string(static_cast<int>(input));
    ASSERT_EQ(events, (std::vector<std::string>{"id=" + inputId + " result='12' value=12 status=1"}));
    ASSERT_NE(dialogs.Open(), nullptr);
    EXPECT_EQ(dialogs.Open()->kind, DialogKind::Question);
    EXPECT_EQ(dialogs.Open()->prompt, "Sure?");

    dialogs.Answer(DialogButton::No);
    DoStep();
    EXPECT_EQ(events.back(),
              "id=" + std::to_string(static_cast<int>(question)) + " result='' value=0 status=0");
    EXPECT_EQ(dialogs.Open(), nullptr);
    EXPECT_EQ(DialogQueue_Count(), 0);
    EXPECT_EQ(AsyncRequestList(), nullptr);
}

TEST_F(Dialogs, MessagesAndLoginsPostTheirOwnMaps) {
    struct Case {
        DialogButton button;
        const char* user;
        const char* password;
        const char* seen;
    };
    const Case cases[] = {
        {DialogButton::Ok, "abc", "p#w", "status=4 username='abc' password='p#w'"},
        {DialogButton::Ok, "", "secret", "status=0 username='' password='secret'"},
        {DialogButton::Cancel, "abc", "x", "status=0 username='' password=''"},
    };
    for (const Case& c : cases) {
        events.clear();
        double id = -1;
        StepCalling([&](CInstance* self) { id = CallNamed("get_login_async", {"me", "pw"}, self).Real(); });
        ASSERT_NE(dialogs.Open(), nullptr);
        EXPECT_EQ(dialogs.Open()->kind, DialogKind::Login);
        EXPECT_EQ(dialogs.Open()->text, "me");
        EXPECT_EQ(dialogs.Open()->second, "pw");
        dialogs.Answer(c.button, c.user, c.password);
        DoStep();
        EXPECT_EQ(events,
                  (std::vector<std::string>{"id=" + std::to_string(static_cast<int>(id)) + " " + c.seen}));
    }
    events.clear();
    tarn::test::CapturedConsoles consoles;
    StepCalling([&](CInstance* self) { CallNamed("show_message_async", {"Hello"}, self); });
    EXPECT_EQ(dialogs.Open()->kind, DialogKind::Message);
    dialogs.Answer(DialogButton::Ok);
    DoStep();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("status=1"), std::string::npos);
    EXPECT_EQ(events[0].find("result"), std::string::npos);
}

TEST_F(Dialogs, ModalRunsGiveTheirAnswers) {
    dialogs.Queue(DialogButton::Ok, "42.5");
    EXPECT_EQ(Call("get_integer", {"How many?", 0}).Real(), 42.5);
    dialogs.Queue(DialogButton::Ok, "abc");
    EXPECT_EQ(Call("get_integer", {"How many?", 0}).Real(), 0);
    dialogs.Queue(DialogButton::Cancel);
    EXPECT_EQ(Call("get_integer", {"How many?", 0}).Kind(), VALUE_UNDEFINED);
    dialogs.Queue(DialogButton::Cancel, "ignored");
    EXPECT_EQ(Call("get_string", {"Name", "x"}).Text(), "");
    dialogs.Queue(DialogButton::Ok, "Ann");
    EXPECT_EQ(Call("get_string", {"Name", "x"}).Text(), "Ann");
    dialogs.Queue(DialogButton::No);
    EXPECT_EQ(Call("show_question", {"Quit?"}).Real(), 0);
    dialogs.Queue(DialogButton::Yes);
    EXPECT_EQ(Call("show_question", {"Quit?"}).Real(), 1);
    EXPECT_EQ(dialogs.Shown()[0].caption, "Asker");
    EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::Input);
    EXPECT_EQ(dialogs.QueuedLeft(), 0u);
}

TEST_F(Dialogs, LegacyGamesTurnHashesIntoLineBreaksInMessagesAndDefaultsOnly) {
    for (int i = 0; i < 4; ++i)
        dialogs.Queue(DialogButton::Ok);
    Call("show_message", {"a#b"});
    Call("show_message", {"a\\#b"});
    Call("show_message", {5});
    Call("get_string", {"p#q", "d#e"});
    const std::vector<DialogShow>& shown = dialogs.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].prompt, "a\rb");
    EXPECT_EQ(shown[1].prompt, "a#b");
    EXPECT_EQ(shown[2].prompt, "5");
    EXPECT_EQ(shown[3].prompt, "p#q") << "prompts as given";
    EXPECT_EQ(shown[3].text, "d\re");
}

TEST_F(Dialogs, ModalDialogsClearTheInputAndAsynchronousInputDoesNot) {
    IO_InputState().keys.held[65] = 1;
    dialogs.Queue(DialogButton::Ok);
    Call("show_message", {"hi"});
    EXPECT_EQ(IO_InputState().keys.held[65], 0) << "the key that closed the box stays out of the game";
    IO_InputState().keys.held[65] = 1;
    Call("get_string_async", {"Name", ""});
    EXPECT_EQ(IO_InputState().keys.held[65], 1);
}

TEST_F(Dialogs, DefaultsAndEnteredTextsAreCutToTheirLimits) {
    dialogs.Queue(DialogButton::Ok, std::string(5000, 'a'));
    std::string accents;
    for (int i = 0; i < 5000; ++i)
        accents += "\xC3\xA9"; // one UTF-16 unit each
    dialogs.Queue(DialogButton::Ok, accents);
    dialogs.Queue(DialogButton::Cancel);
    EXPECT_EQ(Call("get_string", {"Name", ""}).Text().size(), size_t{kDialogEnteredUnits});
    EXPECT_EQ(Call("get_string", {"Name", ""}).Text(), accents.substr(0, 8192))
        << "4,097 units are 8,194 bytes: the buffer keeps the whole characters that fit";
    Call("get_string", {"Name", std::string(9000, 'd').c_str()});
    EXPECT_EQ(dialogs.Shown()[2].text, std::string(8193, 'd'));
}

TEST_F(Dialogs, FileDialogsOfferTheFilterPairsAndListWhatWasPicked) {
    dialogs.Queue(DialogButton::Ok, "/home/player/pictures/cat.png");
    EXPECT_EQ(Call("get_open_filename", {"Images|*.png;*.jpg|All files|*.*", "cat.png"}).Text(),
              "/home/player/pictures/cat.png");
    const DialogShow& open = dialogs.Shown().back();
    EXPECT_EQ(open.kind, DialogKind::OpenFile);
    ASSERT_EQ(open.filters.size(), 2u);
    EXPECT_EQ(open.filters[0].name, "Images");
    EXPECT_EQ(open.filters[0].patterns, "*.png;*.jpg");
    EXPECT_EQ(open.filters[1].patterns, "*.*");
    EXPECT_EQ(open.text, "cat.png");
    EXPECT_TRUE(UserFileList_Contains(UserFileList_Read(), "/home/player/pictures/cat.png"));

    dialogs.Queue(DialogButton::Ok, "/home/player/notes/name");
    EXPECT_EQ(Call("get_save_filename_ext", {"Text|*.txt", "", "/home/player/notes", "Save as"}).Text(),
              "/home/player/notes/name.txt");
    EXPECT_EQ(dialogs.Shown().back().kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs.Shown().back().caption, "Save as");
    EXPECT_EQ(dialogs.Shown().back().folder, "/home/player/notes");
    EXPECT_TRUE(UserFileList_Contains(UserFileList_Write(), "/home/player/notes/name.txt"));

    dialogs.Queue(DialogButton::Cancel);
    EXPECT_EQ(Call("get_save_filename", {"Text|*.txt", "x"}).Text(), "");
    EXPECT_FALSE(UserFileList_Contains(UserFileList_Write(), "x.txt"));
}

TEST_F(Dialogs, InertBuiltinsPrintTheirLinesVerbatim) {
    tarn::test::CapturedConsoles consoles;
    EXPECT_EQ(Call("show_message_ext", {"a", "b", "c", "d"}).Real(), 1);
    Call("message_size", {1, 2});
    EXPECT_EQ(Call("get_directory", {"x"}).Text(), "");
    EXPECT_EQ(consoles.error.Lines(),
              (std::vector<std::string>{"show_message_ext(str,but1,but2,but3) not impleneted\n",
                                        "message_size(w,h)not impleneted\n",
                                        "get_directory(dname) not implemented.\n"}));
    EXPECT_TRUE(dialogs.Shown().empty());
}

} // namespace
