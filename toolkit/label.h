// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// A label that sizes itself to its one line of text, keeping its top-left
// corner, whenever its text or font is set, shown or not. It never wraps;
// what the window cannot hold is cut off at its edge. A single "&" is not
// drawn and underlines the next character; "&&" shows one "&"; no shortcut is
// made. Transparent, unless given a colour of its own to fill itself with.
// Runs of combining characters are bounded as WithBoundedCombining has it,
// and of a long caption only the part CutToReach lays out to reach past the
// window's edge is measured and drawn, so that any text is measured and
// drawn in bounded time. Screen readers see it as static text named
// by its caption as drawn, and hear of every change of caption.
class TLabel final : public QWidget {
public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void SetLabelFont(const QFont& font);
    // Fills the label's whole rectangle with colour.
    void SetColor(const QColor& colour);
    void SetTextColor(const QColor& colour);
    // Makes the label the one of control to screen readers: they name the
    // control by the caption as drawn, this one and every later one. The
    // label stays linked to no control for the keyboard.
    void LabelFor(QWidget* control);
    QWidget* LabelledControl() const { return labelled_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToText();

    QString caption_;
    // The part of the caption measured and drawn: all of it, or of a long
    // one the part that reaches past the window's edge.
    QStringView laidOut() const { return QStringView(caption_).sliced(laidOutStart_, laidOut_); }
    qsizetype laidOutStart_ = 0;
    qsizetype laidOut_ = 0;
    QPointer<QWidget> labelled_;
};
