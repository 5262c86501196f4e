// A small HTTP/1.1 server for the HTTP tests and benchmarks: on 127.0.0.1 at a port the kernel
// chooses, one thread with poll(), responses scripted per path, keep-alive connections (at most 64,
// each closed after 30 s without progress), stopped by its destructor. With TLS it serves a
// certificate for 127.0.0.1 and localhost signed by a test authority made in memory at the first
// use (its certificate written to a temporary file for clients to trust).
//
//     HttpTestServer server;
//     server.Respond("/hello", {.body = "hi"});
//     // GET server.Url("/hello") answers 200 with "hi"
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tarn::test {

struct HttpTestResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers{}; // sent in this order
    std::string body{};
    bool chunked = false;            // the body in chunks of 64 KiB, no Content-Length
    std::string contentLength{};     // when set, sent instead of the body's real length
    bool gated = false;              // after the headers and `gateAfter` bytes, waits for OpenGate
    size_t gateAfter = 0;
    bool stall = false;              // reads the request and never answers
    size_t closeAfter = SIZE_MAX;    // closes the connection after this many bytes of the body
};

struct HttpSeenRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers; // as sent
    std::string body;
    // The first header of that name (case-insensitive); "" when none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

class HttpTestServer {
public:
    explicit HttpTestServer(bool tls = false);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (https with TLS).
    std::string Url(const std::string& path) const;
    // Unscripted paths answer 404.
    void Respond(const std::string& path, HttpTestResponse response);
    // Lets every gated response go on (and those still to come).
    void OpenGate();
    // The requests read so far, in order.
    std::vector<HttpSeenRequest> Requests() const;
    int Connections() const;

    // The test authority's certificate (PEM) as a file.
    static const std::string& AuthorityFile();

private:
    struct State;
    void Run();

    std::unique_ptr<State> state_;
    uint16_t port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
uint16_t ClosedLoopbackPort();

} // namespace tarn::test
