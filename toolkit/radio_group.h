// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

class QPainter;

#include <cstdint>
#include <functional>
#include <vector>

// A group of radio buttons: a caption in the top line of a frame, and an
// ordered list of items shown one per line as radio buttons, of which at most
// one is picked. The items are drawn by the group itself, so that a list of
// any length costs one widget and adding an item costs one repaint.
//
// The buttons fill the inner area in one column: a spare height is shared
// out evenly between the lines, a lack of it squeezes every line alike down
// to one pixel, each button centred on its line, so that neighbours overlap;
// what sticks out of the inner area is cut off, and there is never a scroll
// bar. A button is as wide as its mark and text, trailing blanks included,
// and cut at the column's width. Runs of combining characters in the caption
// and the items are bounded as WithBoundedCombining has it.
class TRadioGroup final : public QWidget {
public:
    explicit TRadioGroup(QWidget* parent);
    ~TRadioGroup() override;

    // One line of text, cut off at the group's right edge; "&" marks an
    // access key as in labels.
    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

    // Appends an unpicked item; the picked index does not change.
    void AppendItem(const QString& text);
    // Removes every item; afterwards nothing is picked.
    void ClearItems();
    int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
    const QString& ItemText(int32_t index) const {
        return items_[static_cast<std::size_t>(index)].text;
    }

    // The 0-based position of the picked item, or -1 when none is picked.
    // Only the pupil changes it: by a click on an item not picked, or by an
    // arrow key while the group has the focus.
    int32_t ItemIndex() const { return itemIndex_; }

    // The handler of a change of pick by the pupil, called after the change;
    // a failure in it goes to the error dialog.
    void OnClick(std::function<void()> handler);

    // The area inside the frame and below the caption band.
    QRect InnerRect() const;
    // Where the button of item index stands, before the inner area cuts it.
    QRect ItemRect(int32_t index) const;
    // Where character offset of the caption as drawn (without access-key
    // marks) stands, before the group's edge cuts it; empty past its end.
    QRect CaptionCharacterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class RadioGroupAccessible;
    friend class RadioItemAccessible;

    struct Item {
        QString text;
        int naturalWidth;
    };

    void paintFrame(QPainter& painter);
    void pick(int32_t index);
    void updateFocusPolicy();
    // The item whose button is drawn topmost at point, or -1.
    int32_t itemAt(const QPoint& point) const;
    // The top of line index and the height of one line.
    int lineTop(int32_t index) const;
    int buttonHeight() const;
    int naturalWidthOf(const QString& text) const;
    QAccessibleInterface* accessibleItem(int32_t index) const;
    // Tells screen readers that the focus is on the picked item.
    void announceFocusedItem();
    void forgetAccessibleItems();

    QString caption_;
    std::vector<Item> items_;
    int32_t itemIndex_ = -1;
    int32_t pressedIndex_ = -1;
    std::function<void()> onClick_;
    mutable int buttonHeight_ = -1; // the same for every item
    mutable std::vector<QAccessible::Id> accessibleItems_;
};
