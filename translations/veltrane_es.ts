<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AccessibleNames</name>
    <message>
        <location filename="../ui/accessibility.cpp" line="+36"/>
        <source>Min Knights records</source>
        <extracomment>The spoken name of the records window&apos;s right-hand list.</extracomment>
        <translation>Récords: Mínimo de caballos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights records</source>
        <extracomment>The spoken name of the records window&apos;s left-hand list.</extracomment>
        <translation>Récords: Máximo de caballos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Min Knights page.</extracomment>
        <translation>Instrucciones: Mínimo de caballos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Max Knights page.</extracomment>
        <translation>Instrucciones: Máximo de caballos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 by %1: %2</source>
        <extracomment>A records line as a screen reader says it: %1 is the board&apos;s side (&quot;8 by 8&quot;), %2 the line as the window shows it (&quot;15 / 64&quot;, &quot;Solved!!!&quot;).</extracomment>
        <translation>%1 por %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordsListing</name>
    <message>
        <location filename="../records/listing.cpp" line="+16"/>
        <source>Not Solved</source>
        <extracomment>A records line, in both puzzles: no record on this board size yet.</extracomment>
        <translation>Sin resolver</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solved!!!</source>
        <extracomment>A Max Knights records line: the walk visited every square of the board.</extracomment>
        <translation>¡¡¡Resuelto!!!</translation>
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
            <numerusform>%n caballo</numerusform>
            <numerusform>%n caballos</numerusform>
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
            <numerusform>¡Has hecho %n movimiento con tu caballo!</numerusform>
            <numerusform>¡Has hecho %n movimientos con tu caballo!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>You placed %n Knights on the Chessboard</source>
        <extracomment>Min Knights, the result window&apos;s first line: %n knights cover the board. The original has no closing full stop.</extracomment>
        <translation>
            <numerusform>Has colocado %n caballo en el tablero.</numerusform>
            <numerusform>Has colocado %n caballos en el tablero.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a NEW High Score!</source>
        <extracomment>The result window&apos;s second line when the score beats the record, in both puzzles.</extracomment>
        <translation>¡Es un NUEVO récord!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You tied your previous High Score!</source>
        <extracomment>The result window&apos;s second line when the score equals the record, in both puzzles.</extracomment>
        <translation>¡Has igualado tu récord anterior!</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>This isn&apos;t a new record. High Score is %n.</source>
        <extracomment>Max Knights, the second line when the walk is shorter than the record; %n is the record, a number of squares (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>No has batido el récord de %n movimiento.</numerusform>
            <numerusform>No has batido el récord de %n movimientos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>This isn&apos;t a new record. Best Score is %n.</source>
        <extracomment>Min Knights, the second line when more knights were needed than the record; %n is the record, a number of knights (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>No has batido el récord de %n caballo.</numerusform>
            <numerusform>No has batido el récord de %n caballos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <location filename="../ui/speech.cpp" line="+55"/>
        <source>Min Knights</source>
        <extracomment>The puzzle&apos;s name as the board says it (&quot;Max Knights, 8 by 8.&quot;).</extracomment>
        <translation>Mínimo de caballos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Max Knights</source>
        <translation>Máximo de caballos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Chessboard, %1 by %1</source>
        <extracomment>The board&apos;s spoken name; %1 is its side, 4 to 12.</extracomment>
        <translation>Tablero, %1 por %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights. F1 says the board&apos;s keys.</source>
        <extracomment>The board&apos;s spoken description: its puzzle, and the key that lists its keys.</extracomment>
        <translation>Mínimo de caballos. Pulsa F1 para oír las teclas del tablero.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Max Knights. F1 says the board&apos;s keys.</source>
        <translation>Máximo de caballos. Pulsa F1 para oír las teclas del tablero.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Arrow keys move the cursor; Home goes to the knight, or to the first square. N and Shift+N go to the next and the previous square where a press does something. M says where the knight can go, each square with its onward moves, and in Min Knights the squares left to cover; the digits 1 to 9 go to the squares M numbers. S says how the puzzle stands, F the free squares row by row. Space or Enter is the left mouse button, Backspace or Delete the right one. A left or right click also takes the cursor to its square; a middle click does nothing. F1 or the question mark says these keys.</source>
        <extracomment>Spoken by F1 and ?, and the board&apos;s help text for screen readers.</extracomment>
        <translation>Las flechas mueven el cursor; Inicio lo lleva al caballo o a la primera casilla. N y Mayúsculas+N llevan a la casilla siguiente, o a la anterior, en la que pulsar tiene efecto. M dice adónde puede ir el caballo, cada casilla con sus salidas (adónde podría seguir desde ella), y, en Mínimo de caballos, las casillas que quedan por cubrir; las teclas del 1 al 9 llevan a las casillas que numera M. S dice cómo va la partida, y F, las casillas libres fila por fila. Espacio o Intro hacen de botón izquierdo del ratón, y Retroceso o Suprimir, de botón derecho. Un clic izquierdo o derecho también lleva el cursor a su casilla; un clic central no hace nada. F1 o el signo de interrogación enumeran estas teclas.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>column %1, row %2</source>
        <extracomment>A square: %1 is its column, %2 its row, both counted from the top left.</extracomment>
        <translation>columna %1, fila %2</translation>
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
        <translation>sin salida</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 onward move</source>
        <translation>una salida</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n onward moves</source>
        <translation>
            <numerusform>%n salida</numerusform>
            <numerusform>%n salidas</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1, empty, %2</source>
        <extracomment>A square the knight can go to: %1 is the square, %2 its onward moves.</extracomment>
        <translation>%1, vacía, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, empty</source>
        <extracomment>%1 is the square.</extracomment>
        <translation>%1, vacía</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, move %2</source>
        <extracomment>%1 is the square, %2 the number of the move that visited it.</extracomment>
        <translation>%1, movimiento %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, knight</source>
        <translation>%1, caballo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, threatened by 1 knight</source>
        <translation>%1, amenazada por un caballo</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1, threatened by %n knights</source>
        <translation>
            <numerusform>%1, amenazada por %n caballo</numerusform>
            <numerusform>%1, amenazada por %n caballos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square left.</source>
        <extracomment>Max Knights: the squares not visited yet.</extracomment>
        <translation>No queda ninguna casilla.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 square left.</source>
        <translation>Queda una casilla.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left.</source>
        <translation>
            <numerusform>Queda %n casilla.</numerusform>
            <numerusform>Quedan %n casillas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+133"/>
        <source>No square left to cover.</source>
        <extracomment>Min Knights: the squares neither holding a knight nor threatened by one.</extracomment>
        <translation>No queda ninguna casilla por cubrir.</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>1 square left to cover.</source>
        <translation>Queda una casilla por cubrir.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left to cover.</source>
        <translation>
            <numerusform>Queda %n casilla por cubrir.</numerusform>
            <numerusform>Quedan %n casillas por cubrir.</numerusform>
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
        <translation>Resuelto: has visitado las %1 casillas.</translation>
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
        <translation>No quedan movimientos.</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>Already visited.</source>
        <translation>Casilla ya visitada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not a knight move.</source>
        <translation>No es un movimiento de caballo.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Threatened by the knight on %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 is the square of the knight that threatens it.</extracomment>
        <translation>Amenazada por el caballo de la %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Threatened by %n knights: %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 lists the squares of the knights that threaten it.</extracomment>
        <translation>
            <numerusform>Amenazada por %n caballo: %1.</numerusform>
            <numerusform>Amenazada por %n caballos: %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing to take back.</source>
        <translation>No hay nada que deshacer.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Move %1, %2.</source>
        <extracomment>%1 is the move&apos;s number, %2 the square the knight went to.</extracomment>
        <translation>Movimiento %1, %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Taken back to the start.</source>
        <translation>Vuelta al principio.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taken back to move %1, knight on %2.</source>
        <extracomment>%1 is the move the walk is back at, %2 the knight&apos;s square.</extracomment>
        <translation>Vuelta al movimiento %1, caballo en la %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Knight placed, %1.</source>
        <translation>Caballo colocado en la %1.</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Solved with 1 knight.</source>
        <extracomment>The board is covered.</extracomment>
        <translation>Resuelto con un caballo.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Solved with %n knights.</source>
        <translation>
            <numerusform>Resuelto con %n caballo.</numerusform>
            <numerusform>Resuelto con %n caballos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="-100"/>
        <source>Knight removed, %1.</source>
        <translation>Caballo quitado de la %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square to press.</source>
        <extracomment>Min Knights: no square takes a knight and no knight is left to remove.</extracomment>
        <translation>No hay ninguna casilla que pulsar.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, %2 by %2.</source>
        <extracomment>The puzzle and the board: %1 is the puzzle&apos;s name, %2 the board&apos;s side.</extracomment>
        <translation>%1, %2 por %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The first move can go on any square.</source>
        <translation>El primer movimiento puede ser en cualquier casilla.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The first knight can go on any square.</source>
        <translation>El primer caballo puede colocarse en cualquier casilla.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 move.</source>
        <translation>Un movimiento posible.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n moves.</source>
        <translation>
            <numerusform>%n movimiento posible.</numerusform>
            <numerusform>%n movimientos posibles.</numerusform>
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
        <translation>Solo hay un movimiento.</translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>Only %n moves.</source>
        <translation>
            <numerusform>Solo hay %n movimiento.</numerusform>
            <numerusform>Solo hay %n movimientos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only 1 square left to cover.</source>
        <translation>Solo queda una casilla por cubrir.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Only %n squares left to cover.</source>
        <translation>
            <numerusform>Solo queda %n casilla por cubrir.</numerusform>
            <numerusform>Solo quedan %n casillas por cubrir.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No knight placed.</source>
        <translation>Ningún caballo colocado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 knight placed.</source>
        <translation>Un caballo colocado.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n knights placed.</source>
        <translation>
            <numerusform>%n caballo colocado.</numerusform>
            <numerusform>%n caballos colocados.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>No move yet, %n squares left.</source>
        <extracomment>Max Knights before the first move: %n is the number of squares of the board.</extracomment>
        <translation>
            <numerusform>Aún no hay movimientos; queda %n casilla.</numerusform>
            <numerusform>Aún no hay movimientos; quedan %n casillas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move %1, no square left.</source>
        <extracomment>%1 is the number of the last move; then the squares not visited yet.</extracomment>
        <translation>Movimiento %1, no queda ninguna casilla.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move %1, 1 square left.</source>
        <translation>Movimiento %1, queda una casilla.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Move %1, %n squares left.</source>
        <translation>
            <numerusform>Movimiento %1, queda %n casilla.</numerusform>
            <numerusform>Movimiento %1, quedan %n casillas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Knight on %1, with no move left.</source>
        <extracomment>%1 is the knight&apos;s square; then how many squares it can go to next.</extracomment>
        <translation>Caballo en la %1, sin movimientos posibles.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Knight on %1, with 1 move.</source>
        <translation>Caballo en la %1, con un movimiento posible.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Knight on %1, with %n moves.</source>
        <translation>
            <numerusform>Caballo en la %1, con %n movimiento posible.</numerusform>
            <numerusform>Caballo en la %1, con %n movimientos posibles.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>row %1: every column.</source>
        <extracomment>F, the free squares of one row: %1 is the row.</extracomment>
        <translation>Fila %1: todas las columnas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1: column %2.</source>
        <extracomment>F, the one free square of a row: %1 is the row, %2 the column.</extracomment>
        <translation>Fila %1: columna %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>row %1: columns %2.</source>
        <extracomment>F, the free squares of a row: %1 is the row, %2 lists the columns (&quot;2, 5&quot;).</extracomment>
        <translation>Fila %1: columnas %2.</translation>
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
        <translation>Deshacer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Take back this move and every later one</source>
        <translation>Deshacer este movimiento y todos los posteriores</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Move the knight to this square</source>
        <extracomment>What a board square&apos;s press action would do.</extracomment>
        <translation>Mover el caballo a esta casilla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Place a knight</source>
        <translation>Colocar un caballo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove the knight</source>
        <translation>Quitar el caballo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing: the knight has been here</source>
        <translation>Nada: el caballo ya pasó por aquí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: not a knight move away</source>
        <translation>Nada: no está a un movimiento de caballo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: a knight here would be threatened</source>
        <translation>Nada: un caballo aquí estaría amenazado</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing</source>
        <translation>Nada</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../ui/about.ui" line="+9"/>
        <source>About Veltrane</source>
        <translation>Acerca de Veltrane</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The Veltrane Problem</source>
        <translation>El problema Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Written by the Veltrane authors</source>
        <translation>Escrito por los autores de Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copyright (C) 2026 The Veltrane authors</source>
        <translation>Copyright (C) 2026 los autores de Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Mail: veltrane@example.org</source>
        <translation>Correo: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mail address: veltrane@example.org</source>
        <extracomment>What a screen reader says for the mail line. Orca reads a dialog&apos;s lines only when they have three words or more: keep at least three words before or with the address.</extracomment>
        <translation>Dirección de correo: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>THighDlg</name>
    <message>
        <location filename="../ui/high.ui" line="+9"/>
        <source>Records</source>
        <translation>Récords</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Max Knights</source>
        <translation>Máximo de caballos</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Min Knights</source>
        <translation>Mínimo de caballos</translation>
    </message>
</context>
<context>
    <name>TInstrDlg</name>
    <message>
        <location filename="../ui/instr.ui" line="+9"/>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Max Knights</source>
        <translation>Máximo de caballos</translation>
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
        <translation>En el rompecabezas «Máximo de caballos», intenta
llevar un caballo por todo el tablero sin pisar
dos veces la misma casilla.

Es un juego de ingenio muy bonito. En el tablero
de 4x4, el máximo es de ¡¡¡15 movimientos!!!
Intenta resolver los demás tableros…

Haz clic con el botón izquierdo del ratón para
mover (el número aumenta) y con el derecho para
anular un recorrido (se borran los movimientos
desde la casilla pulsada hasta el último).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Min Knights</source>
        <translation>Mínimo de caballos</translation>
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
        <translation>En el rompecabezas «Mínimo de caballos», intenta
colocar en el tablero el menor número posible de
caballos que amenacen todas las casillas vacías
sin amenazarse entre sí.

Haz clic con el botón izquierdo para colocar un
caballo en el tablero. Solo puedes colocarlo en
una casilla vacía que ningún otro caballo amenace.

Vuelve a hacer clic con el botón izquierdo para
quitar un caballo del tablero.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../ui/main.ui" line="+32"/>
        <source>&amp;Puzzle</source>
        <extracomment>A menu on the menu bar. The letter after &amp; opens it with Alt; it must differ from those of the other two (Records, Help).</extracomment>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Chessboard dimensions</source>
        <extracomment>A submenu of Puzzle holding the board sizes.</extracomment>
        <translation>&amp;Tamaño del tablero</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;Help</source>
        <extracomment>A menu on the menu bar. The letter after &amp; opens it with Alt; it must differ from those of the other two (Puzzle, Records).</extracomment>
        <translation>&amp;Ayuda</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ma&amp;x Knights Problem</source>
        <translation>Má&amp;ximo de caballos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mi&amp;n Knights Problem</source>
        <translation>Mí&amp;nimo de caballos</translation>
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
        <translation>&amp;Limpiar tablero</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Records</source>
        <extracomment>A command on the menu bar itself, beside the two menus. The letter after &amp; must differ from those of Puzzle and Help.</extracomment>
        <translation>&amp;Récords</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Instructions</source>
        <translation>&amp;Instrucciones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About</source>
        <translation>&amp;Acerca de Veltrane</translation>
    </message>
    <message>
        <location filename="../ui/main.cpp" line="+133"/>
        <source>The Veltrane Problem (%1x%1)</source>
        <extracomment>The main window&apos;s title; %1 is the board&apos;s side, 4 to 12: &quot;(8x8)&quot;.</extracomment>
        <translation>El problema Veltrane (%1x%1)</translation>
    </message>
</context>
<context>
    <name>TResultDlg</name>
    <message>
        <location filename="../ui/msg.ui" line="+9"/>
        <source>Veltrane Result</source>
        <translation>Resultado de Veltrane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
</TS>
