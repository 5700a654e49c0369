// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGlyphRun>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <vector>

class QFont;
class QPainter;
class QPaintDevice;

// A text shaped once and drawn from that shaping as often as asked, with the
// pixels of QPainter::drawText(rect, flags, text): the same line breaks at
// line separators, the same access-key marks left out and letters
// underlined, the same vertical place and the same clip to rect. Shaping a
// text is what drawing it costs; a text of thousands of accents costs
// milliseconds each time drawText lays it out again.
//
// The flags it draws as are Qt::AlignLeft with Qt::AlignTop or
// Qt::AlignVCenter, and any of Qt::TextSingleLine, Qt::TextShowMnemonic and
// Qt::TextHideMnemonic; CanDraw says which texts it draws as drawText does.
class ShapedText final {
public:
    // Whether text is drawn as drawText draws it: not a text of length
    // variants (U+009C between them), which drawText measures one by one.
    static bool CanDraw(QStringView text);

    // Shapes text in font for device, to be drawn in rectangles
    // rectHeight high (drawText lays out lines until they fill that height).
    // Of its first measuredLength units (all of it when negative) it
    // measures how wide they are drawn on the first line.
    ShapedText(QStringView text, int flags, const QFont& font, const QPaintDevice* device,
               int rectHeight, qsizetype measuredLength = -1);

    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    // How wide the first measuredLength units are drawn, trailing blanks
    // included, as QFontMetrics::horizontalAdvance measures them.
    qreal MeasuredWidth() const { return measuredWidth_; }
    // How wide the widest line is drawn, trailing blanks included.
    qreal Advance() const { return advance_; }

    // Draws the text in rect as drawText(rect, flags, text) with the
    // painter's pen does.
    void Draw(QPainter& painter, const QRectF& rect) const;

private:
    // The glyphs of a text clipped to a rectangle of size that can show in
    // it, their shapes and places as drawn, from a top of top.
    void keepGlyphsShownIn(const QSizeF& size, qreal top) const;

    QTextLayout layout_;
    int flags_ = 0;
    bool empty_ = true;
    // A run of glyphs drawn with an underline is underlined whole, not
    // where the layout underlines a letter: such a text is drawn whole.
    bool underlined_ = false;
    qreal width_ = 0; // of the widest line, without trailing blanks
    qreal height_ = 0;
    qreal advance_ = 0;
    qreal measuredWidth_ = 0;
    // Of a text drawn clipped, the glyphs that can show, for the size of
    // rectangle it was last drawn in: a long text shows a small part of its
    // glyphs, and each glyph drawn costs its blending however much of it the
    // clip leaves.
    mutable std::vector<QGlyphRun> shownGlyphs_;
    mutable QSizeF shownIn_;
};
