// ZylAction: writes, simulates and tries out motion programs of a small humanoid servo robot.
#include "app/AppMain.h"

int main(int argc, char** argv)
{
    return AppMain::Run(argc, argv);
}
