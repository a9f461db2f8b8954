#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace duzeva::perf {

/// The cores' worth of CPU time that the process's control groups let it use, however many cores it may run on: the
/// least quota over its period (`cpu.max`, or `cpu.cfs_quota_us` over `cpu.cfs_period_us`) of its own group and of
/// those above it, in each hierarchy of groups that controls the CPU. None where no group sets one, or where the system
/// does not say.
std::optional<double> quotaCores();

/// The same, from the texts of the process's mount table and its groups (`/proc/self/mountinfo` and
/// `/proc/self/cgroup`), reading the groups' files under `root`.
std::optional<double> quotaCoresOf(std::string_view mounts, std::string_view groups, const std::filesystem::path& root);

} // namespace duzeva::perf
