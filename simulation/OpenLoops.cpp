/*
 * Threads two doubly linked lists through one fixed array of nodes, with array indexes as links
 * and -1 as the end. Opening a loop appends its node to both lists; closing takes it out from
 * wherever it stands, and no other node moves. Newest checks its index, while the other methods
 * rely on the caller for a valid one.
 */
#include "simulation/OpenLoops.h"

#include <algorithm>
#include <utility>

OpenLoops::OpenLoops(int forLines, int names)
    : mNodes(static_cast<size_t>(std::max(forLines, 0)))
    , mNewestOfName(static_cast<size_t>(std::max(names, 0)), -1)
{
}

void OpenLoops::Open(int forLine, int name, ForNextRoboAction loop)
{
    Open(forLine, name) = std::move(loop);
}

ForNextRoboAction& OpenLoops::Open(int forLine, int name)
{
    // Must come before the links and the name are overwritten, since Close needs the old ones to
    // unlink the node.
    Close(forLine);
    Node& node = mNodes[static_cast<size_t>(forLine)];
    node.name = name;
    node.open = true;

    node.older = mNewest;
    node.newer = -1;
    if (mNewest >= 0)
        mNodes[static_cast<size_t>(mNewest)].newer = forLine;
    else
        mOldest = forLine;
    mNewest = forLine;

    int& newestOfName = mNewestOfName[static_cast<size_t>(name)];
    node.olderSame = newestOfName;
    node.newerSame = -1;
    if (newestOfName >= 0)
        mNodes[static_cast<size_t>(newestOfName)].newerSame = forLine;
    newestOfName = forLine;
    return node.loop;
}

int OpenLoops::Newest(int name) const
{
    if (name < 0 || static_cast<size_t>(name) >= mNewestOfName.size())
        return -1;
    return mNewestOfName[static_cast<size_t>(name)];
}

void OpenLoops::Close(int forLine)
{
    Node& node = mNodes[static_cast<size_t>(forLine)];
    if (!node.open)
        return;
    node.open = false;

    if (node.older >= 0)
        mNodes[static_cast<size_t>(node.older)].newer = node.newer;
    else
        mOldest = node.newer;
    if (node.newer >= 0)
        mNodes[static_cast<size_t>(node.newer)].older = node.older;
    else
        mNewest = node.older;

    if (node.olderSame >= 0)
        mNodes[static_cast<size_t>(node.olderSame)].newerSame = node.newerSame;
    // Only closing the newest loop of a name changes mNewestOfName: with loops 0 and 2 of one
    // name, closing 2 leaves 0, and closing 0 next leaves -1.
    if (node.newerSame >= 0)
        mNodes[static_cast<size_t>(node.newerSame)].olderSame = node.olderSame;
    else
        mNewestOfName[static_cast<size_t>(node.name)] = node.olderSame;
}

std::vector<ForNextRoboAction> OpenLoops::InOrder() const
{
    std::vector<ForNextRoboAction> loops;
    for (int at = mOldest; at >= 0; at = mNodes[static_cast<size_t>(at)].newer)
        loops.push_back(mNodes[static_cast<size_t>(at)].loop);
    return loops;
}
