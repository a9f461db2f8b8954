#include "CpuQuota.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace duzeva::perf {

namespace {

namespace fs = std::filesystem;

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool holds(std::string_view list, std::string_view item) {
    const std::vector<std::string_view> items = split(list, ',');
    return std::ranges::find(items, item) != items.end();
}

std::optional<long long> numberOf(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// The first line of a file, without its end; none where it cannot be read.
std::optional<std::string> firstLineOf(const fs::path& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return std::nullopt;
    }
    return line;
}

/// A quota of `quota` in each `period`, in cores; none where either is not a count above zero, as a quota of "max" or
/// -1 is not.
std::optional<double> coresOf(std::optional<std::string_view> quota, std::optional<std::string_view> period) {
    const std::optional<long long> each = quota ? numberOf(*quota) : std::nullopt;
    const std::optional<long long> per = period ? numberOf(*period) : std::nullopt;
    if (!each || !per || *each <= 0 || *per <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(*each) / static_cast<double>(*per);
}

/// The quota that the group of `folder` sets, in cores; none where it sets none.
std::optional<double> quotaIn(const fs::path& folder, bool unified) {
    if (unified) {
        // "max 100000", or "150000 100000" for one and a half cores.
        const std::optional<std::string> limit = firstLineOf(folder / "cpu.max");
        if (!limit) {
            return std::nullopt;
        }
        const std::vector<std::string_view> parts = split(*limit, ' ');
        return parts.size() == 2 ? coresOf(parts[0], parts[1]) : std::nullopt;
    }
    const std::optional<std::string> quota = firstLineOf(folder / "cpu.cfs_quota_us");
    const std::optional<std::string> period = firstLineOf(folder / "cpu.cfs_period_us");
    return quota && period ? coresOf(*quota, *period) : std::nullopt;
}

/// A path as the mount table writes it, where a space, a tab, a line's end and a backslash stand as a backslash and
/// their three octal digits (a space as `\040`), put back as they are.
std::string unescaped(std::string_view written) {
    const auto octal = [](char digit) { return digit >= '0' && digit <= '7'; };
    std::string path;
    path.reserve(written.size());
    for (std::size_t at = 0; at < written.size(); ++at) {
        if (written[at] == '\\' && written.size() - at > 3 && octal(written[at + 1]) && octal(written[at + 2]) &&
            octal(written[at + 3])) {
            path.push_back(static_cast<char>((written[at + 1] - '0') * 64 + (written[at + 2] - '0') * 8 +
                                             (written[at + 3] - '0')));
            at += 3;
            continue;
        }
        path.push_back(written[at]);
    }
    return path;
}

/// A hierarchy of control groups that controls the CPU, as mounted: the group that the mount shows at its top, and
/// where.
struct Hierarchy {
    bool unified = false;
    std::string top;
    std::string mountedAt;
};

std::vector<Hierarchy> hierarchiesOf(std::string_view mounts) {
    std::vector<Hierarchy> found;
    for (const std::string_view line : split(mounts, '\n')) {
        // The mount's own fields, then its type, source and options after a lone dash.
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) {
            continue;
        }
        const std::vector<std::string_view> own = split(line.substr(0, dash), ' ');
        const std::vector<std::string_view> kind = split(line.substr(dash + 3), ' ');
        if (own.size() < 5 || kind.size() < 3) {
            continue;
        }
        const bool unified = kind[0] == "cgroup2";
        if (unified || (kind[0] == "cgroup" && holds(kind[2], "cpu"))) {
            found.push_back({unified, unescaped(own[3]), unescaped(own[4])});
        }
    }
    return found;
}

/// The least quota of the group at `path` and those above it that `hierarchy` shows, under `root`.
std::optional<double> leastQuotaAlong(const Hierarchy& hierarchy, std::string_view path, const fs::path& root) {
    const std::string_view top = hierarchy.top == "/" ? std::string_view() : std::string_view(hierarchy.top);
    if (!path.starts_with(top) || (path.size() > top.size() && path[top.size()] != '/')) {
        return std::nullopt;
    }
    const fs::path mountedAt = root / fs::path(hierarchy.mountedAt).relative_path();
    fs::path below = fs::path(path.substr(top.size())).relative_path().lexically_normal();
    // A group outside the process's namespace of groups is shown from its top, as "/../other": the mount shows
    // neither it nor those above it, and its top is not one of them.
    if (below.begin() != below.end() && *below.begin() == "..") {
        return std::nullopt;
    }
    std::optional<double> least;
    for (;;) {
        if (const std::optional<double> quota = quotaIn(mountedAt / below, hierarchy.unified)) {
            least = least ? std::min(*least, *quota) : *quota;
        }
        if (below.empty() || below == ".") {
            return least;
        }
        below = below.parent_path();
    }
}

std::string textOf(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::optional<double> quotaCoresOf(std::string_view mounts, std::string_view groups, const fs::path& root) {
    const std::vector<Hierarchy> hierarchies = hierarchiesOf(mounts);
    std::optional<double> least;
    for (const std::string_view line : split(groups, '\n')) {
        // "0::/path" in the unified hierarchy, "4:cpu,cpuacct:/path" in one of its own.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) {
            continue;
        }
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        const bool unified = line.substr(0, first) == "0" && controllers.empty();
        if (!unified && !holds(controllers, "cpu")) {
            continue;
        }
        for (const Hierarchy& hierarchy : hierarchies) {
            if (hierarchy.unified != unified) {
                continue;
            }
            if (const std::optional<double> quota = leastQuotaAlong(hierarchy, path, root)) {
                least = least ? std::min(*least, *quota) : *quota;
            }
        }
    }
    return least;
}

std::optional<double> quotaCores() {
    return quotaCoresOf(textOf("/proc/self/mountinfo"), textOf("/proc/self/cgroup"), "/");
}

} // namespace duzeva::perf
