// The network page on a simulated board with a network port: what it shows,
// the strict checking of typed addresses, the record written, the link state.
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "device/runs_as_root.h"
#include "gps_pages_support.h"
#include "pages/network_page.h"
#include "pages/network_address_text.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Clock value pinned by Open before the board starts, so any reading that depends on simulated
// time repeats exactly from run to run.
constexpr std::int64_t kNowUtc = 1798117387000000;

// Builds one gps board whose network object always carries the MAC; extra is spliced inside that
// object before both braces close, so it must start with a comma, e.g. Gps(R"(, "dhcp": false)")
// ends in "02:5A:11:00:42:17", "dhcp": false}}.
std::string Gps(const std::string& extra) {
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711",
               "network": {"mac": "02:5A:11:00:42:17")" +
           extra + "}}";
}

// Colour the page is expected to paint for a link that is up; a link that is down is compared with
// wxRED instead.
const wxColour kGreen(0, 192, 0);

class NetworkTest : public FreshBoardTest {
  protected:
    // Pins the clock, starts the scenario and ticks twice so the controller has polled the board
    // before the tab is clicked, then returns the page registered under the network id for the
    // rest of the test.
    NetworkPage& Open(const std::string& board) {
        vlksim::PinClock(kNowUtc);
        Start(Scenario({board}));
        Tick(2);
        EXPECT_TRUE(ClickTab(ids::kPageNetwork));
        return PageOf<NetworkPage>(controller(), ids::kPageNetwork);
    }
    // Sets the three static fields with SetValue only; the callers then expect Save to be enabled,
    // so this counts as an edit for the page.
    void Type(NetworkPage& page, const char* address, const char* netmask, const char* gateway) {
        page.StaticAddress()->SetValue(address);
        page.StaticNetmask()->SetValue(netmask);
        page.StaticGateway()->SetValue(gateway);
    }
};

// Both the editable fields and the read-back state labels show the simulator's default static
// configuration; DHCP is offered but off, and Save stays disabled until something is edited.
TEST_F(NetworkTest, ShowsSettingsAndState) {
    NetworkPage& page = Open(Gps(""));
    EXPECT_EQ(page.MacValue()->GetLabel(), "02:5A:11:00:42:17");
    EXPECT_EQ(page.StaticAddress()->GetValue(), "192.168.10.150");
    EXPECT_EQ(page.StaticNetmask()->GetValue(), "255.255.255.0");
    EXPECT_EQ(page.StaticGateway()->GetValue(), "192.168.10.1");
    EXPECT_TRUE(page.UseDhcp()->IsEnabled());
    EXPECT_FALSE(page.UseDhcp()->IsChecked());
    EXPECT_TRUE(page.StaticAddress()->IsEnabled());
    EXPECT_EQ(page.AddressValue()->GetLabel(), "192.168.10.150");
    EXPECT_EQ(page.NetmaskValue()->GetLabel(), "255.255.255.0");
    EXPECT_EQ(page.GatewayValue()->GetLabel(), "192.168.10.1");
    EXPECT_EQ(page.LinkColour(), kGreen);
    EXPECT_TRUE(page.IsLive());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(NetworkTest, AnAddressOutsideTheRangeIsRefusedAndNothingWritten) {
    NetworkPage& page = Open(Gps(""));
    // Each case lists the expected messages in order; one bad field gives one message, and the
    // last case shows that all three fields are checked and reported instead of stopping at the
    // first bad one.
    const struct {
        const char* address;
        const char* netmask;
        const char* gateway;
        std::vector<wxString> errors;
    } cases[] = {
        {"10.1.2.300", "255.255.255.0", "10.1.2.1", {"Error reading ip address, code:0xFFFFFFFF"}},
        {"10.1.2.3", "255.255.255", "10.1.2.1", {"Error reading netmask, code:0xFFFFFFFF"}},
        {"10.1.2.3",
         "255.255.255.0",
         "10.1.2.1; reboot",
         {"Error reading gateway address, code:0xFFFFFFFF"}},
        {"-1.2.3.4",
         "x",
         "10.1.2.1.5",
         {"Error reading ip address, code:0xFFFFFFFF", "Error reading netmask, code:0xFFFFFFFF",
          "Error reading gateway address, code:0xFFFFFFFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Clearing the call log and the recorded dialogs per case keeps one case's checks from
        // seeing an earlier case's messages or writes.
        vlksim::ClearCallLog();
        modal().ClearRecords();
        Type(page, c.address, c.netmask, c.gateway);
        EXPECT_TRUE(page.SaveButton()->IsEnabled());
        // One OK answer is queued for each expected message box, so every error dialog the page
        // raises is dismissed without blocking.
        for (std::size_t i = 0; i < c.errors.size(); ++i)
            modal().AnswerMessage(wxOK);
        ClickButton(page.SaveButton());
        EXPECT_EQ(MessageTexts(modal()), c.errors);
        // Any refused field means no settings write is made at all, not a partial one.
        EXPECT_FALSE(Called("vlk_set_ip4_settings"));
        // Reported and counted as saved; the typed text stays for the user to correct.
        EXPECT_FALSE(page.SaveButton()->IsEnabled());
        EXPECT_EQ(page.StaticAddress()->GetValue(), c.address);
    }
    // Reads the stored record straight from the simulator to show the board still holds its
    // original address after all four refused saves.
    std::vector<std::uint8_t> stored;
    ASSERT_TRUE(vlksim::PeekRecord("VT-GPS21_021100004711", "Ip4Settings", &stored));
    EXPECT_EQ(Ip4Text(AsRecord<Ip4Settings>(stored).address), "192.168.10.150");
}

TEST_F(NetworkTest, SavingWritesTheAddressesWithTheirBroadcast) {
    NetworkPage& page = Open(Gps(""));
    vlksim::ClearCallLog();
    Type(page, "192.168.1.10", "255.255.255.0", "192.168.1.1");
    ClickButton(page.SaveButton());
    // Written returns the payload of each call to the named op since the log was cleared; exactly
    // one entry means Save sends all fields in a single call.
    const auto written = Written("vlk_set_ip4_settings");
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].size(), sizeof(Ip4Settings));
    const std::vector<std::uint8_t> expected = {
        0x0A, 0x01, 0xA8, 0xC0,  // 192.168.1.10, first octet most significant
        0x00, 0xFF, 0xFF, 0xFF,  // 255.255.255.0
        0xFF, 0x01, 0xA8, 0xC0,  // broadcast 192.168.1.255
        0x01, 0x01, 0xA8, 0xC0,  // 192.168.1.1
        0x00, 0x00, 0x00, 0x00,  // static configuration
    };
    EXPECT_EQ(written[0], expected);
    EXPECT_TRUE(modal().Records().empty());
    // The state labels only show the new address after a tick, because they are read back from the
    // board's state and not copied from the typed fields.
    Tick();
    EXPECT_EQ(page.AddressValue()->GetLabel(), "192.168.1.10");
}

TEST_F(NetworkTest, DhcpSwitchesTheStaticFieldsOff) {
    // The lease supplies what the board reports while DHCP is on, with values unlike the static
    // defaults so the state labels prove where they came from.
    NetworkPage& page = Open(Gps(R"(, "dhcpLease": {"address": "172.16.4.20",
        "netmask": "255.255.252.0", "gateway": "172.16.4.1"})"));
    vlksim::ClearCallLog();
    page.UseDhcp()->SetValue(true);
    // SetValue emits no wxEVT_CHECKBOX, so the event is built and processed by hand to reach the
    // page's toggle handler, which disables the static fields and enables Save.
    wxCommandEvent toggled(wxEVT_CHECKBOX, page.UseDhcp()->GetId());
    toggled.SetInt(1);
    toggled.SetEventObject(page.UseDhcp());
    page.UseDhcp()->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_FALSE(page.StaticAddress()->IsEnabled());
    EXPECT_FALSE(page.StaticGateway()->IsEnabled());
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());
    const auto written = Written("vlk_set_ip4_settings");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(AsRecord<Ip4Settings>(written[0]).flags, VLK_IP4_DHCP);
    Tick();
    // With DHCP on, the address label carries a "(DHCP)" suffix while netmask and gateway show the
    // lease values without it.
    EXPECT_EQ(page.AddressValue()->GetLabel(), "172.16.4.20 (DHCP)");
    EXPECT_EQ(page.NetmaskValue()->GetLabel(), "255.255.252.0");
    EXPECT_EQ(page.GatewayValue()->GetLabel(), "172.16.4.1");
}

TEST_F(NetworkTest, WithoutDhcpCapabilityTheBoxIsOffAndTheStaticFieldsStayOn) {
    // "dhcp": false removes the capability: the box is disabled and unchecked, and the static
    // fields stay editable because they are then the only way to set an address.
    NetworkPage& page = Open(Gps(R"(, "dhcp": false)"));
    EXPECT_FALSE(page.UseDhcp()->IsEnabled());
    EXPECT_FALSE(page.UseDhcp()->IsChecked());
    EXPECT_TRUE(page.StaticAddress()->IsEnabled());
    EXPECT_TRUE(page.StaticNetmask()->IsEnabled());
    EXPECT_TRUE(page.StaticGateway()->IsEnabled());
}

TEST_F(NetworkTest, PullingTheNetworkLinkReachesThePageOnScreen) {
    NetworkPage& page = Open(Gps(""));
    // The scenario file is registered once with LoadScenarioFile; each later Write changes the
    // board and the next Tick picks the change up.
    ScenarioFile& file = File();
    // Every rewrite keeps the same board and changes only linkUp, so only the link colour is
    // expected to move.
    const auto board = [](bool up) {
        return Scenario({Gps(std::string(R"(, "linkUp": )") + (up ? "true" : "false"))});
    };
    file.Write(board(true));
    ASSERT_TRUE(vlksim::LoadScenarioFile(file.Path()));
    Tick();
    EXPECT_EQ(page.LinkColour(), kGreen);

    file.Write(board(false));
    Tick();
    EXPECT_EQ(page.LinkColour(), *wxRED);
    // A link going down changes the colour only; the address label keeps its last value.
    EXPECT_EQ(page.AddressValue()->GetLabel(), "192.168.10.150");

    file.Write(board(true));
    Tick();
    EXPECT_EQ(page.LinkColour(), kGreen);
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(NetworkTest, AFailedStateReadingIsReportedOnceAndStopsTheTick) {
    NetworkPage& page = Open(Gps(""));
    // No count is given, so the failure lasts until ClearFailures; the message must still appear
    // only once.
    vlksim::InjectFailure("vlk_get_ip4_state", VLK_ERR_TIMEOUT);
    modal().AnswerMessage(wxOK);
    Tick();
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error getting network state, code:0xFFFFFFFA"});
    EXPECT_FALSE(page.IsLive());
    // Three more ticks with the failure still active add no dialog, showing the page stopped
    // polling instead of reporting every tick.
    Tick(3);
    EXPECT_EQ(MessageTexts(modal()).size(), 1u);
    vlksim::ClearFailures();
    // Refresh restarts polling once the failure is cleared.
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(page.IsLive());
}

TEST_F(NetworkTest, AFailedSettingsReadingLeavesNothingToSave) {
    // A count of 1 fails only the first settings read, the one made while the page opens, so the
    // later Refresh succeeds; the answer is queued before Open because the error is reported
    // during it.
    vlksim::InjectFailure("vlk_get_ip4_settings", VLK_ERR_TIMEOUT, 1);
    modal().AnswerMessage(wxOK);
    NetworkPage& page = Open(Gps(""));
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error getting network settings, code:0xFFFFFFFA"});
    EXPECT_FALSE(page.IsLoaded());
    // With nothing loaded the address field holds a zero address rather than stale text.
    EXPECT_EQ(page.StaticAddress()->GetValue(), "0.0.0.0");
    ClickButton(page.RefreshButton());
    EXPECT_EQ(page.StaticAddress()->GetValue(), "192.168.10.150");
}

// Typed with the keyboard and saved with a mouse click, as a user does.
TEST_F(NetworkTest, TypingAnAddressAndClickingSave) {
    NetworkPage& page = Open(Gps(""));
    // Real input goes to the focused control of the raised frame; selecting all makes the typed
    // text replace the current address.
    frame().Raise();
    wxTextCtrl* text = page.StaticAddress();
    text->SetFocus();
    text->SelectAll();
    // RunLoopFor lets the event loop deliver focus, key and mouse events; without these waits the
    // simulated input may not be handled before the checks run.
    RunLoopFor(150);
    wxUIActionSimulator sim;
    sim.Text("10.1.2.300");
    RunLoopFor(150);
    EXPECT_EQ(text->GetValue(), "10.1.2.300");
    ASSERT_TRUE(page.SaveButton()->IsEnabled());
    vlksim::ClearCallLog();
    modal().AnswerMessage(wxOK);
    // The click lands in the middle of the Save button's screen rectangle, where a user would
    // press it.
    const wxRect save = page.SaveButton()->GetScreenRect();
    sim.MouseMove(save.GetLeft() + save.GetWidth() / 2, save.GetTop() + save.GetHeight() / 2);
    RunLoopFor(100);
    sim.MouseClick();
    RunLoopFor(200);
    EXPECT_EQ(MessageTexts(modal()),
              std::vector<wxString>{"Error reading ip address, code:0xFFFFFFFF"});
    EXPECT_FALSE(Called("vlk_set_ip4_settings"));
}

TEST_F(NetworkTest, AnOrdinaryUserCannotEdit) {
    // Set before Open, so the page is built and filled for an ordinary user and leaves DHCP, the
    // static fields and Save disabled.
    SetRunsAsRoot(false);
    NetworkPage& page = Open(Gps(""));
    EXPECT_FALSE(page.UseDhcp()->IsEnabled());
    EXPECT_FALSE(page.StaticAddress()->IsEnabled());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

}  // namespace
}  // namespace guitest
