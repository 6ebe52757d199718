// The palette's localized texts, looked up at every use ("PositionWindow." and the name).
#include "palette/PositionWindow.h"

#include "platform/LocalizedText.h"

namespace {

// Builds the lookup key from the window prefix and the name, so "kReset" is looked up as
// "PositionWindow.kReset" with "Reset..." passed along as the English text. The name is read as
// Latin-1 and must stay plain ASCII, while the English text is read as UTF-8 and may hold other
// characters.
QString Text(const char* name, const char* english)
{
    return platform::Localized(QStringLiteral("PositionWindow.") + QLatin1String(name), QString::fromUtf8(english));
}

} // namespace

QString PositionWindow::kHasBracketColor() { return Text("kHasBracketColor", "Bracket Color"); }
QString PositionWindow::kSelectBracketColor() { return Text("kSelectBracketColor", "Select Bracket Color..."); }
QString PositionWindow::kReset() { return Text("kReset", "Reset..."); }
QString PositionWindow::kPositionInfoHelpTag()
{
    return Text("kPositionInfoHelpTag", "The Information of the body position is written in the editor...");
}
QString PositionWindow::kRotationInfoHelpTag()
{
    return Text("kRotationInfoHelpTag", "The Information of the body rotation is written in the editor...");
}
QString PositionWindow::kBracketColorInfoHelpTag()
{
    return Text("kBracketColorInfoHelpTag", "The Information of the bracket color is written in the editor...");
}
// The string given to Text() is part of the lookup key, so it has to match the stored key letter
// for letter; renaming the function alone does not alter the lookup.
QString PositionWindow::kRobotInitalStateWriteHelpTag()
{
    return Text("kRobotInitalStateWriteHelpTag", "Write as the initial state of the robot...");
}
QString PositionWindow::kTargetAllRobots() { return Text("kTargetAllRobots", "All Robots"); }
QString PositionWindow::kTargetAllRobotsHelpTag() { return Text("kTargetAllRobotsHelpTag", "Target all robots..."); }
QString PositionWindow::kBodyGroundingHelpTag() { return Text("kBodyGroundingHelpTag", "Body Grounding"); }
// Calls Localized() directly because its key begins with "ActionWindow.", a prefix Text() cannot
// produce.
QString PositionWindow::kRobotPosition()
{
    return platform::Localized(QStringLiteral("ActionWindow.kRobotPosition"), QStringLiteral("Body Setting..."));
}
