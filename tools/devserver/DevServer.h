#pragma once

#include "devserver/GameApi.h"

#include <memory>

namespace duzeva::devserver {

/// What the stand-in does to every posted request, until it is told otherwise. Content files are never affected.
struct Fault {
    enum class Kind {
        None,
        Drop,        ///< The request is applied, and its answer is cut off.
        Delay,       ///< The request is held until the fault ends.
        Status,      ///< The answer has the HTTP status `code`.
        Garble,      ///< The answer is an HTML page.
        Truncate,    ///< The request is applied, and only the first half of its answer is sent.
        Refuse,      ///< The answer has "ok" false and the error `code`.
        Trickle,     ///< The request is applied, and its answer is sent two bytes a second.
        NonEnvelope, ///< The request is applied, and its answer is JSON that is no envelope: `[]`, `null`, `"ok"` ...
        /// The request is not applied, and the connection ends without an answer, as when the server is down.
        Down,
        /// The process dies at once, as if killed, once it has worked out a payments verify and before it keeps it.
        /// Other requests are answered as usual.
        KillOnVerify,
        /// The request is applied, and its answer lacks its data: an envelope keeps only "ok" and "time", and any
        /// other JSON object, such as the payments backend's, is empty.
        NoData,
        /// The request is applied, and each field of its answer's data (of the whole answer, for one that is no
        /// envelope) has a value of another type: an object or a list becomes a number, anything else an object.
        WrongTypes,
        /// The request is applied, and its answer is a JSON object without "ok", in turn: the envelope without it,
        /// another route's reply (`{"status":1,"message":"Saved."}`), and the answer's data alone (or `{}`). An answer
        /// that has no "ok" anyway is sent as it is.
        Unwrapped,
        /// The request is applied, and answered with the answer that the stand-in gave before on that route in the
        /// same session (another request's, perhaps of another kind); the first is answered as usual.
        OtherAnswer,
        /// The request is applied, and its whole answer, headers and all, is written twice on the connection, the
        /// copy a moment after the first.
        Twice,
    };

    Kind kind = Kind::None;
    int code = 0;
    /// The fault strikes one answer in `every`, from the next; the others are answered as usual. A delay holds all.
    int every = 1;
};

/// The stand-in game and content server. It serves on loopback, from threads of its own, for as long as it exists.
class DevServer {
public:
    static constexpr int ANY_FREE_PORT = 0;

    struct Options {
        std::filesystem::path contentFolder;
        /// Where the players are kept. It is created if it is missing.
        std::filesystem::path dataFolder;
        int port = ANY_FREE_PORT;
        /// Which of the content's players a new player starts as.
        std::string playerKind = "new";
        /// The type of the store's offer template that a new player gets; empty for the catalogue's first, and "none"
        /// for none.
        std::string offerType;
        /// The game's own rules, from the content's definitions, unless others are given.
        Rules rules;
        GameApi::Log log = [](const std::string&) {};
        /// The clock, in milliseconds since 1970. Any thread may call it. By default, the system's.
        std::function<std::int64_t()> clock;
    };

    /// Throws when the port is taken, or the content or the data folder is unusable.
    explicit DevServer(Options options);
    ~DevServer();

    /// "http://127.0.0.1:PORT".
    const std::string& origin() const;
    /// The address that the client is launched with.
    std::string gatewayUrl() const { return origin() + "/api/"; }

    void setFault(Fault fault);
    /// How many requests a `Delay` is holding.
    int heldRequestCount() const;
    std::vector<ReceivedTask> receivedTasks() const;

    /// Gives the player a new offer of the store's template of that type, which rides on their next answer. Throws for
    /// a type that the catalogue lacks.
    void giveOffer(PlayerId player, const std::string& offerType);

    /// Gives the player the shop's first news once more, which rides on their next answer. Throws without the game's
    /// definitions or news.
    void giveWhatsNew(PlayerId player);

    /// Sets the time of day of each of the player's own stations, which the game shows from its next start. Throws
    /// without the game's definitions, or for a time of day that they lack.
    void setDayPart(PlayerId player, const std::string& dayPartId);

private:
    class Service;
    std::unique_ptr<Service> _service;
};

} // namespace duzeva::devserver
