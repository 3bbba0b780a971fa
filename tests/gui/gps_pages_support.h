// Helpers shared by the tests of the GPS and network pages: a scenario file
// that can be edited while the program runs, and the calls written to a board.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <vlksim_control.h>

#include "device_fixture.h"
#include "pages/device_page.h"
#include "pages/page_framework.h"

namespace guitest {

// A scenario file in a directory of its own, removed with the object.
class ScenarioFile {
  public:
    ScenarioFile();
    ~ScenarioFile();
    // Writes the scenario; the simulator notices the change at its next call.
    void Write(const std::string& json);
    const std::string& Path() const { return path_; }

  private:
    std::string dir_;
    std::string path_;
};

// Device tests whose boards start as shipped: settings saved by earlier tests
// of the same process are kept apart in memory and dropped afterwards.
class FreshBoardTest : public DeviceTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A scenario file that lives until the window is gone: a live page read
    // during the teardown must still find the board.
    ScenarioFile& File();

  private:
    std::string stateFile_;
    std::unique_ptr<ScenarioFile> file_;
};

// The records written by operation `op` since the call log was last cleared.
std::vector<std::vector<std::uint8_t>> Written(const std::string& op);

// Whether operation `op` was called since the call log was last cleared.
bool Called(const std::string& op);

template <typename Record>
Record AsRecord(const std::vector<std::uint8_t>& bytes) {
    Record record{};
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

// The texts of the message boxes shown so far.
std::vector<wxString> MessageTexts(const ScriptedModal& modal);

template <class Page>
Page& PageOf(DeviceController& controller, int id) {
    auto* page = dynamic_cast<Page*>(controller.Pages().Page(id));
    EXPECT_TRUE(page) << id;
    return *page;
}

}  // namespace guitest
