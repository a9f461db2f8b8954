#pragma once

#include "host/Http.h"

#include <memory>
#include <thread>

namespace duzeva::host {

/// HTTP and HTTPS through libcurl, on a thread of its own. Connections are kept alive and certificates verified.
///
/// A kept-alive connection that holds bytes when it is taken up again (a server that wrote its answer twice, or more
/// than it promised) is closed instead, and the request goes out on a new one: those bytes would be read as the answer
/// to a request that the server has not even seen.
class CurlHttp : public Http {
public:
    /// "file://" addresses are served from inside `contentFolder` only; with none, not at all.
    explicit CurlHttp(std::string contentFolder = {});
    ~CurlHttp() override;

protected:
    void startTransfer(RequestId id, HttpRequest request) override;
    void stopTransfer(RequestId id) override;

private:
    class Transfer;

    /// What a connection's socket has carried.
    struct Connection {
        /// Tells this socket apart from a later one that the system gives the same number.
        std::uint64_t serial = 0;
        bool used = false;
        /// HTTP/2 carries several exchanges on a connection, each in frames of its own, so its bytes may be another's.
        bool multiplexed = false;
        int transfers = 0;
    };

    /// The sockets of the connections, open or kept. Belongs to the worker.
    struct Sockets {
        std::map<int, Connection> bySocket;
        std::uint64_t opened = 0;
    };

    /// A request to start, or without one, a transfer to stop.
    struct Order {
        RequestId id = 0;
        std::optional<HttpRequest> request;
    };

    void submit(Order order);
    void work(const std::stop_token& stop);
    void carryOut(Order order);
    void collectFinished();

    std::string _contentFolder;
    void* _multi = nullptr;
    std::mutex _ordersMutex;
    std::vector<Order> _orders;
    /// Belongs to the worker.
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    Sockets _sockets;
    std::jthread _worker;
};

} // namespace duzeva::host
