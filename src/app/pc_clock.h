// The PC clock as the set board time dialog reads it, and the waits of
// Transfer. Tests put the simulated boards' clock behind it, so that Transfer
// runs on a clock they drive instead of sleeping.
#pragma once

#include <cstdint>
#include <memory>

namespace pcclock {

class Source {
  public:
    virtual ~Source() = default;
    // UTC microseconds since 1970.
    virtual std::int64_t NowMicros() = 0;
    virtual void SleepMs(int ms) = 0;
};

std::int64_t NowMicros();
void SleepMs(int ms);

// Replaces the clock (nullptr restores the system clock); returns the previous one.
std::unique_ptr<Source> SetSource(std::unique_ptr<Source> source);

}  // namespace pcclock
