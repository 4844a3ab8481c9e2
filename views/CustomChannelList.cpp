#include "CustomChannelList.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "CFile.h"
#include "CFileStream.h"
#include "CheckedMath.h"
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

    stream.FileRead(path);
    const double count = stream.GetFieldNumber("COUNT").ToDouble();
    // A damaged count must neither stop the start nor run on for ever; the file cannot
    // hold more numbered fields than it has fields, skipped entries included, and the
    // list no more entries than there are channels. Each entry is a search of the whole
    // file, so this bound keeps the read linear in the file's size.
    const std::string contents = stream.GetContents();
    const double fields = static_cast<double>(std::count(contents.begin(), contents.end(), '['));
    const std::int32_t entries =
        count < 1.0 ? 0
                    : static_cast<std::int32_t>(std::fmin(std::fmin(std::floor(count), fields),
                                                          static_cast<double>(kNumChannels)));
    channels.RemoveAll();
    for (std::int32_t i = 0; i < entries; ++i) {
        const double number =
            stream.GetFieldNumber(halvo::GeneralText(static_cast<double>(i))).ToDouble();
        if (IsTableChannel(number)) {
            AddIfNew(channels, static_cast<std::int32_t>(number));
        }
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
