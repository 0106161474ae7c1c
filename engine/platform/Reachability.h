// Network reachability: whether the device can reach a network right now. Natively the kernel's routing
// table answers; a backend may install its own probe (the web build asks the browser).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::Reachability {

using Probe = std::function<bool()>;

// True when some interface other than loopback is up and carries a default route (IPv4 or IPv6).
bool NativeProbe();

// The same rule over the text of /proc/net/route and /proc/net/ipv6_route, with the interface check given.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                     const std::function<bool(const std::string& interfaceName)>& interfaceUp);

}  // namespace engine::Reachability
