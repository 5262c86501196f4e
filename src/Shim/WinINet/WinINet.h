// The internet layer under the HTTP requests, over libcurl: one session for the run (the library
// set up once, one share of name lookups, TLS sessions and connections), and blocking transfers,
// each on the worker thread that asks for it with an easy handle of its own. HTTP/1.1 only (games
// look header names up as servers spell them), http and https only, certificates and host names
// checked against the system's bundle, proxies from the environment but never for loopback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What tests change; the defaults are the runner's.
struct InetSettings {
    std::string caFile;               // certificates to trust; empty: the system's bundle
    long connectTimeoutSeconds = 30;  // a server that does not answer
    long lowSpeedBytesPerSecond = 1;  // a transfer slower than this ...
    long lowSpeedSeconds = 60;        // ... for this long is given up
    int maxRedirects = 10;
};
InetSettings& Inet_Settings();

// Sets the library up and opens the session; main thread, before any transfer. Later calls answer
// the first one's result. False with libcurl's text when it cannot.
bool Inet_Open(std::string& error);

// A URL taken apart. Only http and https are taken; the port is always set (the scheme's default
// when the URL names none); port 443 makes the transfer secure whatever the scheme says.
struct InetUrl {
    std::string url; // as it will be sent (https when secure)
    std::string host;
    std::string user;
    std::string password;
    std::string path; // with the query
    uint16_t port = 0;
    bool secure = false;
};
bool Inet_CrackUrl(const char* text, InetUrl& parts, std::string& error);

// A failed transfer: the step that failed, named as the request's callers know it, and libcurl's
// text for it.
struct InetError {
    const char* call = nullptr; // null: no failure
    std::string text;
};

// What a transfer hands back as it goes. Only the final response of a chain of redirects reaches
// the sink; the bodies of the redirects are dropped.
class InetSink {
public:
    virtual ~InetSink() = default;
    // The status, the raw header lines (each ending CR LF, the status line first) and the length
    // the server announced (-1 when none).
    virtual void OnHeaders(long status, const std::string& rawHeaders, int64_t contentLength) = 0;
    // False stops the transfer with the error the sink keeps for itself.
    virtual bool OnBody(const char* bytes, size_t size) = 0;
    // Polled while the transfer runs (at least once a second): true stops it.
    virtual bool Cancelled() const = 0;
};

struct InetRequest {
    const InetUrl* url = nullptr;
    std::string method;               // "GET", "POST" or any other
    std::vector<std::string> headers; // header lines without CR LF
    bool acceptAny = false;           // "Accept: */*", else no Accept line
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
};

// Runs the transfer, following redirects (http and https only, never from https to http, at most
// the settings' number). The status of the last response (0 when none came), and the error.
struct InetResult {
    long status = 0;
    InetError error;
};
InetResult Inet_Perform(const InetRequest& request, InetSink& sink);

// libcurl's text for a failure of its own kind (a too large body, a refused redirect).
const char* Inet_TextOfFileTooLarge();
