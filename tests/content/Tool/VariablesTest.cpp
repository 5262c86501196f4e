// The game's variable names: the manifest read into the link record's order (globals, instance
// names, builtin variables), a name listed by several areas kept once, and every fault named by
// its file and line; and the real manifest holds only names and kinds the code can use.
#include "Tool/Variables.h"

#include <gtest/gtest.h>

#include <set>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
// The caller owns the folder, so the manifest stays on disk while the test looks at the result.
// Load faults are not caught here and would end the test.
GameVariables Read(const tarn::test::TempFolder& folder, const std::string& text) {
    folder.Write("manifests/variables.txt", text);
    return Variables_Load(folder.Path().string());
}

// The loaded variables are dropped, because only the text of the fault matters to the callers.
std::string Failure(const std::string& text) {
    return content_test::LoadFailure("manifests/variables.txt", text, [](const std::string& dir) { Variables_Load(dir); });
}

TEST(Variables, TakeTheLinkRecordsOrderAndKeepARepeatedNameOnce) {
    tarn::test::TempFolder folder;
    // The list mixes scopes on purpose: hsp comes first in the text but lands at record 2, behind
    // the globals moedas (0) and pad (1). Its second line has the same scope and kind, so it adds
    // no entry.
    const GameVariables v = Read(folder, "hsp\nx scope=builtin\nmoedas scope=global\nnome kind=text\n"
                                         "room scope=builtin-global\nhsp\npad scope=global also=instance\n");
    std::vector<std::string> names;
    for (const VariableAsset& a : v.names) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"moedas", "pad", "hsp", "nome", "x", "room"}));
    // The globals are moedas and pad. The slots add hsp and nome to them, making 4, while the
    // builtins x and room take none.
    EXPECT_EQ(v.globalCount, 2);
    EXPECT_EQ(v.slotCount, 4);
    for (size_t i = 0; i < v.names.size(); ++i) EXPECT_EQ(v.names[i].record, static_cast<int>(i));
    const std::string header = Variables_Header(v);
    // The number in braces is the record index checked above: pad 1, nome 3, room 5.
    EXPECT_NE(header.find("inline constexpr SharedVar<VarKind::Real> pad{1};"), std::string::npos) << header;
    EXPECT_NE(header.find("inline constexpr InstanceVar<VarKind::Text> nome{3};"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr GlobalBuiltin room{5};"), std::string::npos);
    EXPECT_NE(header.find("X(\"x\", -1)"), std::string::npos) << "builtin variables are looked up by the runner";
}

TEST(Variables, FaultsNameTheFileAndTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"hsp\nhsp kind=text\n", "variables.txt:2: hsp: \"hsp\" is listed before with another scope or kind"},
        {"hsp scope=local\n", "variables.txt:1: hsp: unknown scope \"local\""},
        {"hsp kind=number\n", "variables.txt:1: hsp: unknown kind \"number\""},
        {"9lives\n", "variables.txt:1: 9lives: \"9lives\" is not a name the code can use"},
        {"hsp also=instance\n", "variables.txt:1: hsp: only a global can be also=instance"},
        {"hsp kidn=text\n", "kidn"},
    };
    // Each message is searched for as a part, so the text around it may vary. The last case only
    // requires that the misspelt key is named.
    for (const auto& c : cases) {
        const std::string failure = Failure(c.text);
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.text << " gave: " << failure;
    }
}

TEST(Variables, TheGamesManifestReadsWithUniqueNamesInItsOrder) {
    const GameVariables v = Variables_Load(content_test::SourceDir());
    std::set<std::string> names;
    // The second member of insert's result is false when the name was already in the set, which
    // reports the duplicate by name.
    for (const VariableAsset& a : v.names) EXPECT_TRUE(names.insert(a.name).second) << a.name;
    // Without this an empty manifest would pass, since both loops would have nothing to check.
    ASSERT_GT(v.globalCount, 0);
    for (size_t i = 1; i < v.names.size(); ++i) {
        // Every scope other than Global and Instance shares rank 2, so the builtin kinds may stand
        // in any order among themselves. Comparing neighbours is enough to prove the whole list is
        // sorted by rank.
        const auto rank = [](const VariableAsset& a) {
            return a.scope == VariableScope::Global ? 0 : a.scope == VariableScope::Instance ? 1 : 2;
        };
        EXPECT_LE(rank(v.names[i - 1]), rank(v.names[i])) << v.names[i].name;
    }
}
} // namespace
