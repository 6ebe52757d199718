/*
 * Swaps a test's fakes in for the platform services: the constructor keeps the pointer each
 * Install call returns and the destructor installs it again, so nested scopes must end in reverse
 * order.
 */
#include "support/FakeServices.h"

namespace testsupport {

using platform::Services;

ScopedServices::ScopedServices()
    : mOldMessages(Services::Install(&messages))
    , mOldFileDialogs(Services::Install(&fileDialogs))
    , mOldSound(Services::Install(&sound))
    , mOldClipboard(Services::Install(&clipboard))
    , mOldDesktop(Services::Install(&desktop))
    , mOldClock(Services::Install(&clock))
    , mOldPump(Services::Install(&pump))
    , mOldModifierKeys(Services::Install(&modifierKeys))
{
}

ScopedServices::~ScopedServices()
{
    // Runs before the fake members are destroyed.
    Services::Install(mOldMessages);
    Services::Install(mOldFileDialogs);
    Services::Install(mOldSound);
    Services::Install(mOldClipboard);
    Services::Install(mOldDesktop);
    Services::Install(mOldClock);
    Services::Install(mOldPump);
    Services::Install(mOldModifierKeys);
}

} // namespace testsupport
