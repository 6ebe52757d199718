/*
 * Turns short argument lists into complete ControlSpec rows for the batch tables. Most makers put
 * their defaults into a map, let In add the parent, and let Merge lay the row's own properties on
 * top and complete the edge locks. The servo slider, servo label and copy button go through the
 * more general makers, so a change to Slider, Label or PictureButton reaches them too. The makers
 * keep no state, and a row depends only on its arguments.
 */
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

namespace {

// Every control of the main window layout has these unless its row says otherwise.
QVariantMap In(const char* parent, QVariantMap p)
{
    // A null or empty parent leaves the property out, which is how window-level rows are written.
    if (parent && *parent)
        p.insert(QStringLiteral("parent"), QString::fromLatin1(parent));
    return p;
}

// The row's own values over the maker's; a row that names any edge lock gets all four.
QVariantMap Merge(QVariantMap p, const QVariantMap& more)
{
    // Inserting replaces an existing key, so the row's value wins: a "value" of true from a row
    // overrides PictureButton's false.
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        p.insert(it.key(), it.value());
    static const char* const locks[] = {"lockLeft", "lockTop", "lockRight", "lockBottom"};
    bool anyLock = false;
    // The test is for the key and not its value, so a lock named as false also counts as named.
    for (const char* lock : locks)
        anyLock = anyLock || p.contains(QLatin1String(lock));
    // With kSpare, lockRight stays true and left, top and bottom are added as false. With
    // kSpareUnlocked no lock is named, so none is added.
    if (anyLock)
        for (const char* lock : locks)
            if (!p.contains(QLatin1String(lock)))
                p.insert(QLatin1String(lock), false);
    return p;
}

} // namespace

ControlSpec GroupBox(const char* name, const char* parent, int left, int top, int width, int height, int fontSize,
                     int tabIndex, const QString& caption, QVariantMap more)
{
    return {name, -1, "GroupBox", left, top, width, height,
            Merge(In(parent, {{"caption", caption}, {"bold", true}, {"fontSize", fontSize}, {"tabIndex", tabIndex}}),
                  more)};
}

// Takes no extra properties and so skips Merge: such a caption never carries edge locks.
ControlSpec PanelCaption(const char* name, const char* parent, int left, int top, int width, const QString& text,
                         int tabIndex)
{
    return {name, -1, "Label", left, top, width, 16,
            In(parent, {{"caption", text}, {"bold", true}, {"fontSize", 11}, {"align", 0}, {"textColor", 0x000000},
                        {"tabIndex", tabIndex}})};
}

ControlSpec Label(const char* name, int index, const char* parent, int left, int top, int width, int height,
                  const QString& text, int fontSize, int align, QVariantMap more)
{
    return {name, index, "Label", left, top, width, height,
            Merge(In(parent, {{"caption", text}, {"fontSize", fontSize}, {"align", align}}), more)};
}

// The servo number becomes the control index under the shared name ServoSLD, as the other servo
// makers do under their own names.
ControlSpec ServoSlider(int servo, const char* parent, int left, int top, int value, int tabIndex, QVariantMap more)
{
    // Zero is a real tab position, so only negative numbers mean none. Written into the row's own
    // map, the argument wins over a tabIndex already there.
    if (tabIndex >= 0)
        more.insert(QStringLiteral("tabIndex"), tabIndex);
    return Slider("Slider", "ServoSLD", servo, parent, left, top, kSliderWidth, kSliderHeight, 10, 190, value, more);
}

// Height comes before value and both are plain ints, so swapping them compiles unnoticed; 18, 93
// means 18 high, showing "93".
ControlSpec ServoLabel(int servo, const char* parent, int left, int top, int height, int value, int tabIndex,
                       QVariantMap more)
{
    if (tabIndex >= 0)
        more.insert(QStringLiteral("tabIndex"), tabIndex);
    // Set after the caller's properties arrive, so a row cannot choose another text colour.
    more.insert(QStringLiteral("textColor"), 0x000000);
    return Label("ServoST", servo, parent, left, top, 30, height, QString::number(value), 11, 2, more);
}

ControlSpec ServoCheck(int servo, const char* parent, int left, int top, int width, int height, const QString& caption,
                       bool checked, int tabIndex, QVariantMap more)
{
    QVariantMap p = In(parent, {{"caption", caption}, {"checked", checked}, {"fontSize", 11}});
    // Here the tab index joins the defaults, so one in the row's extra map would replace it,
    // unlike in ServoSlider.
    if (tabIndex >= 0)
        p.insert(QStringLiteral("tabIndex"), tabIndex);
    return {"ServoCB", servo, "CheckBox", left, top, width, height, Merge(p, more)};
}

ControlSpec ServoArrows(int servo, const char* parent, int left, int top, QVariantMap more)
{
    // The arrows get tab index 0 and no tab stop, so they need no place in the box's tab
    // numbering.
    return {"ServoLA", servo, "UpDownArrows", left, top, kArrowsWidth, kArrowsHeight,
            Merge(In(parent, {{"tabIndex", 0}, {"tabStop", false}}), more)};
}

ControlSpec Dot(const char* family, int index, const char* parent, int left, int top, int fill, int tabIndex,
                QVariantMap more)
{
    // The help tag is only a default: a row that passes its own helpTag replaces it through Merge.
    QVariantMap p = In(parent, {{"fillColor", fill}, {"borderColor", 0x000000}, {"borderWidth", 1},
                                {"helpTag", QStringLiteral("Reset")}});
    if (tabIndex >= 0)
        p.insert(QStringLiteral("tabIndex"), tabIndex);
    return {family, index, "Oval", left, top, kDotSize, kDotSize, Merge(p, more)};
}

ControlSpec PictureButton(const char* name, int index, const char* parent, int left, int top, int size,
                          const char* picture, QVariantMap more)
{
    QVariantMap p = In(parent, {{"over", true}, {"toggle", false}, {"value", false}});
    // A null picture leaves the property out, so no pictureName is there to resolve.
    if (picture)
        p.insert(QStringLiteral("pictureName"), QString::fromLatin1(picture));
    return {name, index, "PictureButton", left, top, size, size, Merge(p, more)};
}

// The help key comes before the picture, and both are C strings, so a swap would compile.
ControlSpec CopyButton(int index, const char* parent, int left, int top, const char* helpTagKey, const char* picture)
{
    // The tables pass keys with Japanese characters, which fromLatin1 would garble; hence fromUtf8
    // here.
    return PictureButton("LRCopyCB", index, parent, left, top, kCopyButtonSize, picture,
                         {{"helpTagKey", QString::fromUtf8(helpTagKey)}, {"tabIndex", 0}, {"tabStop", false}});
}

// Kind comes first, so one maker serves both "Slider" and "ScrollBar". The start value is not
// checked against the range; the caller must keep it inside.
ControlSpec Slider(const char* kind, const char* name, int index, const char* parent, int left, int top, int width,
                   int height, int minimum, int maximum, int value, QVariantMap more)
{
    return {name, index, kind, left, top, width, height,
            Merge(In(parent, {{"minimum", minimum}, {"maximum", maximum}, {"value", value}, {"lineStep", 1},
                              {"pageStep", 20}, {"liveScroll", true}}),
                  more)};
}

// Has no parent argument: a row inside a box names "parent" among its properties.
ControlSpec Plain(const char* name, int index, const char* kind, int left, int top, int width, int height,
                  QVariantMap properties)
{
    // With no defaults to override, Merge serves here only to complete the edge locks.
    return {name, index, kind, left, top, width, height, Merge({}, properties)};
}

ControlSpec TimerRow(const char* name, int mode, int period)
{
    // A timer has no place in the window, so its rectangle is all zeros and its map holds just
    // mode and period.
    return {QString::fromLatin1(name), -1, QStringLiteral("Timer"), 0, 0, 0, 0,
            {{QStringLiteral("mode"), mode}, {QStringLiteral("period"), period}}};
}

} // namespace ActionWindowLayout
