// Drawing the panel into a picture of another size (the image export) without
// touching what the window shows.
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "stats/two_graphs.h"

namespace {

// What a layout and a draw change on one graph.
struct GraphView {
    bool dirty = true;
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<int> reversals;
    int reversalStart = -1;
    int plotWidth = 0, plotHeight = 0, leftMargin = 0, topMargin = 0;
    unsigned zoomedAxes = 0, lockedAxes = 0, pendingAxes = 0;
    std::optional<vlksgpGraphScaleY> valueScale;

    explicit GraphView(const vlksgpGraph& g)
        : dirty(g.dirty),
          first(g.first),
          count(g.count),
          reversals(g.reversals),
          reversalStart(g.reversalStart),
          plotWidth(g.plotWidth),
          plotHeight(g.plotHeight),
          leftMargin(g.leftMargin),
          topMargin(g.topMargin),
          zoomedAxes(g.zoomedAxes),
          lockedAxes(g.lockedAxes),
          pendingAxes(g.pendingAxes),
          valueScale(g.ValueScale()) {}

    void Restore(vlksgpGraph& g) const {
        g.dirty = dirty;
        g.first = first;
        g.count = count;
        g.reversals = reversals;
        g.reversalStart = reversalStart;
        g.plotWidth = plotWidth;
        g.plotHeight = plotHeight;
        g.leftMargin = leftMargin;
        g.topMargin = topMargin;
        g.zoomedAxes = zoomedAxes;
        g.lockedAxes = lockedAxes;
        g.pendingAxes = pendingAxes;
        g.ValueScale() = *valueScale;
    }
};

}  // namespace

// Keeps the window's view while the panel is laid out and drawn for a picture:
// a layout for another size chooses other tick steps, views and display units,
// and a failed one would leave the window on a message screen. Everything is
// put back when it goes out of scope, and nothing is posted meanwhile.
class vlksgpTwoGraphs::KeptView {
  public:
    explicit KeptView(vlksgpTwoGraphs& panel)
        : panel_(panel),
          upper_(panel.UpperGraph()),
          lower_(*panel.lowerGraph_),
          timeScale_(panel.UpperGraph().TimeScale()),
          message_(panel.message_),
          messageMode_(panel.messageMode_),
          loadState_(panel.loadState_),
          upperPlaced_(panel.upperPlaced_),
          lowerPlaced_(panel.lowerPlaced_),
          quiet_(panel.quiet_) {
        panel.quiet_ = true;
    }
    ~KeptView() {
        upper_.Restore(panel_.UpperGraph());
        lower_.Restore(*panel_.lowerGraph_);
        panel_.UpperGraph().TimeScale() = timeScale_;  // shared by both graphs
        panel_.message_ = message_;
        panel_.messageMode_ = messageMode_;
        panel_.loadState_ = loadState_;
        panel_.upperPlaced_ = upperPlaced_;
        panel_.lowerPlaced_ = lowerPlaced_;
        panel_.quiet_ = quiet_;
    }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

  private:
    vlksgpTwoGraphs& panel_;
    GraphView upper_;
    GraphView lower_;
    vlksgpGraphScaleX timeScale_;
    wxString message_;
    int messageMode_;
    int loadState_;
    bool upperPlaced_;
    bool lowerPlaced_;
    bool quiet_;
};

bool vlksgpTwoGraphs::FitsInPicture(const wxSize& size) {
    if (size.x <= 0 || size.y <= 0)
        return false;
    KeptView kept(*this);
    wxBitmap scratch(size.x, size.y, 24);
    wxMemoryDC dc(scratch);
    InvalidateGraphs();
    return LayOutGraphs(dc) && upperPlaced_ && lowerPlaced_;
}

void vlksgpTwoGraphs::DrawPicture(wxDC& dc) {
    KeptView kept(*this);
    InvalidateGraphs();
    Draw(dc);
}
