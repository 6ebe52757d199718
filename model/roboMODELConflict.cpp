// roboMODEL: the self-collision check. Fourteen parts (head, body, both hands, the five leg
// parts of each side) are boxed and a fixed list of pairs is tested for overlap. The report runs
// the entries together, each "<entry tag>=<tag><tag>...", and every tag ends in the part's
// two-digit number and "/", so the collision window can light one lamp per number.
#include "model/roboMODEL.h"

#include "model/roboMODELInternal.h"

#include <array>

using robo3D::detail::PoseStop;

namespace {

constexpr int kPartCount = 17;  // part numbers 1..16; 0, 3 and 5 are no part

// The tag of each part number in the report.
constexpr std::array<const char*, kPartCount> kTags = {
    nullptr,      "Head01/",    "Body02/",    nullptr,      "HandL04/",  nullptr,
    "HandR06/",   "HipL07/",    "FumuraL08/", "CrurisL09/", "AnkleL10/", "FootL11/",
    "HipR12/",    "FumuraR13/", "CrurisR14/", "AnkleR15/",  "FootR16/",
};

// Where a part hangs: item `item` of joint `joint`'s group.
struct Source {
    int32_t joint;
    int item;
};

// The five parts of a leg, hip to foot, as they hang in the chain from the hip and in the
// chain re-rooted at the grounded foot (whose foot hangs on joint 24, the root).
struct LegSources {
    std::array<int, 5> parts;
    std::array<Source, 5> fromHip;
    std::array<Source, 5> fromFoot;
    // With hip yaw the hip is two brackets; the second one is item 1 of the yaw joint in both
    // chains (the lower bracket hanging from the hip, the upper one from the foot).
    Source hipYawBracket;
};

constexpr LegSources kLeftLegSources = {
    {7, 8, 9, 10, 11},
    {{{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
    {{{3, 1}, {2, 2}, {1, 1}, {0, 1}, {24, 1}}},
    {5, 1},
};
constexpr LegSources kRightLegSources = {
    {12, 13, 14, 15, 16},
    {{{22, 1}, {21, 1}, {20, 1}, {19, 1}, {18, 0}}},
    {{{21, 1}, {20, 2}, {19, 1}, {18, 1}, {24, 1}}},
    {23, 1},
};

// One report entry: the entry part and the parts it is tested against, in report order. Each
// pair is tested under one entry only (42 tests).
struct Entry {
    int part;
    std::array<int, 9> against;
    int count;
};

constexpr std::array<Entry, 9> kEntries = {{
    {4, {1, 2, 6, 7, 8, 9, 10, 11}, 8},
    {6, {1, 2, 12, 13, 14, 15, 16}, 7},
    {11, {2, 7, 8, 9, 12, 13, 14, 15, 16}, 9},
    {16, {2, 12, 13, 14, 7, 8, 9, 10}, 8},
    {8, {12, 13, 14, 15}, 4},
    {13, {7, 9, 10}, 3},
    {9, {14}, 1},
    {10, {15}, 1},
    {7, {12}, 1},
}};

} // namespace

QString roboMODEL::ConflictCheck() const
{
    try {
        // 0 free (below 0 counts as free), 1 right foot grounded, 2 left foot grounded.
        const int32_t grounding = mGrounding < 0 ? 0 : mGrounding;
        if (grounding > 2)
            return QString();

        // The group with the body bracket, the body cover and the head: the root when free,
        // the spare root when a foot is grounded.
        const int32_t bodyJoint = grounding == 0 ? 24 : 25;
        const scene3d::GroupPtr body = Joint(bodyJoint).mModel;
        if (!body)
            return QString();
        // Every part is boxed in the body's frame. Boxes taken in the scene grow when the robot
        // is turned and would report parts that merely stand close; in the body's frame the
        // report depends on the pose alone, not on where the robot stands, how it is turned or
        // which foot is grounded.
        scene3d::Matrix4 toBody;
        if (!body->WorldTransform().Invert(toBody))
            return QString();

        std::array<scene3d::Bounds3D, kPartCount> bounds;
        auto take = [&](int part, const Source& source) {
            const scene3d::GroupPtr& group = Joint(source.joint).mModel;
            const scene3d::ElementPtr element = group ? group->Item(source.item) : nullptr;
            if (!element)
                throw PoseStop();  // the part tree is not (fully) built
            element->AddBounds(toBody * element->WorldTransform(), bounds[static_cast<size_t>(part)], 0);
        };
        auto takeLeg = [&](const LegSources& leg, bool fromFoot) {
            const auto& sources = fromFoot ? leg.fromFoot : leg.fromHip;
            for (size_t i = 0; i < leg.parts.size(); ++i)
                take(leg.parts[i], sources[i]);
            if (mHipYawUse)
                take(leg.parts[0], leg.hipYawBracket);
        };

        take(1, {bodyJoint, 2});  // the head cover, or the head joint's group with a head servo
        take(2, {bodyJoint, 0});  // the body bracket
        // The hands are the forearm brackets. On the left that is item 1: the left forearm
        // servo comes first in its group and sits at the elbow, where it reaches neither the
        // head nor the other hand.
        take(4, {8, 1});
        take(6, {14, 0});
        takeLeg(kLeftLegSources, grounding == 2);
        takeLeg(kRightLegSources, grounding == 1);

        QString report;
        for (const Entry& e : kEntries) {
            const scene3d::Bounds3D& own = bounds[static_cast<size_t>(e.part)];
            QString hits;
            for (int i = 0; i < e.count; ++i) {
                const int other = e.against[static_cast<size_t>(i)];
                if (own.Intersects(bounds[static_cast<size_t>(other)]))
                    hits += QLatin1String(kTags[static_cast<size_t>(other)]);
            }
            if (!hits.isEmpty())
                report += QLatin1String(kTags[static_cast<size_t>(e.part)]) + QLatin1Char('=') + hits;
        }
        return report;
    } catch (const PoseStop&) {
        return QString();
    }
}
