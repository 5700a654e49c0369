// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

class QPainter;
class QStyleOptionButton;

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ShapedText;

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
//
// Only what can be seen is measured and drawn: the items whose lines lie in
// the inner area, and of a long text the part that CutToReach lays out to
// reach past the column's edge by a margin, so that a pick or a click costs
// the same for texts of any length. That part is shaped once, as it is
// measured, and kept in Qt's cached layout; the style draws the mark and the
// focus frame, and the text is drawn from the layout with the pixels of the
// style's own drawing, so that a repaint or a click shapes nothing again.
// What is kept is forgotten on a resize, a change of font, style or
// direction, and ClearItems. The style draws the text itself where its
// drawing is not known: in a disabled group, one whose direction is right to
// left (which lays out every text whole), and under a style other than
// Fusion or Windows.
// The items' texts are kept one after the other in one string, so that a
// question of a million short answers takes a few bytes for each.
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
    int32_t ItemCount() const { return static_cast<int32_t>(ends_.size()); }
    QString ItemText(int32_t index) const { return itemText(index).toString(); }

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
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class RadioGroupAccessible;
    friend class RadioItemAccessible;

    // Of an item's text, what is laid out and how wide its button is then.
    struct Layout {
        qsizetype start = 0;
        qsizetype length = -1; // -1: not measured yet
        int width = 0;
        // What shaping the laid-out part gave, drawn from at every paint;
        // null where the style lays the text out itself.
        std::shared_ptr<const ShapedText> shaped;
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
    int buttonWidth(const QString& text, int textWidth) const;
    QStringView itemText(int32_t index) const;
    qsizetype itemEnd(int32_t index) const;
    // The items past this count lie below the inner area, whatever their text.
    int32_t seenItemCount() const;
    Layout layoutOf(int32_t index) const;
    Layout measure(QStringView text) const;
    // How far past a line of width pixels what is laid out must reach.
    int reachPast(int width) const;
    // The flags the style draws an item's text with.
    int itemTextFlags() const;
    // Whether the style draws an item's text where ShapedText draws it.
    bool drawsItemsAsTheCommonStyle() const;
    void paintItem(QPainter& painter, int32_t index, const QStyleOptionButton& option);
    QAccessibleInterface* accessibleItem(int32_t index) const;
    // Tells screen readers that the items changed, when the program next
    // waits for events.
    void tellOfNewItems();
    // Repaints what the focus changes: the picked item's frame.
    void updateFocusFrame();
    // Tells screen readers that the focus is on the picked item.
    void announceFocusedItem();
    void forgetAccessibleItems();

    QString caption_;
    // The items' texts one after the other; where each ends in texts_, less
    // a multiple of 2^32 that wraps_ keeps: the indices of the items whose
    // ends passed the next multiple.
    QString texts_;
    std::vector<uint32_t> ends_;
    std::vector<int32_t> wraps_;
    // The layouts of the items that can be seen, measured when first asked.
    mutable std::vector<Layout> layouts_;
    int32_t itemIndex_ = -1;
    int32_t pressedIndex_ = -1;
    std::function<void()> onClick_;
    mutable int buttonHeight_ = -1; // the same for every item
    bool newItemsTold_ = false;     // and the telling not yet sent
    mutable std::unordered_map<int32_t, QAccessible::Id> accessibleItems_;
};
