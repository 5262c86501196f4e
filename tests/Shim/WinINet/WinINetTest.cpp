// Taking URLs apart for the internet layer: ports, the secure flag, credentials and the schemes it
// refuses.
#include "Shim/WinINet/WinINet.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* text;
    bool taken;
    const char* url;
    const char* host;
    uint16_t port;
    bool secure;
    const char* path;
};

TEST(InetUrls, AreTakenApartWithPortsSchemesAndPaths) {
    const UrlCase cases[] = {
        {"http://example.com/a/b?x=1&y=2", true, "http://example.com/a/b?x=1&y=2", "example.com", 80, false,
         "/a/b?x=1&y=2"},
        {"http://example.com:8080/score", true, "http://example.com:8080/score", "example.com", 8080, false, "/score"},
        {"https://example.com", true, "https://example.com/", "example.com", 443, true, "/"},
        {"http://example.com:443/x", true, "https://example.com:443/x", "example.com", 443, true, "/x"},
        {"ftp://example.com/file", false, "", "", 0, false, ""},
        {"file:///etc/passwd", false, "", "", 0, false, ""},
        {"not a url", false, "", "", 0, false, ""},
        {"", false, "", "", 0, false, ""},
    };
    for (const UrlCase& c : cases) {
        InetUrl parts;
        std::string error;
        ASSERT_EQ(Inet_CrackUrl(c.text, parts, error), c.taken) << c.text;
        if (!c.taken) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(parts.url, c.url);
        EXPECT_EQ(parts.host, c.host);
        EXPECT_EQ(parts.port, c.port) << c.text;
        EXPECT_EQ(parts.secure, c.secure) << c.text;
        EXPECT_EQ(parts.path, c.path);
    }
}

TEST(InetUrls, KeepTheUserAndPasswordApart) {
    InetUrl parts;
    std::string error;
    ASSERT_TRUE(Inet_CrackUrl("http://player:p%40ss@127.0.0.1:9/", parts, error));
    EXPECT_EQ(parts.user, "player");
    EXPECT_EQ(parts.password, "p@ss");
    EXPECT_EQ(parts.port, 9);
}

} // namespace
