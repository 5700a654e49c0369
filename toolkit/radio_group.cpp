// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group.h"

#include "toolkit/access_key.h"
#include "toolkit/application.h"
#include "toolkit/radio_group_accessible.h"
#include "toolkit/combining_bound.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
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
    QString shown = WithBoundedCombining(text);
    const int width = naturalWidthOf(shown);
    items_.push_back({std::move(shown), width});
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void TRadioGroup::ClearItems() {
    if (items_.empty())
        return;
    forgetAccessibleItems();
    items_.clear();
    itemIndex_ = -1;
    pressedIndex_ = -1;
    updateFocusPolicy();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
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
    const int width = std::min(items_[static_cast<std::size_t>(index)].naturalWidth, column);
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
    const auto count = static_cast<int64_t>(items_.size());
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
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text; // the style leaves room between mark and text only for a text
    // horizontalAdvance, unlike the text's bounding box, counts trailing blanks.
    const QSize textSize(fontMetrics().horizontalAdvance(WithoutAccessKeyMarks(text)),
                         fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, textSize, this).width();
}

int32_t TRadioGroup::itemAt(const QPoint& point) const {
    if (!InnerRect().contains(point))
        return -1;
    // Later buttons lie on top of earlier ones where squeezed lines overlap.
    for (auto index = ItemCount() - 1; index >= 0; --index)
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
        option.text = ItemText(index);
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= index == itemIndex_ ? QStyle::State_On : QStyle::State_Off;
        if (index == itemIndex_ && hasFocus())
            option.state |= QStyle::State_HasFocus;
        if (index == pressedIndex_)
            option.state |= QStyle::State_Sunken;
        painter.setClipRect(button & inner);
        style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
    }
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
    // As wide as the whole text: the group's right edge cuts what is longer.
    const QString shown = WithoutAccessKeyMarks(caption_);
    const QRect band(kCaptionLeft, 0, fontMetrics().horizontalAdvance(shown) + 2 * kCaptionPadding,
                     captionHeight);
    painter.fillRect(band, palette().brush(QPalette::Window));
    style()->drawItemText(&painter, band.adjusted(kCaptionPadding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption_, QPalette::WindowText);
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        buttonHeight_ = -1;
        for (Item& item : items_)
            item.naturalWidth = naturalWidthOf(item.text);
    }
    QWidget::changeEvent(event);
}

void TRadioGroup::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Qt tells screen readers of the group's focus once this returns; the
    // item's is told after it, so that theirs ends on the item.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &TRadioGroup::announceFocusedItem, Qt::QueuedConnection);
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
    if (accessibleItems_.size() < items_.size())
        accessibleItems_.resize(items_.size(), 0);
    QAccessible::Id& id = accessibleItems_[static_cast<std::size_t>(index)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(
            new RadioItemAccessible(const_cast<TRadioGroup*>(this), index));
    return QAccessible::accessibleInterface(id);
}

void TRadioGroup::forgetAccessibleItems() {
    for (const QAccessible::Id id : accessibleItems_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    accessibleItems_.clear();
}
