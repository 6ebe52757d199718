#pragma once
// Small 3DMF texts that ask the reader for a great deal of work: the forms its work budget must
// end early, at any scale. Shared by the reader's tests (scaled down) and its benchmarks (at the
// sizes found in the field), and by the start-up benchmark that uses one as the floor model.

#include <QByteArray>

#include <cmath>

namespace testsupport {

inline const QByteArray kCostly3DMFHeader = "3DMetafile ( 1 6 Normal tableofcontents0> )\n";

// One triangle drawn in `colours` colours of its own (each a mesh of its own), each colour
// `rounds` times, the colours in turn.
inline QByteArray TriangleInManyColours(int colours, int rounds = 1)
{
    QByteArray text = kCostly3DMFHeader + "t: Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    text.reserve(text.size() + qsizetype(colours) * rounds * 40);
    for (int i = 0; i < colours * rounds; ++i) {
        const int c = i % colours;
        const int r = c % 256, g = (c / 256) % 256, b = (c / 65536) % 256;
        text += "DiffuseColor ( " + QByteArray::number(r / 255.0, 'g', 4) + ' '
                + QByteArray::number(g / 255.0, 'g', 4) + ' ' + QByteArray::number(b / 255.0, 'g', 4)
                + " ) t>\n";
    }
    return text;
}

// An object named `name` whose text is `head` followed by `count` zeros (empty contours, empty
// faces), drawn where it stands and by `references` references.
inline QByteArray EmptiesDrawnOften(const QByteArray& name, const QByteArray& head, int count, int references)
{
    QByteArray text = kCostly3DMFHeader + name + ": " + head;
    text += QByteArray("0 ").repeated(count);
    text += ")\n";
    text += (name + ">\n").repeated(references);
    return text;
}

// A GeneralPolygon of `contours` empty contours, drawn where it stands and by `references`
// references.
inline QByteArray EmptyContoursDrawnOften(int contours, int references)
{
    return EmptiesDrawnOften("p", "GeneralPolygon ( " + QByteArray::number(contours) + ' ', contours, references);
}

// A Mesh without vertices of `faces` empty faces, drawn where it stands and by `references`
// references.
inline QByteArray EmptyFacesDrawnOften(int faces, int references)
{
    return EmptiesDrawnOften("m", "Mesh ( 0 " + QByteArray::number(faces) + " 0 ", faces, references);
}

// A triangle beside `references` references to a container headed by a vertex attribute set
// list of `listObjects` objects.
inline QByteArray SetListBesideManyReferences(int references, int listObjects)
{
    QByteArray text = kCostly3DMFHeader + "c: Container ( VertexAttributeSetList ( "
                      + QByteArray::number(listObjects) + " Exclude 0 ) ";
    text += QByteArray("s> ").repeated(listObjects);
    text += ")\ns: AttributeSet ( )\nContainer ( Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    text += QByteArray("c> ").repeated(references);
    text += ")\n";
    return text;
}

// A concave star of `points` points (cut into ears, which looks at its points again and again),
// drawn where it stands and by `references` references.
inline QByteArray ConcaveStarDrawnOften(int points, int references)
{
    QByteArray text = kCostly3DMFHeader + "p: GeneralPolygon ( 1 " + QByteArray::number(points) + '\n';
    for (int i = 0; i < points; ++i) {
        const double angle = 6.283185307179586 * i / points, radius = i % 2 ? 1.0 : 0.3;
        text += QByteArray::number(radius * std::cos(angle), 'g', 9) + ' '
                + QByteArray::number(radius * std::sin(angle), 'g', 9) + " 0\n";
    }
    text += ")\n";
    text += QByteArray("p>\n").repeated(references);
    return text;
}

// At least `bytes` of plain triangles, each on a line of its own, in a group.
inline QByteArray PlainTriangles(qsizetype bytes)
{
    QByteArray text = kCostly3DMFHeader + "BeginGroup ( DisplayGroup ( ) )\n";
    text.reserve(bytes + 256);
    for (int i = 0; text.size() < bytes; ++i) {
        const QByteArray x = QByteArray::number(i % 1000), y = QByteArray::number(i / 1000);
        text += "Triangle ( " + x + ' ' + y + " 0 " + x + ".5 " + y + " 0.25 " + x + ' ' + y + ".5 0.125 )\n";
    }
    text += "EndGroup ( )\n";
    return text;
}

// A Cylinder beside `references` references to a Caps object of `words` words ("Top"): the caps
// of a cylinder, named again and again.
inline QByteArray CapsNamedOften(int references, int words)
{
    QByteArray text = kCostly3DMFHeader + "c: Caps ( ";
    text += QByteArray("Top ").repeated(words);
    text += ")\nContainer ( Cylinder ( )\n";
    text += QByteArray("c> ").repeated(references);
    text += ")\n";
    return text;
}

// A triangle labelled with a name of `nameLength` letters, drawn by a group that names it and
// that `references` references draw; through the table of contents (`Reference ( 1 )`) when
// `byNumber`.
inline QByteArray LongNameDrawnOften(int nameLength, int references, bool byNumber = false)
{
    const QByteArray name = QByteArray(nameLength, 'n');
    QByteArray text = kCostly3DMFHeader;
    text += name + ": Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    if (byNumber)
        text += "TableOfContents ( 0 1 1 0 12 1 1 " + name + "> 1 )\ng: DisplayGroup ( Reference ( 1 ) )\n";
    else
        text += "g: DisplayGroup ( " + name + "> )\n";
    text += QByteArray("g>\n").repeated(references);
    return text;
}

// `labels` labelled triangles named `prefix` and a number, and `references` references to them
// in turn.
inline QByteArray ManyLabelsManyReferences(int labels, int references, const QByteArray& prefix = "t")
{
    QByteArray text = kCostly3DMFHeader;
    for (int i = 0; i < labels; ++i)
        text += prefix + QByteArray::number(i) + ": Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    for (int i = 0; i < references; ++i)
        text += prefix + QByteArray::number(i % labels) + "> ";
    text += '\n';
    return text;
}

// `objects` of the smallest objects ("a()"), at the top level or inside an object the reader
// does not know.
inline QByteArray SmallestObjects(int objects, bool insideUnknown = false)
{
    QByteArray text = kCostly3DMFHeader + "Triangle ( 0 0 0 1 0 0 0 1 0 )\n";
    if (insideUnknown)
        text += "Unknown ( ";
    text += QByteArray("a()").repeated(objects);
    if (insideUnknown)
        text += " )";
    text += '\n';
    return text;
}

// `numbers` numbers inside an object the reader does not know.
inline QByteArray NumbersInsideUnknown(int numbers)
{
    QByteArray text = kCostly3DMFHeader + "Triangle ( 0 0 0 1 0 0 0 1 0 )\nUnknown ( ";
    text += QByteArray("0 ").repeated(numbers);
    text += ")\n";
    return text;
}

// A ring of `points` points around `holes` triangular holes (a GeneralPolygon, cut into ears
// with every hole joined to the ring), drawn where it stands and by `references` references.
inline QByteArray RingWithHolesDrawnOften(int points, int holes, int references)
{
    QByteArray text = kCostly3DMFHeader + "p: GeneralPolygon ( " + QByteArray::number(holes + 1) + '\n'
                      + QByteArray::number(points) + '\n';
    const double radius = 1000.0;
    for (int i = 0; i < points; ++i) {
        const double angle = 6.283185307179586 * i / points;
        text += QByteArray::number(radius * std::cos(angle), 'g', 12) + ' '
                + QByteArray::number(radius * std::sin(angle), 'g', 12) + " 0\n";
    }
    // The holes on a grid well inside the ring, each a small clockwise triangle.
    const int side = int(std::ceil(std::sqrt(double(holes))));
    for (int h = 0; h < holes; ++h) {
        const double x = -500.0 + 1000.0 * (h % side) / side, y = -500.0 + 1000.0 * (h / side) / side;
        text += "3 " + QByteArray::number(x) + ' ' + QByteArray::number(y) + " 0 " + QByteArray::number(x)
                + ' ' + QByteArray::number(y + 5) + " 0 " + QByteArray::number(x + 5) + ' '
                + QByteArray::number(y) + " 0\n";
    }
    text += ")\n";
    text += QByteArray("p>\n").repeated(references);
    return text;
}

// An attribute set list of `indices` indices beside a triangle, drawn where it stands and by
// `references` references.
inline QByteArray SetListIndicesDrawnOften(int indices, int references)
{
    QByteArray text = kCostly3DMFHeader + "t: Container ( Triangle ( 0 0 0 1 0 0 0 1 0 )\nVertexAttributeSetList ( 3 Include "
                      + QByteArray::number(indices) + ' ';
    text += QByteArray("7 ").repeated(indices);
    text += ") )\n";
    text += QByteArray("t>\n").repeated(references);
    return text;
}

} // namespace testsupport
