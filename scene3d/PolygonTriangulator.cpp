#include "scene3d/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scene3d {

namespace {

struct P2 {
    double x = 0, y = 0;
};

using Ring = std::vector<std::uint32_t>;

// The steps a triangulation may still take (a point looked at is one); past them it stops.
struct StepsOut {};
struct Steps {
    std::size_t left;
    void Take(std::size_t n)
    {
        if (n > left)
            throw StepsOut{};
        left -= n;
    }
};

void TriangulateWithin(const std::vector<std::vector<Vector3D>>& contours,
                       std::vector<PolygonTriangulator::Triangle>& out, Steps& steps);

double Cross(const P2& o, const P2& a, const P2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Same(const P2& a, const P2& b) { return a.x == b.x && a.y == b.y; }

double SignedArea(const Ring& ring, const std::vector<P2>& p)
{
    double a = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        a += (p[ring[j]].x * p[ring[i]].y) - (p[ring[i]].x * p[ring[j]].y);
    return a / 2;
}

// Even-odd test of a point against a closed ring.
bool Inside(const P2& q, const Ring& ring, const std::vector<P2>& p, Steps& steps)
{
    steps.Take(ring.size());
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const P2& a = p[ring[i]];
        const P2& b = p[ring[j]];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The open segments ab and cd cross at one point inside both.
bool Crosses(const P2& a, const P2& b, const P2& c, const P2& d)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesRing(const P2& a, const P2& b, const Ring& ring, const std::vector<P2>& p, Steps& steps)
{
    steps.Take(ring.size());
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if (Crosses(a, b, p[ring[j]], p[ring[i]]))
            return true;
    return false;
}

// Joins each hole to the outer ring by a cut from the hole's rightmost point to the nearest
// point of the ring that it sees, so one ring goes round the outside and every hole. Every
// comparison the sorts make is a step.
Ring Bridge(Ring outer, std::vector<Ring> holes, const std::vector<P2>& p, Steps& steps)
{
    auto rightmost = [&](const Ring& r) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < r.size(); ++i)
            if (p[r[i]].x > p[r[best]].x)
                best = i;
        return best;
    };
    // The holes from the rightmost one on, each with its rightmost point found once.
    std::vector<std::pair<double, std::size_t>> byRight(holes.size());
    for (std::size_t h = 0; h < holes.size(); ++h) {
        steps.Take(holes[h].size());
        byRight[h] = {p[holes[h][rightmost(holes[h])]].x, h};
    }
    std::sort(byRight.begin(), byRight.end(), [&](const auto& a, const auto& b) {
        steps.Take(1);
        return a.first > b.first;
    });
    {
        std::vector<Ring> sorted;
        sorted.reserve(holes.size());
        for (const auto& [x, h] : byRight)
            sorted.push_back(std::move(holes[h]));
        holes = std::move(sorted);
    }
    constexpr std::size_t kTries = 64;
    for (std::size_t h = 0; h < holes.size(); ++h) {
        const Ring& hole = holes[h];
        steps.Take(outer.size() + hole.size());
        const std::size_t m = rightmost(hole);
        const P2& pm = p[hole[m]];
        // The points of the ring by their distance to it, the nearest first: the first kTries
        // are tried.
        std::vector<std::pair<double, std::size_t>> order(outer.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const double dx = p[outer[i]].x - pm.x, dy = p[outer[i]].y - pm.y;
            order[i] = {dx * dx + dy * dy, i};
        }
        std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            steps.Take(1);
            return a.first < b.first;
        });
        const std::size_t tries = std::min(kTries, order.size());
        std::size_t chosen = outer.size();
        for (std::size_t k = 0; k < tries && chosen == outer.size(); ++k) {
            const P2& pv = p[outer[order[k].second]];
            bool clear = !CrossesRing(pm, pv, outer, p, steps);
            for (std::size_t o = h; clear && o < holes.size(); ++o)
                clear = !CrossesRing(pm, pv, holes[o], p, steps);
            if (clear)
                chosen = order[k].second;
        }
        if (chosen == outer.size())
            continue;  // no clear cut: the hole stays filled
        Ring joined;
        joined.reserve(outer.size() + hole.size() + 2);
        joined.insert(joined.end(), outer.begin(), outer.begin() + std::ptrdiff_t(chosen) + 1);
        for (std::size_t i = 0; i <= hole.size(); ++i)
            joined.push_back(hole[(m + i) % hole.size()]);
        joined.push_back(outer[chosen]);
        joined.insert(joined.end(), outer.begin() + std::ptrdiff_t(chosen) + 1, outer.end());
        outer = std::move(joined);
    }
    return outer;
}

// Cuts a counter-clockwise ring into ears.
void EarClip(Ring ring, const std::vector<P2>& p, std::vector<PolygonTriangulator::Triangle>& out, Steps& steps)
{
    std::size_t misses = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        steps.Take(n); // the ear test looks at every point of the ring
        const std::size_t a = (i + n - 1) % n, b = i % n, c = (i + 1) % n;
        const P2& pa = p[ring[a]];
        const P2& pb = p[ring[b]];
        const P2& pc = p[ring[c]];
        bool ear = Cross(pa, pb, pc) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            if (k == a || k == b || k == c)
                continue;
            const P2& q = p[ring[k]];
            if (Same(q, pa) || Same(q, pb) || Same(q, pc))
                continue;
            if (Cross(pa, pb, q) >= 0 && Cross(pb, pc, q) >= 0 && Cross(pc, pa, q) >= 0)
                ear = false;
        }
        if (ear || misses >= n) {
            // A ring with no ear left (rounding, touching edges) is cut here all the same.
            if (Cross(pa, pb, pc) != 0)
                out.push_back({ring[a], ring[b], ring[c]});
            ring.erase(ring.begin() + std::ptrdiff_t(b));
            misses = 0;
            i = b == 0 ? 0 : b - 1;
        } else {
            ++misses;
            i = b + 1;
        }
    }
    if (ring.size() == 3 && Cross(p[ring[0]], p[ring[1]], p[ring[2]]) != 0)
        out.push_back({ring[0], ring[1], ring[2]});
}

} // namespace

std::vector<PolygonTriangulator::Triangle> PolygonTriangulator::Triangulate(
    const std::vector<std::vector<Vector3D>>& contours)
{
    std::size_t steps = std::numeric_limits<std::size_t>::max();
    std::vector<Triangle> out;
    Triangulate(contours, out, steps);
    return out;
}

bool PolygonTriangulator::Triangulate(const std::vector<std::vector<Vector3D>>& contours, std::vector<Triangle>& out,
                                      std::size_t& maxSteps)
{
    Steps steps{maxSteps};
    out.clear();
    try {
        TriangulateWithin(contours, out, steps);
    } catch (const StepsOut&) {
        out.clear();
        maxSteps = 0;
        return false;
    }
    maxSteps = steps.left;
    return true;
}

namespace {

void TriangulateWithin(const std::vector<std::vector<Vector3D>>& contours,
                       std::vector<PolygonTriangulator::Triangle>& out, Steps& steps)
{
    // All points in one list; each usable contour as a ring of indices into it.
    std::vector<Vector3D> points;
    std::vector<Ring> rings;
    for (const auto& contour : contours) {
        Ring ring;
        for (const Vector3D& v : contour) {
            ring.push_back(std::uint32_t(points.size()));
            points.push_back(v);
        }
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    if (rings.empty())
        return;

    // The plane: Newell's normal of all rings; the points are seen along its largest axis.
    Vector3D normal;
    for (const Ring& r : rings)
        for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const Vector3D& a = points[r[j]];
            const Vector3D& b = points[r[i]];
            normal += Vector3D((a.Y - b.Y) * (a.Z + b.Z), (a.Z - b.Z) * (a.X + b.X), (a.X - b.X) * (a.Y + b.Y));
        }
    const double ax = std::abs(normal.X), ay = std::abs(normal.Y), az = std::abs(normal.Z);
    if (!(std::max({ax, ay, az}) > 0))
        return;  // no area
    std::vector<P2> p(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3D& v = points[i];
        if (az >= ax && az >= ay)
            p[i] = {v.X, normal.Z >= 0 ? v.Y : -v.Y};
        else if (ay >= ax)
            p[i] = {v.Z, normal.Y >= 0 ? v.X : -v.X};
        else
            p[i] = {v.Y, normal.X >= 0 ? v.Z : -v.Z};
    }

    std::size_t total = 0;
    for (const Ring& r : rings)
        total += r.size();
    if (total > PolygonTriangulator::kMaxEarPoints) {
        for (const Ring& r : rings)
            for (std::uint32_t i = 1; i + 1 < r.size(); ++i)
                out.push_back({r[0], r[i], r[i + 1]});
        return;
    }

    // Even-odd nesting: a ring inside an odd number of others is a hole of the smallest
    // outer ring that holds it.
    std::vector<double> area(rings.size());
    std::vector<int> depth(rings.size(), 0);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        area[i] = SignedArea(rings[i], p);
        for (std::size_t j = 0; j < rings.size(); ++j)
            if (j != i && Inside(p[rings[i][0]], rings[j], p, steps))
                ++depth[i];
    }
    for (std::size_t o = 0; o < rings.size(); ++o) {
        if (depth[o] % 2 != 0 || area[o] == 0)
            continue;
        Ring outer = rings[o];
        if (area[o] < 0)
            std::reverse(outer.begin(), outer.end());
        std::vector<Ring> holes;
        for (std::size_t h = 0; h < rings.size(); ++h) {
            if (depth[h] != depth[o] + 1 || area[h] == 0 || !Inside(p[rings[h][0]], rings[o], p, steps))
                continue;
            // The hole belongs to the smallest outer ring around it.
            bool smallest = true;
            for (std::size_t q = 0; q < rings.size() && smallest; ++q)
                if (q != o && depth[q] == depth[o] && std::abs(area[q]) < std::abs(area[o])
                    && Inside(p[rings[h][0]], rings[q], p, steps))
                    smallest = false;
            if (!smallest)
                continue;
            Ring hole = rings[h];
            if (area[h] > 0)
                std::reverse(hole.begin(), hole.end());
            holes.push_back(std::move(hole));
        }
        const std::size_t first = out.size();
        EarClip(Bridge(std::move(outer), std::move(holes), p, steps), p, out, steps);
        // Keep the winding the outer contour was given in.
        if (area[o] < 0)
            for (std::size_t t = first; t < out.size(); ++t)
                std::swap(out[t][1], out[t][2]);
    }
}

} // namespace

} // namespace scene3d
