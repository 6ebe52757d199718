#include "widgets/AboutLayout.h"

#include "widgets/AboutTexts.h"
#include "widgets/PictureCanvas.h"
#include "platform/ControlTable.h"

#include <QLabel>
#include <QPalette>

namespace AboutLayout {

void RegisterKinds(platform::ControlTable& table)
{
    table.RegisterKind(QStringLiteral("Label"), [](QWidget* parent, const platform::ControlSpec& row) {
        const QVariantMap& p = row.properties;
        auto* label = new QLabel(AboutTexts::ForLabel(p.value(QStringLiteral("caption")).toString()), parent);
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

} // namespace AboutLayout

platform::ControlSpec AboutLayout::Label(const char* name, int left, int top, int width, int height,
                                         const QString& caption, int fontSize, const char* alignment, bool opaque)
{
    QVariantMap properties{{QStringLiteral("caption"), caption},
                           {QStringLiteral("fontSize"), fontSize},
                           {QStringLiteral("bold"), true},
                           {QStringLiteral("alignment"), QString::fromLatin1(alignment)}};
    if (opaque)
        properties.insert(QStringLiteral("opaque"), true);
    return {QString::fromLatin1(name), -1, QStringLiteral("Label"), left, top, width, height, properties};
}

platform::ControlSpec AboutLayout::Canvas(const char* name, int left, int top, int width, int height)
{
    return {QString::fromLatin1(name), -1, QStringLiteral("Canvas"), left, top, width, height, {}};
}
