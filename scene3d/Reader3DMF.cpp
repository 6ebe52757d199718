#include "scene3d/Reader3DMF.h"

#include "scene3d/Matrix4.h"
#include "scene3d/PolygonTriangulator.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <limits>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace scene3d {

QString Reader3DMF::TooLargeMessage()
{
    return QStringLiteral("The 3DMF text is larger than %1 MB and is not read.")
        .arg(kMaxInputBytes / (1024 * 1024));
}

namespace {

// ---------------------------------------------------------------------------------------------
// Object kinds the reader knows. Everything else is skipped (its parentheses still have to
// balance).

enum class Kind {
    Unknown, Header, Container, BeginGroup, EndGroup, Group, AttributeSet, DiffuseColor,
    Triangle, Polygon, Box, Mesh, TriMesh, AttributeArray, Translate, Scale, Rotate,
    RotateAboutAxis, RotateAboutPoint, QuaternionX, Matrix, Reference, TableOfContents,
    GeneralPolygon, Ellipsoid, Torus, Cone, Cylinder, Disk, Caps, VertexAttributeSetList,
    FaceAttributeSetList
};

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

Kind kindOf(std::string_view w)
{
    static const std::pair<std::string_view, Kind> table[] = {
        {"3DMetafile", Kind::Header}, {"Container", Kind::Container},
        {"BeginGroup", Kind::BeginGroup}, {"EndGroup", Kind::EndGroup},
        {"DisplayGroup", Kind::Group}, {"OrderedDisplayGroup", Kind::Group},
        {"IOProxyDisplayGroup", Kind::Group}, {"ListGroup", Kind::Group}, {"Group", Kind::Group},
        {"AttributeSet", Kind::AttributeSet}, {"DiffuseColor", Kind::DiffuseColor},
        {"Triangle", Kind::Triangle}, {"Polygon", Kind::Polygon}, {"Box", Kind::Box},
        {"Mesh", Kind::Mesh}, {"TriMesh", Kind::TriMesh}, {"AttributeArray", Kind::AttributeArray},
        {"Translate", Kind::Translate}, {"Scale", Kind::Scale}, {"Rotate", Kind::Rotate},
        {"RotateAboutAxis", Kind::RotateAboutAxis}, {"RotateAboutPoint", Kind::RotateAboutPoint},
        {"Quaternion", Kind::QuaternionX}, {"Matrix", Kind::Matrix},
        {"Reference", Kind::Reference}, {"TableOfContents", Kind::TableOfContents},
        {"GeneralPolygon", Kind::GeneralPolygon}, {"Ellipsoid", Kind::Ellipsoid},
        {"Torus", Kind::Torus}, {"Cone", Kind::Cone}, {"Cylinder", Kind::Cylinder},
        {"Disk", Kind::Disk}, {"Caps", Kind::Caps},
        {"VertexAttributeSetList", Kind::VertexAttributeSetList},
        {"FaceAttributeSetList", Kind::FaceAttributeSetList},
    };
    for (const auto& [name, kind] : table)
        if (equalsNoCase(w, name))
            return kind;
    return Kind::Unknown;
}

struct Child {
    int node = -1;         // index into the node arena, or
    std::string_view ref;  // a reference "name>" to a labelled object
};

struct Node {
    Kind kind = Kind::Unknown;
    std::vector<double> nums; // numeric data; words that are not numbers are kept as NaN
    std::vector<Child> kids;
    // A BeginGroup: what the group holds, the objects after it up to its EndGroup in the list
    // of `membersOf` (a node index, or -1 for the top level), [membersBegin, membersEnd).
    int membersOf = -1;
    std::size_t membersBegin = 0;
    std::size_t membersEnd = 0;
};

struct ReadError {
    QString message;
};

// ---------------------------------------------------------------------------------------------
// Tokenizer and parser: builds the node arena from the text.

class Parser {
public:
    explicit Parser(const QByteArray& text) : p(text.constData()), end(text.constData() + text.size()) {}

    std::vector<Node> nodes;
    std::unordered_map<std::string_view, int> labels;
    std::vector<Child> top;
    // Table of contents: reference number -> the label of the object it stands for.
    std::unordered_map<double, std::string_view> toc;

    void parseAll()
    {
        parseContent(nullptr, 0);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            findGroupMembers(nodes[i].kids, int(i));
        findGroupMembers(top, -1);
    }

private:
    enum class Tok { End, Open, Close, Word, Number, Label, Ref, String, Raw };

    const char* p;
    const char* end;
    Tok tok = Tok::End;
    std::string_view text;
    double number = 0.0;
    bool peeked = false;

    [[noreturn]] static void fail(const QString& m) { throw ReadError{m}; }

    // Gives each BeginGroup of the list the objects it holds: those after it up to its own
    // EndGroup (nested pairs included), or to the end of the list when it has none. A group
    // that is drawn where it stands is read in sequence; these ranges serve a reference to it.
    void findGroupMembers(const std::vector<Child>& list, int owner)
    {
        std::vector<std::size_t> open;
        auto close = [&](std::size_t end) {
            Node& group = nodes[std::size_t(list[open.back()].node)];
            group.membersOf = owner;
            group.membersBegin = open.back() + 1;
            group.membersEnd = end;
            open.pop_back();
        };
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].node < 0)
                continue;
            const Kind kind = nodes[std::size_t(list[i].node)].kind;
            if (kind == Kind::BeginGroup)
                open.push_back(i);
            else if (kind == Kind::EndGroup && !open.empty())
                close(i);
        }
        while (!open.empty())
            close(list.size());
    }

    static bool isDelimiter(unsigned char c)
    {
        return c <= ' ' || c == '(' || c == ')' || c == '"' || c == '#';
    }

    void skipSpaceAndComments()
    {
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                ++p;
            } else if (c == '#') {
                while (p < end && *p != '\r' && *p != '\n')
                    ++p;
            } else {
                return;
            }
        }
    }

    Tok next()
    {
        if (peeked) {
            peeked = false;
            return tok;
        }
        skipSpaceAndComments();
        if (p >= end)
            return tok = Tok::End;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '(') { ++p; return tok = Tok::Open; }
        if (c == ')') { ++p; return tok = Tok::Close; }
        if (c == '"') {
            const char* s = ++p;
            while (p < end && *p != '"') {
                if (*p == '\\' && p + 1 < end)
                    ++p;
                ++p;
            }
            if (p >= end)
                fail(QStringLiteral("The 3DMF text ends inside a string."));
            text = std::string_view(s, std::size_t(p - s));
            ++p;
            return tok = Tok::String;
        }
        if (c < 0x20 || c >= 0x7F)
            fail(QStringLiteral("The 3DMF text holds a byte that is not text (0x%1).")
                     .arg(c, 2, 16, QLatin1Char('0')));
        const char* s = p;
        while (p < end && !isDelimiter(static_cast<unsigned char>(*p))) {
            const unsigned char d = static_cast<unsigned char>(*p);
            if (d >= 0x7F)
                fail(QStringLiteral("The 3DMF text holds a byte that is not text (0x%1).")
                         .arg(d, 2, 16, QLatin1Char('0')));
            ++p;
        }
        text = std::string_view(s, std::size_t(p - s));
        const char last = text.back();
        if (text.size() > 1 && last == ':') {
            text.remove_suffix(1);
            return tok = Tok::Label;
        }
        if (text.size() > 1 && last == '>') {
            text.remove_suffix(1);
            return tok = Tok::Ref;
        }
        if (isRawData(text))
            return tok = Tok::Raw;
        const char first = text.front();
        if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.') {
            if (!(first >= '0' && first <= '9' && isIdentifier(text))) {
                number = parseNumber(text);
                return tok = Tok::Number;
            }
            // A word that starts with a digit ("3DMetafile") unless it reads as a number.
            double v = 0.0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
            if (hex || (r.ec == std::errc() && r.ptr == text.data() + text.size())
                || r.ec == std::errc::result_out_of_range) {
                number = parseNumber(text);
                return tok = Tok::Number;
            }
        }
        return tok = Tok::Word;
    }

    // Raw data ("0x" and more hex digits than a number holds, as pixel data is written).
    static bool isRawData(std::string_view t)
    {
        if (t.size() <= 2 + 16 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X'))
            return false;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
                return false;
        }
        return true;
    }

    static bool isIdentifier(std::string_view t)
    {
        bool letter = false;
        for (char c : t) {
            const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            if (!alpha && !(c >= '0' && c <= '9'))
                return false;
            letter = letter || alpha;
        }
        return letter;
    }

    static double parseNumber(std::string_view t)
    {
        std::string_view body = t;
        bool negative = false;
        if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
            negative = body.front() == '-';
            body.remove_prefix(1);
        }
        double v = 0.0;
        if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
            unsigned long long u = 0;
            const auto r = std::from_chars(body.data() + 2, body.data() + body.size(), u, 16);
            if (r.ec != std::errc() || r.ptr != body.data() + body.size())
                fail(QStringLiteral("The 3DMF text holds a bad number."));
            v = double(u);
        } else {
            const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
            if (r.ec == std::errc::result_out_of_range)
                fail(QStringLiteral("The 3DMF text holds a number out of range."));
            if (r.ec != std::errc() || r.ptr != body.data() + body.size())
                fail(QStringLiteral("The 3DMF text holds a bad number."));
        }
        if (!std::isfinite(v))
            fail(QStringLiteral("The 3DMF text holds a number that is not finite."));
        return negative ? -v : v;
    }

    Tok peek()
    {
        if (!peeked) {
            next();
            peeked = true;
        }
        return tok;
    }

    static double wordValue(std::string_view w)
    {
        if (equalsNoCase(w, "True")) return 1.0;
        if (equalsNoCase(w, "False")) return 0.0;
        if (equalsNoCase(w, "X")) return 0.0;
        if (equalsNoCase(w, "Y")) return 1.0;
        if (equalsNoCase(w, "Z")) return 2.0;
        // Packing of attribute set lists, and end caps (bits, joined by "|").
        if (equalsNoCase(w, "Include")) return 1.0;
        if (equalsNoCase(w, "Exclude")) return 0.0;
        if (equalsNoCase(w, "None")) return 0.0;
        if (equalsNoCase(w, "Top")) return 1.0;
        if (equalsNoCase(w, "Bottom")) return 2.0;
        if (equalsNoCase(w, "Interior")) return 4.0;
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Parses the content of an object (or of the whole file when node is null) up to its ')'.
    void parseContent(Node* node, int depth)
    {
        std::string_view pendingLabel;
        const bool isToc = node && node->kind == Kind::TableOfContents;
        bool afterNumber = false;  // the token before was a number (a reference's number)
        double lastNumber = 0;
        for (;;) {
            const Tok t = next();
            const bool wasNumber = afterNumber;
            afterNumber = t == Tok::Number;
            switch (t) {
            case Tok::End:
                if (node)
                    fail(QStringLiteral("The 3DMF text is cut short (a '(' is not closed)."));
                return;
            case Tok::Close:
                if (!node)
                    fail(QStringLiteral("The 3DMF text has a ')' without its '('."));
                return;
            case Tok::Open:
                fail(QStringLiteral("The 3DMF text has a '(' without an object name."));
            case Tok::Label:
                pendingLabel = text;
                break;
            case Tok::Ref:
                // An entry of the table of contents: a reference number and its object.
                if (isToc && wasNumber)
                    toc.emplace(lastNumber, text);
                (node ? node->kids : top).push_back(Child{-1, text});
                break;
            case Tok::String:
            case Tok::Raw:
                break;
            case Tok::Number:
                lastNumber = number;
                if (node) {
                    if (node->nums.empty())
                        node->nums.reserve(8); // most objects hold a few numbers: one allocation
                    node->nums.push_back(number);
                }
                break;
            case Tok::Word: {
                const std::string_view word = text;
                if (peek() == Tok::Open) {
                    next();
                    // The new object lies inside `depth` others: 64 of them may enclose it.
                    if (depth > Reader3DMF::kMaxDepth)
                        fail(QStringLiteral("The 3DMF text is nested too deeply."));
                    const int index = int(nodes.size());
                    nodes.push_back(Node{kindOf(word), {}, {}});
                    if (!pendingLabel.empty()) {
                        labels.emplace(pendingLabel, index);
                        pendingLabel = {};
                    }
                    // The arena may grow while the content is parsed: work on a local node.
                    Node local;
                    local.kind = nodes[std::size_t(index)].kind;
                    parseContent(&local, depth + 1);
                    nodes[std::size_t(index)] = std::move(local);
                    (node ? node->kids : top).push_back(Child{index, {}});
                } else if (node) {
                    node->nums.push_back(wordValue(word));
                }
                break;
            }
            }
        }
    }
};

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

class Evaluator {
public:
    // `used` counts the work done, also when the read ends in a message.
    Evaluator(const Parser& parsed, std::size_t maxWork, std::size_t& used) : ps(parsed), work(maxWork), used(used) {}

    std::deque<Bucket> buckets; // grows without moving the meshes made so far

    void run()
    {
        if (ps.top.empty() || ps.top.front().node < 0
            || node(ps.top.front().node).kind != Kind::Header)
            fail(QStringLiteral("The text is not a 3DMF text (no '3DMetafile' header)."));
        State s;
        sequence(std::span<const Child>(ps.top).subspan(1), s, 0);
    }

private:
    const Parser& ps;
    std::size_t triangles = 0;
    std::size_t points = 0;
    int vertexBucket = -1;  // the one mesh of per-vertex coloured geometry, once there is one
    // The mesh of each colour (and of no colour): found in constant time however many there are.
    std::unordered_map<std::uint64_t, std::size_t> bucketOfColor;
    std::size_t visits = Reader3DMF::kMaxObjectVisits; // against reference blow-ups
    std::size_t work;  // left of the budget: every element made or walked
    std::size_t& used; // spent of it

    [[noreturn]] static void fail(const QString& m) { throw ReadError{m}; }

    const Node& node(int i) const { return ps.nodes[std::size_t(i)]; }

    // Every object the walk comes to, where it stands, by its label ("name>") or by an entry of
    // the table of contents ("Reference ( n )"), is reached here: it costs one visit and may lie
    // no deeper than the nesting bound. `depth` is the object's nesting level: the number of
    // objects that hold it (a group, a container, an attribute set, a group drawn by reference,
    // an open BeginGroup), top-level objects 0. Every path that can come back to an object
    // passes this way one level deeper, so a loop ends in a message at the bound and a blow-up
    // at the visit or work budget: never a stack overflow, never a hang.
    const Node* resolve(const Child& c, int depth)
    {
        spend(depth);
        const Node* n = nullptr;
        if (c.node >= 0) {
            n = &node(c.node);
        } else {
            const auto it = ps.labels.find(c.ref);
            if (it == ps.labels.end())
                return nullptr; // a reference to nothing draws nothing
            n = &node(it->second);
        }
        // "Reference ( n )" stands for the object that entry n of the table of contents names.
        for (int hops = 0; n && n->kind == Kind::Reference; ++hops) {
            if (hops >= Reader3DMF::kMaxDepth || n->nums.empty())
                return nullptr;
            spendWork(1);
            const auto entry = ps.toc.find(n->nums.front());
            if (entry == ps.toc.end())
                return nullptr;
            const auto it = ps.labels.find(entry->second);
            n = it == ps.labels.end() ? nullptr : &node(it->second);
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
    void spendWork(std::size_t n)
    {
        if (n > work) {
            used += work;
            work = 0;
            fail(QStringLiteral("The 3DMF text has too many elements to draw."));
        }
        work -= n;
        used += n;
    }

    static double checked(double v)
    {
        if (!std::isfinite(v) || std::fabs(v) > Reader3DMF::kMaxMagnitude)
            fail(QStringLiteral("The 3DMF text holds a number that is not finite or too large."));
        return v;
    }

    static void need(const Node& n, std::size_t count, const char* what)
    {
        if (n.nums.size() < count)
            fail(QStringLiteral("A %1 of the 3DMF text has too few values.").arg(QLatin1String(what)));
    }

    static std::size_t count(const Node& n, std::size_t at, std::size_t available)
    {
        return countOf(n.nums[at], available);
    }

    static std::size_t countOf(double value, std::size_t available)
    {
        const double v = checked(value);
        if (v < 0 || v != std::floor(v) || v > double(Reader3DMF::kMaxCount) || v > double(available))
            fail(QStringLiteral("The 3DMF text holds a bad count."));
        return std::size_t(v);
    }

    static Vector3D vec(const Node& n, std::size_t at)
    {
        return {checked(n.nums[at]), checked(n.nums[at + 1]), checked(n.nums[at + 2])};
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
            const bool inPlace = c.node >= 0 && &node(c.node) == n;
            if (n->kind == Kind::BeginGroup && !inPlace) {
                group(*n, s, level);
            } else if (n->kind == Kind::BeginGroup) {
                stack.push_back(s);
                // The group object inside may carry attributes for the whole group.
                for (const Child& k : n->kids)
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
        for (const Child& k : n.kids)
            if (const Node* kn = resolve(k, depth + 1))
                item(*kn, {}, local, depth + 1);
        const std::vector<Child>& list = n.membersOf < 0 ? ps.top : node(n.membersOf).kids;
        if (n.membersBegin <= n.membersEnd && n.membersEnd <= list.size())
            sequence(std::span<const Child>(list).subspan(n.membersBegin, n.membersEnd - n.membersBegin), local,
                     depth + 1);
    }

    // The objects of kids from `from` on that stand for something (each reached once).
    std::vector<const Node*> resolveAll(const std::vector<Child>& kids, std::size_t from, int depth)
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
        return colorOf(resolveAll(n.kids, 0, depth + 1), depth + 1);
    }

    static QColor diffuse(const Node& n)
    {
        need(n, 3, "DiffuseColor");
        auto unit = [](double v) { return std::clamp(checked(v), 0.0, 1.0); };
        return QColor::fromRgbF(float(unit(n.nums[0])), float(unit(n.nums[1])),
                                float(unit(n.nums[2])));
    }

    // One object in a sequence, at nesting level depth. extras are the other children of its
    // container (attribute arrays of a TriMesh).
    void item(const Node& n, const std::vector<const Node*>& extras, State& s, int depth)
    {
        switch (n.kind) {
        case Kind::Container: {
            if (n.kids.empty())
                return;
            const Node* main = resolve(n.kids.front(), depth + 1);
            if (!main)
                return;
            const std::vector<const Node*> more = resolveAll(n.kids, 1, depth + 1);
            if (main->kind == Kind::AttributeSet
                || (main->kind == Kind::Group && main->kids.empty())) {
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
            sequence(n.kids, s, depth + 1);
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
            const double axis = checked(n.nums[0]);
            const double angle = checked(n.nums[1]);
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
            const double angle = checked(n.nums[6]);
            s.xform = s.xform * Matrix4::Translation(origin)
                      * Matrix4::Rotation(Quaternion::FromAxisAngle(axis, angle))
                      * Matrix4::Translation(-origin);
            return;
        }
        case Kind::RotateAboutPoint: {
            need(n, 5, "RotateAboutPoint");
            const double axis = checked(n.nums[0]);
            const double angle = checked(n.nums[1]);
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
            const Quaternion q(checked(n.nums[0]), checked(n.nums[1]), checked(n.nums[2]),
                               checked(n.nums[3]));
            s.xform = s.xform * Matrix4::Rotation(q);
            return;
        }
        case Kind::Matrix: {
            need(n, 16, "Matrix");
            // Written for row vectors (translation in the last row): our matrix is its transpose.
            Matrix4 m;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    m.m[c][r] = checked(n.nums[std::size_t(r * 4 + c)]);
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
            const std::size_t k = count(n, 0, (n.nums.size() - 1) / 3);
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

    // The mesh of a colour (or of no colour), made when the colour first appears. A look-up is
    // one step however many colours came before.
    Bucket& bucketFor(const std::optional<QColor>& color)
    {
        spendWork(1);
        const std::uint64_t key = color ? std::uint64_t(color->rgba()) : std::uint64_t(1) << 32;
        const auto [it, made] = bucketOfColor.try_emplace(key, buckets.size());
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
        if (container.kind != Kind::Container || container.kids.empty())
            return nullptr;
        const Node* head = resolve(container.kids.front(), depth + 1);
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
        const bool include = list->nums[1] == 1.0;
        const std::size_t nIndices = count(*list, 2, list->nums.size() - 3);
        const std::size_t moreSets = holder ? holder->kids.size() - 1 : 0;
        spendWork(elements + nIndices + list->kids.size() + moreSets);
        std::vector<bool> listed(elements, false);
        for (std::size_t i = 0; i < nIndices; ++i) {
            const double v = checked(list->nums[3 + i]);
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
        readSets(list->kids, holder ? depth + 2 : depth + 1);
        if (holder)
            readSets(std::span<const Child>(holder->kids).subspan(1), depth + 1);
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
        const std::size_t nc = count(n, at++, n.nums.size());
        spendWork(nc);
        std::vector<std::vector<Vector3D>> contours(nc);
        std::size_t total = 0;
        for (std::size_t c = 0; c < nc; ++c) {
            need(n, at + 1, "GeneralPolygon");
            // The points that follow the count bound it (the count itself is no point).
            const std::size_t k = count(n, at, (n.nums.size() - at - 1) / 3);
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
    int capsOf(const Node& n, const std::vector<const Node*>& extras, int depth)
    {
        std::vector<const Node*> all = extras;
        for (const Child& k : n.kids)
            if (const Node* kn = resolve(k, depth + 1))
                all.push_back(kn);
        int caps = 0;
        for (const Node* c : all)
            if (c->kind == Kind::Caps)
                for (double v : c->nums)
                    if (v == 1.0 || v == 2.0 || v == 4.0)
                        caps |= int(v);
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
            if (!n.nums.empty()) {
                need(n, 9, "Disk");
                major = vec(n, 0);
                minor = vec(n, 3);
                origin = vec(n, 6);
            }
        } else if (!n.nums.empty()) {
            need(n, n.kind == Kind::Torus ? 13 : 12, "quadric");
            orientation = vec(n, 0);
            major = vec(n, 3);
            minor = vec(n, 6);
            origin = vec(n, 9);
            if (n.kind == Kind::Torus)
                ratio = checked(n.nums[12]);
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
        if (!n.nums.empty()) {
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
        const std::size_t nv = count(n, at++, (n.nums.size() - 1) / 3);
        countPoints(nv);
        std::vector<Vector3D> verts;
        verts.reserve(nv);
        for (std::size_t i = 0; i < nv; ++i, at += 3)
            verts.push_back(vec(n, at));
        need(n, at + 2, "Mesh");
        const std::size_t nf = count(n, at++, n.nums.size());
        const std::size_t nc = count(n, at++, n.nums.size());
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
            const double kv = checked(n.nums[at++]);
            const bool hole = kv < 0;
            const std::size_t k = countOf(std::fabs(kv), n.nums.size() - at);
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
        const std::size_t avail = n.nums.size();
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
        for (const Child& k : n.kids)
            if (const Node* kn = resolve(k, depth + 1))
                arrays.push_back(kn);
        for (const Node* a : arrays)
            if (a->kind == Kind::AttributeArray) {
                spendWork(a->nums.size() + nt);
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
    static void attributeColors(const Node& a, std::size_t nt, std::size_t np,
                                const std::vector<std::array<std::uint32_t, 3>>& tris,
                                std::vector<QColor>& out)
    {
        if (a.nums.size() < 5 || a.nums[0] != 5.0)
            return;
        const double where = a.nums[2];
        if (where != 0.0 && where != 2.0)
            return;
        const std::size_t elements = where == 0.0 ? nt : np;
        std::size_t at = 5;
        const std::size_t rest = a.nums.size() - 5;
        if (rest == elements * 4)
            at += elements; // use flags first
        else if (rest != elements * 3)
            return;         // not a colour array we understand
        auto unit = [](double v) { return std::clamp(checked(v), 0.0, 1.0); };
        std::vector<Vector3D> cols(elements);
        for (std::size_t i = 0; i < elements; ++i, at += 3)
            cols[i] = {unit(a.nums[at]), unit(a.nums[at + 1]), unit(a.nums[at + 2])};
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
        Parser parser(text);
        parser.parseAll();
        Evaluator eval(parser, maxWork, r.Work);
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
    }
    return r;
}

} // namespace scene3d
