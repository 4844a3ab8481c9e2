#include "RowSlots.h"

#include <cstdint>

#include "Platform.h"

namespace engine {

// One slot more than asked, so that the first can start on a slot boundary.
std::size_t RowSlots::RegionBytes() const {
    return (static_cast<std::size_t>(slots_) + 1) * kSlotBytes;
}

RowSlots::~RowSlots() { halvo::platform::ReleaseMemory(region_, RegionBytes()); }

void* RowSlots::Slot(int slot) {
    if (!tried_) {
        tried_ = true;
        region_ = halvo::platform::ReserveMemory(RegionBytes());
    }
    if (region_ == nullptr || slot < 0 || slot >= slots_) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(region_);
    const std::uintptr_t first = (start + kSlotBytes - 1) & ~(std::uintptr_t{kSlotBytes} - 1);
    return reinterpret_cast<void*>(first + static_cast<std::uintptr_t>(slot) * kSlotBytes);
}

}  // namespace engine
