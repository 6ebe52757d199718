#pragma once
// The localized texts of the shared module: menu captions, the credits text and the words of the
// default servo names. Each accessor looks its text up anew at every call, by the key
// "ZylAction.<name>" with the built-in English text as the default; an empty language means the
// user's language. Nothing is cached here.

#include <QString>

#include <vector>

namespace ZylAction {

QString kMenu_FileMenu(const QString& language = QString()); // "File"
QString kMenu_EditMenu(const QString& language = QString()); // "Edit"
QString kMenu_FileExport(const QString& language = QString()); // "Export"
QString kMenu_FileNew(const QString& language = QString()); // "New"
QString kMenu_FileOpen(const QString& language = QString()); // "Open..."
QString kMenu_FileClose(const QString& language = QString()); // "Close"
QString kMenu_FileSave(const QString& language = QString()); // "Save"
QString kMenu_FileSaveAs(const QString& language = QString()); // "Save As..."
QString kMenu_FileQuit(const QString& language = QString()); // "Quit ZylAction"
QString kMenu_EditUndo(const QString& language = QString()); // "Undo"
QString kMenu_EditCut(const QString& language = QString()); // "Cut"
QString kMenu_EditCopy(const QString& language = QString()); // "Copy"
QString kMenu_EditPaste(const QString& language = QString()); // "Paste"
QString kMenu_EditClear(const QString& language = QString()); // "Clear"
QString kMenu_EditSelectAll(const QString& language = QString()); // "Select All"
QString kMenu_AboutZylAction(const QString& language = QString()); // "About ZylAction..."
QString kMenu_FilePreferences(const QString& language = QString()); // "Preferences..."
QString kSpecialThanks(const QString& language = QString()); // the credits text of the About box and the splash window
QString kMenu_WindowMenu(const QString& language = QString()); // "Window"
QString kMenu_FileOpenRecent(const QString& language = QString()); // "Open Recent..."
QString kMenu_SpecialMenu(const QString& language = QString()); // "Special"
QString kMenu_SpecialWait2Delay(const QString& language = QString()); // "Change "Wait" to "Delay""
QString kMenu_SpecialSpeedValue(const QString& language = QString()); // "Convert the Speed value of the PROGRAMING SIMULATOR."
QString kMenu_PortSetting(const QString& language = QString()); // "Port Setting..."
QString kMenu_Control(const QString& language = QString()); // "Control"
QString kControllerInformation(const QString& language = QString()); // "Controller Information..."
QString kMenu_ControllerReadDirection(const QString& language = QString()); // "Read DIRs from the MR-C3024..."
QString kMenu_ControllerWriteDirection(const QString& language = QString()); // "Write DIRs to the MR-C3024..."
QString kMenu_Insert(const QString& language = QString()); // "Insert"
QString kMenu_InsertDeclarationDefinition(const QString& language = QString()); // "Declaration/ Definition"
QString kMenu_InsertFlowControl(const QString& language = QString()); // "Flow Control"
QString kMenu_InsertDigitalSignal(const QString& language = QString()); // "Digital Signal I/O"
QString kMenu_InsertMemory(const QString& language = QString()); // "Memory"
QString kMenu_InsertLCD(const QString& language = QString()); // "LCD"
QString kMenu_InsertMotorControl(const QString& language = QString()); // "Motor Control"
QString kMenu_InsertSound(const QString& language = QString()); // "Sound"
QString kMenu_InsertExternalCommunication(const QString& language = QString()); // "External Communication"
QString kMenu_InsertAnalogSignalProcessing(const QString& language = QString()); // "Analog Signal Processing"
QString kMenu_InsertOther(const QString& language = QString()); // "Other"
QString kMenu_InsertRobotsInitilizingData(const QString& language = QString()); // "Write a present state of the robot as initial data"
QString kMenu_InsertCameraAngleData(const QString& language = QString()); // "Camera Angle Data"
QString kMenu_InsertrizuRUZARCommands(const QString& language = QString()); // "rizuRUZAR Commands"
QString kMenu_InsertSpecificCommands(const QString& language = QString()); // "ZylAction Specific Commands"
QString kMenu_InsertRobotGroundingData(const QString& language = QString()); // "Robot Grounding Data"
QString kBnAbdAdd(const QString& language = QString()); // "Abd/Add"
QString kBnAnkle(const QString& language = QString()); // "Ankle"
QString kBnLeft(const QString& language = QString()); // "Left"
QString kBnSpace(const QString& language = QString()); // (empty)
QString kBnElbow(const QString& language = QString()); // "Elbow"
QString kBnFlexExt(const QString& language = QString()); // "Flex/Ext"
QString kBnHip(const QString& language = QString()); // "Hip"
QString kBnKnee(const QString& language = QString()); // "Knee"
QString kBnRight(const QString& language = QString()); // "Right"
QString kBnShoulder(const QString& language = QString()); // "Shoulder"
QString kMenu_FileShowSnapshotFolder(const QString& language = QString()); // "Show Snapshot Folder..."
QString kBnHand(const QString& language = QString()); // "Hand"
QString kBnRotate(const QString& language = QString()); // "Rotate"
QString kBnHead(const QString& language = QString()); // "Head"

// Every text of the module, in the order above: its name, its key and its English text.
struct TextEntry {
    const char* name;
    const char* english;  // UTF-8
    QString (*text)(const QString& language);
    QString Key() const { return QLatin1String("ZylAction.") + QLatin1String(name); }
};
const std::vector<TextEntry>& AllTexts();

} // namespace ZylAction
