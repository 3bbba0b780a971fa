/*
 * Declares the application object, which keeps the help books alive until exit.
 */
#pragma once

#include <memory>

#include <wx/app.h>

class HelpBooks;

class vlkmonApp : public wxApp {
  public:
    vlkmonApp();
    ~vlkmonApp() override;
    bool OnInit() override;
    int OnExit() override;

  private:
    std::unique_ptr<HelpBooks> help_;
};
