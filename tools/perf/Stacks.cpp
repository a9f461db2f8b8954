#include "Stacks.h"

#include "ChildProcess.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>

namespace duzeva::perf {

namespace {

/// Where an address lies: the file that holds it and its offset there.
struct Place {
    std::string file;
    std::uintptr_t offset = 0;
};

Place placeOf(void* address) {
    // A return address points after its call, which may be the first instruction of the next line or function.
    const auto call = reinterpret_cast<std::uintptr_t>(address) - 1;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(call), &info) == 0 || !info.dli_fname) {
        return {.file = "?", .offset = call};
    }
    return {.file = info.dli_fname, .offset = call - reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
}

/// Asks addr2line for the functions at `offsets` in `file`, each with the ones inlined into it. Empty when it fails.
std::vector<std::string> namesIn(const std::string& file, const std::vector<std::uintptr_t>& offsets) {
    std::vector<std::string> command = {"addr2line", "-C", "-f", "-i", "-p", "-e", file};
    for (const std::uintptr_t offset : offsets) {
        command.push_back(fmt::format("{:#x}", offset));
    }
    std::string output;
    try {
        ChildProcess naming(command, std::filesystem::path(), SIGKILL);
        output = naming.readOutput();
        if (naming.wait() != 0) {
            return {};
        }
    } catch (const std::runtime_error&) {
        return {};
    }
    // One entry an address; the functions inlined at it follow on lines of their own.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line.starts_with(" (inlined by) ") && !names.empty()) {
            names.back() += "\n" + line.substr(1);
        } else {
            names.push_back(std::move(line));
        }
    }
    return names.size() == offsets.size() ? names : std::vector<std::string>{};
}

/// Names every address of the stacks, asking addr2line once a file.
std::map<void*, std::string> nameAll(const std::vector<AllocatingFrame>& frames) {
    std::map<std::string, std::map<void*, std::uintptr_t>> byFile;
    for (const AllocatingFrame& frame : frames) {
        for (const bench::AllocationStack& stack : frame.stacks) {
            for (std::size_t i = 0; i < stack.depth; ++i) {
                const Place place = placeOf(stack.frames[i]);
                byFile[place.file][stack.frames[i]] = place.offset;
            }
        }
    }
    std::map<void*, std::string> names;
    for (const auto& [file, addresses] : byFile) {
        std::vector<std::uintptr_t> offsets;
        for (const auto& [address, offset] : addresses) {
            offsets.push_back(offset);
        }
        const std::vector<std::string> found = file == "?" ? std::vector<std::string>{} : namesIn(file, offsets);
        std::size_t i = 0;
        for (const auto& [address, offset] : addresses) {
            const std::string& name = found.empty() ? std::string() : found[i];
            names[address] = name.empty() || name.starts_with("??") ? fmt::format("{}+{:#x}", file, offset) : name;
            ++i;
        }
    }
    return names;
}

/// Whether a line names a function of the standard library, or the allocation itself, which say little.
bool isPlumbing(std::string_view line) {
    for (const std::string_view start : {"std::", "void std::", "__gnu_cxx::", "operator new", "(inlined by) std::"}) {
        if (line.starts_with(start)) {
            return true;
        }
    }
    return false;
}

/// The source file from the project's folder on, where it lies in one.
std::string shortened(const std::string& line) {
    const std::size_t at = line.rfind(" at /");
    if (at == std::string::npos) {
        return line;
    }
    for (const char* folder : {"/src/", "/tools/", "/bench/", "/tests/"}) {
        if (const std::size_t inside = line.find(folder, at); inside != std::string::npos) {
            return line.substr(0, at + 4) + line.substr(inside + 1);
        }
    }
    return line;
}

/// The lines of a named frame that are worth reading.
void writeFrame(const std::string& name, std::ostream& output) {
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('\n', start), name.size());
        std::string_view line(name.data() + start, end - start);
        while (line.starts_with(' ')) {
            line.remove_prefix(1);
        }
        if (!line.empty() && !isPlumbing(line)) {
            output << "    " << shortened(std::string(line)) << '\n';
        }
        start = end + 1;
    }
}

bool same(const bench::AllocationStack& a, const bench::AllocationStack& b) {
    return a.depth == b.depth && std::equal(a.frames.begin(), a.frames.begin() + a.depth, b.frames.begin());
}

} // namespace

void writeStacks(const std::vector<AllocatingFrame>& frames, std::ostream& output) {
    const std::map<void*, std::string> names = nameAll(frames);
    for (const AllocatingFrame& frame : frames) {
        output << frame.what << ", " << frame.stacks.size() << " kept:\n";
        std::vector<std::pair<const bench::AllocationStack*, int>> distinct;
        for (const bench::AllocationStack& stack : frame.stacks) {
            const auto found =
                std::ranges::find_if(distinct, [&](const auto& seen) { return same(*seen.first, stack); });
            if (found == distinct.end()) {
                distinct.emplace_back(&stack, 1);
            } else {
                ++found->second;
            }
        }
        for (const auto& [stack, count] : distinct) {
            output << fmt::format("  {} {}:\n", count, count == 1 ? "call" : "calls");
            for (std::size_t i = 0; i < stack->depth; ++i) {
                writeFrame(names.at(stack->frames[i]), output);
            }
        }
        output << '\n';
    }
}

} // namespace duzeva::perf
