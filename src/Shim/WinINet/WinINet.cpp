/*
 * Carries out HTTP and HTTPS requests through libcurl and hands the response to the caller's sink
 * as it arrives. Inet_Open must succeed first, since transfers use the process-wide session's
 * share and no-proxy list without opening them. Inet_CrackUrl makes the URL parts Inet_Perform
 * starts from, and also vets redirect targets. Inet_Perform runs one easy handle in a loop, one
 * pass per hop: the header callback decides whether a response is a redirect or final, and only a
 * final one reaches the sink. Callbacks and loop talk through Transfer, chiefly redirectTo and
 * reported.
 */
#include "Shim/WinINet/WinINet.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <mutex>

namespace {
constexpr const char* kUserAgent = "Corvant HTTP";
constexpr const char* kLoopbackNames = "localhost,127.0.0.1,::1";
// Connections the shared pool keeps: every worker's, with room (libcurl keeps four by default).
constexpr long kPooledConnections = 16;

struct Session {
    CURLSH* share = nullptr;
    // One mutex per kind of shared data, indexed by libcurl's own lock number, so a DNS lookup
    // does not wait for the connection pool.
    std::mutex locks[CURL_LOCK_DATA_LAST];
    std::string noProxy; // the environment's list and the loopback names
    std::string error;   // why it could not open
};

// The session's address is given to libcurl as the lock callbacks' user data, so it has to stay
// put; a function static does.
Session& TheSession() {
    static Session session;
    return session;
}

// The access kind is ignored: readers take the mutex exclusively too, which lets UnlockShare work
// without knowing how it was locked.
void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Session*>(user)->locks[data].lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* user) {
    static_cast<Session*>(user)->locks[data].unlock();
}

// CURLOPT_NOPROXY replaces what libcurl would read from the environment, so the user's list is
// merged in here. The lower-case variable wins even when set but empty. A list of "intra" becomes
// "intra," followed by the loopback names.
std::string NoProxyList() {
    const char* fromEnvironment = std::getenv("no_proxy");
    if (!fromEnvironment) fromEnvironment = std::getenv("NO_PROXY");
    std::string list = fromEnvironment ? fromEnvironment : "";
    if (!list.empty()) list += ',';
    return list + kLoopbackNames;
}

bool OpenSession(Session& session) {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        session.error = curl_easy_strerror(code);
        return false;
    }
    session.share = curl_share_init();
    if (!session.share) {
        session.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
        return false;
    }
    // The lock callbacks go in before any easy handle uses the share: libcurl refuses to change a
    // share's options while it is in use.
    curl_share_setopt(session.share, CURLSHOPT_LOCKFUNC, LockShare);
    curl_share_setopt(session.share, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    curl_share_setopt(session.share, CURLSHOPT_USERDATA, &session);
    for (const curl_lock_data data : {CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION, CURL_LOCK_DATA_CONNECT})
        curl_share_setopt(session.share, CURLSHOPT_SHARE, data);
    session.noProxy = NoProxyList();
    return true;
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// One part of the URL; empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return {};
    // Takes ownership of libcurl's string, which is freed only after the return value has been
    // copied from it.
    const CurlText owned(text);
    return text;
}

bool HasContentType(const std::vector<std::string>& headers) {
    for (const std::string& line : headers)
        if (line.size() >= 13 && strncasecmp(line.c_str(), "Content-Type:", 13) == 0) return true;
    return false;
}

struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A line with a name and no value tells libcurl to leave that header out. "Expect:" thus stops it
// from announcing a large body and waiting for a 100 response, and "Accept:" removes its default.
// The list must outlive the transfers, as libcurl keeps only the pointer.
CurlList HeaderList(const InetRequest& request) {
    curl_slist* list = nullptr;
    for (const std::string& line : request.headers)
        list = curl_slist_append(list, line.c_str());
    list = curl_slist_append(list, "Expect:");
    list = curl_slist_append(list, request.acceptAny ? "Accept: */*" : "Accept:");
    // libcurl gives every body a form type of its own; only the header lines say what it is.
    if (!HasContentType(request.headers)) list = curl_slist_append(list, "Content-Type:");
    return CurlList(list);
}

// One transfer: its handle, what its callbacks found, and where its bytes go.
struct Transfer {
    CURL* easy = nullptr;
    InetSink& sink;
    std::string url;         // the current request's
    std::string headers;     // the current response's lines
    std::string location;    // its Location header
    std::string redirectTo;  // set when the current response is a redirect to follow
    bool reported = false;   // the final response's headers went to the sink
    char errorBuffer[CURL_ERROR_SIZE] = {};

    explicit Transfer(InetSink& target) : easy(curl_easy_init()), sink(target) {}
    ~Transfer() { curl_easy_cleanup(easy); }
    // libcurl holds this object's address for its callbacks and error buffer, and the destructor
    // frees the handle, so a copy would be wrong on both counts.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Location taken against the URL it came from; empty when it does not make a URL.
std::string Resolve(const std::string& base, const std::string& location) {
    // Setting a URL on a handle that already holds one resolves it as a relative reference: base
    // path "/a/b" with Location "c" gives "/a/c", while a full URL replaces the base.
    const std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        return {};
    return UrlPart(url.get(), CURLUPART_URL);
}

// At the blank line that ends a response's headers: a redirect is followed, an interim response
// (1xx) waits for the next, any other goes to the sink.
void EndOfHeaders(Transfer& transfer) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return;
    // A redirect status without a Location cannot be followed, so it falls through and is reported
    // as the final response.
    if (IsRedirect(status) && !transfer.location.empty()) {
        transfer.redirectTo = Resolve(transfer.url, transfer.location);
        // Must not stay empty: Inet_Perform would take that for a finished request and return no
        // error, though the sink was told nothing.
        if (transfer.redirectTo.empty()) transfer.redirectTo = transfer.location; // refused as it stands
        return;
    }
    // Stays -1 when the server gives no length, as with a chunked body.
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    transfer.reported = true;
    transfer.sink.OnHeaders(status, transfer.headers, length);
}

// libcurl passes one whole header line per call, without a terminating zero, hence the explicit
// lengths.
size_t OnHeaderLine(char* bytes, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // A status line begins a new response, so whatever an interim response or an earlier hop left
    // behind is dropped. This also resets redirectTo between hops.
    if (length >= 5 && std::memcmp(bytes, "HTTP/", 5) == 0) {
        transfer.headers.clear();
        transfer.location.clear();
        transfer.redirectTo.clear();
    }
    transfer.headers.append(bytes, length);
    if (length > 9 && strncasecmp(bytes, "Location:", 9) == 0) {
        // For "Location: /a" ending in CR LF, length is 14; start moves from 9 to 10 and end from
        // 14 to 12, leaving "/a".
        size_t start = 9;
        size_t end = length;
        while (start < end && (bytes[start] == ' ' || bytes[start] == '\t')) ++start;
        while (end > start && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n' || bytes[end - 1] == ' ')) --end;
        transfer.location.assign(bytes + start, end - start);
    }
    if ((length == 2 && bytes[0] == '\r') || (length == 1 && bytes[0] == '\n')) EndOfHeaders(transfer);
    return length;
}

size_t OnBodyBytes(char* bytes, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (!transfer.reported) return length; // a redirect's body
    // Any count other than the one given makes libcurl abort with a write error; this is how the
    // sink stops a download.
    return transfer.sink.OnBody(bytes, length) ? length : 0;
}

// A non-zero result aborts the transfer. libcurl also calls this while no data flows, so
// cancelling need not wait for the next bytes.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->sink.Cancelled() ? 1 : 0;
}

void SetMethod(CURL* easy, const std::string& method, const uint8_t* body, size_t bodyLength) {
    if (method == "GET" && bodyLength == 0) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // With NOBODY libcurl does not wait for a body after the headers. A body given with HEAD is
    // not sent.
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    // Changes only the verb on the wire; a GET with a body also comes here and is sent through the
    // POST fields below.
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST" || bodyLength > 0) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodyLength));
        // libcurl does not copy the body, so the caller's buffer must last until the transfer
        // ends. A null pointer would make it ask a read callback for data, hence the empty
        // literal.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body ? reinterpret_cast<const char*>(body) : "");
    }
}

void SetOptions(Transfer& transfer, const InetUrl& url, const std::string& method, const InetRequest& request,
                curl_slist* headers) {
    CURL* easy = transfer.easy;
    const Session& session = TheSession();
    const InetSettings& settings = Inet_Settings();
    // Clears the previous hop's options, or a POST turned into a GET would still carry its post
    // fields. Live connections survive the reset.
    curl_easy_reset(easy);
    transfer.url = url.url;
    curl_easy_setopt(easy, CURLOPT_URL, url.url.c_str());
    curl_easy_setopt(easy, CURLOPT_SHARE, session.share);
    curl_easy_setopt(easy, CURLOPT_MAXCONNECTS, kPooledConnections);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals for timeouts, which do not work in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, session.noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // A transfer fails after staying below this rate for the given seconds. No total time limit is
    // set, so a long download may run on while it keeps moving.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // Without this libcurl never calls OnProgress and cancelling would have no effect.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // A POST that a 302 turned into a GET no longer matches and drops its body; after a 307 it
    // matches and the same body is sent again.
    const bool sendsBody = method == request.method;
    SetMethod(easy, method, sendsBody ? request.body : nullptr, sendsBody ? request.bodyLength : 0);
}

// The step a failure belongs to, as the request's callers name it.
const char* CallOf(CURLcode code, bool responded) {
    // True once the final headers reached the sink; a failure in a redirect's own body still
    // counts as sending.
    if (responded) return "InternetReadFile";
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return "InternetConnect";
    default:
        return "HttpSendRequest";
    }
}

// libcurl's detailed text, unless the URL carries a user or password that it might repeat.
InetError ErrorOf(const Transfer& transfer, CURLcode code, const InetUrl& url) {
    const bool detailed = transfer.errorBuffer[0] && url.user.empty() && url.password.empty();
    return {CallOf(code, transfer.reported), detailed ? transfer.errorBuffer : curl_easy_strerror(code)};
}

// The method after a redirect with that status: a POST becomes a GET after 301 and 302 as
// browsers do, and anything but HEAD after 303.
std::string MethodAfter(long status, const std::string& method) {
    // A PUT stays a PUT after 301 but becomes a GET after 303; 307 and 308 change nothing.
    if ((status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST")) return "GET";
    return method;
}
} // namespace

// Settings are read again for each hop, so a change applies from the next one.
InetSettings& Inet_Settings() {
    static InetSettings settings;
    return settings;
}

bool Inet_Open(std::string& error) {
    // Runs once, even with several threads calling. A failure is remembered too: later calls
    // return the same answer and text without trying again.
    static const bool opened = OpenSession(TheSession());
    error = TheSession().error;
    return opened;
}

bool Inet_CrackUrl(const char* text, InetUrl& parts, std::string& error) {
    // On failure the caller is left with blank parts, not those of an earlier URL.
    parts = InetUrl{};
    const std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    CURLUcode code = url ? curl_url_set(url.get(), CURLUPART_URL, text ? text : "", 0) : CURLUE_OUT_OF_MEMORY;
    const std::string scheme = code == CURLUE_OK ? UrlPart(url.get(), CURLUPART_SCHEME) : "";
    if (code == CURLUE_OK && scheme != "http" && scheme != "https") code = CURLUE_UNSUPPORTED_SCHEME;
    if (code != CURLUE_OK) {
        error = curl_url_strerror(code);
        return false;
    }
    const std::string port = UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    parts.port = static_cast<uint16_t>(std::atoi(port.c_str()));
    // Port 443 counts as secure whatever the scheme says: plain http on port 443 is rewritten
    // below to https on the same port.
    parts.secure = scheme == "https" || parts.port == 443;
    if (parts.secure && scheme != "https") {
        curl_url_set(url.get(), CURLUPART_SCHEME, "https", 0);
        curl_url_set(url.get(), CURLUPART_PORT, port.c_str(), 0);
    }
    parts.url = UrlPart(url.get(), CURLUPART_URL);
    parts.host = UrlPart(url.get(), CURLUPART_HOST);
    parts.user = UrlPart(url.get(), CURLUPART_USER, CURLU_URLDECODE);
    parts.password = UrlPart(url.get(), CURLUPART_PASSWORD, CURLU_URLDECODE);
    parts.path = UrlPart(url.get(), CURLUPART_PATH);
    const std::string query = UrlPart(url.get(), CURLUPART_QUERY);
    if (!query.empty()) parts.path += "?" + query;
    return true;
}

InetResult Inet_Perform(const InetRequest& request, InetSink& sink) {
    InetResult result;
    Transfer transfer(sink);
    if (!transfer.easy) {
        result.error = {"HttpOpenRequest", curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
        return result;
    }
    const CurlList headers = HeaderList(request);
    InetUrl url = *request.url;
    std::string method = request.method;
    // libcurl is not told to follow redirects, so each hop passes the checks below. With
    // maxRedirects at 5, five are followed and a sixth redirect response is an error.
    for (int redirects = 0;; ++redirects) {
        SetOptions(transfer, url, method, request, headers.get());
        const CURLcode code = curl_easy_perform(transfer.easy);
        // Read before the result is checked, so a transfer that broke off midway still reports its
        // status.
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (code != CURLE_OK) {
            result.error = ErrorOf(transfer, code, url);
            return result;
        }
        if (transfer.redirectTo.empty()) return result;
        InetUrl next;
        std::string ignored;
        if (redirects == Inet_Settings().maxRedirects) {
            result.error = {"HttpSendRequest", curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)};
            return result;
        }
        // Once a hop was secure, a redirect to plain http is refused; going from http to https is
        // allowed.
        if (!Inet_CrackUrl(transfer.redirectTo.c_str(), next, ignored) || (url.secure && !next.secure)) {
            result.error = {"HttpSendRequest", curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL)};
            return result;
        }
        method = MethodAfter(result.status, method);
        url = std::move(next);
        // Otherwise an old message could be reported for a failure in the next hop.
        transfer.errorBuffer[0] = '\0';
    }
}

// Lets a caller that enforces its own size limit report it in libcurl's words; the text is static
// and must not be freed.
const char* Inet_TextOfFileTooLarge() {
    return curl_easy_strerror(CURLE_FILESIZE_EXCEEDED);
}
