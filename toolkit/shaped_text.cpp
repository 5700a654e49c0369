// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/shaped_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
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
    const QFontMetricsF metrics(font);
    height_ = metrics.height();
    if (laidOut.shown.isEmpty())
        return;
    shown_ = std::move(laidOut.shown);
    underlines_ = std::move(laidOut.underlines);
    font_ = device != nullptr ? QFont(font, device) : font;
    layOut(laidOut.measured);
}

ShapedText::~ShapedText() = default;

void ShapedText::layOut(qsizetype measured) const {
    layout_ = std::make_unique<QTextLayout>(shown_, font_);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection((flags_ & Qt::TextForceRightToLeft) != 0 ? Qt::RightToLeft
                                                                     : Qt::LeftToRight);
    layout_->setTextOption(option);
    layout_->setFormats(underlines_);
    // Without it the layout forgets its shaping once drawn.
    layout_->setCacheEnabled(true);

    // One line, as drawText lays out a text without a break of line.
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    line.setLineWidth(kUnwrappedLineWidth);
    height_ = line.ascent() + line.descent();
    width_ = line.naturalTextWidth();
    advance_ = line.horizontalAdvance();
    if (measured >= 0)
        measuredWidth_ = line.cursorToX(static_cast<int>(measured));
    layout_->endLayout();
}

qreal ShapedText::topIn(qreal rectHeight) const {
    // Not rounded to a pixel, as drawText places it.
    return (flags_ & Qt::AlignVCenter) != 0 ? (rectHeight - height_) / 2 : 0;
}

bool ShapedText::clippedIn(const QSizeF& size, qreal top) const {
    return !QRectF(QPointF(0, 0), size).contains(QRectF(0, top, width_, height_));
}

bool ShapedText::KeepOnlyWhatShowsIn(const QSizeF& size) {
    const qreal top = topIn(size.height());
    // A run of glyphs drawn with an underline is underlined along all of its
    // glyphs, not where the layout underlines a letter: such a text is drawn
    // from its layout.
    if (shown_.isEmpty() || !underlines_.isEmpty() || !clippedIn(size, top))
        return shown_.size() <= kMostUnitsKeptWhole;
    // Where the clip lies from the origin the text is drawn from.
    const QRectF shown(0, -top, size.width(), size.height());
    shownGlyphs_.clear();
    for (QGlyphRun& run : layout_->glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QHash<quint32, QRectF> boxes;
        QList<quint32> keptIndexes;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            auto box = boxes.find(indexes[i]);
            if (box == boxes.end())
                box = boxes.insert(indexes[i], font.boundingRect(indexes[i]));
            // A glyph's pixels may reach a little past its outline's box.
            if (!box->translated(positions[i]).adjusted(-2, -2, 2, 2).intersects(shown))
                continue;
            keptIndexes.push_back(indexes[i]);
            keptPositions.push_back(positions[i]);
        }
        if (keptIndexes.isEmpty())
            continue;
        run.setGlyphIndexes(keptIndexes);
        run.setPositions(keptPositions);
        shownGlyphs_.push_back(std::move(run));
    }
    shownIn_ = size;
    layout_.reset();
    return true;
}

void ShapedText::Draw(QPainter& painter, const QRectF& rect) const {
    if (shown_.isEmpty())
        return;
    const qreal top = topIn(rect.height());
    const bool clip = clippedIn(rect.size(), top);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    const QPointF origin(rect.x(), rect.y() + top);
    if (shownIn_ == rect.size() && painter.transform().type() <= QTransform::TxTranslate) {
        for (const QGlyphRun& run : shownGlyphs_)
            painter.drawGlyphRun(origin, run);
    } else {
        // Drawn where what was kept does not fit: shaped again.
        if (!layout_)
            layOut(-1);
        layout_->draw(&painter, origin);
    }
    if (clip)
        painter.restore();
}
