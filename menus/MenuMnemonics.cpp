/*
 * Picks Alt-key letters for the captions of one menu level and converts captions to and from Qt's
 * ampersand form. AssignMnemonics walks the captions with one shared set of taken letters, so the
 * result depends on their order: adding an entry can move the letters of those after it.
 */
#include "menus/MenuMnemonics.h"

#include <QSet>

namespace menus {

namespace {

bool IsKeyCharacter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// The position in the caption of its mnemonic, -1 for none; takes the character.
int ChooseMnemonic(const QString& caption, QSet<QChar>& taken)
{
    // Word starts first, then any other character.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            if (!IsKeyCharacter(c))
                continue;
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if (pass == 0 && !wordStart)
                continue;
            // Lower case in the set makes the choice case-blind. After Cut takes c, Copy finds no
            // free word start in the first pass and gets o in the second: C&opy.
            const QChar key = c.toLower();
            if (taken.contains(key))
                continue;
            taken.insert(key);
            return i;
        }
    }
    return -1;
}

} // namespace

QStringList AssignMnemonics(const QStringList& captions)
{
    QStringList result;
    result.reserve(captions.size());
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        if (caption.isEmpty() || caption == QLatin1String("-")) {
            result.append(QString());
            continue;
        }
        const int at = ChooseMnemonic(caption, taken);
        QString shown;
        shown.reserve(caption.size() + 4);
        for (int i = 0; i < caption.size(); ++i) {
            // The marker goes in before the doubling, so R&D with r already taken becomes R&&&D.
            if (i == at)
                shown += QLatin1Char('&');
            if (caption[i] == QLatin1Char('&'))
                shown += QLatin1Char('&');
            shown += caption[i];
        }
        result.append(shown);
    }
    return result;
}

QString PlainCaption(const QString& qtCaption)
{
    QString plain;
    plain.reserve(qtCaption.size());
    for (int i = 0; i < qtCaption.size(); ++i) {
        if (qtCaption[i] == QLatin1Char('&') && i + 1 < qtCaption.size())
            ++i; // "&x" shows x, "&&" shows &
        plain += qtCaption[i];
    }
    return plain;
}

} // namespace menus
