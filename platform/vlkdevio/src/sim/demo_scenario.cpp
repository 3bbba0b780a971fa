#include "scenario.h"

namespace vlksim {

// Four boards that together show every page of the monitor: a GPS receiver
// with network, PTP, serial ports, pulse outputs, synthesizer and capture
// events; a long-wave receiver with capture FIFO; an IRIG receiver with
// generator and raw frames, fed by a generator on US Eastern time; a long-wave receiver with
// British zone names.
const char* DemoScenarioJson() {
    return R"json({
  "boards": [
    {
      "kind": "gps",
      "name": "VT-GPS21",
      "serial": "021100004711",
      "firmwareId": "VT-GPS21 v2.13 2026-08-14",
      "capture": { "rate": 0.5, "channels": 2 },
      "gps": {
        "satsInView": 11,
        "antenna": {
          "state": "connected",
          "disconnectedAt": "2026-11-28 02:14:09",
          "reconnectedAt": "2026-11-28 02:19:41",
          "reconnectOffsetSec": 0.0000214
        }
      },
      "stringTypes": [
        { "name": "Standard", "modes": "all" },
        { "name": "Extended", "modes": ["per second", "per minute"] },
        { "name": "NMEA RMC", "modes": ["per second"] },
        { "name": "Capture", "modes": ["automatically"] }
      ],
      "serialPorts": [
        { "baud": 9600, "framing": "8N1", "string": "Standard", "mode": "per second" },
        { "baud": 19200, "framing": "7E2", "string": "Extended", "mode": "per minute",
          "bauds": [4800, 9600, 19200, 38400], "framings": ["7E2", "8N1", "8E1"],
          "strings": ["Standard", "Extended", "NMEA RMC"] }
      ],
      "pulseOutputs": [
        { "mode": "Pulse Per Second", "pulseLength": 20 },
        { "mode": "Pulse Per Min", "pulseLength": 20 },
        { "mode": "Timer", "timers": [{ "on": "07:30:00", "off": "18:00:00" }] }
      ],
      "enableFlags": { "serial": "always", "pulses": "after sync", "synth": "always" }
    },
    {
      "kind": "longwave",
      "name": "VT-LW31",
      "serial": "031000002255",
      "firmwareId": "VT-LW31 v1.05",
      "addFeatures": [14],
      "capture": { "rate": 0.25, "channels": 2 }
    },
    {
      "kind": "irig",
      "name": "VT-IRG41",
      "serial": "041000000312",
      "firmwareId": "VT-IRG41 v1.30 IEEE1344",
      "irig": { "source": { "offset": "-05:00", "dst": "usa" } }
    },
    {
      "kind": "longwave_uk",
      "name": "VT-LWU27",
      "serial": "027000000876",
      "firmwareId": "VT-LWU27 v3.01 GMT"
    }
  ]
})json";
}

}  // namespace vlksim
