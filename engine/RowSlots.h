// Address space for the rack rows of the store, each row's states in a slot of their own
// 2 MB apart, which is what one page table maps with 4 KB pages: workers that fill rows at
// once then take their first page faults without waiting for each other's page-table
// lock. Pages never written take no memory.
#pragma once

#include <cstddef>

namespace engine {

class RowSlots {
public:
    static constexpr std::size_t kSlotBytes = std::size_t{2} << 20;

    explicit RowSlots(int slots) : slots_(slots) {}
    RowSlots(const RowSlots&) = delete;
    RowSlots& operator=(const RowSlots&) = delete;
    ~RowSlots();

    // The room of slot 0 to slots - 1, kSlotBytes from a slot boundary on, the address
    // space reserved at the first call; nullptr for another slot or when no address space
    // is to be had.
    void* Slot(int slot);

private:
    std::size_t RegionBytes() const;

    int slots_;
    void* region_ = nullptr;
    bool tried_ = false;
};

}  // namespace engine
