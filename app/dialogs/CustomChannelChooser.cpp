/*
 * Keeps a private, ordered copy of the chosen channels while the user ticks and reorders, and
 * offers the list of channels to choose from. Edits touch just the copy, so dropping the chooser
 * without Commit leaves the set as it was.
 */
#include "CustomChannelChooser.h"

#include <algorithm>

#include "MChannels.h"
#include "SGlobals.h"

namespace app {

std::vector<ChannelItem> AvailableChannels() {
    std::vector<ChannelItem> items;
    for (std::int32_t channel = 1; channel <= engine::kNumChannels; ++channel) {
        if (channel != engine::chLinkLoadCoefficient) {
            items.push_back({channel, engine::Channels(channel).Name});
        }
    }
    return items;
}

CustomChannelChooser::CustomChannelChooser(const engine::CustomChannelSet& channels)
    : chosen_(channels.Keys()) {}

bool CustomChannelChooser::IsChosen(std::int32_t channel) const {
    return std::find(chosen_.begin(), chosen_.end(), channel) != chosen_.end();
}

void CustomChannelChooser::NodeCheck(std::int32_t channel, bool checked) {
    if (checked) {
        // A channel stands in the table once, however often its tick is set.
        if (!IsChosen(channel)) {
            chosen_.push_back(channel);
        }
    } else {
        // The later channels close up and keep their order: 3, 7, 9 without 7 becomes 3, 9.
        // Removing a channel that is not in the list changes nothing.
        chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), channel), chosen_.end());
    }
}

int CustomChannelChooser::MoveListItem(int index, int offset) {
    const int count = static_cast<int>(chosen_.size());
    const int target = index + offset;
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return index;
    }
    std::swap(chosen_[static_cast<std::size_t>(index)], chosen_[static_cast<std::size_t>(target)]);
    return target;
}

void CustomChannelChooser::Commit(engine::CustomChannelSet& channels) const {
    // The set is emptied first so that unticked channels go and the new order takes effect.
    channels.RemoveAll();
    for (const std::int32_t channel : chosen_) {
        channels.Add(channel);
    }
}

}  // namespace app
