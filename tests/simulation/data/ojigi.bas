'****** おじぎ (bow) ******
DIM モード AS BYTE
DIM カウント AS BYTE
CONST はやい = 15
モード = 1

スタート:
    SPEED はやい                             'speed for the whole program
    MOVE24 100, 76,145, 93,100,100,100, 30, 80,100,100,100,100, 30, 80,100,100,100,100, 76,145, 93,100,100
    IF モード = 1 THEN
        MOVE G6B,100, 30, 80   ' arms down
    ELSEIF モード = 2 THEN
        MOVE G6C,190, 30, 80   ' right arm up
    ELSE
        MOVE G6B,190
    ENDIF
    DELAY 600
    FOR カウント = 1 TO 2
        MOVE G6A,100, 56,165, 73,100,100   ' bow down
        MOVE G6D,100, 56,165, 73,100,100
        WAIT 300
        MOVE G6A,100, 76,145, 93,100,100   ' up again
        MOVE G6D,100, 76,145, 93,100,100
    NEXT カウント
    ON モード GOTO おわり, スタート
    GOTO おわり
おわり:
    END
