// The capture events page's text: one line per event, and the bookkeeping of
// the event window's lines so that keeping the window at its cap never needs
// a look at the whole text. No widgets here.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <vlkdevio.h>

// "CH1: 2026-12-13 05:00:01.5000000 << CAP OVR << BUF OVR\n" (markers only
// when their status bit is set, capture overrun first).
std::string CaptureEventLine(const CaptureEvent& event);
std::string CaptureEventLine(const ChannelTime& event);

// Seven-digit fraction (units of 100 ns) of a binary fraction of the second,
// truncated.
long CaptureFractionDigits(std::uint32_t binaryFraction);

// Lines of the event window. The window's line count includes the empty line
// after the final newline, so N events count N + 1 lines; an append that
// brings the count to the cap or beyond drops the oldest lines, leaving the
// latest kMaxLineCount - 1 events.
class EventWindowLines {
  public:
    static constexpr int kMaxLineCount = 10000;

    // What to do to the window's text: drop everything (then `removeChars` is 0),
    // or append `append` and then remove `removeChars` characters from the start.
    struct Edit {
        bool clearFirst = false;
        std::string append;
        long removeChars = 0;
    };

    // The edit that appends these complete lines (each ending with '\n').
    Edit Append(const std::vector<std::string>& lines);
    void Clear() { lengths_.clear(); }

    int LineCount() const { return static_cast<int>(lengths_.size()) + 1; }
    bool Empty() const { return lengths_.empty(); }

  private:
    std::deque<long> lengths_;  // characters of each listed line, newline included
};
