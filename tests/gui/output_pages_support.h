// Helpers of the serial, pulse and synthesizer page tests: a GPS board with
// scenario keys of the test's own, the page on display, user edits sent as
// the toolkit sends them, and the records that reached the board.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <vlksim_control.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "device_fixture.h"
#include "pages/page_framework.h"

namespace guitest {

inline std::string GpsBoard(const std::string& extra = "") {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711")" +
           (extra.empty() ? std::string() : ", " + extra) + "}";
}
constexpr const char* kGpsName = "VT-GPS21_021100004711";

// The bytes of each call of an operation, in call order.
inline std::vector<std::vector<std::uint8_t>> Written(const std::string& op) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const vlksim::CallRecord& call : vlksim::CallLog()) {
        if (call.op == op)
            out.push_back(call.written);
    }
    return out;
}

inline int CallCount(const std::string& prefix) {
    int n = 0;
    for (const vlksim::CallRecord& call : vlksim::CallLog())
        n += call.op.rfind(prefix, 0) == 0;
    return n;
}

template <class Record>
Record As(const std::vector<std::uint8_t>& bytes) {
    Record r{};
    EXPECT_EQ(bytes.size(), sizeof r);
    std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
    return r;
}

inline std::vector<wxString> Entries(const wxChoice* choice) {
    std::vector<wxString> out;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        out.push_back(choice->GetString(i));
    return out;
}

// Picks the entry with this text as a user does; false when it is not listed.
inline bool Pick(wxChoice* choice, const wxString& text) {
    const int index = choice->FindString(text, true);
    if (index == wxNOT_FOUND)
        return false;
    SelectChoice(choice, index);
    return true;
}

inline void Type(wxTextCtrl* text, const wxString& value) {
    text->SetValue(value);  // sends the text event as typing does
}

inline void Spin(wxSpinCtrl* spin, int value) {
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->ProcessWindowEvent(event);
}

class OutputPageTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Settings saved by an earlier test must not reach this one.
        vlksim::SetStateFile("");
    }

    // Starts with the boards and shows the page; the call log then starts empty.
    template <class Page>
    Page& Show(int pageId, const std::vector<std::string>& boards) {
        Start(Scenario(boards));
        vlksim::ClearCallLog();
        EXPECT_TRUE(ClickTab(pageId));
        auto* page = dynamic_cast<Page*>(controller().Pages().Page(pageId));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The same board set again after a scenario change, as a new board open does.
    void Reopen(const std::string& scenario) {
        std::string error;
        ASSERT_TRUE(vlksim::LoadScenarioJson(scenario, &error)) << error;
        controller().OpenDevice(kGpsName, false);
        Flush();
    }
    // The error boxes shown, as their texts.
    std::vector<wxString> Errors() {
        std::vector<wxString> out;
        for (const ModalRecord& r : modal().Records())
            out.push_back(r.text);
        return out;
    }
};

}  // namespace guitest
