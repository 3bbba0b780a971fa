// One plotted curve: the samples it refers to, which of them are visible, its two
// scales, its zoom and lock state and the drawing colours. No drawing here; the
// layout and drawing code reads and updates these members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "stats/samples.h"
#include "stats/scales.h"

// Colour, width and style of a pen, kept as plain data so that the model can be
// built without a display; the drawing code makes the wxPen.
struct PenSpec {
    wxColour colour;
    int width = 1;
    wxPenStyle style = wxPENSTYLE_SOLID;
};

class vlksgpGraph {
  public:
    vlksgpGraph();
    virtual ~vlksgpGraph();
    vlksgpGraph(const vlksgpGraph&) = delete;
    vlksgpGraph& operator=(const vlksgpGraph&) = delete;

    // Graph, time scale and value scale dirty.
    virtual void Invalidate();
    // Positions (relative to first) where a visible sample's time is below its
    // predecessor's (the walk starts with a previous time of 0).
    virtual std::vector<int> FindTimeReversals() const;
    // first/count from the time scale's requested range; reversals; Invalidate().
    virtual void UpdateVisibleRange();

    // Takes a new front array (not owned).
    void SetSamples(const SampleSeries& samples);
    const SampleSeries& Samples() const { return samples_; }

    // Binary search over the whole array or the visible samples; the result is
    // relative to the start of the searched range (see the .cpp for the rules).
    std::size_t FindIndex(std::int32_t t, bool wholeArray, bool nearest) const;

    struct IndexRange {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // Samples covering [rmin, rmax] plus one on each side where they exist.
    IndexRange VisibleIndexRange(std::int32_t rmin, std::int32_t rmax) const;

    vlksgpGraphScaleX& TimeScale() { return *timeScale_; }
    const vlksgpGraphScaleX& TimeScale() const { return *timeScale_; }
    vlksgpGraphScaleY& ValueScale() { return *valueScale_; }
    const vlksgpGraphScaleY& ValueScale() const { return *valueScale_; }
    // Makes this graph use another graph's time scale (two graphs, one time axis).
    void ShareTimeScale(const vlksgpGraph& other) { timeScale_ = other.timeScale_; }
    void SetTimeScale(std::shared_ptr<vlksgpGraphScaleX> scale) { timeScale_ = std::move(scale); }
    const std::shared_ptr<vlksgpGraphScaleX>& TimeScalePtr() const { return timeScale_; }

    // Value-axis setup used by the panel.
    void SetUnitSet(const UnitSet& units) { valueScale_->unitSet = units; }
    void SetTitle(const std::string& title) { valueScale_->title = title; }

    // Visible samples as absolute positions.
    std::size_t First() const { return first; }
    std::size_t Count() const { return count; }

    // --- Appearance (set by the panel, read by the drawing code) ---
    wxFont font;  // tick labels; invalid means the GUI's normal font
    bool showDates = true;
    PenSpec dataPen{wxColour(255, 40, 40), 1, wxPENSTYLE_SOLID};
    PenSpec gridPen{wxColour(164, 194, 222), 1, wxPENSTYLE_DOT};
    PenSpec zeroPen{wxColour(164, 194, 222), 1, wxPENSTYLE_SOLID};
    PenSpec framePen{wxColour(164, 194, 222), 1, wxPENSTYLE_SOLID};
    PenSpec zoomRectanglePen{wxColour(200, 200, 255), 1, wxPENSTYLE_SOLID};
    PenSpec gapPen{wxColour(255, 180, 180), 1, wxPENSTYLE_SOLID};
    PenSpec reversalPen{wxColour(89, 149, 223), 1, wxPENSTYLE_SOLID};
    wxColour zoomRectangleBrush{230, 230, 255};
    int breakMode = 2;       // 2: by pixel distance; 1: by gap flag; other: never
    int breakDistance = 20;  // pixels; also the marker distance
    bool detectReversals = true;

    // --- Model state ---
    bool dirty = true;
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<int> reversals;
    int reversalStart = -1;

    // --- View state (panel and drawing code) ---
    int mouseX = -1, mouseY = -1;
    int rubberX1 = -1, rubberY1 = -1, rubberX2 = -1, rubberY2 = -1;
    int plotWidth = 0, plotHeight = 0;
    int leftMargin = 0, topMargin = 0;
    unsigned zoomedAxes = 0;
    unsigned lockedAxes = 0;
    unsigned pendingAxes = 0;

  private:
    SampleSeries samples_;
    std::shared_ptr<vlksgpGraphScaleX> timeScale_;
    std::unique_ptr<vlksgpGraphScaleY> valueScale_;
};
