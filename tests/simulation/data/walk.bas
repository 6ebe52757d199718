'***********************************************
'  Walk forward  - MR-C3024 / rizuRUZAR
'***********************************************
DIM I AS BYTE
DIM STEPS AS BYTE
CONST WALKSPEED = 10
STEPS = 3

MAIN:
    GOSUB STANDARD_POSE       ' stand up first
    SPEED WALKSPEED
    FOR I = 1 TO STEPS
        GOSUB LEFT_STEP
        GOSUB RIGHT_STEP
    NEXT I
    GOSUB STANDARD_POSE
    END

'----- standard pose ----------------------------
STANDARD_POSE:
    SPEED 5
    MOVE G6A,100, 76,145, 93,100,100
    MOVE G6D,100, 76,145, 93,100,100
    MOVE G6B,100, 30, 80,,,
    MOVE G6C,100, 30, 80
    WAIT
    DELAY 300
    RETURN

'----- one step with the left leg ---------------
LEFT_STEP:
    MOVE G6A, 95, 76,145, 93,105
    MOVE G6D,105, 76,145, 93, 95
    MOVE G6A, 95, 56,165, 73,105     ' lift
    MOVE G6A,100, 76,145, 93,100     ' put down
    MOVE G6D,100, 76,145, 93,100
    RETURN

'----- one step with the right leg --------------
RIGHT_STEP:
    MOVE G6D, 95, 76,145, 93,105
    MOVE G6A,105, 76,145, 93, 95
    MOVE G6D, 95, 56,165, 73,105
    MOVE G6D,100, 76,145, 93,100
    MOVE G6A,100, 76,145, 93,100
    RETURN
