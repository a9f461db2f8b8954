/*
 * Sends real requests through a CurlHttp client to httplib servers on loopback ports, and to file
 * addresses in a temporary folder. A test starts requests through the fixture, which gives each an
 * Outcome for its handlers to fill, then polls the client until no request is open. The servers
 * answer on threads of their own, so what their handlers share with a test goes through atomics
 * and a promise, while the client's handlers must run on the thread that started the request.
 */
#include "host/DiskFile.h"
#include "host/desktop/CurlHttp.h"
#include "host/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <future>

namespace duzeva::host {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Request = httplib::Request;
using Response = httplib::Response;

/// Runs a server on a free loopback port.
class Listening {
public:
    explicit Listening(httplib::Server& server)
        : _server(server),
          _port(server.bind_to_any_port("127.0.0.1")),
          _thread([&server] { server.listen_after_bind(); }) {
        // The destructor's stop is only sure to end a server that is already running, so
        // construction waits until it is.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    // Stopping makes the thread's listening call return. The thread joins itself when the members
    // are destroyed after this body, and would wait forever without the stop.
    ~Listening() { _server.stop(); }

    std::string address() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server& _server;
    int _port;
    std::jthread _thread;
};

// Subject and issuer are the same name and the certificate is signed with its own key, so no
// authority vouches for it. The server holds its own references to both, which lets the local
// owners free theirs on return.
std::unique_ptr<httplib::SSLServer> selfSignedServer() {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, viewAsBytes("127.0.0.1").data(), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago to an hour ahead, so that a refusal comes from the missing authority
    // and not from the dates.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

class RealHttp : public testing::Test {
protected:
    struct Outcome {
        int loads = 0;
        int errors = 0;
        HttpResponse response;
    };

    RealHttp() {
        // Keeps a proxy set in the environment from taking the loopback requests.
        setenv("no_proxy", "127.0.0.1", 1);
        std::filesystem::create_directory(folder / "content");
        // The client's port identifies its connection: two answers with the same port came over
        // the same one.
        server.Get("/port", [](const Request& in, Response& out) { out.body = std::to_string(in.remote_port); });
        // A promise gives out its future only once, so it is shared here, and any number of
        // stalled requests can wait on it.
        server.Get("/stall", [this, released = release.get_future().share()](const Request&, Response&) {
            stalled = true;
            released.wait();
        });
        server.Get("/go", [](const Request& in, Response& out) { out.set_redirect(in.get_param_value("to")); });
        // One field comes from the body and the other from the address, as httplib gathers both
        // among the parameters.
        server.Post("/form", [](const Request& in, Response& out) {
            out.body = in.get_param_value("a b") + "|" + in.get_param_value("query");
            out.set_header("X-Echo", in.get_header_value("X-Token"));
        });
        server.Post("/raw", [](const Request& in, Response& out) { out.body = in.body; });
        // Four bytes a second, for half a minute.
        server.Get("/trickle", [](const Request&, Response& out) {
            out.set_content_provider(120, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(250ms);
                return sink.write(".", 1);
            });
        });
        // The whole answer, written once more after a moment on the same connection.
        server.Get("/twice", [this](const Request&, Response& out) {
            out.set_content_provider(4, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("once", 4);
                std::this_thread::sleep_for(50ms);
                const std::string copy = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nstale";
                sink.write(copy.data(), copy.size());
                // Set after the write has returned, so a test that sees it knows that the surplus
                // bytes are no longer to come.
                copied = true;
                return true;
            });
        });
        listening.emplace(server);
    }

    ~RealHttp() override {
        // Stalled handlers must return first, since stopping the server, as the members are
        // destroyed, waits for them.
        release.set_value();
        for (const Outcome& outcome : outcomes) {
            EXPECT_LE(outcome.loads + outcome.errors, 1);
        }
    }

    std::string url(const std::string& path) const { return "http://" + listening->address() + path; }

    // The handlers keep a reference to their outcome after this returns. A deque leaves its
    // elements in place when it grows at the end, where a vector would move them.
    Http::RequestId start(HttpRequest request) {
        Outcome& outcome = outcomes.emplace_back();
        const auto countIn = [&outcome](int& counter) {
            return [&outcome, &counter, mainThread = std::this_thread::get_id()](const HttpResponse& response) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ++counter;
                outcome.response = response;
            };
        };
        return client.send(std::move(request), countIn(outcome.loads), countIn(outcome.errors));
    }

    // Waits for every open request, not just the latest, so a stalled one must have been aborted
    // or have a timeout.
    void waitForHandlers() {
        while (client.openRequestCount() > 0) {
            std::this_thread::sleep_for(1ms);
            client.poll();
        }
    }

    HttpResponse expectLoad(HttpRequest request) {
        start(std::move(request));
        waitForHandlers();
        EXPECT_EQ(outcomes.back().loads, 1) << outcomes.back().response.error;
        return outcomes.back().response;
    }

    HttpResponse expectError(HttpRequest request) {
        SCOPED_TRACE(request.url);
        start(std::move(request));
        waitForHandlers();
        EXPECT_EQ(outcomes.back().errors, 1);
        return outcomes.back().response;
    }

    TemporaryFolder folder;
    std::promise<void> release;
    std::atomic<bool> stalled = false;
    std::atomic<bool> copied = false;
    httplib::Server server;
    std::optional<Listening> listening;
    std::deque<Outcome> outcomes;
    // Declared last and so destroyed first, while the outcomes that its handlers refer to still
    // exist.
    CurlHttp client{folder / "content"};
};

TEST_F(RealHttp, PostsArriveIntactWithHeadersBothWays) {
    // Holds the characters that separate or escape form fields. The "%20" must come back as three
    // characters, not as a space.
    const std::string awkward = "a&b=c+d %20 \"é\"\n";
    HttpRequest form = HttpRequest::postForm(url("/form?query=x y"), {{"a b", awkward}, {"last", ""}});
    form.setHeader("X-Token", "42");
    EXPECT_EQ(form.formFields(), (HttpFields{{"a b", awkward}, {"last", ""}}));

    const HttpResponse response = expectLoad(form);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text(), awkward + "|x y");
    EXPECT_EQ(response.header("x-echo"), "42");

    // Zero bytes would cut short a body taken for a C string. The plain comparison keeps a failure
    // from printing two million bytes.
    for (const std::string& body : {std::string(), std::string(2'000'000, '\0')}) {
        EXPECT_TRUE(expectLoad(HttpRequest::post(url("/raw"), body)).text() == body);
    }
}

TEST_F(RealHttp, FollowsRedirectsOnAConnectionThatIsKeptAlive) {
    const std::string port = expectLoad(HttpRequest::get(url("/port"))).text();
    // The redirect and its target must both use the first request's connection for the port to be
    // the same.
    EXPECT_EQ(expectLoad(HttpRequest::get(url("/go?to=/port"))).text(), port);
}

TEST_F(RealHttp, BytesThatFollowAWholeAnswerOnAKeptConnectionAreNeverReadAsTheNextAnswer) {
    EXPECT_EQ(expectLoad(HttpRequest::get(url("/twice"))).text(), "once");
    // The first answer is whole before the copy is written, so without this wait the next request
    // could go out ahead of the stale bytes.
    while (!copied) {
        std::this_thread::sleep_for(1ms);
    }
    // The second post would show answers that had slipped by one, each request getting the one
    // before its own.
    for (const char* body : {"fresh", "again"}) {
        EXPECT_EQ(expectLoad(HttpRequest::post(url("/raw"), body)).text(), body);
    }
    // The new connection is kept as any other.
    const std::string port = expectLoad(HttpRequest::get(url("/port"))).text();
    EXPECT_EQ(expectLoad(HttpRequest::get(url("/port"))).text(), port);
}

TEST_F(RealHttp, FailuresEndInTheErrorHandler) {
    EXPECT_EQ(expectError(HttpRequest::get(url("/nowhere"))).status, 404);
    EXPECT_THAT(expectError(HttpRequest::get("http://127.0.0.1:1/")).error, HasSubstr("connect"));
    EXPECT_THAT(expectError({.url = url("/stall"), .timeoutSeconds = 0.05}).error, HasSubstr("timed out"));
    EXPECT_THAT(expectError({.url = url("/trickle"), .rateWindowSeconds = 1}).error, HasSubstr("too slow"));
    // Sent as it stands, this value would end its line and add a header "C" of its own.
    EXPECT_THAT(expectError({.url = url("/port"), .headers = {{"A", "b\r\nC: d"}}}).error, HasSubstr("line break"));

    const auto secure = selfSignedServer();
    const Listening secureListening(*secure);
    EXPECT_THAT(expectError(HttpRequest::get("https://" + secureListening.address())).error,
                HasSubstr("self-signed certificate"));
}

TEST_F(RealHttp, AbortReportsAndCancelDoesNot) {
    const Http::RequestId aborted = start(HttpRequest::get(url("/stall")));
    // The abort has to meet a request that the server is already handling.
    while (!stalled) {
        std::this_thread::sleep_for(1ms);
    }
    client.abort(aborted);
    client.abort(aborted);
    client.cancel(start(HttpRequest::get(url("/port"))));
    // Aborting calls no handler by itself: the report comes with the polling below, and once for
    // the two calls.
    EXPECT_EQ(outcomes[0].errors, 0);

    expectLoad(HttpRequest::get(url("/port")));
    EXPECT_EQ(outcomes[0].errors, 1);
    EXPECT_EQ(outcomes[0].response.error, "Request aborted");
    EXPECT_EQ(outcomes[1].loads + outcomes[1].errors, 0);
}

TEST_F(RealHttp, FileAddressesReachOnlyThePackagedContent) {
    const std::string content = "file://" + folder / "content";
    replaceDiskFile(folder / "content/a font", viewAsBytes("glyphs"));
    replaceDiskFile(folder / "content-secret", viewAsBytes("token"));
    std::filesystem::create_symlink(folder / "content-secret", folder / "content/link");

    EXPECT_EQ(expectLoad(HttpRequest::get(content + "//a font")).text(), "glyphs");
    EXPECT_EQ(expectLoad(HttpRequest::get(content + "/a%20font?v=2")).text(), "glyphs");
    EXPECT_EQ(expectError(HttpRequest::get(content + "/missing")).status, 404);
    // In turn: a sibling whose name merely starts with the folder's, a step up, the same step
    // percent-encoded, and a link inside the folder that leads out of it.
    for (const char* escape : {"-secret", "/../content-secret", "/%2e%2e/content-secret", "/link"}) {
        EXPECT_EQ(expectError(HttpRequest::get(content + escape)).status, 403);
    }
    // A web server must not be able to send the client on to a file address.
    EXPECT_THAT(expectError(HttpRequest::get(url("/go?to=" + content + "/link"))).error, HasSubstr("\"file\""));
}

} // namespace
} // namespace duzeva::host
