// The main of every test executable: one QApplication for the whole run (offscreen unless the
// test is a GL test run under xvfb-run), a set of fake services so that no test can ever wait on
// a dialog or make a sound, then GoogleTest. Tests that look at the fakes install their own
// ScopedServices on top.
#include "support/FakeServices.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZylActionTests"));
    testsupport::ScopedServices quietServices;
    return RUN_ALL_TESTS();
}
