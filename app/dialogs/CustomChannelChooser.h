// The Custom Table chooser apart from its widgets: the channels it offers, and its
// working list of chosen channels in table order, which ticks append to and untick
// removes from, and Move Up and Move Down reorder. The set changes only on Commit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CustomChannelSet.h"

namespace app {

struct ChannelItem {
    std::int32_t channel = 0;  // the item's tag
    std::string name;
};

// Channels 1 to 51 in number order, without the link-load coefficients (26), which are
// no single value; each with its name from the channel table.
std::vector<ChannelItem> AvailableChannels();

class CustomChannelChooser {
public:
    // The working list starts as the set, in its order.
    explicit CustomChannelChooser(const engine::CustomChannelSet& channels);

    bool IsChosen(std::int32_t channel) const;
    // A tick appends the channel at the end of the table order; an untick removes it
    // wherever it stands.
    void NodeCheck(std::int32_t channel, bool checked);

    // Exchanges the entry at index with its neighbour at index + offset (-1 or +1) and
    // gives the index the moved channel stands at now. An index of -1 (no selection) or
    // a move past either end changes nothing and gives the index back.
    int MoveListItem(int index, int offset);
    int MoveUp(int selected) { return MoveListItem(selected, -1); }
    int MoveDown(int selected) { return MoveListItem(selected, +1); }

    const std::vector<std::int32_t>& Chosen() const { return chosen_; }

    // The set becomes the working list, in its order.
    void Commit(engine::CustomChannelSet& channels) const;

private:
    std::vector<std::int32_t> chosen_;
};

}  // namespace app
