<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AccessibleNames</name>
    <message>
        <location filename="../ui/accessibility.cpp" line="+36"/>
        <source>Min Knights records</source>
        <extracomment>The spoken name of the records window&apos;s right-hand list.</extracomment>
        <translation>Рекорды: Минимум коней</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights records</source>
        <extracomment>The spoken name of the records window&apos;s left-hand list.</extracomment>
        <translation>Рекорды: Максимум коней</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Min Knights page.</extracomment>
        <translation>Правила: Минимум коней</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Max Knights page.</extracomment>
        <translation>Правила: Максимум коней</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 by %1: %2</source>
        <extracomment>A records line as a screen reader says it: %1 is the board&apos;s side (&quot;8 by 8&quot;), %2 the line as the window shows it (&quot;15 / 64&quot;, &quot;Solved!!!&quot;).</extracomment>
        <translation>%1 на %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordsListing</name>
    <message>
        <location filename="../records/listing.cpp" line="+16"/>
        <source>Not Solved</source>
        <extracomment>A records line, in both puzzles: no record on this board size yet.</extracomment>
        <translation>Не решено</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solved!!!</source>
        <extracomment>A Max Knights records line: the walk visited every square of the board.</extracomment>
        <translation>Решено!!!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 / %2</source>
        <extracomment>A Max Knights records line: %1 squares visited of the board&apos;s %2.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%n Knights</source>
        <extracomment>A Min Knights records line: the fewest knights that covered the board, up to 255. The English keeps the plural even for 1.</extracomment>
        <translation>
            <numerusform>%n конь</numerusform>
            <numerusform>%n коня</numerusform>
            <numerusform>%n коней</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultLines</name>
    <message numerus="yes">
        <location filename="../records/verdict.cpp" line="+21"/>
        <source>You made %n moves with your Knight!</source>
        <extracomment>Max Knights, the result window&apos;s first line: %n is the number of squares the knight visited, 1 to 144.</extracomment>
        <translation>
            <numerusform>Ваш конь сделал %n ход!</numerusform>
            <numerusform>Ваш конь сделал %n хода!</numerusform>
            <numerusform>Ваш конь сделал %n ходов!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>You placed %n Knights on the Chessboard</source>
        <extracomment>Min Knights, the result window&apos;s first line: %n knights cover the board. The original has no closing full stop.</extracomment>
        <translation>
            <numerusform>На доске стоит %n конь.</numerusform>
            <numerusform>На доске стоят %n коня.</numerusform>
            <numerusform>На доске стоят %n коней.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a NEW High Score!</source>
        <extracomment>The result window&apos;s second line when the score beats the record, in both puzzles.</extracomment>
        <translation>Это новый РЕКОРД!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You tied your previous High Score!</source>
        <extracomment>The result window&apos;s second line when the score equals the record, in both puzzles.</extracomment>
        <translation>Вы повторили свой прежний рекорд!</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>This isn&apos;t a new record. High Score is %n.</source>
        <extracomment>Max Knights, the second line when the walk is shorter than the record; %n is the record, a number of squares (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>Это не новый рекорд. Рекорд — %n ход.</numerusform>
            <numerusform>Это не новый рекорд. Рекорд — %n хода.</numerusform>
            <numerusform>Это не новый рекорд. Рекорд — %n ходов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>This isn&apos;t a new record. Best Score is %n.</source>
        <extracomment>Min Knights, the second line when more knights were needed than the record; %n is the record, a number of knights (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>Это не новый рекорд. Рекорд — %n конь.</numerusform>
            <numerusform>Это не новый рекорд. Рекорд — %n коня.</numerusform>
            <numerusform>Это не новый рекорд. Рекорд — %n коней.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <location filename="../ui/speech.cpp" line="+55"/>
        <source>Min Knights</source>
        <extracomment>The puzzle&apos;s name as the board says it (&quot;Max Knights, 8 by 8.&quot;).</extracomment>
        <translation>Минимум коней</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Max Knights</source>
        <translation>Максимум коней</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Chessboard, %1 by %1</source>
        <extracomment>The board&apos;s spoken name; %1 is its side, 4 to 12.</extracomment>
        <translation>Доска %1 на %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights. F1 says the board&apos;s keys.</source>
        <extracomment>The board&apos;s spoken description: its puzzle, and the key that lists its keys.</extracomment>
        <translation>Минимум коней. F1 зачитывает список клавиш.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Max Knights. F1 says the board&apos;s keys.</source>
        <translation>Максимум коней. F1 зачитывает список клавиш.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Arrow keys move the cursor; Home goes to the knight, or to the first square. N and Shift+N go to the next and the previous square where a press does something. M says where the knight can go, each square with its onward moves, and in Min Knights the squares left to cover; the digits 1 to 9 go to the squares M numbers. S says how the puzzle stands, F the free squares row by row. Space or Enter is the left mouse button, Backspace or Delete the right one. A left or right click also takes the cursor to its square; a middle click does nothing. F1 or the question mark says these keys.</source>
        <extracomment>Spoken by F1 and ?, and the board&apos;s help text for screen readers.</extracomment>
        <translation>Стрелки перемещают курсор; Home переводит его к коню или на первое поле. N и Shift+N переходят на следующее и предыдущее поле, где нажатие что-то делает. M называет поля, куда может пойти конь, каждое с числом дальнейших ходов, а в задаче Минимум коней — небитые поля; цифры от 1 до 9 переходят на поля, пронумерованные клавишей M. S сообщает положение на доске, F — свободные поля по строкам. Пробел или Enter работают как левая кнопка мыши, Backspace или Delete — как правая. Щелчок левой или правой кнопкой также переводит курсор на поле, по которому щёлкнули; щелчок средней кнопкой ничего не делает. F1 или знак вопроса зачитывает этот список клавиш.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>column %1, row %2</source>
        <extracomment>A square: %1 is its column, %2 its row, both counted from the top left.</extracomment>
        <translation>столбец %1, строка %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1.</source>
        <extracomment>A square&apos;s name or a line of the result window, said as a sentence.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 %2</source>
        <extracomment>Two sentences of what the board says, one after the other.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>no onward move</source>
        <extracomment>A square the knight can go to, from which it could go nowhere further.</extracomment>
        <translation>нет дальнейших ходов</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 onward move</source>
        <translation>1 дальнейший ход</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n onward moves</source>
        <translation>
            <numerusform>%n дальнейший ход</numerusform>
            <numerusform>%n дальнейших хода</numerusform>
            <numerusform>%n дальнейших ходов</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1, empty, %2</source>
        <extracomment>A square the knight can go to: %1 is the square, %2 its onward moves.</extracomment>
        <translation>%1, пусто, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, empty</source>
        <extracomment>%1 is the square.</extracomment>
        <translation>%1, пусто</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, move %2</source>
        <extracomment>%1 is the square, %2 the number of the move that visited it.</extracomment>
        <translation>%1, ход %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, knight</source>
        <translation>%1, конь</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, threatened by 1 knight</source>
        <translation>%1, бьёт 1 конь</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1, threatened by %n knights</source>
        <translation>
            <numerusform>%1, бьёт %n конь</numerusform>
            <numerusform>%1, бьют %n коня</numerusform>
            <numerusform>%1, бьют %n коней</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square left.</source>
        <extracomment>Max Knights: the squares not visited yet.</extracomment>
        <translation>Не осталось ни одного поля.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 square left.</source>
        <translation>Осталось одно поле.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left.</source>
        <translation>
            <numerusform>Осталось %n поле.</numerusform>
            <numerusform>Осталось %n поля.</numerusform>
            <numerusform>Осталось %n полей.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+133"/>
        <source>No square left to cover.</source>
        <extracomment>Min Knights: the squares neither holding a knight nor threatened by one.</extracomment>
        <translation>Небитых полей не осталось.</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>1 square left to cover.</source>
        <translation>Осталось одно небитое поле.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left to cover.</source>
        <translation>
            <numerusform>Осталось %n небитое поле.</numerusform>
            <numerusform>Осталось %n небитых поля.</numerusform>
            <numerusform>Осталось %n небитых полей.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>; </source>
        <extracomment>Between two squares of a list (&quot;column 1, row 1; column 1, row 3&quot;).</extracomment>
        <translation>; </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Solved: all %1 squares visited.</source>
        <extracomment>%1 is the number of squares of the board, 16 to 144.</extracomment>
        <translation>Решено: пройдены все поля, всего %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+63"/>
        <location line="+21"/>
        <location line="+26"/>
        <source>No move left.</source>
        <extracomment>Max Knights: where the knight can go next, before the list of those squares.
----------
A digit beyond the squares M lists: how many there are.</extracomment>
        <translation>Ходов больше нет.</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>Already visited.</source>
        <translation>Здесь конь уже был.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not a knight move.</source>
        <translation>Это не ход конём.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Threatened by the knight on %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 is the square of the knight that threatens it.</extracomment>
        <translation>Поле бьёт конь: %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Threatened by %n knights: %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 lists the squares of the knights that threaten it.</extracomment>
        <translation>
            <numerusform>Поле бьёт %n конь: %1.</numerusform>
            <numerusform>Поле бьют %n коня: %1.</numerusform>
            <numerusform>Поле бьют %n коней: %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing to take back.</source>
        <translation>Нечего отменять.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Move %1, %2.</source>
        <extracomment>%1 is the move&apos;s number, %2 the square the knight went to.</extracomment>
        <translation>Ход %1, %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Taken back to the start.</source>
        <translation>Возврат к началу.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taken back to move %1, knight on %2.</source>
        <extracomment>%1 is the move the walk is back at, %2 the knight&apos;s square.</extracomment>
        <translation>Возврат к ходу %1, конь: %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Knight placed, %1.</source>
        <translation>Конь поставлен, %1.</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Solved with 1 knight.</source>
        <extracomment>The board is covered.</extracomment>
        <translation>Решено: понадобился 1 конь.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Solved with %n knights.</source>
        <translation>
            <numerusform>Решено: понадобился %n конь.</numerusform>
            <numerusform>Решено: понадобилось %n коня.</numerusform>
            <numerusform>Решено: понадобилось %n коней.</numerusform>
        </translation>
    </message>
    <message>
        <location line="-100"/>
        <source>Knight removed, %1.</source>
        <translation>Конь снят, %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square to press.</source>
        <extracomment>Min Knights: no square takes a knight and no knight is left to remove.</extracomment>
        <translation>Нажимать некуда.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, %2 by %2.</source>
        <extracomment>The puzzle and the board: %1 is the puzzle&apos;s name, %2 the board&apos;s side.</extracomment>
        <translation>%1, %2 на %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The first move can go on any square.</source>
        <translation>Первым ходом можно встать на любое поле.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The first knight can go on any square.</source>
        <translation>Первого коня можно поставить на любое поле.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 move.</source>
        <translation>Доступен 1 ход.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n moves.</source>
        <translation>
            <numerusform>Доступен %n ход.</numerusform>
            <numerusform>Доступно %n хода.</numerusform>
            <numerusform>Доступно %n ходов.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: %2, %3.</source>
        <extracomment>One square of the list M says: %1 is its number (the digit that goes to it), %2 the square, %3 its onward moves.</extracomment>
        <translation>%1: %2, %3.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: %2.</source>
        <extracomment>One square of the list M says: %1 is its number (the digit that goes to it), %2 the square.</extracomment>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Only 1 move.</source>
        <translation>Доступен только 1 ход.</translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>Only %n moves.</source>
        <translation>
            <numerusform>Доступен только %n ход.</numerusform>
            <numerusform>Доступно только %n хода.</numerusform>
            <numerusform>Доступно только %n ходов.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only 1 square left to cover.</source>
        <translation>Осталось только одно небитое поле.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Only %n squares left to cover.</source>
        <translation>
            <numerusform>Осталось только %n небитое поле.</numerusform>
            <numerusform>Осталось только %n небитых поля.</numerusform>
            <numerusform>Осталось только %n небитых полей.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No knight placed.</source>
        <translation>На доске нет коней.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 knight placed.</source>
        <translation>На доске стоит 1 конь.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n knights placed.</source>
        <translation>
            <numerusform>На доске стоит %n конь.</numerusform>
            <numerusform>На доске стоят %n коня.</numerusform>
            <numerusform>На доске стоят %n коней.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>No move yet, %n squares left.</source>
        <extracomment>Max Knights before the first move: %n is the number of squares of the board.</extracomment>
        <translation>
            <numerusform>Ходов ещё не было, свободно %n поле.</numerusform>
            <numerusform>Ходов ещё не было, свободно %n поля.</numerusform>
            <numerusform>Ходов ещё не было, свободно %n полей.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move %1, no square left.</source>
        <extracomment>%1 is the number of the last move; then the squares not visited yet.</extracomment>
        <translation>Ход %1, не осталось ни одного поля.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move %1, 1 square left.</source>
        <translation>Ход %1, осталось одно поле.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Move %1, %n squares left.</source>
        <translation>
            <numerusform>Ход %1, осталось %n поле.</numerusform>
            <numerusform>Ход %1, осталось %n поля.</numerusform>
            <numerusform>Ход %1, осталось %n полей.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Knight on %1, with no move left.</source>
        <extracomment>%1 is the knight&apos;s square; then how many squares it can go to next.</extracomment>
        <translation>Конь: %1, ходов больше нет.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Knight on %1, with 1 move.</source>
        <translation>Конь: %1, доступен 1 ход.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Knight on %1, with %n moves.</source>
        <translation>
            <numerusform>Конь: %1, доступен %n ход.</numerusform>
            <numerusform>Конь: %1, доступно %n хода.</numerusform>
            <numerusform>Конь: %1, доступно %n ходов.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>row %1: every column.</source>
        <extracomment>F, the free squares of one row: %1 is the row.</extracomment>
        <translation>Строка %1: все столбцы.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1: column %2.</source>
        <extracomment>F, the one free square of a row: %1 is the row, %2 the column.</extracomment>
        <translation>Строка %1: столбец %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>row %1: columns %2.</source>
        <extracomment>F, the free squares of a row: %1 is the row, %2 lists the columns (&quot;2, 5&quot;).</extracomment>
        <translation>Строка %1: столбцы %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, </source>
        <extracomment>Between two column numbers of a list (&quot;2, 5&quot;).</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Take back</source>
        <extracomment>The name of a board square&apos;s action that takes the walk back to it.</extracomment>
        <translation>Отменить</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Take back this move and every later one</source>
        <translation>Отменить этот ход и все следующие</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Move the knight to this square</source>
        <extracomment>What a board square&apos;s press action would do.</extracomment>
        <translation>Пойти конём на это поле</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Place a knight</source>
        <translation>Поставить коня</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove the knight</source>
        <translation>Снять коня</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing: the knight has been here</source>
        <translation>Ничего: конь здесь уже был</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: not a knight move away</source>
        <translation>Ничего: это не ход конём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: a knight here would be threatened</source>
        <translation>Ничего: здесь конь был бы под боем</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing</source>
        <translation>Ничего</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../ui/about.ui" line="+9"/>
        <source>About Veltrane</source>
        <translation>О программе Veltrane</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The Veltrane Problem</source>
        <translation>Задача Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Written by the Veltrane authors</source>
        <translation>Создано авторами Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copyright (C) 2026 The Veltrane authors</source>
        <translation>Copyright (C) 2026 авторы Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Mail: veltrane@example.org</source>
        <translation>Эл. почта: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mail address: veltrane@example.org</source>
        <extracomment>What a screen reader says for the mail line. Orca reads a dialog&apos;s lines only when they have three words or more: keep at least three words before or with the address.</extracomment>
        <translation>Адрес электронной почты: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>THighDlg</name>
    <message>
        <location filename="../ui/high.ui" line="+9"/>
        <source>Records</source>
        <translation>Рекорды</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Max Knights</source>
        <translation>Максимум коней</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Min Knights</source>
        <translation>Минимум коней</translation>
    </message>
</context>
<context>
    <name>TInstrDlg</name>
    <message>
        <location filename="../ui/instr.ui" line="+9"/>
        <source>Instructions</source>
        <translation>Правила игры</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Max Knights</source>
        <translation>Максимум коней</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>In the &quot;Max Knights&quot; problem, try to move a Knight
around the chess board, without steping twice
on the same square.

This is a very nice mind game. On the 4x4 board the
maximum number of moves you can make is 15!!!
Try to solve the rest of the boards...

Use the Left Mouse Button to make a move (number
increases) and the Right Mouse Button to cancel
a route (erases all moves from the square you click,
until the last one).</source>
        <extracomment>The Max Knights page of the instructions, line by line: the page shows each line as it is broken here and never wraps it, so break the lines yourself, about as long as these.</extracomment>
        <translation>В задаче «Максимум коней» проведите коня по
доске, ни разу не вставая на одно поле дважды.

Это очень увлекательная головоломка. На доске 4x4
можно сделать не больше 15 ходов!!!
Попробуйте справиться и с остальными досками...

Левой кнопкой мыши вы делаете ход (число растёт),
правой — отменяете маршрут (стираются все ходы
от поля, по которому вы щёлкнули, до последнего).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Min Knights</source>
        <translation>Минимум коней</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>In the &quot;Min Knights&quot; problem, try to place on the
chessboard the minimum number of Knights
required to threat all of the empty squares, without
threatening each other.

Use the Left Mouse Button to place a Knight on
the board. You can place a Knight only on an
empty square that is not threatened by another
Knight.

Use the Left Mouse Button again to remove a
Knight from the chessboard.</source>
        <extracomment>The Min Knights page of the instructions, line by line: the page shows each line as it is broken here and never wraps it, so break the lines yourself, about as long as these.</extracomment>
        <translation>В задаче «Минимум коней» поставьте на доску
как можно меньше коней так, чтобы они били
все пустые поля, но не били друг друга.

Левой кнопкой мыши вы ставите коня на доску.
Коня можно поставить только на пустое поле,
которое не бьёт ни один другой конь.

Повторный щелчок левой кнопкой мыши снимает
коня с доски.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../ui/main.ui" line="+32"/>
        <source>&amp;Puzzle</source>
        <extracomment>A menu on the menu bar. The letter after &amp; opens it with Alt; it must differ from those of the other two (Records, Help).</extracomment>
        <translation>&amp;Игра</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Chessboard dimensions</source>
        <extracomment>A submenu of Puzzle holding the board sizes.</extracomment>
        <translation>&amp;Размер доски</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;Help</source>
        <extracomment>A menu on the menu bar. The letter after &amp; opens it with Alt; it must differ from those of the other two (Puzzle, Records).</extracomment>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ma&amp;x Knights Problem</source>
        <translation>&amp;Максимум коней</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mi&amp;n Knights Problem</source>
        <translation>Ми&amp;нимум коней</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;4x4</source>
        <extracomment>A board size: 4 squares by 4.</extracomment>
        <translation>&amp;4x4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;5x5</source>
        <translation>&amp;5x5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;6x6</source>
        <translation>&amp;6x6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;7x7</source>
        <translation>&amp;7x7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;8x8</source>
        <translation>&amp;8x8</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;9x9</source>
        <translation>&amp;9x9</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1&amp;0x10</source>
        <translation>1&amp;0x10</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1&amp;1x11</source>
        <translation>1&amp;1x11</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1&amp;2x12</source>
        <translation>1&amp;2x12</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Clear</source>
        <translation>&amp;Очистить доску</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Records</source>
        <extracomment>A command on the menu bar itself, beside the two menus. The letter after &amp; must differ from those of Puzzle and Help.</extracomment>
        <translation>&amp;Рекорды</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Instructions</source>
        <translation>&amp;Правила игры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <location filename="../ui/main.cpp" line="+133"/>
        <source>The Veltrane Problem (%1x%1)</source>
        <extracomment>The main window&apos;s title; %1 is the board&apos;s side, 4 to 12: &quot;(8x8)&quot;.</extracomment>
        <translation>Задача Veltrane (%1x%1)</translation>
    </message>
</context>
<context>
    <name>TResultDlg</name>
    <message>
        <location filename="../ui/msg.ui" line="+9"/>
        <source>Veltrane Result</source>
        <translation>Veltrane — результат</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
