// Scenario files of the simulated boards: parsed, loaded, and every board of a
// loaded scenario opened and read through the C API, as the program would.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenario.h"
#include "vlkdevio.h"
#include "vlksim_control.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlksim::SetStateFile("");  // settings in memory only
    return 0;
}

// The throwaway parse runs even when loading later refuses the text, so the parser is exercised on
// every input. Boards are opened only after a load succeeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    vlksim::Scenario scenario;
    std::string error;
    (void)vlksim::ParseScenario(json, scenario, &error);
    if (!vlksim::LoadScenarioJson(json, &error))
        return 0;
    // The find call fills the list, which is walked through next and released after the loop.
    DeviceNameNode* list = nullptr;
    vlk_find_devices_with_names(&list, VLK_MAX_DEVICES);
    for (const DeviceNameNode* node = list; node; node = node->next) {
        VlkHandle h = vlk_open_device_by_name(node->name, VLK_OPEN_NORMAL);
        // A board that cannot be opened is skipped, and the next one is tried.
        if (h == VLK_INVALID_HANDLE)
            continue;
        // The records serve only as output buffers. Every result is discarded, so a run fails only
        // if one of the calls crashes.
        DeviceInfo info{};
        ReceiverInfo receiver{};
        DeviceTime time;
        TzdlRecord tzdl;
        PortConfigRecord ports;
        PoutInfoList pouts;
        SynthRecord synth;
        IrigInfo irig;
        (void)vlk_get_device_info(h, &info);
        (void)vlk_setup_receiver_info(h, &info, &receiver);
        (void)vlk_get_time(h, &time);
        (void)vlk_get_gps_tzdl(h, &tzdl);
        (void)vlk_get_serial_settings(h, &info, &ports, &receiver);
        (void)vlk_get_gps_all_pout_info(h, &pouts, &receiver);
        (void)vlk_get_synth(h, &synth);
        (void)vlk_get_irig_rx_info(h, &irig);
        vlk_close_device(&h);
    }
    vlk_free_device_name_list(list);
    return 0;
}
