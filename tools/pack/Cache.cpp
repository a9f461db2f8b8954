/*
 * Finds a step's result by a digest of the tool version, the step's name and its inputs, and runs
 * the step only when neither this run nor the folder has that result. Whatever is used is gathered
 * in memory, which is what saving writes out. A step with several files takes the same path, its
 * files joined into one text and split again on the way out.
 */
#include "pack/Cache.h"

#include "pack/Source.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>
#include <sstream>

namespace duzeva::pack {

namespace {

std::string digestOf(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum.data());
    return fmt::format("{:02x}", fmt::join(sum, ""));
}

} // namespace

Cache::Cache(std::filesystem::path folder, std::string toolVersion)
    : _folder(std::move(folder)), _toolVersion(std::move(toolVersion)) {}

std::string Cache::get(const std::string& name, const std::vector<std::string>& inputs,
                       const std::function<std::string()>& produce) {
    std::string identity = _toolVersion + name;
    for (const std::string& input : inputs) {
        // Each digest has the same length, so the inputs "ab", "c" and "a", "bc" give different
        // keys.
        identity += digestOf(input);
    }
    const std::string key = digestOf(identity);
    if (const auto used = _used.find(key); used != _used.end()) {
        return used->second;
    }
    if (std::filesystem::exists(_folder / key)) {
        // Saving keeps only what is noted as used.
        return _used[key] = Source::read(_folder / key).text;
    }
    _rebuilt.push_back(name);
    return _used[key] = produce();
}

Files Cache::getFiles(const std::string& name, const std::vector<std::string>& inputs,
                      const std::function<Files()>& produce) {
    std::istringstream stored(get(name, inputs, [&] {
        std::string joined;
        for (const auto& [path, bytes] : produce()) {
            // The size stands first, so the bytes may themselves hold line breaks or digits.
            joined += fmt::format("{} {}\n{}", bytes.size(), path, bytes);
        }
        return joined;
    }));

    Files files;
    std::size_t size = 0;
    for (std::string path; stored >> size >> std::ws && std::getline(stored, path);) {
        std::string& bytes = files[path];
        bytes.resize(size);
        stored.read(bytes.data(), std::ssize(bytes));
    }
    return files;
}

} // namespace duzeva::pack
