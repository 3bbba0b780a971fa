// The serial ports page on simulated boards: one tab per port, choices of
// what each port supports, edits of several ports kept across tab changes,
// the port entries and enable flags written on Save, and the board's refusals.
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "lang/language.h"
#include "output_pages_support.h"
#include "pages/serial_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Scenario fragment shared by several tests. It has two string types: "Standard" allows every mode
// and "NMEA RMC" allows only "per second". It has two ports, the first of which stores 19200
// outside its own baud list, and the three enable flags.
const char* const kTwoPorts = R"(
  "stringTypes": [
    {"name": "Standard", "modes": "all"},
    {"name": "NMEA RMC", "modes": ["per second"]}
  ],
  "serialPorts": [
    {"baud": 19200, "framing": "8N1", "string": "Standard", "mode": "per minute",
     "bauds": [4800, 9600]},
    {"baud": 9600, "framing": "7E2", "string": "NMEA RMC", "mode": "per second"}
  ],
  "enableFlags": {"serial": "after sync", "pulses": "after sync", "synth": "always"})";

class SerialTest : public OutputPageTest {
  protected:
    // Shows the serial page for one GPS board built from the fragment; the first test keeps using
    // the returned reference after Reopen.
    SerialPage& Open(const std::string& extra) {
        return Show<SerialPage>(ids::kPageSerial, {GpsBoard(extra)});
    }
    // Collects the tab captions in notebook order, so a test can compare the whole set at once,
    // including after a reread shrinks it.
    static std::vector<wxString> Tabs(const wxNotebook* book) {
        std::vector<wxString> out;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            out.push_back(book->GetPageText(i));
        return out;
    }
    // Selects a port tab as a click does (with its page-change events).
    static void SelectPort(SerialPage& page, int port) {
        page.PortNotebook()->SetSelection(static_cast<size_t>(port));
        // Flush runs before returning, so the assertions see the page after the tab change and not
        // before it.
        Flush();
    }
};

TEST_F(SerialTest, PortsSupportedValuesAndAPortLostByTheBoard) {
    SerialPage& page = Open(kTwoPorts);
    EXPECT_EQ(Tabs(page.PortNotebook()), (std::vector<wxString>{"COM 0", "COM1"}));
    // One set of port controls is reparented into whichever tab is selected, starting with the
    // first.
    EXPECT_EQ(page.ControlsPanel()->GetParent(), page.PortNotebook()->GetPage(0));
    // Baud mask 0x30 with a stored 19200: the first supported rate is shown.
    EXPECT_EQ(Entries(page.BaudChoice()), (std::vector<wxString>{"4800", "9600"}));
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "4800");
    // The framing choice lists 9 entries here, while its selection follows the stored 8N1.
    EXPECT_EQ(Entries(page.FramingChoice()).size(), 9u);
    EXPECT_EQ(page.FramingChoice()->GetStringSelection(), "8N1");
    EXPECT_EQ(Entries(page.StringChoice()), (std::vector<wxString>{"Standard", "NMEA RMC"}));
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "per minute");
    EXPECT_EQ(page.EnableChoice()->GetStringSelection(), "after sync");
    EXPECT_EQ(page.EnableLabel()->GetLabel(), "Enable serial output:");
    // Values just read from the board leave nothing to save.
    EXPECT_FALSE(page.SaveButton()->IsEnabled());

    SelectPort(page, 1);
    EXPECT_EQ(page.ControlsPanel()->GetParent(), page.PortNotebook()->GetPage(1));
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "9600");
    EXPECT_EQ(page.FramingChoice()->GetStringSelection(), "7E2");
    EXPECT_EQ(page.StringChoice()->GetStringSelection(), "NMEA RMC");
    // Port 1 uses NMEA RMC, so its mode list shrinks to the single mode that string type allows.
    EXPECT_EQ(Entries(page.ModeChoice()), (std::vector<wxString>{"per second"}));
    EXPECT_FALSE(page.SaveButton()->IsEnabled()) << "changing tabs is no edit";

    // The reread board has one port, so the second tab disappears; port 1 was selected, so the
    // controls must move back to the first page.
    Reopen(Scenario({GpsBoard(R"("serialPorts": [{"baud": 2400}])")}));
    EXPECT_EQ(Tabs(page.PortNotebook()), (std::vector<wxString>{"COM 0"}));
    EXPECT_EQ(page.ControlsPanel()->GetParent(), page.PortNotebook()->GetPage(0));
    // This port has no bauds list in its fragment, and its stored 2400 is shown as it is.
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "2400");
}

TEST_F(SerialTest, AStringTypeWithOneModeOffersOnlyThatMode) {
    SerialPage& page = Open(kTwoPorts);
    // "Standard" with modes "all" offers five modes.
    EXPECT_EQ(Entries(page.ModeChoice()).size(), 5u);
    // Picking the restricted type narrows the list and moves the selection to its only mode; this
    // counts as an edit, so Save is enabled and Refresh turns into Discard.
    ASSERT_TRUE(Pick(page.StringChoice(), "NMEA RMC"));
    EXPECT_EQ(Entries(page.ModeChoice()), (std::vector<wxString>{"per second"}));
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "per second");
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Discard");
    // Switching back restores the full list, and the port's stored mode is selected rather than
    // the one just forced.
    ASSERT_TRUE(Pick(page.StringChoice(), "Standard"));
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "per minute") << "the stored mode again";
}

// Edits on both ports must survive the tab changes and be written as one save call per port, port
// 0 first, followed by a single enable-flags write.
TEST_F(SerialTest, TwoPortsEditedAreWrittenInPortOrderThenTheFlags) {
    SerialPage& page = Open(kTwoPorts);
    ASSERT_TRUE(Pick(page.BaudChoice(), "9600"));
    ASSERT_TRUE(Pick(page.ModeChoice(), "automatically"));
    SelectPort(page, 1);
    ASSERT_TRUE(Pick(page.FramingChoice(), "8E1"));
    ASSERT_TRUE(Pick(page.BaudChoice(), "38400"));
    SelectPort(page, 0);
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "9600")
        << "the edit survived the tab change";
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "automatically");
    ASSERT_TRUE(Pick(page.EnableChoice(), "always"));
    ClickButton(page.SaveButton());

    // Only calls that carried written bytes are kept, so reads made while saving do not disturb
    // the order check.
    std::vector<std::string> ops;
    for (const vlksim::CallRecord& call : vlksim::CallLog()) {
        if (!call.written.empty())
            ops.push_back(call.op);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"vlk_save_serial_settings", "vlk_save_serial_settings",
                                             "vlk_set_gps_enable_flags"}));
    const auto ports = Written("vlk_save_serial_settings");
    ASSERT_EQ(ports.size(), 2u);
    const auto p0 = As<SerialPortEntry>(ports[0]);
    EXPECT_EQ(p0.baudRate, 9600);
    // Port 0's framing was never touched, so the stored 8N1 is written unchanged next to the
    // edited baud and mode.
    EXPECT_STREQ(p0.framing, "8N1");
    EXPECT_EQ(p0.mode, VLK_STR_MODE_AUTO);
    // stringType is the position in the stringTypes list: Standard is 0 and NMEA RMC is 1, as port
    // 1 shows.
    EXPECT_EQ(p0.stringType, 0);
    EXPECT_EQ(p0.handshake, 0);
    const auto p1 = As<SerialPortEntry>(ports[1]);
    EXPECT_EQ(p1.baudRate, 38400);
    EXPECT_STREQ(p1.framing, "8E1");
    EXPECT_EQ(p1.stringType, 1);
    // Port 1's string type was not changed, so its per second mode is kept.
    EXPECT_EQ(p1.mode, VLK_STR_MODE_PER_SECOND);
    // Serial "always", pulses "after sync", synthesizer "always".
    const auto flags = As<EnableFlags>(Written("vlk_set_gps_enable_flags").at(0));
    EXPECT_EQ(std::vector<int>({flags.serial, flags.pulses, flags.freq, flags.synth}),
              (std::vector<int>{3, 0, 7, 1}));
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    // A successful save opens no dialog.
    EXPECT_TRUE(modal().Records().empty());

    // What the board stored comes back on the next read.
    ClickButton(page.RefreshButton());
    // Port 0 is the tab shown after Refresh, holding the value the simulator stored.
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "9600");
    SelectPort(page, 1);
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "38400");
    // The enable choice is not per port: port 1 shows the serial flag that was set while port 0
    // was selected.
    EXPECT_EQ(page.EnableChoice()->GetStringSelection(), "always");
}

TEST_F(SerialTest, SettingsTheBoardRefusesAreReportedAndStopThePorts) {
    // A string type without any mode: the page keeps the stored mode, which
    // the board does not take with it.
    SerialPage& page = Open(R"(
      "stringTypes": [{"name": "Raw", "modes": []}, {"name": "Standard", "modes": "all"}],
      "serialPorts": [{"string": "Raw", "mode": "per second"}, {"string": "Standard"}])");
    // Raw lists no modes, so port 0's mode choice is empty.
    EXPECT_TRUE(Entries(page.ModeChoice()).empty());
    ASSERT_TRUE(Pick(page.BaudChoice(), "4800"));
    // The error dialog's answer is queued before the save, so the save runs to its end without
    // waiting for input.
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    // The simulator refuses port 0's entry, and the page reports the returned code in hex.
    EXPECT_EQ(Errors(), (std::vector<wxString>{"Error writing serial settings, code:0xFFFFFFFB"}));
    EXPECT_EQ(Written("vlk_save_serial_settings").size(), 1u) << "no port after the failed one";
    EXPECT_EQ(Written("vlk_set_gps_enable_flags").size(), 1u) << "the flags are still written";
    EXPECT_FALSE(page.SaveButton()->IsEnabled()) << "the page counts as saved";
}

TEST_F(SerialTest, ANonAsciiStringNameCanBePicked) {
    SerialPage& page = Open(R"(
      "stringTypes": [{"name": "Standard"}, {"name": "Sekundentelegramm \u00e4"}],
      "serialPorts": [{"string": "Standard"}])");
    ASSERT_TRUE(Pick(page.StringChoice(), wxString::FromUTF8("Sekundentelegramm ä")));
    ClickButton(page.SaveButton());
    const auto ports = Written("vlk_save_serial_settings");
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(As<SerialPortEntry>(ports[0]).stringType, 1);
}

TEST_F(SerialTest, BoardsWithoutEnableFlagsShowNoEnableChoice) {
    SerialPage& page = Show<SerialPage>(
        ids::kPageSerial, {R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"})"});
    EXPECT_FALSE(page.EnableChoice()->IsShown());
    EXPECT_FALSE(page.EnableLabel()->IsShown());
    // With no serialPorts given, the port shows 9600.
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "9600");
    ASSERT_TRUE(Pick(page.BaudChoice(), "2400"));
    ClickButton(page.SaveButton());
    EXPECT_EQ(Written("vlk_save_serial_settings").size(), 1u);
    // Both counts are summed, so neither a read nor a write of the flags may happen.
    EXPECT_EQ(CallCount("vlk_get_gps_enable_flags") + CallCount("vlk_set_gps_enable_flags"), 0);
}

TEST_F(SerialTest, LanguageChangeKeepsEditsAndRelabels) {
    SerialPage& page = Open(kTwoPorts);
    ASSERT_TRUE(Pick(page.BaudChoice(), "9600"));
    // SetLanguageState picks the language and ApplyLanguage relabels the open page; the tests
    // always call them in this order.
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    // The unsaved baud pick survives the relabelling.
    EXPECT_EQ(page.BaudChoice()->GetStringSelection(), "9600");
    EXPECT_EQ(page.EnableLabel()->GetLabel(), wxString::FromUTF8("Freigabe serielle Ausgabe:"));
    // The enable choice's strings are translated while its selection stays on the same entry.
    EXPECT_EQ(page.EnableChoice()->GetStringSelection(), "nach Sync");
    EXPECT_EQ(page.SaveButton()->GetLabel(), "Speichern");
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Verwerfen");
}

}  // namespace
}  // namespace guitest
