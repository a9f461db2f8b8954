#pragma once

#include "devserver/Calendar.h"
#include "runtime/Value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace duzeva::devserver {

/// The folder of built content, as docs/protocol.md lays it out.
class Content {
public:
    /// `origin` is this server's own address, without a closing slash. Throws when the folder holds no content.
    Content(const std::filesystem::path& folder, std::string origin);

    const std::string& origin() const { return _origin; }
    std::string contentUrl() const { return _origin + "/content/"; }
    std::string fallbackUrl() const { return _origin + "/fallback/"; }

    /// The clock that places the calendar's seasons, in milliseconds since 1970; the system's until it is set.
    void setClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

    /// The list "init" or "core", with this server's addresses. The core list names the definitions as dated at the
    /// clock, as `coreFile` gives them.
    Value fileList(const std::string& type) const;

    /// A file by its path below `contentUrl`. Nothing for a path that leads to no file, or out of the folder.
    std::optional<std::string> file(const std::string& path) const;

    /// The picture shown for a player who has none of their own: the plain figure, or else the first of the built
    /// portraits.
    std::optional<std::string> defaultAvatar() const;
    /// A friend's own picture, by the friend's id; nothing for an id that has none.
    std::optional<std::string> friendAvatar(const std::string& friendId) const;

    /// The friends whom every player has, by id: "profile", "station", "visitors", "museum" and "chest".
    Value friends() const;
    /// The other players whom the leaderboards rank; an empty list when there are none.
    Value rivals() const;

    /// A core file by its name in the list "core", such as "definitions", whose dated rows then hold the occurrences
    /// of their seasons at the clock. Throws when the list has no such file.
    std::string coreFile(const std::string& name) const;
    /// The seasons of the dated definitions; empty for a content without them.
    const Calendar& calendar() const { return _calendar; }
    /// Whether the occurrences of the calendar's seasons at the clock differ from those at the last call, as when one
    /// ended; the first call answers false.
    bool seasonsMoved() const;
    bool hasCoreFile(const std::string& name) const;

    /// The levels, as the content tool lists them; an empty list when there are none.
    Value levels() const;

    /// What each contractor's station starts as, and what the contractor holds, by contractor id; an empty map when
    /// there are none.
    Value contractors() const;

    /// What the stand-in's store sells: "products" by store id, "packages" by id, "standard_offer" and the offer
    /// templates "offers"; an empty map when the content has no store.
    Value catalogue() const;

    /// What the side features give out: "daily", "timed", "whats_new" and "cross_promo"; an empty map when the content
    /// has none.
    Value sideFeatures() const;

    /// The state that a player of this kind ("new", "late-game", "contracts") starts with.
    Value player(const std::string& kind) const;

private:
    Value readJson(const std::string& path) const;
    Value configEntry(const Value& initList) const;
    /// The definitions dated at the clock, and the path below `contentUrl` that serves them.
    /// Throws when the calendar dates a row or a column that the definitions lack.
    void checkCalendarAgainstDefinitions() const;
    std::pair<std::string, std::string> datedDefinitions(const Value& entry) const;

    std::filesystem::path _folder;
    std::string _origin;
    Calendar _calendar;
    std::function<std::int64_t()> _clock;
    /// Each dated table served so far, by its path: a client that read the list just before a season ended still
    /// finds the file that it names.
    mutable std::map<std::string, std::string> _datedFiles;
    mutable std::optional<std::vector<Occurrence>> _lastOccurrences;
};

} // namespace duzeva::devserver
