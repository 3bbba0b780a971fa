/*
 * Tests the About dialog in three ways: its title and texts in each language when shown through
 * ShowAboutDialog, the controls it builds itself, and its Close button ending a modal run. Each
 * test gets a shown frame as parent. Teardown destroys the frame, flushes pending events and sets
 * the language state back to kLanguageCodeUs, so later tests do not inherit the language a case
 * switched to.
 */
#include "harness/gui_test.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/about_dialog.h"
#include "lang/language.h"

namespace {

// Only direct children are searched, and the label must match exactly.
wxStaticText* FindText(wxWindow* parent, const wxString& label) {
    for (wxWindow* child : parent->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text && text->GetLabel() == label)
            return text;
    }
    return nullptr;
}

template <typename T>
T* FindFirst(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

class AboutDialogTest : public guitest::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "about test");
        frame_->Show();
    }
    void TearDown() override {
        frame_->Destroy();
        // Flushing lets the frame's deferred destruction and pending events run before the
        // language is reset.
        guitest::Flush();
        SetLanguageState(kLanguageCodeUs);
        GuiTest::TearDown();
    }
    wxFrame* frame_ = nullptr;
};

TEST_F(AboutDialogTest, ShowsTitleNameAndRevisionInEachLanguage) {
    // Codes 1 and 44 expect the same English title and 49 the German one.
    const std::pair<int, const char*> cases[] = {{1, "Valtrenk Radio Clock Monitor"},
                                                 {44, "Valtrenk Radio Clock Monitor"},
                                                 {49, "Valtrenk Funkuhren Monitor"}};
    for (const auto& [code, title] : cases) {
        SCOPED_TRACE(code);
        SetLanguageState(code);
        bool seen = false;
        // The callback checks the dialog while it is shown modally, and its return value
        // wxID_CLOSE ends the modal run.
        modal().AnswerDialog([&, title = title](wxDialog& dialog) {
            seen = true;
            EXPECT_EQ(dialog.GetId(), 30000);
            EXPECT_EQ(dialog.GetTitle(), wxString("Information about ") + title);
            EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
            EXPECT_NE(FindText(&dialog, title), nullptr) << "application name";
            EXPECT_NE(FindText(&dialog, "3.99.0"), nullptr) << "revision";
            // The placeholders AppName and RevVal must have been replaced by the name and the
            // revision.
            EXPECT_EQ(FindText(&dialog, "AppName"), nullptr);
            EXPECT_EQ(FindText(&dialog, "RevVal"), nullptr);
            return wxID_CLOSE;
        });
        ShowAboutDialog(frame_);
        EXPECT_TRUE(seen);
        // Exactly one modal dialog is recorded per language; the records are cleared so that the
        // next case again expects one.
        ASSERT_EQ(modal().Records().size(), 1u);
        EXPECT_EQ(modal().Records()[0].caption, wxString("Information about ") + title);
        modal().ClearRecords();
    }
}

TEST_F(AboutDialogTest, LayoutOfTheControls) {
    // Built directly, the dialog keeps its placeholder labels, which are checked before the test
    // fills them in.
    vlkAboutDialog dialog(frame_, 30000, "Information about X", wxDefaultPosition,
                          wxSize(400, 300));
    EXPECT_STREQ(dialog.GetClassInfo()->GetClassName(), L"vlkAboutDialog");

    // Placeholders until the caller fills them in.
    wxStaticText* name = FindText(&dialog, "AppName");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(FindText(&dialog, "RevVal"), nullptr);
    EXPECT_EQ(name->GetFont().GetPointSize(), 20);
    EXPECT_EQ(name->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    ASSERT_NE(FindText(&dialog, "for Win32 and UNIX"), nullptr);
    wxStaticText* caption = FindText(&dialog, "Revision:");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetForegroundColour(), wxColour(0, 0, 255));

    // The header bitmap must have loaded at 400 by 72, and its control must be at least that
    // large.
    auto* header = FindFirst<wxStaticBitmap>(&dialog);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->GetBitmap().IsOk()) << "header picture not found by its name";
    EXPECT_EQ(header->GetBitmap().GetSize(), wxSize(400, 72));
    EXPECT_FALSE(dialog.GetIcons().IsEmpty());
    EXPECT_GE(header->GetSize().GetWidth(), 400);
    EXPECT_GE(header->GetSize().GetHeight(), 72);

    auto* close = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel(), "Close");

    // The longer German name is set after construction, and its best width must still fit in the
    // client area.
    dialog.SetApplicationName("Valtrenk Funkuhren Monitor");
    dialog.SetRevision("3.99.0");
    EXPECT_EQ(name->GetLabel(), "Valtrenk Funkuhren Monitor");
    EXPECT_EQ(dialog.GetRevision(), "3.99.0");
    // The longer name still fits after the new layout.
    EXPECT_LE(name->GetBestSize().GetWidth(), dialog.GetClientSize().GetWidth());
}

TEST_F(AboutDialogTest, CloseButtonEndsTheModalDialog) {
    vlkAboutDialog dialog(frame_, 30000, "Information about X", wxDefaultPosition,
                          wxSize(400, 300));
    auto* close = dialog.FindWindow(wxID_CLOSE);
    ASSERT_NE(close, nullptr);
    // CallAfter queues the click so that it runs inside ShowModal's event loop, where a wxID_CLOSE
    // button can end the modal run.
    dialog.CallAfter([close] { guitest::ClickButton(close); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CLOSE);
    EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
