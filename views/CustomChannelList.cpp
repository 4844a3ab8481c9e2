#include "CustomChannelList.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CFile.h"
#include "CFileStream.h"
#include "CheckedMath.h"
#include "ListFile.h"
#include "ListFileFields.h"
#include "MChannels.h"
#include "NumberText.h"
#include "ProgramFileStream.h"
#include "SGlobals.h"
#include "TextEncoding.h"

namespace views {

using namespace engine;

namespace {

bool IsTableChannel(double number) {
    return number >= 1.0 && number <= static_cast<double>(kNumChannels) &&
           halvo::ExactlyEqual(std::floor(number), number) &&
           static_cast<std::int32_t>(number) != chLinkLoadCoefficient;
}

void AddIfNew(CustomChannelSet& channels, std::int32_t channel) {
    if (!channels.Exists(channel)) {
        channels.Add(channel);
    }
}

// The number a field's text holds; none for text that is no number. A blank entry names no
// channel and reads as 0; a blank count is none.
std::optional<double> NumberOf(const std::string& text, bool blankIsZero) {
    switch (halvo::KindOfNumberText(text)) {
        case halvo::NumberTextKind::Number:
            return halvo::CDbl(text);
        case halvo::NumberTextKind::Blank:
            return blankIsZero ? std::optional<double>(0.0) : std::nullopt;
        case halvo::NumberTextKind::LeadingNumber:
        case halvo::NumberTextKind::OutOfRange:
        case halvo::NumberTextKind::NotANumber:
            break;
    }
    return std::nullopt;
}

// The index of a numbered field, as its name is written: "0", "1", ... ; -1 for any
// other name.
double IndexOfName(const std::string& name) {
    const bool numbered = !name.empty() && name.size() <= 9 &&
                          name.find_first_not_of("0123456789") == std::string::npos &&
                          (name == "0" || name.front() != '0');
    return numbered ? halvo::CDbl(name) : -1.0;
}

// The entries of a whole list, or the reason the fields cannot be the list: COUNT a whole
// number of 0 or more, and the numbered fields exactly "0" to COUNT - 1. An entry that is
// a number but names no channel is no damage: it is passed over.
std::string ReadEntries(const ListFields& fields, std::vector<std::int32_t>& channels) {
    const auto countField = fields.values.find("COUNT");
    if (countField == fields.values.end()) {
        return "the field COUNT is missing";
    }
    const std::optional<double> number = NumberOf(countField->second, false);
    if (!number) {
        return "the field COUNT is not a number";
    }
    const double count = *number;
    if (count < 0.0) {
        return "the field COUNT is negative";
    }
    if (!halvo::ExactlyEqual(std::floor(count), count)) {
        return "the field COUNT is not a whole number";
    }
    for (const auto& field : fields.values) {
        if (IndexOfName(field.first) >= count) {
            return "the field " + field.first + " is beyond COUNT";
        }
    }
    // A count beyond the fields there are stops at the first one missing, so a huge count
    // costs no more than the file's own fields.
    for (double k = 0.0; k < count; ++k) {
        const std::string name = halvo::GeneralText(k);
        const auto entry = fields.values.find(name);
        if (entry == fields.values.end()) {
            return "the field " + name + " is missing";
        }
        const std::optional<double> channel = NumberOf(entry->second, true);
        if (!channel) {
            return "the field " + name + " is not a number";
        }
        if (IsTableChannel(*channel)) {
            channels.push_back(static_cast<std::int32_t>(*channel));
        }
    }
    return {};
}

void FillStream(ProgramFileStream& stream, const std::vector<std::int32_t>& channels) {
    stream.Initialise(kCustomChannelsVersion);
    stream.AddField("COUNT", halvo::Value(static_cast<std::int32_t>(channels.size())));
    std::int32_t k = 0;
    for (const std::int32_t channel : channels) {
        stream.AddField(halvo::GeneralText(static_cast<double>(k)), halvo::Value(channel));
        ++k;
    }
}

}  // namespace

ListWrite CustomChannelListRead(const std::string& oldPath, const std::string& path,
                                CustomChannelSet& channels) {
    std::vector<std::int32_t> list;
    ListReading reading;
    // An older list: one field per channel name, "True" for a channel in the table.
    reading.takeOlder = [&list](std::string_view bytes) {
        if (!HoldsAnyField(bytes)) {
            return false;
        }
        halvo::CFileStream stream;
        stream.SetContents(halvo::Windows1252ToUtf8(bytes));
        list.clear();
        for (std::int32_t channel = 1; channel <= kNumChannels; ++channel) {
            const halvo::Value flag = stream.GetFieldString(Channels(channel).Name);
            if (flag.IsText() && flag.Text() == "True" && channel != chLinkLoadCoefficient) {
                list.push_back(channel);
            }
        }
        return true;
    };
    reading.write = [&list](ProgramFileStream& stream) { FillStream(stream, list); };
    reading.take = [&list](const ListFields& fields) {
        std::vector<std::int32_t> read;
        std::string fault = ReadEntries(fields, read);
        if (fault.empty()) {
            list = std::move(read);
        }
        return fault;
    };
    const ListWrite write = ReadList(oldPath, path, reading);
    channels.RemoveAll();
    for (const std::int32_t channel : list) {
        AddIfNew(channels, channel);
    }
    return write;
}

void CustomChannelListWrite(const std::string& path, const CustomChannelSet& channels) {
    ProgramFileStream stream;
    FillStream(stream, channels.Keys());
    WriteList(path, stream);
}

}  // namespace views
