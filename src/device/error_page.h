// The page that stands alone in the device notebook while no board is present.
#pragma once

#include "pages/device_page.h"

class wxStaticText;

class ErrorPage : public DevicePage {
  public:
    ErrorPage(wxWindow* parent, int id, PageHost& host);
    void Read() override;

  private:
    wxStaticText* message_ = nullptr;
};
