// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// A text shaped once and drawn from that shaping as often as asked, with the
// pixels of QPainter::drawText(rect, flags, text): the same access-key marks
// left out and letters underlined, the same vertical place and the same clip
// to rect. Shaping a text is what drawing it costs; a text of thousands of
// accents costs milliseconds each time drawText lays it out again.
//
// The flags it draws as are Qt::AlignLeft with Qt::AlignTop or
// Qt::AlignVCenter, and any of Qt::TextSingleLine, Qt::TextShowMnemonic and
// Qt::TextHideMnemonic; CanDraw says which texts it draws as drawText does.
class ShapedText final {
public:
    // Whether text is drawn as drawText draws it: one without a break of
    // line (drawText stacks the lines around the middle) and without length
    // variants (U+009C between them, which drawText measures one by one).
    static bool CanDraw(QStringView text);

    // Shapes text in font for device. Of its first measuredLength units (all
    // of it when negative) it measures how wide they are drawn.
    ShapedText(QStringView text, int flags, const QFont& font, const QPaintDevice* device,
               qsizetype measuredLength = -1);

    ~ShapedText();
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    // How far from the line's start the first measuredLength units reach as
    // drawn, trailing blanks included: where the cursor after them stands.
    qreal MeasuredWidth() const { return measuredWidth_; }
    // How wide the whole text is drawn, trailing blanks included.
    qreal Advance() const { return advance_; }

    // A text kept with its whole layout holds at most this many units: a
    // layout takes about 40 bytes a unit.
    static constexpr qsizetype kMostUnitsKeptWhole = 1024;

    // Keeps of a text that a rectangle of size clips only the glyphs that
    // can show in it, their shapes and places as drawn, and forgets the rest
    // of its shaping: a long text shows a small part of its glyphs, and each
    // glyph drawn costs its blending however much of it the clip leaves.
    // Drawn in a rectangle of another size, or by a painter that scales,
    // the text is shaped again. Returns whether what is kept is bounded by
    // what shows or by kMostUnitsKeptWhole; false for a longer text that
    // keeps its whole layout (one the rectangle does not clip, or with an
    // underlined letter), which is better not kept.
    bool KeepOnlyWhatShowsIn(const QSizeF& size);

    // Draws the text in rect as drawText(rect, flags, text) with the
    // painter's pen does.
    void Draw(QPainter& painter, const QRectF& rect) const;

private:
    // Lays the text out, measuring the first measured units when not negative.
    void layOut(qsizetype measured) const;
    // Where the line's top is in a rectangle rectHeight high.
    qreal topIn(qreal rectHeight) const;
    bool clippedIn(const QSizeF& size, qreal top) const;

    int flags_ = 0;
    QString shown_; // the text as laid out
    QList<QTextLayout::FormatRange> underlines_;
    QFont font_;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable qreal width_ = 0; // without trailing blanks
    mutable qreal height_ = 0;
    mutable qreal advance_ = 0;
    mutable qreal measuredWidth_ = 0;
    std::vector<QGlyphRun> shownGlyphs_;
    QSizeF shownIn_{-1, -1};
};
