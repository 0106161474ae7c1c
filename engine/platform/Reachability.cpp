/*
 * Decides whether the device looks online by searching the kernel's routing tables for a default
 * route over a working interface. NativeProbe reads the tables and HasDefaultRoute tries IPv4
 * before IPv6. No packet is sent, so a true result does not prove that a remote host answers.
 */
#include "engine/platform/Reachability.h"

#include <sstream>

#include "engine/platform/Files.h"

#if defined(__linux__)
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#endif

namespace engine::Reachability {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

bool Ipv4DefaultRoute(std::string_view text, const std::function<bool(const std::string&)>& interfaceUp) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; numbers in hexadecimal.
    std::istringstream lines{std::string(text)};
    std::string line;
    // The IPv4 table begins with a line of column names; the IPv6 table has none, so its loop
    // starts at the first row.
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, mask, refCount, use, metric;
        unsigned flags = 0;
        // Only flags is read as a number, so std::hex affects it alone: "0003" gives 3, whose
        // lowest bit marks the route as up. Rows with too few fields are skipped.
        if (!(fields >> iface >> destination >> gateway >> std::hex >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        if (iface == "lo" || destination != "00000000" || mask != "00000000" || !(flags & kRouteUp)) continue;
        if (interfaceUp(iface)) return true;
    }
    return false;
}

bool Ipv6DefaultRoute(std::string_view text, const std::function<bool(const std::string&)>& interfaceUp) {
    // destination prefix-length source source-length next-hop metric refcount use flags interface
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefixLength, source, sourceLength, nextHop, metric, refCount, use, iface;
        unsigned flags = 0;
        if (!(fields >> destination >> prefixLength >> source >> sourceLength >> nextHop >> metric >>
              refCount >> use >> std::hex >> flags >> iface))
            continue;
        // The IPv6 default route is ::/0, written as 32 zero digits with prefix length "00".
        if (iface == "lo" || destination != std::string(32, '0') || prefixLength != "00" ||
            !(flags & kRouteUp))
            continue;
        if (interfaceUp(iface)) return true;
    }
    return false;
}

#if defined(__linux__)
// Asked through a socket of this process's own network namespace (sysfs may show another one).
bool InterfaceUp(const std::string& name) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Any datagram socket can carry the query, so IPv6 serves where IPv4 sockets cannot be opened.
    if (fd < 0) fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq request{};
    // The request starts zeroed and the last byte is left alone, so the name stays terminated.
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    // An interface that is switched on but has no working link lacks IFF_RUNNING and does not
    // count.
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP) &&
              (request.ifr_flags & IFF_RUNNING) && !(request.ifr_flags & IFF_LOOPBACK);
    ::close(fd);
    return up;
}
#endif

}  // namespace

// The tables and the interface check are passed in, so the decision can be run on sample text.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                     const std::function<bool(const std::string&)>& interfaceUp) {
    return Ipv4DefaultRoute(ipv4Routes, interfaceUp) || Ipv6DefaultRoute(ipv6Routes, interfaceUp);
}

bool NativeProbe() {
#if defined(__linux__)
    // An unreadable table becomes empty text, which holds no route; if both are unreadable the
    // answer is false.
    std::string ipv4 = Files::ReadText("/proc/net/route").value_or("");
    std::string ipv6 = Files::ReadText("/proc/net/ipv6_route").value_or("");
    return HasDefaultRoute(ipv4, ipv6, InterfaceUp);
#else
    return true;  // no check on this system: assume the network, as before
#endif
}

}  // namespace engine::Reachability
