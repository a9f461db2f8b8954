#include "devserver/DevServer.h"

#include "devserver/LoginApi.h"
#include "devserver/StoreApi.h"
#include "devserver/rules/GameRules.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/World.h"
#include "game/definitions/DayPartDefinition.h"
#include "runtime/Encoding.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"
#include "runtime/Object.h"
#include "runtime/Text.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace duzeva::devserver {

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* JSON_TYPE = "application/json";
constexpr std::string_view FILE_LIST_ACTION = "api-filelist/";
constexpr std::size_t MAX_BODY_BYTES = 1 << 20;
/// Each kept-alive connection occupies a thread, and a client that loads content opens many.
constexpr std::size_t THREADS = 32;
constexpr int KEEP_ALIVE_SECONDS = 1;

/// Two bytes a second.
constexpr auto TRICKLE_BYTE_GAP = std::chrono::milliseconds(500);
/// Long enough that the copy of an answer written twice reaches the client apart from the first.
constexpr auto COPY_GAP = std::chrono::milliseconds(20);
/// Another route's reply: the consent's.
constexpr std::string_view OTHER_ROUTES_REPLY = R"({"status":1,"message":"Saved."})";
/// JSON that a proxy or a broken server might send instead of an envelope, in turn.
constexpr std::array<std::string_view, 6> NON_ENVELOPES = {
    "[]", "null", "1111", R"("ok")", R"({"ok":"yes"})", R"({"ok":true,"time":[]})"};

constexpr int NOT_FOUND = 404;
constexpr int TOO_LARGE = 413;
constexpr int INTERNAL_ERROR = 500;

/// The pages of the configuration's links, by their paths, with their titles.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> PAGES = {{
    {"terms", "Terms of service"},
    {"privacy", "Privacy policy"},
    {"support", "Player support"},
    {"forum", "Player forum"},
    {"fanpage", "Duzeva's fan page"},
    {"promo", "A game from our friends"},
    {"news", "News from the railway"},
}};
constexpr const char* STAND_IN_PAGE = "This is the stand-in server's page. The real game's server puts its own here.";

std::int64_t systemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The library's own reader gives up on forms of more than 8 KiB.
std::map<std::string, std::string> parseForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    for (const std::string& pair : text::split(text::replaceAll(body, "+", " "), "&")) {
        if (const std::size_t equals = pair.find('='); equals != std::string::npos) {
            fields[encoding::percentDecode(pair.substr(0, equals))] = encoding::percentDecode(pair.substr(equals + 1));
        }
    }
    return fields;
}

std::optional<std::string> readBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    std::string body;
    const bool isWhole = !request.is_multipart_form_data() && reader([&](const char* bytes, std::size_t size) {
        body.append(bytes, size);
        return body.size() <= MAX_BODY_BYTES;
    });
    return isWhole ? std::optional(std::move(body)) : std::nullopt;
}

/// What `NoData` and `WrongTypes` make of an answer.
Value misshapen(const Value& answer, Fault::Kind kind) {
    const bool isEnvelope = answer.isMap() && answer.has("ok");
    if (kind == Fault::Kind::NoData) {
        if (!isEnvelope) {
            return answer.isMap() ? Value::map() : answer;
        }
        answer.remove("data");
        return answer;
    }
    const auto ofAnotherType = [](const Value& value) {
        return value.isMap() || value.isList() ? Value(0) : Value::map();
    };
    const Value& fields = isEnvelope ? answer["data"] : answer;
    if (!fields.isMap()) {
        if (isEnvelope && answer.has("data")) {
            answer.set("data", ofAnotherType(fields));
        }
        return answer;
    }
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.entries()) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        fields.set(name, ofAnotherType(fields[name]));
    }
    return answer;
}

/// What `Unwrapped` makes of an answer, on its `turn`.
std::string unwrapped(const std::string& answer, int turn) {
    const Value envelope = parseJson(answer);
    if (!envelope.isMap() || !envelope.has("ok")) {
        return answer;
    }
    switch (turn % 3) {
    case 0:
        envelope.remove("ok");
        return toJson(envelope);
    case 1:
        return std::string(OTHER_ROUTES_REPLY);
    default:
        return envelope["data"].isMap() ? toJson(envelope["data"]) : "{}";
    }
}

Value accepted(const Request& request, Value data) {
    return Value::map({{"ok", true}, {"time", request.timeMs}, {"data", std::move(data)}});
}

Value refused(const Request& request, int code, const std::string& message) {
    const Value error = Value::map({{"code", code}, {"message", message}});
    return Value::map({{"ok", false}, {"time", request.timeMs}, {"error", error}});
}

int listenOnLoopback(httplib::Server& server, int port) {
    // The default would let a second server share the port unnoticed.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_tcp_nodelay(true);
    if (port == DevServer::ANY_FREE_PORT) {
        port = server.bind_to_any_port(LOOPBACK);
    } else if (!server.bind_to_port(LOOPBACK, port)) {
        throw Exception(fmt::format("Port {} is in use. Is another server running?", port));
    }
    if (port < 0) {
        throw Exception("There is no free port");
    }
    return port;
}

/// The game's own world, from the content's definitions dated at the server's clock; none for a content without
/// them, such as a test's.
std::shared_ptr<World> worldOf(Content& content, const std::function<std::int64_t()>& clock) {
    content.setClock(clock);
    return content.hasCoreFile("definitions") ? World::load(content) : nullptr;
}

std::filesystem::path databaseIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / "players.sqlite";
}

} // namespace

/// The HTTP side: routes, faults, and the one lock under which all handlers run.
class DevServer::Service {
public:
    explicit Service(Options options)
        : _log(options.log),
          _clock(options.clock ? options.clock : systemTimeMs),
          _store(databaseIn(options.dataFolder)),
          _content(options.contentFolder, fmt::format("http://{}:{}", LOOPBACK, listenOnLoopback(_http, options.port))),
          _login(_store, _content, options.playerKind),
          _world(worldOf(_content, _clock)),
          _game(_store,
                !options.rules.empty() ? std::move(options.rules)
                : _world               ? gameRules(_world)
                                       : Rules(),
                options.log),
          _shop(_store, _world, options.offerType) {
        _http.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
        _http.set_payload_max_length(MAX_BODY_BYTES);
        _http.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
        addRoutes();
        _listener = std::thread([this] { _http.listen_after_bind(); });
        // Until then, `stop` would not be heard.
        while (!_http.is_running()) {
            std::this_thread::yield();
        }
    }

    ~Service() {
        _stopping = true;
        setFault({});
        _http.stop();
        _listener.join();
    }

    const std::string& origin() const { return _content.origin(); }

    void setFault(Fault fault) {
        const std::scoped_lock lock(_mutex);
        _fault = fault;
        _faultCount = 0;
        _faultChanged.notify_all();
    }

    int heldRequestCount() {
        const std::scoped_lock lock(_mutex);
        return _heldRequests;
    }

    std::vector<ReceivedTask> receivedTasks() {
        const std::scoped_lock lock(_mutex);
        return _game.receivedTasks();
    }

    void giveOffer(PlayerId player, const std::string& offerType) {
        const std::scoped_lock lock(_mutex);
        _store.transaction([&] { _shop.giveOffer(player, offerType, _clock()); });
        collectGarbage();
    }

    void giveWhatsNew(PlayerId player) {
        if (!_world) {
            throw Exception("The stand-in has no news without the game's definitions");
        }
        const std::scoped_lock lock(_mutex);
        _store.transaction([&] {
            const Value state = _store.state(player);
            const Turn turn{
                .sections = state["sections"], .player = state["player"], .params = Value::map(), .timeMs = _clock()};
            giveWhatsNewAgain(turn, *_world);
            _store.saveState(player, state);
            for (const Value& result : turn.results.items()) {
                _store.queueResult(player, result);
            }
        });
        collectGarbage();
    }

    void setDayPart(PlayerId player, const std::string& dayPartId) {
        if (!_world) {
            throw Exception("The stand-in has no times of day without the game's definitions");
        }
        if (!_world->definitions->get<game::DayPartDefinition>(dayPartId)) {
            throw Exception("There is no time of day " + dayPartId);
        }
        const std::scoped_lock lock(_mutex);
        _store.transaction([&] {
            const Value state = _store.state(player);
            for (const auto& [id, station] : state["sections"]["station"].entries()) {
                if (station.isMap()) {
                    station.set("day_part", dayPartId);
                }
            }
            _store.saveState(player, state);
        });
        collectGarbage();
    }

private:
    using Handler = std::function<Value(const Request&)>;

    void addRoutes() {
        post("/api/?", [this](const Request& request) { return accepted(request, performAction(request)); });
        post("/login", [this](const Request& request) { return accepted(request, _login.logIn(request)); });
        post("/connect", [this](const Request& request) { return accepted(request, _login.connect(request)); });
        post("/recover", [this](const Request& request) { return accepted(request, _login.recoverPassword(request)); });
        post("/consent", [this](const Request& request) { return _login.saveConsent(request); });
        post("/delete-account/[^/]+/[^/]+/[^/]+",
             [this](const Request& request) { return accepted(request, _login.deleteAccount(request)); });
        post("/keep-account",
             [this](const Request& request) { return accepted(request, _login.keepAccount(request)); });
        post("/initial-data", [this](const Request& request) {
            _shop.atLogin(request);
            return accepted(request, _game.initialData(request));
        });

        post("/store/products", [this](const Request& request) { return accepted(request, _shop.products(request)); });
        post("/store/purchase", [this](const Request& request) { return accepted(request, _shop.purchase(request)); });
        post("/store/pending", [this](const Request& request) { return accepted(request, _shop.pending(request)); });
        post("/store/confirm", [this](const Request& request) { return accepted(request, _shop.confirm(request)); });
        post("/payments/create", [this](const Request& request) { return _shop.createOrder(request); });
        post("/payments/verify", [this](const Request& request) {
            const bool dies = _fault.kind == Fault::Kind::KillOnVerify;
            return _shop.verify(request, [dies] {
                if (dies) {
                    kill(getpid(), SIGKILL);
                }
            });
        });

        _http.Post("/log", [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
            if (const std::optional<std::string> entry = readBody(request, reader)) {
                const std::scoped_lock lock(_mutex);
                _log("Client log: " + *entry);
            } else {
                response.status = TOO_LARGE;
            }
        });
        _http.Get("/(?:content|fallback)/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            respond(response, [&] {
                if (const std::optional<std::string> bytes = _content.file(request.matches[1])) {
                    response.set_content(*bytes, "application/octet-stream");
                } else {
                    response.status = NOT_FOUND;
                }
            });
        });

        // The pages that the game's links open in a browser. Each names itself, and shows nothing of the request.
        _http.Get("/(terms|privacy|support|forum|fanpage|promo|news)", [](const httplib::Request& request,
                                                                          httplib::Response& response) {
            const std::string& page = request.matches[1];
            const auto title = std::ranges::find_if(PAGES, [&](const auto& entry) { return entry.first == page; });
            response.set_content(fmt::format("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{0}</title>"
                                             "</head><body><h1>{0}</h1><p>{1}</p></body></html>\n",
                                             title->second, STAND_IN_PAGE),
                                 "text/html; charset=utf-8");
        });

        // The seeded friends show their own faces; every other player shows the same picture.
        _http.Get("/avatar/([^/]+)/[^/]+", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            respond(response, [&] {
                std::optional<std::string> bytes = _content.friendAvatar(request.matches[1]);
                if (!bytes) {
                    bytes = _content.defaultAvatar();
                }
                if (bytes) {
                    response.set_content(*bytes, "image/png");
                } else {
                    response.status = NOT_FOUND;
                }
            });
        });
    }

    Value performAction(const Request& request) {
        const std::string action = request.field("a");
        if (action.starts_with(FILE_LIST_ACTION)) {
            return _content.fileList(action.substr(FILE_LIST_ACTION.size()));
        }
        return _game.perform(request);
    }

    void post(const std::string& pattern, Handler handler) {
        _http.Post(pattern, [this, handler](const httplib::Request& posted, httplib::Response& response,
                                            const httplib::ContentReader& reader) {
            const std::optional<std::string> body = readBody(posted, reader);
            if (!body) {
                response.status = TOO_LARGE;
                return;
            }
            std::unique_lock lock(_mutex);
            ++_heldRequests;
            _faultChanged.wait(lock, [this] { return _fault.kind != Fault::Kind::Delay; });
            --_heldRequests;

            const Request request{.fields = parseForm(*body),
                                  .token = posted.get_header_value("X-AUTH-TOKEN"),
                                  .playerId = posted.get_header_value("X-AUTH-PID"),
                                  .body = *body,
                                  .timeMs = _clock(),
                                  .path = posted.path};
            respond(response, [&] {
                refreshSeasons();
                answer(request, handler, response);
            });
        });
    }

    /// A season that ended or began dates the rules' definitions anew, as the client's next content load dates its own,
    /// and an override that started or ended is put in force or taken back, as the client does. The caller holds the
    /// lock.
    void refreshSeasons() {
        if (!_world) {
            return;
        }
        if (_content.seasonsMoved()) {
            _world->loadDefinitions(_content);
            _log("The seasons moved on: the definitions are dated anew");
        }
        _world->followOverrides(_clock());
    }

    /// Runs `work` and frees what it made. The caller holds the lock.
    void respond(httplib::Response& response, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& failure) {
            _log(fmt::format("Internal error: {}", failure.what()));
            response.status = INTERNAL_ERROR;
        }
        collectGarbage();
    }

    void answer(const Request& request, const Handler& handler, httplib::Response& response) {
        const int count = _faultCount++;
        const bool strikes = _fault.every <= 1 || count % _fault.every == 0;
        switch (strikes ? _fault.kind : Fault::Kind::None) {
        case Fault::Kind::Status:
            response.status = _fault.code;
            return;
        case Fault::Kind::Garble:
            response.set_content("<html><body>Back soon</body></html>", "text/html");
            return;
        case Fault::Kind::Refuse:
            response.set_content(toJson(refused(request, _fault.code, "The server refused the request.")), JSON_TYPE);
            return;
        case Fault::Kind::Truncate: {
            const std::string whole = apply(request, handler);
            response.set_content(whole.substr(0, whole.size() / 2), JSON_TYPE);
            return;
        }
        case Fault::Kind::Trickle:
            trickle(response, apply(request, handler));
            return;
        case Fault::Kind::NonEnvelope: {
            apply(request, handler);
            const std::string_view answer = NON_ENVELOPES[_faultCount % NON_ENVELOPES.size()];
            response.set_content(answer.data(), answer.size(), JSON_TYPE);
            return;
        }
        case Fault::Kind::NoData:
        case Fault::Kind::WrongTypes:
            sendUncompressed(response, toJson(misshapen(parseJson(apply(request, handler)), _fault.kind)));
            return;
        case Fault::Kind::Unwrapped:
            sendUncompressed(response, unwrapped(apply(request, handler), _faultCount));
            return;
        case Fault::Kind::OtherAnswer: {
            const auto before = _answersGiven.find(routeOf(request));
            std::optional<std::string> other;
            if (before != _answersGiven.end()) {
                other = before->second;
            }
            const std::string own = apply(request, handler);
            sendUncompressed(response, other.value_or(own));
            return;
        }
        case Fault::Kind::Twice:
            sendTwice(response, apply(request, handler));
            return;
        case Fault::Kind::Drop:
            response.set_content_provider(apply(request, handler).size(), JSON_TYPE,
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Kind::Down:
            // The headers go out, as they must, and the connection ends before a byte of the promised answer.
            response.set_content_provider(1, JSON_TYPE,
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Kind::None:
        case Fault::Kind::Delay:
        case Fault::Kind::KillOnVerify:
            sendUncompressed(response, apply(request, handler));
            return;
        }
    }

    /// Sends a JSON answer as it is. The library would compress it at Brotli's best and slowest level for a client
    /// that accepts Brotli, which the game's does: a late-game player's initial data then cost the stand-in more
    /// than a tenth of a second, which the client's start waited for, to save bytes on the loopback. An answer of a
    /// known length from a content provider is left uncompressed.
    static void sendUncompressed(httplib::Response& response, std::string answer) {
        const auto whole = std::make_shared<const std::string>(std::move(answer));
        response.set_content_provider(
            whole->size(), JSON_TYPE, [whole](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return sink.write(whole->data() + offset, std::min(length, whole->size() - offset));
            });
    }

    /// Sends `answer`, and after a moment the whole answer again, headers and all, as if the server or something on
    /// the way wrote it twice.
    static void sendTwice(httplib::Response& response, std::string answer) {
        const auto whole = std::make_shared<const std::string>(std::move(answer));
        response.set_content_provider(
            whole->size(), JSON_TYPE, [whole](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (!sink.write(whole->data() + offset, whole->size() - offset)) {
                    return false;
                }
                std::this_thread::sleep_for(COPY_GAP);
                const std::string copy =
                    fmt::format("HTTP/1.1 200 OK\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}", JSON_TYPE,
                                whole->size(), *whole);
                sink.write(copy.data(), copy.size());
                return true;
            });
    }

    /// The route of a request in its session, under which `OtherAnswer` finds the answer given before.
    static std::string routeOf(const Request& request) { return request.token + " " + request.path; }

    /// Sends `answer` a byte at a time, until it is all sent, the client has gone, or the server stops.
    void trickle(httplib::Response& response, std::string answer) {
        const auto whole = std::make_shared<std::string>(std::move(answer));
        // The caller holds the lock; the answer goes out after it has let go, and counts as held until it is done.
        ++_heldRequests;
        response.set_content_provider(
            whole->size(), JSON_TYPE,
            [this, whole](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(TRICKLE_BYTE_GAP);
                return !_stopping && sink.write(whole->data() + offset, 1);
            },
            [this](bool) {
                const std::scoped_lock lock(_mutex);
                --_heldRequests;
            });
    }

    std::string apply(const Request& request, const Handler& handler) {
        Value answer;
        try {
            _store.transaction([&] { answer = handler(request); });
        } catch (const PlayerRemoval& removal) {
            // The refusal undid the request's work; the deletion is made on its own.
            _store.removePlayer(removal.player);
            _log(fmt::format("Deleted the player {}", removal.player));
            answer = refused(request, static_cast<int>(removal.code), removal.what());
        } catch (const Refusal& refusal) {
            _log(fmt::format("Refused: {}", refusal.what()));
            answer = refused(request, static_cast<int>(refusal.code), refusal.what());
        }
        std::string text = toJson(answer);
        _answersGiven[routeOf(request)] = text;
        return text;
    }

    GameApi::Log _log;
    std::function<std::int64_t()> _clock;
    httplib::Server _http;
    Store _store;
    Content _content;
    LoginApi _login;
    std::shared_ptr<World> _world;
    GameApi _game;
    StoreApi _shop;

    std::mutex _mutex;
    std::condition_variable _faultChanged;
    Fault _fault;
    /// Answers given since the fault was set.
    int _faultCount = 0;
    int _heldRequests = 0;
    /// The last answer worked out on each route of each session.
    std::map<std::string, std::string> _answersGiven;
    /// Ends the answers that trickle.
    std::atomic<bool> _stopping = false;
    std::thread _listener;
};

DevServer::DevServer(Options options) : _service(std::make_unique<Service>(std::move(options))) {}
DevServer::~DevServer() = default;

const std::string& DevServer::origin() const {
    return _service->origin();
}

void DevServer::setFault(Fault fault) {
    _service->setFault(fault);
}

int DevServer::heldRequestCount() const {
    return _service->heldRequestCount();
}

std::vector<ReceivedTask> DevServer::receivedTasks() const {
    return _service->receivedTasks();
}

void DevServer::setDayPart(PlayerId player, const std::string& dayPartId) {
    _service->setDayPart(player, dayPartId);
}

void DevServer::giveOffer(PlayerId player, const std::string& offerType) {
    _service->giveOffer(player, offerType);
}

void DevServer::giveWhatsNew(PlayerId player) {
    _service->giveWhatsNew(player);
}

} // namespace duzeva::devserver
