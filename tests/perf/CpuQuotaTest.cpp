/*
 * Checks how many CPU cores quotaCoresOf derives from a mount table, a process's group list and a
 * tree of quota files. The test is a table of cases: each one's files are written below a
 * temporary root that stands for the file system's own, and the answer is compared with the
 * expected number of cores, or with none.
 */
#include "perf/CpuQuota.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <string>

namespace duzeva::perf {
namespace {

namespace fs = std::filesystem;

// In each line the fourth field is the group at the mount's top, the fifth the place where it is
// mounted, and the kind of hierarchy follows the lone dash. Here the CPU controller has a
// hierarchy of its own beside the unified one.
constexpr std::string_view HYBRID_MOUNTS = "36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                                           "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n"
                                           "39 36 0:35 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
                                           "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
constexpr std::string_view UNIFIED_MOUNTS = "30 24 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
/// A container's: its own group is the top of what it sees.
constexpr std::string_view CONTAINER_MOUNTS = "30 24 0:26 /box/42 /sys/fs/cgroup ro - cgroup2 cgroup rw\n";
/// The mount table writes a space in a path as `\040` and a backslash as `\134`.
constexpr std::string_view ESCAPED_MOUNTS =
    "30 24 0:26 /my\\040box /run/groups\\040of\\134cpu ro - cgroup2 cgroup rw\n";

// Each group and those above it may set a quota, in either kind of hierarchy; the least of them all is what the
// process may use. A group set to no limit, a file that says nothing sound, and a group that the mount does not show
// give none.
TEST(CpuQuota, IsTheLeastQuotaOfTheProcesssGroupsAndThoseAboveThem) {
    // The names in files have no leading slash, because joining an absolute path to the root would
    // drop the root and point at the real system. An empty cores means that no quota applies.
    struct Case {
        const char* name;
        std::string_view mounts;
        std::string_view groups;
        std::map<std::string, std::string> files;
        std::optional<double> cores;
    };
    // Cores are quota divided by period: 150000 / 100000 is 1.5, and 125000 / 50000 is 2.5.
    // Several cases hold a tempting wrong answer. The cpuset files would give 0.1 but belong to
    // another controller; "/box/420" begins with the text "/box/42" without lying inside that
    // group; and the group reached through ".." must not take the 0.5 of the mount's top. A period
    // of 0 must count as no limit, not be divided by.
    const Case cases[] = {
        {"unified, set above the group",
         UNIFIED_MOUNTS,
         "0::/work/run\n",
         {{"sys/fs/cgroup/work/run/cpu.max", "max 100000\n"}, {"sys/fs/cgroup/work/cpu.max", "150000 100000\n"}},
         1.5},
        {"unified, the group's own below its parent's",
         UNIFIED_MOUNTS,
         "0::/work/run",
         {{"sys/fs/cgroup/work/run/cpu.max", "50000 100000"}, {"sys/fs/cgroup/work/cpu.max", "400000 100000"}},
         0.5},
        {"unified, no limit anywhere",
         UNIFIED_MOUNTS,
         "0::/work/run\n",
         {{"sys/fs/cgroup/work/run/cpu.max", "max 100000\n"}},
         std::nullopt},
        {"a hierarchy of the CPU's own, beside the unified",
         HYBRID_MOUNTS,
         "4:cpu,cpuacct:/batch\n3:cpuset:/\n0::/user\n",
         {{"sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_quota_us", "250000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_period_us", "100000\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
          {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"},
          {"sys/fs/cgroup/cpuset/cpu.cfs_quota_us", "10000\n"},
          {"sys/fs/cgroup/cpuset/cpu.cfs_period_us", "100000\n"}},
         2.5},
        {"both kinds, the unified lower",
         HYBRID_MOUNTS,
         "4:cpu,cpuacct:/batch\n0::/user\n",
         {{"sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_quota_us", "300000"},
          {"sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_period_us", "100000"},
          {"sys/fs/cgroup/unified/user/cpu.max", "200000 100000"}},
         2},
        {"a container's own group at the top",
         CONTAINER_MOUNTS,
         "0::/box/42\n",
         {{"sys/fs/cgroup/cpu.max", "125000 50000\n"}},
         2.5},
        {"a group that the mount does not show",
         CONTAINER_MOUNTS,
         "0::/box/420\n",
         {{"sys/fs/cgroup/cpu.max", "125000 50000\n"}},
         std::nullopt},
        {"a group outside the namespace, shown from its top",
         UNIFIED_MOUNTS,
         "0::/../other/run\n",
         {{"sys/fs/cgroup/cpu.max", "50000 100000\n"}},
         std::nullopt},
        {"a mount's top and place with a space and a backslash",
         ESCAPED_MOUNTS,
         "0::/my box/run\n",
         {{"run/groups of\\cpu/run/cpu.max", "max 100000\n"}, {"run/groups of\\cpu/cpu.max", "75000 100000\n"}},
         0.75},
        {"a file that says nothing sound",
         UNIFIED_MOUNTS,
         "0::/work\n",
         {{"sys/fs/cgroup/work/cpu.max", "half 100000\n"}, {"sys/fs/cgroup/cpu.max", "100000 0\n"}},
         std::nullopt},
        {"no groups", UNIFIED_MOUNTS, "", {{"sys/fs/cgroup/cpu.max", "100000 100000\n"}}, std::nullopt},
    };
    for (const Case& each : cases) {
        const fs::path root = fs::path(testing::TempDir()) / "cpu-quota";
        // Files left by a run that was cut short could otherwise add a quota to this case.
        fs::remove_all(root);
        for (const auto& [name, text] : each.files) {
            fs::create_directories((root / name).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is
            // written out before the quota is read.
            std::ofstream(root / name) << text;
        }
        // Exact comparison works because each expected number, such as 0.75 or 2.5, is a sum of
        // powers of two and so has no rounding in a double.
        EXPECT_EQ(quotaCoresOf(each.mounts, each.groups, root), each.cores) << each.name;
        fs::remove_all(root);
    }
}

} // namespace
} // namespace duzeva::perf
