// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_cut.h"

#include "toolkit/shaped_text.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// A text this short is laid out whole: cutting it would save nothing.
constexpr qsizetype kShortText = 64;
// Characters laid out past the first that reaches as far as asked, so that
// the shapes of those before do not change.
constexpr int kContextCharacters = 8;
// The units first looked at for a place to cut a text of both directions,
// and those past the characters counted when looking for where they end;
// four times as many each time they fall short.
constexpr qsizetype kFirstPlaceWindow = 128;
constexpr qsizetype kWindowSlack = 64;

// The code point at at, which moves past it.
char32_t nextPoint(QStringView text, qsizetype& at) {
    char32_t point = text[at++].unicode();
    if (QChar::isHighSurrogate(point) && at < text.size() && text[at].isLowSurrogate())
        point = QChar::surrogateToUcs4(static_cast<char16_t>(point), text[at++].unicode());
    return point;
}

// An embedding, override or isolate, or the end of one.
bool isExplicitDirection(QChar::Direction direction) {
    switch (direction) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// What a part of a text holds that is drawn out of the text's order.
struct Directions {
    bool rightToLeft = false;    // a right-to-left letter or an Arabic digit
    bool explicitFormat = false; // an embedding, override or isolate, or an end of one
};

Directions directionsIn(QStringView text, qsizetype start, qsizetype end) {
    Directions found;
    for (qsizetype at = start; at < end;) {
        const QChar::Direction direction = QChar::direction(nextPoint(text, at));
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN)
            found.rightToLeft = true;
        else if (isExplicitDirection(direction))
            found.explicitFormat = true;
    }
    return found;
}

// The brackets that the bidirectional rules pair, as far as a text has
// been read: an opening one is drawn in the direction of what the pair
// holds, so that one still open may take another direction once the text
// is read further. Every mirrored opening and closing punctuation is taken
// for a bracket, which leaves open at least those that are.
class OpenBrackets {
public:
    void Read(char32_t point) {
        switch (QChar::category(point)) {
        case QChar::Punctuation_Open:
            if (QChar::hasMirrored(point) && !overflowed_) {
                // The rules give up pairing past 63 open brackets.
                if (open_.size() == 63)
                    overflowed_ = true;
                else
                    open_.push_back(closing(QChar::mirroredChar(point)));
            }
            break;
        case QChar::Punctuation_Close:
            if (QChar::hasMirrored(point) && !overflowed_) {
                const auto match = std::find(open_.rbegin(), open_.rend(), closing(point));
                if (match != open_.rend())
                    open_.erase(std::next(match).base(), open_.end());
            }
            break;
        default:
            break;
        }
    }
    void Read(QStringView text, qsizetype start, qsizetype end) {
        for (qsizetype at = start; at < end;)
            Read(nextPoint(text, at));
    }
    // Whether no bracket read may be paired with one further on.
    bool Closed() const { return open_.empty() && !overflowed_; }

private:
    // The angle brackets U+2329 and U+232A pair with their equivalents
    // U+3008 and U+3009.
    static char32_t closing(char32_t point) { return point == 0x232A ? 0x3009 : point; }

    std::vector<char32_t> open_;
    bool overflowed_ = false;
};

// Of a text with right-to-left letters on a line whose direction is left
// to right, and with no explicit direction, a place at or past the boundary
// from where it can be cut: a character that starts with a left-to-right
// letter, with kContextCharacters characters from it on holding no
// right-to-left letter, Arabic digit or explicit direction, and no bracket
// open before it. Those characters are then drawn at the line's own level,
// in the text's order, to the right of all before them, whatever follows;
// and all before them take the same levels, order and shapes as in the
// whole text, since the bidirectional rules look past a strong letter for
// none of them but an open bracket. Returns the place and sets end past the
// characters, or -1 when the text has no such place.
qsizetype leftToRightPlace(QStringView text, qsizetype from, qsizetype* end) {
    // Most texts have such a place a few words on: the window starts short,
    // since Qt's boundary finder looks at every unit of it first.
    for (qsizetype window = kFirstPlaceWindow;; window *= 4) {
        const QStringView part = text.sliced(from, std::min(text.size() - from, window));
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part.data(), part.size());
        OpenBrackets brackets;
        brackets.Read(text, 0, from);
        qsizetype place = -1;
        int clean = 0; // characters from place on
        for (qsizetype start = 0;;) {
            const qsizetype next = characters.toNextBoundary();
            // The window's end is a boundary only of the window.
            if (next < 0 || next >= part.size())
                break;
            const Directions directions = directionsIn(part, start, next);
            if (directions.explicitFormat)
                return -1;
            qsizetype first = start;
            if (directions.rightToLeft)
                place = -1;
            else if (place < 0 && brackets.Closed() &&
                     QChar::direction(nextPoint(part, first)) == QChar::DirL)
                place = start, clean = 0;
            brackets.Read(part, start, next);
            if (place >= 0 && ++clean == kContextCharacters) {
                *end = from + next;
                return from + place;
            }
            start = next;
        }
        if (part.size() == text.size() - from)
            return -1;
    }
}

// Where text is after count more characters from the boundary from, or -1
// when it ends before or with them. The boundaries are found in a window a
// little longer than count characters of one unit each, grown as long ones
// need it, so that a long text costs what its start does.
qsizetype afterCharacters(QStringView text, qsizetype from, qsizetype count) {
    for (qsizetype window = from + 2 * count + kWindowSlack;; window *= 4) {
        const QStringView part = text.first(std::min(text.size(), window));
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part.data(), part.size());
        characters.setPosition(from);
        qsizetype at = from;
        qsizetype left = count;
        for (; left > 0; --left) {
            at = characters.toNextBoundary();
            // The window's end is a boundary only of the window.
            if (at < 0 || at >= part.size())
                break;
        }
        if (left == 0)
            return at;
        if (part.size() == text.size())
            return -1;
    }
}

// A guess at how much of text reaches width pixels, counted from its start
// or from its end: where the advances of its letters add up to it, the
// marks on them taking none, and kerning and joining left out. After as
// many letters as the average letter width says reach four times as far,
// the guess is there: a run of letters that take no room (zero-width
// spaces, say) is not looked at further.
qsizetype unitsReaching(QStringView text, qreal width, const QFontMetricsF& metrics,
                        bool fromTheEnd = false) {
    const qreal average = std::max<qreal>(1, metrics.averageCharWidth());
    qsizetype letters = 4 * static_cast<qsizetype>(width / average) + 16;
    qreal reached = 0;
    qsizetype at = 0;
    while (at < text.size() && reached < width && letters > 0) {
        const QChar unit = fromTheEnd ? text[text.size() - 1 - at] : text[at];
        const QChar::Category category = unit.category();
        if (unit.isHighSurrogate()) {
            reached += average;
            --letters;
        } else if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing &&
                   !unit.isLowSurrogate()) {
            reached += metrics.horizontalAdvance(unit);
            --letters;
        }
        ++at;
    }
    return at;
}

bool isRightToLeftLetter(char32_t point) {
    const QChar::Direction direction = QChar::direction(point);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

// Whether text, on a line whose direction is left to right, is drawn as one
// run of right to left from its end, with the blanks and signs after its
// last letter or digit to the right of it: it starts with a right-to-left
// letter, and holds no left-to-right letter, explicit direction, break of
// paragraph or segment, or bracket. Every part of it that starts with a
// right-to-left letter is then drawn as its end is in the whole text: the
// bidirectional rules give each character the same level, since they look
// back from none past a right-to-left letter, and pair no brackets.
bool rightToLeftThroughout(QStringView text) {
    qsizetype at = 0;
    if (text.isEmpty() || !isRightToLeftLetter(nextPoint(text, at)))
        return false;
    while (at < text.size()) {
        const char32_t point = nextPoint(text, at);
        const QChar::Direction direction = QChar::direction(point);
        if (direction == QChar::DirL || direction == QChar::DirB || direction == QChar::DirS ||
            isExplicitDirection(direction))
            return false;
        const QChar::Category category = QChar::category(point);
        if ((category == QChar::Punctuation_Open || category == QChar::Punctuation_Close) &&
            QChar::hasMirrored(point))
            return false;
    }
    return true;
}

// Of a text drawn right to left throughout, where to start the part laid
// out so that the characters from the one at or before from on keep their
// shapes: at a right-to-left letter at least kContextCharacters characters
// before it. Sets first to where that character starts.
qsizetype rightToLeftStart(QStringView text, qsizetype from, qsizetype* first) {
    for (qsizetype window = text.size() - from + 2 * kContextCharacters + kWindowSlack;;
         window *= 4) {
        const qsizetype windowStart = std::max<qsizetype>(0, text.size() - window);
        const QStringView part = text.sliced(windowStart);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part.data(), part.size());
        characters.setPosition(from - windowStart);
        if (!characters.isAtBoundary())
            characters.toPreviousBoundary();
        *first = windowStart + characters.position();
        for (int left = kContextCharacters; left > 0 && characters.position() > 0; --left)
            characters.toPreviousBoundary();
        // The window's start is a boundary only of the window; the text's
        // own start is a right-to-left letter.
        for (qsizetype start = windowStart + characters.position();
             start > windowStart || windowStart == 0; --start) {
            qsizetype at = start;
            if (start == 0 || isRightToLeftLetter(nextPoint(text, at)))
                return start;
        }
    }
}

} // namespace

TextCut CutToReach(QStringView text, int flags, const QFont& font, const QPaintDevice* device,
                   int reach) {
    if (!ShapedText::CanDraw(text)) {
        // drawText stacks the lines of a text around the middle, and draws
        // the first of its length variants that fits: a cut that leaves out
        // a later line or variant changes what is drawn of the first.
        return {0, text.size(), nullptr, 0};
    }
    const auto cutAt = [&](qsizetype length, qsizetype measured) {
        TextCut cut{0, length,
                    std::make_shared<ShapedText>(text.first(length), flags, font, device, measured),
                    0};
        cut.laidOutWidth = measured < 0 ? cut.shaped->Advance() : cut.shaped->MeasuredWidth();
        return cut;
    };
    const auto whole = [&] { return cutAt(text.size(), -1); };
    if (text.size() <= kShortText)
        return whole();
    const QFontMetricsF metrics(font, device);
    if (rightToLeftThroughout(text)) {
        // The line starts with the text's end: the part is cut from there,
        // a first guess as below.
        for (qsizetype guess = unitsReaching(text, reach * 9 / 8, metrics, true);; guess *= 2) {
            if (guess >= text.size())
                return whole();
            qsizetype first = 0;
            const qsizetype start = rightToLeftStart(text, text.size() - guess, &first);
            if (start == 0)
                return whole();
            // Where the cursor before the first character stands: that and
            // all after it are drawn to its left.
            TextCut result{start, text.size() - start,
                           std::make_shared<ShapedText>(text.sliced(start), flags, font, device,
                                                        first - start),
                           0};
            result.laidOutWidth = result.shaped->MeasuredWidth();
            if (result.laidOutWidth >= reach)
                return result;
        }
    }
    // A first guess from the widths of the letters, so that a text is shaped
    // about once; twice as much each time it falls short.
    for (qsizetype guess = unitsReaching(text, reach * 9 / 8, metrics);; guess *= 2) {
        if (guess >= text.size())
            return whole();
        // The characters a little past the cut keep the shapes of those
        // before it as in the whole text.
        qsizetype cut = afterCharacters(text, guess, 1);
        qsizetype end = cut < 0 ? -1 : afterCharacters(text, cut, kContextCharacters);
        if (end < 0)
            return whole();
        const Directions directions = directionsIn(text, 0, end);
        if (directions.explicitFormat)
            return whole();
        if (directions.rightToLeft) {
            cut = leftToRightPlace(text, cut, &end);
            if (cut < 0)
                return whole();
        }
        TextCut result = cutAt(end, cut);
        if (result.laidOutWidth >= reach)
            return result;
    }
}
