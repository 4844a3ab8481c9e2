#include "CpuQuota.h"

#include <algorithm>

#include "FileBytes.h"
#include "NumberText.h"
#include "TextParts.h"

namespace halvo {

namespace {

// The text's pieces between runs of blanks, tabs and line ends.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

bool ListsName(std::string_view commaList, std::string_view name) {
    const std::vector<std::string_view> names = SplitView(commaList, ',');
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Quota over period, both whole numbers of microseconds; 0 unless both are positive.
double Ratio(std::string_view quota, std::string_view period) {
    const double q = Val(quota);
    const double p = Val(period);
    return q > 0.0 && p > 0.0 ? q / p : 0.0;
}

// Where a hierarchy is mounted and which of its groups that mount shows at its top.
struct Mount {
    std::string_view root;
    std::string_view point;
};

// The group's folder under the mount and each parent up to the mount point.
void AddFolders(const Mount& mount, std::string_view group, bool version2,
                std::vector<CgroupFolder>& folders) {
    // A mount of a group below the root shows that group at its top; the path of a group
    // outside it cannot be followed from this mount.
    if (mount.root != "/") {
        if (group.substr(0, mount.root.size()) != mount.root) {
            return;
        }
        group.remove_prefix(mount.root.size());
    }
    std::string path = std::string(mount.point) + std::string(group);
    while (path.size() > mount.point.size() && path.back() == '/') {
        path.pop_back();
    }
    for (;;) {
        folders.push_back({path, version2});
        if (path.size() <= mount.point.size()) {
            return;
        }
        path.resize(std::max(path.rfind('/'), mount.point.size()));
    }
}

}  // namespace

double CpuQuotaOfCgroup2(std::string_view cpuMax) {
    const std::vector<std::string_view> words = Words(cpuMax);
    if (words.size() < 2 || words[0] == "max") {
        return 0.0;
    }
    return Ratio(words[0], words[1]);
}

double CpuQuotaOfCgroup1(std::string_view quota, std::string_view period) {
    const std::vector<std::string_view> quotaWords = Words(quota);
    const std::vector<std::string_view> periodWords = Words(period);
    if (quotaWords.empty() || periodWords.empty()) {
        return 0.0;
    }
    return Ratio(quotaWords[0], periodWords[0]);
}

std::vector<CgroupFolder> CpuCgroupFolders(std::string_view mountInfo,
                                           std::string_view processCgroups) {
    // A mountinfo line: id, parent, device, root, mount point, options, optional fields,
    // "-", file system type, source, super options.
    std::vector<Mount> version2Mounts;
    std::vector<Mount> version1Mounts;
    for (std::string_view line : SplitView(mountInfo, '\n')) {
        const std::vector<std::string_view> words = Words(line);
        const auto dash = std::find(words.begin(), words.end(), "-");
        if (words.size() < 5 || dash == words.end() || words.end() - dash < 4) {
            continue;
        }
        const Mount mount{words[3], words[4]};
        if (dash[1] == "cgroup2") {
            version2Mounts.push_back(mount);
        } else if (dash[1] == "cgroup" && ListsName(dash[3], "cpu")) {
            version1Mounts.push_back(mount);
        }
    }

    // A /proc/self/cgroup line: hierarchy id, its controllers, the group's path.
    std::vector<CgroupFolder> folders;
    for (std::string_view line : SplitView(processCgroups, '\n')) {
        const std::vector<std::string_view> fields = SplitView(line, ':');
        if (fields.size() < 3) {
            continue;
        }
        const std::string_view controllers = fields[1];
        // A path holds no colon as a rule; one that does is taken whole.
        const std::string_view group = line.substr(fields[0].size() + fields[1].size() + 2);
        const bool version2 = fields[0] == "0" && controllers.empty();
        if (!version2 && !ListsName(controllers, "cpu")) {
            continue;
        }
        for (const Mount& mount : version2 ? version2Mounts : version1Mounts) {
            AddFolders(mount, group, version2, folders);
        }
    }
    return folders;
}

double ProcessCpuQuota() {
    std::string mountInfo;
    std::string processCgroups;
    if (!ReadAllBytes("/proc/self/mountinfo", mountInfo) ||
        !ReadAllBytes("/proc/self/cgroup", processCgroups)) {
        return 0.0;
    }
    double smallest = 0.0;
    for (const CgroupFolder& folder : CpuCgroupFolders(mountInfo, processCgroups)) {
        double quota = 0.0;
        std::string text;
        if (folder.version2) {
            if (ReadAllBytes(folder.path + "/cpu.max", text)) {
                quota = CpuQuotaOfCgroup2(text);
            }
        } else {
            std::string period;
            if (ReadAllBytes(folder.path + "/cpu.cfs_quota_us", text) &&
                ReadAllBytes(folder.path + "/cpu.cfs_period_us", period)) {
                quota = CpuQuotaOfCgroup1(text, period);
            }
        }
        if (quota > 0.0 && (smallest == 0.0 || quota < smallest)) {
            smallest = quota;
        }
    }
    return smallest;
}

}  // namespace halvo
