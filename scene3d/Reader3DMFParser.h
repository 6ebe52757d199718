#pragma once
// The objects of a 3DMF text, as the reader walks them: one arena of objects (`Node`), their
// numbers and the objects each holds in two flat arrays, labels and references resolved to
// objects once, when the whole text is read. Reading charges the work budget as it goes (each
// object, number, word and reference), so a text past the budget ends early with a message,
// wherever it stands, also inside an object the reader does not know.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace scene3d::reader3dmf {

// Object kinds the reader knows. Everything else is skipped (its parentheses still have to
// balance).
enum class Kind : std::uint8_t {
    Unknown, Header, Container, BeginGroup, EndGroup, Group, AttributeSet, DiffuseColor,
    Triangle, Polygon, Box, Mesh, TriMesh, AttributeArray, Translate, Scale, Rotate,
    RotateAboutAxis, RotateAboutPoint, QuaternionX, Matrix, Reference, TableOfContents,
    GeneralPolygon, Ellipsoid, Torus, Cone, Cylinder, Disk, Caps, VertexAttributeSetList,
    FaceAttributeSetList
};

struct ReadError {
    QString message;
};

// A budget of work: every element a read makes or walks draws on it as the work is done; past
// it the read ends with the budget's message. A read has two: one for reading the text into
// objects, one for drawing them.
class WorkBudget {
public:
    WorkBudget(std::size_t limit, std::size_t& used, QString message)
        : mLimit(limit), mLeft(limit), mUsed(used), mMessage(std::move(message)) {}
    // What was spent goes to `used` when the read ends, also through a message.
    ~WorkBudget() { mUsed += mLimit - mLeft; }
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;
    void Spend(std::size_t n)
    {
        if (n > mLeft)
            Exhaust();
        mLeft -= n;
    }
    std::size_t Left() const { return mLeft; }

private:
    [[noreturn]] void Exhaust();
    std::size_t mLimit;
    std::size_t mLeft;
    std::size_t& mUsed;
    QString mMessage;
};

// An object where it stands in a list: the object itself, or a reference to one ("name>"),
// which may stand for nothing.
class Child {
public:
    Child() = default; // a reference to nothing
    static Child Here(int node) { return Child(node); }
    static Child ReferenceTo(int node) { return Child(node < 0 ? kNothing : -2 - node); }
    bool IsReference() const { return mCode < 0; }
    // The object it stands for, -1 for nothing.
    int Node() const { return mCode >= 0 ? mCode : (mCode == kNothing ? -1 : -2 - mCode); }

private:
    friend class Parser3DMF;
    static constexpr std::int32_t kNothing = -1;
    explicit Child(std::int32_t code) : mCode(code) {}
    std::int32_t mCode = kNothing;
};

struct Node {
    Kind kind = Kind::Unknown;
    // Its numbers (words that are not numbers are kept as NaN; a Caps object keeps the one
    // number of its end bits) and the objects it holds, in the parser's arrays.
    std::uint32_t numsBegin = 0, numsCount = 0;
    std::uint32_t kidsBegin = 0, kidsCount = 0;
    // A BeginGroup: what the group holds, the objects after it up to its EndGroup in the list
    // of `membersOf` (a node index, or -1 for the top level), [membersBegin, membersEnd).
    std::int32_t membersOf = -1;
    std::uint32_t membersBegin = 0, membersEnd = 0;
    // A "Reference ( n )": the object that entry n of the table of contents names, -1 for none.
    std::int32_t target = -1;
};

class Parser3DMF {
public:
    // What one object costs of the budget as it is read (a number, a word or a reference costs
    // one): its node, its kind and its place in a list. A text holds at most a sixteenth of the
    // budget in objects, however small they are written.
    static constexpr std::size_t kObjectWork = 16;

    // Reads the whole text into objects, or throws ReadError.
    Parser3DMF(const QByteArray& text, WorkBudget& budget);

    const Node& node(int i) const { return mNodes[std::size_t(i)]; }
    std::span<const double> nums(const Node& n) const { return {mNums.data() + n.numsBegin, n.numsCount}; }
    std::span<const Child> kids(const Node& n) const { return {mKids.data() + n.kidsBegin, n.kidsCount}; }
    std::span<const Child> top() const { return mTop; }

private:
    enum class Tok { End, Open, Close, Word, Number, Label, Ref, String, Raw };

    [[noreturn]] static void fail(const QString& m) { throw ReadError{m}; }

    Tok next();
    Tok peek();
    void skipSpaceAndComments();
    static bool isRawData(std::string_view t);
    static bool isIdentifier(std::string_view t);
    static double parseNumber(std::string_view t);
    static double wordValue(std::string_view w);
    void parseContent(int node, int depth);
    void close(int node, std::size_t numsMark, std::size_t kidsMark);
    void resolveNames();
    void findGroupMembers(std::span<const Child> list, int owner);

    const char* p;
    const char* end;
    WorkBudget& mBudget;
    Tok tok = Tok::End;
    std::string_view text;
    double number = 0.0;
    bool peeked = false;

    std::vector<Node> mNodes;
    std::vector<double> mNums;
    std::vector<Child> mKids;
    std::vector<Child> mTop;
    // While reading: the numbers and objects of the objects still open, innermost last.
    std::vector<double> mOpenNums;
    std::vector<Child> mOpenKids;
    // Labels in the order read (the first of a name counts), the names of references (a
    // reference's Child holds its index here until the names are resolved), the entries of
    // tables of contents (a number and the index of its reference's name).
    std::vector<std::pair<std::string_view, int>> mLabels;
    std::vector<std::string_view> mRefNames;
    std::vector<std::pair<double, std::size_t>> mToc;
};

} // namespace scene3d::reader3dmf
