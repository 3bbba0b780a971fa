// Asks for the pixel size of an exported graph picture: the panel's current size
// or a size typed by the user.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>

class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxSpinEvent;

namespace statsids {
constexpr int kPicSizeDialog = 10018;
constexpr int kPicSizeUseCurrent = 10019;
constexpr int kPicSizeUseCustom = 10020;
constexpr int kPicSizeWidth = 10021;
constexpr int kPicSizeHeight = 10022;
}  // namespace statsids

class vlksgpSetPicSizeDialog : public wxDialog {
  public:
    vlksgpSetPicSizeDialog(wxWindow* parent, wxWindowID id = statsids::kPicSizeDialog,
                           const wxString& title = "vlkmonSetPicSizeDialog",
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER |
                                        wxTAB_TRAVERSAL);

    void SetCurrentSize(int width, int height);
    wxSize GetChosenSize() const;

  private:
    void CreateControls();
    void EnableSizeControls(bool enable);
    void OnRadio(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);

    wxRadioButton* useCurrent_ = nullptr;
    wxRadioButton* useCustom_ = nullptr;
    wxStaticText* widthLabel_ = nullptr;
    wxSpinCtrl* width_ = nullptr;
    wxStaticText* widthUnit_ = nullptr;
    wxStaticText* heightLabel_ = nullptr;
    wxSpinCtrl* height_ = nullptr;
    wxStaticText* heightUnit_ = nullptr;
    int currentWidth_ = 0;
    int currentHeight_ = 0;

    wxDECLARE_EVENT_TABLE();
};
