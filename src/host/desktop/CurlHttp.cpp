#include "host/desktop/CurlHttp.h"

#include "host/DiskFile.h"
#include "host/Url.h"
#include "runtime/Encoding.h"

#include <curl/curl.h>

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

} // namespace

/// One request under way in libcurl.
class CurlHttp::Transfer {
public:
    Transfer(CURLM* multi, RequestId id, HttpRequest request) : _multi(multi), _id(id), _request(std::move(request)) {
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
        setTimeLimits();
        setHeadersAndBody();
        curl_multi_add_handle(_multi, _easy);
    }

    ~Transfer() {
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

    static std::size_t onBody(char* data, std::size_t, std::size_t size, void* self) {
        Bytes& body = static_cast<Transfer*>(self)->_body;
        body.insert(body.end(), data, data + size);
        return size;
    }

    CURLM* _multi;
    CURL* _easy = curl_easy_init();
    RequestId _id;
    HttpRequest _request;
    curl_slist* _headers = nullptr;
    Bytes _body;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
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
        _transfers[order.id] = std::make_unique<Transfer>(_multi, order.id, std::move(*order.request));
    }
}

void CurlHttp::collectFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer& transfer = Transfer::of(message->easy_handle);
        const RequestId id = transfer.id();
        finish(id, transfer.takeResponse(message->data.result));
        _transfers.erase(id);
    }
}

} // namespace duzeva::host
