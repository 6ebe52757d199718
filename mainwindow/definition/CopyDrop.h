#pragma once
#include <QDropEvent>

// Takes a drag or a drop as a copy, whatever action its source proposes: what the window reads
// from a drop stays with its source (text dragged out of the program editor is not cut from
// it). A source that offers no copy is refused. True when the event was accepted.
inline bool AcceptAsCopy(QDropEvent* event)
{
    if (!event->possibleActions().testFlag(Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}
