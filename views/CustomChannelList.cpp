#include "CustomChannelList.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CFile.h"
#include "CFileStream.h"
#include "CheckedMath.h"
#include "DamagedListFile.h"
#include "Error.h"
#include "MChannels.h"
#include "NumberText.h"
#include "ProgramFileStream.h"
#include "SGlobals.h"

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

// Why a field that must hold one number does not, or empty: a field that runs on over
// more values or lines than one, or text that is no number. An entry that is a number
// but names no channel is no damage: it is passed over.
std::string FaultOfNumberField(halvo::CFileStream& stream, const std::string& field) {
    const halvo::Value value = stream.GetFieldString(field);
    if (value.IsArray()) {
        return "the field " + field + " holds more than one value";
    }
    const std::string text = value.ToText();
    if (text.find_first_of("\r\n") != std::string::npos) {
        return "the field " + field + " holds more than one value";
    }
    switch (halvo::KindOfNumberText(text)) {
        case halvo::NumberTextKind::Number:
        case halvo::NumberTextKind::Blank:
            return {};
        case halvo::NumberTextKind::LeadingNumber:
        case halvo::NumberTextKind::OutOfRange:
        case halvo::NumberTextKind::NotANumber:
            break;
    }
    return "the field " + field + " is not a number";
}

// The list's entries as read, or the reason the file cannot be the list.
struct ReadList {
    std::vector<std::int32_t> channels;
    std::string fault;
};

ReadList ReadListFile(halvo::CFileStream& stream) {
    ReadList list;
    if (!stream.FieldExists("COUNT")) {
        list.fault = "the field COUNT is missing";
        return list;
    }
    list.fault = FaultOfNumberField(stream, "COUNT");
    if (!list.fault.empty()) {
        return list;
    }
    const double count = stream.GetFieldNumber("COUNT").ToDouble();
    // A count out of bounds must neither stop the start nor run on for ever; the file
    // cannot hold more numbered fields than it has fields, skipped entries included, and
    // the list no more entries than there are channels. Each entry is a search of the whole
    // file, so this bound keeps the read linear in the file's size.
    const std::string contents = stream.GetContents();
    const double fields = static_cast<double>(std::count(contents.begin(), contents.end(), '['));
    const std::int32_t entries =
        count < 1.0 ? 0
                    : static_cast<std::int32_t>(std::fmin(std::fmin(std::floor(count), fields),
                                                          static_cast<double>(kNumChannels)));
    for (std::int32_t i = 0; i < entries; ++i) {
        const std::string field = halvo::GeneralText(static_cast<double>(i));
        list.fault = FaultOfNumberField(stream, field);
        if (!list.fault.empty()) {
            return list;
        }
        const double number = stream.GetFieldNumber(field).ToDouble();
        if (IsTableChannel(number)) {
            list.channels.push_back(static_cast<std::int32_t>(number));
        }
    }
    return list;
}

}  // namespace

void CustomChannelListRead(const std::string& oldPath, const std::string& path,
                           CustomChannelSet& channels) {
    const halvo::CFile files;
    halvo::CFileStream stream;
    if (files.FileExists(oldPath)) {
        stream.FileRead(oldPath);
        std::vector<std::int32_t> selected;
        for (std::int32_t channel = 1; channel <= kNumChannels; ++channel) {
            const halvo::Value flag = stream.GetFieldString(Channels(channel).Name);
            if (flag.IsText() && flag.Text() == "True" && channel != chLinkLoadCoefficient) {
                selected.push_back(channel);
            }
        }
        std::error_code ignored;
        std::filesystem::remove(halvo::NativePath(oldPath), ignored);
        channels.RemoveAll();
        for (std::int32_t channel : selected) {
            channels.Add(channel);
        }
        return;
    }

    channels.RemoveAll();
    // A list that cannot be read is a list that is not there; the stream has said why.
    if (!stream.FileRead(path)) {
        return;
    }
    ReadList list;
    try {
        list = ReadListFile(stream);
    } catch (const halvo::Error& error) {
        list = {{}, error.Description()};
    }
    if (!list.fault.empty()) {
        SetDamagedListAside(path, list.fault);
        return;
    }
    for (std::int32_t channel : list.channels) {
        AddIfNew(channels, channel);
    }
}

void CustomChannelListWrite(const std::string& path, const CustomChannelSet& channels) {
    ProgramFileStream stream;
    stream.Initialise(kCustomChannelsVersion);
    stream.AddField("COUNT", halvo::Value(channels.Count()));
    std::int32_t k = 0;
    for (std::int32_t channel : channels.Keys()) {
        stream.AddField(halvo::GeneralText(static_cast<double>(k)), halvo::Value(channel));
        ++k;
    }
    stream.FileWriteUnlessInPlace(path);
}

}  // namespace views
