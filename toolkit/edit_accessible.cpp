// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit_accessible.h"

#include "toolkit/edit.h"
#include "toolkit/text_attributes.h"

// Translates accessibility calls into calls on the edit box and keeps no copy of its text, caret
// or selection, so each answer reflects the box at that moment. Offsets count UTF-16 units and
// ranges exclude their end. The partial edits, deleteText and insertText, both go through
// replaceText, which checks the range and edits through the selection. ForObject is the factory
// that creates these objects, for edit boxes alone.
EditAccessible::EditAccessible(TEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The casts matter because the result is a bare pointer: each interface is a separate base at its
// own address, so returning this unconverted would hand the caller the wrong one.
void* EditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EditAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return edit()->text();
    return QAccessibleWidget::text(kind);
}

// Setting the value replaces the whole text and clears the box's undo history, unlike replaceText.
void EditAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value)
        edit()->setText(text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State EditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString EditAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return QString();
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int EditAccessible::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

// The box answers in its own coordinates, while screen readers expect those of the screen. An
// empty rectangle stays empty instead of gaining a position.
QRect EditAccessible::characterRect(int offset) const {
    const QRect inBox = edit()->CharacterRect(offset);
    return inBox.isEmpty() ? QRect() : QRect(edit()->mapToGlobal(inBox.topLeft()), inBox.size());
}

int EditAccessible::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

int EditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void EditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

int EditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The offsets are already zero here, so an unknown index or a box without a selection reports
    // the empty range 0 to 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

// The box has one selection at most, so adding one replaces the current one.
void EditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The box takes a start and a length: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

void EditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the caret scrolls the box. The start comes last, so it is in view even when the range
    // is wider than the box; the caret stays there.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return WholeTextAttributes(offset, characterCount(), startOffset, endOffset);
}

void EditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void EditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // An end equal to the length is allowed: in a text of 4, inserting at 4 appends, while 5 is
    // refused and changes nothing.
    if (edit()->isReadOnly() || startOffset < 0 || startOffset > endOffset ||
        endOffset > characterCount())
        return;
    // As typed: the box's bound on its length applies, and undo takes it back.
    edit()->setSelection(startOffset, endOffset - startOffset);
    // Replaces the selection just made; when that is empty, the text goes in at the caret, which
    // setSelection has moved to startOffset.
    edit()->insert(text);
}

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* EditAccessible::ForObject(const QString&, QObject* object) {
    if (auto* edit = dynamic_cast<TEdit*>(object))
        return new EditAccessible(edit);
    return nullptr;
}

// The constructor accepts only a TEdit, so the cast needs no check.
TEdit* EditAccessible::edit() const {
    return static_cast<TEdit*>(widget());
}
