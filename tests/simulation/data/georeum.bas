' 앞으로 걷기 -- 짧은 보행
DIM 걸음 AS BYTE
DIM 방향 AS BYTE
CONST 느리게 = 3
방향 = 0

메인:
    GOSUB 기본자세
    HIGHSPEED SETON
    FOR 걸음 = 1 TO 4
        GOSUB 왼발
        GOSUB 오른발
    NEXT 걸음
    HIGHSPEED SETOFF
    SPEED 느리게
    ON 방향 GOTO 메인, 끝
    GOSUB 기본자세
    GOTO 끝

기본자세:                      ' standard pose
    MOVE G6A,100, 76,145, 93,100,100
    MOVE G6D,100, 76,145, 93,100,100
    MOVE G6B,100, 30, 80,   ,   ,
    MOVE G6C,100, 30, 80
    RETURN

왼발:
    MOVE G6A, 90, 56,165, 73,110,    ' lift the left leg (empty last field)
    MOVE G6D,110,   ,   ,   , 90
    RETURN

오른발:
    MOVE G6D, 90, 56,165, 73,110
    MOVE G6A,110, 76,145, 93, 90
    RETURN

끝:
    MOVE24 100, 76,145, 93,100,100,100, 30, 80,100,100,100,100, 30, 80,100,100,100,100, 76,145, 93,100,100
    END
