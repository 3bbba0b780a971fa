/*
 * Implements the harness helpers: pumping the event loop, answering modal interactions from
 * queues, a fixture that installs those answers for each test, and functions that raise the
 * command events a user's input would. ScriptedModal records every interaction before it looks for
 * an answer, so Records() also lists the unanswered ones that failed the test. GuiTest::SetUp
 * keeps a raw pointer to the ScriptedModal it hands over to ui::SetModalService, and that pointer
 * is meant for use only until TearDown replaces the service. The input helpers set the control's
 * state first and then process the event on the control itself, synchronously, before returning.
 */
#include "harness/gui_test.h"

#include <fstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

namespace guitest {

// A nested loop ended by a one-shot timer; the lambda's reference to loop stays valid because
// stopper, declared later, is destroyed first.
void RunLoopFor(int ms) {
    wxGUIEventLoop loop;
    wxTimer stopper;
    stopper.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stopper.StartOnce(ms);
    loop.Run();
}

void Flush() {
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    // Inside a running loop only what is already queued is dispatched, without waiting; with no
    // loop, a 1 ms nested loop handles the queue instead.
    if (active) {
        while (active->Pending())
            active->Dispatch();
    } else {
        RunLoopFor(1);
    }
}

int ScriptedModal::ShowMessage(const ui::MessageRequest& request) {
    records_.push_back(
        {ModalRecord::Kind::Message, request.caption, request.text, request.style, {}});
    // Unscripted: the test fails, but the caller still gets a plausible answer, Cancel if offered,
    // else No for a yes/no box, else OK; e.g. wxYES_NO | wxCANCEL gives wxCANCEL.
    if (messageAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message box: [" << request.caption << "] " << request.text;
        return (request.style & wxCANCEL) ? wxCANCEL : ((request.style & wxYES_NO) ? wxNO : wxOK);
    }
    const int answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

wxString ScriptedModal::ChooseFile(const ui::FileRequest& request) {
    records_.push_back(
        {ModalRecord::Kind::File, request.message, wxString(), request.style, request});
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file selector: " << request.message;
        return wxString();
    }
    wxString answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

int ScriptedModal::ShowDialog(wxDialog& dialog) {
    records_.push_back({ModalRecord::Kind::Dialog, dialog.GetTitle(), wxString(), 0, {}});
    if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.GetTitle();
        return wxID_CANCEL;
    }
    // The callback is moved out before its slot is popped.
    auto answer = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    // The callback sets up the controls and decides the return code; this method never calls
    // ShowModal.
    return answer(dialog);
}

void GuiTest::SetUp() {
    auto scripted = std::make_unique<ScriptedModal>();
    // The pointer is taken before ownership moves to the modal service.
    modal_ = scripted.get();
    ui::SetModalService(std::move(scripted));
}

void GuiTest::TearDown() {
    EXPECT_TRUE(modal_->AllAnswersUsed()) << "not every scripted answer was asked for";
    ui::SetModalService(nullptr);
    modal_ = nullptr;
}

void ClickButton(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void SelectChoice(wxWindow* window, int index) {
    auto* choice = dynamic_cast<wxChoice*>(window);
    ASSERT_NE(choice, nullptr);
    // SetSelection sends no event, so the one a user's pick would cause is built by hand.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetString(index));
    choice->ProcessWindowEvent(event);
}

void SendMenuCommand(wxWindow* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

void SetCheck(wxCheckBox* box, bool on) {
    // SetValue on a check box sends no event either.
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(event);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    // An unreadable file ends the loop at once, giving no lines; a last line without a newline is
    // still returned.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

}  // namespace guitest
