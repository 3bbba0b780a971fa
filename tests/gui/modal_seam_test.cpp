/*
 * Checks that a scripted answer reaches the program's message box call and that the box's caption
 * and text are recorded.
 */
#include "harness/gui_test.h"

#include <wx/msgdlg.h>

using guitest::GuiTest;

TEST_F(GuiTest, ScriptedAnswersReachTheProgram) {
    modal().AnswerMessage(wxYES);
    EXPECT_EQ(ui::ShowMessage(nullptr, "Save now?", "Valtrenk VlkMon Warning", wxYES_NO | wxCANCEL),
              wxYES);
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Warning");
    EXPECT_EQ(modal().Records()[0].text, "Save now?");
}
