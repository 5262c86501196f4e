#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace tarn::test {
namespace {
constexpr size_t kMaxConnections = 64;
// Counted from the last byte received or sent, so held and stalled connections end after this time
// too.
constexpr auto kIdleLimit = std::chrono::seconds(30);
constexpr size_t kChunk = 64 * 1024;
// The largest size_t, so it serves both as "not found" and as "no limit" for an offset.
constexpr size_t kNone = std::string::npos;

// The test authority and the server's certificate, made once per process.
struct Authority {
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    X509* caCert = nullptr;
    X509* serverCert = nullptr;
    std::string file;

    Authority() {
        // The authority signs itself and has to exist before the server's certificate, which names
        // it as issuer.
        caCert = Make(caKey, caKey, nullptr, "tarn test authority", 1);
        serverCert = Make(serverKey, caKey, caCert, "127.0.0.1", 2);
        // The process id keeps test processes that run at the same time from sharing a file.
        file = (std::filesystem::temp_directory_path() / ("tarn-test-authority-" + std::to_string(getpid()) + ".pem"))
                   .string();
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out || !PEM_write_X509(out, caCert)) throw std::runtime_error("cannot write the test authority");
        std::fclose(out);
    }
    ~Authority() {
        std::filesystem::remove(file);
        X509_free(serverCert);
        X509_free(caCert);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(caKey);
    }

    static X509* Make(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* name, long serial) {
        X509* cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
        // Valid from an hour ago, which tolerates small clock differences, until a day from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* subject = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The "hash" and "keyid" values below are worked out from the certificates in this
        // context.
        X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        const auto add = [&](int nid, const char* value) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert, extension, -1);
            // X509_add_ext stores a copy, so the extension made here is still ours to free.
            X509_EXTENSION_free(extension);
        };
        // Both certificates get this identifier; the server's "keyid" is read from the
        // authority's, so it must already be there.
        add(NID_subject_key_identifier, "hash");
        if (!issuer) {
            add(NID_basic_constraints, "critical,CA:TRUE");
            add(NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            add(NID_authority_key_identifier, "keyid");
            add(NID_basic_constraints, "CA:FALSE");
            // Clients match the host of the URL against these names, and Url uses the IP address.
            add(NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
            add(NID_ext_key_usage, "serverAuth");
        }
        // The signature covers all the fields above, so nothing may change after it.
        X509_sign(cert, signer, EVP_sha256());
        return cert;
    }
};

Authority& TheAuthority() {
    // Built on first use, by a TLS server or by AuthorityFile, and kept until the process ends.
    static Authority authority;
    return authority;
}

struct Connection {
    int fd = -1;
    SSL* ssl = nullptr;
    bool handshaken = false;
    // Bytes received but not yet taken as a request; may hold part of one or several.
    std::string in;
    std::string out; // the response being sent
    // How much of out has gone; holdAt and closeAt are offsets into the same string.
    size_t sent = 0;
    size_t holdAt = kNone;  // the gate: bytes from here wait for it
    size_t closeAt = kNone; // the connection closes once this much is sent
    bool stalled = false;
    std::chrono::steady_clock::time_point progress = std::chrono::steady_clock::now();

    ~Connection() {
        // SSL_set_fd leaves the descriptor with its owner, so freeing the SSL object does not
        // close the socket.
        if (ssl) SSL_free(ssl);
        if (fd >= 0) close(fd);
    }
};

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    return text.substr(start);
}

// One complete request at the start of the text, taken off it; false when it is not all there.
bool TakeRequest(std::string& in, HttpSeenRequest& request) {
    // The blank line ends the headers; before it arrives nothing can be parsed.
    const size_t end = in.find("\r\n\r\n");
    if (end == kNone) return false;
    request = HttpSeenRequest{};
    size_t at = in.find("\r\n");
    const std::string first = in.substr(0, at);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 6 - 3 - 1 = 2 characters from
    // 4: "/a".
    request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
    // at stays on the line break before the next header. The last header's break is at end itself,
    // which stops the loop, and a request without headers never enters it.
    while (at < end) {
        const size_t next = in.find("\r\n", at + 2);
        const std::string line = in.substr(at + 2, next - at - 2);
        const size_t colon = line.find(':');
        if (colon != kNone) request.headers.emplace_back(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
        at = next;
    }
    const size_t length = request.HasHeader("Content-Length") ? std::stoul(request.Header("Content-Length")) : 0;
    // The text is left untouched when the body is incomplete, so a later call parses the request
    // again from its start.
    if (in.size() < end + 4 + length) return false;
    request.body = in.substr(end + 4, length);
    // Anything after the body belongs to the next request and stays.
    in.erase(0, end + 4 + length);
    return true;
}

void Compose(Connection& connection, const HttpTestResponse& response, bool gateOpen) {
    std::string& out = connection.out;
    out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    for (const auto& [key, value] : response.headers)
        out += key + ": " + value + "\r\n";
    if (response.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " +
               (response.contentLength.empty() ? std::to_string(response.body.size()) : response.contentLength) + "\r\n";
    out += "\r\n";
    const size_t bodyStart = out.size();
    if (!response.chunked) {
        out += response.body;
    } else {
        // A body of 150000 bytes goes as pieces of 65536, 65536 and 18928, with the sizes written
        // in hex: 10000, 10000 and 49f0.
        for (size_t at = 0; at < response.body.size(); at += kChunk) {
            const std::string piece = response.body.substr(at, kChunk);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            out += size + piece + "\r\n";
        }
        // The zero-sized chunk ends the body; for an empty body it is the only one.
        out += "0\r\n\r\n";
    }
    connection.sent = 0;
    connection.stalled = response.stall;
    // Offsets count from the body's start, so the headers pass a closed gate. In a chunked
    // response the size lines count as well.
    connection.holdAt = response.gated && !gateOpen ? bodyStart + response.gateAfter : kNone;
    // With 80 bytes of headers and closeAfter 10, the connection closes after 90 bytes.
    connection.closeAt = response.closeAfter == SIZE_MAX ? kNone : bodyStart + response.closeAfter;
}
} // namespace

// Names match in any letter case and the first match wins. A missing header and an empty one both
// give an empty string; HasHeader tells them apart.
std::string HttpSeenRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

bool HttpSeenRequest::HasHeader(const std::string& name) const {
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return true;
    return false;
}

struct HttpTestServer::State {
    int listenFd = -1;
    int wakeFd = eventfd(0, EFD_NONBLOCK);
    SSL_CTX* tls = nullptr;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, HttpTestResponse> responses;
    std::vector<HttpSeenRequest> seen;
    bool gateOpen = false;
    bool stop = false;
    int connections = 0;
    // Used without the mutex, because the destructor touches it only after the thread has ended.
    std::vector<std::unique_ptr<Connection>> open;

    // Makes the descriptor readable, so poll returns at once and does not wait out its timeout.
    void Wake() const {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
    }

    // Reads what there is; false when the peer closed or failed.
    bool Receive(Connection& connection) {
        char buffer[16384];
        // Reads until the socket has no more. Over TLS this is needed because decrypted bytes
        // waiting inside the SSL object would not make poll report the socket.
        for (;;) {
            const int got = connection.ssl ? SSL_read(connection.ssl, buffer, sizeof buffer)
                                           : static_cast<int>(recv(connection.fd, buffer, sizeof buffer, 0));
            if (got > 0) {
                connection.in.append(buffer, static_cast<size_t>(got));
                connection.progress = std::chrono::steady_clock::now();
                continue;
            }
            if (connection.ssl) {
                // Wanting to read or write only means that the socket is not ready; any other
                // result ends the connection.
                const int error = SSL_get_error(connection.ssl, got);
                return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
            }
            // A result of 0 is the peer's orderly close, which is also false.
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    // Gives an offset into out, not a count of bytes left. The smallest limit wins: held at 130
    // and closing at 90 gives 90.
    size_t Sendable(const Connection& connection) const {
        if (connection.stalled) return 0;
        size_t limit = connection.out.size();
        if (connection.holdAt != kNone && !gateOpen) limit = std::min(limit, connection.holdAt);
        if (connection.closeAt != kNone) limit = std::min(limit, connection.closeAt);
        return limit;
    }

    // Sends what may go; false when the connection is to close.
    bool Send(Connection& connection) {
        const size_t limit = Sendable(connection);
        // A write may take only part of the bytes, so sent advances by what was really taken.
        while (connection.sent < limit) {
            const char* bytes = connection.out.data() + connection.sent;
            const size_t size = limit - connection.sent;
            const int put = connection.ssl ? SSL_write(connection.ssl, bytes, static_cast<int>(size))
                                           : static_cast<int>(send(connection.fd, bytes, size, MSG_NOSIGNAL));
            if (put <= 0) {
                if (connection.ssl) {
                    const int error = SSL_get_error(connection.ssl, put);
                    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
                }
                return errno == EAGAIN || errno == EWOULDBLOCK;
            }
            connection.sent += static_cast<size_t>(put);
            connection.progress = std::chrono::steady_clock::now();
        }
        // Sendable never lets sent pass closeAt, so reaching it means that the allowed part is
        // out.
        if (connection.closeAt != kNone && connection.sent >= connection.closeAt) return false;
        if (!connection.out.empty() && connection.sent == connection.out.size()) {
            // An empty out is what lets Answer take the next request.
            connection.out.clear();
            connection.sent = 0;
        }
        return true;
    }

    // Answers the next request once the last answer is out.
    void Answer(Connection& connection) {
        HttpSeenRequest request;
        // One answer at a time keeps responses in the order of their requests, and a stalled
        // connection takes no further request.
        while (connection.out.empty() && !connection.stalled && TakeRequest(connection.in, request)) {
            const std::lock_guard lock(mutex);
            const auto found = responses.find(request.path);
            // The response is rendered into the connection, so a later Respond for this path does
            // not alter it.
            Compose(connection, found != responses.end() ? found->second : HttpTestResponse{.status = 404},
                    gateOpen);
            // Recorded before any byte of the answer is sent: a client that has its response will
            // find its request in Requests.
            seen.push_back(std::move(request));
        }
    }

    // Carries one connection as far as it can go without waiting; false tells Run to drop it.
    bool Service(Connection& connection) {
        if (connection.ssl && !connection.handshaken) {
            // The handshake may take several calls, each going on from where the last one had to
            // wait.
            const int done = SSL_do_handshake(connection.ssl);
            if (done != 1) {
                const int error = SSL_get_error(connection.ssl, done);
                return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
            }
            connection.handshaken = true;
        }
        if (!Receive(connection)) return false;
        // Requests that arrived together cause no new poll event, so they are answered here. With
        // two waiting, two passes each send one, and a third finds nothing and returns.
        for (;;) {
            Answer(connection);
            const bool hadResponse = !connection.out.empty();
            bool keep;
            {
                // Send reads the gate, hence the lock; the sockets do not block, so it is not held
                // while waiting for a peer.
                const std::lock_guard lock(mutex);
                keep = Send(connection);
            }
            if (!keep) return false;
            if (!hadResponse || !connection.out.empty()) return true;
        }
    }

    void Accept() {
        // Takes every waiting connection; the non-blocking socket ends the loop with an error when
        // none is left.
        for (;;) {
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // Past the limit a connection is closed at once and not counted.
            if (open.size() >= kMaxConnections) {
                close(fd);
                continue;
            }
            auto connection = std::make_unique<Connection>();
            connection->fd = fd;
            if (tls) {
                connection->ssl = SSL_new(tls);
                SSL_set_fd(connection->ssl, fd);
                SSL_set_accept_state(connection->ssl);
            }
            open.push_back(std::move(connection));
            const std::lock_guard lock(mutex);
            ++connections;
        }
    }
};

HttpTestServer::HttpTestServer(bool tls) : state_(std::make_unique<State>()) {
    State& state = *state_;
    if (tls) {
        const Authority& authority = TheAuthority();
        state.tls = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(state.tls, authority.serverCert);
        SSL_CTX_use_PrivateKey(state.tls, authority.serverKey);
        // Partial writes let SSL_write report progress before the whole buffer is out, and the
        // other mode lets a retried write come from a different address.
        SSL_CTX_set_mode(state.tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    state.listenFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so the system picks a free one and getsockname reads it
    // back.
    if (bind(state.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(state.listenFd, 128) != 0 ||
        getsockname(state.listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the test server cannot listen");
    port_ = ntohs(address.sin_port);
    // Started last, when the socket already listens, so a client may connect as soon as the
    // constructor returns.
    state.thread = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    // Stop is set before the wake, so the woken thread sees it. The descriptors and connections go
    // only after the join, as the thread uses them until then.
    state_->Wake();
    state_->thread.join();
    state_->open.clear();
    close(state_->listenFd);
    close(state_->wakeFd);
    if (state_->tls) SSL_CTX_free(state_->tls);
}

void HttpTestServer::Run() {
    State& state = *state_;
    std::vector<pollfd> fds;
    for (;;) {
        {
            const std::lock_guard lock(state.mutex);
            if (state.stop) return;
        }
        // The first two slots are fixed, so connection i is found at fds[i + 2].
        fds.assign({{state.listenFd, POLLIN, 0}, {state.wakeFd, POLLIN, 0}});
        for (const auto& connection : state.open) {
            // Writability is asked for only when there is something to send or a handshake to
            // finish; an idle socket is nearly always writable and would keep poll from waiting.
            const bool writes = state.Sendable(*connection) > connection->sent || (connection->ssl && !connection->handshaken);
            fds.push_back({connection->fd, static_cast<short>(POLLIN | (writes ? POLLOUT : 0)), 0});
        }
        // The timeout lets the idle limit be checked even when nothing happens.
        poll(fds.data(), fds.size(), 100);
        const bool woken = fds[1].revents != 0; // a gate opened: held responses may go on
        if (woken) {
            uint64_t count;
            // Reading resets the counter; otherwise every later poll would return at once.
            [[maybe_unused]] const ssize_t got = read(state.wakeFd, &count, sizeof count);
        }
        const auto now = std::chrono::steady_clock::now();
        size_t kept = 0;
        for (size_t i = 0; i < state.open.size(); ++i) {
            std::unique_ptr<Connection>& connection = state.open[i];
            // A held connection may have no event of its own when the gate opens, so a wake
            // services them all.
            const bool ready = woken || fds[i + 2].revents != 0;
            // Kept connections move down over dropped ones: if the second of three goes, the third
            // takes its place and resize cuts the list to two. Moving one onto itself leaves it
            // unchanged.
            if (now - connection->progress < kIdleLimit && (!ready || state.Service(*connection)))
                state.open[kept++] = std::move(connection);
        }
        state.open.resize(kept);
        // Accepting comes last because new connections have no entry in fds for this round.
        if (fds[0].revents) state.Accept();
    }
}

std::string HttpTestServer::Url(const std::string& path) const {
    return std::string(state_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Replaces an earlier response for the same path and applies to requests answered from now on.
void HttpTestServer::Respond(const std::string& path, HttpTestResponse response) {
    const std::lock_guard lock(state_->mutex);
    state_->responses[path] = std::move(response);
}

// The gate stays open for the server's life, so gated responses composed later are not held
// either.
void HttpTestServer::OpenGate() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->gateOpen = true;
    }
    state_->Wake();
}

// Returns a copy, since the server thread may add to the list at any time.
std::vector<HttpSeenRequest> HttpTestServer::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->seen;
}

int HttpTestServer::Connections() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connections;
}

const std::string& HttpTestServer::AuthorityFile() {
    return TheAuthority().file;
}

uint16_t ClosedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd); // bound, never listening: nothing answers there
    return ntohs(address.sin_port);
}

} // namespace tarn::test
