// An IndexedArray whose items are made at their first use, each default-constructed, and
// kept from then on. Reading an item makes it too: an item never used reads as a fresh
// one. Every access is checked as in IndexedArray. The room of all items is set aside in
// one piece at the first use (or by Reserve, or in room the owner gives): pages of items
// never made are never touched, and making an item allocates nothing, so several threads
// may make items of one array at once as long as no two make or use the same item and
// the room is set aside before they start.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>

#include "Error.h"

namespace engine {

template <typename T, int Lo, int Hi>
class LazyIndexedArray {
    static_assert(Lo <= Hi, "empty index range");

public:
    LazyIndexedArray() = default;
    LazyIndexedArray(const LazyIndexedArray&) = delete;
    LazyIndexedArray& operator=(const LazyIndexedArray&) = delete;
    ~LazyIndexedArray() {
        if (storage_ == nullptr) {
            return;
        }
        for (std::size_t offset = 0; offset < kSize; ++offset) {
            if (made_[offset]) {
                storage_[offset].~T();
            }
        }
        if (owned_) {
            std::allocator<T>().deallocate(storage_, kSize);
        }
    }

    T& operator()(int index) { return Item(index); }
    const T& operator()(int index) const { return Item(index); }
    T& operator[](int index) { return Item(index); }
    const T& operator[](int index) const { return Item(index); }

    // Sets aside the room of every item, made or not.
    void Reserve() const {
        if (storage_ == nullptr) {
            storage_ = std::allocator<T>().allocate(kSize);
            owned_ = true;
        }
    }

    // The room of every item, RoomBytes() aligned for T, given by the owner, who keeps it
    // for the life of the array; none is taken once the room is set aside.
    static constexpr std::size_t RoomBytes() { return sizeof(T) * kSize; }
    void ReserveIn(void* room) const {
        if (storage_ == nullptr && room != nullptr) {
            storage_ = static_cast<T*>(room);
        }
    }
    bool Reserved() const { return storage_ != nullptr; }

    // Visits every item made so far, in index order.
    template <typename Visit>
    void ForEachMade(Visit visit) {
        for (std::size_t offset = 0; offset < kSize; ++offset) {
            if (made_[offset]) {
                visit(storage_[offset]);
            }
        }
    }

    // The same, with each item's index.
    template <typename Visit>
    void ForEachMadeIndexed(Visit visit) {
        for (std::size_t offset = 0; offset < kSize; ++offset) {
            if (made_[offset]) {
                visit(Lo + static_cast<int>(offset), storage_[offset]);
            }
        }
    }

private:
    static constexpr std::size_t kSize = static_cast<std::size_t>(Hi - Lo + 1);

    T& Item(int index) const {
        if (index < Lo || index > Hi) {
            halvo::Raise(halvo::kErrSubscript);
        }
        const auto offset = static_cast<std::size_t>(index - Lo);
        if (!made_[offset]) {
            Reserve();
            ::new (static_cast<void*>(storage_ + offset)) T();
            made_[offset] = true;
        }
        return storage_[offset];
    }

    mutable T* storage_ = nullptr;
    mutable bool owned_ = false;
    mutable std::array<bool, kSize> made_{};
};

}  // namespace engine
