// The channels of the custom table: channel numbers, each at most once, handed back in
// the order in which they were added (the column order of the table).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CustomChannelSet {
public:
    // Adding a channel that is already in the set raises 457 and leaves the set as it was.
    void Add(std::int32_t channel);
    bool Exists(std::int32_t channel) const;
    // Removing a channel that is not in the set does nothing.
    void Remove(std::int32_t channel);
    void RemoveAll() { channels_.clear(); }

    std::int32_t Count() const { return static_cast<std::int32_t>(channels_.size()); }
    const std::vector<std::int32_t>& Keys() const { return channels_; }

private:
    std::vector<std::int32_t> channels_;
};

}  // namespace engine
