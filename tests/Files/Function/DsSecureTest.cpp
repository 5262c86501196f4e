// Maps saved to files and buffers bound to the machine that wrote them.
#include <gtest/gtest.h>

#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_DsSecure.h"
#include "Files/Support/Win32/Support_MachineM.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::GameFolders;

std::string g_machine = "machine-one";
std::string Machine() {
    return g_machine;
}

class DsSecure : public ::testing::Test {
protected:
    DsSecure() {
        g_machine = "machine-one";
        Machine_SetGuidSource(Machine);
        Function_Free();
        InitDSFunctions();
    }
    ~DsSecure() override {
        Machine_SetGuidSource(nullptr);
        Buffer_FreeAll();
        Function_Free();
    }
    static std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return tarn::test::CallBuiltinByName(name, arguments);
    }
    static double Index(const std::string& text) { return std::stod(text); }
    std::string Saved(const char* name) const { return GameFolders::Read(folders.save.File(name)).value_or("(none)"); }

    tarn::test::FreshContainers fresh;
    tarn::test::ErrorCapture errors;
    GameFolders folders;
};

TEST_F(DsSecure, TheSignatureIsTwoInterleavedDigestsOfTheMachine) {
    const std::string one = DsMapSecure_MakeSignature();
    ASSERT_EQ(one.size(), 80u);
    EXPECT_EQ(one.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DsMapSecure_MakeSignature(), one) << "the same machine, the same signature";
    EXPECT_TRUE(DsMapSecure_CheckSignature(one.c_str()));
    EXPECT_EQ(one.find(g_machine), std::string::npos);
    g_machine = "machine-two";
    EXPECT_NE(DsMapSecure_MakeSignature(), one);
    EXPECT_FALSE(DsMapSecure_CheckSignature(one.c_str()));
}

TEST_F(DsSecure, AFileRoundTripWithNestedContainers) {
    const double map = Index(Call("ds_map_create"));
    const double list = Index(Call("ds_list_create"));
    const double inner = Index(Call("ds_map_create"));
    Call("ds_list_add", {list, 1.0, "two"});
    Call("ds_map_add", {inner, "deep", 3.0});
    Call("ds_map_add", {map, "score", 120.0});
    Call("ds_map_add_list", {map, "list", list});
    Call("ds_map_add_map", {map, "inner", inner});
    EXPECT_EQ(Call("ds_map_secure_save", {map, "progress.dat"}), "0");
    const std::string file = Saved("progress.dat");
    ASSERT_GT(file.size(), 80u);
    EXPECT_EQ(file.substr(0, 80), DsMapSecure_MakeSignature());
    EXPECT_EQ(file.find('\0'), std::string::npos) << "no terminator in the file";
    std::string json(file.size(), '\0');
    Base64_Decode(file.c_str() + 80, static_cast<int>(json.size()), json.data(), true);
    EXPECT_EQ(json.c_str()[std::strlen(json.c_str()) - 1], '}');

    const double back = Index(Call("ds_map_secure_load", {"progress.dat"}));
    ASSERT_GE(back, 0);
    EXPECT_EQ(Call("ds_map_find_value", {back, "score"}), "120");
    const double backList = Index(Call("ds_map_find_value", {back, "list"}));
    EXPECT_EQ(Call("ds_list_find_value", {backList, 1.0}), "two");
    const double backInner = Index(Call("ds_map_find_value", {back, "inner"}));
    EXPECT_EQ(Call("ds_map_find_value", {backInner, "deep"}), "3");
    EXPECT_EQ(errors.LastMessage(), "");
}

TEST_F(DsSecure, OtherMachinesChangedSignaturesAndShortFilesLoadNothing) {
    const double map = Index(Call("ds_map_create"));
    Call("ds_map_add", {map, "k", 1.0});
    Call("ds_map_secure_save", {map, "m.dat"});
    const std::string file = Saved("m.dat");
    g_machine = "machine-two";
    EXPECT_EQ(Call("ds_map_secure_load", {"m.dat"}), "-1");
    g_machine = "machine-one";
    for (size_t at : {size_t{0}, size_t{37}, size_t{79}}) {
        std::string changed = file;
        changed[at] = changed[at] == '0' ? '1' : '0';
        folders.save.Write("changed.dat", changed);
        EXPECT_EQ(Call("ds_map_secure_load", {"changed.dat"}), "-1") << at;
    }
    for (size_t length : {size_t{0}, size_t{79}}) {
        folders.save.Write("short.dat", file.substr(0, length));
        EXPECT_EQ(Call("ds_map_secure_load", {"short.dat"}), "-1") << length;
    }
    folders.save.Write("bare.dat", file.substr(0, 80));
    EXPECT_EQ(Call("ds_map_secure_load", {"bare.dat"}), "-1") << "a signature without a map";
    EXPECT_EQ(Call("ds_map_secure_load", {"missing.dat"}), "-1");
    EXPECT_EQ(errors.LastMessage(), "");
}

TEST_F(DsSecure, AMissingMapSavesAnEmptyObject) {
    Call("ds_map_secure_save", {42.0, "none.dat"});
    const std::string file = Saved("none.dat");
    std::string json(16, '\0');
    Base64_Decode(file.c_str() + 80, static_cast<int>(json.size()), json.data(), true);
    EXPECT_STREQ(json.c_str(), "{ }");
    const double back = Index(Call("ds_map_secure_load", {"none.dat"}));
    EXPECT_EQ(Call("ds_map_size", {back}), "0");
}

TEST_F(DsSecure, TheBufferFormReadsFromThePosition) {
    const double map = Index(Call("ds_map_create"));
    Call("ds_map_add", {map, "k", "v"});
    const int buffer = Buffer_Create(16, kBufferGrow, 1);
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {map, double(buffer)}), "0");
    IBuffer* made = Buffer_Get(buffer);
    EXPECT_GT(made->Position(), 80);
    EXPECT_EQ(Call("ds_map_secure_load_buffer", {double(buffer)}), "-1") << "at the end: nothing to read";
    made->Seek(0, 0);
    const double back = Index(Call("ds_map_secure_load_buffer", {double(buffer)}));
    EXPECT_EQ(Call("ds_map_find_value", {back, "k"}), "v");

    const int little = Buffer_Create(79, kBufferFixed, 1);
    EXPECT_EQ(Call("ds_map_secure_load_buffer", {double(little)}), "-1") << "fewer than 80 bytes";
    EXPECT_EQ(Call("ds_map_secure_load_buffer", {99.0}), "-1");
    EXPECT_EQ(errors.LastMessage(), "") << "a missing buffer says nothing when loading";
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {map, 99.0}), "-1");
    EXPECT_EQ(errors.LastMessage(), "Illegal Buffer Index");
}

} // namespace
