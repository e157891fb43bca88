// The bitmap button of the dialogs.
#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with a glyph beside its caption. The glyph bitmap holds two
// 18 x 18 images side by side, the normal one and the greyed one shown while
// the button is disabled; its olive pixels are transparent.
//
// margin -1 centres glyph and caption together; margin >= 0 puts the glyph
// that many pixels from the left edge. spacing -1 centres the caption in the
// room right of the glyph; spacing >= 0 is the gap between the two.
// A click with a modalResult other than 0 ends the dialog's exec() with it.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)

public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
    static constexpr int GlyphSize = 18;

    explicit TBitBtn(QWidget *parent = nullptr);

    QString glyph() const { return m_glyphPath; }
    void setGlyph(const QString &path);
    int margin() const { return m_margin; }
    void setMargin(int margin);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    // The narrowest the button can be and still show its glyph and its
    // whole caption, at its margin and spacing, with the face showing at
    // both ends.
    int widthForCaption() const;

    struct Placement
    {
        QPoint glyph;
        QPoint caption;
    };
    // Top-left corners of glyph and caption in a button of the given size. An
    // empty glyph or caption size means there is none, and no gap either.
    static Placement placeGlyphAndCaption(QSize button, QSize glyph, QSize caption, int margin,
                                          int spacing);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap glyphImage(); // the image for the current state, at the screen's density
    void loadGlyph();
    void endDialog();

    QString m_glyphPath;
    int m_margin = -1;
    int m_spacing = 4;
    int m_modalResult = mrNone;
    QPixmap m_normal;
    QPixmap m_greyed;
    qreal m_loadedRatio = 0; // the device pixel ratio the images were loaded for
};
