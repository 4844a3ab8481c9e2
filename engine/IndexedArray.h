// A fixed-size array with the inclusive index range Lo..Hi of the model's records
// (points 1..49, channels 1..51, unit types 0..10, the store's 1..50). Every access is
// checked: an index outside the range raises 9 "Subscript out of range".
#pragma once

#include <array>
#include <cstddef>

#include "Error.h"

namespace engine {

template <typename T, int Lo, int Hi>
class IndexedArray {
    static_assert(Lo <= Hi, "empty index range");

public:
    static constexpr int kLower = Lo;
    static constexpr int kUpper = Hi;

    T& operator()(int index) { return items_[Offset(index)]; }
    const T& operator()(int index) const { return items_[Offset(index)]; }
    T& operator[](int index) { return items_[Offset(index)]; }
    const T& operator[](int index) const { return items_[Offset(index)]; }

    static constexpr int Size() { return Hi - Lo + 1; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Fill(const T& value) { items_.fill(value); }

private:
    static std::size_t Offset(int index) {
        if (index < Lo || index > Hi) {
            halvo::Raise(halvo::kErrSubscript);
        }
        return static_cast<std::size_t>(index - Lo);
    }

    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

}  // namespace engine
