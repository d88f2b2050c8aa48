/*
 * Checks the two note maps, key for the grid and ekey for the Euclidean side, which are filled
 * either entry by entry through setKey or as a whole through readFromTree. Both ways raise a
 * changed flag per map. takeGridKeys and takeEuclidKeys copy a map out when its flag is up.
 * initKeyIds has to run first, because it builds the identifier list.
 */
#include <gtest/gtest.h>

#include "model/Qsx2KeyMapData.h"

#include <limits>

namespace
{
struct KeyMapDataTest : public ::testing::Test
{
    KeyMapDataTest() { data.initKeyIds(); }

    bool allZero() const
    {
        for (int n = 0; n < Qsx2KeyMapData::numKeys; ++n)
            if (data.key[(size_t) n] != 0 || data.ekey[(size_t) n] != 0)
                return false;

        return true;
    }

    Qsx2KeyMapData data;
};
} // namespace

TEST_F (KeyMapDataTest, KeyIdsListGridThenEuclideanNotes)
{
    // A note's place in the list is its number for the grid and 128 plus its number for the
    // Euclidean map, so ekey127 sits at 255.
    ASSERT_EQ (data.keyIds.size(), 256);
    EXPECT_EQ (data.keyIds[0], "key0");
    EXPECT_EQ (data.keyIds[127], "key127");
    EXPECT_EQ (data.keyIds[128], "ekey0");
    EXPECT_EQ (data.keyIds[255], "ekey127");

    data.initKeyIds();
    EXPECT_EQ (data.keyIds.size(), 256);
    EXPECT_TRUE (allZero());
    EXPECT_FALSE (data.keyChanged);
    EXPECT_FALSE (data.ekeyChanged);
}

TEST_F (KeyMapDataTest, SetKeyWritesTheNamedEntryAndFlagsItsMap)
{
    const struct
    {
        const char* id;
        float value;
        bool grid;
        int note;
        int expected;
    } cases[] {
        { "key60", 12.0f, true, 60, 12 },
        { "key0", 176.9f, true, 0, 176 },
        { "key127", -3.0f, true, 127, -3 },
        { "ekey0", 3.0f, false, 0, 3 },
        { "ekey127", 168.0f, false, 127, 168 },
        { "key5", std::numeric_limits<float>::quiet_NaN(), true, 5, 0 },
    };

    for (const auto& c : cases)
    {
        // A new model per row, because a flag raised by one row would otherwise still be up in the
        // next.
        Qsx2KeyMapData model;
        model.initKeyIds();
        // Gives the NaN row something to overwrite; an entry already at 0 could not show that NaN
        // is stored as 0.
        model.key[5] = 9;

        EXPECT_TRUE (model.setKey (c.id, c.value)) << c.id;
        EXPECT_EQ (c.grid ? (int) model.key[(size_t) c.note] : (int) model.ekey[(size_t) c.note], c.expected) << c.id;
        EXPECT_EQ (model.keyChanged.load(), c.grid) << c.id;
        EXPECT_EQ (model.ekeyChanged.load(), ! c.grid) << c.id;
    }
}

TEST_F (KeyMapDataTest, UnknownKeyIdentifiersChangeNothing)
{
    // key01 is refused although it would parse as 1: an identifier has to match a listed one
    // exactly, including case.
    for (const auto* id : { "key128", "ekey128", "key-1", "Key1", "key01", "key", "keymap", "" })
        EXPECT_FALSE (data.setKey (id, 1.0f)) << id;

    EXPECT_TRUE (allZero());
    EXPECT_FALSE (data.keyChanged);
    EXPECT_FALSE (data.ekeyChanged);
}

TEST_F (KeyMapDataTest, ReadFromTreeParsesEachPropertyAsText)
{
    juce::ValueTree tree ("keymap");
    // Text is read up to the first character that does not belong to a whole number: 5.9 gives 5,
    // 153xyz gives 153 and abc gives 0. Properties stored as numbers give the same kind of result.
    tree.setProperty ("key1", "12", nullptr);
    tree.setProperty ("key2", 44, nullptr);
    tree.setProperty ("key3", "-7", nullptr);
    tree.setProperty ("key4", "5.9", nullptr);
    tree.setProperty ("key5", "abc", nullptr);
    tree.setProperty ("key6", 81.0, nullptr);
    tree.setProperty ("ekey0", "160", nullptr);
    tree.setProperty ("ekey127", "153xyz", nullptr);

    data.key[100] = 33; // absent from the tree: becomes 0

    data.readFromTree (tree);

    const int expectedGrid[] { 0, 12, 44, -7, 5, 0, 81 };

    for (int n = 0; n < 7; ++n)
        EXPECT_EQ (data.key[(size_t) n], expectedGrid[n]) << n;

    EXPECT_EQ (data.key[100], 0);
    EXPECT_EQ (data.ekey[0], 160);
    EXPECT_EQ (data.ekey[127], 153);
    EXPECT_TRUE (data.keyChanged);
    EXPECT_TRUE (data.ekeyChanged);
}

TEST_F (KeyMapDataTest, ReadFromTreeOfEmptyTreeClearsBothMaps)
{
    data.key[10] = 4;
    data.ekey[20] = 155;

    data.readFromTree (juce::ValueTree ("keymap"));

    EXPECT_TRUE (allZero());
    EXPECT_TRUE (data.keyChanged);
    EXPECT_TRUE (data.ekeyChanged);
}

TEST_F (KeyMapDataTest, ReadFromInvalidTreeChangesNothing)
{
    data.key[10] = 4;

    // A default-constructed ValueTree is invalid and leaves the maps alone, whereas a valid tree
    // without properties clears both.
    data.readFromTree (juce::ValueTree());

    EXPECT_EQ (data.key[10], 4);
    EXPECT_FALSE (data.keyChanged);
    EXPECT_FALSE (data.ekeyChanged);
}

TEST_F (KeyMapDataTest, TakeCopiesOnlyAfterAChange)
{
    Qsx2KeyMapData::KeyCodes grid {};
    Qsx2KeyMapData::KeyCodes euclid {};

    EXPECT_FALSE (data.takeGridKeys (grid));

    data.setKey ("key60", 12.0f);
    // The flags are separate, so a grid change does not make the Euclidean map available.
    EXPECT_FALSE (data.takeEuclidKeys (euclid));
    EXPECT_TRUE (data.takeGridKeys (grid));
    EXPECT_EQ (grid[60], 12);
    // Taking the map lowers its flag, so the next take copies nothing until another change raises
    // it.
    EXPECT_FALSE (data.keyChanged);

    data.key[60] = 99; // written without the flag: not taken
    EXPECT_FALSE (data.takeGridKeys (grid));
    EXPECT_EQ (grid[60], 12);

    data.setKey ("ekey1", 154.0f);
    EXPECT_TRUE (data.takeEuclidKeys (euclid));
    EXPECT_EQ (euclid[1], 154);
}
