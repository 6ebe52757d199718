#include "shared/SaveQuestions.h"

#include <QCoreApplication>
#include <QStringList>

namespace ZylAction {

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("SaveQuestions", text);
}
} // namespace

bool AskSaveDespiteUnmappable(const QString& unmappable, const QList<TextEncoding::LookAlike>& lookAlikes)
{
    QStringList pairs;
    for (const TextEncoding::LookAlike& lookAlike : lookAlikes)
        pairs.append(Tr("%1 as %2").arg(QChar(lookAlike.character), QChar(lookAlike.readsAs)));
    QStringList message;
    if (!unmappable.isEmpty())
        message.append(Tr("Some characters cannot be saved in Shift-JIS: %1").arg(unmappable));
    if (!pairs.isEmpty())
        message.append(Tr("Some characters will be saved as their nearest Shift-JIS character: %1")
                           .arg(pairs.join(QStringLiteral(", "))));
    const QString explanation =
        pairs.isEmpty()        ? Tr("They will be written as \u201c?\u201d.")
        : unmappable.isEmpty() ? Tr("When the file is opened again, they will read as that character.")
                               : Tr("Those that cannot be saved will be written as \u201c?\u201d; the others will read as their "
                                    "nearest character when the file is opened again.");
    using Answer = platform::MessageService::Answer;
    const Answer answer = platform::Services::Messages().AskWithDefault(
        message.join(QLatin1Char('\n')), explanation, Tr("Save Anyway"), Tr("Cancel"), QString(),
        Answer::Cancel);
    return answer == Answer::Action;
}

platform::MessageService::Answer AskSaveChanges(const QString& documentName)
{
    return platform::Services::Messages().Ask(
        Tr("Do you want to save the changes you made to \u201c%1\u201d?").arg(documentName),
        Tr("Your changes will be lost if you don't save them."), Tr("Save"), Tr("Cancel"), Tr("Don't Save"));
}

} // namespace ZylAction
