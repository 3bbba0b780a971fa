/*
 * A dialog that chooses a picture size: either the size given to SetCurrentSize, or a width and
 * height entered in two spin controls that run from 0 to kMaxPictureSide pixels. The constructor
 * builds the controls and fits the dialog to them. The custom rows start disabled and are enabled
 * when the custom radio button is chosen or a spin value changes. SetCurrentSize must follow
 * construction, because it writes to the spin controls made in CreateControls, and GetChosenSize
 * reads the radio state once the user has decided.
 */
#include "stats/pic_size_dialog.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "images.h"

namespace {
// Upper bound of both spin controls, in pixels.
constexpr int kMaxPictureSide = 2000;
}

// clang-format off
wxBEGIN_EVENT_TABLE(vlksgpSetPicSizeDialog, wxDialog)
    EVT_RADIOBUTTON(statsids::kPicSizeUseCurrent, vlksgpSetPicSizeDialog::OnRadio)
    EVT_RADIOBUTTON(statsids::kPicSizeUseCustom, vlksgpSetPicSizeDialog::OnRadio)
    EVT_SPINCTRL(statsids::kPicSizeWidth, vlksgpSetPicSizeDialog::OnSpin)
    EVT_SPINCTRL(statsids::kPicSizeHeight, vlksgpSetPicSizeDialog::OnSpin)
wxEND_EVENT_TABLE()
// clang-format on

vlksgpSetPicSizeDialog::vlksgpSetPicSizeDialog(wxWindow* parent, wxWindowID id,
                                               const wxString& title, const wxPoint& pos,
                                               const wxSize& size, long style) {
    // Set before Create so the window is made with it; wxWS_EX_BLOCK_EVENTS stops command events
    // from travelling past this dialog to its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    SetNamedIcon(*this, "../../vlklib/graphics/valtrenk_icon.xpm");
    // Fit sizes the dialog to its controls, and SetSizeHints then keeps it from shrinking below
    // that size.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void vlksgpSetPicSizeDialog::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    useCurrent_ = new wxRadioButton(this, statsids::kPicSizeUseCurrent, "Use current size",
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    useCurrent_->SetValue(true);
    top->Add(useCurrent_, 0, wxALIGN_LEFT | wxALL, 5);
    useCustom_ = new wxRadioButton(this, statsids::kPicSizeUseCustom, "Use custom size");
    top->Add(useCustom_, 0, wxALIGN_LEFT | wxALL, 5);

    // Each row holds a label, a spin control and a unit; only the spin column grows.
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxGROW | wxALL, 5);

    auto addRow = [this, grid](int spinId, const wxString& label, wxStaticText*& labelCtrl,
                               wxSpinCtrl*& spin, wxStaticText*& unit) {
        labelCtrl = new wxStaticText(this, wxID_STATIC, label);
        grid->Add(labelCtrl, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        spin = new wxSpinCtrl(this, spinId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                              0, kMaxPictureSide, 0);
        grid->Add(spin, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        unit = new wxStaticText(this, wxID_STATIC, "px");
        grid->Add(unit, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    addRow(statsids::kPicSizeWidth, "Width:", widthLabel_, width_, widthUnit_);
    addRow(statsids::kPicSizeHeight, "Height:", heightLabel_, height_, heightUnit_);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);

    // The custom rows start disabled to match the default of the current size.
    EnableSizeControls(false);
}

void vlksgpSetPicSizeDialog::EnableSizeControls(bool enable) {
    for (wxWindow* w : std::initializer_list<wxWindow*>{widthLabel_, width_, widthUnit_,
                                                        heightLabel_, height_, heightUnit_}) {
        w->Enable(enable);
    }
}

void vlksgpSetPicSizeDialog::OnRadio(wxCommandEvent& event) {
    EnableSizeControls(event.GetId() == statsids::kPicSizeUseCustom);
}

void vlksgpSetPicSizeDialog::OnSpin(wxSpinEvent&) {
    // Editing a value implies the custom size; SetValue on a radio button sends no radio event, so
    // the rows are enabled here directly.
    useCustom_->SetValue(true);
    EnableSizeControls(true);
}

void vlksgpSetPicSizeDialog::SetCurrentSize(int width, int height) {
    currentWidth_ = width;
    currentHeight_ = height;
    // The spin fields start from the current size, so a custom size begins there.
    width_->SetValue(width);
    height_->SetValue(height);
}

wxSize vlksgpSetPicSizeDialog::GetChosenSize() const {
    // The stored values are returned, so spin values are ignored unless the custom option is
    // chosen.
    if (useCurrent_->GetValue())
        return wxSize(currentWidth_, currentHeight_);
    return wxSize(width_->GetValue(), height_->GetValue());
}
