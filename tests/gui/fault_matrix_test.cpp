// Every registered device page against a failing board: each device operation
// its reader and writer make (taken from the call log of a good run) fails
// once, and the board is pulled out in the middle of each read and each write,
// after which every setting record the board holds is the old or the new one.
// Pages join by being registered; an operation without an expectation below
// fails the test, so a new operation needs its error texts written down here.
#include <vlksim_control.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "device_fixture.h"
#include "pages/page_flags.h"
#include "pages/page_framework.h"
#include "pages/page_registry.h"
#include "common/temp_dir.h"
#include "window_ids.h"

namespace guitest {
namespace {

// One board of every kind, so that every page is shown by one of them.
const std::vector<std::string> kBoards = {
    R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"})",
    R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})",
    R"({"kind": "irig", "name": "VT-IRG41", "serial": "041000000312"})",
    R"({"kind": "longwave_uk", "name": "VT-LW34", "serial": "034000001234"})",
};

// The error box texts a failure of each operation may give ("verb / object").
const std::map<std::string, std::vector<std::pair<const char*, const char*>>> kErrorsOfOp = {
    {"vlk_setup_receiver_info", {{"getting", "receiver info"}}},
    {"vlk_get_time_scale_info", {{"getting", "time scale parameter"}}},
    {"vlk_set_time_scale_settings", {{"setting", "time scale parameter"}}},
    {"vlk_get_gps_tzdl", {{"getting", "time zone / daylight saving parameters"}}},
    {"vlk_set_gps_tzdl", {{"setting", "time zone / daylight saving parameters"}}},
    {"vlk_get_tzcode", {{"getting", "time zone code parameter"}}},
    {"vlk_set_tzcode", {{"setting", "time zone code parameter"}}},
    {"vlk_get_serial_settings", {{"getting", "serial settings"}}},
    {"vlk_save_serial_settings", {{"writing", "serial settings"}}},
    {"vlk_get_irig_rx_info", {{"getting", "IRIG RX settings"}}},
    {"vlk_get_irig_tx_info", {{"getting", "IRIG TX settings"}}},
    {"vlk_get_ref_offs", {{"getting", "ref offset"}}},
    {"vlk_get_opt_info", {{"getting", "opt. settings"}}},
    {"vlk_set_ref_offs", {{"setting", "ref offset"}}},
    {"vlk_set_opt_settings", {{"setting", "opt. settings"}}},
    {"vlk_set_irig_rx_settings", {{"setting", "IRIG RX settings"}}},
    {"vlk_set_irig_tx_settings", {{"setting", "IRIG TX settings"}}},
    {"vlk_get_gps_all_pout_info", {{"getting", "programmable output settings"}}},
    {"vlk_set_gps_pout_settings_idx", {{"writing", "programmable output settings"}}},
    {"vlk_get_gps_enable_flags", {{"getting", "enable flags"}}},
    {"vlk_set_gps_enable_flags", {{"setting", "enable flags"}}},
    {"vlk_get_synth", {{"getting", "synthesizer config"}}},
    {"vlk_set_synth", {{"setting", "synthesizer config"}}},
    {"vlk_get_synth_state", {{"getting", "synthesizer status"}}},
    {"vlk_get_gps_ant_cable_len", {{"getting", "antenna cable length"}}},
    {"vlk_set_gps_ant_cable_len", {{"setting", "antenna cable length"}}},
    {"vlk_set_gps_cmd", {{"writing", "GPS command"}}},
    {"vlk_get_lan_if_info", {{"getting", "network information"}}},
    {"vlk_get_ip4_settings", {{"getting", "network settings"}}},
    {"vlk_get_ip4_state", {{"getting", "network state"}}},
    {"vlk_set_ip4_settings", {{"setting", "network settings"}}},
    {"vlk_generic_read",
     {{"getting", "network state"},
      {"getting", "PTP Settings"},
      {"getting", "PTP_STATUS"},
      {"getting", "IRIG Debug Status"}}},
    {"vlk_generic_read_gps",
     {{"getting", "network state"},
      {"getting", "PTP Settings"},
      {"getting", "PTP_STATUS"},
      {"getting", "IRIG Debug Status"}}},
    {"vlk_generic_write_gps", {{"setting", "PTP Settings"}}},
    {"vlk_get_irig_ctrl_bits", {{"getting", "IRIG Control Bits"}}},
    {"vlk_get_raw_irig_data", {{"getting", "Raw IRIG Time"}, {"getting", "IRIG Debug Status"}}},
    {"vlk_get_irig_time", {{"getting", "Raw IRIG Time"}}},
};

// Operations whose failure the page shows as "N/A" (or leaves for the next
// read) without a message.
const std::set<std::string> kSilentOps = {
    "vlk_get_time",          "vlk_get_sync_time",     "vlk_get_status_port",
    "vlk_get_gps_pos",       "vlk_get_gps_stat_info", "vlk_get_gps_ant_info",
    "vlk_get_gps_bvar_stat", "vlk_get_drvr_info",     "vlk_get_asic_version",
    "vlk_get_asic_features", "vlk_get_device_info",   "vlk_get_ucap_entries",
    "vlk_get_ucap_event",    "vlk_get_gps_ucap",
};

// Operations a page reads without a report although other pages report them:
// the raw IRIG page shows a failed frame read as a frame of zero bits.
const std::set<std::pair<int, std::string>> kSilentOnPage = {
    {ids::kPageRawIrig, "vlk_get_raw_irig_data"},
};

constexpr int kCode = VLK_ERR_TIMEOUT;

// The records a board keeps its settings in, by the simulator's names.
const char* const kSettingRecords[] = {
    "ReceiverInfo",     "TzdlRecord",   "TimeScaleInfo", "TzCode",
    "PortConfigRecord", "IrigRxInfo",   "IrigTxInfo",    "RefOffset",
    "OptInfo",          "PoutInfoList", "SynthRecord",   "EnableFlags",
    "AntCableLen",      "LanIfInfo",    "Ip4Settings",   "PtpConfig",
};

using Records = std::map<std::string, std::vector<std::uint8_t>>;

Records PeekRecords(const std::string& device) {
    Records records;
    for (const char* name : kSettingRecords) {
        std::vector<std::uint8_t> bytes;
        if (vlksim::PeekRecord(device, name, &bytes))
            records[name] = bytes;
    }
    return records;
}

void CollectControls(wxWindow* parent, std::vector<wxWindowID>& ids) {
    for (wxWindow* child : parent->GetChildren()) {
        ids.push_back(child->GetId());
        CollectControls(child, ids);
    }
}

// What a user changes on a settings page: every enabled choice, radio box,
// spin control and check box moves on by one, with the event the toolkit
// sends. The same page state gives the same edits.
void EditEverything(wxWindow* page) {
    std::vector<wxWindowID> ids;
    CollectControls(page, ids);
    for (wxWindowID id : ids) {
        // A handler may have rebuilt or hidden controls since the list was made.
        wxWindow* w = page->FindWindow(id);
        if (!w || !w->IsEnabled() || !w->IsShown())
            continue;
        if (auto* choice = dynamic_cast<wxChoice*>(w)) {
            if (choice->GetCount() > 1)
                SelectChoice(choice, (choice->GetSelection() + 1) % choice->GetCount());
        } else if (auto* radio = dynamic_cast<wxRadioBox*>(w)) {
            const unsigned count = radio->GetCount();
            if (count < 2)
                continue;
            unsigned next = radio->GetSelection() + 1;
            while (next % count != static_cast<unsigned>(radio->GetSelection()) &&
                   !radio->IsItemEnabled(next % count))
                ++next;
            radio->SetSelection(next % count);
            wxCommandEvent event(wxEVT_RADIOBOX, radio->GetId());
            event.SetEventObject(radio);
            event.SetInt(radio->GetSelection());
            radio->ProcessWindowEvent(event);
        } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(w)) {
            const int value =
                spin->GetValue() < spin->GetMax() ? spin->GetValue() + 1 : spin->GetValue() - 1;
            spin->SetValue(value);
            wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
            event.SetEventObject(spin);
            event.SetPosition(value);
            spin->ProcessWindowEvent(event);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
            box->SetValue(!box->GetValue());
            wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
            event.SetEventObject(box);
            event.SetInt(box->GetValue() ? 1 : 0);
            box->ProcessWindowEvent(event);
        }
    }
}

// One board per test: with a single board, pulling it out leaves no board.
class FaultMatrixTest : public DeviceTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        SetRunsAsRoot(true);
        vlksim::SetStateFile(stateFile_);
        Start(Scenario({GetParam()}));
    }
    void TearDown() override {
        vlksim::ClearFailures();
        SetRunsAsRoot(false);
        DeviceTest::TearDown();
        vlksim::SetStateFile("");
    }

    // The board's saved settings as they are now, and back to them.
    std::string SaveSettings() const {
        std::ifstream in(stateFile_);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.empty() ? "{\"boards\": {}}" : text;
    }
    void RestoreSettings(const std::string& text) {
        std::ofstream(stateFile_) << text;
        vlksim::SetStateFile(stateFile_);
    }

    // Edits everything on the page and saves it; the number of operations
    // the write made on the board.
    int EditAndWrite(DevicePage& page) {
        for (int i = 0; i < 16; ++i)
            modal().AnswerMessage(wxOK);
        EditEverything(&page);
        vlksim::ClearCallLog();
        page.Write();
        modal().ForgetAnswers();
        int calls = 0;
        for (const auto& call : vlksim::CallLog())
            calls += call.handle != VLK_INVALID_HANDLE;
        return calls;
    }

    testutil::TempDir state_;
    std::string stateFile_ = state_.File("boards.json");

    // Brings the page on screen; nullptr when the board does not show it.
    DevicePage* ShowPage(int id) {
        if (PageShownFor(id, controller().State()) && ClickTab(id))
            return controller().Pages().Page(id);
        return nullptr;
    }

    std::string DeviceName() const {
        return const_cast<FaultMatrixTest*>(this)->controller().State().key;
    }

    // The operations on the open board while `step` runs, in first-call order.
    template <typename Step>
    std::vector<std::string> OpsOf(Step step) {
        vlksim::ClearCallLog();
        step();
        std::vector<std::string> ops;
        for (const auto& call : vlksim::CallLog()) {
            if (call.handle != VLK_INVALID_HANDLE &&
                std::find(ops.begin(), ops.end(), call.op) == ops.end())
                ops.push_back(call.op);
        }
        return ops;
    }

    void Reread(DevicePage& page) {
        page.ClearFlags(pageflags::kLoaded | pageflags::kLabelled);
        controller().Pages().ReadCurrentPage();
    }

    std::vector<wxString> ErrorBoxes() {
        std::vector<wxString> texts;
        for (const auto& record : modal().Records()) {
            if (record.kind == ModalRecord::Kind::Message && record.caption == ErrorCaption())
                texts.push_back(record.text);
        }
        return texts;
    }

    // Makes `op` fail once during `step` and checks the report it gives.
    template <typename Step>
    void ExpectOneReport(const std::string& page, const std::string& op, Step step) {
        SCOPED_TRACE(page + ": " + op + " fails");
        vlksim::ClearFailures();
        vlksim::InjectFailure(op, kCode, 1, DeviceName());
        modal().ClearRecords();
        for (int i = 0; i < 8; ++i)
            modal().AnswerMessage(wxOK);
        step();
        modal().ForgetAnswers();
        vlksim::ClearFailures();
        const auto boxes = ErrorBoxes();
        if (kSilentOnPage.count({std::stoi(page), op})) {
            EXPECT_TRUE(boxes.empty()) << "silent operation reported: " << boxes.front();
            return;
        }
        const auto expected = kErrorsOfOp.find(op);
        if (expected == kErrorsOfOp.end()) {
            if (!kSilentOps.count(op))
                ADD_FAILURE() << "no expectation written down for " << op;
            EXPECT_TRUE(boxes.empty()) << "silent operation reported: " << boxes.front();
            return;
        }
        ASSERT_EQ(boxes.size(), 1u) << "reports of one failure";
        bool known = false;
        for (const auto& [verb, object] : expected->second)
            known = known || boxes.front() == wxString(DeviceErrorText(verb, object, kCode));
        EXPECT_TRUE(known) << "unexpected report: " << boxes.front();
    }
};

TEST_P(FaultMatrixTest, EveryOperationOfEveryPageFailsOnceWithOneReport) {
    int pagesCovered = 0;
    for (const PageRegistration& entry : DevicePageTable()) {
        if (entry.id == ids::kPageError)
            continue;
        DevicePage* page = ShowPage(entry.id);
        if (!page)
            continue;
        ++pagesCovered;
        const std::string name = std::to_string(entry.id);
        modal().ClearRecords();
        const auto readOps = OpsOf([&] { Reread(*page); });
        ASSERT_TRUE(ErrorBoxes().empty()) << name << ": a good read reports " << ErrorBoxes()[0];
        for (const std::string& op : readOps) {
            ExpectOneReport(name, op, [&] { Reread(*page); });
            // The next read succeeds and loads the page.
            modal().ClearRecords();
            Reread(*page);
            EXPECT_TRUE(ErrorBoxes().empty()) << name << " after " << op;
            EXPECT_TRUE(page->IsLoaded()) << name << " after " << op;
        }
        if (!page->HasWriter())
            continue;
        Reread(*page);
        for (int i = 0; i < 8; ++i)
            modal().AnswerMessage(wxOK);
        const auto writeOps = OpsOf([&] { page->Write(); });
        modal().ForgetAnswers();
        for (const std::string& op : writeOps) {
            if (std::find(readOps.begin(), readOps.end(), op) != readOps.end())
                continue;  // the writer's own reads are covered by the reader's
            ExpectOneReport(name, op, [&] { page->Write(); });
            Reread(*page);
        }
    }
    EXPECT_GE(pagesCovered, 3);
}

TEST_P(FaultMatrixTest, BoardPulledOutDuringAReadOrAWriteShowsTheErrorPageAndComesBack) {
    for (const PageRegistration& entry : DevicePageTable()) {
        if (entry.id == ids::kPageError)
            continue;
        for (bool writing : {false, true}) {
            DevicePage* page = ShowPage(entry.id);
            if (!page || (writing && !page->HasWriter()))
                continue;
            SCOPED_TRACE(std::to_string(entry.id) + (writing ? " write" : " read"));
            const std::string device = DeviceName();
            vlksim::ClearCallLog();
            for (int i = 0; i < 8; ++i)
                modal().AnswerMessage(wxOK);
            writing ? page->Write() : Reread(*page);
            modal().ForgetAnswers();
            // The board goes after the first operation. A page whose later
            // operations are all shown as "N/A" learns nothing of the lost
            // board (it shows "N/A"); the status page notices the loss when
            // it is shown.
            bool reportsLater = false;
            int calls = 0;
            for (const auto& call : vlksim::CallLog()) {
                if (call.handle == VLK_INVALID_HANDLE)
                    continue;
                if (calls++ > 0 && !kSilentOps.count(call.op))
                    reportsLater = true;
            }
            if (!reportsLater)
                continue;
            // The tick at its steady period, then pulled out in the middle:
            // the error page follows within two ticks.
            Tick(1);
            vlksim::UnplugAfterCalls(device, 1);
            for (int i = 0; i < 8; ++i)
                modal().AnswerMessage(wxOK);
            writing ? page->Write() : Reread(*page);
            Tick(2);
            modal().ForgetAnswers();
            EXPECT_EQ(PageIds(), std::vector<int>{ids::kPageError});
            ASSERT_TRUE(vlksim::SetBoardPresent(device, true));
            Tick(3);
            EXPECT_NE(PageIds(), std::vector<int>{ids::kPageError}) << "the pages come back";
            modal().ClearRecords();
        }
    }
}

TEST_P(FaultMatrixTest, BoardPulledOutDuringAWriteLeavesEveryRecordOldOrNew) {
    int pagesChanged = 0;
    for (const PageRegistration& entry : DevicePageTable()) {
        if (entry.id == ids::kPageError)
            continue;
        DevicePage* page = ShowPage(entry.id);
        if (!page || !page->HasWriter())
            continue;
        const std::string device = DeviceName();
        Reread(*page);
        const std::string settings = SaveSettings();
        const Records before = PeekRecords(device);
        const int calls = EditAndWrite(*page);
        const Records after = PeekRecords(device);
        if (after == before)
            continue;  // nothing the edits changed was taken by the board
        ++pagesChanged;
        // Pulled out after each of the write's operations in turn.
        for (int k = 1; k < calls; ++k) {
            SCOPED_TRACE(std::to_string(entry.id) + " pulled out after " + std::to_string(k) +
                         " of " + std::to_string(calls) + " operations");
            RestoreSettings(settings);
            page = ShowPage(entry.id);
            ASSERT_NE(page, nullptr);
            Reread(*page);
            ASSERT_EQ(PeekRecords(device), before);
            for (int i = 0; i < 16; ++i)
                modal().AnswerMessage(wxOK);
            EditEverything(page);
            vlksim::UnplugAfterCalls(device, k);
            page->Write();
            Tick(2);
            modal().ForgetAnswers();
            const Records held = PeekRecords(device);
            EXPECT_EQ(held.size(), before.size());
            for (const auto& [name, bytes] : held) {
                const auto old = before.find(name);
                const auto written = after.find(name);
                EXPECT_TRUE((old != before.end() && bytes == old->second) ||
                            (written != after.end() && bytes == written->second))
                    << name << " is neither the old nor the new record";
            }
            vlksim::UnplugAfterCalls(device, -1);
            ASSERT_TRUE(vlksim::SetBoardPresent(device, true));
            Tick(3);
            modal().ClearRecords();
        }
        RestoreSettings(settings);
        Tick(1);
    }
    // Every board has at least one settings page whose edits it takes.
    EXPECT_GE(pagesChanged, 1);
}

std::string BoardKindName(const ::testing::TestParamInfo<std::string>& info) {
    static const char* const kNames[] = {"Gps", "LongWave", "Irig", "LongWaveUk"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Boards, FaultMatrixTest, ::testing::ValuesIn(kBoards), BoardKindName);

}  // namespace
}  // namespace guitest
