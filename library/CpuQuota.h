// The processor time a Linux control group grants this process: the quota of its "cpu"
// controller over the quota's period, in processors' worth (1.5 is one and a half
// processors), as the kernel shows it in version 2's cpu.max or version 1's
// cpu.cfs_quota_us and cpu.cfs_period_us. A group's parents bind it too. 0 stands for no
// quota.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvo {

// The quota of a cpu.max text ("max 100000": none, "150000 100000": 1.5).
double CpuQuotaOfCgroup2(std::string_view cpuMax);

// The quota of version 1's two texts, in microseconds each ("-1": none).
double CpuQuotaOfCgroup1(std::string_view quota, std::string_view period);

// A folder of a control group whose quota binds the process.
struct CgroupFolder {
    std::string path;
    bool version2 = false;
};

// The folders of the groups the process belongs to under each hierarchy with the cpu
// controller, its own group first and then each parent up to where the hierarchy is
// mounted, from the texts of /proc/self/mountinfo and /proc/self/cgroup.
std::vector<CgroupFolder> CpuCgroupFolders(std::string_view mountInfo,
                                           std::string_view processCgroups);

// The smallest quota that binds this process; 0 when none is set or none can be read.
double ProcessCpuQuota();

}  // namespace halvo
