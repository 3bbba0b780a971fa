/*
 * Builds the single page table and answers lookups on it. Each entry pairs a page id with a rule
 * on the open board's DeviceState and a creator made from the Make template, so a page class only
 * needs a (parent, id, host) constructor. The table is a function-local static built on first use,
 * so the entry pointers FindPageRegistration returns stay valid for the rest of the program. Most
 * rules test feature bits of the board info; the others test the reference type or the GPS flag.
 */
#include "pages/page_registry.h"

#include "device/device_state.h"
#include "device/error_page.h"
#include "device/status_page.h"
#include "device/version_page.h"
#include "pages/antenna_page.h"
#include "pages/capture_page.h"
#include "pages/irig_diag_page.h"
#include "pages/irig_rx_page.h"
#include "pages/irig_tx_page.h"
#include "pages/network_page.h"
#include "pages/placeholder_page.h"
#include "pages/ptp_settings_page.h"
#include "pages/ptp_state_page.h"
#include "pages/pulse_page.h"
#include "pages/raw_irig_page.h"
#include "pages/receiver_diag_page.h"
#include "pages/serial_page.h"
#include "pages/synth_page.h"
#include "pages/timezone_page.h"
#include "pages/tzcode_page.h"
#include "window_ids.h"

namespace {

// Adapts a page constructor to the table's plain function-pointer create signature; as a child
// window, the new page belongs to its parent.
template <class Page>
DevicePage* Make(wxWindow* parent, int id, PageHost& host) {
    return new Page(parent, id, host);
}

// True only when all the requested bits are set: RawIrig needs both IRIG_CTRL and RAW_IRIG, and
// one of them alone is not enough.
bool Feature(const DeviceState& d, unsigned bits) {
    return (d.info.features & bits) == bits;
}

bool Always(const DeviceState&) {
    return true;
}
bool IrigReceiver(const DeviceState& d) {
    return d.info.refType == VLK_REF_IRIG;
}
bool Timezone(const DeviceState& d) {
    return Feature(d, VLK_FEAT_TZDL);
}
bool TimezoneCode(const DeviceState& d) {
    return Feature(d, VLK_FEAT_TZCODE);
}
bool Serial(const DeviceState& d) {
    return Feature(d, VLK_FEAT_SERIAL);
}
bool Gps(const DeviceState& d) {
    return d.isGps;
}
bool IrigGenerator(const DeviceState& d) {
    return Feature(d, VLK_FEAT_IRIG_TX);
}
bool Pulses(const DeviceState& d) {
    // GPS boards get the pulses page even without the GPS_API feature bit; CaptureEvents treats
    // the FIFO bit the same way.
    return d.isGps || Feature(d, VLK_FEAT_GPS_API);
}
bool Synth(const DeviceState& d) {
    return Feature(d, VLK_FEAT_SYNTH);
}
bool CaptureEvents(const DeviceState& d) {
    return d.isGps || Feature(d, VLK_FEAT_UCAP_FIFO);
}
bool RawIrig(const DeviceState& d) {
    return Feature(d, VLK_FEAT_IRIG_CTRL | VLK_FEAT_RAW_IRIG);
}
bool IrigDiag(const DeviceState& d) {
    // Either an IRIG reference input or the IRIG_CTRL feature bit is enough.
    return IrigReceiver(d) || Feature(d, VLK_FEAT_IRIG_CTRL);
}
bool Network(const DeviceState& d) {
    return Feature(d, VLK_FEAT_LAN);
}
bool Ptp(const DeviceState& d) {
    return Feature(d, VLK_FEAT_PTP);
}

}  // namespace

const std::vector<PageRegistration>& DevicePageTable() {
    // The entry order here is the tab order. The error page comes last and has no rule, so
    // PageShownFor is false for it and the framework shows it only while no board is present.
    static const std::vector<PageRegistration> table = {
        {ids::kPageStatus, Always, Make<StatusPage>},
        {ids::kPageIrigReceiver, IrigReceiver, Make<IrigRxPage>},
        {ids::kPageTimezone, Timezone, Make<TimezonePage>},
        {ids::kPageTimezoneCode, TimezoneCode, Make<TzcodePage>},
        {ids::kPageSerial, Serial, Make<SerialPage>},
        {ids::kPageAntenna, Gps, Make<AntennaPage>},
        {ids::kPageIrigGenerator, IrigGenerator, Make<IrigTxPage>},
        {ids::kPagePulses, Pulses, Make<PulsePage>},
        {ids::kPageSynth, Synth, Make<SynthPage>},
        {ids::kPageCaptureEvents, CaptureEvents, Make<CapturePage>},
        {ids::kPageReceiverDiag, Gps, Make<ReceiverDiagPage>},
        {ids::kPageRawIrig, RawIrig, Make<RawIrigPage>},
        {ids::kPageIrigDiag, IrigDiag, Make<IrigDiagPage>},
        {ids::kPageVersion, Always, Make<VersionPage>},
        {ids::kPageNetwork, Network, Make<NetworkPage>},
        {ids::kPagePtpState, Ptp, Make<PtpStatePage>},
        {ids::kPagePtpSettings, Ptp, Make<PtpSettingsPage>},
        {ids::kPageError, nullptr, Make<ErrorPage>},
    };
    return table;
}

const PageRegistration* FindPageRegistration(int id) {
    // Linear search; if an id appeared twice, the first entry would win.
    for (const PageRegistration& entry : DevicePageTable()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

bool PageShownFor(int id, const DeviceState& device) {
    const PageRegistration* entry = FindPageRegistration(id);
    return entry && entry->shownFor && entry->shownFor(device);
}
