#include "transfer/mark_labels.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <variant>
#include <vector>

namespace zaverin {

namespace {

constexpr int kLabelClearance = 4;  // the least room between a mark's label and what it avoids
constexpr int kMarkLabelGap = 20;   // between a mark and its label, as the plot places them
constexpr int kNudges[] = {20, 40, 60, 80};

struct Box {
    double left, bottom, right, top;  // y upwards
};

Box BoxOf(const PlotRect& r, int clearance = 0) {
    return {static_cast<double>(std::min(r.left, r.right)) - clearance,
            static_cast<double>(std::min(r.top, r.bottom)) - clearance,
            static_cast<double>(std::max(r.left, r.right)) + clearance,
            static_cast<double>(std::max(r.top, r.bottom)) + clearance};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Whether the segment from p to q passes through the box (Liang-Barsky clipping).
bool SegmentCrosses(PlotPoint p, PlotPoint q, const Box& box) {
    const double x0 = p.x, y0 = p.y, dx = static_cast<double>(q.x) - p.x,
                 dy = static_cast<double>(q.y) - p.y;
    double t0 = 0, t1 = 1;
    const double edges[4][2] = {
        {-dx, x0 - box.left}, {dx, box.right - x0}, {-dy, y0 - box.bottom}, {dy, box.top - y0}};
    for (const auto& [step, room] : edges) {
        if (step == 0) {
            if (room < 0) return false;
            continue;
        }
        const double t = room / step;
        if (step < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    return true;
}

// What a mark's label must keep clear of: the curve, the other labels and the marks' strokes.
class Obstacles {
  public:
    Obstacles(const TransferPlot& plot, const PlotPolyline& curve) : region_(BoxOf(plot.region)) {
        curve_ = &curve.points;
        for (const PlotPrimitive& p : plot.primitives) {
            if (const auto* line = std::get_if<PlotLine>(&p);
                line && line->pen == StyleOf(PlotPen::markPen)) {
                strokes_.push_back(*line);
            }
        }
    }

    void AddLabel(const PlotRect& box) { labels_.push_back(BoxOf(box)); }

    // Whether a label box lies wholly in the visible region and clear of everything but the
    // strokes of its own mark, which it is placed against.
    bool Free(const PlotRect& label, const std::vector<PlotLine>& own) const {
        const Box inner = BoxOf(label);
        if (inner.left < region_.left || inner.right > region_.right ||
            inner.bottom < region_.bottom || inner.top > region_.top) {
            return false;
        }
        const Box box = BoxOf(label, kLabelClearance);
        for (const Box& other : labels_) {
            if (Overlap(box, other)) return false;
        }
        for (const PlotLine& stroke : strokes_) {
            const bool mine = std::any_of(own.begin(), own.end(), [&stroke](const PlotLine& o) {
                return o.from == stroke.from && o.to == stroke.to;
            });
            if (!mine && SegmentCrosses(stroke.from, stroke.to, box)) return false;
        }
        return !CurveCrosses(box);
    }

  private:
    bool CurveCrosses(const Box& box) const {
        const std::vector<PlotPoint>& pts = *curve_;
        // The curve runs left to right, so only the samples about the box's width matter.
        auto first = std::lower_bound(pts.begin(), pts.end(), box.left,
                                      [](const PlotPoint& p, double x) { return p.x < x; });
        if (first != pts.begin()) --first;
        for (auto it = first; it != pts.end() && std::next(it) != pts.end(); ++it) {
            if (it->x > box.right) break;
            if (SegmentCrosses(*it, *std::next(it), box)) return true;
        }
        return false;
    }

    Box region_;
    const std::vector<PlotPoint>* curve_ = nullptr;
    std::vector<PlotLine> strokes_;
    std::vector<Box> labels_;
};

PlotRect Placed(int left, int bottom, TextSize size) {
    return {left, bottom + size.height, left + size.width, bottom};
}

using Place = LabelPlace;

// Places for the label of a mark, the plot's own place first. A cross's label goes to its right,
// above or below the cross, and only then to its left, a little farther each round; the
// controller's label, centred above its tick, may stand beside the tick, at the height of its top,
// or rise above it.
std::vector<Place> Candidates(const PlotRect& given, const std::vector<PlotLine>& strokes) {
    const TextSize size{std::abs(given.right - given.left), std::abs(given.top - given.bottom)};
    std::vector<Place> places{{given, 0}};
    if (strokes.size() == 2) {
        const int x = strokes[0].from.x;
        const int y = strokes[1].from.y;
        const int right = x + kMarkLabelGap;
        const int left = x - kMarkLabelGap - size.width;
        int round = 0;
        for (int d : kNudges) {
            places.push_back({Placed(right, y + d, size), 1 + 2 * round});
            places.push_back({Placed(right, y - d - size.height, size), 1 + 2 * round});
            places.push_back({Placed(left, y + d, size), 3 + 2 * round});
            places.push_back({Placed(left, y - d - size.height, size), 3 + 2 * round});
            ++round;
        }
    } else if (strokes.size() == 1) {
        const int x = strokes[0].from.x;
        const int top = std::max(strokes[0].from.y, strokes[0].to.y);
        int round = 0;
        for (int d : {0, 20, 40}) {
            places.push_back(
                {Placed(x - kMarkLabelGap - size.width, top + d, size), 1 + 2 * round});
            places.push_back({Placed(x + kMarkLabelGap, top + d, size), 1 + 2 * round});
            ++round;
        }
        round = 1;
        for (int d : kNudges)
            places.push_back({Placed(x - size.width / 2, top + d, size), 2 * round++});
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.cost < b.cost; });
    return places;
}

bool Overlap(const PlotRect& a, const PlotRect& b) {
    return Overlap(BoxOf(a, kLabelClearance), BoxOf(b));
}

// The cheapest choice of one place per label with no two labels overlapping; labels earlier in
// the list keep their cheaper places on a tie. Empty when there is none.
class LabelLayout {
  public:
    explicit LabelLayout(const std::vector<std::vector<Place>>& places)
        : places_(places), chosen_(places.size()), best_(places.size()) {}

    std::vector<std::size_t> Solve() {
        Search(0, 0);
        return found_ ? best_ : std::vector<std::size_t>{};
    }

  private:
    // Partial choices tried before the search settles for the best found (or none): a few marks
    // take far fewer; many labels crowded together could otherwise take very long.
    static constexpr long kMaxSteps = 200000;

    void Search(std::size_t label, int cost) {
        if (found_ && cost >= bestCost_) return;
        if (++steps_ > kMaxSteps) return;
        if (label == places_.size()) {
            found_ = true;
            bestCost_ = cost;
            best_ = chosen_;
            return;
        }
        for (std::size_t i = 0; i < places_[label].size(); ++i) {
            const Place& p = places_[label][i];
            bool clear = true;
            for (std::size_t other = 0; other < label && clear; ++other) {
                clear = !Overlap(p.box, places_[other][chosen_[other]].box);
            }
            if (!clear) continue;
            chosen_[label] = i;
            Search(label + 1, cost + p.cost);
        }
    }

    const std::vector<std::vector<Place>>& places_;
    std::vector<std::size_t> chosen_, best_;
    bool found_ = false;
    int bestCost_ = 0;
    long steps_ = 0;
};

}  // namespace

std::vector<std::size_t> ChooseLabelPlaces(const std::vector<std::vector<LabelPlace>>& places) {
    return LabelLayout(places).Solve();
}

void PlaceMarkLabels(TransferPlot& plot) {
    std::vector<PlotPrimitive>& prims = plot.primitives;
    auto curveAt = std::find_if(prims.begin(), prims.end(), [](const PlotPrimitive& p) {
        return std::holds_alternative<PlotPolyline>(p);
    });
    if (curveAt == prims.end()) return;
    const PlotPolyline& curve = std::get<PlotPolyline>(*curveAt);

    Obstacles obstacles(plot, curve);
    for (auto it = prims.begin(); it != curveAt; ++it) {
        if (const auto* label = std::get_if<PlotLabel>(&*it)) obstacles.AddLabel(label->box);
    }
    // Each mark is its strokes followed by its label. The places clear of the curve, the axes'
    // labels and the other marks are found for each label; then one place each is chosen so that
    // the labels keep clear of each other too.
    std::vector<PlotLabel*> labels;
    std::vector<std::vector<Place>> places;
    std::vector<PlotLine> strokes;
    for (auto it = std::next(curveAt); it != prims.end(); ++it) {
        if (const auto* line = std::get_if<PlotLine>(&*it)) {
            strokes.push_back(*line);
            continue;
        }
        auto* label = std::get_if<PlotLabel>(&*it);
        if (label == nullptr) continue;
        std::vector<Place> clear;
        for (const Place& place : Candidates(label->box, strokes)) {
            if (obstacles.Free(place.box, strokes)) clear.push_back(place);
        }
        strokes.clear();
        // A label with no clear place keeps its own and is left out of the choice.
        if (clear.empty()) continue;
        labels.push_back(label);
        places.push_back(std::move(clear));
    }
    const std::vector<std::size_t> chosen = LabelLayout(places).Solve();
    for (std::size_t i = 0; i < chosen.size(); ++i) labels[i]->box = places[i][chosen[i]].box;
}

}  // namespace zaverin
