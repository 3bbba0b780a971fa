// The PTP settings and PTP state pages on a simulated board with PTP.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include "device/runs_as_root.h"
#include "gps_pages_support.h"
#include "lang/language.h"
#include "pages/ptp_settings_page.h"
#include "pages/ptp_state_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Clock value pinned by Open before the board starts, so readings that depend on simulated time
// repeat from run to run.
constexpr std::int64_t kNowUtc = 1798117387000000;

// Every board here has a ptp object; the argument is its inner text without braces, so Gps("")
// gives an empty object and leaves all PTP values to the simulator's defaults.
std::string Gps(const std::string& ptp) {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711", "ptp": {)" + ptp + "}}";
}

// Collects a choice's entries in display order so a test can compare the whole list in one
// assertion.
std::vector<wxString> Entries(const wxChoice* choice) {
    std::vector<wxString> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i));
    return entries;
}

class PtpTest : public FreshBoardTest {
  protected:
    // A template because the state and settings pages share the same start sequence and differ
    // only in class and id; the id passed must belong to a page of type Page.
    template <class Page>
    Page& Open(const std::string& board, int id) {
        vlksim::PinClock(kNowUtc);
        Start(Scenario({board}));
        Tick(2);
        EXPECT_TRUE(ClickTab(id));
        return PageOf<Page>(controller(), id);
    }
};

TEST_F(PtpTest, StatePageShowsEveryFieldOfTheScenario) {
    // Each case starts a fresh board and compares named labels with their text; wanders are 0 so
    // values hold still. Traced: -500 ns shows sign "-" and 0.000000500 sec; delayReqInterval -3
    // gives 1/8 sec and 2 gives 4 sec; 2 s plus 1500 ns gives 2.000001500 sec; the eight-byte
    // grandmaster identity shows as six bytes without its FF:FE middle pair; both leap flags set
    // show LEAP_59.
    const struct {
        const char* ptp;
        std::vector<std::pair<const char*, const char*>> shown;
    } cases[] = {
        {R"("offsetNs": -500, "offsetWanderNs": 0, "delayReqInterval": -3, "timeSource": 112,
            "clockAccuracy": "0x1F", "leap61": true, "leap59": true, "portState": "MASTER")",
         {{"PtpOffsetSignVal", "-"},
          {"PtpOffsetToMasterVal", "0.000000500 sec"},
          {"PtpCfgDelreqIntVal", "1/8 sec"},
          {"PtpSourceVal", "reserved"},
          {"PtpClkAccuracyVal", "reserved"},
          {"PtpLSAnnVal", "LEAP_59"},
          {"PtpPortStateVal", "MASTER"},
          {"PtpTimescaleVal", "PTP (TAI)"}}},
        {R"("offsetSec": 2, "offsetNs": 1500, "offsetWanderNs": 0, "delayReqInterval": 2,
            "timeSource": "NTP", "clockAccuracy": 49, "leap61": true, "timescale": "ARB",
            "pathDelayNs": 2150, "pathDelayWanderNs": 0, "gmIdentity": "00:1B:19:FF:FE:0A:0B:0C",
            "utcOffset": 36, "oscDac": -7, "oscDacWander": 0, "version": 1)",
         {{"PtpOffsetSignVal", "+"},
          {"PtpOffsetToMasterVal", "2.000001500 sec"},
          {"PtpCfgDelreqIntVal", "4 sec"},
          {"PtpSourceVal", "NTP"},
          {"PtpClkAccuracyVal", "more than 10 s"},
          {"PtpLSAnnVal", "LEAP_61"},
          {"PtpTimescaleVal", "ARB"},
          {"PtpDelayToMasterVal", "0.000002150 sec"},
          {"PtpGmMacVal", "00:1B:19:0A:0B:0C"},
          {"PtpUtcOffsVal", "36 sec"},
          {"PtpOscDacVal", "-7"},
          {"PtpVersionVal", "1"},
          {"PtpNetworkProtVal", "UDP/IPv4"},
          {"PtpDelayMechVal", "E2E"},
          {"PtpPortStateVal", "SLAVE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ptp);
        PtpStatePage& page = Open<PtpStatePage>(Gps(c.ptp), ids::kPagePtpState);
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(page.Value(name), text) << name;
        EXPECT_TRUE(page.IsLive());
        // TearDown then SetUp gives each case a fresh fixture, because Open starts a new scenario
        // and the previous board must be gone first.
        TearDown();
        SetUp();
    }
}

TEST_F(PtpTest, TheOffsetWandersAndTheLinkPullReachesThePortState) {
    PtpStatePage& page = Open<PtpStatePage>(Gps(R"("offsetNs": 40)"), ids::kPagePtpState);
    // Sign and value are stored together, so +40 and -40 count as different readings.
    std::set<wxString> offsets;
    for (int second = 0; second < 20; ++second) {
        // Advances the simulated clock before each tick so the wander has time to move the offset.
        vlksim::AdvanceClock(1000000);
        Tick();
        const wxString value = page.Value("PtpOffsetToMasterVal");
        offsets.insert(page.Value("PtpOffsetSignVal") + value);
        long ns = 0;
        // The offset must stay under a microsecond: the three digits after "0.000000" are
        // nanoseconds, e.g. "0.000000152 sec" parses to 152.
        ASSERT_TRUE(value.StartsWith("0.000000") && value.Mid(8, 3).ToLong(&ns)) << value;
        EXPECT_LE(ns, 160) << value;  // 40 ns +- 120 ns
    }
    // More than five distinct readings in twenty ticks shows the offset really wanders rather than
    // repeating a few values.
    EXPECT_GT(offsets.size(), 5u);

    ScenarioFile& file = File();
    // The rewritten board brings the network link down; the PTP port state must follow on the next
    // tick.
    file.Write(Scenario({R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711",
                            "network": {"linkUp": false}})"}));
    ASSERT_TRUE(vlksim::LoadScenarioFile(file.Path()));
    Tick();
    EXPECT_EQ(page.Value("PtpPortStateVal"), "LISTENING");
}

TEST_F(PtpTest, AFailedStateReadingIsReportedOnce) {
    PtpStatePage& page = Open<PtpStatePage>(Gps(""), ids::kPagePtpState);
    // No count is given, so the failure persists; three ticks still raise only one message.
    vlksim::InjectFailure("vlk_generic_read_gps", VLK_ERR_TIMEOUT);
    modal().AnswerMessage(wxOK);
    Tick(3);
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error getting PTP_STATUS, code:0xFFFFFFFA"});
    EXPECT_FALSE(page.IsLive());
    // The page stops polling but keeps what it already showed, so it is still loaded while no
    // longer live.
    EXPECT_TRUE(page.IsLoaded());
}

TEST_F(PtpTest, SettingsPageShowsTheBoardsCapabilities) {
    PtpSettingsPage& page = Open<PtpSettingsPage>(
        Gps(R"("protocols": ["UDP/IPv4", "UDP/IPv6", "IEEE 802.3"], "delayMechanisms": ["E2E"])"),
        ids::kPagePtpSettings);
    // The protocol and delay mechanism choices list only what the board reports, with the first
    // protocol selected.
    EXPECT_EQ(Entries(page.Protocol()),
              (std::vector<wxString>{"UDP/IPv4", "UDP/IPv6", "IEEE 802.3"}));
    EXPECT_EQ(page.Protocol()->GetStringSelection(), "UDP/IPv4");
    EXPECT_EQ(Entries(page.DelayMechanism()), std::vector<wxString>{"E2E"});
    EXPECT_EQ(page.Domain()->GetValue(), 0);
    EXPECT_FALSE(page.V1HardwareCompat()->IsChecked());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_TRUE(page.Domain()->IsEnabled());
}

TEST_F(PtpTest, SavingWritesTheFirst36BytesWithTheRestAsRead) {
    PtpSettingsPage& page = Open<PtpSettingsPage>(Gps(""), ids::kPagePtpSettings);
    std::vector<std::uint8_t> before;
    // The stored record before any edit, so the expected write can be built from it.
    ASSERT_TRUE(vlksim::PeekRecord("VT-GPS21_021100004711", "PtpConfig", &before));
    vlksim::ClearCallLog();
    page.Domain()->SetValue(24);
    // Index 1 of the default protocol list, which the readback below shows as IEEE 802.3.
    SelectChoice(page.Protocol(), 1);  // IEEE 802.3
    SelectChoice(page.DelayMechanism(), 1);
    page.V1HardwareCompat()->SetValue(true);
    // SetValue emits no event, so the checkbox event is processed by hand to mark the page as
    // edited.
    wxCommandEvent checked(wxEVT_CHECKBOX, page.V1HardwareCompat()->GetId());
    checked.SetInt(1);
    page.V1HardwareCompat()->GetEventHandler()->ProcessEvent(checked);
    ASSERT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());

    const auto written = Written("vlk_generic_write_gps");
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].size(), 36u);
    // Starts from the stored first 36 bytes, so the edits below must be the only bytes that
    // differ.
    std::vector<std::uint8_t> expected(before.begin(), before.begin() + 36);
    expected[0] = 3;    // IEEE 802.3
    expected[3] = 24;   // domain
    expected[4] = 1;    // P2P
    // OR keeps the other bits of that byte as they were read.
    expected[32] |= 2;  // V1 hardware compatibility
    EXPECT_EQ(written[0], expected);
    EXPECT_TRUE(modal().Records().empty());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());

    // Read back as saved.
    ClickButton(page.RefreshButton());
    // Refresh rereads the board, so these checks show the values were stored and not just left in
    // the controls.
    EXPECT_EQ(page.Domain()->GetValue(), 24);
    EXPECT_EQ(page.Protocol()->GetStringSelection(), "IEEE 802.3");
    EXPECT_EQ(page.DelayMechanism()->GetStringSelection(), "P2P");
    EXPECT_TRUE(page.V1HardwareCompat()->IsChecked());
}

TEST_F(PtpTest, ALanguageChangeKeepsTheEdits) {
    PtpSettingsPage& page = Open<PtpSettingsPage>(Gps(""), ids::kPagePtpSettings);
    page.Domain()->SetValue(7);
    SelectChoice(page.Protocol(), 1);
    // ApplyLanguage relabels the page; the edited domain and protocol and Save's enabled state
    // must all survive it.
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    EXPECT_EQ(page.Domain()->GetValue(), 7);
    EXPECT_EQ(page.Protocol()->GetStringSelection(), "IEEE 802.3");
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.SaveButton()->GetLabel(), "Speichern");
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Verwerfen");
}

TEST_F(PtpTest, FailuresOfTheSettings) {
    // A one-shot read failure before Open, with its answer queued first because the error is
    // reported while the page opens.
    vlksim::InjectFailure("vlk_generic_read_gps", VLK_ERR_TIMEOUT, 1);
    modal().AnswerMessage(wxOK);
    PtpSettingsPage& page = Open<PtpSettingsPage>(Gps(""), ids::kPagePtpSettings);
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error getting PTP Settings, code:0xFFFFFFFA"});
    EXPECT_FALSE(page.IsLoaded());
    ClickButton(page.RefreshButton());
    ASSERT_TRUE(page.IsLoaded());

    page.Domain()->SetValue(3);
    // A one-shot write failure; back() is used because the earlier read error is still among the
    // recorded dialogs.
    vlksim::InjectFailure("vlk_generic_write_gps", VLK_ERR_ACCESS, 1);
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    EXPECT_EQ(MessageTexts(modal()).back(), "Error setting PTP Settings, code:0xFFFFFFF9");
}

TEST_F(PtpTest, TheBoardRefusesAProtocolItDoesNotSupport) {
    // Drives the simulated library directly, without the GUI, on a board that offers only
    // UDP/IPv4.
    ASSERT_TRUE(vlksim::LoadScenarioJson(Scenario({Gps(R"("protocols": ["UDP/IPv4"])")})));
    const VlkHandle h = vlk_open_device_by_name("VT-GPS21_021100004711", VLK_OPEN_NORMAL);
    PtpConfig config{};
    ASSERT_EQ(vlk_generic_read_gps(h, VLK_GPS_DATA_PTP_CFG, &config, sizeof config), VLK_SUCCESS);
    config.networkProtocol = 3;
    // Protocol 3 is not offered, so the whole write is refused with VLK_ERR_INVALID_PARAM.
    EXPECT_EQ(vlk_generic_write_gps(h, VLK_GPS_DATA_PTP_CFG, &config, VLK_PTP_CFG_WRITE_SIZE),
              VLK_ERR_INVALID_PARAM);
    config.networkProtocol = 1;
    config.delayMechanism = 1;
    config.domainNumber = 9;
    EXPECT_EQ(vlk_generic_write_gps(h, VLK_GPS_DATA_PTP_CFG, &config, VLK_PTP_CFG_WRITE_SIZE),
              VLK_SUCCESS);
    PtpConfig back{};
    ASSERT_EQ(vlk_generic_read_gps(h, VLK_GPS_DATA_PTP_CFG, &back, sizeof back), VLK_SUCCESS);
    EXPECT_EQ(back.domainNumber, 9);
    // The supported-protocols mask read back is 0x2 for the one protocol offered, unchanged by the
    // writes.
    EXPECT_EQ(back.supportedNetworkProtocols, 0x2u);
    // vlk_close_device takes a pointer to the handle, so a non-const copy of h is passed.
    VlkHandle handle = h;
    vlk_close_device(&handle);
}

}  // namespace
}  // namespace guitest
