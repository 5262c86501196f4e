/*
 * Checks the binary record that an instance writes to a save and reads back. The fixture prepares
 * one instance with recognisable values in its fields and in two of its variable slots. A test
 * serialises an instance and then either inspects single words or feeds the bytes to a second
 * instance. The record is a run of 4-byte words: 64 for the fixed fields, one for the number of
 * variables, then the variables in slot order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Variable/Variable_Names.h"
#include "support/CapturingConsole.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::CapturedConsoles;
using tarn::test::InstanceWorld;

constexpr const char* kMismatch = "WARNING! game_load variable mismatch - unpredictable results!";

// Fields are numbered from 1, so field 65 starts at byte 64 * 4 = 256. Copying with memcpy avoids
// reading an int through a byte pointer that may not be aligned for it.
int32_t WordAt(const CodeByteStream& stream, size_t field) {
    int32_t n;
    std::memcpy(&n, stream.Data() + (field - 1) * 4, 4);
    return n;
}

float FloatAt(const CodeByteStream& stream, size_t field) {
    float f;
    std::memcpy(&f, stream.Data() + (field - 1) * 4, 4);
    return f;
}

class InstanceSaveTest : public ::testing::Test {
protected:
    InstanceSaveTest() {
        world.AddObject(4, "oSaved").depth = 3;
        world.AddObject(5, "oOther");
        saved = world.Spawn(4);
        saved->deactivated = false;
        saved->imageBlend = 0x123456;
        saved->maskIndex = 9;
        saved->x = 1.5f;
        saved->vspeed = -2;
        // The members are in the order left, top, right, bottom, while the record stores left,
        // right, top, bottom. The words 28 to 31 are therefore 1, 3, 2, 4.
        saved->bbox = {1, 2, 3, 4};
        saved->bboxDirty = false; // the record keeps this box; a dirty one is recomputed first
        saved->solid = true;
        saved->alarms[11] = 30;
        saved->pathXStart = 8;
        saved->timelineLoop = true;
        saved->layerId = 42;
        SetStringValue(*saved->GetSlot(0), "zero");
        *saved->GetSlot(7) = MakeReal(7.25);
    }

    // 8 is the number of variable slots per instance, and the count expected in word 65.
    InstanceWorld world{8};
    CInstance* saved;
    CapturedConsoles console;
};

TEST_F(InstanceSaveTest, TheRecordHasTheFieldsInTheirPlaces) {
    CodeByteStream stream;
    saved->Serialise(stream);
    EXPECT_EQ(WordAt(stream, 1), saved->id);
    EXPECT_EQ(WordAt(stream, 2), 0);
    EXPECT_EQ(WordAt(stream, 3), 4);
    EXPECT_EQ(static_cast<uint32_t>(WordAt(stream, 11)), 0x123456u);
    EXPECT_EQ(WordAt(stream, 12), 9);
    // The depth comes from the object oSaved, whose value the instance took over when it was
    // spawned.
    EXPECT_EQ(FloatAt(stream, 13), 3.0f);
    EXPECT_EQ(FloatAt(stream, 15), 1.5f);
    EXPECT_EQ(FloatAt(stream, 27), -2.0f);
    EXPECT_EQ(WordAt(stream, 28), 1); // left, right, top, bottom
    EXPECT_EQ(WordAt(stream, 29), 3);
    EXPECT_EQ(WordAt(stream, 30), 2);
    EXPECT_EQ(WordAt(stream, 31), 4);
    EXPECT_EQ(WordAt(stream, 33), 1);
    EXPECT_EQ(WordAt(stream, 46), 30);
    EXPECT_EQ(FloatAt(stream, 55), 8.0f);
    EXPECT_EQ(WordAt(stream, 62), 1);
    EXPECT_EQ(WordAt(stream, 64), 42);
    EXPECT_EQ(WordAt(stream, 65), 8);
    EXPECT_EQ(WordAt(stream, 66), static_cast<int32_t>(VALUE_STRING)) << "then the variables in slot order";
}

TEST_F(InstanceSaveTest, ARecordReadsBackIntoAnotherInstance) {
    CodeByteStream stream;
    saved->Serialise(stream);
    // Spawned from another object on purpose: reading the record has to move the instance from the
    // lists of object 5 to those of object 4, where it joins saved and makes the count 2.
    CInstance* loaded = world.Spawn(5);
    const int ownId = loaded->id;
    CodeByteStream input(stream.Data(), stream.Size());
    ASSERT_TRUE(loaded->Deserialise(input, true));
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(loaded->objectIndex, 4);
    EXPECT_EQ(loaded->object, Object_Get(4));
    EXPECT_EQ(Object_Get(4)->instances.Count(), 2);
    EXPECT_EQ(Object_Get(5)->instances.Count(), 0);
    EXPECT_EQ(loaded->imageBlend, 0x123456u);
    EXPECT_EQ(loaded->x, 1.5f);
    EXPECT_EQ(loaded->bbox.right, 3);
    EXPECT_TRUE(loaded->solid);
    EXPECT_EQ(loaded->alarms[11], 30);
    EXPECT_EQ(loaded->pathXStart, 8.0f);
    EXPECT_TRUE(loaded->timelineLoop);
    EXPECT_EQ(loaded->layerId, 42);
    EXPECT_STREQ(Value_GetStringText(*loaded->GetSlot(0)), "zero");
    EXPECT_EQ(loaded->GetSlot(7)->real, 7.25);
    // Slot 3 was never assigned, and it comes back as unset rather than as 0.
    EXPECT_EQ(loaded->GetSlot(3)->Kind(), VALUE_UNSET);
    EXPECT_FALSE(console.error.Contains(kMismatch));
    // Reading the record replaced the id with that of saved, so two instances shared one. The
    // instance gets its own id back before the world is torn down.
    loaded->id = ownId;
}

TEST_F(InstanceSaveTest, ADeactivatedRecordIsNotLinkedIntoItsObjectsLists) {
    saved->deactivated = true;
    CodeByteStream stream;
    saved->Serialise(stream);
    // The flag is put back once the record is written, so the loaded instance can get it from the
    // bytes alone.
    saved->deactivated = false;
    MemPtr<CInstance> loaded = MakeMem<CInstance>(0.0f, 0.0f, 1, -1, false);
    CodeByteStream input(stream.Data(), stream.Size());
    ASSERT_TRUE(loaded->Deserialise(input, true));
    EXPECT_TRUE(loaded->deactivated);
    EXPECT_EQ(loaded->object, Object_Get(4));
    // The one instance counted is saved. The loaded one knows its object but is not in the list.
    EXPECT_EQ(Object_Get(4)->instances.Count(), 1);
}

TEST_F(InstanceSaveTest, AVariableCountMismatchWarnsAndReadsTheSavedCount) {
    Variable_InitNameTables(4, 10);
    MemPtr<CInstance> ten = MakeMem<CInstance>(0.0f, 0.0f, 1, 4, false);
    *ten->GetSlot(9) = MakeReal(99);
    CodeByteStream stream;
    ten->Serialise(stream);
    // The variable count rises from 10 to 12 before the second instance is built, so the record
    // and its reader disagree.
    Variable_InitNameTables(4, 12);
    MemPtr<CInstance> twelve = MakeMem<CInstance>(0.0f, 0.0f, 2, 4, false);
    CodeByteStream input(stream.Data(), stream.Size());
    ASSERT_TRUE(twelve->Deserialise(input, false));
    EXPECT_TRUE(console.error.Contains(kMismatch));
    EXPECT_EQ(twelve->GetSlot(9)->real, 99.0);
    EXPECT_EQ(twelve->FindMapSlot(10), nullptr) << "only the 10 saved values are read";
}

TEST_F(InstanceSaveTest, ShortOrDamagedRecordsAreRefused) {
    CodeByteStream stream;
    saved->Serialise(stream);
    // The cuts fall before any data, after 2 words, after 25 words, right before the variable
    // count (256 bytes) and one byte short of the end.
    for (size_t cut : {size_t{0}, size_t{8}, size_t{100}, size_t{256}, stream.Size() - 1}) {
        MemPtr<CInstance> loaded = MakeMem<CInstance>(0.0f, 0.0f, 1, -1, false);
        CodeByteStream input(stream.Data(), cut);
        EXPECT_FALSE(loaded->Deserialise(input, false)) << "cut at " << cut;
    }
    std::vector<uint8_t> bytes(stream.Data(), stream.Data() + stream.Size());
    const int32_t huge = 0x7FFFFFFF;
    // Byte 256 holds the variable count. It is replaced by the largest positive 32-bit value,
    // which the reader must refuse instead of trying to read that many variables.
    std::memcpy(bytes.data() + 64 * 4, &huge, 4);
    MemPtr<CInstance> loaded = MakeMem<CInstance>(0.0f, 0.0f, 1, -1, false);
    CodeByteStream input(bytes.data(), bytes.size());
    EXPECT_FALSE(loaded->Deserialise(input, false)) << "a count larger than the data";
}

} // namespace
