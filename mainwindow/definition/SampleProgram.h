#pragma once
#include <QString>

// The sample motion program a new main window shows: a rizuRUZAR program with CR line ends,
// compiled into the program (SampleProgram.bas). Needs no window.
namespace SampleProgram {

// The whole text, CR line ends.
QString Text();

} // namespace SampleProgram
