// The main of every test executable: one QApplication for the whole run (offscreen unless the
// test is a GL test run under xvfb-run), a set of fake services so that no test can ever wait on
// a dialog or make a sound, once-a-run notices marked as given, then GoogleTest. Tests that look at the fakes install their own
// ScopedServices on top.
#include "platform/OnceNotice.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // CTest's discovery: no display needed to list the tests
    // Without a display, widget tests run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZylActionTests"));
    testsupport::ScopedServices quietServices;
    // Once-a-run notices (no OpenGL on the offscreen platform, say) would land in whichever
    // test opens the first window; the tests of such a notice ask for it themselves.
    platform::OnceNotice::SetAllShown(true);
    return RUN_ALL_TESTS();
}
