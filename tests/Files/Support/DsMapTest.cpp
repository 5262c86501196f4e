/*
 * Checks CDS_Map as a hash table of script values: which keys match, the order a walk takes, how
 * keys hash, the text forms, and what happens to containers named by marked values. Lookups first
 * pick a bucket by hash and then compare, while a walk goes through the buckets in order and finds
 * its place again from a key. Many expectations are therefore computed from CRC32_String or
 * DsMap_HashKey and not written out. Walk turns a map into strings in that order, and the
 * nested-container tests work on the shared list and map tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"

namespace {

using tarn::test::Describe;
using tarn::test::FreshContainers;
using tarn::test::TakeText;
using tarn::test::Values;
using Strings = std::vector<std::string>;

// The keys in walking order, and the value of each.
Strings Walk(const CDS_Map& map) {
    Strings out;
    // FindNext takes a key, not a position, so each step searches for the current key again. The
    // value comes from Find, which returns the first entry, so a repeated key would show its first
    // value.
    for (const ScriptValue* key = map.FindFirst(); key; key = map.FindNext(*key))
        out.push_back(Describe(*key) + "=" + Describe(map.Find(*key)->value));
    return out;
}

// Two one-letter-or-more keys that share a bucket of 256 (their CRC-32s agree in the low byte).
std::pair<std::string, std::string> KeysSharingABucket() {
    // Each number stands for two letters, quotient and remainder by 26: 27 gives "bb". Starting b
    // above a keeps the two keys different.
    for (int a = 0; a < 26 * 26; ++a)
        for (int b = a + 1; b < 26 * 26; ++b) {
            const std::string first = {static_cast<char>('a' + a / 26), static_cast<char>('a' + a % 26)};
            const std::string second = {static_cast<char>('a' + b / 26), static_cast<char>('a' + b % 26)};
            // The mask 255 is that of a map built with the default bucket count, so the pair
            // collides in such a map.
            if ((CRC32_String(first.c_str()) & 255) == (CRC32_String(second.c_str()) & 255))
                return {first, second};
        }
    // Two empty strings mean that no pair was found, and the caller checks for that before using
    // them.
    return {};
}

TEST(DsMap, KeysMatchByHashThenComparison) {
    Values values;
    CDS_Map map;
    EXPECT_TRUE(map.Add(MakeReal(5), values.Text("five")));
    // Add never overwrites: the key is already present, so it returns false and 'five' stays, as
    // the out value of the next Set shows.
    EXPECT_FALSE(map.Add(MakeInt32(5), values.Text("other"))) << "an int32 hashes as its real";
    EXPECT_TRUE(map.Exists(MakeBool(false)) == false);
    ScriptValue out = MakeUndefined();
    map.Set(MakeInt32(5), MakeReal(55), &out);
    EXPECT_EQ(Describe(out), "'five'") << "the value before";
    EXPECT_EQ(Walk(map), (Strings{"i5=55"})) << "the stored key takes the given kind";
    map.Set(MakeReal(6), MakeReal(66), &out);
    EXPECT_EQ(Describe(out), "66") << "a new key: the new value";
    FreeValue(out);

    EXPECT_TRUE(map.Add(MakeReal(0), MakeReal(1)));
    // The two zeros compare equal, but their sign bits differ, and the hash is taken over the
    // bits. They become separate entries, which with the keys 5 and 6 makes 4.
    EXPECT_TRUE(map.Add(MakeReal(-0.0), MakeReal(2))) << "0 and -0 hash apart";
    EXPECT_EQ(map.Size(), 4);
    EXPECT_TRUE(map.Add(MakeReal(1), MakeReal(10)));
    // The difference is small enough for the comparison to accept, but the lookup goes by the hash
    // first and never gets that far.
    EXPECT_EQ(map.Find(MakeReal(1.000000001)), nullptr) << "other bits, another hash";
    EXPECT_TRUE(map.Replace(MakeReal(1), MakeReal(11)));
    // False means that the key was not there before, not that nothing happened: the value is
    // stored all the same, as the next line shows.
    EXPECT_FALSE(map.Replace(MakeReal(2), MakeReal(22)));
    EXPECT_EQ(Describe(map.Find(MakeReal(2))->value), "22");
    EXPECT_TRUE(map.Delete(MakeReal(2)));
    EXPECT_FALSE(map.Delete(MakeReal(2)));
    // The last argument decides the kind of the value: a text is stored as a string and the number
    // is ignored, while null stores the number.
    EXPECT_TRUE(map.AddEntry("name", 0, "text"));
    EXPECT_TRUE(map.AddEntry("count", 3, nullptr));
    EXPECT_EQ(Describe(map.Find(values.Text("name"))->value), "'text'");
    EXPECT_EQ(Describe(map.Find(values.Text("count"))->value), "3");
}

TEST(DsMap, WalkingGoesByBucketThenInsertion) {
    Values values;
    const auto [first, second] = KeysSharingABucket();
    ASSERT_FALSE(first.empty());
    CDS_Map map;
    // The colliding keys go in with second ahead of first, so insertion order and alphabetical
    // order disagree and the walk reveals which one is used.
    map.Add(values.Text(second.c_str()), MakeReal(2));
    map.Add(values.Text("a"), MakeReal(0));
    map.Add(values.Text(first.c_str()), MakeReal(1));
    map.Add(values.Text("b"), MakeReal(3));
    // Expected: by bucket CRC & 255, and first-inserted first within one.
    Strings expected;
    std::vector<std::pair<uint32_t, std::string>> order;
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, int>>{{second, 2}, {"a", 0}, {first, 1}, {"b", 3}})
        order.push_back({CRC32_String(key.c_str()) & 255, "'" + key + "'=" + std::to_string(value)});
    // A stable sort is needed here, because entries with the same bucket number must stay in
    // insertion order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& entry : order)
        expected.push_back(entry.second);
    EXPECT_EQ(Walk(map), expected);

    // Deleting one of two keys of a bucket leaves the other, and the order of the rest.
    map.Delete(values.Text(second.c_str()));
    // The expected list loses the same entry and is not rebuilt, so the test would notice if the
    // deletion moved other entries.
    expected.erase(std::find(expected.begin(), expected.end(), "'" + second + "'=2"));
    EXPECT_EQ(Walk(map), expected);
    EXPECT_EQ(Describe(map.Find(values.Text(first.c_str()))->value), "1");

    // Null marks both ends of a walk, and an absent key gives null as well, so a caller cannot
    // tell the end from an unknown key by the result alone.
    EXPECT_EQ(map.FindNext(*map.FindLast()), nullptr);
    EXPECT_EQ(map.FindPrevious(*map.FindFirst()), nullptr);
    EXPECT_EQ(map.FindNext(values.Text("absent")), nullptr);
    // Three keys are left, so the one before the last is entry 1 of the walk; cutting at the
    // equals sign leaves just its key.
    EXPECT_EQ(Describe(*map.FindPrevious(*map.FindLast())), Walk(map)[1].substr(0, Walk(map)[1].find('=')));
    CDS_Map empty;
    EXPECT_EQ(empty.FindFirst(), nullptr);
    EXPECT_EQ(empty.FindLast(), nullptr);
}

TEST(DsMap, FindNextMatchesWithinThePrecision) {
    CDS_Map map;
    map.Add(MakeReal(1), MakeReal(0));
    map.Add(MakeReal(2), MakeReal(0));
    // Which of the two keys comes first depends on their hashes, so the test asks the map and does
    // not assume an order.
    const double first = map.FindFirst()->real; // 1 or 2, by their buckets
    const double second = map.FindNext(MakeReal(first))->real;
    ASSERT_NE(map.FindNext(MakeReal(first + 0.000000001)), nullptr);
    // Neighbour searches compare with a tolerance, so a key that is off by 1e-9 still finds its
    // place. Find goes by the hash of the exact bits and misses the same key.
    EXPECT_EQ(map.FindNext(MakeReal(first + 0.000000001))->real, second);
    EXPECT_EQ(map.FindPrevious(MakeReal(second - 0.000000001))->real, first);
    EXPECT_EQ(map.Find(MakeReal(first + 0.000000001)), nullptr);
}

TEST(DsMap, BucketCounts) {
    CDS_Map hundred(100);
    // The mask is the count minus one even when the count is not a power of two. 99 has four bits
    // set (64 + 32 + 2 + 1), so hash & 99 can take 16 different values, not 100.
    EXPECT_EQ(hundred.Mask(), 99);
    for (int i = 0; i < 500; ++i)
        hundred.Add(MakeReal(i), MakeReal(i));
    int previous = -1;
    for (const ScriptValue* key = hundred.FindFirst(); key; key = hundred.FindNext(*key)) {
        const int bucket = static_cast<int>(DsMap_HashKey(*key) & 99);
        EXPECT_EQ(bucket & ~99, 0);
        // Bucket numbers may repeat but never fall, which is what walking bucket by bucket means.
        // Starting from -1 lets bucket 0 pass.
        EXPECT_GE(bucket, previous);
        previous = bucket;
    }
    // 99 is the highest number this mask allows, so the walk got as far as the last bucket.
    EXPECT_EQ(previous, 99);
    // A count of zero or below falls back to the default 256 buckets, so the mask is never
    // negative.
    EXPECT_EQ(CDS_Map(0).Mask(), 255);
    EXPECT_EQ(CDS_Map(-4).Mask(), 255);
}

TEST(DsMap, HashesByKind) {
    Values values;
    const double five = 5;
    EXPECT_EQ(DsMap_HashKey(values.Text("a")), CRC32_String("a"));
    EXPECT_EQ(DsMap_HashKey(MakeString(nullptr)), 0xFFFFFFFFu);
    // The hash covers the 8 bytes of the double. Both integer kinds are converted to a double
    // first, which is why 5 finds the same bucket in all three kinds.
    EXPECT_EQ(DsMap_HashKey(MakeReal(5)), CRC32_Compute(&five, 8));
    EXPECT_EQ(DsMap_HashKey(MakeInt32(5)), CRC32_Compute(&five, 8));
    EXPECT_EQ(DsMap_HashKey(MakeInt64(5)), CRC32_Compute(&five, 8));
    EXPECT_EQ(DsMap_HashKey(MakeUndefined()), 0u);
    ScriptValue pointer = MakeKind(VALUE_PTR);
    // The value's own address serves as a pointer that is sure to exist. It is hashed through i64,
    // which shares its storage with ptr, so what counts is the address and not what it points to.
    pointer.ptr = &pointer;
    EXPECT_EQ(DsMap_HashKey(pointer), CRC32_Compute(&pointer.i64, 8));
}

TEST(DsMap, TextForms) {
    Values values;
    CDS_Map map;
    map.Add(values.Text("a"), MakeReal(2.5));
    const char* text = "9201000001000000010000000100000061000000000000000000000440";
    EXPECT_EQ(TakeText(map.WriteToString()), text);
    CDS_Map back;
    // This entry must be gone after the read, since reading replaces what the map held.
    back.Add(MakeReal(1), MakeReal(1));
    ASSERT_TRUE(back.ReadFromString(text, false));
    EXPECT_EQ(Walk(back), (Strings{"'a'=2.5"}));
    // The older header reads in the current format too; a repeated key keeps its first value.
    ASSERT_TRUE(back.ReadFromString("91010000"
                                    "02000000"
                                    "0700000005000000"
                                    "00000000000000000000F03F"
                                    "0700000005000000"
                                    "000000000000000000000040",
                                    true));
    EXPECT_EQ(Walk(back), (Strings{"i5=1"}));
    EXPECT_FALSE(back.ReadFromString("2E01000000000000", false)) << "a list's header";
    EXPECT_EQ(back.Size(), 0) << "the map is emptied all the same";
    back.Add(MakeReal(1), MakeReal(1));
    // Text too short for a header and a null pointer are both refused, and like the wrong header
    // above they still empty the map.
    EXPECT_FALSE(back.ReadFromString("9", false));
    EXPECT_FALSE(back.ReadFromString(nullptr, false));
    EXPECT_EQ(back.Size(), 0);
    ASSERT_TRUE(back.ReadFromString("92010000FFFFFF7F", false)) << "a count with nothing behind it";
    EXPECT_EQ(back.Size(), 0);
}

TEST(DsMap, LegacyText) {
    Values values;
    CDS_Map map;
    // ReadFromString recognises this form by itself, with no flag from the caller. An entry is
    // flag, key and value separated by colons, and a comma at the end adds no entry.
    ASSERT_TRUE(map.ReadFromString("1:6B6579:3FF0000000000000,", false));
    EXPECT_EQ(Walk(map), (Strings{"'key'=1"}));
    // Flags: 0 real key and value, 2 real key and text value, 3 both text; repeated keys are kept.
    ASSERT_TRUE(map.ReadFromString("0:4000000000000000:4008,2:3FF0:6869,3:61:62,3:61:63", false));
    EXPECT_EQ(map.Size(), 4);
    EXPECT_EQ(Describe(map.Find(MakeReal(2))->value), "3");
    EXPECT_EQ(Describe(map.Find(MakeReal(1))->value), "'hi'");
    EXPECT_EQ(Describe(map.Find(values.Text("a"))->value), "'b'") << "the first of a repeated key";
    // One call removes one entry, so deleting a repeated key uncovers the next one and does not
    // remove the key entirely.
    EXPECT_TRUE(map.Delete(values.Text("a")));
    EXPECT_EQ(Describe(map.Find(values.Text("a"))->value), "'c'") << "then the second";
    // Damaged digits stay inside the double or the text: more than 16, an odd count, lower case.
    const char* damaged[] = {"0:3FF000000000000000000001:1,1:616:0,", "1:6b6579:3ff0,0:", "3:", "1:"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Just the return value is checked: broken entries do not make the read fail, and what
        // they produce is left open.
        EXPECT_TRUE(map.ReadFromString(text, false));
    }
    ASSERT_TRUE(map.ReadFromString("1:6b6579:3ff0,", false));
    EXPECT_EQ(Walk(map), (Strings{"'key'=1"})) << "lower-case digits read as hex";
}

TEST(DsMap, AssignIsShallowAndSelfAssignKeepsTheMap) {
    Values values;
    CDS_Map map;
    map.Add(values.Text("k"), values.Text("v"));
    // The mark names list 7 although this test creates no such list; copying a mark does not look
    // up what it names.
    map.Add(MakeReal(3), Values::MarkedList(7));
    // Clearing the target before copying would lose both entries when source and target are the
    // same map.
    map.Assign(map);
    EXPECT_EQ(map.Size(), 2);
    // The copy starts with 16 buckets while the source has 256, so the lookups below also show
    // that the entries can be found after the sizes differed.
    CDS_Map copy(16);
    copy.Add(MakeReal(9), MakeReal(9));
    copy.Assign(map);
    EXPECT_EQ(copy.Size(), 2);
    EXPECT_EQ(Describe(copy.Find(values.Text("k"))->value), "'v'");
    EXPECT_EQ(copy.Find(MakeReal(3))->value.kind, kValueMarkList);
    EXPECT_EQ(copy.Find(MakeReal(9)), nullptr);
}

TEST(DsMap, ClearingDestroysNestedContainersAndAMapNamingItselfOnce) {
    const FreshContainers fresh;
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    const int self = DsMap_CreateWithValues(nullptr, 0);
    // The pointer is kept so that the check after Clear can tell that slot self still holds the
    // same object and not a replacement.
    CDS_Map* map = DS_GetMap(self);
    map->Add(MakeReal(1), Values::MarkedList(list));
    map->Add(MakeReal(2), Values::MarkedMap(self));
    map->Clear();
    EXPECT_EQ(DS_Lists().Get(list), nullptr);
    EXPECT_EQ(DS_GetMap(self), map) << "a map does not destroy itself from its own clear";
    map->Add(MakeReal(2), Values::MarkedMap(self));
    // Destroying the map clears it, and that meets the mark for the map itself; it must not start
    // a second destruction.
    DsMap_Destroy(self);
    EXPECT_EQ(DS_GetMap(self), nullptr);
    // An emptied slot and a negative index are both accepted and do nothing, so callers need not
    // check first.
    DsMap_Destroy(self); // nothing left to destroy
    DsMap_Destroy(-1);
}

TEST(DsMap, MapsMadeFromValues) {
    const FreshContainers fresh;
    // The second "id" loses against the first, leaving three keys. "empty" has a text of length
    // zero, which is not null, so it is stored as a string and its number 1 is ignored.
    const DsMapGroup groups[] = {
        {"id", 3, nullptr}, {"status", 0, "ok"}, {"empty", 1, ""}, {"id", 4, nullptr}};
    const int index = DsMap_CreateWithValues(groups, 4);
    const CDS_Map* map = DS_GetMap(index);
    ASSERT_NE(map, nullptr);
    Values values;
    EXPECT_EQ(map->Size(), 3);
    EXPECT_EQ(Describe(map->Find(values.Text("id"))->value), "3");
    EXPECT_EQ(Describe(map->Find(values.Text("status"))->value), "'ok'");
    EXPECT_EQ(Describe(map->Find(values.Text("empty"))->value), "''");
    // With a count of zero the null array is not read, and the result is a valid empty map, not a
    // failure.
    EXPECT_EQ(DS_GetMap(DsMap_CreateWithValues(nullptr, 0))->Size(), 0);
}

} // namespace
