// The board's outputs as a scenario describes them and as the board checks
// settings against them: serial ports with their string types, programmable
// pulse outputs, the synthesizer's state and the output enable flags.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "board.h"

namespace vlksim {

struct Board;

// Reads the "stringTypes", "serialPorts", "pulseOutputs" and "enableFlags"
// keys of a scenario board, and makes the entries agree with the counts in
// the receiver info: every port, string type and output below its count has
// capabilities, none above it has any. Sets err on a bad key.
void ParseOutputKeys(const nlohmann::json& board, BoardModel& model, std::string& err);

// Puts the capability fields of the outputs, time scales and PTP of
// `scenario` back into `records` after saved settings were laid over them:
// what a board supports is the board's, the state file only ever brings
// back settings.
void KeepCapabilities(const BoardRecords& scenario, BoardRecords& records);

// 0 when the board supports the setting, else the error code it answers with.
int CheckSerialPort(const BoardRecords& records, int port, const SerialPortEntry& in);
int CheckPoutSettings(const BoardRecords& records, int output, const PoutSettings& in);
int CheckSynth(const SynthRecord& in);

// The synthesizer's state: off without a frequency; while the receiver is not
// synchronised, disabled when its enable flag says "after sync", else free
// running before the first synchronisation and drifting after it.
void FillSynthStateOf(const Board& b, std::int64_t nowUs, SynthState& state);

}  // namespace vlksim
