// The curve of one graph as drawing primitives: polylines in the data pen,
// connectors across breaks and time reversals, and point markers. No toolkit
// types; a sink turns the primitives into drawing calls.
//
// Drawing years of samples point by point would make every mouse move cost time
// proportional to the visible samples. The walk can instead reduce each pixel
// column to the points that decide its picture (first, lowest, highest, last;
// every point beside a break, a reversal or a marker lies on a column edge and is
// therefore one of them), and a block index lets it skip over whole blocks of
// samples that fall into one column. The picture is the same as with every point
// because the drawing side draws a stretch from exactly these: one vertical stroke
// over each column's run and the segments between neighbouring columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphcurve {

// Coordinates outside the plot are pulled to this distance beyond its sides.
constexpr int kEdgeGuard = 25;
// Largest |y| handed to the drawing system.
constexpr int kMaxAbsY = 1 << 22;

struct Pt {
    int x = 0;
    int y = 0;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Pt& o) const { return !(*this == o); }
};

// The columns a curve is read from (a sample store's arrays).
struct CurveData {
    const std::int32_t* times = nullptr;
    const double* values = nullptr;
    const std::uint8_t* gaps = nullptr;
    std::size_t size = 0;
};

struct CurveGeometry {
    std::int32_t viewMinTime = 0;
    double pixelsPerSecond = 1.0;
    double viewMinValue = 0.0;
    double pixelsPerUnit = 1.0;
    int plotWidth = 0;
    int breakMode = 2;       // 2: by distance, 1: by gap flag, other: never
    int breakDistance = 20;  // also the marker distance
    bool detectReversals = true;
};

class CurveSink {
  public:
    virtual ~CurveSink() = default;
    // An unbroken stretch, data pen.
    virtual void Polyline(const Pt* points, std::size_t count) = 0;
    // The segment across a break (gap pen) or a time reversal (reversal pen).
    virtual void Connector(Pt from, Pt to, bool reversal) = 0;
    // A point whose neighbour is at least the break distance away.
    virtual void Marker(Pt at) = 0;
};

// Per block of kBlockSize samples: where its lowest and highest value are and
// whether the block may stand in for its samples (times not decreasing, no gap
// flag, no NaN). Built once per sample set.
class CurveBlockIndex {
  public:
    static constexpr std::size_t kBlockSize = 64;
    // A second level of blocks of blocks, for columns of thousands of samples.
    static constexpr std::size_t kBlocksPerSuperBlock = 16;
    static constexpr std::size_t kSuperBlockSize = kBlockSize * kBlocksPerSuperBlock;

    void Build(const CurveData& data);
    void Clear();
    // Built for exactly these arrays?
    bool Matches(const CurveData& data) const {
        return built_ && data.times == times_ && data.values == values_ && data.size == size_;
    }

    // Everything a summarised block contributes is kept here, in one compact
    // array: reading it walks memory in order instead of jumping through the
    // sample columns, which is what a redraw of years of data would wait on.
    struct Block {
        std::int32_t firstTime = 0;
        std::int32_t lastTime = 0;
        std::int32_t minTime = 0;
        std::int32_t maxTime = 0;
        double firstValue = 0.0;
        double lastValue = 0.0;
        double minValue = 0.0;
        double maxValue = 0.0;
        std::uint16_t minOffset = 0;
        std::uint16_t maxOffset = 0;
        bool summarizable = false;  // non-decreasing times, no NaN
        bool hasGap = false;
    };
    const std::vector<Block>& Blocks() const { return blocks_; }
    const std::vector<Block>& SuperBlocks() const { return superBlocks_; }

  private:
    bool built_ = false;
    const std::int32_t* times_ = nullptr;
    const double* values_ = nullptr;
    std::size_t size_ = 0;
    std::vector<Block> blocks_;
    std::vector<Block> superBlocks_;
};

// The primitives of one walk, kept so that redraws with an unchanged view (the
// readout following the mouse) replay them instead of walking the samples
// again: a walk over years of data reads memory all over the sample columns.
class CurveRecording : public CurveSink {
  public:
    // What a walk depends on; a recording is valid for exactly one of these.
    struct Key {
        CurveData data;
        std::size_t begin = 0;
        std::size_t end = 0;
        CurveGeometry geometry;
        bool reduce = true;
        bool operator==(const Key& o) const;
    };

    bool Holds(const Key& key) const { return valid_ && key == key_; }
    // Starts a new recording for `key` (the sink then collects the walk).
    void Start(const Key& key);
    void Clear();
    void Replay(CurveSink& sink) const;

    void Polyline(const Pt* points, std::size_t count) override;
    void Connector(Pt from, Pt to, bool reversal) override;
    void Marker(Pt at) override;

  private:
    enum class Kind : std::uint8_t { Polyline, Gap, Reversal, Marker };
    struct Op {
        Kind kind;
        std::size_t at;  // into points_
        std::size_t count;
    };
    bool valid_ = false;
    Key key_;
    std::vector<Op> ops_;
    std::vector<Pt> points_;
};

// Plot coordinates of a sample (before edge handling).
int SampleX(std::int32_t time, const CurveGeometry& g);
int SampleY(double value, const CurveGeometry& g);

// Walks samples [begin, end). With reduce, only the points that decide each
// column's picture are walked; `index` (optional, must match `data`) lets whole
// blocks be taken at once. Without reduce every sample is walked.
void WalkCurve(const CurveData& data, std::size_t begin, std::size_t end,
               const CurveGeometry& geometry, CurveSink& sink, bool reduce,
               const CurveBlockIndex* index = nullptr);

}  // namespace graphcurve
