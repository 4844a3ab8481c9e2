// The channels of the Custom Table, kept between runs in "customchannels.txt" in the
// Settings folder: a "COUNT" field and fields "0", "1", ... holding the channel numbers
// in column order.
#pragma once

#include <string>

#include "CustomChannelSet.h"
#include "ListFile.h"

namespace views {

// Replaces the set's content from the file at path; a file at the older path (one
// "True" field per selected channel name, in channel order; any other value or a missing
// field is not selected) is taken instead, at most once, as ListFile describes. A missing
// file gives an empty set, and so does a file that cannot be read or is damaged (not
// read whole, COUNT not the number of entries "0", "1", ..., an entry that is no number).
// Entries that name no channel of the table (outside 1 to 51, 26, not whole, blank or
// repeated) are skipped.
[[nodiscard]] ListWrite CustomChannelListRead(const std::string& oldPath, const std::string& path,
                                              engine::CustomChannelSet& channels);

// Writes the set, replacing the file; a file that holds these bytes already is left as it is.
void CustomChannelListWrite(const std::string& path, const engine::CustomChannelSet& channels);

inline constexpr const char* kCustomChannelsVersion = "SUSP CUSTOM EXPORT LIST 2.0";

}  // namespace views
