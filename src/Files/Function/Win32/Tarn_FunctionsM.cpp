/*
 * Answers questions about the host from the kernel, the environment and the interface list.
 * Language and region start alike: UserLocale picks one variable and a helper cuts out its part.
 * The language then passes through the aliases and must be found in the table, while the territory
 * is returned as it stands. Nothing is cached, so a call sees the current state of the system.
 */
#include "Files/Function/Win32/Tarn_FunctionsM.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
// The language table's codes, in lookup order.
constexpr std::string_view kLanguages[] = {
    "af",  "sq", "gsw", "am",  "ar", "hy", "as", "az",  "ba",  "eu",  "be",  "bn", "br",  "bg",  "ku",
    "chr", "ca", "zh",  "co",  "hr", "cs", "da", "prs", "dv",  "nl",  "en",  "et", "fo",  "fil", "fi",
    "fr",  "fy", "gl",  "ka",  "de", "el", "kl", "gu",  "ha",  "haw", "he",  "hi", "hu",  "is",  "ig",
    "id",  "iu", "ga",  "xh",  "zu", "it", "ja", "kn",  "kk",  "kh",  "qut", "rw", "kok", "ko",  "ky",
    "lo",  "lv", "lt",  "dsb", "lb", "mk", "ms", "ml",  "mt",  "mi",  "arn", "mr", "moh", "mn",  "ne",
    "no",  "oc", "or",  "ps",  "pl", "pt", "ff", "pa",  "quz", "ro",  "rm",  "ru", "sah", "smn", "sa",
    "nso", "tn", "si",  "sk",  "sl", "es", "sw", "sv",  "syr", "tg",  "tzm", "ta", "tt",  "te",  "th",
    "bo",  "ti", "tr",  "tk",  "uk", "ur", "ug", "uz",  "vi",  "cy",  "wo",  "ii", "yo",
};

// POSIX codes that share an entry of the table with another language.
struct LanguageAlias {
    // The code must itself stand in kLanguages, or the lookup still ends at "--".
    std::string_view posix, code;
};
constexpr LanguageAlias kAliases[] = {{"nb", "no"},  {"nn", "no"}, {"km", "kh"}, {"hsb", "dsb"},
                                      {"ckb", "ku"}, {"sr", "hr"}, {"bs", "hr"}};

// The locale the messages follow: LC_ALL, LC_MESSAGES, then LANG; "" when none is set.
std::string_view UserLocale() {
    // A variable that is set but empty is passed over like an unset one. The view points into the
    // environment, so it is for immediate use only.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// language[_territory][.codeset][@modifier]
std::string_view LocaleLanguage(std::string_view locale) {
    // Without a separator the find gives npos and the whole text stays: "pt_BR.UTF-8" gives "pt",
    // "en" gives "en".
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string_view LocaleTerritory(std::string_view locale) {
    const size_t start = locale.find('_');
    // A '_' behind the '.' or '@' belongs to the codeset or modifier: "en.ISO_8859-1" has no
    // territory.
    if (start == std::string_view::npos || locale.find_first_of(".@") < start) return {};
    const std::string_view rest = locale.substr(start + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}
} // namespace

double OS_GetVersion() {
    utsname name{};
    int major = 0, minor = 0;
    // Only the two leading numbers count: "6.8.0-generic" gives 6 x 65536 + 8 = 393224.
    if (uname(&name) != 0 || std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return -1;
    return major * 65536.0 + minor;
}

const char* OS_GetLanguage() {
    std::string_view language = LocaleLanguage(UserLocale());
    // No replacement is itself an alias, so the order of the rows does not matter.
    for (const LanguageAlias& alias : kAliases)
        if (alias.posix == language) language = alias.code;
    // The views cover whole string literals, so data() is null-terminated and stays valid for the
    // program's life.
    for (const std::string_view code : kLanguages)
        if (code == language) return code.data();
    return "--";
}

std::string OS_GetRegion() {
    return std::string(LocaleTerritory(UserLocale()));
}

bool OS_IsNetworkConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (const ifaddrs* a = list; a && !connected; a = a->ifa_next) {
        const unsigned wanted = IFF_UP | IFF_RUNNING;
        // An interface can be listed with a null address, so the pointer is tested before its
        // family.
        const bool address =
            a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        connected = address && (a->ifa_flags & wanted) == wanted && !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return connected;
}
