/*
 * Keeps the texts in one list macro that is expanded twice, first into the accessor functions the
 * header declares and then into the table AllTexts returns. A text's name, key and English default
 * thus come from a single row and cannot drift apart. Each accessor goes through Lookup, which
 * asks the platform layer for the text in the requested language. The table points to these same
 * accessors, so both ways give the same text. A new text needs a row here and a declaration in the
 * header, at the same place in the order.
 */
#include "shared/ZylActionTexts.h"

#include "platform/LocalizedText.h"

namespace ZylAction {

namespace {

// name, English text
#define ZYL_ACTION_TEXTS(X) \
    X(kMenu_FileMenu, "File") \
    X(kMenu_EditMenu, "Edit") \
    X(kMenu_FileExport, "Export") \
    X(kMenu_FileNew, "New") \
    X(kMenu_FileOpen, "Open...") \
    X(kMenu_FileClose, "Close") \
    X(kMenu_FileSave, "Save") \
    X(kMenu_FileSaveAs, "Save As...") \
    X(kMenu_FileQuit, "Quit ZylAction") \
    X(kMenu_EditUndo, "Undo") \
    X(kMenu_EditCut, "Cut") \
    X(kMenu_EditCopy, "Copy") \
    X(kMenu_EditPaste, "Paste") \
    X(kMenu_EditClear, "Clear") \
    X(kMenu_EditSelectAll, "Select All") \
    X(kMenu_AboutZylAction, "About ZylAction...") \
    X(kMenu_FilePreferences, "Preferences...") \
    X(kSpecialThanks, "Special thanks to\nthe builders of the MR-C3024 robots,\nwho tried every early version\nand sent their motions.") \
    X(kMenu_WindowMenu, "Window") \
    X(kMenu_FileOpenRecent, "Open Recent...") \
    X(kMenu_SpecialMenu, "Special") \
    X(kMenu_SpecialWait2Delay, "Change \"Wait\" to \"Delay\"") \
    X(kMenu_SpecialSpeedValue, "Convert the Speed value of the PROGRAMING SIMULATOR.") \
    X(kMenu_PortSetting, "Port Setting...") \
    X(kMenu_Control, "Control") \
    X(kControllerInformation, "Controller Information...") \
    X(kMenu_ControllerReadDirection, "Read DIRs from the MR-C3024...") \
    X(kMenu_ControllerWriteDirection, "Write DIRs to the MR-C3024...") \
    X(kMenu_Insert, "Insert") \
    X(kMenu_InsertDeclarationDefinition, "Declaration/ Definition") \
    X(kMenu_InsertFlowControl, "Flow Control") \
    X(kMenu_InsertDigitalSignal, "Digital Signal I/O") \
    X(kMenu_InsertMemory, "Memory") \
    X(kMenu_InsertLCD, "LCD") \
    X(kMenu_InsertMotorControl, "Motor Control") \
    X(kMenu_InsertSound, "Sound") \
    X(kMenu_InsertExternalCommunication, "External Communication") \
    X(kMenu_InsertAnalogSignalProcessing, "Analog Signal Processing") \
    X(kMenu_InsertOther, "Other") \
    X(kMenu_InsertRobotsInitilizingData, "Write a present state of the robot as initial data") \
    X(kMenu_InsertCameraAngleData, "Camera Angle Data") \
    X(kMenu_InsertrizuRUZARCommands, "rizuRUZAR Commands") \
    X(kMenu_InsertSpecificCommands, "ZylAction Specific Commands") \
    X(kMenu_InsertRobotGroundingData, "Robot Grounding Data") \
    X(kBnAbdAdd, "Abd/Add") \
    X(kBnAnkle, "Ankle") \
    X(kBnLeft, "Left") \
    X(kBnSpace, "") \
    X(kBnElbow, "Elbow") \
    X(kBnFlexExt, "Flex/Ext") \
    X(kBnHip, "Hip") \
    X(kBnKnee, "Knee") \
    X(kBnRight, "Right") \
    X(kBnShoulder, "Shoulder") \
    X(kMenu_FileShowSnapshotFolder, "Show Snapshot Folder...") \
    X(kBnHand, "Hand") \
    X(kBnRotate, "Rotate") \
    X(kBnHead, "Head")

// Builds the key from the name, so kMenu_FileNew is looked up as "ZylAction.kMenu_FileNew".
// TextEntry::Key joins the same prefix on its own, so a change of prefix must be made in both.
QString Lookup(const char* name, const char* english, const QString& language)
{
    return platform::Localized(QLatin1String("ZylAction.") + QLatin1String(name), QString::fromUtf8(english), language);
}

} // namespace

// The key is made from the identifier itself, so renaming a row also changes the key its
// translations are looked up by.
#define ZYL_ACCESSOR(name, english) \
    QString name(const QString& language) { return Lookup(#name, english, language); }
ZYL_ACTION_TEXTS(ZYL_ACCESSOR)
#undef ZYL_ACCESSOR

const std::vector<TextEntry>& AllTexts()
{
    // Built once, at the first call. The rows hold only literals and function pointers, no
    // localized text, so a change of language does not make the table stale.
    static const std::vector<TextEntry> all = {
#define ZYL_ENTRY(name, english) {#name, english, &name},
        ZYL_ACTION_TEXTS(ZYL_ENTRY)
#undef ZYL_ENTRY
    };
    return all;
}

} // namespace ZylAction
