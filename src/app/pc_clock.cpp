/*
 * Routes NowMicros and SleepMs through one process-wide Source, which is the system clock unless
 * SetSource has swapped it. SetSource hands back the source it replaced, and a null argument
 * installs a new system clock.
 */
#include "app/pc_clock.h"

#include <chrono>
#include <thread>

namespace pcclock {
namespace {

class SystemClock : public Source {
  public:
    std::int64_t NowMicros() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    void SleepMs(int ms) override {
        // Zero or negative waits return at once, with no call to the thread library.
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

std::unique_ptr<Source>& Current() {
    // A function-local static, so the system clock exists on first use; SetSource replaces this
    // pointer in place.
    static std::unique_ptr<Source> source = std::make_unique<SystemClock>();
    return source;
}

}  // namespace

std::int64_t NowMicros() {
    return Current()->NowMicros();
}

void SleepMs(int ms) {
    Current()->SleepMs(ms);
}

std::unique_ptr<Source> SetSource(std::unique_ptr<Source> source) {
    std::unique_ptr<Source> previous = std::move(Current());
    Current() = source ? std::move(source) : std::make_unique<SystemClock>();
    return previous;
}

}  // namespace pcclock
