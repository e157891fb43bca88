// What the windows share: the flat memos and the double-resolution pictures.
#pragma once

#include <QPixmap>

class QPlainTextEdit;
class QTextEdit;
class QWidget;

// The picture at path, or its double-resolution twin "<name>@2x.png" beside it
// when ratio is above 1 and the twin exists; the result carries its ratio.
QPixmap loadPicture(const QString &path, qreal ratio);

// A memo without frame or scroll bars on the button face, as the dialogs use
// for their texts; Tab leaves it instead of being typed. The instructions
// pages are rich-text editors holding plain text, whose lines can be given
// a height of their own.
void makeFlatMemo(QPlainTextEdit *memo);
void makeFlatMemo(QTextEdit *memo);
