#pragma once
#include "catalogue/PartModelList.h"

#include <QByteArray>
#include <QStringList>

// The part models and floor plates that ship in the Resources folder. Each member reads its file
// once, on its first call, and hands out the same text for the rest of the run: a file that was
// missing then stays missing, a file changed later is not seen. The text is the file's bytes,
// unchanged. Only a first call can raise: NilObjectError when the executable's folders cannot
// be had at all; every later call returns the (empty) text.
namespace catalogue {

#define ZYL_DECLARE_PART_MODEL(member) QByteArray member();
ZYL_PART_MODELS(ZYL_DECLARE_PART_MODEL)
#undef ZYL_DECLARE_PART_MODEL

// The file names of every member, in catalogue order ("LeftHipBracketA.3dmf", ...).
QStringList PartModelFileNames();

// End of a run: drops the cached texts in catalogue order; members stay loaded.
void ReleaseModels();

// Tests only: back to the state at program start.
void ResetModelsForTesting();

} // namespace catalogue
