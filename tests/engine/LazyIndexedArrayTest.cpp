// The array that makes its items at their first use: a read makes a fresh item, a made item
// keeps what was written to it, the visits see only the items made and in index order, and
// every index outside the range raises as in the plain array.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "Error.h"
#include "LazyIndexedArray.h"

namespace {

using engine::LazyIndexedArray;
using engine_test::RaisedBy;

struct Item {
    std::string text = "fresh";
};

TEST(LazyIndexedArrayTest, AReadMakesAFreshItemAndAWrittenOneKeepsItsValue) {
    LazyIndexedArray<Item, 3, 7> items;
    const auto& readOnly = items;
    EXPECT_EQ(readOnly(5).text, "fresh");
    items[4].text = "written";
    EXPECT_EQ(items(4).text, "written");
    EXPECT_EQ(readOnly[4].text, "written");
}

TEST(LazyIndexedArrayTest, VisitsOnlyTheItemsMadeInIndexOrder) {
    LazyIndexedArray<Item, 3, 7> items;
    items(6).text = "six";
    items(3).text = "three";
    (void)items(7);

    std::vector<std::pair<int, std::string>> visited;
    items.ForEachMadeIndexed(
        [&visited](int index, Item& item) { visited.emplace_back(index, item.text); });
    const std::vector<std::pair<int, std::string>> expected{{3, "three"}, {6, "six"}, {7, "fresh"}};
    EXPECT_EQ(visited, expected);

    std::vector<std::string> texts;
    items.ForEachMade([&texts](Item& item) { texts.push_back(item.text); });
    EXPECT_EQ(texts, (std::vector<std::string>{"three", "six", "fresh"}));
}

TEST(LazyIndexedArrayTest, AnIndexOutsideTheRangeRaisesAndMakesNothing) {
    LazyIndexedArray<Item, 3, 7> items;
    for (int index : {2, 8, -1}) {
        EXPECT_EQ(RaisedBy([&items, index] { (void)items(index); }).Number(), halvo::kErrSubscript)
            << index;
    }
    int made = 0;
    items.ForEachMade([&made](Item&) { ++made; });
    EXPECT_EQ(made, 0);
}

TEST(LazyIndexedArrayTest, ItemsAreMadeInTheRoomTheOwnerGives) {
    alignas(Item) unsigned char room[LazyIndexedArray<Item, 1, 4>::RoomBytes()] = {};
    {
        LazyIndexedArray<Item, 1, 4> items;
        items.ReserveIn(room);
        items(3).text = "made";
        EXPECT_EQ(reinterpret_cast<unsigned char*>(&items(3)), room + 2 * sizeof(Item));
        EXPECT_EQ(items(2).text, "fresh");
        // Room given once stays: none is taken from the heap afterwards.
        items.Reserve();
        EXPECT_EQ(items(3).text, "made");
    }
    // The array made and destroyed its items there, and left the room to its owner.
}

}  // namespace
