// Network reachability from the kernel's routing tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Reachability.h"

namespace {

using engine::Reachability::HasDefaultRoute;

// Feeds hand-written routing tables, in the text layout Linux uses for its IPv4 and IPv6 routes,
// to HasDefaultRoute and checks its verdict. The cases combine the lines below with an answer on
// whether the interface is up, which a callback gives in place of the real system. A reachable
// verdict needs a default route that is itself up, on an interface that is up and is not loopback.
const std::string kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and mask are both zero, which makes this the default route. Flags 0003 are up (1)
// plus gateway (2); the "not up" case uses 0002, the gateway bit alone.
const std::string kIpv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string kIpv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kIpv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00450003     wlan0\n";
// Prefix length 80 is hexadecimal for 128 bits, a route to a single host and so no default.
const std::string kIpv6Loopback =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n";

struct RouteCase {
    const char* name;
    std::string ipv4, ipv6;
    bool interfaceUp;
    bool reachable;
};

TEST(ReachabilityTest, DefaultRouteOnAnUpInterfaceIsReachable) {
    const RouteCase cases[] = {
        {"ipv4 default route", kIpv4Header + kIpv4Subnet + kIpv4Default, "", true, true},
        {"interface down", kIpv4Header + kIpv4Default, "", false, false},
        {"only a subnet route", kIpv4Header + kIpv4Subnet, "", true, false},
        {"empty namespace", kIpv4Header, kIpv6Loopback, true, false},
        {"no tables at all", "", "", true, false},
        {"default route not up", kIpv4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         "", true, false},
        {"default route on loopback",
         kIpv4Header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", true, false},
        {"ipv6 only", kIpv4Header, kIpv6Loopback + kIpv6Default, true, true},
    };
    for (const RouteCase& c : cases) {
        std::string asked;
        bool got = HasDefaultRoute(c.ipv4, c.ipv6, [&](const std::string& name) {
            asked = name;
            // The answer is the same for every name, so the loopback case must be refused even
            // though its interface is reported as up.
            return c.interfaceUp;
        });
        EXPECT_EQ(got, c.reachable) << c.name;
        if (c.reachable) {
            // The callback must get the bare name, although the IPv6 table pads it with spaces and
            // ends the line after it.
            EXPECT_TRUE(asked == "eth0" || asked == "wlan0") << c.name;
        }
    }
}

}  // namespace
