// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group.h"

#include "toolkit/access_key.h"
#include "toolkit/application.h"
#include "toolkit/combining_bound.h"
#include "toolkit/radio_group_accessible.h"
#include "toolkit/shaped_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <qdrawutil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The frame and the caption band around the inner area: 2 pixels at the
// sides and the bottom, 18 at the top.
constexpr int kFrameSide = 2;
constexpr int kCaptionBand = 18;
// The column of buttons keeps this far from the inner area's sides.
constexpr int kColumnMargin = 6;
// Where the caption starts in the frame's top line, and the gap around it.
constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;

// A text this short is measured whole: cutting it would save nothing.
constexpr qsizetype kShortText = 64;
// Characters laid out past the first that reaches the margin beyond the
// column's edge, so that the shapes of those before do not change.
constexpr int kContextCharacters = 8;

// The code point at at, which moves past it.
char32_t nextPoint(QStringView text, qsizetype& at) {
    char32_t point = text[at++].unicode();
    if (QChar::isHighSurrogate(point) && at < text.size() && text[at].isLowSurrogate())
        point = QChar::surrogateToUcs4(static_cast<char16_t>(point), text[at++].unicode());
    return point;
}

// What a part of a text holds that is drawn out of the text's order.
struct Directions {
    bool rightToLeft = false;    // a right-to-left letter or an Arabic digit
    bool explicitFormat = false; // an embedding, override or isolate, or an end of one
};

Directions directionsIn(QStringView text, qsizetype start, qsizetype end) {
    Directions found;
    for (qsizetype at = start; at < end;) {
        switch (QChar::direction(nextPoint(text, at))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
            found.rightToLeft = true;
            break;
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            found.explicitFormat = true;
            break;
        default:
            break;
        }
    }
    return found;
}

// Whether text from start to end may be drawn out of its order: before
// the first such character, a line is drawn in the text's order.
bool reorders(QStringView text, qsizetype start, qsizetype end) {
    const Directions directions = directionsIn(text, start, end);
    return directions.rightToLeft || directions.explicitFormat;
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
    for (qsizetype window = 2 * kShortText;; window *= 4) {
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
    for (qsizetype window = from + 2 * count + kShortText;; window *= 4) {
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

// A guess at how much of text reaches width pixels: where the advances of
// its letters add up to it, the marks on them taking none, and kerning and
// joining left out. After as many letters as the average letter width says
// reach four times as far, the guess is there: a run of letters that take
// no room (zero-width spaces, say) is not looked at further.
qsizetype unitsReaching(QStringView text, qreal width, const QFontMetricsF& metrics) {
    const qreal average = std::max<qreal>(1, metrics.averageCharWidth());
    qsizetype letters = 4 * static_cast<qsizetype>(width / average) + 16;
    // The font is asked once for each letter a text repeats, which most do.
    struct Advance {
        char16_t unit = 0;
        qreal width = -1; // -1: not asked yet
    };
    std::array<Advance, 256> advances;
    const auto advanceOf = [&](QChar unit) {
        Advance& known = advances[unit.unicode() % advances.size()];
        if (known.width < 0 || known.unit != unit.unicode())
            known = {unit.unicode(), metrics.horizontalAdvance(unit)};
        return known.width;
    };
    qreal reached = 0;
    qsizetype at = 0;
    while (at < text.size() && reached < width && letters > 0) {
        const QChar unit = text[at];
        const QChar::Category category = unit.category();
        if (unit.isHighSurrogate()) {
            reached += average;
            --letters;
        } else if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing &&
                   !unit.isLowSurrogate()) {
            reached += advanceOf(unit);
            --letters;
        }
        ++at;
    }
    return at;
}

// How wide text is drawn on one line: a line of one text draws a tab, and a
// break of line, as a blank, where measuring puts a tab stop.
int drawnWidth(const QFontMetrics& metrics, QStringView text) {
    QString drawn = WithoutAccessKeyMarks(text.toString());
    for (QChar& character : drawn)
        if (character == u'\t' || character == u'\n' || character == QChar::LineSeparator)
            character = u' ';
    return metrics.horizontalAdvance(drawn);
}

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : QWidget(parent) {
    // Once for the program, before the first group is asked for.
    static const bool accessible =
        (QAccessible::installFactory(RadioGroupAccessible::ForObject), true);
    (void)accessible;
    setFocusPolicy(Qt::NoFocus);
}

TRadioGroup::~TRadioGroup() {
    forgetAccessibleItems();
}

void TRadioGroup::SetCaption(const QString& caption) {
    caption_ = WithBoundedCombining(caption);
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TRadioGroup::AppendItem(const QString& text) {
    const auto index = static_cast<int32_t>(ends_.size());
    const qsizetype start = texts_.size();
    texts_ += WithBoundedCombining(text);
    const qsizetype end = texts_.size();
    if ((end >> 32) != (start >> 32))
        wraps_.push_back(index);
    ends_.push_back(static_cast<uint32_t>(end));
    // A new line below those that can be seen moves none of them.
    if (index < seenItemCount())
        update();
    tellOfNewItems();
}

void TRadioGroup::ClearItems() {
    if (ends_.empty())
        return;
    forgetAccessibleItems();
    texts_.clear();
    texts_.squeeze();
    ends_.clear();
    ends_.shrink_to_fit();
    wraps_.clear();
    layouts_.clear();
    itemIndex_ = -1;
    pressedIndex_ = -1;
    updateFocusPolicy();
    update();
    tellOfNewItems();
}

void TRadioGroup::tellOfNewItems() {
    // Told of a change of items, Qt sends screen readers a signal for every
    // item there is: once for the items added together, not once for each.
    if (!QAccessible::isActive() || newItemsTold_)
        return;
    newItemsTold_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            newItemsTold_ = false;
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

void TRadioGroup::OnClick(std::function<void()> handler) {
    onClick_ = std::move(handler);
}

QRect TRadioGroup::InnerRect() const {
    return QRect(kFrameSide, kCaptionBand, width() - 2 * kFrameSide,
                 height() - kCaptionBand - kFrameSide);
}

QRect TRadioGroup::ItemRect(int32_t index) const {
    const QRect inner = InnerRect();
    const int top = lineTop(index);
    const int lineHeight = lineTop(index + 1) - top;
    const int height = buttonHeight();
    const int column = std::max(0, inner.width() - 2 * kColumnMargin);
    const int width = std::min(layoutOf(index).width, column);
    return QRect(inner.left() + kColumnMargin, inner.top() + top + (lineHeight - height) / 2, width,
                 height);
}

QRect TRadioGroup::CaptionCharacterRect(int offset) const {
    const QString shown = WithoutAccessKeyMarks(caption_);
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics = fontMetrics();
    return QRect(kCaptionLeft + kCaptionPadding + metrics.horizontalAdvance(shown.left(offset)), 0,
                 metrics.horizontalAdvance(shown.at(offset)), metrics.height());
}

int TRadioGroup::lineTop(int32_t index) const {
    // The lines share the inner height as evenly as whole pixels allow; when
    // there are more lines than pixels, each keeps one.
    const auto count = static_cast<int64_t>(ends_.size());
    const int64_t inner = std::max(0, InnerRect().height());
    if (count == 0)
        return 0;
    return static_cast<int>(count <= inner ? index * inner / count : index);
}

int TRadioGroup::buttonHeight() const {
    if (buttonHeight_ < 0) {
        QStyleOptionButton option;
        option.initFrom(this);
        buttonHeight_ = style()
                            ->sizeFromContents(QStyle::CT_RadioButton, &option,
                                               QSize(0, fontMetrics().height()), this)
                            .height();
    }
    return buttonHeight_;
}

int TRadioGroup::naturalWidthOf(const QString& text) const {
    // horizontalAdvance, unlike the text's bounding box, counts trailing blanks.
    return buttonWidth(text, fontMetrics().horizontalAdvance(WithoutAccessKeyMarks(text)));
}

int TRadioGroup::buttonWidth(const QString& text, int textWidth) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text; // the style leaves room between mark and text only for a text
    return style()
        ->sizeFromContents(QStyle::CT_RadioButton, &option,
                           QSize(textWidth, fontMetrics().height()), this)
        .width();
}

QStringView TRadioGroup::itemText(int32_t index) const {
    const qsizetype start = index > 0 ? itemEnd(index - 1) : 0;
    return QStringView(texts_).sliced(start, itemEnd(index) - start);
}

qsizetype TRadioGroup::itemEnd(int32_t index) const {
    const auto wraps = std::upper_bound(wraps_.begin(), wraps_.end(), index) - wraps_.begin();
    return (static_cast<qsizetype>(wraps) << 32) | ends_[static_cast<std::size_t>(index)];
}

int32_t TRadioGroup::seenItemCount() const {
    // Squeezed to a pixel a line, the buttons past the inner height (and
    // half a button more) start below it.
    const int64_t seen = int64_t{std::max(0, InnerRect().height())} + buttonHeight();
    return static_cast<int32_t>(std::min<int64_t>(ItemCount(), seen));
}

TRadioGroup::Layout TRadioGroup::layoutOf(int32_t index) const {
    if (index >= seenItemCount())
        return measure(itemText(index));
    if (layouts_.size() <= static_cast<std::size_t>(index))
        layouts_.resize(static_cast<std::size_t>(seenItemCount()));
    Layout& layout = layouts_[static_cast<std::size_t>(index)];
    if (layout.length < 0)
        layout = measure(itemText(index));
    return layout;
}

TRadioGroup::Layout TRadioGroup::measure(QStringView text) const {
    const int column = std::max(0, InnerRect().width() - 2 * kColumnMargin);
    Cut cut;
    if (!ShapedText::CanDraw(text)) {
        // drawText stacks the lines of a text around the middle, and draws
        // the first of its length variants that fits: a cut that leaves out
        // a later line or variant changes what is drawn of the first.
        cut.length = text.size();
    } else if (layoutDirection() == Qt::LeftToRight) {
        // Shaped text is drawn on a line whose direction is left to right.
        cut = cutOf(text, column);
    } else {
        int laidOutWidth = 0;
        cut.length = laidOutLength(text, column, &laidOutWidth);
        cut.laidOutWidth = laidOutWidth;
    }
    const QString laidOut = text.first(cut.length).toString();
    // Of a text cut, the part laid out is wider than the column already; so
    // is a long text laid out whole that reaches far past it.
    const bool wide =
        cut.length < text.size() || (cut.shaped && cut.shaped->Advance() > reachPast(column));
    if (cut.length == text.size() && cut.shaped)
        cut.laidOutWidth = cut.shaped->Advance();
    Layout layout;
    layout.length = cut.length;
    layout.width = wide ? buttonWidth(laidOut, static_cast<int>(std::ceil(cut.laidOutWidth)))
                        : naturalWidthOf(laidOut);
    if (cut.shaped) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = QRect(0, 0, std::min(layout.width, column), buttonHeight());
        // The style draws a text where its drawing is not known, and a long
        // one whose whole layout would be kept.
        if (!drawsItemsAsTheCommonStyle() ||
            !cut.shaped->KeepOnlyWhatShowsIn(
                style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).size()))
            cut.shaped.reset();
    }
    layout.shaped = std::move(cut.shaped);
    return layout;
}

TRadioGroup::Cut TRadioGroup::cutOf(QStringView text, int width) const {
    const auto shaped = [&](qsizetype length, qsizetype measured) {
        return std::make_shared<ShapedText>(text.first(length), itemTextFlags(), font(), this,
                                            measured);
    };
    const auto whole = [&] { return Cut{text.size(), shaped(text.size(), -1), 0}; };
    if (text.size() <= kShortText)
        return whole();
    const QFontMetricsF metrics(font(), this);
    const int reach = reachPast(width);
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
        Cut result{end, shaped(end, cut), 0};
        result.laidOutWidth = result.shaped->MeasuredWidth();
        if (result.laidOutWidth >= reach)
            return result;
    }
}

int TRadioGroup::itemTextFlags() const {
    // As the styles draw a radio button's text.
    QStyleOptionButton option;
    option.initFrom(this);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) == 0)
        flags |= Qt::TextHideMnemonic;
    return flags;
}

bool TRadioGroup::drawsItemsAsTheCommonStyle() const {
    // Fusion and Windows lay out a radio button's mark, text and focus
    // frame as the common style does; another style may not.
    const QString name = style()->name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

int TRadioGroup::reachPast(int width) const {
    // Past the edge by two lines' height, no glyph reaches back over it.
    return width + 2 * fontMetrics().height();
}

qsizetype TRadioGroup::laidOutLength(QStringView text, int width, int* laidOutWidth) const {
    if (text.size() <= kShortText)
        return text.size();
    const QFontMetrics metrics = fontMetrics();
    const int reach = reachPast(width);
    // A first guess at how much reaches that far, then half as much again
    // each time: what is measured is a few times what is laid out.
    qsizetype checked = 0;
    for (qsizetype length = std::max<qsizetype>(
             kShortText, qsizetype{reach} / std::max(1, metrics.averageCharWidth()) * 5 / 4);
         length < text.size(); length += length / 2) {
        // The bounds of the characters a little past length: where one
        // stands depends only on what comes before it and the character
        // after it, and no character is longer than the margin.
        const qsizetype margin = (kContextCharacters + 1) * kShortText;
        const QStringView window = text.first(std::min(text.size(), length + margin));
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, window.data(), window.size());
        const auto nextBound = [&](qsizetype from) -> qsizetype {
            characters.setPosition(from);
            const qsizetype next = characters.toNextBoundary();
            return next < 0 || next >= window.size() ? -1 : next;
        };
        characters.setPosition(length);
        qsizetype cut = characters.isAtBoundary() ? length : nextBound(length);
        if (cut < 0 || reorders(text, checked, cut))
            break;
        checked = cut;
        const int drawn = drawnWidth(metrics, text.first(cut));
        if (drawn < reach) {
            length = cut;
            continue;
        }
        for (int more = 0; more < kContextCharacters && cut >= 0; ++more)
            cut = nextBound(cut);
        if (cut < 0 || reorders(text, checked, cut))
            break;
        if (laidOutWidth != nullptr)
            *laidOutWidth = drawn;
        return cut;
    }
    // All of it is laid out: a text that is narrow all through, or one whose
    // shown part is not in the text's order.
    return text.size();
}

int32_t TRadioGroup::itemAt(const QPoint& point) const {
    if (!InnerRect().contains(point))
        return -1;
    // Later buttons lie on top of earlier ones where squeezed lines overlap.
    for (auto index = seenItemCount() - 1; index >= 0; --index)
        if (ItemRect(index).contains(point))
            return index;
    return -1;
}

void TRadioGroup::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintFrame(painter);

    const QRect inner = InnerRect();
    const QRect shown = inner & event->rect();
    for (int32_t index = 0; index < ItemCount(); ++index) {
        const QRect button = ItemRect(index);
        if (button.top() > shown.bottom())
            break;
        if (!button.intersects(shown))
            continue;
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = button;
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= index == itemIndex_ ? QStyle::State_On : QStyle::State_Off;
        if (index == itemIndex_ && hasFocus())
            option.state |= QStyle::State_HasFocus;
        if (index == pressedIndex_)
            option.state |= QStyle::State_Sunken;
        painter.setClipRect(button & inner);
        paintItem(painter, index, option);
    }
}

void TRadioGroup::paintItem(QPainter& painter, int32_t index, const QStyleOptionButton& option) {
    const Layout layout = layoutOf(index);
    // Measured without a shaping, the text is the style's to draw; so is a
    // disabled one, etched or dithered as the style likes.
    if (!layout.shaped || !(option.state & QStyle::State_Enabled)) {
        QStyleOptionButton whole = option;
        whole.text = itemText(index).first(layout.length).toString();
        style()->drawControl(QStyle::CE_RadioButton, &whole, &painter, this);
        return;
    }
    // The mark as the style draws it, then the text and the focus frame
    // where the style would, the text from its shaping.
    QStyleOptionButton mark = option;
    mark.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_RadioButton, &mark, &painter, this);
    QStyleOptionButton label = option;
    const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &label, this);
    painter.save();
    painter.setPen(QPen(option.palette.brush(QPalette::WindowText), painter.pen().widthF()));
    layout.shaped->Draw(painter, contents);
    painter.restore();
    if (!(option.state & QStyle::State_HasFocus))
        return;
    std::optional<QRect> unkept;
    std::optional<QRect>& frame = static_cast<std::size_t>(index) < layouts_.size()
                                      ? layouts_[static_cast<std::size_t>(index)].focusFrame
                                      : unkept;
    if (!frame) {
        // The style measures the text for it: once, not at every paint.
        label.text = itemText(index).first(layout.length).toString();
        frame = style()
                    ->subElementRect(QStyle::SE_RadioButtonFocusRect, &label, this)
                    .translated(-option.rect.topLeft());
    }
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(label);
    focus.rect = frame->translated(option.rect.topLeft());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TRadioGroup::paintFrame(QPainter& painter) {
    // The frame's top line runs through the middle of the caption band, and
    // the caption interrupts it near the left corner.
    // The styles draw a group box's frame only for a QGroupBox: an etched
    // line of the palette's shades, as classic group boxes have.
    const int captionHeight = fontMetrics().height();
    qDrawShadeRect(&painter, rect().adjusted(0, captionHeight / 2, 0, 0), palette(), true, 1, 0);
    if (caption_.isEmpty())
        return;
    // As wide as the text laid out: the group's right edge cuts what is
    // longer.
    const QString laidOut = caption_.first(laidOutLength(caption_, width()));
    const QString shown = WithoutAccessKeyMarks(laidOut);
    const QRect band(kCaptionLeft, 0, fontMetrics().horizontalAdvance(shown) + 2 * kCaptionPadding,
                     captionHeight);
    painter.fillRect(band, palette().brush(QPalette::Window));
    style()->drawItemText(&painter, band.adjusted(kCaptionPadding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                          palette(), isEnabled(), laidOut, QPalette::WindowText);
}

void TRadioGroup::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedIndex_ = itemAt(event->position().toPoint());
    if (pressedIndex_ >= 0) {
        setFocus(Qt::MouseFocusReason);
        update(ItemRect(pressedIndex_));
    }
}

void TRadioGroup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressedIndex_ < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int32_t pressed = std::exchange(pressedIndex_, -1);
    update(ItemRect(pressed));
    if (itemAt(event->position().toPoint()) == pressed && pressed != itemIndex_)
        pick(pressed);
}

void TRadioGroup::keyPressEvent(QKeyEvent* event) {
    const int32_t count = ItemCount();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (itemIndex_ >= 0)
            pick((itemIndex_ - 1 + count) % count);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (itemIndex_ >= 0)
            pick((itemIndex_ + 1) % count);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TRadioGroup::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange) {
        buttonHeight_ = -1;
        layouts_.clear();
    }
    QWidget::changeEvent(event);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    // The column's width bounds what is laid out, the height what is seen.
    layouts_.clear();
    QWidget::resizeEvent(event);
}

void TRadioGroup::focusInEvent(QFocusEvent* event) {
    event->accept();
    updateFocusFrame();
    // Qt tells screen readers of the group's focus once this returns; the
    // item's is told after it, so that theirs ends on the item.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &TRadioGroup::announceFocusedItem, Qt::QueuedConnection);
}

void TRadioGroup::focusOutEvent(QFocusEvent* event) {
    event->accept();
    updateFocusFrame();
}

void TRadioGroup::updateFocusFrame() {
    // Of the group only the picked item shows the focus, in a frame inside
    // its button: a repaint of it alone, where QWidget repaints the whole.
    if (itemIndex_ >= 0)
        update(ItemRect(itemIndex_));
}

void TRadioGroup::announceFocusedItem() {
    if (!hasFocus() || itemIndex_ < 0)
        return;
    QAccessibleEvent event(accessibleItem(itemIndex_), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TRadioGroup::pick(int32_t index) {
    const int32_t previous = itemIndex_;
    itemIndex_ = index;
    updateFocusPolicy();
    if (previous >= 0)
        update(ItemRect(previous));
    update(ItemRect(index));
    if (QAccessible::isActive()) {
        QAccessible::State checked;
        checked.checked = true;
        for (const int32_t changed : {previous, index}) {
            if (changed < 0)
                continue;
            QAccessibleStateChangeEvent event(accessibleItem(changed), checked);
            QAccessible::updateAccessibility(&event);
        }
        announceFocusedItem();
    }
    if (onClick_)
        RunGuarded(onClick_);
}

void TRadioGroup::updateFocusPolicy() {
    setFocusPolicy(itemIndex_ >= 0 ? Qt::TabFocus : Qt::NoFocus);
}

QAccessibleInterface* TRadioGroup::accessibleItem(int32_t index) const {
    QAccessible::Id& id = accessibleItems_[index];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(
            new RadioItemAccessible(const_cast<TRadioGroup*>(this), index));
    return QAccessible::accessibleInterface(id);
}

void TRadioGroup::forgetAccessibleItems() {
    for (const auto& [index, id] : accessibleItems_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    accessibleItems_.clear();
}
