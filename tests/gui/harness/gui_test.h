// Fixture and helpers for tests on the real windows under Xvfb.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/string.h>

#include "ui/modal.h"

class wxCheckBox;

namespace guitest {

// Runs the event loop (timers, posted events, paints) for about `ms` milliseconds.
void RunLoopFor(int ms);

// Processes pending events without waiting.
void Flush();

// One recorded modal interaction.
struct ModalRecord {
    enum class Kind { Message, File, Dialog } kind;
    wxString caption;  // message caption, file selector message, or dialog title
    wxString text;     // message text, or empty
    long style = 0;
    ui::FileRequest file;  // the whole request of a file selector
};

// Scripted answers to message boxes, file selectors and dialogs. Answers are
// consumed in order; an interaction without a scripted answer is recorded, fails
// the test and is answered with Cancel (or an empty path).
class ScriptedModal : public ui::ModalService {
  public:
    void AnswerMessage(int answer) { messageAnswers_.push_back(answer); }
    void AnswerFile(const wxString& path) { fileAnswers_.push_back(path); }
    // The callback may change the dialog's controls and returns its return code.
    void AnswerDialog(std::function<int(wxDialog&)> answer) {
        dialogAnswers_.push_back(std::move(answer));
    }

    const std::vector<ModalRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Drops the answers not asked for (when a step may take either path).
    void ForgetAnswers() {
        messageAnswers_.clear();
        fileAnswers_.clear();
        dialogAnswers_.clear();
    }
    bool AllAnswersUsed() const {
        return messageAnswers_.empty() && fileAnswers_.empty() && dialogAnswers_.empty();
    }

    int ShowMessage(const ui::MessageRequest& request) override;
    wxString ChooseFile(const ui::FileRequest& request) override;
    int ShowDialog(wxDialog& dialog) override;

  private:
    std::deque<int> messageAnswers_;
    std::deque<wxString> fileAnswers_;
    std::deque<std::function<int(wxDialog&)>> dialogAnswers_;
    std::vector<ModalRecord> records_;
};

// Base fixture: installs a fresh ScriptedModal for every test and restores the
// real dialogs afterwards.
class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedModal& modal() { return *modal_; }

  private:
    ScriptedModal* modal_ = nullptr;
};

// Sends the command event a user causes when clicking a button, choosing a menu
// item or picking a choice entry.
void ClickButton(wxWindow* button);
// What a click on a check box reports, with the box set to `on`.
void SetCheck(wxCheckBox* box, bool on);
// The lines of a text file (none if it can't be read).
std::vector<std::string> FileLines(const std::string& path);
void SelectChoice(wxWindow* choice, int index);
void SendMenuCommand(wxWindow* frame, int id);

}  // namespace guitest
