/*
 * Supplies the rows of a layout table and the widgets they turn into. Label and Canvas write a
 * kind string into each row that must match a name given in RegisterKinds, so the kinds have to be
 * registered before a table is built. FitLabel comes last, on a finished label whose text and
 * window size are final.
 */
#include "widgets/AboutLayout.h"

#include "widgets/AboutTexts.h"
#include "widgets/PictureCanvas.h"
#include "platform/ControlTable.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QSize>

#include <algorithm>
#include <QPalette>

namespace AboutLayout {

void RegisterKinds(platform::ControlTable& table)
{
    table.RegisterKind(QStringLiteral("Label"), [](QWidget* parent, const platform::ControlSpec& row) {
        const QVariantMap& p = row.properties;
        auto* label = new QLabel(AboutTexts::ForLabel(p.value(QStringLiteral("caption")).toString()), parent);
        // Plain text stops QLabel from guessing at markup, so a tag in a caption appears as typed.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const bool centred = p.value(QStringLiteral("alignment")).toString() == QLatin1String("center");
        label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(p.value(QStringLiteral("opaque"), false).toBool());
        return label;
    });
    table.RegisterKind(QStringLiteral("Canvas"), [](QWidget* parent, const platform::ControlSpec&) {
        return new PictureCanvas(parent);
    });
}

// Since the label may grow to its text, the fit test comes down to width <= roomRight and height
// <= roomBelow. A label at y 244 in a window 320 high has 76 pixels below: five lines spaced 14
// apart (70) fit, six (84) do not and the font shrinks. The label itself never gets smaller than
// it was.
void FitLabel(QLabel& label, const QSize& window)
{
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    QFont font = label.font();
    // A font set in points reports a pixelSize of -1, but the loop counts down in pixels, so the
    // real size is looked up first.
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    for (;;) {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line) + 1); // + 1: a fraction of a pixel
        const int height = static_cast<int>(lines.size()) * metrics.lineSpacing();
        const int roomRight = window.width() - label.x();
        const int roomBelow = window.height() - label.y();
        const bool fits = width <= std::min(std::max(label.width(), width), roomRight) &&
                          height <= std::min(std::max(label.height(), height), roomBelow);
        if (fits || font.pixelSize() <= 8) {
            label.setFont(font);
            label.resize(std::max(label.width(), std::min(width, roomRight)),
                         std::max(label.height(), std::min(height, roomBelow)));
            return;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
}

} // namespace AboutLayout

platform::ControlSpec AboutLayout::Label(const char* name, int left, int top, int width, int height,
                                         const QString& caption, int fontSize, const char* alignment, bool opaque)
{
    QVariantMap properties{{QStringLiteral("caption"), caption},
                           {QStringLiteral("fontSize"), fontSize},
                           {QStringLiteral("bold"), true},
                           {QStringLiteral("alignment"), QString::fromLatin1(alignment)}};
    // Left out when false: the factory reads a missing key as false.
    if (opaque)
        properties.insert(QStringLiteral("opaque"), true);
    return {QString::fromLatin1(name), -1, QStringLiteral("Label"), left, top, width, height, properties};
}

platform::ControlSpec AboutLayout::Canvas(const char* name, int left, int top, int width, int height)
{
    return {QString::fromLatin1(name), -1, QStringLiteral("Canvas"), left, top, width, height, {}};
}
