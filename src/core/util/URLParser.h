#pragma once

#include <optional>
#include <string>

namespace duzeva::core {

/// A web address split into its named parts. Any text is accepted; a part that it lacks is absent.
struct URLParser {
    using Part = std::optional<std::string>;

    explicit URLParser(std::string url);
    static URLParser parse(std::string url);

    /// The address and then each part on a line of its own.
    std::string toString() const;

    std::string url;
    Part source;
    Part protocol;
    Part authority;
    Part userInfo;
    Part user;
    Part password;
    Part host;
    Part port;
    Part relative;
    Part path;
    Part directory;
    /// Only a last segment with a dot in it counts as a file name.
    Part file;
    Part query;
    Part anchor;
};

} // namespace duzeva::core
