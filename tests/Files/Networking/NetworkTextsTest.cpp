// The texts of the network code as tables: builtin misuse, the hex dump, the error names, name
// resolution, the slot table's limits, and the registry rows.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Support/Support_CRC32.h"
#include "Shim/Winsock/Winsock.h"
#include "support/CapturingConsole.h"
#include "support/NetworkGame.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::CapturingConsole;
using tarn::test::NetworkGame;

struct Misuse {
    const char* builtin;
    std::vector<BuiltinArgument> arguments;
    const char* message; // "" for none
    const char* result;
};

TEST(NetworkTexts, MisuseOfTheBuiltinsRaisesItsTexts) {
    NetworkGame net;
    // In a fresh game this server takes slot 0, and its index is used below as a slot that is in
    // use but cannot be connected.
    const double server = net.Number("network_create_server_raw", {1.0, 0.0, 4.0});
    const std::string host("127.0.0.1");
    // The rows share one game and run in order, so a row that creates a socket shifts the numbers
    // after it. The Bluetooth server fails and returns its slot, so the Bluetooth socket in the
    // next row still gets 1, which later rows use as a live socket. The illegal indexes cover both
    // ends of the table (-1 and 1024), a free slot inside it (300) and the server's own slot.
    const Misuse cases[] = {
        {"network_create_server", {0.0, 0.0, 1015.0},
         "Maximum number of clients for server must be less than 1014 on this platform", "-1"},
        {"network_create_server_raw", {0.0, 0.0, 0.0}, "Maximum number of clients for server cannot be less than 1",
         "-1"},
        {"network_create_server", {2.0, 0.0, 4.0}, "Error: Bluetooth not yet implemented", "-1"},
        {"network_create_socket", {2.0}, "Error: Bluetooth not yet implemented", "1"},
        {"network_set_config", {5.0, 0.0}, "network_set_config : unknown parameter", "-1"},
        {"network_set_config", {-1.0, 0.0}, "network_set_config : unknown parameter", "-1"},
        {"network_connect", {-1.0, host, 80.0}, "Illegal socket index", "0"},
        {"network_connect", {1024.0, host, 80.0}, "Illegal socket index", "0"},
        {"network_connect", {300.0, host, 80.0}, "Illegal socket index", "0"},
        {"network_connect", {server, host, 80.0}, "Illegal socket index", "0"},
        {"network_connect", {1.0, host}, "Illegal argument count", "0"},
        {"network_connect_raw", {77.0, host, 80.0}, "Illegal socket index", "0"},
        {"network_send_broadcast", {1.0, 80.0, 999.0, 1.0}, "Illegal Buffer ID", "-1"},
        {"network_set_timeout", {500.0, 1.0, 1.0}, "", "0"},
        {"network_set_config", {2.0, 999.0}, "", "0"},
        {"network_set_config", {4.0, 999.0}, "", "0"},
        {"network_resolve", {std::string("no.such.host")}, "", ""},
        {"network_resolve", {std::string("localhost")}, "", "127.0.0.1"},
        {"network_resolve", {std::string("10.20.30.40")}, "", "10.20.30.40"},
    };
    for (const Misuse& misuse : cases) {
        const auto [message, result] = net.Raised(misuse.builtin, misuse.arguments);
        EXPECT_EQ(message, misuse.message) << misuse.builtin;
        EXPECT_EQ(result, misuse.result) << misuse.builtin;
    }
    // Slot 0 holds the server and slot 1 the socket from the table. Had a failed creation kept its
    // slot, the numbers would have moved up and 2 would be taken.
    EXPECT_EQ(Network_UsedSlot(2), nullptr) << "a server that failed to start gives its slot back";
}

TEST(NetworkTexts, TheSlotTableHoldsAThousandAndTwentyFour) {
    NetworkGame net;
    // Each creation must answer the next index, starting from 0. The assertion ends the test at
    // the first mismatch, since the checks below need a completely full table.
    for (int i = 0; i < kNetworkSlots; ++i)
        ASSERT_EQ(net.Number("network_create_socket", {0.0}), i);
    EXPECT_EQ(net.Raised("network_create_socket", {0.0}),
              std::make_pair(std::string("Cannot allocate any more sockets"), std::string("-1")));
    // The server builtin has its own wording, "anymore" where the socket builtin says "any more",
    // so the two texts must not be merged.
    EXPECT_EQ(net.Raised("network_create_server", {0.0, 0.0, 4.0}),
              std::make_pair(std::string("Cannot allocate anymore sockets"), std::string("-1")));
    // Slot 500 is now the one gap in a full table, so the next creation has to land there, even
    // with a different socket type.
    net.Call("network_destroy", {500.0});
    EXPECT_EQ(net.Number("network_create_socket", {1.0}), 500) << "the lowest free slot";
}

TEST(NetworkTexts, TheRegistryHoldsTheFifteenRowsInOrder) {
    // Rows registered earlier would upset the exact count and the positions checked below, so the
    // registry is emptied first.
    Function_Free();
    InitNetworkFunctions();
    // Each row is a name and its argument count. Position matters, because row i is compared with
    // Function_Get(i).
    const std::vector<std::pair<std::string, int>> rows = {
        {"network_create_socket", 1},  {"network_create_socket_ext", 2}, {"network_create_server", 3},
        {"network_create_server_raw", 3}, {"network_connect", 3},      {"network_connect_raw", 3},
        {"network_send_packet", 3},    {"network_send_raw", 3},          {"network_send_broadcast", 4},
        {"network_send_udp", 5},       {"network_send_udp_raw", 5},      {"network_resolve", 1},
        {"network_destroy", 1},        {"network_set_timeout", 3},       {"network_set_config", 2},
    };
    // This has to be an assertion: the loop runs to Function_Count() and indexes the expected
    // rows, so a longer registry would read past the end of the vector.
    ASSERT_EQ(Function_Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < Function_Count(); ++i) {
        EXPECT_EQ(Function_Get(i)->name, rows[static_cast<size_t>(i)].first);
        EXPECT_EQ(Function_Get(i)->argumentCount, rows[static_cast<size_t>(i)].second);
    }
    Function_Free();
}

TEST(NetworkTexts, TheHexDumpShowsRowsOfSixteen) {
    struct Case {
        // A std::string with an explicit length, because one case contains a zero byte that would
        // end a C string early.
        std::string bytes;
        std::string text;
    };
    // No bytes print no row at all. Space (20), zero and ff appear as a dot in the text column.
    // Eighteen bytes make a full row of sixteen and a second row at offset 00000010 with two
    // bytes, whose hex part is not padded before the tab.
    const Case cases[] = {
        {"", ""},
        {"Az09", "00000000 ::  41 7a 30 39\t A z 0 9\n"},
        {std::string("a b\0\xff", 5), "00000000 ::  61 20 62 00 ff\t a . b . .\n"},
        {"0123456789abcdefXY",
         "00000000 ::  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66\t 0 1 2 3 4 5 6 7 8 9 a b c d e f\n"
         "00000010 ::  58 59\t X Y\n"},
    };
    for (const Case& c : cases) {
        CapturingConsole console;
        Network_HexDump(&console, reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(console.Text(), c.text);
    }
}

TEST(NetworkTexts, ErrorCodesHaveTheirNamesAndTexts) {
    struct Case {
        int code;
        const char* line; // "" when the table does not know it
    };
    // The lines are compared character by character, including the spelling and the closing full
    // stops that some of them have. Codes 10054 and 0 must print nothing.
    const Case cases[] = {
        {10004, "Error (WSAEINTR): interrupted system call\n"},
        {10024, "Error (WSAEMFILE): too many open files\n"},
        {10035, "Error (WSAEWOULDBLOCK): operation would block\n"},
        {10042, "Error (WSAENOPROTOOPT): bad protocol option / protocol not available\n"},
        {10043, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
        {10060, "Error (WSAETIMEDOUT): Connection timed out.\n"},
        {10061, "Error (WSAECONNREFUSED): Connection refused.\n"},
        {10108, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"},
        {10054, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        CapturingConsole console;
        // Sends ErrorConsole to this row's own console until the end of the iteration, so no text
        // carries over to the next code.
        tarn::test::ScopedConsole scope(ErrorConsole, console);
        // Network_ErrorText takes no argument; it reports the last error, which therefore has to
        // be set first.
        WSASetLastError(c.code);
        Network_ErrorText();
        EXPECT_EQ(console.Text(), c.line) << c.code;
    }
    // POSIX errors reach the game as the codes that it knows.
    EXPECT_EQ(Winsock_ErrorOfErrno(ECONNREFUSED), 10061);
    // EAGAIN (nothing ready yet) and EINPROGRESS (a connect still under way) both become 10035, so
    // the game sees a single "would block" code.
    EXPECT_EQ(Winsock_ErrorOfErrno(EAGAIN), 10035);
    EXPECT_EQ(Winsock_ErrorOfErrno(EINPROGRESS), 10035);
    EXPECT_EQ(Winsock_ErrorOfErrno(EMFILE), 10024);
}

TEST(NetworkTexts, HostsResolveWithoutANameServer) {
    // Stands in for the name server: it knows one name, answers 0 when it has filled in the
    // address and an error code otherwise.
    Winsock_SetResolver([](const char* host, in_addr* address) {
        // The int{} gives both return statements the same type, which a lambda with a deduced
        // return type requires.
        if (std::strcmp(host, "game.example") != 0) return int{WSAHOST_NOT_FOUND};
        inet_aton("192.0.2.7", address);
        return 0;
    });
    struct Case {
        const char* host;
        const char* text; // "" when it does not resolve
    };
    const Case cases[] = {
        {"localhost", "127.0.0.1"}, {"127.0.0.1", "127.0.0.1"}, {"255.255.255.255", "255.255.255.255"},
        {"game.example", "192.0.2.7"}, {"nowhere.example", ""},   {"", ""},
    };
    for (const Case& c : cases) {
        char text[kAddressTextSize] = "";
        EXPECT_EQ(Network_ResolveText(c.host, text), *c.text != '\0') << c.host;
        // After a failed lookup the buffer's content is not examined; an empty string is compared
        // in its place.
        EXPECT_STREQ(*c.text ? text : "", c.text) << c.host;
    }
    // Clears the last error so that the code read below can only come from the lookup that
    // follows.
    WSASetLastError(0);
    char text[kAddressTextSize];
    EXPECT_FALSE(Network_ResolveText("nowhere.example", text));
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_FALSE(Network_ResolveText(nullptr, text));
    // The resolver is set through a free function and would otherwise stay in place for later
    // tests.
    Winsock_SetResolver(nullptr);
}

TEST(NetworkTexts, TheReliableCrcIsTheRunnersOwn) {
    // The common CRC-32 of this string is 0xCBF43926, and the value here is its bitwise
    // complement: CRC32_Compute leaves out the final inversion. A library CRC cannot replace it
    // without inverting the result, or the checksums in reliable packets would no longer match.
    EXPECT_EQ(CRC32_Compute("123456789", 9), 0x340BC6D9u);
}

} // namespace
