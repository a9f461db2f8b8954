#include "host/desktop/CurlHttp.h"

#include "host/DiskFile.h"
#include "host/Url.h"
#include "runtime/Encoding.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace duzeva::host {

namespace {

constexpr long MAX_REDIRECTS = 10;
constexpr long MAX_CONNECTIONS_PER_HOST = 8;
constexpr long SILENCE_LIMIT_SECONDS = 60;
constexpr int IDLE_WAIT_MS = 60'000;

/// Links and ".." are resolved before the path is judged.
bool isInside(const std::string& path, const std::string& folder) {
    std::error_code pathError;
    std::error_code folderError;
    const auto realPath = std::filesystem::weakly_canonical(path, pathError);
    const auto realFolder = std::filesystem::canonical(folder, folderError);
    return !pathError && !folderError && std::ranges::mismatch(realFolder, realPath).in1 == realFolder.end();
}

HttpResponse serveFile(std::string_view url, const std::string& contentFolder) {
    url.remove_prefix(std::string_view("file://").size());
    // The game joins addresses from folder names as they stand, so the unescaped reading comes first.
    std::string path(url);
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        path = encoding::percentDecode(url.substr(0, url.find_first_of("?#")));
    }
    if (path.find('\0') != std::string::npos || !isInside(path, contentFolder)) {
        return {.status = 403, .error = "Only the packaged content can be read by a file address"};
    }
    try {
        return {.status = 200, .body = readDiskFile(path)};
    } catch (const HostError& error) {
        return {.status = 404, .error = error.what()};
    }
}

bool hasLineBreakInHeaders(const HttpRequest& request) {
    return std::ranges::any_of(request.headers, [](const auto& header) {
        return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
    });
}

int localPortOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return -1;
    }
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

bool holdsBytes(int socket) {
    char byte = 0;
    return recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

/// Throws the bytes away and ends the connection both ways, so that libcurl finds it closed and drops it.
void closeWithItsBytes(int socket) {
    std::array<char, 4096> bytes{};
    while (recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT) > 0) {
    }
    shutdown(socket, SHUT_RDWR);
}

} // namespace

/// One request under way in libcurl.
class CurlHttp::Transfer {
public:
    Transfer(CURLM* multi, Sockets& sockets, RequestId id, HttpRequest request)
        : _multi(multi), _sockets(sockets), _id(id), _request(std::move(request)) {
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_URL, escapeUrl(_request.url).c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        set(CURLOPT_REDIR_PROTOCOLS_STR, hasScheme(_request.url, "https") ? "https" : "http,https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TCP_KEEPALIVE, 1L);
        set(CURLOPT_ERRORBUFFER, _errorText.data());
        set(CURLOPT_WRITEFUNCTION, onBody);
        set(CURLOPT_WRITEDATA, this);
        // A kept connection outlives the transfer that opened it, so its sockets are the client's to follow.
        set(CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
        set(CURLOPT_OPENSOCKETDATA, &_sockets);
        set(CURLOPT_CLOSESOCKETFUNCTION, onCloseSocket);
        set(CURLOPT_CLOSESOCKETDATA, &_sockets);
        set(CURLOPT_PREREQFUNCTION, onConnection);
        set(CURLOPT_PREREQDATA, this);
        setTimeLimits();
        setHeadersAndBody();
        curl_multi_add_handle(_multi, _easy);
    }

    ~Transfer() {
        leaveConnection();
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static Transfer& of(CURL* easy) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        return *transfer;
    }

    RequestId id() const { return _id; }

    /// Sends the request again on a new connection when the kept one that it was to go on held bytes already. Only
    /// then: a request that went out is never sent twice.
    bool restartIfMisled(CURLcode result) {
        leaveConnection();
        if (result != CURLE_ABORTED_BY_CALLBACK || !std::exchange(_misled, false)) {
            return false;
        }
        curl_multi_remove_handle(_multi, _easy);
        _body.clear();
        _errorText[0] = '\0';
        set(CURLOPT_FRESH_CONNECT, 1L);
        curl_multi_add_handle(_multi, _easy);
        return true;
    }

    HttpResponse takeResponse(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response{.status = static_cast<int>(status), .body = std::move(_body)};
        constexpr int AFTER_REDIRECTS = -1;
        curl_header* header = nullptr;
        while ((header = curl_easy_nextheader(_easy, CURLH_HEADER, AFTER_REDIRECTS, header))) {
            response.headers.emplace_back(header->name, header->value);
        }
        if (result != CURLE_OK) {
            response.error = _errorText[0] != '\0' ? _errorText.data() : curl_easy_strerror(result);
        }
        return response;
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(_easy, option, value);
    }

    void setTimeLimits() {
        if (_request.timeoutSeconds > 0) {
            set(CURLOPT_TIMEOUT_MS, std::lround(std::ceil(_request.timeoutSeconds * 1000)));
            return;
        }
        set(CURLOPT_CONNECTTIMEOUT, SILENCE_LIMIT_SECONDS);
        set(CURLOPT_LOW_SPEED_LIMIT, _request.lowestBytesPerSecond);
        set(CURLOPT_LOW_SPEED_TIME, _request.rateWindowSeconds);
    }

    void setHeadersAndBody() {
        for (const auto& [name, value] : _request.headers) {
            // To libcurl "Name:" removes a header, and "Name;" sends an empty one.
            addHeaderLine(value.empty() ? name + ";" : name + ": " + value);
        }
        if (_request.method == HttpMethod::Post) {
            addHeaderLine("Expect:");
            if (!_request.header("Content-Type")) {
                addHeaderLine("Content-Type: application/octet-stream");
            }
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            set(CURLOPT_POSTFIELDS, _request.body.data());
        }
        set(CURLOPT_HTTPHEADER, _headers);
    }

    void addHeaderLine(const std::string& line) { _headers = curl_slist_append(_headers, line.c_str()); }

    static curl_socket_t onOpenSocket(void* sockets, curlsocktype, curl_sockaddr* address) {
        const curl_socket_t opened = socket(address->family, address->socktype, address->protocol);
        if (opened != CURL_SOCKET_BAD) {
            auto& all = *static_cast<Sockets*>(sockets);
            all.bySocket[opened] = {.serial = ++all.opened};
        }
        return opened;
    }

    static int onCloseSocket(void* sockets, curl_socket_t socket) {
        static_cast<Sockets*>(sockets)->bySocket.erase(socket);
        return close(socket);
    }

    // Called on a connection, new or kept, before the request goes out. Anything that a kept one holds while no other
    // exchange is on it belongs to no request of ours. A new one is left alone: a TLS server may still be sending its
    // session tickets.
    static int onConnection(void* self, char*, char*, int, int localPort) {
        auto& transfer = *static_cast<Transfer*>(self);
        // A redirect leaves the connection of the answer before.
        transfer.leaveConnection();
        for (auto& [socket, connection] : transfer._sockets.bySocket) {
            if (localPortOf(socket) != localPort) {
                continue;
            }
            transfer._socket = socket;
            transfer._serial = connection.serial;
            ++connection.transfers;
            const bool kept = std::exchange(connection.used, true);
            if (kept && !connection.multiplexed && connection.transfers == 1 && holdsBytes(socket)) {
                closeWithItsBytes(socket);
                transfer._misled = true;
                return CURL_PREREQFUNC_ABORT;
            }
            break;
        }
        return CURL_PREREQFUNC_OK;
    }

    /// Ends this transfer's share of its connection, and notes whether the connection carries exchanges side by side.
    void leaveConnection() {
        const auto found = _sockets.bySocket.find(std::exchange(_socket, -1));
        if (found == _sockets.bySocket.end() || found->second.serial != _serial) {
            return;
        }
        --found->second.transfers;
        long version = 0;
        curl_easy_getinfo(_easy, CURLINFO_HTTP_VERSION, &version);
        if (version >= CURL_HTTP_VERSION_2_0) {
            found->second.multiplexed = true;
        }
    }

    static std::size_t onBody(char* data, std::size_t, std::size_t size, void* self) {
        Bytes& body = static_cast<Transfer*>(self)->_body;
        body.insert(body.end(), data, data + size);
        return size;
    }

    CURLM* _multi;
    Sockets& _sockets;
    CURL* _easy = curl_easy_init();
    RequestId _id;
    HttpRequest _request;
    curl_slist* _headers = nullptr;
    Bytes _body;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
    /// Whether the connection that the request was to go on held bytes before it.
    bool _misled = false;
    /// The socket of the connection that the transfer is on, and its serial; -1 while it is on none.
    int _socket = -1;
    std::uint64_t _serial = 0;
};

CurlHttp::CurlHttp(std::string contentFolder) : _contentFolder(std::move(contentFolder)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || !(_multi = curl_multi_init())) {
        throw HostError("Cannot start the HTTP client.");
    }
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, MAX_CONNECTIONS_PER_HOST);
    // The default size of the pool follows the number of transfers, and would close idle connections.
    curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, 4 * MAX_CONNECTIONS_PER_HOST);
    _worker = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

CurlHttp::~CurlHttp() {
    _worker.request_stop();
    curl_multi_wakeup(_multi);
    _worker.join();
    _transfers.clear();
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

void CurlHttp::startTransfer(RequestId id, HttpRequest request) {
    submit({id, std::move(request)});
}

void CurlHttp::stopTransfer(RequestId id) {
    submit({id, std::nullopt});
}

void CurlHttp::submit(Order order) {
    const std::lock_guard lock(_ordersMutex);
    _orders.push_back(std::move(order));
    curl_multi_wakeup(_multi);
}

void CurlHttp::work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::unique_lock lock(_ordersMutex);
        std::vector<Order> orders = std::exchange(_orders, {});
        lock.unlock();
        for (Order& order : orders) {
            carryOut(std::move(order));
        }

        int running = 0;
        curl_multi_perform(_multi, &running);
        collectFinished();
        curl_multi_poll(_multi, nullptr, 0, IDLE_WAIT_MS, nullptr);
    }
}

void CurlHttp::carryOut(Order order) {
    if (!order.request) {
        _transfers.erase(order.id);
    } else if (hasScheme(order.request->url, "file")) {
        finish(order.id, serveFile(order.request->url, _contentFolder));
    } else if (hasLineBreakInHeaders(*order.request)) {
        finish(order.id, {.error = "A request header cannot hold a line break"});
    } else {
        _transfers[order.id] = std::make_unique<Transfer>(_multi, _sockets, order.id, std::move(*order.request));
    }
}

void CurlHttp::collectFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer& transfer = Transfer::of(message->easy_handle);
        const CURLcode result = message->data.result;
        if (transfer.restartIfMisled(result)) {
            continue;
        }
        const RequestId id = transfer.id();
        finish(id, transfer.takeResponse(result));
        _transfers.erase(id);
    }
}

} // namespace duzeva::host
