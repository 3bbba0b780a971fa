// What a simulated board is: its identity and stored records (what the
// library hands out and takes back) plus the parameters of its live
// behaviour. Built from a scenario entry; the records a caller changes are
// laid over it from the state overlay.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board_gps_net.h"
#include "irig_source.h"
#include "vlkdefs.h"

namespace vlksim {

// Every record a board stores, as the library returns it.
struct BoardRecords {
    DeviceInfo deviceInfo{};
    ReceiverInfo receiverInfo{};
    TzdlRecord tzdl{};
    TimeScaleInfo timeScale{};
    std::uint8_t tzcode = 0;
    PortConfigRecord serial{};
    IrigInfo irigRx{};
    IrigInfo irigTx{};
    std::int16_t refOffset = 0;
    OptInfo optInfo{};
    PoutInfoList pouts{};
    SynthRecord synth{};
    EnableFlags enableFlags{};
    std::uint16_t antCableLen = 0;
    LanIfInfo lanIf{};
    Ip4Settings ip4{};
    PtpConfig ptpConfig{};
};

// Name, address and size of each stored record; the names are used in the
// scenario ("records"), the state file and vlksim::PeekRecord.
struct RecordRef {
    const char* name;
    void* data;
    std::size_t size;
};
std::vector<RecordRef> RecordTable(BoardRecords& records);

struct FailureRule {
    int code = VLK_ERR_GENERIC;
    int remaining = -1;  // -1 = every call
};

enum class AntennaMode { Connected, Disconnected, Invalid };

struct BoardModel {
    BoardRecords records;
    bool present = true;
    bool asic = false;  // derived from the bus flags
    std::uint32_t asicVersion = 0;
    std::uint32_t asicFeatures = 0;
    int signal = 100;                     // raw signal byte around which the level wanders
    int signalWander = 8;                 // +- amplitude of the wander
    std::uint8_t status = VLK_TM_SYNCED;  // base status bits
    bool neverSynced = false;
    std::int64_t lastSyncAgeSec = 0;  // for boards without the synced bit
    double captureRate = 0.0;         // events per second
    int captureChannels = 2;
    std::uint32_t captureFifoSize = 256;
    double captureMaxInputRate = 10000.0;  // edges per second one input can capture
    std::uint16_t gpsMode = VLK_GPS_MODE_NORMAL;
    int satsInView = 10;
    double latitude = 48.1253;
    double longitude = 11.5701;
    double altitude = 523.0;
    AntennaMode antenna = AntennaMode::Connected;
    std::uint16_t bvarStat = 0;
    bool irigSignal = true;
    IrigSourceConfig irigSource;  // what arrives at the IRIG input
    bool irigOscWarm = true;
    bool irigConsistent = true;
    bool irigConfigDefault = false;
    double irigJitterUs = 0.5;
    bool linkUp = true;
    std::uint8_t ptpPortState = VLK_PTP_PORT_SLAVE;
    AntennaHistory antennaHistory;
    GpsReception reception;
    PtpModel ptp;
    LanModel lan;
    std::int64_t initialClockOffsetUs = 0;
    // Seconds from a manual clock set to the next synchronisation.
    std::int64_t syncIntervalSec = 120;
    // Leap seconds the reference announces: the UTC instants (seconds since
    // 1970, ascending) that follow them.
    std::vector<std::int64_t> leapSeconds;
    std::map<std::string, FailureRule> failures;

    std::string DeviceName() const;
};

// Fills the records and live parameters a board of a kind starts with
// ("gps", "longwave", "longwave_uk", "longwave_7", "irig").
bool ApplyKindDefaults(const std::string& kind, BoardModel& model);

// Small deterministic noise in [-1, 1] that changes smoothly with time.
double Wander(std::uint64_t seed, int channel, double seconds, double periodSeconds);
std::uint64_t SeedFromName(const std::string& name);

}  // namespace vlksim
