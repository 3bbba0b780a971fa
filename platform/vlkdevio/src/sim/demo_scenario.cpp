#include "scenario.h"

namespace vlksim {

// Four boards that together show every page of the monitor: a GPS receiver
// with network, PTP, serial ports, pulse outputs, synthesizer and capture
// events; a long-wave receiver with capture FIFO; an IRIG receiver with
// generator and raw frames, fed by a generator on US Eastern time; a long-wave receiver with British zone names.
const char* DemoScenarioJson() {
    return R"json({
  "boards": [
    {
      "kind": "gps",
      "name": "VT-GPS21",
      "serial": "021100004711",
      "firmwareId": "VT-GPS21 v2.13 2026-08-14",
      "capture": { "rate": 0.5, "channels": 2 },
      "gps": { "satsInView": 11 }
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
