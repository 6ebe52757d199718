// The Insert menu of MenuBar1, as data: the program's own marker data and the 80 rizuRUZAR
// command templates in ten submenus. Every template item is named kMenu_InsertCommand and told
// apart by its index; its caption is the text that goes into the program, character for
// character (mind the trailing space of index 71 and the double spaces of 58 and 59). The menu
// order differs from the index order in Flow Control, Motor Control and the last Other.
#include "menus/MenuBar1.h"

#include "menus/MenuTable.h"
#include "shared/ZylActionTexts.h"

using menus::Fixed;
using menus::Loc;
using K = menus::MenuItemKind;
namespace Z = ZylAction;

namespace {

// Name of the Insert menu's title row and, at the same time, the parent path of the rows directly
// below it. Both uses have to agree, which is why the text is kept in one constant.
constexpr const char* kIns = "InsertMenu";
// Shared by all the templates, so the name alone does not identify one. MenuItem::FindItem(name)
// stops at the first template it meets; use the form with an index to reach a particular one, such
// as FindItem(kCommand, 39) for the GETMOTORSET line. One handler bound with
// MenuHandlers::BindIndexed under this name can serve them all, since it is given the index of the
// chosen item.
constexpr const char* kCommand = "kMenu_InsertCommand";

// A template row: item kMenu_InsertCommand of a submenu, with its index.
menus::MenuRow T(const char* submenu, int index, const char* caption)
{
    // Fixed rather than Loc, because the caption is program text and must read the same in every
    // user language. Templates have no keyboard shortcut, hence the nullptr. The index is passed
    // on as given and is not derived from the row's place in the table, so rows can be moved
    // without changing what a handler receives.
    return {submenu, kCommand, K::Item, Fixed(caption), nullptr, true, index};
}

// A separator row of a submenu.
menus::MenuRow S(const char* submenu, const char* name)
{
    // Separators take no index, but each gets a name of its own. The numbers in those names follow
    // no order in the menu, and they are unique across the whole bar: UntitledSeparator0 and
    // UntitledSeparator2 belong to the Controller menu, so a new separator here should not take
    // either of them.
    return {submenu, name, K::Separator, Fixed("-"), nullptr, true};
}

} // namespace

// The indexes 0 to 79 each occur exactly once, though not in menu order. In Flow Control, DELAY
// (15) stands above WAIT (14), and index 47, the REMARK line, sits in the last submenu, far from
// 46 and 48 in Motor Control. A new template should therefore take the next free index, 80,
// wherever it is placed; renumbering the existing rows would change the number that an indexed
// handler gets for them.
void MenuBar1::Untitled3()
{
    // These constants are parent paths: the names of the enclosing items, joined by a slash. The
    // part after the slash has to equal, letter for letter, the name in the submenu's own row
    // below. For example, kFlow ends in InsertMenu_Flowcontrol, which is the second field of the
    // Flow Control row. Odd spellings such as "InsertkMenu" and "Specfic" are part of the names,
    // so change them only in both places at once.
    constexpr const char* kOther = "InsertMenu/InsertkMenu_InsertSpecficOther";
    constexpr const char* kDecl = "InsertMenu/InsertMenu_declarationdefinition";
    constexpr const char* kFlow = "InsertMenu/InsertMenu_Flowcontrol";
    // The doubled wording is how the submenu's row is named too; shortening it here alone would
    // leave the path without a matching item.
    constexpr const char* kDigital = "InsertMenu/InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput";
    constexpr const char* kMemory = "InsertMenu/InsertMenu_Formemory";
    constexpr const char* kLcd = "InsertMenu/InsertMenu_InsertLCD";
    constexpr const char* kMotor = "InsertMenu/InsertMenu_motorcontrol";
    constexpr const char* kSound = "InsertMenu/InsertMenu_Sound";
    constexpr const char* kComm = "InsertMenu/InsertMenu_ExternalCommunication";
    constexpr const char* kAnalog = "InsertMenu/InsertMenu_Analogsignal";
    // Not to be confused with kOther: both submenus show the same caption, kMenu_InsertOther, but
    // they are separate items with different names. kOther holds the marker lines, each with an
    // item name of its own and no index, while this one holds the templates 79 and 47.
    constexpr const char* kLast = "InsertMenu/InsertMenu_Other";

    // The rows are listed from the outside in: the menu title under the empty path, then each
    // submenu's row ahead of the rows that name it as parent. Keep that order when adding a
    // submenu. Titles are looked up with Loc, whereas the marker lines and templates are Fixed.
    // The two group headings, kMenu_InsertZylActionSpecific and InsertMenurizuRUZAR, are ordinary
    // items that carry false in the last field, unlike the templates, for which T passes true.
    menus::BuildMenuRows(*this, {
        {"", kIns, K::Menu, Loc(Z::kMenu_Insert), nullptr, true},

        // The program's own group.
        {kIns, "kMenu_InsertZylActionSpecific", K::Item, Loc(Z::kMenu_InsertSpecificCommands), nullptr, false},
        {kIns, "InsertMenu_InsertInitialStateInfo", K::Item, Loc(Z::kMenu_InsertRobotsInitilizingData)},
        {kIns, "InsertMenu_InsertCameraInfo", K::Item, Loc(Z::kMenu_InsertCameraAngleData)},
        {kIns, "InsertMenu_InsertGroundingInfo", K::Item, Loc(Z::kMenu_InsertRobotGroundingData)},
        {kIns, "InsertkMenu_InsertSpecficOther", K::Menu, Loc(Z::kMenu_InsertOther)},
        {kOther, "InsertMenu_InsertOtherROBOTINITILIZE", K::Item, Fixed("'<--ROBOTINITIALSTATE-->")},
        {kOther, "InsertMenu_InsertOtherROBOTINITILIZE2", K::Item, Fixed("'<--/ROBOTINITIALSTATE-->")},
        {kOther, "InsertMenu_InsertOtherSCREEN400", K::Item, Fixed("'<--SCREEN 400-->")},
        {kOther, "InsertMenu_InsertOtherNUMBER2", K::Item, Fixed("'<--NUMBER 2-->")},
        {kOther, "InsertMenu_InsertOtherNAMEVELTRAN1", K::Item, Fixed("'<--NAME VELTRAN#1-->")},
        {kOther, "InsertMenu_InsertOtherVisibleON", K::Item, Fixed("'<--VISIBLE ON-->")},
        {kOther, "InsertMenu_InsertOtherVISIBLEOFF", K::Item, Fixed("'<--VISIBLE OFF-->")},
        S(kIns, "UntitledSeparator13"),

        // The rizuRUZAR group.
        {kIns, "InsertMenurizuRUZAR", K::Item, Loc(Z::kMenu_InsertrizuRUZARCommands), nullptr, false},

        {kIns, "InsertMenu_declarationdefinition", K::Menu, Loc(Z::kMenu_InsertDeclarationDefinition)},
        T(kDecl, 0, "DIM A AS BYTE"),
        T(kDecl, 1, "DIM A AS INTEGER"),
        T(kDecl, 2, "CONST A=0"),

        {kIns, "InsertMenu_Flowcontrol", K::Menu, Loc(Z::kMenu_InsertFlowControl)},
        T(kFlow, 3, "IF A > 0 THEN B = 5"),
        T(kFlow, 4, "IF A = 1 THEN"),
        T(kFlow, 5, "ELSEIF A = 3 AND A = 5 THEN"),
        T(kFlow, 6, "ENDIF"),
        S(kFlow, "UntitledSeparator1"),
        T(kFlow, 7, "FOR I = 1 TO 10"),
        T(kFlow, 8, "NEXT I"),
        S(kFlow, "UntitledSeparator3"),
        T(kFlow, 9, "GOTO [Line label]"),
        T(kFlow, 10, "GOTO AUTO"),
        T(kFlow, 11, "GOSUB [line label]"),
        T(kFlow, 12, "ON [Variable] GOTO [Line Label], [Line Label]..."),
        T(kFlow, 13, "RETURN"),
        S(kFlow, "UntitledSeparator5"),
        T(kFlow, 15, "DELAY"),
        T(kFlow, 14, "WAIT"),
        S(kFlow, "UntitledSeparator4"),
        T(kFlow, 16, "END"),

        {kIns, "InsertMenu_DigitalsignalinputandoutputDigitalsignalinputandoutput", K::Menu,
         Loc(Z::kMenu_InsertDigitalSignal)},
        T(kDigital, 17, "A = IN([Port number])"),
        T(kDigital, 18, "OUT [port number], [output value]"),
        T(kDigital, 19, "A = BYTEIN([byte port number])"),
        T(kDigital, 20, "BYTEOUT [Byte port number], [output value]"),
        T(kDigital, 21, "A = INKEY ([port number])"),
        T(kDigital, 22, "A = STATE ([port number])"),
        T(kDigital, 23, "PULSE [port number]"),
        T(kDigital, 24, "TOGGLE [port number]"),
        T(kDigital, 25, "K = KEYIN([analog port number], [the number of keys])"),

        {kIns, "InsertMenu_Formemory", K::Menu, Loc(Z::kMenu_InsertMemory)},
        T(kMemory, 26, "A = PEEK([RAMregion])"),
        T(kMemory, 27, "POKE [RAMregion], [data]"),
        T(kMemory, 28, "A = ROMPEEK([ROM region])"),
        T(kMemory, 29, "ROMPOKE [ROM region], [data]"),

        {kIns, "InsertMenu_InsertLCD", K::Menu, Loc(Z::kMenu_InsertLCD)},
        T(kLcd, 30, "LCDINIT"),
        T(kLcd, 31, "CLS"),
        T(kLcd, 32, "LOCATE [x coordinate], [y coordinate]"),
        T(kLcd, 33, "PRINT \"[character string]\", [numeral]/ \"[character string]]\", ...."),
        T(kLcd, 34, "FORMAT ([variable], [output type], [position of point])"),
        T(kLcd, 35, "CSON"),
        T(kLcd, 36, "CSOFF"),
        T(kLcd, 37, "CONT [contrast value]"),

        {kIns, "InsertMenu_motorcontrol", K::Menu, Loc(Z::kMenu_InsertMotorControl)},
        T(kMotor, 46, "MOVE"),
        T(kMotor, 38, "DIR"),
        T(kMotor, 49, "SPEED"),
        S(kMotor, "UntitledSeparator14"),
        T(kMotor, 39, "GETMOTORSET G8A, 1, 1, 1, 1, 0, 0, 0, 0"),
        T(kMotor, 40, "ZERO G6A,102, 100, 100, 99, 101, 100"),
        T(kMotor, 41, "INIT G8A, 100, 45, 67, 44, 132, 122, 76, 81"),
        S(kMotor, "UntitledSeparator6"),
        T(kMotor, 42, "MOTOR 6"),
        T(kMotor, 43, "MOTOR G24"),
        T(kMotor, 44, "MOTOR ALLON"),
        T(kMotor, 45, "MOTOROFF [motor number] / [group pointing]"),
        S(kMotor, "UntitledSeparator7"),
        T(kMotor, 48, "SERVO [motor No.],[motor Angle]"),
        T(kMotor, 50, "ACCEL [motor acceleration]"),
        S(kMotor, "UntitledSeparator11"),
        T(kMotor, 51, "PWM 0, 120"),
        T(kMotor, 52, "HIGHSPEED SETON"),
        T(kMotor, 53, "HIGHSPEED SETOFF"),
        T(kMotor, 54, "PTP ALLON"),
        T(kMotor, 55, "PTP ALLOFF"),
        T(kMotor, 56, "PTP SETON"),
        T(kMotor, 57, "PTP SETOFF"),
        S(kMotor, "UntitledSeparator10"),
        T(kMotor, 58, "MOVEPOS  POS01"),
        T(kMotor, 59, "POS01:  POS G6A, 10, 32, 15, 120, 78, 93"),
        S(kMotor, "UntitledSeparator12"),
        T(kMotor, 60, "FPWM [port], [frequency], [duty rate]"),
        T(kMotor, 61, "A = MOTORIN ([motor No.])"),
        S(kMotor, "UntitledSeparator8"),
        T(kMotor, 62, "AIMOTOR SETON"),
        T(kMotor, 63, "AIMOTOR SETOFF"),
        T(kMotor, 64, "AIMOTOR INIT"),
        T(kMotor, 65, "AIMOTOR 0"),
        T(kMotor, 66, "AIMOTOROFF [motor No.] / [appoint Group]"),
        T(kMotor, 67, "A = AIMOTORIN ([motor No.])"),

        {kIns, "InsertMenu_Sound", K::Menu, Loc(Z::kMenu_InsertSound)},
        T(kSound, 68, "MUSIC \"[play music line]\""),
        T(kSound, 69, "TEMPO [Set up Value]"),

        {kIns, "InsertMenu_ExternalCommunication", K::Menu, Loc(Z::kMenu_InsertExternalCommunication)},
        T(kComm, 70, "ERX [Port Speed], [Receipt Variables], [Receipt Error Process Label]"),
        T(kComm, 71, "ETX [Port Speed], [Data] "),

        {kIns, "InsertMenu_Analogsignal", K::Menu, Loc(Z::kMenu_InsertAnalogSignalProcessing)},
        T(kAnalog, 72, "AD ([AD Port])"),
        T(kAnalog, 73, "A = REMOCON(0)"),
        T(kAnalog, 74, "A = SONAR ([Ultrasound Port])"),
        T(kAnalog, 75, "A = RCIN ([RC Receipt Port])"),
        S(kAnalog, "UntitledSeparator9"),
        T(kAnalog, 76, "GYRODIR G6A, 1, 1, 0, 0, 1, 0"),
        T(kAnalog, 77, "GYROSET G6B, 1, 1, 2, 2, 0, 0"),
        T(kAnalog, 78, "GYROSENSE G6A, 100, 100, 255, 255, 50, 50"),

        {kIns, "InsertMenu_Other", K::Menu, Loc(Z::kMenu_InsertOther)},
        T(kLast, 79, "A = RND"),
        T(kLast, 47, "REMARK 8 LEDs are turned on."),
    });
}
