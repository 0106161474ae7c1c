// Shims for the older libc++ of the web toolchain, so shared code compiles with g++ 12, clang 14 and
// Emscripten 3.1.6 alike. Native builds take the standard names unchanged.
#pragma once
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

namespace engine {

// std::bit_cast for trivially copyable types of one size.
template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// std::from_chars for float and double; the web toolchain's libc++ has only the integer forms. Its C
// library has no locales, so strtod reads '.' as the point there as from_chars does.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
#if defined(_LIBCPP_VERSION)
    std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(copy.c_str(), &end))
                                        : static_cast<T>(std::strtod(copy.c_str(), &end));
    std::from_chars_result r{first + (end - copy.c_str()), std::errc()};
    if (end == copy.c_str())
        r = {first, std::errc::invalid_argument};
    else if (errno == ERANGE)
        r.ec = std::errc::result_out_of_range;
    else
        value = parsed;
    return r;
#else
    return std::from_chars(first, last, value, std::chars_format::general);
#endif
}

}  // namespace engine
