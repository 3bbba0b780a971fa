#include <wx/app.h>

class vlkmonPlaceholderApp : public wxApp {
public:
    bool OnInit() override { return false; }
};
wxIMPLEMENT_APP(vlkmonPlaceholderApp);
