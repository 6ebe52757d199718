// Members of the program document and its commands whose bodies are still to come: each does
// nothing yet (and answers false where it answers).
#include "mainwindow/definition/ActionWindow.h"

#include <QMimeData>

