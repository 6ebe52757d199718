#include "scene3d/Reader3DMFParser.h"

#include "scene3d/Reader3DMF.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace scene3d::reader3dmf {

void WorkBudget::Exhaust()
{
    mLeft = 0;
    throw ReadError{mMessage};
}

namespace {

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

bool isDelimiter(unsigned char c)
{
    return c <= ' ' || c == '(' || c == ')' || c == '"' || c == '#';
}

} // namespace

Parser3DMF::Parser3DMF(const QByteArray& text, WorkBudget& budget)
    : p(text.constData()), end(text.constData() + text.size()), mBudget(budget)
{
    // Room for the numbers of a text of numbers written with a few digits (untouched room costs
    // no memory); the arrays grow past it where a text holds more.
    mNums.reserve(std::size_t(text.size()) / 8 + 16);
    mOpenNums.reserve(64);
    parseContent(-1, 0);
    mOpenNums = {};
    mOpenKids = {};
    resolveNames();
    for (std::size_t i = 0; i < mNodes.size(); ++i)
        findGroupMembers(kids(mNodes[i]), int(i));
    findGroupMembers(mTop, -1);
}

// Gives each BeginGroup of the list the objects it holds: those after it up to its own EndGroup
// (nested pairs included), or to the end of the list when it has none. A group that is drawn
// where it stands is read in sequence; these ranges serve a reference to it.
void Parser3DMF::findGroupMembers(std::span<const Child> list, int owner)
{
    std::vector<std::size_t> open;
    auto close = [&](std::size_t to) {
        Node& group = mNodes[std::size_t(list[open.back()].Node())];
        group.membersOf = owner;
        group.membersBegin = std::uint32_t(open.back() + 1);
        group.membersEnd = std::uint32_t(to);
        open.pop_back();
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsReference())
            continue;
        const Kind kind = mNodes[std::size_t(list[i].Node())].kind;
        if (kind == Kind::BeginGroup)
            open.push_back(i);
        else if (kind == Kind::EndGroup && !open.empty())
            close(i);
    }
    while (!open.empty())
        close(list.size());
}

// Each reference's name becomes the object of its label, once: the labels are sorted by name
// (the first of a name counts) and every name is found by bisection, so a look-up costs the
// same whatever the names are, and the walk never looks at a name again.
void Parser3DMF::resolveNames()
{
    std::stable_sort(mLabels.begin(), mLabels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mLabels.erase(std::unique(mLabels.begin(), mLabels.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  mLabels.end());
    auto labelled = [&](std::string_view name) {
        const auto it = std::lower_bound(mLabels.begin(), mLabels.end(), name,
                                         [](const auto& l, std::string_view n) { return l.first < n; });
        return it != mLabels.end() && it->first == name ? it->second : -1;
    };
    std::vector<std::int32_t> target(mRefNames.size());
    for (std::size_t i = 0; i < mRefNames.size(); ++i)
        target[i] = labelled(mRefNames[i]);
    mRefNames = {};
    mLabels = {};
    auto patch = [&](Child& c) {
        if (c.IsReference())
            c = Child::ReferenceTo(target[std::size_t(-2 - c.mCode)]);
    };
    for (Child& c : mKids)
        patch(c);
    for (Child& c : mTop)
        patch(c);

    // "Reference ( n )" stands for the object that entry n of a table of contents names (the
    // first entry of a number counts).
    std::stable_sort(mToc.begin(), mToc.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (Node& n : mNodes) {
        if (n.kind != Kind::Reference || n.numsCount == 0)
            continue;
        const double wanted = mNums[n.numsBegin];
        const auto it = std::lower_bound(mToc.begin(), mToc.end(), wanted,
                                         [](const auto& e, double v) { return e.first < v; });
        if (it != mToc.end() && it->first == wanted)
            n.target = target[it->second];
    }
    mToc = {};
}

[[gnu::always_inline]] inline void Parser3DMF::skipSpaceAndComments()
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

Parser3DMF::Tok Parser3DMF::next()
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
[[gnu::always_inline]] inline bool Parser3DMF::isRawData(std::string_view t)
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

[[gnu::always_inline]] inline bool Parser3DMF::isIdentifier(std::string_view t)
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

double Parser3DMF::parseNumber(std::string_view t)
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

Parser3DMF::Tok Parser3DMF::peek()
{
    if (!peeked) {
        next();
        peeked = true;
    }
    return tok;
}

double Parser3DMF::wordValue(std::string_view w)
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

// Moves what the object read since the marks into its place in the arrays. A Caps object keeps
// only its end bits (Top 1, Bottom 2, Interior 4, joined), so that drawing it, however often,
// never walks its words again.
void Parser3DMF::close(int index, std::size_t numsMark, std::size_t kidsMark)
{
    Node& n = mNodes[std::size_t(index)];
    if (n.kind == Kind::Caps) {
        int bits = 0;
        for (std::size_t i = numsMark; i < mOpenNums.size(); ++i) {
            const double v = mOpenNums[i];
            if (v == 1.0 || v == 2.0 || v == 4.0)
                bits |= int(v);
        }
        mOpenNums.resize(numsMark);
        mOpenNums.push_back(double(bits));
    }
    n.numsBegin = std::uint32_t(mNums.size());
    n.numsCount = std::uint32_t(mOpenNums.size() - numsMark);
    mNums.insert(mNums.end(), mOpenNums.begin() + std::ptrdiff_t(numsMark), mOpenNums.end());
    mOpenNums.resize(numsMark);
    n.kidsBegin = std::uint32_t(mKids.size());
    n.kidsCount = std::uint32_t(mOpenKids.size() - kidsMark);
    mKids.insert(mKids.end(), mOpenKids.begin() + std::ptrdiff_t(kidsMark), mOpenKids.end());
    mOpenKids.resize(kidsMark);
}

// Reads the content of an object (or of the whole file when node is -1) up to its ')'.
void Parser3DMF::parseContent(int node, int depth)
{
    const std::size_t numsMark = mOpenNums.size();
    const std::size_t kidsMark = mOpenKids.size();
    std::vector<Child>& list = node < 0 ? mTop : mOpenKids;
    const Kind kind = node >= 0 ? mNodes[std::size_t(node)].kind : Kind::Unknown;
    const bool isToc = kind == Kind::TableOfContents;
    // The numbers of an object the walk never reads are counted and let go.
    const bool keepNumbers = node >= 0 && kind != Kind::Unknown && kind != Kind::Header && !isToc;
    std::string_view pendingLabel;
    bool afterNumber = false; // the token before was a number (a reference's number)
    double lastNumber = 0;
    for (;;) {
        const Tok t = next();
        const bool wasNumber = afterNumber;
        afterNumber = t == Tok::Number;
        switch (t) {
        case Tok::End:
            if (node >= 0)
                fail(QStringLiteral("The 3DMF text is cut short (a '(' is not closed)."));
            return;
        case Tok::Close:
            if (node < 0)
                fail(QStringLiteral("The 3DMF text has a ')' without its '('."));
            close(node, numsMark, kidsMark);
            return;
        case Tok::Open:
            fail(QStringLiteral("The 3DMF text has a '(' without an object name."));
        case Tok::Label:
            pendingLabel = text;
            break;
        case Tok::Ref: {
            mBudget.Spend(1);
            const std::size_t name = mRefNames.size();
            mRefNames.push_back(text);
            // An entry of the table of contents: a reference number and its object.
            if (isToc && wasNumber)
                mToc.emplace_back(lastNumber, name);
            list.push_back(Child(-2 - std::int32_t(name)));
            break;
        }
        case Tok::String:
        case Tok::Raw:
            break;
        case Tok::Number:
            lastNumber = number;
            if (node >= 0) {
                mBudget.Spend(1);
                if (keepNumbers)
                    mOpenNums.push_back(number);
            }
            break;
        case Tok::Word: {
            const std::string_view word = text;
            if (peek() == Tok::Open) {
                next();
                // The new object lies inside `depth` others: 64 of them may enclose it.
                if (depth > Reader3DMF::kMaxDepth)
                    fail(QStringLiteral("The 3DMF text is nested too deeply."));
                mBudget.Spend(kObjectWork);
                if (mNodes.size() >= std::size_t(std::numeric_limits<std::int32_t>::max() / 2))
                    fail(QStringLiteral("The 3DMF text has too many objects."));
                const int index = int(mNodes.size());
                mNodes.push_back(Node{kindOf(word)});
                if (!pendingLabel.empty()) {
                    mLabels.emplace_back(pendingLabel, index);
                    pendingLabel = {};
                }
                parseContent(index, depth + 1);
                // Pushed after the content: the list of an open object lies on the shared stack.
                (node < 0 ? mTop : mOpenKids).push_back(Child::Here(index));
            } else if (node >= 0) {
                mBudget.Spend(1);
                if (keepNumbers)
                    mOpenNums.push_back(wordValue(word));
            }
            break;
        }
        }
    }
}

} // namespace scene3d::reader3dmf
