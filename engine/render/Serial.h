// A number unique to one render resource for the life of the process. Copies get a new one, so a
// GPU cache keyed by it never mistakes a copy, or a new resource at a freed address, for the old one.
#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

class UniqueSerial {
public:
    UniqueSerial() : value_(Next()) {}
    UniqueSerial(const UniqueSerial&) : value_(Next()) {}
    UniqueSerial& operator=(const UniqueSerial&) { return *this; }
    uint64_t value() const { return value_; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    uint64_t value_;
};

}  // namespace engine
