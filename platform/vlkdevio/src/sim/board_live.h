// Live behaviour of the simulated boards, derived from the simulator clock:
// board time, modulation, reception values, IRIG frames, PTP and network
// state, capture events, and setting the clock.
#pragma once

#include <cstdint>

#include "civil_time.h"
#include "simulator.h"

namespace vlksim {

ZoneRule ZoneFor(const BoardModel& model);
std::int64_t BoardUtcUs(const Board& b, std::int64_t nowUs);

void FillDeviceTime(const Board& b, std::int64_t nowUs, DeviceTime& t);
void FillSyncTime(const Board& b, std::int64_t nowUs, DeviceTime& t);
std::uint8_t StatusPort(const Board& b, std::int64_t nowUs);
// Raw signal byte of the time record.
std::uint8_t SignalByte(const Board& b, std::int64_t nowUs);

void FillGpsStat(const Board& b, std::int64_t nowUs, GpsStatInfo& info);
void FillGpsPosition(const BoardModel& model, GpsPosition& pos);
void FillAntennaInfo(const Board& b, std::int64_t nowUs, AntennaInfo& info);
// Notes the antenna being plugged in or out since the board set was last
// built (a scenario change), at board time `boardUtcUs`.
void NoteAntennaChange(const BoardModel& model, LiveState& live, std::int64_t boardUtcUs);
std::uint16_t BvarStat(const Board& b, std::int64_t nowUs);

struct IrigSnapshot {
    IrigTime time{};
    RawIrigData raw{};
    std::uint32_t controlBits = 0;
};
// Boards without an IRIG input but with a generator give their generator's frame.
IrigSnapshot ComputeIrig(const Board& b, std::int64_t nowUs);
// Debug status bits of the IRIG decoder (irig_debug.cpp).
std::uint32_t IrigDebugStatus(const Board& b, std::int64_t nowUs);
// Phase jitter above which the decoder reports it and does not lock.
constexpr double kMaxIrigJitterUs = 20.0;

void FillPtpState(const Board& b, std::int64_t nowUs, PtpState& state);
void FillIp4State(const Board& b, Ip4State& state);

// Moves newly due capture events into the board's queue (capture_fifo.cpp).
void PumpCaptures(const Board& b, std::int64_t nowUs);
// Events the board's capture memory holds: one slot of the ring stays empty.
std::size_t CaptureCapacity(const BoardModel& model);

// Broken-down date-time of a UTC instant, for capture events and antenna times.
void FillDateTime(std::int64_t utcUs, DeviceDateTime& d);

}  // namespace vlksim
