#pragma once
// The 3DMF models of the Resources folder in catalogue order (the order they are released in at
// the end of a run): X(member) with the file "<member>.3dmf".
#define ZYL_PART_MODELS(X)                                                                           \
    X(LeftHipBracketA) X(RightHipBracketA) X(RightHipBracket) X(RightHipBracketB)                  \
    X(LeftShoulderBracket) X(LeftUpperArmServo) X(LeftUpperArmBracket) X(LeftForeArmServo)         \
    X(LeftForeArmBracket) X(RightShoulderBracket) X(RightUpperArmBracket) X(RightForeArmBracket)   \
    X(LeftCrurisServo) X(RightCrurisServo) X(RightCrurisBracket) X(RightFemuraBracket)             \
    X(GreenRect20) X(GreenRect50) X(GreenRect100) X(GreenRect200)                                  \
    X(BodyCover) X(BodyBracket) X(RightUpperArmServo) X(RightForeArmServo) X(LeftCrurisBracket)    \
    X(HeadCover) X(Goggle) X(LeftFootBracket) X(RightFootBracket) X(LeftFemuraBracket)             \
    X(LeftAnkleBracketN) X(LeftFootCoverN) X(RightAnkleBracketN) X(RightFootCoverN)                \
    X(LeftFemuraServo) X(RightFemuraServo) X(LeftHipBracket) X(LeftHipBracketB)
