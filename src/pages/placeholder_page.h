// A device page whose contents are not built yet: an empty panel that the
// framework shows, hides and reads like any other page.
#pragma once

#include "pages/device_page.h"

class PlaceholderPage : public DevicePage {
  public:
    PlaceholderPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {}
    void Read() override { FinishRead(false); }
};
