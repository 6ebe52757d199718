#include "shared/SaveQuestions.h"

#include <QCoreApplication>

namespace ZylAction {

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("SaveQuestions", text);
}
} // namespace

bool AskSaveDespiteUnmappable(const QString& unmappable)
{
    using Answer = platform::MessageService::Answer;
    const Answer answer = platform::Services::Messages().AskWithDefault(
        Tr("Some characters cannot be saved in Shift-JIS: %1").arg(unmappable),
        Tr("They will be written as \u201c?\u201d."), Tr("Save Anyway"), Tr("Cancel"), QString(), Answer::Cancel);
    return answer == Answer::Action;
}

platform::MessageService::Answer AskSaveChanges(const QString& documentName)
{
    return platform::Services::Messages().Ask(
        Tr("Do you want to save the changes you made to \u201c%1\u201d?").arg(documentName),
        Tr("Your changes will be lost if you don't save them."), Tr("Save"), Tr("Cancel"), Tr("Don't Save"));
}

} // namespace ZylAction
