/*
 * Formats capture events as text lines and records the length of each line shown in the event
 * window. From these lengths, Append tells the caller how many leading characters to cut to stay
 * under the line cap, without reading the window's text.
 */
#include "pages/capture_lines.h"

#include <cstdio>
#include <ctime>

namespace {

std::string WithMarkers(char* buf, std::size_t used, std::size_t size, unsigned status) {
    // snprintf returns the untruncated length. When that reaches the buffer size, the text was cut
    // at size - 1 characters, so only those are copied.
    std::string line(buf, used < size ? used : size - 1);
    if (status & VLK_UCAP_CAP_OVERRUN)
        line += " << CAP OVR";
    if (status & VLK_UCAP_BUF_OVERRUN)
        line += " << BUF OVR";
    line += '\n';
    return line;
}

}  // namespace

long CaptureFractionDigits(std::uint32_t binaryFraction) {
    // The 32-bit fraction is scaled to units of 100 ns. For example, 0x80000000, one half, gives
    // 5000000.
    return static_cast<long>((static_cast<std::uint64_t>(binaryFraction) * 10000000u) >> 32);
}

std::string CaptureEventLine(const CaptureEvent& event) {
    const std::time_t seconds = static_cast<std::time_t>(event.seconds);
    std::tm tm{};
    // The event's seconds are taken as UTC.
    gmtime_r(&seconds, &tm);
    char buf[96];
    const int n =
        std::snprintf(buf, sizeof buf, "CH%d: %4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d.%7.7ld",
                      event.channel, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec, CaptureFractionDigits(event.fraction));
    return WithMarkers(buf, static_cast<std::size_t>(n), sizeof buf, event.status);
}

std::string CaptureEventLine(const ChannelTime& event) {
    const DeviceDateTime& d = event.dateTime;
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, "CH%d: %4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d.%7.7ld",
                                event.channel, d.year, d.month, d.mday, d.hour, d.minute, d.second,
                                static_cast<long>(d.fraction));
    return WithMarkers(buf, static_cast<std::size_t>(n), sizeof buf, d.status);
}

EventWindowLines::Edit EventWindowLines::Append(const std::vector<std::string>& lines) {
    Edit edit;
    // One line is held back from the cap because the window also counts the empty line after the
    // last newline.
    constexpr std::size_t kKept = kMaxLineCount - 1;
    std::size_t first = 0;
    if (lines.size() >= kKept) {
        // The batch alone fills the window: what was listed before goes.
        first = lines.size() - kKept;
        edit.clearFirst = true;
        lengths_.clear();
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        edit.append += lines[i];
        lengths_.push_back(static_cast<long>(lines[i].size()));
    }
    // The oldest lines are dropped from the front, and their summed lengths tell the caller how
    // many characters to remove from the start of the text.
    while (lengths_.size() > kKept) {
        edit.removeChars += lengths_.front();
        lengths_.pop_front();
    }
    return edit;
}
