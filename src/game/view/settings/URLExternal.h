#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// One outside page of the settings: the address that the configuration or the login gave, and the one to take when
/// they gave none.
class URLExternal : public Object {
public:
    /// The keys of the pages.
    static constexpr const char* SUPPORT = "SUPPORT";
    static constexpr const char* TERMS = "TERMS";
    static constexpr const char* PRIVACY = "PRIVACY";
    static constexpr const char* FANPAGE = "FANPAGE";
    static constexpr const char* FORUM = "FORUM";

    URLExternal(std::string url, std::string defaultUrl) : _url(std::move(url)), _defaultUrl(std::move(defaultUrl)) {}

    /// The given address, or the fallback when it is empty.
    virtual std::string getUrl() const { return _url.empty() ? _defaultUrl : _url; }

private:
    std::string _url;
    std::string _defaultUrl;
};

} // namespace duzeva::game
