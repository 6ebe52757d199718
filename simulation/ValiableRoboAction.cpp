/*
 * Reads a variable's name and starting value from its declaration line.
 */
#include "simulation/ValiableRoboAction.h"

#include "shared/NumberFormat.h"

#include "simulation/RoboActionText.h"

using namespace RoboActionText;

ValiableRoboAction::ValiableRoboAction(const QString& line)
{
    const QString declared = Word(line, 2);
    const QString equals = QStringLiteral("=");
    if (BeginsWith(line, QStringLiteral("DIM "))) {
        mName = Field(declared, 1, equals);
        mValue = 0;
    } else if (BeginsWith(line, QStringLiteral("CONST "))) {
        mName = Field(declared, 1, equals);
        // "CONST A=12" gives the word "A=12", hence 12; a space before the "=" would end the word
        // early and leave 0.
        mValue = ZylAction::ToInt32(LeadingNumber(Field(declared, 2, equals)));
    }
}
