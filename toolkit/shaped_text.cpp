// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/shaped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace {

// The width drawText gives a line that it does not wrap.
constexpr qreal kUnwrappedLineWidth = 0x01000000;

// The text as drawText lays it out: a tab and a carriage return as a blank,
// an access-key mark left out and the letter after it underlined ("&&" one
// "&").
struct Prepared {
    QString shown;
    QList<QTextLayout::FormatRange> underlines;
    qsizetype measured = 0; // of the units measured, how many are shown
};

Prepared prepared(QStringView text, int flags, qsizetype measuredLength) {
    const bool singleLine = (flags & Qt::TextSingleLine) != 0;
    const bool marks = (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) != 0;
    const bool underline = (flags & Qt::TextHideMnemonic) == 0;
    if (measuredLength < 0 || measuredLength > text.size())
        measuredLength = text.size();
    Prepared result;
    result.shown.reserve(text.size());
    result.measured = -1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at >= measuredLength && result.measured < 0)
            result.measured = result.shown.size();
        QChar character = text[at];
        if (marks && character == u'&') {
            if (++at == text.size())
                break;
            character = text[at];
            if (character != u'&' && underline) {
                QTextLayout::FormatRange range;
                range.start = static_cast<int>(result.shown.size());
                range.length = 1;
                range.format.setFontUnderline(true);
                result.underlines.append(range);
            }
        }
        if (character == u'\t' || character == u'\r' || (singleLine && character == u'\n'))
            character = u' ';
        result.shown += character;
    }
    if (result.measured < 0)
        result.measured = result.shown.size();
    return result;
}

} // namespace

bool ShapedText::CanDraw(QStringView text) {
    // Three searches of Qt's, each many units at a time, cost a seventh of
    // one look at each unit for the three.
    return !text.contains(QChar(0x9C)) && !text.contains(u'\n') &&
           !text.contains(QChar::LineSeparator);
}

ShapedText::ShapedText(QStringView text, int flags, const QFont& font, const QPaintDevice* device,
                       qsizetype measuredLength)
    : flags_(flags) {
    Prepared laidOut = prepared(text, flags, measuredLength);
    height_ = QFontMetricsF(font).height();
    if (laidOut.shown.isEmpty())
        return;
    layout_ = std::make_unique<QTextLayout>(laidOut.shown,
                                            device != nullptr ? QFont(font, device) : font);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection((flags & Qt::TextForceRightToLeft) != 0 ? Qt::RightToLeft
                                                                    : Qt::LeftToRight);
    layout_->setTextOption(option);
    layout_->setFormats(laidOut.underlines);
    // Without it the layout forgets its shaping once drawn.
    layout_->setCacheEnabled(true);

    // One line, as drawText lays out a text without a break of line.
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    line.setLineWidth(kUnwrappedLineWidth);
    height_ = line.ascent() + line.descent();
    width_ = line.naturalTextWidth();
    advance_ = line.horizontalAdvance();
    measuredWidth_ = line.cursorToX(static_cast<int>(laidOut.measured));
    layout_->endLayout();
}

ShapedText::~ShapedText() = default;

void ShapedText::Draw(QPainter& painter, const QRectF& rect) const {
    if (!layout_)
        return;
    // Not rounded to a pixel, as drawText places it.
    const qreal top = (flags_ & Qt::AlignVCenter) != 0 ? (rect.height() - height_) / 2 : 0;
    const bool clip = !QRectF(QPointF(0, 0), rect.size()).contains(QRectF(0, top, width_, height_));
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    layout_->draw(&painter, QPointF(rect.x(), rect.y() + top));
    if (clip)
        painter.restore();
}
