// Which pages a board shows, by reference type and feature bits.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "device/device_state.h"
#include "lang/language.h"
#include "pages/fill_choice.h"
#include "pages/page_registry.h"
#include "window_ids.h"

namespace {

std::vector<int> ShownPages(std::uint16_t refType, std::uint32_t features) {
    DeviceState state;
    state.info.refType = refType;
    state.info.features = features;
    DeriveFlags(state);
    std::vector<int> shown;
    for (const PageRegistration& entry : DevicePageTable()) {
        if (PageShownFor(entry.id, state))
            shown.push_back(entry.id);
    }
    return shown;
}

TEST(PageTableTest, NotebookOrderAndTitles) {
    const std::vector<int> order = {
        ids::kPageStatus,        ids::kPageIrigReceiver, ids::kPageTimezone,
        ids::kPageTimezoneCode,  ids::kPageSerial,       ids::kPageAntenna,
        ids::kPageIrigGenerator, ids::kPagePulses,       ids::kPageSynth,
        ids::kPageCaptureEvents, ids::kPageReceiverDiag, ids::kPageRawIrig,
        ids::kPageIrigDiag,      ids::kPageVersion,      ids::kPageNetwork,
        ids::kPagePtpState,      ids::kPagePtpSettings,  ids::kPageError};
    std::vector<int> table;
    for (const PageRegistration& entry : DevicePageTable()) {
        table.push_back(entry.id);
        EXPECT_NE(TabTitle(entry.id, 0), nullptr) << entry.id;
        EXPECT_NE(entry.create, nullptr) << entry.id;
    }
    EXPECT_EQ(table, order);
}

TEST(PageTableTest, PagesByBoard) {
    using namespace ids;
    struct Case {
        const char* name;
        std::uint16_t refType;
        std::uint32_t features;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"plain long-wave receiver", VLK_REF_LONGWAVE, 0, {kPageStatus, kPageVersion}},
        {"long-wave with time zone code and serial port",
         VLK_REF_LONGWAVE,
         VLK_FEAT_TZCODE | VLK_FEAT_SERIAL,
         {kPageStatus, kPageTimezoneCode, kPageSerial, kPageVersion}},
        {"GPS without feature bits",
         VLK_REF_GPS,
         0,
         {kPageStatus, kPageAntenna, kPagePulses, kPageCaptureEvents, kPageReceiverDiag,
          kPageVersion}},
        {"IRIG receiver",
         VLK_REF_IRIG,
         0,
         {kPageStatus, kPageIrigReceiver, kPageIrigDiag, kPageVersion}},
        {"raw IRIG needs both bits", 0, VLK_FEAT_RAW_IRIG, {kPageStatus, kPageVersion}},
        {"IRIG control bits alone",
         0,
         VLK_FEAT_IRIG_CTRL,
         {kPageStatus, kPageIrigDiag, kPageVersion}},
        {"IRIG control and raw frames",
         0,
         VLK_FEAT_IRIG_CTRL | VLK_FEAT_RAW_IRIG,
         {kPageStatus, kPageRawIrig, kPageIrigDiag, kPageVersion}},
        {"generator, pulses, synthesizer, capture FIFO",
         0,
         VLK_FEAT_IRIG_TX | VLK_FEAT_GPS_API | VLK_FEAT_SYNTH | VLK_FEAT_UCAP_FIFO | VLK_FEAT_TZDL,
         {kPageStatus, kPageTimezone, kPageIrigGenerator, kPagePulses, kPageSynth,
          kPageCaptureEvents, kPageVersion}},
        {"network and PTP",
         0,
         VLK_FEAT_LAN | VLK_FEAT_PTP,
         {kPageStatus, kPageVersion, kPageNetwork, kPagePtpState, kPagePtpSettings}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownPages(c.refType, c.features), c.pages);
    }
}

TEST(PageTableTest, ErrorPageNeverShownForABoard) {
    // Between them a GPS and an IRIG receiver with every feature show every other page.
    auto all = ShownPages(VLK_REF_GPS, 0xFFFFFFFFu);
    const auto irig = ShownPages(VLK_REF_IRIG, 0xFFFFFFFFu);
    EXPECT_EQ(std::count(all.begin(), all.end(), ids::kPageError), 0);
    EXPECT_EQ(std::count(irig.begin(), irig.end(), ids::kPageError), 0);
    all.insert(all.end(), irig.begin(), irig.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), DevicePageTable().size() - 1);
}

TEST(FillChoiceTest, ListedEntriesAndSelection) {
    struct Case {
        std::uint32_t mask;
        int n;
        int current;
        std::vector<int> listed;
        int selection;
    };
    const Case cases[] = {
        {0b1011, 4, 1, {0, 1, 3}, 1},
        {0b1011, 4, 3, {0, 1, 3}, 2},
        {0b1011, 4, 2, {0, 1, 3}, 0},
        {0b1011, 2, 3, {0, 1}, 0},
        {0, 4, 0, {}, -1},
        {0xFFFFFFFFu, 3, -1, {0, 1, 2}, 0},
        {0b1000, 4, 3, {3}, 0},
        {0x80000001u, 40, 31, {0, 31}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const auto listed = ListedEntries(c.mask, c.n);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(SelectionFor(listed, c.current), c.selection);
    }
}

TEST(FillChoiceTest, EntryIndexByFirstExactName) {
    const EntryName com = [](int i) { return wxString::Format("COM%u", i + 1); };
    EXPECT_EQ(EntryIndexOf("COM3", 4, com), 2);
    EXPECT_EQ(EntryIndexOf("COM5", 4, com), -1);
    EXPECT_EQ(EntryIndexOf("com3", 4, com), -1);
    const EntryName twice = [](int i) { return i == 0 ? wxString("A") : wxString("B"); };
    EXPECT_EQ(EntryIndexOf("B", 3, twice), 1);
}

}  // namespace
