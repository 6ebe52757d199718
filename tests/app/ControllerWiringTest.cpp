// The real controller link is what the main windows reach after start-up.
#include "app/AppWiring.h"
#include "controller/TransmitLink.h"

#include <gtest/gtest.h>

TEST(ControllerWiring, StartUpInstallsTheControllerLink)
{
    ControllerLink::Install(nullptr);
    AppWiring::Defaults();
    EXPECT_NE(dynamic_cast<TransmitLink*>(ControllerLink::Link()), nullptr);
    ControllerLink::Install(nullptr);
}
