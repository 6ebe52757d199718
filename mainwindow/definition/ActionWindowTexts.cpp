// The 69 localized texts of the main window. Each read asks the lookup anew with the key
// "ActionWindow." and the name, the English default and the language ("" = the user's).
#include "mainwindow/definition/ActionWindow.h"

#include "platform/LocalizedText.h"

#include <QHash>

// The table of names and English defaults, built on the first call and returned by reference, so
// callers share one list. A new text needs a row here and an accessor below that passes the same
// name. Rows and accessors stand in the same order, which makes it easy to compare the two; the
// lookup itself does not depend on it.
const std::vector<ActionWindow::TextConstant>& ActionWindow::TextConstants()
{
    // The names are decoded as UTF-8 further down, so this file must be saved and compiled as
    // UTF-8. In another encoding the Japanese names would turn into different keys and no longer
    // match their translations.
    static const std::vector<TextConstant> texts = {
        {"k接地なしE", "Grounding Free"},
        {"k左足モータをリセットE", "Reset the left leg motors"},
        {"k左足を接地E", "Grounding the left leg"},
        {"k右足を接地E", "Grounding the right leg"},
        {"k左モータをリセットE", "Reset the left side motors"},
        {"kカメラ位置：正面E", "Camera Position: Front"},
        {"kカメラ位置：左90度E", "Camera Position: Left 90"},
        {"kカメラ位置：右90度E", "Camera Position: Right 90"},
        {"k全モータをリセットE", "Reset All motors"},
        {"k右から左へコピーE", "Copy the right side value to left"},
        {"k右モータをリセットE", "Reset the right side motors"},
        {"k右腕から左腕へコピーE", "Copy the right arm values to left"},
        {"k右腕モータをリセットE", "Reset the right arm motors"},
        {"k右足から左足へコピーE", "Copy the right leg values to left"},
        {"k右足モータをリセットE", "Reset the right leg motors"},
        {"k左から右へコピーE", "Copy the left side values to right"},
        {"k左右の腕を入れ替えるE", "Replace the right arm values and the left"},
        {"k左右の足を入れ替えるE", "Replace the right leg values and the left"},
        {"k左腕から右腕へコピーE", "Copy the left arm to right"},
        {"k左腕モータをリセットE", "Reset the left arm motors"},
        {"k左足から右足へコピーE", "Copy the left leg values to right"},
        {"kの角度をクリップボードにコピーE", "is copied to clipboard"},
        {"kの角度を右へコピーE", "is copied to the right"},
        {"kの角度を左へコピーE", "is copied to the left"},
        {"k回転方向を、すべてオンにするE", "All ON"},
        {"k回転方向を、初期の設定に戻すE", "Default (rizuRUZAR)"},
        {"kAnalizingPleaseWaitForAWhile", "     Analizing...Please wait for a while."},
        {"kZylActionSimulator", "Zyl Action Simulator"},
        {"kServoSliderHelpTagA", "Angle of No."},
        {"kServoSliderHelpTagB", " servo motor..."},
        {"kServoDirectionHelpTag", "The direction where the servo is rotated is changed by ON/OFF..."},
        {"kTheProgramIsExecuted", "The program is executed..."},
        {"kStopedAtLlineA", "Stoped at line #"},
        {"kStopedAtLlineB", ""},
        {"kKillDataCaption", "Please click this button when you rewrite data..."},
        {"kShowHideDebuCube", "Show/Hide of Debug Cube..."},
        {"kSkyColor", "Sky color..."},
        {"kGroundingInfoHelpTag", "The grounding information of the foot is written in the editor..."},
        {"kComeraInfoHelpTag", "The Information of the camera is written in the editor..."},
        {"kWriteInfoAtEditer", "This information is written in the editor..."},
        {"kMoveDataReadButton", "The MOVE data of the line with the cursor of the editor and the part that has been selected is read and displayed..."},
        {"kGroundingHelpTag_Free", "The grounding of both feet of the robot is released..."},
        {"kGroundingHelpTag_Right", "The right leg of the robot is grounded..."},
        {"kGroundingHelpTag_Left", "The left leg of the robot is grounded..."},
        {"kShowHideFloor", "Show/Hide Floor"},
        {"kAddRobot", "Add Robot..."},
        {"kDeleteRobot", "Delete Robot..."},
        {"kTargetRobot", "Select Target Robot..."},
        {"kBracketColor", "Change Bracket Color..."},
        {"kRobotPosition", "Body Setting..."},
        {"kReset", "Reset..."},
        {"kReadtheMotors", "Read the Motors...\rTurn on/off \"Write data mode\" by Option(ALT)+click..."},
        {"kTurnontheMotors", "Turn on the Motors..."},
        {"kTurnofftheMotors", "Turn off the Motors..."},
        {"kMovetheMoters", "Move the Moters (Need turn on the motors).\rTurn on/off \"Motor live-drive mode\" by Option(ALT)+click..."},
        {"kAnalizetheMotorData", "Analize the Motor Data for Read/Write..."},
        {"kSaveError", "Save Error..."},
        {"kFileUsing", "It is a possibility while the file is using it by other applications. \r"},
        {"kHelpTag_TargetAllRobot", "Target all robots..."},
        {"kBodyGroundingHelpTag", "Body Grounding"},
        {"kHelpTag_MainMoter", "Main moter settings..."},
        {"kHelpTag_OtherMoter", "Other moter settings..."},
        {"kHelpTag_EditProgCamera", "Edit program / Camera settings..."},
        {"k回転方向を、ヨー軸の設定にするE", "Hip yaw axes (rizuRUZAR)"},
        {"k回転方向詳細設定E", "Detailed setting..."},
        {"kEditMenu_MovePaste", "Paste MOVE data"},
        {"kEditMenu_MoveCopy", "Copy MOVE data"},
        {"kPauseTheAction", "The running action is paused..."},
        {"kNoFramesToPlay", "Nothing to play: the program makes no frames."},
    };
    return texts;
}

// Joins the two sources of a text: the translation, found under the full key, and the English
// default from the table. Text("kSaveError", language) asks for "ActionWindow.kSaveError" and
// offers "Save Error..." as the default. The result is a fresh string, so a label that was filled
// earlier keeps its old words until it is set again.
QString ActionWindow::Text(const char* name, const QString& language)
{
    // An index over TextConstants by name, filled on the first call and constant from then on,
    // which spares each read a walk through the list. Its values point at the string literals of
    // the table, and these live as long as the program. If a name were listed twice, the later row
    // would replace the earlier one here.
    static const QHash<QString, const char*> english = [] {
        QHash<QString, const char*> byName;
        for (const TextConstant& text : TextConstants())
            byName.insert(QString::fromUtf8(text.name), text.english);
        return byName;
    }();
    // Decoded the same way as the names put into the hash, so that equal literals give equal keys.
    // Latin-1 would do for the ASCII names but would break the Japanese ones.
    const QString key = QString::fromUtf8(name);
    // A name that is not in the table raises no error: the lookup still runs under that key, with
    // an empty string as the default. After adding an accessor, check that its literal matches its
    // row character for character.
    return platform::Localized(QStringLiteral("ActionWindow.") + key, QString::fromUtf8(english.value(key, "")), language);
}

// The accessors hand the language on untouched and differ just in the name they pass. For a reader
// without Japanese, the English default in the table tells what a name means: 右 is right, 左 is
// left, 腕 is arm, 足 is leg, and モータをリセット is resetting the motors.
QString ActionWindow::k接地なしE(const QString& language) { return Text("k接地なしE", language); }
QString ActionWindow::k左足モータをリセットE(const QString& language) { return Text("k左足モータをリセットE", language); }
QString ActionWindow::k左足を接地E(const QString& language) { return Text("k左足を接地E", language); }
QString ActionWindow::k右足を接地E(const QString& language) { return Text("k右足を接地E", language); }
QString ActionWindow::k左モータをリセットE(const QString& language) { return Text("k左モータをリセットE", language); }
// The three camera positions have English method names, while their keys stay Japanese. To find
// the translation of such a text, search for the string and not for the method.
QString ActionWindow::kCameraPositionFrontE(const QString& language) { return Text("kカメラ位置：正面E", language); }
QString ActionWindow::kCameraPositionLeft90E(const QString& language) { return Text("kカメラ位置：左90度E", language); }
QString ActionWindow::kCameraPositionRight90E(const QString& language) { return Text("kカメラ位置：右90度E", language); }
QString ActionWindow::k全モータをリセットE(const QString& language) { return Text("k全モータをリセットE", language); }
// Mind the direction, as its counterpart k左から右へコピーE differs by two swapped characters: this one
// copies from right to left, that one from left to right. The arm and leg pairs follow the same
// pattern.
QString ActionWindow::k右から左へコピーE(const QString& language) { return Text("k右から左へコピーE", language); }
QString ActionWindow::k右モータをリセットE(const QString& language) { return Text("k右モータをリセットE", language); }
QString ActionWindow::k右腕から左腕へコピーE(const QString& language) { return Text("k右腕から左腕へコピーE", language); }
QString ActionWindow::k右腕モータをリセットE(const QString& language) { return Text("k右腕モータをリセットE", language); }
QString ActionWindow::k右足から左足へコピーE(const QString& language) { return Text("k右足から左足へコピーE", language); }
QString ActionWindow::k右足モータをリセットE(const QString& language) { return Text("k右足モータをリセットE", language); }
QString ActionWindow::k左から右へコピーE(const QString& language) { return Text("k左から右へコピーE", language); }
QString ActionWindow::k左右の腕を入れ替えるE(const QString& language) { return Text("k左右の腕を入れ替えるE", language); }
QString ActionWindow::k左右の足を入れ替えるE(const QString& language) { return Text("k左右の足を入れ替えるE", language); }
QString ActionWindow::k左腕から右腕へコピーE(const QString& language) { return Text("k左腕から右腕へコピーE", language); }
QString ActionWindow::k左腕モータをリセットE(const QString& language) { return Text("k左腕モータをリセットE", language); }
QString ActionWindow::k左足から右足へコピーE(const QString& language) { return Text("k左足から右足へコピーE", language); }
// This text and the next two are the tail of a sentence: the default "is copied to clipboard" has
// no subject, so it needs the name of what was copied in front of it. A translation has to work in
// that position too.
QString ActionWindow::kの角度をクリップボードにコピーE(const QString& language) { return Text("kの角度をクリップボードにコピーE", language); }
QString ActionWindow::kの角度を右へコピーE(const QString& language) { return Text("kの角度を右へコピーE", language); }
QString ActionWindow::kの角度を左へコピーE(const QString& language) { return Text("kの角度を左へコピーE", language); }
// The underscore in the method name stands where the key has the Japanese comma 、. The string must
// keep the comma, or it matches neither the table nor the translations. The same holds for the
// next accessor and for the yaw axis text further down.
QString ActionWindow::k回転方向を_すべてオンにするE(const QString& language) { return Text("k回転方向を、すべてオンにするE", language); }
QString ActionWindow::k回転方向を_初期の設定に戻すE(const QString& language) { return Text("k回転方向を、初期の設定に戻すE", language); }
// The default begins with five spaces. They are part of the text, so trimming it changes what is
// shown.
QString ActionWindow::kAnalizingPleaseWaitForAWhile(const QString& language) { return Text("kAnalizingPleaseWaitForAWhile", language); }
// Event_Open builds the window title from this text, a space, the window number in two digits and
// Qt's "[*]" marker for unsaved changes. Window 3 is thus titled "Zyl Action Simulator 03[*]",
// with the marker shown as a star or nothing depending on setWindowModified.
QString ActionWindow::kZylActionSimulator(const QString& language) { return Text("kZylActionSimulator", language); }
// This half and the next read around a servo number: with 5 between them the defaults give "Angle
// of No.5 servo motor...". The second half brings its own leading space, so none has to be added.
QString ActionWindow::kServoSliderHelpTagA(const QString& language) { return Text("kServoSliderHelpTagA", language); }
QString ActionWindow::kServoSliderHelpTagB(const QString& language) { return Text("kServoSliderHelpTagB", language); }
QString ActionWindow::kServoDirectionHelpTag(const QString& language) { return Text("kServoDirectionHelpTag", language); }
QString ActionWindow::kTheProgramIsExecuted(const QString& language) { return Text("kTheProgramIsExecuted", language); }
// Another pair of halves, here around a line number: the default ends in "#", ready for the digits
// to follow directly.
QString ActionWindow::kStopedAtLlineA(const QString& language) { return Text("kStopedAtLlineA", language); }
QString ActionWindow::kStopedAtLlineB(const QString& language) { return Text("kStopedAtLlineB", language); }
QString ActionWindow::kKillDataCaption(const QString& language) { return Text("kKillDataCaption", language); }
QString ActionWindow::kShowHideDebuCube(const QString& language) { return Text("kShowHideDebuCube", language); }
QString ActionWindow::kSkyColor(const QString& language) { return Text("kSkyColor", language); }
QString ActionWindow::kGroundingInfoHelpTag(const QString& language) { return Text("kGroundingInfoHelpTag", language); }
// The spelling is part of the key, in the table as in the translations. Changing it takes all of
// these places at once, and the same goes for the other unusual spellings in this list.
QString ActionWindow::kComeraInfoHelpTag(const QString& language) { return Text("kComeraInfoHelpTag", language); }
QString ActionWindow::kWriteInfoAtEditer(const QString& language) { return Text("kWriteInfoAtEditer", language); }
QString ActionWindow::kMoveDataReadButton(const QString& language) { return Text("kMoveDataReadButton", language); }
QString ActionWindow::kGroundingHelpTag_Free(const QString& language) { return Text("kGroundingHelpTag_Free", language); }
QString ActionWindow::kGroundingHelpTag_Right(const QString& language) { return Text("kGroundingHelpTag_Right", language); }
QString ActionWindow::kGroundingHelpTag_Left(const QString& language) { return Text("kGroundingHelpTag_Left", language); }
QString ActionWindow::kShowHideFloor(const QString& language) { return Text("kShowHideFloor", language); }
QString ActionWindow::kAddRobot(const QString& language) { return Text("kAddRobot", language); }
QString ActionWindow::kDeleteRobot(const QString& language) { return Text("kDeleteRobot", language); }
QString ActionWindow::kTargetRobot(const QString& language) { return Text("kTargetRobot", language); }
QString ActionWindow::kBracketColor(const QString& language) { return Text("kBracketColor", language); }
QString ActionWindow::kRobotPosition(const QString& language) { return Text("kRobotPosition", language); }
QString ActionWindow::kReset(const QString& language) { return Text("kReset", language); }
// The default holds a carriage return between its two sentences, not a line feed, and quotation
// marks around the mode's name. Code that splits or measures the text must reckon with "\r";
// kMovetheMoters is built the same way.
QString ActionWindow::kReadtheMotors(const QString& language) { return Text("kReadtheMotors", language); }
QString ActionWindow::kTurnontheMotors(const QString& language) { return Text("kTurnontheMotors", language); }
QString ActionWindow::kTurnofftheMotors(const QString& language) { return Text("kTurnofftheMotors", language); }
QString ActionWindow::kMovetheMoters(const QString& language) { return Text("kMovetheMoters", language); }
QString ActionWindow::kAnalizetheMotorData(const QString& language) { return Text("kAnalizetheMotorData", language); }
QString ActionWindow::kSaveError(const QString& language) { return Text("kSaveError", language); }
// The default ends in a space and a carriage return, so text appended to it begins after that
// break.
QString ActionWindow::kFileUsing(const QString& language) { return Text("kFileUsing", language); }
QString ActionWindow::kHelpTag_TargetAllRobot(const QString& language) { return Text("kHelpTag_TargetAllRobot", language); }
QString ActionWindow::kBodyGroundingHelpTag(const QString& language) { return Text("kBodyGroundingHelpTag", language); }
QString ActionWindow::kHelpTag_MainMoter(const QString& language) { return Text("kHelpTag_MainMoter", language); }
QString ActionWindow::kHelpTag_OtherMoter(const QString& language) { return Text("kHelpTag_OtherMoter", language); }
QString ActionWindow::kHelpTag_EditProgCamera(const QString& language) { return Text("kHelpTag_EditProgCamera", language); }
QString ActionWindow::k回転方向を_ヨー軸の設定にするE(const QString& language) { return Text("k回転方向を、ヨー軸の設定にするE", language); }
QString ActionWindow::k回転方向詳細設定E(const QString& language) { return Text("k回転方向詳細設定E", language); }
// This is the caption of a command and has nothing to do with the item names that MenuItemNamed
// searches for: translating it leaves the menu lookup as it is.
QString ActionWindow::kEditMenu_MovePaste(const QString& language) { return Text("kEditMenu_MovePaste", language); }
QString ActionWindow::kEditMenu_MoveCopy(const QString& language) { return Text("kEditMenu_MoveCopy", language); }
QString ActionWindow::kPauseTheAction(const QString& language) { return Text("kPauseTheAction", language); }
QString ActionWindow::kNoFramesToPlay(const QString& language) { return Text("kNoFramesToPlay", language); }
