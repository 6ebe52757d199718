/*
 * Tracks the most recently constructed application object in one global pointer, which the
 * destructor clears only if it still points to that object.
 */
#include "menus/ApplicationObject.h"

namespace {
ApplicationObject* gInstance = nullptr;
}

ApplicationObject::ApplicationObject()
{
    gInstance = this;
}

ApplicationObject::~ApplicationObject()
{
    if (gInstance == this)
        gInstance = nullptr;
}

ApplicationObject* ApplicationObject::Instance()
{
    return gInstance;
}
