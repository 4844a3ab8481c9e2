// The processor quota of a control group: the kernel's texts read as processors' worth,
// and the folders whose quota binds the process found from its mounts and its groups,
// for version 2, version 1 and machines that mount both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "CpuQuota.h"

namespace {

using testing_support::PrintTo;

struct QuotaCase {
    const char* name;
    std::string first;
    std::string second;  // version 1's period; empty for a cpu.max text
    // The quota is a number of processors, so 0.25 is a quarter of one. 0 stands for no limit and
    // also for texts that give no usable quota.
    double quota;
};

class CpuQuotaTextTest : public ::testing::TestWithParam<QuotaCase> {};

// An empty second text selects the version 2 reader, so a version 1 case with an empty period
// cannot be expressed in this table.
TEST_P(CpuQuotaTextTest, GivesProcessorsWorth) {
    const QuotaCase& c = GetParam();
    const double quota = c.second.empty() ? halvo::CpuQuotaOfCgroup2(c.first)
                                          : halvo::CpuQuotaOfCgroup1(c.first, c.second);
    // Exact comparison works because the expected quotients 1.5, 0.25 and 2 have exact binary
    // forms.
    EXPECT_EQ(quota, c.quota);
}

// The quota is the allowed time divided by the period: 150000 / 100000 gives 1.5. The word max and
// the value -1 both mean unlimited. A missing or zero period gives 0 and no division. The texts
// appear with and without the final line break, and both forms must be read.
INSTANTIATE_TEST_SUITE_P(
    Texts, CpuQuotaTextTest,
    ::testing::Values(QuotaCase{"Version2Unlimited", "max 100000\n", "", 0.0},
                      QuotaCase{"Version2OneAndAHalf", "150000 100000\n", "", 1.5},
                      QuotaCase{"Version2QuarterProcessor", "25000 100000", "", 0.25},
                      QuotaCase{"Version2Empty", "", "", 0.0},
                      QuotaCase{"Version2NoPeriod", "150000", "", 0.0},
                      QuotaCase{"Version1Unlimited", "-1\n", "100000\n", 0.0},
                      QuotaCase{"Version1TwoProcessors", "200000\n", "100000\n", 2.0},
                      QuotaCase{"Version1ZeroPeriod", "200000\n", "0\n", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderCase {
    const char* name;
    // The fourth field of a mount line is the part of the hierarchy that is mounted, the fifth is
    // the folder where it appears, and the type follows the lone dash.
    std::string mountInfo;
    // A line holds a number, the controllers and the group's path, parted by colons. The version 2
    // line has the number 0 and no controllers.
    std::string processCgroups;
    std::vector<std::string> folders;  // "2:" or "1:" and the path
};

class CpuCgroupFoldersTest : public ::testing::TestWithParam<FolderCase> {};

// The order is part of the check: the process's own group comes first, then its parents, and the
// mount folder last.
TEST_P(CpuCgroupFoldersTest, ListTheGroupAndItsParentsUpToTheMount) {
    const FolderCase& c = GetParam();
    std::vector<std::string> folders;
    for (const halvo::CgroupFolder& folder :
         halvo::CpuCgroupFolders(c.mountInfo, c.processCgroups)) {
        // Version and path are joined into one text, so a failed comparison prints both in
        // readable form.
        folders.push_back((folder.version2 ? "2:" : "1:") + folder.path);
    }
    EXPECT_EQ(folders, c.folders);
}

// The ext4 line is there to be passed over, as it mounts no control group.
const char* const kVersion2Mount =
    "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "30 22 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime - cgroup2 cgroup2 rw\n";

// Both hierarchies, cpu and cpuacct mounted apart, as on this kind of build machine.
const char* const kHybridMounts =
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "34 32 0:31 / /sys/fs/cgroup/cpuacct rw,relatime - cgroup cgroup rw,cpuacct\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime shared:5 - cgroup2 cgroup2 rw\n";

// The group's path is taken relative to the mounted part of the hierarchy. With /docker/abc
// mounted and the process in /docker/abc nothing is left over, so the mount folder is the only
// result; a process in /docker/other is outside and gives none. On the hybrid machine /batch comes
// from the line for cpu, while the lines for memory and cpuacct add nothing. The version 2 folder
// follows the version 1 folders there.
INSTANTIATE_TEST_SUITE_P(
    Machines, CpuCgroupFoldersTest,
    ::testing::Values(
        FolderCase{
            "ContainerSeesItsOwnGroupAtTheTop", kVersion2Mount, "0::/\n", {"2:/sys/fs/cgroup"}},
        FolderCase{"NestedGroupAndItsParents",
                   kVersion2Mount,
                   "0::/user.slice/app.scope\n",
                   {"2:/sys/fs/cgroup/user.slice/app.scope", "2:/sys/fs/cgroup/user.slice",
                    "2:/sys/fs/cgroup"}},
        FolderCase{
            "HybridMachineTakesTheCpuHierarchyAndTheUnifiedOne",
            kHybridMounts,
            "4:memory:/job\n3:cpuacct:/\n1:cpu:/batch\n0::/\n",
            {"1:/sys/fs/cgroup/cpu/batch", "1:/sys/fs/cgroup/cpu", "2:/sys/fs/cgroup/unified"}},
        FolderCase{"Version1MountOfTheContainersOwnGroup",
                   "40 30 0:35 /docker/abc /sys/fs/cgroup/cpu,cpuacct ro,relatime - cgroup "
                   "cgroup rw,cpu,cpuacct\n",
                   "5:cpu,cpuacct:/docker/abc\n",
                   {"1:/sys/fs/cgroup/cpu,cpuacct"}},
        FolderCase{"GroupOutsideTheMountedOneIsNotFollowed",
                   "40 30 0:35 /docker/abc /sys/fs/cgroup/cpu ro,relatime - cgroup cgroup rw,cpu\n",
                   "5:cpu:/docker/other\n",
                   {}},
        FolderCase{"NoCpuControllerNoFolder",
                   "36 32 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n",
                   "4:memory:/job\n",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
