/*
 * Keeps the channels in a plain vector searched from the front, so insertion order survives and
 * each lookup takes linear time.
 */
#include "CustomChannelSet.h"

#include <algorithm>

#include "Error.h"

namespace engine {

namespace {
constexpr std::int32_t kErrDuplicateKey = 457;
}

void CustomChannelSet::Add(std::int32_t channel) {
    if (Exists(channel)) {
        halvo::Raise(kErrDuplicateKey, "CustomChannels",
                     "This key is already associated with an element of this collection");
    }
    channels_.push_back(channel);
}

bool CustomChannelSet::Exists(std::int32_t channel) const {
    return std::find(channels_.begin(), channels_.end(), channel) != channels_.end();
}

void CustomChannelSet::Remove(std::int32_t channel) {
    auto it = std::find(channels_.begin(), channels_.end(), channel);
    if (it != channels_.end()) {
        // Erasing moves later channels down one place: removing 7 from 3, 7, 9 leaves 3, 9.
        channels_.erase(it);
    }
}

}  // namespace engine
