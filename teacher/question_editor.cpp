// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/question_editor.h"

#include "teacher/safe_save.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Typing in one field is one step of the undo stack until another field,
// or another change, comes between.
constexpr int kTypingMerge = 1;

// The paste of a field's standard menu, known by the key its text names
// after a tab, whatever the language of the text.
QAction* pasteActionOf(const QMenu* menu) {
    // The suffix is a tab and the whole key name, such as "\tCtrl+V", so an action whose key
    // merely ends in the same letters does not match.
    const QString key =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (action->text().endsWith(key))
            return action;
    // No action names the key: the caller then shows the menu with its own paste left as it is.
    return nullptr;
}

// A field whose undo and redo keys are the form's, not the field's own:
// one undo stack for every change.
class FieldEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Called with a text of several lines pasted by the keyboard; true when
    // it took the text, which then is not pasted into the field.
    std::function<bool(const QString&)> pastedLines;

protected:
    // The text goes to pastedLines only when it still holds a line end after trimming, so one line
    // copied with its line end, such as "Київ\n", is pasted in the ordinary way. The handler is
    // asked last because it may open a dialog. When it answers false, the event goes on to
    // QLineEdit and the text is pasted into the field.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) && pastedLines) {
            const QString text = QGuiApplication::clipboard()->text();
            if (text.trimmed().contains(QLatin1Char('\n')) && pastedLines(text))
                return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // The menu's paste, the same as the key's.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        // popup() below returns at once, so the menu must outlive this function. The caller owns a
        // standard context menu, and this attribute has it deleted when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* pasteAction = pasteActionOf(menu); pasteAction != nullptr && pastedLines) {
            // The menu's paste is already connected to this field. Without the disconnect the
            // field would paste by itself as well as run the handler below.
            pasteAction->disconnect(this);
            connect(pasteAction, &QAction::triggered, this, [this] {
                const QString text = QGuiApplication::clipboard()->text();
                // The ordinary paste is the fallback both for a single line and for a text the
                // handler declined.
                if (!text.trimmed().contains(QLatin1Char('\n')) || !pastedLines(text))
                    this->paste();
            });
        }
        menu->popup(event->globalPos());
    }
    // QLineEdit accepts the ShortcutOverride of its undo and redo keys, which would send them to
    // the field as key presses. Leaving the event ignored lets a QShortcut of the window have the
    // key, and returning true keeps QLineEdit from accepting it after all.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                event->ignore();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
};

// The format is set before the text, so that a text holding something like "<b>", a file name or
// an error message for instance, is shown as written and not taken for rich text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString keyName(const QKeySequence& key) {
    return key.toString(QKeySequence::NativeText);
}

// The key given here only becomes the tooltip; build() makes the shortcut itself. The object name
// matters too, since refresh() picks by name the buttons that stay out of its enabling. With
// Qt::TabFocus a mouse click does not take the focus from an answer field, so FocusedAnswer()
// still finds the answer that the clicked button is meant for.
QPushButton* button(const QString& text, const QString& name, const QKeySequence& key,
                    QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setToolTip(keyName(key));
    result->setFocusPolicy(Qt::TabFocus);
    return result;
}

// Index 0 with an empty text gives "1. (без тексту)". The text is filled in by the last arg(), so
// a "%1" typed in a question is not replaced.
QString listText(int index, const QString& text) {
    return QStringLiteral("%1. %2").arg(index + 1).arg(
        text.isEmpty() ? QStringLiteral("(без тексту)") : text);
}

} // namespace

// One change of the document: the document before and after it, and the
// question on show in each.
class QuestionEditor::Command final : public QUndoCommand {
public:
    // A merge of 0 marks a step that stands alone; another value names the field typed in, as
    // push() works it out.
    Command(QuestionEditor* editor, const QString& what, QuestionDocument before,
            QuestionDocument after, int currentBefore, int currentAfter, int merge)
        : QUndoCommand(what)
        , editor_(editor)
        , before_(std::move(before))
        , after_(std::move(after))
        , currentBefore_(currentBefore)
        , currentAfter_(currentAfter)
        , merge_(merge) {}

    // The id -1 keeps QUndoStack from trying to merge. All typing shares one id, and mergeWith()
    // then tells the fields apart.
    int id() const override { return merge_ == 0 ? -1 : kTypingMerge; }
    // QUndoStack calls this only with a command of the same id, and push() puts nothing but
    // Command objects on the stack, so the cast holds. Only the after side is taken over: typing
    // "a", "ab", "abc" in an empty field leaves one step whose undo goes back to the empty field.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* typed = static_cast<const Command*>(other);
        if (typed->merge_ != merge_)
            return false;
        after_ = typed->after_;
        currentAfter_ = typed->currentAfter_;
        return true;
    }
    // QUndoStack::push() calls redo() itself, so this is also how an edit is applied the first
    // time.
    void redo() override { editor_->setDocument(after_, currentAfter_); }
    void undo() override { editor_->setDocument(before_, currentBefore_); }

private:
    // Not owned. The commands live in the editor's own stack, which the destructor empties first.
    QuestionEditor* editor_;
    QuestionDocument before_;
    QuestionDocument after_;
    int currentBefore_;
    int currentAfter_;
    int merge_;
};

// build() has to come before Reload(), which fills the widgets that build() makes.
QuestionEditor::QuestionEditor(const QString& path, QWidget* parent)
    : QWidget(parent)
    , path_(path) {
    setObjectName(QStringLiteral("Editor"));
    build();
    Reload();
}

QuestionEditor::~QuestionEditor() {
    // The commands call back into the editor as they go.
    undo_.clear();
}

// Makes the widgets, lays them out and connects them, once. The contents come later from
// setDocument(), and the rows of answers are made and removed by refreshAnswers().
void QuestionEditor::build() {
    auto* save =
        button(QStringLiteral("Збере&гти"), QStringLiteral("Save"), QKeySequence::Save, this);
    restore_ = button(QStringLiteral("Повернути збережене раніше"), QStringLiteral("RestoreBackup"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), this);
    auto* undo =
        button(QStringLiteral("Скасувати"), QStringLiteral("Undo"), QKeySequence::Undo, this);
    auto* redo = button(QStringLiteral("Повторити"), QStringLiteral("Redo"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    state_ = plainLabel(QString(), this);
    state_->setObjectName(QStringLiteral("SaveState"));
    state_->setWordWrap(true);
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("QuestionList"));
    list_->setAccessibleName(QStringLiteral("Питання тесту"));
    // With InternalMove the list moves its own row first; the rowsMoved handler below then carries
    // the move over to the document.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    auto* listLabel = new QLabel(QStringLiteral("Пит&ання тесту:"), this);
    listLabel->setBuddy(list_);
    auto* addQuestion = button(QStringLiteral("Додати питання"), QStringLiteral("AddQuestion"),
                               QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    auto* removeQuestion =
        button(QStringLiteral("Видалити питання"), QStringLiteral("RemoveQuestion"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), this);
    auto* questionUp = button(QStringLiteral("▲"), QStringLiteral("QuestionUp"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), this);
    questionUp->setAccessibleName(QStringLiteral("Питання вище"));
    auto* questionDown = button(QStringLiteral("▼"), QStringLiteral("QuestionDown"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), this);
    questionDown->setAccessibleName(QStringLiteral("Питання нижче"));

    form_ = new QWidget(this);
    auto* questionText = new FieldEdit(form_);
    questionText->pastedLines = [this](const QString& text) { return spreadPaste(text); };
    questionText_ = questionText;
    questionText_->setObjectName(QStringLiteral("QuestionText"));
    questionText_->setAccessibleName(QStringLiteral("Текст питання"));
    auto* questionLabel = new QLabel(QStringLiteral("Те&кст питання:"), form_);
    questionLabel->setBuddy(questionText_);
    auto* answersLabel = plainLabel(
        QStringLiteral("Відповіді (кружечок — правильна, Ctrl+K — позначити правильною):"), form_);
    auto* note = plainLabel(QStringLiteral("Учень побачить текст так, як ви його пишете. Дефіс чи "
                                           "зірочку на початку відповіді записано знаками «−» "
                                           "(мінус, U+2212) і «∗» (U+2217), бо інакше рядок "
                                           "став би питанням чи ключем."),
                            form_);
    note->setObjectName(QStringLiteral("MarksNote"));
    note->setWordWrap(true);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    answersBox_ = new QWidget;
    answersLayout_ = new QVBoxLayout(answersBox_);
    answersLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch is added while the layout is empty, and rows are inserted before it by index, so
    // it stays last and keeps the answers at the top.
    answersLayout_->addStretch(1);
    auto* scroll = new QScrollArea(form_);
    scroll->setWidgetResizable(true);
    scroll->setWidget(answersBox_);
    scroll->setFrameShape(QFrame::NoFrame);
    // The ids of this group are the answers' indexes, given in refreshAnswers(), so a click
    // reports directly which answer was marked.
    rights_ = new QButtonGroup(this);
    auto* addAnswer = button(QStringLiteral("Додати відповідь"), QStringLiteral("AddAnswer"),
                             QKeySequence(Qt::ALT | Qt::Key_Insert), form_);
    auto* removeAnswer =
        button(QStringLiteral("Видалити відповідь"), QStringLiteral("RemoveAnswer"),
               QKeySequence(Qt::ALT | Qt::Key_Delete), form_);
    auto* answerUp = button(QStringLiteral("▲"), QStringLiteral("AnswerUp"),
                            QKeySequence(Qt::CTRL | Qt::Key_Up), form_);
    answerUp->setAccessibleName(QStringLiteral("Відповідь вище"));
    auto* answerDown = button(QStringLiteral("▼"), QStringLiteral("AnswerDown"),
                              QKeySequence(Qt::CTRL | Qt::Key_Down), form_);
    answerDown->setAccessibleName(QStringLiteral("Відповідь нижче"));

    auto* top = new QHBoxLayout;
    for (QPushButton* each : {save, restore_, undo, redo})
        top->addWidget(each);
    top->addStretch(1);
    auto* questionButtons = new QHBoxLayout;
    for (QPushButton* each : {addQuestion, removeQuestion, questionUp, questionDown})
        questionButtons->addWidget(each);
    questionButtons->addStretch(1);
    auto* answerButtons = new QHBoxLayout;
    for (QPushButton* each : {addAnswer, removeAnswer, answerUp, answerDown})
        answerButtons->addWidget(each);
    answerButtons->addStretch(1);
    auto* formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(questionLabel);
    formLayout->addWidget(questionText_);
    formLayout->addWidget(answersLabel);
    formLayout->addWidget(scroll, 1);
    formLayout->addLayout(answerButtons);
    formLayout->addWidget(note);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(state_);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addLayout(questionButtons);
    layout->addWidget(form_, 2);

    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(restore_, &QPushButton::clicked, this, [this] { RestoreBackup(); });
    connect(undo, &QPushButton::clicked, &undo_, &QUndoStack::undo);
    connect(redo, &QPushButton::clicked, &undo_, &QUndoStack::redo);
    connect(&undo_, &QUndoStack::canUndoChanged, undo, &QPushButton::setEnabled);
    connect(&undo_, &QUndoStack::canRedoChanged, redo, &QPushButton::setEnabled);
    // Covers the moments when the stack becomes clean or stops being so, for example when undo
    // comes back to the saved state.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this] { showState(QString()); });
    // canUndoChanged and canRedoChanged are sent only on a change, so the state for the empty
    // stack has to be set by hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    // The local buttons addQuestion, removeQuestion, addAnswer and removeAnswer hide the methods
    // of the same names, hence the this-> in these calls.
    connect(addQuestion, &QPushButton::clicked, this, [this] { this->addQuestion(); });
    connect(removeQuestion, &QPushButton::clicked, this, [this] { this->removeQuestion(); });
    connect(questionUp, &QPushButton::clicked, this, [this] { moveQuestion(-1); });
    connect(questionDown, &QPushButton::clicked, this, [this] { moveQuestion(1); });
    connect(addAnswer, &QPushButton::clicked, this, [this] {
        // The new answer goes right after the focused one, or to the end when none has the focus:
        // with three answers, focus on the first gives index 1, no focus gives index 3.
        const int focused = FocusedAnswer();
        this->addAnswer(focused >= 0 ? focused + 1 : AnswerFieldCount());
    });
    connect(removeAnswer, &QPushButton::clicked, this, [this] { this->removeAnswer(); });
    connect(answerUp, &QPushButton::clicked, this, [this] { moveAnswer(-1); });
    connect(answerDown, &QPushButton::clicked, this, [this] { moveAnswer(1); });
    // The undo keys work wherever the focus is in the window while this
    // editor is on show (a fix is made from the findings beside it); the
    // others wherever it is in the editor.
    for (const auto& [key, target] :
         {std::pair{QKeySequence(QKeySequence::Undo), undo},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redo},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), restore_}}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        QPushButton* pressed = target;
        // The key goes through the button's click, so both share one path, and the key does
        // nothing while the button is disabled.
        connect(shortcut, &QShortcut::activated, this, [pressed] {
            if (pressed->isEnabled())
                pressed->click();
        });
    }
    // Ctrl+Return and Ctrl+Enter are two keys to Qt, the main one and the one on the number pad,
    // so adding a question is listed twice.
    for (const auto& [key, target] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Return), addQuestion},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Enter), addQuestion},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), removeQuestion},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), questionUp},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), questionDown},
          std::pair{QKeySequence(Qt::ALT | Qt::Key_Insert), addAnswer},
          std::pair{QKeySequence(Qt::ALT | Qt::Key_Delete), removeAnswer},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Up), answerUp},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Down), answerDown}}) {
        QPushButton* pressed = target;
        addKey(key, [pressed] {
            if (pressed->isEnabled() && pressed->isVisibleTo(pressed->window()))
                pressed->click();
        });
    }
    // Marking the right answer has no button of its own; the key acts on the answer that has the
    // focus and does nothing without one.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
        if (FocusedAnswer() >= 0)
            markRight(FocusedAnswer());
    });

    // Choosing a question is not an edit: it changes current_ and the form but makes no undo step.
    // The refreshing_ test drops the row changes that refreshList() causes itself, and a row of -1
    // means that the list has no current item.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing_ || row < 0)
            return;
        current_ = row;
        refreshAnswers();
        if (chosen_)
            chosen_(current_);
    });
    // A question dragged to another place in the list.
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                if (refreshing_)
                    return;
                // rowsMoved gives the target as counted before the row was taken out. Row 1
                // dropped after row 3 arrives as 4 and becomes 3; row 3 dropped before row 1
                // arrives as 1 and stays 1.
                const int to = row > start ? row - 1 : row;
                // After the view has finished its move; the list is then drawn
                // from the document again.
                QTimer::singleShot(0, this, [this, start, to] {
                    push(
                        QStringLiteral("Перенести питання"),
                        [&](QuestionDocument& document) { document.MoveQuestion(start, to); }, to);
                });
            });
    // textEdited is sent for the user's typing but not for setText(), so the form can be filled
    // from the document without making new commands. The same holds for the answer fields.
    connect(questionText_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int question = current_;
        push(
            QStringLiteral("Текст питання"),
            [&](QuestionDocument& document) { document.SetQuestionText(question, text); }, question,
            1);
    });
    // Return walks down the form: from the question to its first answer, from each answer to the
    // next, and from the last one to a new answer.
    connect(questionText_, &QLineEdit::returnPressed, this, [this] {
        if (AnswerFieldCount() == 0)
            this->addAnswer(0);
        else
            focusAnswer(0);
    });
    // idClicked comes from the user's clicks and not from setChecked(), so refreshAnswers() may
    // set the buttons without marking anything.
    connect(rights_, &QButtonGroup::idClicked, this, [this](int answer) { markRight(answer); });
}

// With this context the key works only while the focus is in the editor or in a widget inside it.
// The shortcut is a child of the editor and goes with it.
void QuestionEditor::addKey(const QKeySequence& key, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

// Drops every undo step and reads the file again. A file that cannot be opened leaves opened_
// empty, which gives an empty document. The bytes in opened_ are kept for the backup that the
// first Save() writes, and clearing backupKept_ makes that save write a new one. The document is
// set directly and not through push(), so loading cannot be undone.
void QuestionEditor::Reload() {
    QFile file(path_);
    opened_.clear();
    if (file.open(QIODevice::ReadOnly))
        opened_ = file.readAll();
    onDisk_ = true;
    backupKept_ = false;
    undo_.clear();
    setDocument(QuestionDocument::FromBytes(opened_), 0);
    undo_.setClean();
    // setDocument() showed the state before the stack was marked clean, so it is worked out again
    // here.
    showState(QString());
}

// Does what Reload() does, but starts from a new test with nothing read from the disk.
void QuestionEditor::StartNewTest() {
    opened_.clear();
    undo_.clear();
    // Nothing to keep of a file that was not there.
    backupKept_ = true;
    onDisk_ = false;
    setDocument(QuestionDocument::NewTest(), 0);
    undo_.setClean();
    showState(QString());
}

// Works in a fixed order: nothing to do, refusals, the backup, the file, and only then the flags
// and the clean mark. Returns true also when there was nothing to save. On false the document and
// its undo steps are as they were, so the user can mend the cause and save again.
bool QuestionEditor::Save() {
    const QString name = QFileInfo(path_).fileName();
    if (!IsModified()) {
        say(QStringLiteral("У %1 немає незбережених змін.").arg(name));
        return true;
    }
    const QStringList refusals = document_.Refusals();
    if (!refusals.isEmpty()) {
        const QString text =
            QStringLiteral("Не збережено: %1. Виправте це у формі й збережіть знову.")
                .arg(refusals.join(QStringLiteral("; ")));
        showState(text);
        say(text);
        return false;
    }
    QString failure;
    // The backup gets the bytes read when the file was opened, not those on the disk now, and is
    // written once per load. Later saves leave it alone, so it keeps the state from before the
    // first save.
    if (!backupKept_ && QFileInfo::exists(path_))
        failure = SaveFileSafely(BackupPathOf(path_), opened_);
    // Reached with an empty failure only when the backup was written or not needed. If the backup
    // fails, the question file is not touched.
    if (failure.isEmpty())
        failure = SaveFileSafely(path_, document_.Bytes());
    if (!failure.isEmpty()) {
        const QString text =
            QStringLiteral("Не вдалося зберегти %1: %2. Зміни залишаються у вікні.")
                .arg(name, failure);
        showState(text);
        say(text);
        return false;
    }
    // Set only after both writes. If the backup succeeded but the file did not, the next attempt
    // writes the backup again from the same bytes.
    backupKept_ = true;
    onDisk_ = true;
    // Marking the stack clean may send cleanChanged, whose handler puts the general state text in
    // the label. The message about this save therefore has to be shown after it. QUndoStack does
    // not merge into a command at the clean mark either, so typing after a save begins a new step.
    undo_.setClean();
    const QString text = QStringLiteral("Збережено: %1.").arg(name);
    showState(text);
    say(text);
    if (saved_)
        saved_();
    return true;
}

// Brings the backup into the form as one undoable change. The file on the disk stays as it is
// until the next Save().
void QuestionEditor::RestoreBackup() {
    QFile backup(BackupPathOf(path_));
    if (!backup.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("Збереженого раніше файлу %1 немає.")
                .arg(QFileInfo(backup.fileName()).fileName()));
        return;
    }
    Change(QuestionDocument::FromBytes(backup.readAll()),
           QStringLiteral("Повернути збережене раніше"));
    say(QStringLiteral("Повернуто файл, яким він був до першого збереження; збережіть його "
                       "(Ctrl+S) або скасуйте (Ctrl+Z)."));
}

// Replaces the whole document in one step. It uses merge 0, which push() lets through even when
// the present document is not editable, so a file can be mended from outside the form. The
// question on show keeps its index, and setDocument() brings that into the range of the new
// document.
void QuestionEditor::Change(const QuestionDocument& after, const QString& what) {
    push(
        what, [&](QuestionDocument& document) { document = after; }, current_);
}

// Gives -1 while the form cannot show the file, whatever current_ holds.
int QuestionEditor::CurrentQuestion() const {
    return document_.Editable() ? current_ : -1;
}

void QuestionEditor::SetCurrentQuestion(int question) {
    if (question < 0 || question >= document_.QuestionCount() || question == current_)
        return;
    // The list's currentRowChanged handler does the rest: it sets current_, fills the form and
    // calls chosen_.
    list_->setCurrentRow(question);
}

// Null for an index out of range, -1 included, so callers may pass the result of FocusedAnswer()
// or of a subtraction and test the pointer.
QLineEdit* QuestionEditor::AnswerField(int answer) const {
    return answer >= 0 && answer < AnswerFieldCount() ? rows_[static_cast<std::size_t>(answer)].text
                                                      : nullptr;
}

QRadioButton* QuestionEditor::RightButton(int answer) const {
    return answer >= 0 && answer < AnswerFieldCount()
               ? rows_[static_cast<std::size_t>(answer)].right
               : nullptr;
}

// Both the text field and the round button of a row count as its answer. Returns -1 when the focus
// is anywhere else.
int QuestionEditor::FocusedAnswer() const {
    const QWidget* focus = QApplication::focusWidget();
    for (std::size_t index = 0; index < rows_.size(); ++index)
        if (focus != nullptr && (focus == rows_[index].text || focus == rows_[index].right))
            return static_cast<int>(index);
    return -1;
}

// The way every edit takes: copy the document, edit the copy, and put both on the undo stack.
// current is the question to show afterwards; merge is 0 for a step of its own, 1 for typing in
// the question and 2 plus the index for typing in an answer.
void QuestionEditor::push(const QString& what, const std::function<void(QuestionDocument&)>& edit,
                          int current, int merge) {
    // Typing is refused while the file cannot be shown as questions; whole changes with merge 0
    // still pass.
    if (!document_.Editable() && merge != 0)
        return;
    QuestionDocument after = document_;
    edit(after);
    // An edit that changes nothing, such as marking the answer that is already right or an index
    // out of range, leaves no step to undo.
    if (after == document_)
        return;
    // Typing merges only with typing in the same field.
    const int field = merge == 0 ? 0 : 1 + current * 1000 + merge;
    // The field number keeps typing apart by question and field: the text of question 2 gives 1 +
    // 2 * 1000 + 1 = 2002, its first answer 2003, and the text of question 3 gives 3002. The stack
    // takes ownership of the command and runs its redo() at once, so the form already shows the
    // new document when push() returns.
    undo_.push(new Command(this, what, document_, std::move(after), current_, current, field));
}

// The one place where document_ is replaced, used by loading, redo and undo alike. The document
// and the index have to be set before refresh(), which reads both, and the callbacks run last,
// when the form agrees with the document.
void QuestionEditor::setDocument(const QuestionDocument& document, int current) {
    document_ = document;
    // With the last of three questions removed, index 2 becomes 1. No questions is handled apart,
    // because std::clamp must not be given an upper bound of -1 below a lower bound of 0.
    current_ =
        document_.QuestionCount() == 0 ? -1 : std::clamp(current, 0, document_.QuestionCount() - 1);
    refresh();
    showState(QString());
    if (changed_)
        changed_();
    if (chosen_)
        chosen_(current_);
}

void QuestionEditor::refresh() {
    const bool editable = document_.Editable();
    list_->setEnabled(editable);
    // Disabling the form also disables the buttons inside it, so the answer keys, which test
    // isEnabled(), do nothing when there is no question.
    form_->setEnabled(editable && current_ >= 0);
    // The four named buttons are left out because they do not depend on the questions being
    // editable: undo and redo follow the stack, the backup button follows its file, and saving
    // stays possible.
    for (QPushButton* each : findChildren<QPushButton*>())
        if (each->objectName() != QLatin1String("Save") &&
            each->objectName() != QLatin1String("RestoreBackup") &&
            each->objectName() != QLatin1String("Undo") &&
            each->objectName() != QLatin1String("Redo"))
            each->setEnabled(editable);
    restore_->setEnabled(QFileInfo::exists(BackupPathOf(path_)));
    refreshList();
    refreshAnswers();
}

// Fits the existing items to the document instead of filling the list anew. While refreshing_ is
// set, the row changes caused here do not reach the currentRowChanged handler, which would
// otherwise take a passing row for the user's choice.
void QuestionEditor::refreshList() {
    refreshing_ = true;
    const int count = document_.QuestionCount();
    // takeItem() gives the item over to the caller, so it has to be deleted here.
    while (list_->count() > count)
        delete list_->takeItem(list_->count() - 1);
    while (list_->count() < count)
        list_->addItem(QString());
    // The numbers are part of the texts, so after a move or a removal the items that follow are
    // rewritten too.
    for (int index = 0; index < count; ++index) {
        const QString text =
            listText(index, document_.Questions()[static_cast<std::size_t>(index)].text);
        if (list_->item(index)->text() != text)
            list_->item(index)->setText(text);
    }
    list_->setCurrentRow(current_);
    refreshing_ = false;
}

// Fills the form from the current question, or empties it by way of a question without text and
// answers. It runs on each typed letter, through push() and setDocument(), so it must not disturb
// the field being typed in.
void QuestionEditor::refreshAnswers() {
    static const QuestionDocument::Question kNone;
    const QuestionDocument::Question& question =
        current_ >= 0 ? document_.Questions()[static_cast<std::size_t>(current_)] : kNone;
    // Setting a text moves the cursor to the end, so an equal text is left alone. The texts differ
    // after typing when the document changed what was typed: an answer "-5" is kept as "−5", the
    // field is rewritten, and the cursor goes back to its place.
    if (questionText_->text() != question.text) {
        const int cursor = questionText_->cursorPosition();
        questionText_->setText(question.text);
        questionText_->setCursorPosition(cursor);
    }
    const auto count = static_cast<std::size_t>(question.answers.size());
    // Rows go only from the end, and deleting the row widget deletes the field and the button
    // inside it.
    while (rows_.size() > count) {
        rights_->removeButton(rows_.back().right);
        delete rows_.back().row;
        rows_.pop_back();
    }
    while (rows_.size() < count) {
        // A row stands for a position, not for a certain answer. As rows are added and removed
        // only at the end, the index captured by the handlers below and used as the button's id
        // stays right for the life of the row; moving an answer only changes the texts.
        const int index = static_cast<int>(rows_.size());
        Row row{new QWidget(answersBox_), nullptr, nullptr};
        row.right = new QRadioButton(row.row);
        row.right->setObjectName(QStringLiteral("Right%1").arg(index + 1));
        row.right->setAccessibleName(QStringLiteral("Правильна відповідь"));
        row.text = new FieldEdit(row.row);
        row.text->setObjectName(QStringLiteral("Answer%1").arg(index + 1));
        auto* layout = new QHBoxLayout(row.row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(row.right);
        layout->addWidget(row.text, 1);
        rights_->addButton(row.right, index);
        connect(row.text, &QLineEdit::textEdited, this,
                [this, index](const QString& text) { typedAnswer(index, text); });
        connect(row.text, &QLineEdit::returnPressed, this, [this, index] {
            if (index + 1 < AnswerFieldCount())
                focusAnswer(index + 1);
            else
                addAnswer(index + 1);
        });
        answersLayout_->insertWidget(index, row.row);
        rows_.push_back(row);
    }
    // An exclusive group does not let its checked button be unchecked, so a question without a
    // right answer could not be shown after one that has it. The group is made exclusive again
    // once all the buttons are set.
    rights_->setExclusive(false);
    for (std::size_t index = 0; index < count; ++index) {
        const Row& row = rows_[index];
        const QString& text = question.answers[static_cast<qsizetype>(index)];
        if (row.text->text() != text) {
            const int cursor = row.text->cursorPosition();
            row.text->setText(text);
            row.text->setCursorPosition(cursor);
        }
        // Renewed for every row, since the total changes with each added or removed answer: the
        // second of four reads "Відповідь 2 з 4".
        const QString name = QStringLiteral("Відповідь %1 з %2").arg(index + 1).arg(count);
        row.text->setAccessibleName(name);
        row.right->setAccessibleDescription(name);
        row.right->setChecked(static_cast<int>(index) == question.right);
    }
    rights_->setExclusive(true);
}

// A given text is shown as it is until the next call; an empty one asks for the state to be worked
// out from the document.
void QuestionEditor::showState(const QString& text) {
    if (!text.isEmpty()) {
        state_->setText(text);
        return;
    }
    // Comes before the test for unsaved changes, so a file that the form cannot show gives its
    // reason even when it has been changed.
    if (!document_.Editable())
        state_->setText(
            QStringLiteral("Форма чекає на виправлення: %1. Виправте зауваження кнопкою "
                           "«Виправити» або в текстовому редакторі; тоді питання з'являться тут.")
                .arg(document_.WhyNotEditable()));
    else if (IsModified())
        state_->setText(QStringLiteral("Є незбережені зміни (Ctrl+S — зберегти)."));
    else
        state_->setText(QStringLiteral("Усі зміни збережено."));
}

// The merge number starts at 2 for the first answer because 1 belongs to the question's text.
void QuestionEditor::typedAnswer(int answer, const QString& text) {
    const int question = current_;
    push(
        QStringLiteral("Текст відповіді"),
        [&](QuestionDocument& document) { document.SetAnswerText(question, answer, text); },
        question, 2 + answer);
}

void QuestionEditor::addQuestion() {
    // The new question follows the one on show. Without questions current_ is -1, which gives
    // index 0.
    const int at = current_ + 1;
    push(
        QStringLiteral("Додати питання"),
        [&](QuestionDocument& document) { document.InsertQuestion(at); }, at);
    questionText_->setFocus();
}

// The index stays the same, so the question after the removed one comes on show; after removing
// the last, setDocument() steps back to the one before.
void QuestionEditor::removeQuestion() {
    const int question = current_;
    push(
        QStringLiteral("Видалити питання"),
        [&](QuestionDocument& document) { document.RemoveQuestion(question); }, question);
}

void QuestionEditor::moveQuestion(int by) {
    const int from = current_;
    const int to = from + by;
    if (to < 0 || to >= document_.QuestionCount())
        return;
    push(
        QStringLiteral("Перенести питання"),
        [&](QuestionDocument& document) { document.MoveQuestion(from, to); }, to);
}

// The row for the new answer exists only after push() has refreshed the form, so the focus is set
// after it.
void QuestionEditor::addAnswer(int at) {
    const int question = current_;
    push(
        QStringLiteral("Додати відповідь"),
        [&](QuestionDocument& document) { document.InsertAnswer(question, at); }, question);
    focusAnswer(at);
}

void QuestionEditor::removeAnswer() {
    const int question = current_;
    const int focused = FocusedAnswer();
    // Without a focused answer the last one is removed. With no answers at all this is -1, which
    // RemoveAnswer() takes as out of range, so no step is made.
    const int answer = focused >= 0 ? focused : AnswerFieldCount() - 1;
    push(
        QStringLiteral("Видалити відповідь"),
        [&](QuestionDocument& document) { document.RemoveAnswer(question, answer); }, question);
    // The focus stays at the same position, or goes to the new last answer: after removing index 2
    // of three it goes to index 1.
    focusAnswer(std::min(answer, AnswerFieldCount() - 1));
}

void QuestionEditor::moveAnswer(int by) {
    const int question = current_;
    const int from = FocusedAnswer();
    const int to = from + by;
    // from needs its own test: without a focused answer it is -1, and moving down would give a
    // valid-looking target of 0.
    if (from < 0 || to < 0 || to >= AnswerFieldCount())
        return;
    push(
        QStringLiteral("Перенести відповідь"),
        [&](QuestionDocument& document) { document.MoveAnswer(question, from, to); }, question);
    // The rows stay in place while the texts change, so the focus has to be moved to follow the
    // answer.
    focusAnswer(to);
}

void QuestionEditor::markRight(int answer) {
    const int question = current_;
    push(
        QStringLiteral("Правильна відповідь"),
        [&](QuestionDocument& document) { document.SetRight(question, answer); }, question);
    if (RightButton(answer) != nullptr)
        say(QStringLiteral("Правильна відповідь: %1.").arg(answer + 1));
}

// Offers to turn several pasted lines into a question with answers. Returns true only when the
// user agreed and the text was used; on false the calling field pastes it as ordinary text.
bool QuestionEditor::spreadPaste(const QString& text) {
    const QuestionDocument::Pasted pasted = QuestionDocument::SplitPasted(text);
    if (pasted.answers.isEmpty() || current_ < 0)
        return false;
    QMessageBox box(this);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Вставити питання з відповідями?"));
    // The number of lines named here is that of the parts found, so blank lines do not count: a
    // question with four answers is announced as 5 lines.
    box.setText(QStringLiteral("Вставлений текст має %1 рядків. Зробити з першого текст питання, "
                               "а з інших — відповіді (%2)? Нумерацію на зразок «1.» чи «а)» "
                               "буде прибрано.")
                    .arg(pasted.answers.size() + 1)
                    .arg(pasted.answers.size()));
    QPushButton* spread = box.addButton(QStringLiteral("&Розкласти"), QMessageBox::AcceptRole);
    QPushButton* oneLine = box.addButton(QStringLiteral("&Одним рядком"), QMessageBox::RejectRole);
    spread->setObjectName(QStringLiteral("Spread"));
    oneLine->setObjectName(QStringLiteral("OneLine"));
    box.setDefaultButton(spread);
    // Escape and closing the box mean one line, the choice that leaves the answers as they are.
    box.setEscapeButton(oneLine);
    box.exec();
    if (box.clickedButton() != spread)
        return false;
    const int question = current_;
    // The text and all the answers are set within one push(), so a single undo takes the whole
    // paste back.
    push(
        QStringLiteral("Вставити питання з відповідями"),
        [&](QuestionDocument& document) {
            document.SetQuestionText(question, pasted.question);
            // Looks the list up again at each use, because inserting and setting answers changes
            // it as the loop goes.
            const auto answers = [&]() -> const QStringList& {
                return document.Questions()[static_cast<std::size_t>(question)].answers;
            };
            // Into the empty fields first, then after the answers there are.
            qsizetype at = 0;
            // With the answers "", "так", "" and the pasted a, b, c: a fills index 0, "так" is
            // passed over, b fills index 2, and c gets a new answer at index 3. Answers already
            // written are kept.
            for (const QString& answer : pasted.answers) {
                while (at < answers().size() && !answers()[at].trimmed().isEmpty())
                    ++at;
                if (at == answers().size())
                    document.InsertAnswer(question, static_cast<int>(at));
                document.SetAnswerText(question, static_cast<int>(at++), answer);
            }
        },
        question);
    return true;
}

// An index without a field leaves the focus where it is.
void QuestionEditor::focusAnswer(int answer) {
    if (QLineEdit* field = AnswerField(answer))
        field->setFocus();
}

// The callback is optional; without one the message is dropped.
void QuestionEditor::say(const QString& text) {
    if (say_)
        say_(text);
}
