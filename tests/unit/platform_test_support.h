// Shared fixture of the simulated-board tests: a scenario of its own, a
// pinned clock, an in-memory or temporary state file, and a clean slate
// afterwards so other tests see the default board set.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "vlkdevio.h"
#include "vlksim_control.h"

namespace platformtest {

// UTC microseconds of a calendar instant.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute, int second,
                        int millis = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&tm)) * 1000000 + millis * 1000;
}

class SimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vlksim::SetStateFile("");
        vlksim::ClearFailures();
        vlksim::PinClock(Utc(2026, 6, 15, 10, 34, 0));
        vlksim::ClearCallLog();
    }
    void TearDown() override {
        for (VlkHandle& h : handles_) {
            vlk_close_device(&h);
        }
        vlksim::ClearFailures();
        vlksim::UnpinClock();
        vlksim::SetStateFile("");
        vlksim::LoadDemoScenario();
        if (!tempDir_.empty()) {
            std::filesystem::remove_all(tempDir_);
        }
    }

    void Load(const std::string& json) {
        std::string error;
        ASSERT_TRUE(vlksim::LoadScenarioJson(json, &error)) << error;
    }

    VlkHandle Open(const std::string& name) {
        const VlkHandle h = vlk_open_device_by_name(name.c_str(), VLK_OPEN_NORMAL);
        if (h != VLK_INVALID_HANDLE) {
            handles_.push_back(h);
        }
        return h;
    }

    std::string TempPath(const std::string& file) {
        if (tempDir_.empty()) {
            char tmpl[] = "/tmp/vlksim-test-XXXXXX";
            tempDir_ = mkdtemp(tmpl);
        }
        return tempDir_ + "/" + file;
    }

  private:
    std::vector<VlkHandle> handles_;
    std::string tempDir_;
};

}  // namespace platformtest
