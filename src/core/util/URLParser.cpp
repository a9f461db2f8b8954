/*
 * Splits an address with one regular expression. `PARTS` ties group i to a member, starting with
 * group 0, the whole match; the constructor and `toString` both walk it, so a change to the
 * pattern's groups needs the same change in the table.
 */
#include "core/util/URLParser.h"

#include <array>
#include <regex>
#include <utility>

#include <fmt/format.h>

#include "runtime/Text.h"

namespace duzeva::core {

namespace {

struct NamedPart {
    const char* name;
    URLParser::Part URLParser::* member;
};

/// In the order of the pattern's groups.
constexpr std::array<NamedPart, 14> PARTS{{
    {"source", &URLParser::source},
    {"protocol", &URLParser::protocol},
    {"authority", &URLParser::authority},
    {"userInfo", &URLParser::userInfo},
    {"user", &URLParser::user},
    {"password", &URLParser::password},
    {"host", &URLParser::host},
    {"port", &URLParser::port},
    {"relative", &URLParser::relative},
    {"path", &URLParser::path},
    {"directory", &URLParser::directory},
    {"file", &URLParser::file},
    {"query", &URLParser::query},
    {"anchor", &URLParser::anchor},
}};

// The matcher recurses once for each character, and web pages choose these addresses. What lies beyond is not read.
constexpr std::size_t MAX_MATCHED_LENGTH = 4096;

const std::regex& urlPattern() {
    // Compiled on the first call and then shared. In "/a/b.txt?x=1" the lookahead stops the
    // directory at "/a/" and leaves "b.txt" as the file; in "/a/b" it finds no dot, so the
    // directory is "/a/b" and the file is empty.
    static const std::regex pattern(R"(^(?:(?![^:@]+:[^:@/]*@)([^:/?#.]+):)?(?://)?)"
                                    R"(((?:(([^:@]*)(?::([^:@]*))?)?@)?([^:/?#]*)(?::(\d*))?))"
                                    R"((((/(?:[^?#](?![^?#/]*\.[^?#/.]+(?:[?#]|$)))*/?)?([^?#/]*)))"
                                    R"((?:\?([^#]*))?(?:#(.*))?))");
    return pattern;
}

} // namespace

URLParser::URLParser(std::string address) : url(std::move(address)) {
    // A named copy, because `groups` points into it; `url` keeps the full address.
    const std::string matched = url.substr(0, MAX_MATCHED_LENGTH);
    std::smatch groups;
    std::regex_search(matched, groups, urlPattern());
    for (std::size_t i = 0; i < PARTS.size(); ++i) {
        // "x?" has an empty query, while "x" has none.
        if (groups[i].matched) {
            this->*PARTS[i].member = groups[i].str();
        }
    }
}

URLParser URLParser::parse(std::string url) {
    return URLParser(std::move(url));
}

std::string URLParser::toString() const {
    std::string result = "For Url -> " + url;
    for (const NamedPart& part : PARTS) {
        result += fmt::format("\n{}: {}", part.name, text::orNull(this->*part.member));
    }
    return result;
}

} // namespace duzeva::core
