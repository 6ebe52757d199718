#pragma once
#include <QString>

namespace platform {

// The localized-string lookup: a key ("Owner.kName"), the built-in English text and a language
// code ("ja", "de"; empty means the user's language) give the translation, else the English text.
// Translations are optional tables in Resources/Localization/<language>.txt, one entry a line:
// the key, a TAB, the text ("\n" in the text stands for a line break). Lines starting with # are comments.
class LocalizedText {
public:
    static QString Lookup(const QString& key, const QString& english, const QString& language = QString());

    // The user's language code ("en" when the locale gives none). ZYL_LANGUAGE overrides it.
    static QString UserLanguage();

    // Forgets the loaded tables (after the Resources folder changed, and in tests).
    static void ClearCache();
};

// Short form used throughout: Localized("ZylAction.kBnLeft", "Left").
inline QString Localized(const QString& key, const QString& english, const QString& language = QString())
{
    return LocalizedText::Lookup(key, english, language);
}

} // namespace platform
