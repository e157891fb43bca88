<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AccessibleNames</name>
    <message>
        <location filename="../ui/accessibility.cpp" line="+36"/>
        <source>Min Knights records</source>
        <extracomment>The spoken name of the records window&apos;s right-hand list.</extracomment>
        <translation>Recordes do Mínimo de cavalos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights records</source>
        <extracomment>The spoken name of the records window&apos;s left-hand list.</extracomment>
        <translation>Recordes do Máximo de cavalos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Min Knights page.</extracomment>
        <translation>Instruções do Mínimo de cavalos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max Knights instructions</source>
        <extracomment>The spoken name of the instructions window&apos;s Max Knights page.</extracomment>
        <translation>Instruções do Máximo de cavalos</translation>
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
        <translation>Não resolvido</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Solved!!!</source>
        <extracomment>A Max Knights records line: the walk visited every square of the board.</extracomment>
        <translation>Resolvido!!!</translation>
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
            <numerusform>%n cavalo</numerusform>
            <numerusform>%n cavalos</numerusform>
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
            <numerusform>Você fez %n lance com seu cavalo!</numerusform>
            <numerusform>Você fez %n lances com seu cavalo!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>You placed %n Knights on the Chessboard</source>
        <extracomment>Min Knights, the result window&apos;s first line: %n knights cover the board. The original has no closing full stop.</extracomment>
        <translation>
            <numerusform>Você colocou %n cavalo no tabuleiro.</numerusform>
            <numerusform>Você colocou %n cavalos no tabuleiro.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a NEW High Score!</source>
        <extracomment>The result window&apos;s second line when the score beats the record, in both puzzles.</extracomment>
        <translation>Este é um NOVO recorde!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You tied your previous High Score!</source>
        <extracomment>The result window&apos;s second line when the score equals the record, in both puzzles.</extracomment>
        <translation>Você igualou seu recorde anterior!</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>This isn&apos;t a new record. High Score is %n.</source>
        <extracomment>Max Knights, the second line when the walk is shorter than the record; %n is the record, a number of squares (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>Você não bateu o recorde, que é de %n lance.</numerusform>
            <numerusform>Você não bateu o recorde, que é de %n lances.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>This isn&apos;t a new record. Best Score is %n.</source>
        <extracomment>Min Knights, the second line when more knights were needed than the record; %n is the record, a number of knights (up to 255 from an old records file).</extracomment>
        <translation>
            <numerusform>Você não bateu o recorde, que é de %n cavalo.</numerusform>
            <numerusform>Você não bateu o recorde, que é de %n cavalos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <location filename="../ui/speech.cpp" line="+55"/>
        <source>Min Knights</source>
        <extracomment>The puzzle&apos;s name as the board says it (&quot;Max Knights, 8 by 8.&quot;).</extracomment>
        <translation>Mínimo de cavalos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Max Knights</source>
        <translation>Máximo de cavalos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Chessboard, %1 by %1</source>
        <extracomment>The board&apos;s spoken name; %1 is its side, 4 to 12.</extracomment>
        <translation>Tabuleiro, %1 por %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Min Knights. F1 says the board&apos;s keys.</source>
        <extracomment>The board&apos;s spoken description: its puzzle, and the key that lists its keys.</extracomment>
        <translation>Mínimo de cavalos. Pressione F1 para ouvir as teclas do tabuleiro.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Max Knights. F1 says the board&apos;s keys.</source>
        <translation>Máximo de cavalos. Pressione F1 para ouvir as teclas do tabuleiro.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Arrow keys move the cursor; Home goes to the knight, or to the first square. N and Shift+N go to the next and the previous square where a press does something. M says where the knight can go, each square with its onward moves, and in Min Knights the squares left to cover; the digits 1 to 9 go to the squares M numbers. S says how the puzzle stands, F the free squares row by row. Space or Enter is the left mouse button, Backspace or Delete the right one. A left or right click also takes the cursor to its square; a middle click does nothing. F1 or the question mark says these keys.</source>
        <extracomment>Spoken by F1 and ?, and the board&apos;s help text for screen readers.</extracomment>
        <translation>As setas movem o cursor; Home leva ao cavalo ou à primeira casa. N e Shift+N levam à próxima casa, ou à anterior, em que pressionar tem efeito. M diz para onde o cavalo pode ir, cada casa com suas saídas (para onde ele poderia seguir dali), e, no Mínimo de cavalos, as casas ainda por cobrir; as teclas de 1 a 9 levam às casas que M numera. S diz como está a partida, e F, as casas livres linha por linha. Espaço ou Enter funcionam como o botão esquerdo do mouse, e Backspace ou Delete, como o direito. Um clique esquerdo ou direito também leva o cursor à sua casa; um clique do meio não faz nada. F1 ou o ponto de interrogação dizem estas teclas.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>column %1, row %2</source>
        <extracomment>A square: %1 is its column, %2 its row, both counted from the top left.</extracomment>
        <translation>coluna %1, linha %2</translation>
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
        <translation>sem saída</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 onward move</source>
        <translation>uma saída</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n onward moves</source>
        <translation>
            <numerusform>%n saída</numerusform>
            <numerusform>%n saídas</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1, empty, %2</source>
        <extracomment>A square the knight can go to: %1 is the square, %2 its onward moves.</extracomment>
        <translation>%1, vazia, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, empty</source>
        <extracomment>%1 is the square.</extracomment>
        <translation>%1, vazia</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, move %2</source>
        <extracomment>%1 is the square, %2 the number of the move that visited it.</extracomment>
        <translation>%1, lance %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, knight</source>
        <translation>%1, cavalo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, threatened by 1 knight</source>
        <translation>%1, atacada por um cavalo</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1, threatened by %n knights</source>
        <translation>
            <numerusform>%1, atacada por %n cavalo</numerusform>
            <numerusform>%1, atacada por %n cavalos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square left.</source>
        <extracomment>Max Knights: the squares not visited yet.</extracomment>
        <translation>Não resta nenhuma casa.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 square left.</source>
        <translation>Resta uma casa.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left.</source>
        <translation>
            <numerusform>Resta %n casa.</numerusform>
            <numerusform>Restam %n casas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+133"/>
        <source>No square left to cover.</source>
        <extracomment>Min Knights: the squares neither holding a knight nor threatened by one.</extracomment>
        <translation>Não falta nenhuma casa para cobrir.</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>1 square left to cover.</source>
        <translation>Falta uma casa para cobrir.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n squares left to cover.</source>
        <translation>
            <numerusform>Falta %n casa para cobrir.</numerusform>
            <numerusform>Faltam %n casas para cobrir.</numerusform>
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
        <translation>Resolvido: você visitou todas as %1 casas.</translation>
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
        <translation>Não há mais lances.</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>Already visited.</source>
        <translation>Casa já visitada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not a knight move.</source>
        <translation>Não é um lance de cavalo.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Threatened by the knight on %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 is the square of the knight that threatens it.</extracomment>
        <translation>Atacada pelo cavalo na %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Threatened by %n knights: %1.</source>
        <extracomment>A knight can&apos;t be placed here; %1 lists the squares of the knights that threaten it.</extracomment>
        <translation>
            <numerusform>Atacada por %n cavalo: %1.</numerusform>
            <numerusform>Atacada por %n cavalos: %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing to take back.</source>
        <translation>Não há nada para desfazer.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Move %1, %2.</source>
        <extracomment>%1 is the move&apos;s number, %2 the square the knight went to.</extracomment>
        <translation>Lance %1, %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Taken back to the start.</source>
        <translation>De volta ao início.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taken back to move %1, knight on %2.</source>
        <extracomment>%1 is the move the walk is back at, %2 the knight&apos;s square.</extracomment>
        <translation>De volta ao lance %1, cavalo na %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Knight placed, %1.</source>
        <translation>Cavalo colocado na %1.</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Solved with 1 knight.</source>
        <extracomment>The board is covered.</extracomment>
        <translation>Resolvido com um cavalo.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Solved with %n knights.</source>
        <translation>
            <numerusform>Resolvido com %n cavalo.</numerusform>
            <numerusform>Resolvido com %n cavalos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="-100"/>
        <source>Knight removed, %1.</source>
        <translation>Cavalo retirado da %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No square to press.</source>
        <extracomment>Min Knights: no square takes a knight and no knight is left to remove.</extracomment>
        <translation>Não há nenhuma casa para pressionar.</translation>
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
        <translation>O primeiro lance pode ser em qualquer casa.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The first knight can go on any square.</source>
        <translation>O primeiro cavalo pode ser colocado em qualquer casa.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 move.</source>
        <translation>Um lance possível.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n moves.</source>
        <translation>
            <numerusform>%n lance possível.</numerusform>
            <numerusform>%n lances possíveis.</numerusform>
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
        <translation>Só há um lance.</translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>Only %n moves.</source>
        <translation>
            <numerusform>Só há %n lance.</numerusform>
            <numerusform>Só há %n lances.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only 1 square left to cover.</source>
        <translation>Só falta uma casa para cobrir.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Only %n squares left to cover.</source>
        <translation>
            <numerusform>Só falta %n casa para cobrir.</numerusform>
            <numerusform>Só faltam %n casas para cobrir.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No knight placed.</source>
        <translation>Nenhum cavalo colocado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 knight placed.</source>
        <translation>Um cavalo colocado.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n knights placed.</source>
        <translation>
            <numerusform>%n cavalo colocado.</numerusform>
            <numerusform>%n cavalos colocados.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>No move yet, %n squares left.</source>
        <extracomment>Max Knights before the first move: %n is the number of squares of the board.</extracomment>
        <translation>
            <numerusform>Nenhum lance ainda; resta %n casa.</numerusform>
            <numerusform>Nenhum lance ainda; restam %n casas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move %1, no square left.</source>
        <extracomment>%1 is the number of the last move; then the squares not visited yet.</extracomment>
        <translation>Lance %1, não resta nenhuma casa.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move %1, 1 square left.</source>
        <translation>Lance %1, resta uma casa.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Move %1, %n squares left.</source>
        <translation>
            <numerusform>Lance %1, resta %n casa.</numerusform>
            <numerusform>Lance %1, restam %n casas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Knight on %1, with no move left.</source>
        <extracomment>%1 is the knight&apos;s square; then how many squares it can go to next.</extracomment>
        <translation>Cavalo na %1, sem lances possíveis.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Knight on %1, with 1 move.</source>
        <translation>Cavalo na %1, com um lance possível.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Knight on %1, with %n moves.</source>
        <translation>
            <numerusform>Cavalo na %1, com %n lance possível.</numerusform>
            <numerusform>Cavalo na %1, com %n lances possíveis.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>row %1: every column.</source>
        <extracomment>F, the free squares of one row: %1 is the row.</extracomment>
        <translation>Linha %1: todas as colunas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>row %1: column %2.</source>
        <extracomment>F, the one free square of a row: %1 is the row, %2 the column.</extracomment>
        <translation>Linha %1: coluna %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>row %1: columns %2.</source>
        <extracomment>F, the free squares of a row: %1 is the row, %2 lists the columns (&quot;2, 5&quot;).</extracomment>
        <translation>Linha %1: colunas %2.</translation>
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
        <translation>Desfazer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Take back this move and every later one</source>
        <translation>Desfazer este lance e todos os seguintes</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Move the knight to this square</source>
        <extracomment>What a board square&apos;s press action would do.</extracomment>
        <translation>Mover o cavalo para esta casa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Place a knight</source>
        <translation>Colocar um cavalo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove the knight</source>
        <translation>Retirar o cavalo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing: the knight has been here</source>
        <translation>Nada: o cavalo já passou por aqui</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: not a knight move away</source>
        <translation>Nada: não está a um lance de cavalo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing: a knight here would be threatened</source>
        <translation>Nada: um cavalo aqui ficaria atacado</translation>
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
        <translation>Sobre o Veltrane</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The Veltrane Problem</source>
        <translation>O Problema Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Written by the Veltrane authors</source>
        <translation>Escrito pelos autores do Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copyright (C) 2026 The Veltrane authors</source>
        <translation>Copyright (C) 2026 os autores do Veltrane</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Mail: veltrane@example.org</source>
        <translation>E-mail: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mail address: veltrane@example.org</source>
        <extracomment>What a screen reader says for the mail line. Orca reads a dialog&apos;s lines only when they have three words or more: keep at least three words before or with the address.</extracomment>
        <translation>Endereço de e-mail: veltrane@example.org</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>THighDlg</name>
    <message>
        <location filename="../ui/high.ui" line="+9"/>
        <source>Records</source>
        <translation>Recordes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Max Knights</source>
        <translation>Máximo de cavalos</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Min Knights</source>
        <translation>Mínimo de cavalos</translation>
    </message>
</context>
<context>
    <name>TInstrDlg</name>
    <message>
        <location filename="../ui/instr.ui" line="+9"/>
        <source>Instructions</source>
        <translation>Instruções</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Max Knights</source>
        <translation>Máximo de cavalos</translation>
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
        <translation>No problema “Máximo de cavalos”, tente mover
um cavalo pelo tabuleiro sem passar duas vezes
pela mesma casa.

Este é um ótimo jogo de raciocínio. No tabuleiro 4x4,
o número máximo de lances possível é 15!!!
Tente resolver os outros tabuleiros...

Use o botão esquerdo do mouse para fazer um lance
(o número aumenta) e o botão direito para desfazer
um caminho (apaga todos os lances a partir da casa
clicada até o último).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Min Knights</source>
        <translation>Mínimo de cavalos</translation>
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
        <translation>No problema “Mínimo de cavalos”, tente colocar no
tabuleiro o menor número de cavalos necessário
para atacar todas as casas vazias, sem que eles
se ataquem uns aos outros.

Use o botão esquerdo do mouse para colocar um
cavalo no tabuleiro. Você só pode colocar um
cavalo em uma casa vazia que não esteja atacada
por outro cavalo.

Use o botão esquerdo de novo para retirar um
cavalo do tabuleiro.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>&amp;Jogo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Chessboard dimensions</source>
        <extracomment>A submenu of Puzzle holding the board sizes.</extracomment>
        <translation>&amp;Tamanho do tabuleiro</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;Help</source>
        <extracomment>A menu on the menu bar. The letter after &amp; opens it with Alt; it must differ from those of the other two (Puzzle, Records).</extracomment>
        <translation>&amp;Ajuda</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ma&amp;x Knights Problem</source>
        <translation>Má&amp;ximo de cavalos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mi&amp;n Knights Problem</source>
        <translation>Mí&amp;nimo de cavalos</translation>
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
        <translation>&amp;Limpar tabuleiro</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Records</source>
        <extracomment>A command on the menu bar itself, beside the two menus. The letter after &amp; must differ from those of Puzzle and Help.</extracomment>
        <translation>&amp;Recordes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Instructions</source>
        <translation>&amp;Instruções</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About</source>
        <translation>&amp;Sobre o Veltrane</translation>
    </message>
    <message>
        <location filename="../ui/main.cpp" line="+133"/>
        <source>The Veltrane Problem (%1x%1)</source>
        <extracomment>The main window&apos;s title; %1 is the board&apos;s side, 4 to 12: &quot;(8x8)&quot;.</extracomment>
        <translation>O Problema Veltrane (%1x%1)</translation>
    </message>
</context>
<context>
    <name>TResultDlg</name>
    <message>
        <location filename="../ui/msg.ui" line="+9"/>
        <source>Veltrane Result</source>
        <translation>Resultado do Veltrane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
