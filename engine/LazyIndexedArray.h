// An IndexedArray whose items are made at their first use, each default-constructed, and
// kept from then on. Reading an item makes it too: an item never used reads as a fresh
// one. Every access is checked as in IndexedArray.
#pragma once

#include <memory>

#include "IndexedArray.h"

namespace engine {

template <typename T, int Lo, int Hi>
class LazyIndexedArray {
public:
    LazyIndexedArray() = default;
    LazyIndexedArray(const LazyIndexedArray&) = delete;
    LazyIndexedArray& operator=(const LazyIndexedArray&) = delete;

    T& operator()(int index) { return Item(index); }
    const T& operator()(int index) const { return Item(index); }
    T& operator[](int index) { return Item(index); }
    const T& operator[](int index) const { return Item(index); }

    // Visits every item made so far, in index order.
    template <typename Visit>
    void ForEachMade(Visit visit) {
        for (std::unique_ptr<T>& item : items_) {
            if (item) {
                visit(*item);
            }
        }
    }

private:
    T& Item(int index) const {
        std::unique_ptr<T>& item = items_(index);
        if (!item) {
            item = std::make_unique<T>();
        }
        return *item;
    }

    mutable IndexedArray<std::unique_ptr<T>, Lo, Hi> items_;
};

}  // namespace engine
