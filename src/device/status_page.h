// The status page: the device choice, the board's time and last
// synchronisation, the mode and status lines, the field strength, the
// modulation indicator with its optional beep, GPS position and satellites.
// Its reader is also where the loss of the board is noticed.
#pragma once

#include <array>
#include <functional>

#include "pages/device_page.h"

class wxBitmapButton;
class wxChoice;
class wxGauge;
class Lamp;
class wxStaticBoxSizer;
class wxStaticText;
class wxSizer;

class StatusPage : public DevicePage {
  public:
    StatusPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;

    // The device choice and what happens when the user opens or picks in it.
    wxChoice* DeviceChoice() const { return choice_; }
    void SetChoiceHandlers(std::function<void()> onOpenList,
                           std::function<void(const wxString&)> onPick);
    // Called after every reading of the board, with the snapshot in the device state.
    void SetReadObserver(std::function<void()> onRead) { onRead_ = std::move(onRead); }

    // The modulation poll of long-wave receivers (every 30 ms).
    void PollModulation();
    // What the indicator shows: green while the second mark is on.
    bool IndicatorLit() const;
    bool SoundOn() const { return soundOn_; }

    // Set by a failed time read: the board to reconnect to at the next tick.
    bool ReconnectPending() const { return reconnect_; }
    const wxString& ReconnectText() const { return reconnectText_; }
    void ClearReconnect() { reconnect_ = false; }
    // Another page found the board gone: reconnect at the next tick as after
    // a failed time read.
    void MarkBoardLost();

    // Texts as shown; for tests and accessibility.
    wxString TimeValue() const;
    wxString SyncValue() const;
    wxString ModeValue() const;
    wxString StatusLine(int index) const;
    wxString PositionValue() const;
    wxString SatellitesValue() const;
    wxString SignalPercent() const;
    int GaugeValue() const;

  private:
    void SetTexts();
    void ShowOptionalRows();
    void ReadAndShow();
    void ShowWarningIfDue(std::uint8_t status);
    void OnSound(wxCommandEvent& event);
    void SetSoundImage();

    wxStaticText* AddRow(wxSizer* grid, int labelId, const char* labelName, const char* valueName,
                         wxStaticText** value);

    wxStaticText* deviceLabel_ = nullptr;
    wxChoice* choice_ = nullptr;
    wxStaticText* timeLabel_ = nullptr;
    wxStaticText* timeValue_ = nullptr;
    wxStaticText* syncLabel_ = nullptr;
    wxStaticText* syncValue_ = nullptr;
    wxStaticText* modeLabel_ = nullptr;
    wxStaticText* modeValue_ = nullptr;
    wxStaticText* statusLabel_ = nullptr;
    std::array<wxStaticText*, 3> statusLines_{};
    wxStaticText* positionLabel_ = nullptr;
    wxStaticText* positionValue_ = nullptr;
    wxStaticText* satellitesLabel_ = nullptr;
    wxStaticText* satellitesValue_ = nullptr;

    wxStaticBoxSizer* modulationGroup_ = nullptr;
    Lamp* indicator_ = nullptr;
    wxBitmapButton* soundButton_ = nullptr;
    wxStaticBoxSizer* signalGroup_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxStaticText* percent_ = nullptr;

    std::function<void()> onOpenList_;
    std::function<void(const wxString&)> onPick_;
    std::function<void()> onRead_;

    bool lastReadOk_ = true;
    bool reconnect_ = false;
    wxString reconnectText_;
    bool lastModulation_ = false;
    bool soundOn_ = false;
    bool lastRefInvalid_ = false;
};
