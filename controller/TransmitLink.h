#pragma once
#include "menus/ControllerSeam.h"

// The controller link as the main windows reach it: each DoComm form goes to the one link
// window, which is made on first use.
class TransmitLink : public ControllerLink {
public:
    void DoComm(int32_t mode, int32_t value) override;
    void DoComm(int32_t mode, int32_t value, const std::array<int32_t, 24>& positions) override;
    void DoComm(int32_t mode, int32_t value, const QString& text) override;

    // Starts the controller information exchange (the Controller menu's command).
    static void ControllerInformation();
};
