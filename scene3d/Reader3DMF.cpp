#include "scene3d/Reader3DMF.h"

#include "scene3d/Matrix4.h"
#include "scene3d/PolygonTriangulator.h"
#include "scene3d/Reader3DMFParser.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <map>

namespace scene3d {

QString Reader3DMF::TooLargeMessage()
{
    return QStringLiteral("The 3DMF text is larger than %1 MB and is not read.")
        .arg(kMaxInputBytes / (1024 * 1024));
}

namespace {

using namespace reader3dmf;

// ---------------------------------------------------------------------------------------------
// Evaluation: walks the objects, keeps the transform and colour state of groups, and collects
// triangles into meshes (one mesh per colour, in the order the colours first appear).

struct State {
    Matrix4 xform;
    std::optional<QColor> color;
};

struct Bucket {
    std::optional<QColor> color;
    bool perTriangle = false;
    MeshGeometry geo;
};

// Colour keys in order, each comparison counted: a look-up draws on the budget for what it
// compared (a few dozen comparisons at most, however many colours there are and whichever they
// are), an element for every kComparesPerElement of them.
constexpr std::size_t kComparesPerElement = 8;
struct CountingLess {
    std::size_t* count;
    bool operator()(std::uint64_t a, std::uint64_t b) const
    {
        ++*count;
        return a < b;
    }
};

class Evaluator {
public:
    Evaluator(const Parser3DMF& parsed, WorkBudget& budget) : ps(parsed), budget(budget) {}

    std::deque<Bucket> buckets; // grows without moving the meshes made so far

    void run()
    {
        const std::span<const Child> top = ps.top();
        if (top.empty() || top.front().IsReference() || node(top.front().Node()).kind != Kind::Header)
            fail(QStringLiteral("The text is not a 3DMF text (no '3DMetafile' header)."));
        State s;
        sequence(top.subspan(1), s, 0);
    }

private:
    const Parser3DMF& ps;
    WorkBudget& budget; // every element made or walked draws on it
    std::size_t triangles = 0;
    std::size_t points = 0;
    int vertexBucket = -1;  // the one mesh of per-vertex coloured geometry, once there is one
    // The mesh of each colour (and of no colour), in the order of the colours' keys.
    std::size_t colorCompares = 0;
    std::map<std::uint64_t, std::size_t, CountingLess> bucketOfColor{CountingLess{&colorCompares}};
    std::size_t visits = Reader3DMF::kMaxObjectVisits; // against reference blow-ups

    [[noreturn]] static void fail(const QString& m) { throw ReadError{m}; }

    const Node& node(int i) const { return ps.node(i); }

    // Every object the walk comes to, where it stands, by its label ("name>") or by an entry of
    // the table of contents ("Reference ( n )"), is reached here: it costs one visit and may lie
    // no deeper than the nesting bound. `depth` is the object's nesting level: the number of
    // objects that hold it (a group, a container, an attribute set, a group drawn by reference,
    // an open BeginGroup), top-level objects 0. Every path that can come back to an object
    // passes this way one level deeper, so a loop ends in a message at the bound and a blow-up
    // at the visit or work budget: never a stack overflow, never a hang. Labels and entries
    // were resolved to objects when the text was read: no name is looked at here.
    const Node* resolve(const Child& c, int depth)
    {
        spend(depth);
        const int index = c.Node();
        if (index < 0)
            return nullptr; // a reference to nothing draws nothing
        const Node* n = &node(index);
        // "Reference ( n )" stands for the object that entry n of the table of contents names.
        for (int hops = 0; n && n->kind == Kind::Reference; ++hops) {
            if (hops >= Reader3DMF::kMaxDepth || n->target < 0)
                return nullptr;
            spendWork(1);
            n = &node(n->target);
        }
        return n;
    }

    void spend(int depth)
    {
        if (depth > Reader3DMF::kMaxDepth)
            fail(QStringLiteral("The 3DMF text is nested too deeply."));
        if (visits-- == 0)
            fail(QStringLiteral("The 3DMF text has too many objects."));
        spendWork(1);
    }

    // The one budget of the elements a read makes or walks, each time its object is drawn:
    // charged before the work is done, so that a text that would exceed it ends at once.
    void spendWork(std::size_t n) { budget.Spend(n); }

    static double checked(double v)
    {
        if (!std::isfinite(v) || std::fabs(v) > Reader3DMF::kMaxMagnitude)
            fail(QStringLiteral("The 3DMF text holds a number that is not finite or too large."));
        return v;
    }

    void need(const Node& n, std::size_t count, const char* what)
    {
        if (ps.nums(n).size() < count)
            fail(QStringLiteral("A %1 of the 3DMF text has too few values.").arg(QLatin1String(what)));
    }

    std::size_t count(const Node& n, std::size_t at, std::size_t available)
    {
        return countOf(ps.nums(n)[at], available);
    }

    static std::size_t countOf(double value, std::size_t available)
    {
        const double v = checked(value);
        if (v < 0 || v != std::floor(v) || v > double(Reader3DMF::kMaxCount) || v > double(available))
            fail(QStringLiteral("The 3DMF text holds a bad count."));
        return std::size_t(v);
    }

    Vector3D vec(const Node& n, std::size_t at)
    {
        return {checked(ps.nums(n)[at]), checked(ps.nums(n)[at + 1]), checked(ps.nums(n)[at + 2])};
    }

    // The group sequence: BeginGroup/EndGroup pairs keep and restore the state. A group that
    // is reached through a reference is drawn whole there (`group`).
    // `depth` is the nesting level of the objects of the list; each open BeginGroup holds what
    // follows it one level deeper (so the stack of open groups is bounded by the nesting bound).
    void sequence(std::span<const Child> kids, State s, int depth)
    {
        std::vector<State> stack;
        for (const Child& c : kids) {
            const int level = depth + int(stack.size());
            const Node* n = resolve(c, level);
            if (!n)
                continue;
            const bool inPlace = !c.IsReference() && &node(c.Node()) == n;
            if (n->kind == Kind::BeginGroup && !inPlace) {
                group(*n, s, level);
            } else if (n->kind == Kind::BeginGroup) {
                stack.push_back(s);
                // The group object inside may carry attributes for the whole group.
                for (const Child& k : ps.kids(*n))
                    if (const Node* kn = resolve(k, level + 1))
                        item(*kn, {}, s, level + 1);
            } else if (n->kind == Kind::EndGroup && inPlace) {
                if (!stack.empty()) {
                    s = stack.back();
                    stack.pop_back();
                }
            } else {
                item(*n, {}, s, level);
            }
        }
    }

    // A labelled BeginGroup (at nesting level `depth`) drawn where a reference to it stands:
    // its group object's attributes and what it holds, one level deeper, with the state of the
    // reference, which it leaves as it was.
    void group(const Node& n, const State& s, int depth)
    {
        State local = s;
        for (const Child& k : ps.kids(n))
            if (const Node* kn = resolve(k, depth + 1))
                item(*kn, {}, local, depth + 1);
        const std::span<const Child> list = n.membersOf < 0 ? ps.top() : ps.kids(node(n.membersOf));
        if (n.membersBegin <= n.membersEnd && n.membersEnd <= list.size())
            sequence(list.subspan(n.membersBegin, n.membersEnd - n.membersBegin), local,
                     depth + 1);
    }

    // The objects of kids from `from` on that stand for something (each reached once).
    std::vector<const Node*> resolveAll(std::span<const Child> kids, std::size_t from, int depth)
    {
        std::vector<const Node*> out;
        for (std::size_t i = from; i < kids.size(); ++i)
            if (const Node* n = resolve(kids[i], depth))
                out.push_back(n);
        return out;
    }

    // The diffuse colour that attributes (at nesting level `depth`) give, the last one found
    // (inside attribute sets and containers too).
    std::optional<QColor> colorOf(const std::vector<const Node*>& attributes, int depth)
    {
        std::optional<QColor> color;
        for (const Node* n : attributes) {
            if (n->kind == Kind::DiffuseColor) {
                color = diffuse(*n);
            } else if (n->kind == Kind::Container && setList(*n, depth)) {
                // the colours of the vertices or faces, not of the object
            } else if (n->kind == Kind::Container || n->kind == Kind::AttributeSet) {
                if (auto c = colorIn(*n, depth))
                    color = c;
            }
        }
        return color;
    }

    // The colour that the objects inside n (at level depth) give.
    std::optional<QColor> colorIn(const Node& n, int depth)
    {
        return colorOf(resolveAll(ps.kids(n), 0, depth + 1), depth + 1);
    }

    QColor diffuse(const Node& n)
    {
        need(n, 3, "DiffuseColor");
        auto unit = [](double v) { return std::clamp(checked(v), 0.0, 1.0); };
        return QColor::fromRgbF(float(unit(ps.nums(n)[0])), float(unit(ps.nums(n)[1])),
                                float(unit(ps.nums(n)[2])));
    }

    // One object in a sequence, at nesting level depth. extras are the other children of its
    // container (attribute arrays of a TriMesh).
    void item(const Node& n, const std::vector<const Node*>& extras, State& s, int depth)
    {
        switch (n.kind) {
        case Kind::Container: {
            if (ps.kids(n).empty())
                return;
            const Node* main = resolve(ps.kids(n).front(), depth + 1);
            if (!main)
                return;
            const std::vector<const Node*> more = resolveAll(ps.kids(n), 1, depth + 1);
            if (main->kind == Kind::AttributeSet
                || (main->kind == Kind::Group && ps.kids(*main).empty())) {
                if (auto c = colorOf(more, depth + 1))
                    s.color = c;
                return;
            }
            State local = s;
            if (auto c = colorOf(more, depth + 1))
                local.color = c;
            item(*main, more, local, depth + 1);
            if (isTransform(main->kind))
                s.xform = local.xform;
            return;
        }
        case Kind::Group:
            sequence(ps.kids(n), s, depth + 1);
            return;
        case Kind::BeginGroup:
            group(n, s, depth);
            return;
        case Kind::AttributeSet:
            if (auto c = colorIn(n, depth))
                s.color = c;
            return;
        default:
            leaf(n, extras, s, depth);
            return;
        }
    }

    // An object that holds no objects to draw: an attribute, a transform, geometry. Kept out of
    // `item`, which every level of nesting passes, so that the frames of the walk stay small.
    [[gnu::noinline]] void leaf(const Node& n, const std::vector<const Node*>& extras, State& s, int depth)
    {
        switch (n.kind) {
        case Kind::DiffuseColor:
            s.color = diffuse(n);
            return;
        case Kind::Translate:
            need(n, 3, "Translate");
            s.xform = s.xform * Matrix4::Translation(vec(n, 0));
            return;
        case Kind::Scale:
            need(n, 3, "Scale");
            s.xform = s.xform * Matrix4::Scaling(vec(n, 0));
            return;
        case Kind::Rotate: {
            need(n, 2, "Rotate");
            const double axis = checked(ps.nums(n)[0]);
            const double angle = checked(ps.nums(n)[1]);
            if (axis != 0.0 && axis != 1.0 && axis != 2.0)
                fail(QStringLiteral("A Rotate of the 3DMF text has a bad axis."));
            s.xform = s.xform * Matrix4::Rotation(Quaternion::FromAxisAngle(
                          axis == 0.0, axis == 1.0, axis == 2.0, angle));
            return;
        }
        case Kind::RotateAboutAxis: {
            need(n, 7, "RotateAboutAxis");
            const Vector3D origin = vec(n, 0);
            const Vector3D axis = vec(n, 3);
            const double angle = checked(ps.nums(n)[6]);
            s.xform = s.xform * Matrix4::Translation(origin)
                      * Matrix4::Rotation(Quaternion::FromAxisAngle(axis, angle))
                      * Matrix4::Translation(-origin);
            return;
        }
        case Kind::RotateAboutPoint: {
            need(n, 5, "RotateAboutPoint");
            const double axis = checked(ps.nums(n)[0]);
            const double angle = checked(ps.nums(n)[1]);
            const Vector3D point = vec(n, 2);
            if (axis != 0.0 && axis != 1.0 && axis != 2.0)
                fail(QStringLiteral("A RotateAboutPoint of the 3DMF text has a bad axis."));
            s.xform = s.xform * Matrix4::Translation(point)
                      * Matrix4::Rotation(Quaternion::FromAxisAngle(axis == 0.0, axis == 1.0,
                                                                    axis == 2.0, angle))
                      * Matrix4::Translation(-point);
            return;
        }
        case Kind::QuaternionX: {
            need(n, 4, "Quaternion");
            const Quaternion q(checked(ps.nums(n)[0]), checked(ps.nums(n)[1]), checked(ps.nums(n)[2]),
                               checked(ps.nums(n)[3]));
            s.xform = s.xform * Matrix4::Rotation(q);
            return;
        }
        case Kind::Matrix: {
            need(n, 16, "Matrix");
            // Written for row vectors (translation in the last row): our matrix is its transpose.
            Matrix4 m;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    m.m[c][r] = checked(ps.nums(n)[std::size_t(r * 4 + c)]);
            s.xform = s.xform * m;
            return;
        }
        case Kind::Triangle:
            need(n, 9, "Triangle");
            countPoints(3);
            emitContours({{vec(n, 0), vec(n, 3), vec(n, 6)}},
                         listColors(extras, Kind::VertexAttributeSetList, 3, depth), s, true);
            return;
        case Kind::Polygon: {
            need(n, 1, "Polygon");
            const std::size_t k = count(n, 0, (ps.nums(n).size() - 1) / 3);
            countPoints(k);
            std::vector<Vector3D> pts;
            pts.reserve(k);
            for (std::size_t i = 0; i < k; ++i)
                pts.push_back(vec(n, 1 + 3 * i));
            emitContours({std::move(pts)}, listColors(extras, Kind::VertexAttributeSetList, k, depth), s, true);
            return;
        }
        case Kind::GeneralPolygon:
            generalPolygon(n, extras, s, depth);
            return;
        case Kind::Ellipsoid:
        case Kind::Torus:
        case Kind::Cone:
        case Kind::Cylinder:
        case Kind::Disk:
            quadric(n, extras, s, depth);
            return;
        case Kind::Box:
            box(n, s);
            return;
        case Kind::Mesh:
            mesh(n, extras, s, depth);
            return;
        case Kind::TriMesh:
            triMesh(n, extras, s, depth);
            return;
        default:
            return; // unknown objects, EndGroup outside a sequence, references by number
        }
    }

    static bool isTransform(Kind k)
    {
        return k == Kind::Translate || k == Kind::Scale || k == Kind::Rotate
               || k == Kind::RotateAboutAxis || k == Kind::RotateAboutPoint
               || k == Kind::QuaternionX || k == Kind::Matrix;
    }

    // The mesh of a colour (or of no colour), made when the colour first appears. A look-up
    // costs the keys it compares: a few dozen at most, however many colours came before.
    Bucket& bucketFor(const std::optional<QColor>& color)
    {
        const std::uint64_t key = color ? std::uint64_t(color->rgba()) : std::uint64_t(1) << 32;
        colorCompares = 0;
        const auto [it, made] = bucketOfColor.try_emplace(key, buckets.size());
        spendWork(1 + colorCompares / kComparesPerElement);
        if (made) {
            spendWork(Reader3DMF::kMeshWork);
            buckets.push_back(Bucket{color, false, {}});
        }
        return buckets[it->second];
    }

    void countTriangles(std::size_t n)
    {
        spendWork(n);
        triangles += n;
        if (triangles > Reader3DMF::kMaxTriangles)
            fail(QStringLiteral("The 3DMF text has too many triangles."));
    }

    // Every point read or made counts, however often its object is drawn: with the triangle
    // cap this bounds the work and the memory of a read.
    void countPoints(std::size_t n)
    {
        spendWork(n);
        points += n;
        if (points > Reader3DMF::kMaxPoints)
            fail(QStringLiteral("The 3DMF text has too many points."));
    }

    static Vector3D place(const State& s, const Vector3D& p)
    {
        const Vector3D w = s.xform.TransformPoint(p);
        if (!w.IsFinite() || std::fabs(w.X) > 1e9 || std::fabs(w.Y) > 1e9 || std::fabs(w.Z) > 1e9)
            fail(QStringLiteral("The 3DMF text places a point out of range."));
        return w;
    }

    using VertexColors = std::vector<std::optional<QColor>>;

    // The attribute set list (VertexAttributeSetList, FaceAttributeSetList) at the head of a
    // container whose other objects are its attribute sets, as files write it:
    // Container ( VertexAttributeSetList ( 3 Exclude 0 ) Container ( AttributeSet ( ) ... ) ... ).
    const Node* setList(const Node& container, int depth)
    {
        if (container.kind != Kind::Container || ps.kids(container).empty())
            return nullptr;
        const Node* head = resolve(ps.kids(container).front(), depth + 1);
        const bool list = head && (head->kind == Kind::VertexAttributeSetList || head->kind == Kind::FaceAttributeSetList);
        return list ? head : nullptr;
    }

    // The colours of an attribute set list (VertexAttributeSetList, FaceAttributeSetList)
    // beside an object, one per element: ( nObjects Include|Exclude nIndices indices... ) and
    // then one attribute set for each element that has one, inside the list or after it in
    // the container that the list heads. Empty when there is no such list. `extras` lie at
    // nesting level depth; the last list of the kind among them is used, and only its own sets
    // are walked, where they stand (never copied per list or per reference).
    VertexColors listColors(const std::vector<const Node*>& extras, Kind kind, std::size_t elements, int depth)
    {
        const Node* list = nullptr;
        const Node* holder = nullptr; // the container the list heads, if it does
        for (const Node* e : extras) {
            const Node* head = e->kind == kind ? e : setList(*e, depth);
            if (!head || head->kind != kind)
                continue;
            list = head;
            holder = head == e ? nullptr : e;
        }
        if (!list)
            return {};
        need(*list, 3, "attribute set list");
        const bool include = ps.nums(*list)[1] == 1.0;
        const std::size_t nIndices = count(*list, 2, ps.nums(*list).size() - 3);
        const std::size_t moreSets = holder ? ps.kids(*holder).size() - 1 : 0;
        spendWork(elements + nIndices + ps.kids(*list).size() + moreSets);
        std::vector<bool> listed(elements, false);
        for (std::size_t i = 0; i < nIndices; ++i) {
            const double v = checked(ps.nums(*list)[3 + i]);
            if (v >= 0 && v < double(elements) && v == std::floor(v))
                listed[std::size_t(v)] = true;
        }
        // The attribute sets, in order: a Container, or an AttributeSet with the attributes
        // that follow it; inside the list, then after it in the container it heads.
        std::vector<std::optional<QColor>> sets;
        auto readSets = [&](std::span<const Child> children, int level) {
            for (const Child& k : children) {
                const Node* kn = resolve(k, level);
                if (!kn)
                    continue;
                if (kn->kind == Kind::Container || kn->kind == Kind::AttributeSet)
                    sets.push_back(colorIn(*kn, level));
                else if (kn->kind == Kind::DiffuseColor) {
                    if (sets.empty())
                        sets.emplace_back();
                    sets.back() = diffuse(*kn);
                }
            }
        };
        readSets(ps.kids(*list), holder ? depth + 2 : depth + 1);
        if (holder)
            readSets(std::span<const Child>(ps.kids(*holder)).subspan(1), depth + 1);
        VertexColors out(elements);
        std::size_t next = 0;
        for (std::size_t i = 0; i < elements && next < sets.size(); ++i)
            if (listed[i] == include)
                out[i] = sets[next++];
        return out;
    }

    static bool anyColor(const VertexColors& c)
    {
        return std::any_of(c.begin(), c.end(), [](const auto& v) { return v.has_value(); });
    }

    // Triangles into the mesh of their colour, or, with per-vertex colours, into the mesh of
    // per-triangle colours (each triangle the mean of its corners).
    void emitTriangles(const std::vector<Vector3D>& pts, const std::vector<PolygonTriangulator::Triangle>& tris,
                       const VertexColors& colors, const State& s)
    {
        if (tris.empty())
            return;
        countTriangles(tris.size());
        const bool perVertex = colors.size() == pts.size() && anyColor(colors);
        MeshGeometry* g = nullptr;
        if (perVertex) {
            if (vertexBucket < 0) {
                spendWork(Reader3DMF::kMeshWork);
                buckets.push_back(Bucket{std::nullopt, true, {}});
                vertexBucket = int(buckets.size()) - 1;
            }
            g = &buckets[std::size_t(vertexBucket)].geo;
        } else {
            g = &bucketFor(s.color).geo;
        }
        if (g->Points.empty()) { // a new mesh (one per colour): one allocation each for a small one
            g->Points.reserve(pts.size());
            g->Triangles.reserve(tris.size());
        }
        const auto base = std::uint32_t(g->Points.size());
        for (const Vector3D& p : pts)
            g->Points.push_back(place(s, p));
        const QColor fallback = s.color.value_or(kDefaultDiffuse);
        for (const auto& t : tris) {
            g->Triangles.push_back({base + t[0], base + t[1], base + t[2]});
            if (perVertex) {
                double r = 0, gr = 0, b = 0;
                for (std::uint32_t i : t) {
                    const QColor c = colors[i].value_or(fallback);
                    r += c.redF();
                    gr += c.greenF();
                    b += c.blueF();
                }
                g->TriangleColors.push_back(QColor::fromRgbF(float(r / 3), float(gr / 3), float(b / 3)));
            }
        }
    }

    // A face of one or more contours (holes left open); convex single faces as a fan.
    void emitContours(const std::vector<std::vector<Vector3D>>& contours, const VertexColors& colors,
                      const State& s, bool convex)
    {
        std::vector<Vector3D> pts;
        for (const auto& c : contours)
            pts.insert(pts.end(), c.begin(), c.end());
        std::vector<PolygonTriangulator::Triangle> tris;
        if (convex && contours.size() == 1) {
            for (std::uint32_t i = 1; i + 1 < pts.size(); ++i)
                tris.push_back({0, i, i + 1});
        } else {
            // Cutting ears looks at the points again and again: every 16 steps (each far cheaper
            // than an element made) draw one element of the budget.
            constexpr std::size_t kStepsPerElement = 16;
            const std::size_t work = budget.Left();
            const std::size_t allowed = work > std::numeric_limits<std::size_t>::max() / kStepsPerElement
                                            ? std::numeric_limits<std::size_t>::max()
                                            : work * kStepsPerElement;
            std::size_t left = allowed;
            const bool done = PolygonTriangulator::Triangulate(contours, tris, left);
            spendWork(done ? (allowed - left + kStepsPerElement - 1) / kStepsPerElement : work + 1);
        }
        emitTriangles(pts, tris, colors, s);
    }

    // GeneralPolygon ( nContours { nVertices vertices... }... [shape hint] )
    void generalPolygon(const Node& n, const std::vector<const Node*>& extras, const State& s, int depth)
    {
        need(n, 1, "GeneralPolygon");
        std::size_t at = 0;
        const std::size_t nc = count(n, at++, ps.nums(n).size());
        spendWork(nc);
        std::vector<std::vector<Vector3D>> contours(nc);
        std::size_t total = 0;
        for (std::size_t c = 0; c < nc; ++c) {
            need(n, at + 1, "GeneralPolygon");
            // The points that follow the count bound it (the count itself is no point).
            const std::size_t k = count(n, at, (ps.nums(n).size() - at - 1) / 3);
            ++at;
            countPoints(k);
            for (std::size_t i = 0; i < k; ++i, at += 3)
                contours[c].push_back(vec(n, at));
            total += k;
        }
        emitContours(contours, listColors(extras, Kind::VertexAttributeSetList, total, depth), s, false);
    }

    // The end caps of a cylinder or cone: a Caps object beside it or inside it (Top 1,
    // Bottom 2, Interior 4, joined by "|"); none when there is no Caps object.
    // A Caps object holds its bits as its one number (the reader joined them): each costs the
    // visit that reached it, however many words it was written with.
    int capsOf(const Node& n, const std::vector<const Node*>& extras, int depth)
    {
        int caps = 0;
        auto add = [&](const Node* c) {
            if (c->kind == Kind::Caps && !ps.nums(*c).empty())
                caps |= int(ps.nums(*c).front());
        };
        for (const Node* c : extras)
            add(c);
        for (const Child& k : ps.kids(n))
            if (const Node* kn = resolve(k, depth + 1))
                add(kn);
        return caps;
    }

    // Ellipsoid, Cylinder, Cone ( orientation majorRadius minorRadius origin [...] ),
    // Torus ( orientation majorRadius minorRadius origin ratio [...] ) and
    // Disk ( majorRadius minorRadius origin [...] ), whole (parameter ranges are not read),
    // as triangles: 32 steps around, 16 along.
    void quadric(const Node& n, const std::vector<const Node*>& extras, const State& s, int depth)
    {
        constexpr int kAround = 32;
        constexpr int kAlong = 16;
        Vector3D orientation(1, 0, 0), major(0, 1, 0), minor(0, 0, 1), origin;
        double ratio = 1;
        if (n.kind == Kind::Disk) {
            major = Vector3D(1, 0, 0);
            minor = Vector3D(0, 1, 0);
            if (!ps.nums(n).empty()) {
                need(n, 9, "Disk");
                major = vec(n, 0);
                minor = vec(n, 3);
                origin = vec(n, 6);
            }
        } else if (!ps.nums(n).empty()) {
            need(n, n.kind == Kind::Torus ? 13 : 12, "quadric");
            orientation = vec(n, 0);
            major = vec(n, 3);
            minor = vec(n, 6);
            origin = vec(n, 9);
            if (n.kind == Kind::Torus)
                ratio = checked(ps.nums(n)[12]);
        }
        const double pi = 3.14159265358979323846;
        auto ring = [&](double u) { return major * std::cos(u) + minor * std::sin(u); };
        std::vector<Vector3D> pts;
        std::vector<PolygonTriangulator::Triangle> tris;
        // A grid of (kAlong + 1) rows of (kAround + 1) points, closed around.
        auto grid = [&](const std::function<Vector3D(double u, double v)>& at) {
            const auto base = std::uint32_t(pts.size());
            for (int j = 0; j <= kAlong; ++j)
                for (int i = 0; i <= kAround; ++i)
                    pts.push_back(at(2 * pi * i / kAround, double(j) / kAlong));
            auto index = [&](int i, int j) { return base + std::uint32_t(j * (kAround + 1) + i); };
            for (int j = 0; j < kAlong; ++j)
                for (int i = 0; i < kAround; ++i) {
                    const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1),
                                        d = index(i, j + 1);
                    for (const PolygonTriangulator::Triangle& t : {PolygonTriangulator::Triangle{a, b, c},
                                                                   PolygonTriangulator::Triangle{a, c, d}})
                        if ((pts[t[1]] - pts[t[0]]).Cross(pts[t[2]] - pts[t[0]]).LengthSquared() > 0)
                            tris.push_back(t);
                }
        };
        // A flat ellipse around `centre`, as a fan.
        auto cap = [&](const Vector3D& centre) {
            const auto base = std::uint32_t(pts.size());
            pts.push_back(centre);
            for (int i = 0; i <= kAround; ++i)
                pts.push_back(centre + ring(2 * pi * i / kAround));
            for (std::uint32_t i = 1; i <= std::uint32_t(kAround); ++i)
                tris.push_back({base, base + i, base + i + 1});
        };
        switch (n.kind) {
        case Kind::Ellipsoid:
            grid([&](double u, double v) {
                return origin + orientation * std::cos(pi * v) + ring(u) * std::sin(pi * v);
            });
            break;
        case Kind::Cylinder: {
            grid([&](double u, double v) { return origin + orientation * v + ring(u); });
            const int caps = capsOf(n, extras, depth);
            if (caps & 2)
                cap(origin);
            if (caps & 1)
                cap(origin + orientation);
            break;
        }
        case Kind::Cone:
            grid([&](double u, double v) { return origin + orientation * v + ring(u) * (1 - v); });
            if (capsOf(n, extras, depth) & 2)
                cap(origin);
            break;
        case Kind::Disk:
            cap(origin);
            break;
        case Kind::Torus: {
            const double tube = ratio * orientation.Length();
            grid([&](double u, double v) {
                const Vector3D r = ring(u);
                return origin + r + r.Normalized() * (tube * std::cos(2 * pi * v))
                       + orientation * std::sin(2 * pi * v);
            });
            break;
        }
        default:
            return;
        }
        countPoints(pts.size());
        emitTriangles(pts, tris, {}, s);
    }

    // A convex polygon as a triangle fan.
    void emitPolygon(const std::vector<Vector3D>& pts, const State& s)
    {
        if (pts.size() < 3)
            return;
        countTriangles(pts.size() - 2);
        MeshGeometry& g = bucketFor(s.color).geo;
        const auto base = std::uint32_t(g.Points.size());
        for (const Vector3D& p : pts)
            g.Points.push_back(place(s, p));
        for (std::uint32_t i = 1; i + 1 < pts.size(); ++i)
            g.Triangles.push_back({base, base + i, base + i + 1});
    }

    void box(const Node& n, const State& s)
    {
        Vector3D orientation(1, 0, 0), major(0, 1, 0), minor(0, 0, 1), origin;
        if (!ps.nums(n).empty()) {
            need(n, 12, "Box");
            orientation = vec(n, 0);
            major = vec(n, 3);
            minor = vec(n, 6);
            origin = vec(n, 9);
        }
        countPoints(8);
        Vector3D c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = origin + orientation * double(i & 1) + major * double((i >> 1) & 1)
                   + minor * double((i >> 2) & 1);
        static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces)
            emitPolygon({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, s);
    }

    // Mesh ( nVertices vertices... nFaces nContours { count indices... } ): a negative count
    // is a hole contour of the face before it. Vertex and face attribute set lists beside it
    // give per-vertex and per-face colours.
    void mesh(const Node& n, const std::vector<const Node*>& extras, const State& s, int depth)
    {
        need(n, 1, "Mesh");
        std::size_t at = 0;
        const std::size_t nv = count(n, at++, (ps.nums(n).size() - 1) / 3);
        countPoints(nv);
        std::vector<Vector3D> verts;
        verts.reserve(nv);
        for (std::size_t i = 0; i < nv; ++i, at += 3)
            verts.push_back(vec(n, at));
        need(n, at + 2, "Mesh");
        const std::size_t nf = count(n, at++, ps.nums(n).size());
        const std::size_t nc = count(n, at++, ps.nums(n).size());
        const VertexColors vertexColors = listColors(extras, Kind::VertexAttributeSetList, nv, depth);
        const VertexColors faceColors = listColors(extras, Kind::FaceAttributeSetList, nf, depth);

        std::vector<std::vector<Vector3D>> contours;
        VertexColors colors;
        std::size_t face = 0;
        // A face whose contours are all too short to draw makes nothing and costs nothing more.
        auto flush = [&] {
            if (std::any_of(contours.begin(), contours.end(), [](const auto& c) { return c.size() >= 3; }))
                emitContours(contours, colors, s, false);
            contours.clear();
            colors.clear();
        };
        for (std::size_t f = 0; f < nf + nc; ++f) {
            need(n, at + 1, "Mesh");
            const double kv = checked(ps.nums(n)[at++]);
            const bool hole = kv < 0;
            const std::size_t k = countOf(std::fabs(kv), ps.nums(n).size() - at);
            spendWork(1 + k); // the contour and the points it makes
            if (!hole) {
                flush();
                ++face;
            }
            std::vector<Vector3D> ring;
            ring.reserve(k);
            for (std::size_t i = 0; i < k; ++i) {
                const std::size_t idx = count(n, at++, nv == 0 ? 0 : nv - 1);
                if (idx >= nv)
                    fail(QStringLiteral("A Mesh of the 3DMF text has a bad vertex index."));
                ring.push_back(verts[idx]);
                std::optional<QColor> c = idx < vertexColors.size() ? vertexColors[idx] : std::nullopt;
                if (!c && face > 0 && face - 1 < faceColors.size())
                    c = faceColors[face - 1];
                colors.push_back(c);
            }
            if (face > 0)  // a hole before any face has nothing to open
                contours.push_back(std::move(ring));
            else
                colors.resize(colors.size() - k);
        }
        flush();
    }

    // TriMesh ( nTriangles nTriAttrTypes nEdges nEdgeAttrTypes nPoints nPointAttrTypes
    //           triangles(3 each) edges(4 each) points(3 each) [bounding box] )
    void triMesh(const Node& n, const std::vector<const Node*>& extras, const State& s, int depth)
    {
        need(n, 6, "TriMesh");
        const std::size_t avail = ps.nums(n).size();
        const std::size_t nt = count(n, 0, avail);
        const std::size_t ne = count(n, 2, avail);
        const std::size_t np = count(n, 4, avail);
        const std::size_t need3 = 6 + 3 * nt + 4 * ne + 3 * np;
        need(n, need3, "TriMesh");
        countTriangles(nt);
        countPoints(np);
        std::vector<std::array<std::uint32_t, 3>> tris(nt);
        for (std::size_t t = 0; t < nt; ++t)
            for (int k = 0; k < 3; ++k) {
                const std::size_t idx = count(n, 6 + 3 * t + std::size_t(k), np == 0 ? 0 : np - 1);
                if (idx >= np)
                    fail(QStringLiteral("A TriMesh of the 3DMF text has a bad point index."));
                tris[t][std::size_t(k)] = std::uint32_t(idx);
            }
        const std::size_t pointsAt = 6 + 3 * nt + 4 * ne;

        // Per-triangle or per-point diffuse colours from attribute arrays (inside the TriMesh
        // or beside it in its container).
        std::vector<QColor> triColors;
        std::vector<const Node*> arrays = extras;
        for (const Child& k : ps.kids(n))
            if (const Node* kn = resolve(k, depth + 1))
                arrays.push_back(kn);
        for (const Node* a : arrays)
            if (a->kind == Kind::AttributeArray) {
                spendWork(ps.nums(*a).size() + nt);
                attributeColors(*a, nt, np, tris, triColors);
            }

        if (triColors.empty() || s.color) {
            // One colour for the whole mesh: merge into the colour's mesh.
            MeshGeometry& g = bucketFor(s.color).geo;
            const auto base = std::uint32_t(g.Points.size());
            for (std::size_t i = 0; i < np; ++i)
                g.Points.push_back(place(s, vec(n, pointsAt + 3 * i)));
            for (const auto& t : tris)
                g.Triangles.push_back({base + t[0], base + t[1], base + t[2]});
            return;
        }
        spendWork(Reader3DMF::kMeshWork);
        Bucket b;
        b.perTriangle = true;
        for (std::size_t i = 0; i < np; ++i)
            b.geo.Points.push_back(place(s, vec(n, pointsAt + 3 * i)));
        b.geo.Triangles = std::move(tris);
        b.geo.TriangleColors = std::move(triColors);
        buckets.push_back(std::move(b));
    }

    // AttributeArray ( attributeType reserved positionOfArray positionInArray useFlag
    //                  [use flags, one per element] data... )
    // Diffuse colours (type 5) of triangles (position 0) or points (position 2) are used;
    // other arrays are skipped.
    void attributeColors(const Node& a, std::size_t nt, std::size_t np,
                                const std::vector<std::array<std::uint32_t, 3>>& tris,
                                std::vector<QColor>& out)
    {
        if (ps.nums(a).size() < 5 || ps.nums(a)[0] != 5.0)
            return;
        const double where = ps.nums(a)[2];
        if (where != 0.0 && where != 2.0)
            return;
        const std::size_t elements = where == 0.0 ? nt : np;
        std::size_t at = 5;
        const std::size_t rest = ps.nums(a).size() - 5;
        if (rest == elements * 4)
            at += elements; // use flags first
        else if (rest != elements * 3)
            return;         // not a colour array we understand
        auto unit = [](double v) { return std::clamp(checked(v), 0.0, 1.0); };
        std::vector<Vector3D> cols(elements);
        for (std::size_t i = 0; i < elements; ++i, at += 3)
            cols[i] = {unit(ps.nums(a)[at]), unit(ps.nums(a)[at + 1]), unit(ps.nums(a)[at + 2])};
        out.assign(nt, QColor());
        for (std::size_t t = 0; t < nt; ++t) {
            const Vector3D c = where == 0.0
                                   ? cols[t]
                                   : (cols[tris[t][0]] + cols[tris[t][1]] + cols[tris[t][2]]) / 3.0;
            out[t] = QColor::fromRgbF(float(c.X), float(c.Y), float(c.Z));
        }
    }
};

} // namespace

Reader3DMF::Result Reader3DMF::Read(const QByteArray& text)
{
    return Read(text, kMaxWork);
}

Reader3DMF::Result Reader3DMF::Read(const QByteArray& text, std::size_t maxWork)
{
    Result r;
    if (text.size() > kMaxInputBytes) {
        r.Error = TooLargeMessage();
        return r;
    }
    if (text.startsWith("3DMF") || text.startsWith("FMD3")) {
        r.Error = QStringLiteral("Binary 3DMF files are not read; only the text form is.");
        return r;
    }
    try {
        WorkBudget reading(maxWork, r.ParseWork, QStringLiteral("The 3DMF text has too many elements to read."));
        const Parser3DMF parser(text, reading);
        WorkBudget drawing(maxWork, r.Work, QStringLiteral("The 3DMF text has too many elements to draw."));
        Evaluator eval(parser, drawing);
        eval.run();
        r.Meshes.reserve(eval.buckets.size());
        for (Bucket& b : eval.buckets) {
            if (b.geo.Triangles.empty())
                continue;
            auto geo = std::make_shared<MeshGeometry>(std::move(b.geo));
            geo->UpdateLocalBounds();
            Mesh m;
            m.Geometry = std::move(geo);
            if (b.color) {
                m.material.HasDiffuseColor = true;
                m.material.DiffuseColor = *b.color;
            }
            r.Meshes.push_back(std::move(m));
        }
        r.Ok = true;
    } catch (const ReadError& e) {
        r.Meshes.clear();
        r.Error = e.message;
    } catch (const std::bad_alloc&) {
        r.Meshes.clear();
        r.Error = QStringLiteral("The 3DMF text is too large to read.");
    } catch (const std::exception&) {
        r.Meshes.clear();
        r.Error = QStringLiteral("The 3DMF text could not be read.");
    }
    return r;
}

} // namespace scene3d
