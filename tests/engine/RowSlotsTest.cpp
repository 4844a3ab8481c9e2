// The store's rack rows each in a slot of their own: slots lie a page table's span apart
// on its boundaries, their memory is zero and writable, and a row set aside in one keeps
// its states there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "RowSlots.h"
#include "SGlobals.h"

namespace {

using namespace engine;

TEST(RowSlotsTest, SlotsLieASpanApartOnItsBoundariesAndAreZero) {
    RowSlots slots(3);
    for (int slot = 0; slot < 3; ++slot) {
        auto* room = static_cast<unsigned char*>(slots.Slot(slot));
        ASSERT_NE(room, nullptr) << slot;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % RowSlots::kSlotBytes, 0u) << slot;
        EXPECT_EQ(room[0], 0u);
        EXPECT_EQ(room[RowSlots::kSlotBytes - 1], 0u);
        std::memset(room, 0xA5, RowSlots::kSlotBytes);
    }
    EXPECT_EQ(static_cast<char*>(slots.Slot(2)) - static_cast<char*>(slots.Slot(0)),
              static_cast<std::ptrdiff_t>(2 * RowSlots::kSlotBytes));
    EXPECT_EQ(slots.Slot(3), nullptr);
    EXPECT_EQ(slots.Slot(-1), nullptr);
}

// A store of its own: a row the program's store made earlier, outside a slot, stays where
// it was made.
TEST(RowSlotsTest, ReservedRowsKeepTheirStatesEachInItsSlot) {
    TRackStore store;
    store.ReserveRows(2, 4);
    const auto row = [&store](int r) {
        return reinterpret_cast<std::uintptr_t>(&store(r).Wheel(1));
    };
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(row(r) % RowSlots::kSlotBytes, 0u) << r;
    }
    EXPECT_EQ(row(4) - row(3), RowSlots::kSlotBytes);
    store(3).Wheel(50).Points(ptWC).Z = 125.0;
    store.ReserveRows(2, 4);
    EXPECT_EQ(store(3).Wheel(50).Points(ptWC).Z, 125.0);
}

}  // namespace
