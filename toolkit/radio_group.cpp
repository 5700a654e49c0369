// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group.h"

#include "toolkit/access_key.h"
#include "toolkit/application.h"
#include "toolkit/combining_bound.h"
#include "toolkit/radio_group_accessible.h"
#include "toolkit/shaped_text.h"
#include "toolkit/text_cut.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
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
constexpr int kCaptionFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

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
    TextCut cut;
    if (layoutDirection() == Qt::LeftToRight)
        cut = CutToReach(text, itemTextFlags(), font(), this, reachPast(column));
    else
        cut.length = text.size(); // the style lays it out on a line of the other direction
    const QString laidOut = text.sliced(cut.start, cut.length).toString();
    // Of a text cut, the part laid out is wider than the column already; so
    // is a long text laid out whole that reaches far past it.
    const bool wide = cut.length < text.size() || cut.laidOutWidth > reachPast(column);
    Layout layout;
    layout.start = cut.start;
    layout.length = cut.length;
    layout.width = wide ? buttonWidth(laidOut, static_cast<int>(std::ceil(cut.laidOutWidth)))
                        : naturalWidthOf(laidOut);
    // The style draws a text where its drawing is not known.
    if (drawsItemsAsTheCommonStyle())
        layout.shaped = std::move(cut.shaped);
    return layout;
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
        whole.text = itemText(index).sliced(layout.start, layout.length).toString();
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
    // Where the style puts the frame, which it finds by measuring the text.
    label.text = itemText(index).sliced(layout.start, layout.length).toString();
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(label);
    focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &label, this);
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
    QString laidOut = caption_;
    if (layoutDirection() == Qt::LeftToRight) {
        const TextCut cut = CutToReach(caption_, kCaptionFlags, font(), this, reachPast(width()));
        laidOut = caption_.sliced(cut.start, cut.length);
    }
    const QString shown = WithoutAccessKeyMarks(laidOut);
    const QRect band(kCaptionLeft, 0, fontMetrics().horizontalAdvance(shown) + 2 * kCaptionPadding,
                     captionHeight);
    painter.fillRect(band, palette().brush(QPalette::Window));
    style()->drawItemText(&painter, band.adjusted(kCaptionPadding, 0, 0, 0), kCaptionFlags,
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
