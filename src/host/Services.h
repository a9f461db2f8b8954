#pragma once

#include "runtime/Exception.h"

#include <string>
#include <utility>
#include <vector>

namespace duzeva::host {

/// A failure of the machine under the game: a file, the window, a decoder.
class HostError : public Exception {
public:
    using Exception::Exception;
};

namespace detail {

/// The installed implementations of one service, oldest first. Never freed, so it is safe to use at exit.
template <class Service>
std::vector<Service*>& installations() {
    static auto* const list = new std::vector<Service*>();
    return *list;
}

} // namespace detail

/// The newest installed implementation of a service, or null.
template <class Service>
Service* findService() {
    const auto& list = detail::installations<Service>();
    return list.empty() ? nullptr : list.back();
}

/// The newest installed implementation of a service. Throws `HostError` when there is none.
template <class Service>
Service& requireService(const char* name) {
    if (Service* service = findService<Service>()) {
        return *service;
    }
    throw HostError(std::string("The host has no ") + name + " installed.");
}

/// An implementation of a host service that is the process's current one for as long as it lives.
/// The one that it replaced comes back afterwards.
///
///     host::Installed<host::ManualClock> clock; // host::clock() is now this one
///     clock.advance(250);
template <class Implementation>
class Installed final : public Implementation {
public:
    using Service = typename Implementation::Service;

    Installed() { install(); }

    template <class... Args>
    explicit Installed(Args&&... args) : Implementation(std::forward<Args>(args)...) {
        install();
    }

    ~Installed() { std::erase(detail::installations<Service>(), static_cast<Service*>(this)); }

    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    void install() { detail::installations<Service>().push_back(this); }
};

} // namespace duzeva::host
