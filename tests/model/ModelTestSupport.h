#pragma once
// Helpers of the robot model tests: the part models of the source tree, a scene with robots,
// and a description of a part tree by names.

#include "model/roboMODEL.h"

#include <QStringList>

#include <memory>

namespace modeltest {

/// Points the Resources folder at the part models of the source tree (once per run; the
/// environment variable ZYL_MODEL_RESOURCES may name another folder).
void UsePartModels();

/// The name of the part model that an object was made from ("" when unknown).
QString PartName(const scene3d::Element3D* object);

/// The items of a group as names: part models by their name, joint groups as "J<n>".
QStringList Describe(const roboMODEL& model, const scene3d::GroupPtr& group);

/// The joint whose group this is (24 or 25 for the body), or -1.
int JointOf(const roboMODEL& model, const scene3d::Element3D* group);

} // namespace modeltest
