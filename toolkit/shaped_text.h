// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

// A text shaped once, in Qt's own cached layout, and drawn from it as often
// as asked, with the pixels of QPainter::drawText(rect, flags, text): the
// same access-key marks left out and letters underlined, the same vertical
// place and the same clip to rect. Shaping a text is what drawing it costs;
// a text of thousands of accents costs milliseconds each time drawText lays
// it out again.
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

    // Draws the text in rect as drawText(rect, flags, text) with the
    // painter's pen does.
    void Draw(QPainter& painter, const QRectF& rect) const;

private:
    int flags_ = 0;
    // The text as laid out; null for an empty one.
    std::unique_ptr<QTextLayout> layout_;
    qreal width_ = 0; // without trailing blanks
    qreal height_ = 0;
    qreal advance_ = 0;
    qreal measuredWidth_ = 0;
};
