/*
 * Implements the scenario file, the fresh-board fixture and the call-log helpers declared beside
 * it. ScenarioFile owns a private temporary directory that it deletes with everything in it, and
 * replaces its file by writing a sibling and renaming it. FreshBoardTest clears the simulator's
 * state file for the test and puts the earlier one back only after the window has gone.
 */
#include "gps_pages_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace guitest {

ScenarioFile::ScenarioFile() {
    char pattern[] = "/tmp/vlkmon-scenario-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/scenario.json";
}

ScenarioFile::~ScenarioFile() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ignored);
}

void ScenarioFile::Write(const std::string& json) {
    // Written beside and renamed, as an editor saves: never half a file.
    const std::string temp = path_ + ".new";
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << json;
    std::filesystem::rename(temp, path_);
}

void FreshBoardTest::SetUp() {
    DeviceTest::SetUp();
    // The process's state file is remembered here and restored in TearDown, after
    // DeviceTest::TearDown has destroyed the window.
    stateFile_ = vlksim::StateFile();
    vlksim::SetStateFile("");
}

void FreshBoardTest::TearDown() {
    DeviceTest::TearDown();
    vlksim::SetStateFile(stateFile_);
    file_.reset();
}

ScenarioFile& FreshBoardTest::File() {
    // Created on first use, so tests that never ask for a file make no directory.
    if (!file_)
        file_ = std::make_unique<ScenarioFile>();
    return *file_;
}

std::vector<std::vector<std::uint8_t>> Written(const std::string& op) {
    std::vector<std::vector<std::uint8_t>> result;
    // One entry per matching call in log order; empty when the operation was never called.
    for (const vlksim::CallRecord& call : vlksim::CallLog()) {
        if (call.op == op)
            result.push_back(call.written);
    }
    return result;
}

bool Called(const std::string& op) {
    for (const vlksim::CallRecord& call : vlksim::CallLog()) {
        if (call.op == op)
            return true;
    }
    return false;
}

std::vector<wxString> MessageTexts(const ScriptedModal& modal) {
    std::vector<wxString> texts;
    for (const ModalRecord& record : modal.Records()) {
        if (record.kind == ModalRecord::Kind::Message)
            texts.push_back(record.text);
    }
    return texts;
}

}  // namespace guitest
