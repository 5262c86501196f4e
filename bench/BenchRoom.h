// The running room of a benchmark: its compiled functions installed as the game's, empty name
// tables, and, once its objects are in the table, the event lists built, the room current and the
// step's services fresh. The owner deletes its instances first; everything goes back at the end.
#pragma once

#include <cstdint>
#include <iterator>

#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Names.h"

class BenchRoom {
public:
    template <size_t N>
    explicit BenchRoom(const CompiledFunctionEntry (&functions)[N]) {
        GameLinkRecord& link = Runner_Game().link;
        link.functions = functions;
        link.functionCount = static_cast<int32_t>(N);
        Variable_InitNameTables(0, 0);
    }
    ~BenchRoom() {
        Object_Reset();
        Object_BuildEventLists();
        SetCurrentRoom(nullptr);
        Step_Services() = StepServices{};
        Variable_FreeNameTables();
        Runner_Game().link = GameLinkRecord{};
    }
    BenchRoom(const BenchRoom&) = delete;
    BenchRoom& operator=(const BenchRoom&) = delete;

    // After the objects: their event lists, the room current, the step's services as they start.
    void Enter() {
        Object_BuildEventLists();
        SetCurrentRoom(&room_);
        Step_Services() = StepServices{};
    }
    CRoom& Room() { return room_; }

private:
    CRoom room_;
};
