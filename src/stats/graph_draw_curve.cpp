/*
 * Maps samples to plot pixels and turns them into polylines, connectors and markers for a
 * CurveSink. WalkCurve feeds points either straight into a CurveWalker or through a ColumnReducer,
 * which keeps only each column's first, lowest, highest and last point. With a matching
 * CurveBlockIndex, whole blocks or superblocks that lie in one column are fed as those four points
 * without reading their samples. The walker holds one point back, so that each point is placed
 * knowing its successor. CurveRecording is a sink that stores the primitives for Replay, keyed by
 * everything the walk reads.
 */
#include "stats/graph_draw_curve.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace graphcurve {

namespace {

// NaN becomes 0; any other value is truncated toward zero and clamped to ±limit, so the cast
// cannot overflow. For example, 3.7 gives 3, -3.7 gives -3, and 5e9 with limit 1e9 gives
// 1000000000.
int ClampToInt(double v, double limit) {
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    if (v > limit)
        return static_cast<int>(limit);
    if (v < -limit)
        return static_cast<int>(-limit);
    return static_cast<int>(v);
}

// A point as the walk sees it: plot coordinates plus the sample's gap flag.
struct RawPoint {
    Pt p;
    bool gap = false;
    // The sample's position in the data arrays; the reducer orders its picks by it and drops
    // duplicates by it.
    std::size_t index = 0;
};

// y on the segment a-b at x = edge.
Pt OnSegmentAt(Pt a, Pt b, int edge) {
    // A vertical segment has no single y at edge, so a's y is kept.
    if (a.x == b.x)
        return Pt{edge, a.y};
    // Linear interpolation: a=(-100,0), b=(100,50) and edge -25 give t=75/200=0.375 and y=18.75,
    // which is truncated to 18.
    const double t = (static_cast<double>(edge) - a.x) / (static_cast<double>(b.x) - a.x);
    const double y = a.y + (static_cast<double>(b.y) - a.y) * t;
    return Pt{edge, ClampToInt(y, kMaxAbsY)};
}

// The walk of the drawing rules: breaks, reversals, markers, edge handling.
// Points arrive one at a time; each is handled once its successor is known.
class CurveWalker {
  public:
    // The guard band runs from -kEdgeGuard to plotWidth + kEdgeGuard; points beyond it are moved
    // onto its edges.
    CurveWalker(const CurveGeometry& g, CurveSink& sink)
        : g_(g), sink_(sink), left_(-kEdgeGuard), right_(g.plotWidth + kEdgeGuard) {}

    // The held point is handled only once its successor arrives, because both Place and the marker
    // test look at the successor.
    void Add(const RawPoint& next) {
        if (havePending_)
            Handle(pending_, &next);
        pending_ = next;
        havePending_ = true;
    }

    // Must be called once after the last Add; otherwise the held point and the open stretch never
    // reach the sink.
    void Finish() {
        if (havePending_)
            Handle(pending_, nullptr);
        havePending_ = false;
        FlushPolyline();
    }

  private:
    void Handle(const RawPoint& c, const RawPoint* next) {
        if (haveStored_) {
            // Mode 2 breaks when the x step from the previous placed point reaches breakDistance
            // (with 20, x 10 then 30 breaks); mode 1 breaks on the point's gap flag.
            const bool isBreak = (g_.breakMode == 2 && c.p.x - stored_.x >= g_.breakDistance) ||
                                 (g_.breakMode == 1 && c.gap);
            const bool isReversal = g_.detectReversals && stored_.x > c.p.x;
            if (isBreak || isReversal) {
                FlushPolyline();
                // The connector runs from the previous raw point rather than the placed one, so it
                // follows the true segment; the new stretch then begins with this point.
                DrawConnector(storedRaw_, c.p, isReversal);
            }
        }
        const Pt placed = Place(c.p, next);
        line_.push_back(placed);
        // A negative breakDistance turns markers off. The first point has a virtual predecessor at
        // x = -1, so with distance 20 it is marked at x 19 or beyond; the last point is tested
        // only against its predecessor.
        if (g_.breakDistance >= 0) {
            const int previousX = haveStored_ ? stored_.x : -1;
            const bool farNext = next && next->p.x - placed.x >= g_.breakDistance;
            const bool farPrevious = placed.x - previousX >= g_.breakDistance;
            if (farNext || farPrevious)
                sink_.Marker(placed);
        }
        // stored_ feeds the break tests and right-edge placement; storedRaw_ feeds the connectors.
        stored_ = placed;
        storedRaw_ = c.p;
        haveStored_ = true;
    }

    // Edge handling: a point far beyond a side slides along its segment into the
    // guard band, so the visible part keeps its slope and coordinates stay small.
    Pt Place(Pt c, const RawPoint* next) const {
        // If the next point lies at or past the left edge, the point slides to where the segment
        // towards it crosses left_.
        if (c.x < left_) {
            if (next && next->p.x >= left_)
                return OnSegmentAt(c, next->p, left_);
            return Pt{left_, c.y};  // the segment to it is invisible anyway
        }
        // Slides to where the segment from the previous placed point crosses right_.
        if (c.x > right_) {
            if (haveStored_)
                return OnSegmentAt(stored_, c, right_);
            return Pt{right_, c.y};
        }
        return c;
    }

    // The connector follows the true segment between the raw points, cut to the
    // guard band; one lying wholly beyond a side is not drawn.
    void DrawConnector(Pt a, Pt b, bool reversal) {
        // Each end that lies beyond a side moves onto that side along a-b; for example, a.x -100
        // and b.x 50 give from.x -25.
        if ((a.x < left_ && b.x < left_) || (a.x > right_ && b.x > right_))
            return;
        Pt from = a, to = b;
        if (from.x < left_)
            from = OnSegmentAt(a, b, left_);
        if (from.x > right_)
            from = OnSegmentAt(a, b, right_);
        if (to.x < left_)
            to = OnSegmentAt(a, b, left_);
        if (to.x > right_)
            to = OnSegmentAt(a, b, right_);
        sink_.Connector(from, to, reversal);
    }

    void FlushPolyline() {
        // Emitted only when the stretch has at least two distinct points, since a single point or
        // repeated equal points would stroke nothing; line_ is cleared in every case.
        bool distinct = false;
        for (std::size_t i = 1; i < line_.size() && !distinct; ++i)
            distinct = line_[i] != line_[0];
        if (distinct)
            sink_.Polyline(line_.data(), line_.size());
        line_.clear();
    }

    const CurveGeometry& g_;
    CurveSink& sink_;
    const int left_;
    const int right_;
    bool havePending_ = false;
    RawPoint pending_;
    bool haveStored_ = false;
    Pt stored_;     // after edge handling
    Pt storedRaw_;  // before
    std::vector<Pt> line_;
};

// Collapses runs of consecutive points in one pixel column (all points beyond a
// side count as one column) to first, lowest, highest and last, in their order.
class ColumnReducer {
  public:
    // Uses the walker's guard band so that all points beyond one side share a key. In break mode
    // 1, a gap-flagged point opens a new run so that its break is not merged away.
    ColumnReducer(const CurveGeometry& g, CurveWalker& walker)
        : walker_(walker),
          left_(-kEdgeGuard),
          right_(g.plotWidth + kEdgeGuard),
          splitAtGaps_(g.breakMode == 1) {}

    void Add(const RawPoint& p) {
        const int key = Key(p.p.x);
        // Only strict comparisons replace min_ and max_, so among equal values the earliest point
        // is kept.
        if (count_ > 0 && key == key_ && !(splitAtGaps_ && p.gap)) {
            if (p.p.y < min_.p.y)
                min_ = p;
            if (p.p.y > max_.p.y)
                max_ = p;
            last_ = p;
            ++count_;
            return;
        }
        Flush();
        key_ = key;
        first_ = min_ = max_ = last_ = p;
        count_ = 1;
    }

    void Flush() {
        if (count_ == 0)
            return;
        // pts[1] and pts[2] are sorted by index; first and last bound them, so all four are in
        // sample order and equal indices are adjacent. For a run 5..9 with its minimum at 5 and
        // maximum at 9, only 5 and 9 are sent.
        const RawPoint* pts[4] = {&first_, &min_, &max_, &last_};
        std::sort(pts + 1, pts + 3,
                  [](const RawPoint* a, const RawPoint* b) { return a->index < b->index; });
        std::size_t lastIndex = first_.index;
        walker_.Add(first_);
        for (int i = 1; i < 4; ++i) {
            if (pts[i]->index == lastIndex)
                continue;
            walker_.Add(*pts[i]);
            lastIndex = pts[i]->index;
        }
        count_ = 0;
    }

    // Inside the band x lies between the guard limits, so INT_MIN and INT_MAX mark the two sides
    // without clashing with a real column.
    int Key(int x) const {
        if (x < left_)
            return INT_MIN;
        if (x > right_)
            return INT_MAX;
        return x;
    }

  private:
    CurveWalker& walker_;
    const int left_;
    const int right_;
    const bool splitAtGaps_;
    int key_ = 0;
    std::size_t count_ = 0;
    RawPoint first_, min_, max_, last_;
};

// A null gaps array means that no sample is flagged.
RawPoint MakePoint(const CurveData& d, std::size_t i, const CurveGeometry& g) {
    RawPoint r;
    r.p = Pt{SampleX(d.times[i], g), SampleY(d.values[i], g)};
    r.gap = d.gaps && d.gaps[i] != 0;
    r.index = i;
    return r;
}

RawPoint BlockPoint(std::int32_t time, double value, std::size_t index, const CurveGeometry& g) {
    RawPoint r;
    r.p = Pt{SampleX(time, g), SampleY(value, g)};
    r.index = index;  // summarised blocks hold no gap flags that matter
    return r;
}

}  // namespace

// The difference is taken in 64 bits, so time minus viewMinTime cannot overflow; for example, 3600
// s past viewMinTime at 0.01 pixels per second gives x 36.
int SampleX(std::int32_t time, const CurveGeometry& g) {
    const std::int64_t dt = static_cast<std::int64_t>(time) - g.viewMinTime;
    return ClampToInt(static_cast<double>(dt) * g.pixelsPerSecond, 1e9);
}

// A NaN value maps to y 0, the level of viewMinValue.
int SampleY(double value, const CurveGeometry& g) {
    return ClampToInt((value - g.viewMinValue) * g.pixelsPerUnit, kMaxAbsY);
}

void CurveBlockIndex::Clear() {
    built_ = false;
    times_ = nullptr;
    values_ = nullptr;
    size_ = 0;
    blocks_.clear();
    superBlocks_.clear();
}

// Only whole blocks are indexed, and the remaining samples are walked one by one. For example,
// 1000 samples give 15 blocks covering 960 samples and no superblock, since 15 < 16.
void CurveBlockIndex::Build(const CurveData& data) {
    Clear();
    const std::size_t blockCount = data.size / kBlockSize;  // only whole blocks
    blocks_.resize(blockCount);
    for (std::size_t b = 0; b < blockCount; ++b) {
        const std::size_t base = b * kBlockSize;
        Block& block = blocks_[b];
        bool monotone = true;
        bool finite = true;
        bool gap = false;
        std::size_t minAt = 0, maxAt = 0;
        // minAt and maxAt change only on strict comparison, so ties keep the earliest offset. A
        // NaN never compares lower or higher but clears finite, which disqualifies the block.
        for (std::size_t k = 0; k < kBlockSize; ++k) {
            const double v = data.values[base + k];
            if (std::isnan(v))
                finite = false;
            if (v < data.values[base + minAt])
                minAt = k;
            if (v > data.values[base + maxAt])
                maxAt = k;
            if (k > 0 && data.times[base + k] < data.times[base + k - 1])
                monotone = false;
            if (data.gaps && data.gaps[base + k])
                gap = true;
        }
        block.minOffset = static_cast<std::uint8_t>(minAt);
        block.maxOffset = static_cast<std::uint8_t>(maxAt);
        block.firstTime = data.times[base];
        block.lastTime = data.times[base + kBlockSize - 1];
        block.minTime = data.times[base + minAt];
        block.maxTime = data.times[base + maxAt];
        block.firstValue = data.values[base];
        block.lastValue = data.values[base + kBlockSize - 1];
        block.minValue = data.values[base + minAt];
        block.maxValue = data.values[base + maxAt];
        block.summarizable = monotone && finite;
        block.hasGap = gap;
    }
    // Each superblock starts as a copy of its first block, which supplies firstTime, firstValue
    // and the starting extremes.
    superBlocks_.resize(blockCount / kBlocksPerSuperBlock);
    for (std::size_t sb = 0; sb < superBlocks_.size(); ++sb) {
        Block& super = superBlocks_[sb];
        const Block* parts = &blocks_[sb * kBlocksPerSuperBlock];
        super = parts[0];
        for (std::size_t k = 1; k < kBlocksPerSuperBlock; ++k) {
            const Block& part = parts[k];
            const auto offset = static_cast<std::uint16_t>(k * kBlockSize);
            // The time check across parts catches a decrease at a block boundary, which the
            // per-block test cannot see.
            super.summarizable =
                super.summarizable && part.summarizable && part.firstTime >= parts[k - 1].lastTime;
            super.hasGap = super.hasGap || part.hasGap;
            if (part.minValue < super.minValue) {
                super.minValue = part.minValue;
                super.minTime = part.minTime;
                // Offsets become relative to the superblock; a minimum at offset 10 of part 3
                // gives 3*64+10 = 202, which fits the 16-bit field because a superblock holds 1024
                // samples.
                super.minOffset = static_cast<std::uint16_t>(offset + part.minOffset);
            }
            if (part.maxValue > super.maxValue) {
                super.maxValue = part.maxValue;
                super.maxTime = part.maxTime;
                super.maxOffset = static_cast<std::uint16_t>(offset + part.maxOffset);
            }
        }
        super.lastTime = parts[kBlocksPerSuperBlock - 1].lastTime;
        super.lastValue = parts[kBlocksPerSuperBlock - 1].lastValue;
    }
    // Matches compares only these addresses and the size, not the contents.
    times_ = data.times;
    values_ = data.values;
    size_ = data.size;
    built_ = true;
}

// Arrays compare by address; all eight CurveGeometry fields the walk reads are compared.
bool CurveRecording::Key::operator==(const Key& o) const {
    const CurveGeometry& a = geometry;
    const CurveGeometry& b = o.geometry;
    return data.times == o.data.times && data.values == o.data.values && data.gaps == o.data.gaps &&
           data.size == o.data.size && begin == o.begin && end == o.end && reduce == o.reduce &&
           a.viewMinTime == b.viewMinTime && a.pixelsPerSecond == b.pixelsPerSecond &&
           a.viewMinValue == b.viewMinValue && a.pixelsPerUnit == b.pixelsPerUnit &&
           a.plotWidth == b.plotWidth && a.breakMode == b.breakMode &&
           a.breakDistance == b.breakDistance && a.detectReversals == b.detectReversals;
}

// Holds is true for this key from here until Clear or the next Start.
void CurveRecording::Start(const Key& key) {
    Clear();
    key_ = key;
    valid_ = true;
}

void CurveRecording::Clear() {
    valid_ = false;
    ops_.clear();
    points_.clear();
}

// Ops refer to their points by offset, so growing points_ during recording never invalidates them;
// primitives replay in their recorded order.
void CurveRecording::Replay(CurveSink& sink) const {
    for (const Op& op : ops_) {
        const Pt* p = points_.data() + op.at;
        switch (op.kind) {
            case Kind::Polyline:
                sink.Polyline(p, op.count);
                break;
            case Kind::Gap:
            case Kind::Reversal:
                sink.Connector(p[0], p[1], op.kind == Kind::Reversal);
                break;
            case Kind::Marker:
                sink.Marker(p[0]);
                break;
        }
    }
}

// The points are copied, so the walker's buffer may be cleared right after this call.
void CurveRecording::Polyline(const Pt* points, std::size_t count) {
    ops_.push_back(Op{Kind::Polyline, points_.size(), count});
    points_.insert(points_.end(), points, points + count);
}

void CurveRecording::Connector(Pt from, Pt to, bool reversal) {
    ops_.push_back(Op{reversal ? Kind::Reversal : Kind::Gap, points_.size(), 2});
    points_.push_back(from);
    points_.push_back(to);
}

void CurveRecording::Marker(Pt at) {
    ops_.push_back(Op{Kind::Marker, points_.size(), 1});
    points_.push_back(at);
}

void WalkCurve(const CurveData& data, std::size_t begin, std::size_t end,
               const CurveGeometry& geometry, CurveSink& sink, bool reduce,
               const CurveBlockIndex* index) {
    // An end past the data is cut back; an empty or inverted range draws nothing.
    end = std::min(end, data.size);
    if (begin >= end)
        return;
    CurveWalker walker(geometry, sink);
    // A zero or negative break distance breaks or marks even inside a column, so
    // every point matters then.
    if (!reduce || geometry.breakDistance < 1) {
        for (std::size_t i = begin; i < end; ++i)
            walker.Add(MakePoint(data, i, geometry));
        walker.Finish();
        return;
    }
    ColumnReducer reducer(geometry, walker);
    // The index is used only when it was built for exactly these arrays; otherwise every sample
    // passes through the reducer.
    const bool useIndex = index && index->Matches(data);
    const bool gapsMatter = geometry.breakMode == 1;
    constexpr std::size_t kB = CurveBlockIndex::kBlockSize;
    // A block whose times do not decrease and whose two ends fall into one
    // column lies wholly in it: its first, lowest, highest and last point
    // stand for all of it.
    auto takeSummary = [&](const CurveBlockIndex::Block& block, std::size_t at, std::size_t size) {
        // Returning false sends the caller on to a smaller unit. Because the block's times do not
        // decrease, its first and last samples sharing a column means every sample does.
        if (!block.summarizable || (gapsMatter && block.hasGap))
            return false;
        if (reducer.Key(SampleX(block.firstTime, geometry)) !=
            reducer.Key(SampleX(block.lastTime, geometry)))
            return false;
        // Low and high are sent in sample order; with minOffset 40 and maxOffset 7, high goes
        // first. A pick sharing an index with the one before it, such as a minimum at the first
        // sample, is sent once.
        const bool minFirst = block.minOffset <= block.maxOffset;
        const RawPoint low =
            BlockPoint(block.minTime, block.minValue, at + block.minOffset, geometry);
        const RawPoint high =
            BlockPoint(block.maxTime, block.maxValue, at + block.maxOffset, geometry);
        const RawPoint picks[4] = {
            BlockPoint(block.firstTime, block.firstValue, at, geometry), minFirst ? low : high,
            minFirst ? high : low,
            BlockPoint(block.lastTime, block.lastValue, at + size - 1, geometry)};
        std::size_t previous = SIZE_MAX;
        for (const RawPoint& pick : picks) {
            if (pick.index == previous)
                continue;
            reducer.Add(pick);
            previous = pick.index;
        }
        return true;
    };
    constexpr std::size_t kS = CurveBlockIndex::kSuperBlockSize;
    std::size_t i = begin;
    // With begin 100, samples 100 to 127 go one at a time, blocks are taken from 128, and
    // superblocks from 1024 when enough of the range remains.
    while (i < end) {
        if (useIndex && i % kS == 0 && i + kS <= end &&
            takeSummary(index->SuperBlocks()[i / kS], i, kS)) {
            i += kS;
            continue;
        }
        if (useIndex && i % kB == 0 && i + kB <= end) {
            const CurveBlockIndex::Block& block = index->Blocks()[i / kB];
            if (takeSummary(block, i, kB)) {
                i += kB;
                continue;
            }
            if (block.summarizable && !(gapsMatter && block.hasGap)) {
                // The block crosses a column edge. Its times do not decrease, so
                // it splits into runs of one column each; only their first,
                // lowest, highest and last samples are turned into points.
                std::size_t runStart = i;
                while (runStart < i + kB) {
                    const int key = reducer.Key(SampleX(data.times[runStart], geometry));
                    std::size_t runEnd = runStart + 1, low = runStart, high = runStart;
                    // Ties keep the earliest index, since only strict comparisons move low and
                    // high.
                    while (runEnd < i + kB &&
                           reducer.Key(SampleX(data.times[runEnd], geometry)) == key) {
                        if (data.values[runEnd] < data.values[low])
                            low = runEnd;
                        if (data.values[runEnd] > data.values[high])
                            high = runEnd;
                        ++runEnd;
                    }
                    // A run of a single sample sends it once, because every pick equals runStart.
                    const std::size_t picks[4] = {runStart, std::min(low, high),
                                                  std::max(low, high), runEnd - 1};
                    std::size_t previous = SIZE_MAX;
                    for (std::size_t at : picks) {
                        if (at == previous)
                            continue;
                        reducer.Add(MakePoint(data, at, geometry));
                        previous = at;
                    }
                    runStart = runEnd;
                }
                i += kB;
                continue;
            }
        }
        // This single-sample path covers samples outside whole blocks, blocks with a NaN or a time
        // decrease, blocks skipped for gaps, and walks without an index.
        reducer.Add(MakePoint(data, i, geometry));
        ++i;
    }
    // The reducer's last run must be flushed before the walker finishes, or the final column never
    // reaches the sink.
    reducer.Flush();
    walker.Finish();
}

}  // namespace graphcurve
