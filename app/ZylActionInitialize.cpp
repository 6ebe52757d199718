#include "app/ZylActionInitialize.h"

#include "app/AppWiring.h"
#include "app/ZylActionRecent.h"
#include "shared/ZylActionPrefer.h"
#include "model/robo3D.h"

namespace ZylAction {

void Initialize()
{
    try {
        robo3D::Init();
        ReadPrefer();
        ReadOpenRecent();
        // Again: the settings may have changed the units after Init derived them.
        robo3D::UpdateDerivedUnits();
        AppWiring::InitSnapPose();
    } catch (...) {
        // dropped: the run goes on with the defaults of the steps that did not finish
    }
}

} // namespace ZylAction
