/*
 * Drives the serial ports page: a notebook with one tab per port and a single panel of choices
 * that is moved into whichever tab is selected. Read loads the port record into config_ while the
 * page is not loaded, adjusts the tabs to the port count and shows the selected port. Switching
 * tabs first collects the edited choices into config_ for the port being left, then fills the
 * choices from config_ for the new one; shownPort_ tracks which port the controls describe. Write
 * collects the shown port, saves every port from config_, and then writes the enable flag.
 */
#include "pages/serial_page.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/fill_choice.h"
#include "pages/serial_logic.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// Port 0 is titled with a space and the others without: "COM 0", "COM1", "COM2".
wxString PortTabTitle(int index) {
    return index == 0 ? wxString("COM 0") : wxString::Format("COM%d", index);
}

}  // namespace

SerialPage::SerialPage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host), enableFlags_(nullptr, nullptr, nullptr, nullptr) {
    // The fixed start size is cleared later by FitPortNotebook.
    ports_ = new wxNotebook(this, ids::kSerialPortNotebook, wxDefaultPosition, wxSize(400, 180));
    auto* first = new wxPanel(ports_);
    first->SetSizer(new wxBoxSizer(wxVERTICAL));
    // A first tab exists from the start, so the controls panel always has a tab as its parent.
    ports_->AddPage(first, PortTabTitle(0), true);

    controls_ = new wxPanel(first, ids::kSerialControls);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    // Each call adds a caption and a choice as one row of the two-column grid; the caption's
    // window name is the given name, and SetTexts replaces the visible text.
    const auto row = [&](const char* name, wxStaticText** label, wxChoice** choice, int choiceId) {
        *label =
            new wxStaticText(controls_, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
        *choice = new wxChoice(controls_, choiceId, wxDefaultPosition, wxSize(200, -1));
        grid->Add(*label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(*choice, 0, wxEXPAND);
    };
    row("SerialBaudLabel", &baudLabel_, &baud_, ids::kSerialBaud);
    row("SerialFramingLabel", &framingLabel_, &framing_, ids::kSerialFraming);
    row("SerialStringLabel", &stringLabel_, &string_, ids::kSerialString);
    row("SerialModeLabel", &modeLabel_, &mode_, ids::kSerialMode);
    controls_->SetSizer(grid);
    first->GetSizer()->Add(controls_, 0, wxALL, 5);

    auto* enableRow = new wxBoxSizer(wxHORIZONTAL);
    enableLabel_ = new wxStaticText(this, wxID_ANY, "SerialEnableLabel", wxDefaultPosition,
                                    wxDefaultSize, 0, "SerialEnableLabel");
    enable_ = new wxChoice(this, ids::kSerialEnable);
    enableRow->Add(enableLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    enableRow->Add(enable_);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ports_, 0, wxEXPAND | wxALL, 5);
    sizer->Add(enableRow, 0, wxALL, 5);
    sizer->Add(CreateRefreshSave(ids::kSerialRefresh, ids::kSerialSave));
    SetSizer(sizer);

    // Only the first slot receives the enable choice; the other three stay null.
    enableFlags_ = EnableFlagsControls(enable_, nullptr, nullptr, nullptr);

    // The port notebook's events stop here: the device notebook above must
    // not take them for its own page changes.
    ports_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent&) {
        // This runs before the tab changes, while the controls still show the port being left.
        // Nothing is collected while shownPort_ is -1 or the page is not loaded.
        if (shownPort_ >= 0 && IsLoaded())
            CollectPort(shownPort_);
    });
    ports_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) {
        // Once the new tab is selected, the controls move into it and are filled from config_ for
        // that port.
        if (IsLoaded())
            ShowPort(SelectedPort());
    });
    // The string type decides which modes are offered, so any of these choices rebuilds the mode
    // list before the page is marked changed.
    for (wxChoice* choice : {baud_, framing_, string_, enable_})
        choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnValueChoice(); });
    mode_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnModeChoice(); });
}

// The smaller of the port count the device reports and VLK_MAX_COM_PORTS.
int SerialPage::PortCount() const {
    return std::min<int>(Device().receiver.numComPorts, VLK_MAX_COM_PORTS);
}

int SerialPage::StringTypeCount() const {
    return std::min<int>(Device().receiver.numStringTypes, VLK_MAX_STR_TYPES);
}

wxString SerialPage::StringTypeName(int index) const {
    const StringTypeEntry& entry = config_.stringTypes[index];
    return FromDevice(entry.name, sizeof entry.name);
}

wxString SerialPage::ModeText(int index) const {
    // Language index 1 selects the German text; every other index selects the English.
    return FromUtf8(serial::ModeName(index, Lang().languageIndex == 1));
}

int SerialPage::SelectedPort() const {
    return ports_->GetSelection();
}

void SerialPage::SetTexts() {
    baudLabel_->SetLabel("Baudrate");
    framingLabel_->SetLabel("Framing");
    stringLabel_->SetLabel("String");
    modeLabel_->SetLabel("Mode");
    enableLabel_->SetLabel(Tr("Enable serial output:", "Freigabe serielle Ausgabe:"));
}

void SerialPage::RebuildModes(int port) {
    // The type is found by matching the choice's current text against the names, so the offered
    // modes follow the pick as shown rather than the stored stringType. With no match the mask is
    // 0; for port -1 no stored mode is passed for preselection.
    const int type =
        ChosenEntryIndex(string_, StringTypeCount(), [this](int i) { return StringTypeName(i); });
    const std::uint32_t modes = type >= 0 ? config_.stringTypes[type].supportedModes : 0;
    FillChoiceFromMask(
        mode_, modes, serial::kModeCount, [this](int i) { return ModeText(i); },
        port >= 0 ? config_.ports[port].mode : -1);
}

void SerialPage::FitPortNotebook() {
    // The notebook starts with a size of its own (GTK cannot lay out a
    // notebook of no size); from then on it is as large as the controls need.
    controls_->InvalidateBestSize();
    // Clearing the minimum size lets Layout give the notebook its best size instead of the start
    // size.
    ports_->SetMinSize(wxDefaultSize);
    ports_->InvalidateBestSize();
    Layout();
    // The tab page gets its new size from GTK only later; until then the
    // controls take the size they need instead of being squeezed into the old one.
    controls_->SetSize(controls_->GetBestSize());
    controls_->Layout();
}

// Does nothing for a null tab or one that already holds the controls. Otherwise the panel is
// detached from its old sizer before reparenting, so that sizer does not keep an item for a panel
// it no longer contains. The 5,5 position matches the 5 px border it is added with.
void SerialPage::MoveControlsInto(wxWindow* tab) {
    if (!tab || controls_->GetParent() == tab)
        return;
    if (wxSizer* old = controls_->GetContainingSizer())
        old->Detach(controls_);
    controls_->Reparent(tab);
    tab->GetSizer()->Add(controls_, 0, wxALL, 5);
    controls_->SetPosition(wxPoint(5, 5));
}

void SerialPage::ShowPort(int port) {
    if (port < 0 || port >= PortCount())
        return;
    // The notebook selection is moved only while this page is current; ChangeSelection sends no
    // page-change events, so the handlers above do not run again. The controls then go into
    // whichever tab is actually selected.
    if (Host().IsCurrentPage(*this) && ports_->GetSelection() != port)
        ports_->ChangeSelection(static_cast<size_t>(port));
    MoveControlsInto(ports_->GetPage(static_cast<size_t>(ports_->GetSelection())));
    const SerialPortEntry& entry = config_.ports[port];
    // Each choice lists only the entries whose bit is set in the port's mask and preselects the
    // stored value's index. BaudIndex and FramingIndex give -1 for a stored value missing from the
    // tables.
    FillChoiceFromMask(
        baud_, entry.supportedBaudRates, serial::kBaudCount,
        [](int i) { return wxString::Format("%d", serial::BaudRate(i)); },
        serial::BaudIndex(entry.baudRate));
    FillChoiceFromMask(
        framing_, entry.supportedFramings, serial::kFramingCount,
        [](int i) { return wxString(serial::Framing(i)); }, serial::FramingIndex(entry.framing));
    FillChoiceFromMask(
        string_, entry.supportedStrTypes, StringTypeCount(),
        [this](int i) { return StringTypeName(i); }, entry.stringType);
    RebuildModes(port);
    // Set last, so the next tab change collects into this port.
    shownPort_ = port;
}

void SerialPage::CollectPort(int port) {
    if (port < 0 || port >= PortCount())
        return;
    SerialPortEntry& entry = config_.ports[port];
    // The baud rate is parsed from the shown text; with no selection or unparsable text, 0 is
    // stored.
    long baud = 0;
    if (!baud_->GetStringSelection().ToLong(&baud))
        baud = 0;
    entry.baudRate = static_cast<std::int32_t>(baud);
    vlk_strncpy(entry.framing, ToDeviceAscii(framing_->GetStringSelection()).c_str(),
                sizeof entry.framing);
    // Handshake is always written as 0.
    entry.handshake = 0;
    // Compared with the names as shown, so that a name with characters
    // beyond ASCII can be picked like any other.
    const int type =
        ChosenEntryIndex(string_, StringTypeCount(), [this](int i) { return StringTypeName(i); });
    // String type and mode are overwritten only when the shown text matches an entry; otherwise
    // the stored values stay.
    if (type >= 0)
        entry.stringType = static_cast<std::uint8_t>(type);
    const int mode =
        ChosenEntryIndex(mode_, serial::kModeCount, [this](int i) { return ModeText(i); });
    if (mode >= 0)
        entry.mode = static_cast<std::uint8_t>(mode);
}

void SerialPage::Read() {
    const DeviceState& device = Device();
    // The enable row is shown only for devices that use enable flags.
    const bool flags = UsesEnableFlags(device);
    enableLabel_->Show(flags);
    enable_->Show(flags);
    enableFlags_.Read(device, IsLoaded(), IsLabelled(), MainWindow());
    if (!IsLoaded()) {
        // On the first read the first tab is selected before the record is loaded.
        if (!IsLabelled() && ports_->GetPageCount() > 0)
            ports_->ChangeSelection(0);
        PortConfigRecord config{};
        // The record is read into a local and copied to config_ only on success. After a failure
        // the old record and tabs remain and the return skips FinishRead.
        const int rc =
            vlk_get_serial_settings(device.handle, &device.info, &config, &device.receiver);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "serial settings", rc);
            return;
        }
        config_ = config;
        const int count = PortCount();
        // Before each AddPage the page count equals the new tab's index; with one tab and three
        // ports, tabs COM1 and COM2 are added.
        while (static_cast<int>(ports_->GetPageCount()) < count) {
            auto* tab = new wxPanel(ports_);
            tab->SetSizer(new wxBoxSizer(wxVERTICAL));
            const int index = static_cast<int>(ports_->GetPageCount());
            ports_->AddPage(tab, PortTabTitle(index), false);
        }
        // The first tab carries the controls while the others go.
        while (static_cast<int>(ports_->GetPageCount()) > std::max(count, 1)) {
            const size_t last = ports_->GetPageCount() - 1;
            if (controls_->GetParent() == ports_->GetPage(last))
                MoveControlsInto(ports_->GetPage(0));
            ports_->DeletePage(last);
        }
        ports_->Show(count > 0);
        // shownPort_ is reset so nothing is collected into the new record from old controls.
        // GetSelection gives -1 without a selected tab, which std::max turns into port 0.
        shownPort_ = -1;
        ShowPort(std::max(SelectedPort(), 0));
        for (wxChoice* choice : {baud_, framing_, string_, mode_})
            choice->Enable(RunsAsRoot());
        if (SaveButton())
            SaveButton()->Disable();
    }
    if (!IsLabelled()) {
        SetTexts();
        LabelRefreshSave();
    }
    FitPortNotebook();
    FinishRead(false);
}

// Tab switches collect only the port being left, so the shown port is collected first. Ports are
// saved in order; the first failure is reported and the remaining ports are skipped, while the
// enable flag and PageSaved still run.
void SerialPage::Write() {
    const DeviceState& device = Device();
    CollectPort(SelectedPort());
    for (int port = 0; port < PortCount(); ++port) {
        const int rc = vlk_save_serial_settings(device.handle, &device.info, &config_, port);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "writing", "serial settings", rc);
            break;
        }
    }
    enableFlags_.Write(device, MainWindow());
    PageSaved();
}

void SerialPage::OnValueChoice() {
    if (!IsLoaded())
        return;
    // shownPort_ is the port the controls currently describe.
    RebuildModes(shownPort_);
    MarkPageChanged();
}

void SerialPage::OnModeChoice() {
    if (!IsLoaded())
        return;
    // The pick is remembered because the rebuild reselects the stored mode. The string type is
    // unchanged here, so the rebuilt list is the same and the old index names the same entry; the
    // range check guards it anyway.
    const int picked = mode_->GetSelection();
    RebuildModes(shownPort_);
    if (picked >= 0 && picked < static_cast<int>(mode_->GetCount()))
        mode_->SetSelection(picked);
    MarkPageChanged();
}
