/*
 * Answers multimedia commands from a table and logs them. The sink is a static function without an
 * object argument, so file-level pointers lead it to the live object's table and log.
 */
#include "support/ScriptedMci.h"

#include <utility>

#include "Shim/WinMM/WinMM.h"

namespace tarn::test {
namespace {
ScriptedMci* g_active = nullptr;
std::map<std::string, MciReply>* g_replies = nullptr;
std::vector<std::string>* g_commands = nullptr;
} // namespace

ScriptedMci::ScriptedMci(std::map<std::string, MciReply> replies) : replies_(std::move(replies)) {
    g_active = this;
    g_replies = &replies_;
    g_commands = &commands_;
    WinMM_SetSink(&ScriptedMci::Answer);
}

ScriptedMci::~ScriptedMci() {
    // The sink comes off before the pointers are cleared, so no command can reach Answer while
    // they are null.
    WinMM_SetSink(nullptr);
    g_active = nullptr;
    g_replies = nullptr;
    g_commands = nullptr;
}

std::vector<std::string> ScriptedMci::TakeCommands() {
    return std::exchange(commands_, {});
}

uint32_t ScriptedMci::Answer(const char* command, std::string& reply) {
    g_commands->push_back(command);
    const std::string text = command;
    // The first match in the map's key order wins, not the longest: "op*" sorts before "open" and
    // so also takes the command "open".
    for (const auto& [key, answer] : *g_replies) {
        const bool prefix = !key.empty() && key.back() == '*';
        if (prefix ? text.rfind(key.substr(0, key.size() - 1), 0) == 0 : text == key) {
            reply = answer.text;
            return answer.error;
        }
    }
    reply.clear();
    return 0;
}

} // namespace tarn::test
