// A scripted multimedia command sink in place of the standard one for the life of the object: it
// records every command and answers each from a table of replies (an exact command, or the start
// of one when the key ends with '*'); unknown commands get an empty reply. One at a time.
//
//     ScriptedMci mci({{"status cdaudio media present", {"true"}}, {"open \"*", {"", 263}}});
//     CD_Play(3, 2);
//     EXPECT_EQ(mci.Commands(), (std::vector<std::string>{...}));
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarn::test {

struct MciReply {
    std::string text;
    uint32_t error = 0;
};

class ScriptedMci {
public:
    explicit ScriptedMci(std::map<std::string, MciReply> replies = {});
    ~ScriptedMci();
    ScriptedMci(const ScriptedMci&) = delete;
    ScriptedMci& operator=(const ScriptedMci&) = delete;

    void SetReply(const std::string& command, MciReply reply) { replies_[command] = std::move(reply); }
    const std::vector<std::string>& Commands() const { return commands_; }
    // The commands since the last call.
    std::vector<std::string> TakeCommands();

private:
    static uint32_t Answer(const char* command, std::string& reply);

    std::map<std::string, MciReply> replies_;
    std::vector<std::string> commands_;
};

} // namespace tarn::test
