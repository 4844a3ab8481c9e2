// The scope-bound busy pointer: set once or more while an operation runs, and put back
// as it was when the guard goes. Guards nest. A run without windows shows no pointer.
#pragma once

namespace app {

inline constexpr int kPointerHourglass = 11;

class CMousePointer {
public:
    CMousePointer() = default;
    ~CMousePointer();
    CMousePointer(const CMousePointer&) = delete;
    CMousePointer& operator=(const CMousePointer&) = delete;

    // Only the hourglass (11) has a shape of its own; other values show the arrow.
    void SetPointer(int newPointer = kPointerHourglass);

private:
    bool saved_ = false;
};

}  // namespace app
