#pragma once
// The open FOR loops of an analysis, kept so that every step costs the same however many loops
// are open: each FOR line has at most one open loop (a FOR line reached again replaces its own),
// the loops are linked from the oldest to the newest, and the loops of each counter name are
// linked among themselves, so that a NEXT finds the newest loop of its name at once.

#include "simulation/ForNextRoboAction.h"

#include <cstdint>
#include <vector>

class OpenLoops {
public:
    /// Room for the loops of `forLines` FOR lines, with counters of `names` different names.
    OpenLoops(int forLines, int names);

    /// Opens the loop of FOR line `forLine` (0 to forLines - 1) with counter name `name`; a loop
    /// still open on that line is closed first. The new loop is the newest.
    void Open(int forLine, int name, ForNextRoboAction loop);
    /// The same, giving the new loop to be filled in: it still holds what the line's last loop
    /// held (a FOR line always names the same counter, so its name need be set only once).
    ForNextRoboAction& Open(int forLine, int name);
    /// The FOR line of the newest open loop of counter name `name`; -1 when none is open.
    int Newest(int name) const;
    /// The open loop of a FOR line.
    ForNextRoboAction& Loop(int forLine) { return mNodes[static_cast<size_t>(forLine)].loop; }
    /// Closes the loop of a FOR line.
    void Close(int forLine);
    /// The open loops, the oldest first.
    std::vector<ForNextRoboAction> InOrder() const;

private:
    struct Node {
        ForNextRoboAction loop;
        int name = -1;
        int older = -1;       ///< the next older open loop
        int newer = -1;
        int olderSame = -1;   ///< the next older open loop of the same name
        int newerSame = -1;
        bool open = false;
    };
    std::vector<Node> mNodes;         ///< by FOR line
    std::vector<int> mNewestOfName;   ///< by name
    int mOldest = -1;
    int mNewest = -1;
};
