// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/file_check.h"
#include "engine_reading.h"
#include "gui_helpers.h"
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "teacher/question_editor.h"
#include "teacher/question_preview.h"
#include "teacher/safe_save.h"
#include "teacher/teacher_window.h"
#include "toolkit/radio_group.h"
#include "working_directory.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

QString pathOf(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Presses the button of that name in the dialog that opens next, as soon as
// one is open; *pressed tells that it was.
class DialogAnswer {
public:
    // Create it before the action that opens the dialog, and in a block that ends after it. The
    // bool must outlive the object, as the timer writes to it.
    DialogAnswer(const char* button, bool* pressed) {
        // A modal dialog runs its own event loop inside the call that opens it, so the test cannot
        // act until that call returns. A timer still fires in that loop and can press the button
        // from there.
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, button, pressed] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            // The button is found by its object name, not by its text. A modal dialog without such
            // a button is left alone and looked at again at the next tick.
            auto* target = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
            if (target == nullptr)
                return;
            // Stopped before the click, so that events run by the click cannot press a second
            // time.
            timer_.stop();
            *pressed = true;
            target->click();
        });
        timer_.start();
    }

private:
    // Destroyed with this object, which ends the polling and drops the connection even when no
    // dialog ever came; the bool then stays false and the test fails on it.
    QTimer timer_;
};

class QuestionEditorTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        // Key presses go to the widget with the focus, and there is none until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        // Nothing left to ask about when the window goes.
        for (CheckedPage* each : window.Pages())
            if (each->Editor()->IsModified())
                each->Editor()->Reload();
    }

    // Asked anew at each call, so after another file is opened it gives that file's page. There is
    // no page before a file or a new test is opened, and editor() must not be called until then.
    CheckedPage* page() const { return window.CurrentPage(); }
    QuestionEditor* editor() const { return page()->Editor(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Falls back to the window so that a shortcut still has a receiver when no field holds the
        // focus. type() has no such fallback and needs a focused field.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window, static_cast<Qt::Key>(key), modifiers);
    }
    void type(const QString& text) { typeText(QApplication::focusWidget(), text); }
    // Types text at the end of field.
    void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        // Moves the cursor to the end without selecting, so the text is added and does not replace
        // what is there.
        field->end(false);
        type(text);
    }
    // Opens a copy of bytes as variant1.txt of the folder.
    void open(const std::string& bytes) {
        // Uses the current value of file, so a test that wants another place must change that
        // member first. The assertion below ends only this helper, not the test that called it.
        WriteBytes(file, bytes);
        window.OpenFile(pathOf(file));
        ASSERT_NE(page(), nullptr);
    }

    // The order of these members matters: file is built from directory, and the window, declared
    // last, is destroyed first, while the folder still exists.
    TemporaryWorkingDirectory directory;
    fs::path file = directory.path() / "variant1.txt";
    TeacherWindow window;
};

TEST_F(QuestionEditorTest, ANewTestIsWrittenByKeysAndTakenAsMeant) {
    window.NewTestIn(pathOf(directory.path()));
    ASSERT_EQ(window.Pages().size(), 2u);
    EXPECT_FALSE(fs::exists(file)); // written at the first save
    EXPECT_TRUE(editor()->IsModified());

    // The form opens with the cursor in the question's text. From there Return goes on to an
    // answer, adding a field where there is none, so the whole test can be written without the
    // mouse.
    ASSERT_EQ(QApplication::focusWidget(), editor()->QuestionText());
    type(QStringLiteral("Що таке траєкторія?"));
    key(Qt::Key_Return);
    type(QStringLiteral("Довжина шляху"));
    key(Qt::Key_Return);
    type(QStringLiteral("Лінія руху тіла & його слід"));
    // Marks the answer that holds the focus as the right one; it is the second, hence the "*2" in
    // the file below.
    key(Qt::Key_K, Qt::ControlModifier);
    key(Qt::Key_Return);
    type(QStringLiteral("-5 м/с"));
    // The hyphen is already replaced in the field, so the teacher sees the sign that will be
    // saved.
    EXPECT_EQ(editor()->AnswerField(2)->text(), QStringLiteral("−5 м/с"));
    // The second question, after the first.
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(editor()->CurrentQuestion(), 1);
    type(QStringLiteral("Яка швидкість?"));
    key(Qt::Key_Return);
    type(QStringLiteral("*5 м/с"));
    key(Qt::Key_K, Qt::ControlModifier);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(editor()->IsModified()) << editor()->State()->text().toStdString();

    // The "&" typed once is doubled in the file, and the typed "*5 м/с" starts with the look-alike
    // star: with a real one that line would be a key and not an answer.
    EXPECT_EQ(ReadBytes(file), "-Що таке траєкторія?\nДовжина шляху\nЛінія руху тіла && його "
                               "слід\n−5 м/с\n*2\n-Яка швидкість?\n∗5 м/с\n*1\n");
    // The picks are the answers marked by Ctrl+K, the second and the first, so a score of 2 shows
    // that both marks reached the file.
    const EngineReading reading = ReadByEngine(file, {1, 0});
    ASSERT_EQ(reading.questions.size(), 2u);
    EXPECT_EQ(reading.questions[1].answers, std::vector<std::string>{"∗5 м/с"});
    EXPECT_EQ(reading.score, "2");
    // Checked again as saved: nothing to say.
    EXPECT_EQ(page()->Checked().report.findings.size(), 0u);
    // There was no file before this save, so there is nothing to keep a backup of.
    EXPECT_FALSE(fs::exists(BackupPathOf(pathOf(file)).toStdString()));
}

TEST_F(QuestionEditorTest, WhatCannotBeATestIsNotSaved) {
    window.NewTestIn(pathOf(directory.path()));
    // The new test is still an empty question. The save must stop before it creates a file, and
    // say why both in the form and in the window's status line.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(editor()->State()->text().startsWith(QStringLiteral("Не збережено: питання 1: "
                                                                    "порожній текст питання")))
        << editor()->State()->text().toStdString();
    EXPECT_EQ(window.Status()->text(), editor()->State()->text());
    type(QStringLiteral("Питання"));
    key(Qt::Key_Return);
    type(QStringLiteral("Відповідь"));
    // With the question and one answer typed, only the missing right answer still stands in the
    // way, and the refusal now names that.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(editor()->State()->text().contains(QStringLiteral("не вибрано правильної")));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(editor()->IsModified());
}

TEST_F(QuestionEditorTest, AQuestionPastedWithItsAnswersIsSpreadOverTheFieldsOrKeptAsOneLine) {
    open("-Q\na\n*1\n");
    editor()->AnswerField(0)->setFocus();
    key(Qt::Key_Insert, Qt::AltModifier); // an empty answer
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1. Що таке траєкторія?\nа) Лінія\nб) Точка"));
    editor()->QuestionText()->setFocus();
    // The selection makes the paste replace the old question "Q" instead of adding to it.
    editor()->QuestionText()->selectAll();
    bool asked = false;
    {
        // In place before the paste, because the key press does not return until the question
        // about spreading is answered.
        DialogAnswer answer("Spread", &asked);
        key(Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_TRUE(asked);
    // The offscreen platform gives the window back no focus of its own.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The empty field filled first, the rest after the answers there are.
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Що таке траєкторія?\na\nЛінія\nТочка\n*1\n"));
    // One undo takes back the whole spread, the question and the filled and added answers
    // together: the fields go from three to two.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->AnswerFieldCount(), 2);

    asked = false;
    {
        DialogAnswer answer("OneLine", &asked);
        editor()->QuestionText()->setFocus();
        editor()->QuestionText()->selectAll();
        key(Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_TRUE(asked);
    // Kept as one line, the text loses nothing but its line breaks, which become spaces; the
    // numbering "1." and "а)" is cut only when the text is spread.
    EXPECT_EQ(editor()->Document().Questions()[0].text,
              QStringLiteral("1. Що таке траєкторія? а) Лінія б) Точка"));
    EXPECT_EQ(editor()->QuestionText()->text(), editor()->Document().Questions()[0].text);
    EXPECT_EQ(editor()->AnswerFieldCount(), 2);
}

TEST_F(QuestionEditorTest, TheMenusPasteOffersToSpreadAsTheKeyDoes) {
    open("-Q\na\n*1\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("Питання\nа) Відповідь"));
    QLineEdit* field = editor()->QuestionText();
    field->setFocus();
    field->selectAll();
    // A context menu asked for by the keyboard. It opens as a popup and control comes back at
    // once, so the menu can be picked up from the application below.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // The paste entry is recognised by the shortcut at the end of its text, because the words
    // before it depend on the language.
    for (QAction* action : menu->actions())
        if (action->text().endsWith(
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            paste = action;
    ASSERT_NE(paste, nullptr);
    bool asked = false;
    {
        DialogAnswer answer("Spread", &asked);
        paste->trigger();
    }
    ASSERT_TRUE(asked);
    menu->close();
    // There was no empty answer to fill, so the pasted one goes after a, and the key still points
    // to a.
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Питання\na\nВідповідь\n*1\n"));
}

TEST_F(QuestionEditorTest, UndoAndRedoGoOverEveryChangeTypingAsOneStep) {
    open("-Q\na\nb\n*1\n");
    QLineEdit* second = editor()->AnswerField(1);
    second->setFocus();
    second->setCursorPosition(1);
    // Two letters typed in a row make one step. With the added answer and the new right answer
    // that makes three steps, taken back in reverse order below.
    type(QStringLiteral("бв"));
    key(Qt::Key_Insert, Qt::AltModifier);
    ASSERT_EQ(editor()->AnswerFieldCount(), 3);
    QTest::mouseClick(editor()->RightButton(1), Qt::LeftButton);
    // The empty answer is an empty line in the form's bytes. A save would refuse it, but the form
    // must hold such a state between edits.
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\na\nbбв\n\n*2\n"));

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\na\nbбв\n\n*1\n"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->AnswerFieldCount(), 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->AnswerField(1)->text(), QStringLiteral("b"));
    // Undone as far as the opened text, the form counts as unmodified again, with no save needed.
    EXPECT_FALSE(editor()->IsModified());
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\na\nbбв\n\n*2\n"));
    // The bytes alone would not show whether the radio buttons followed the redo, so the button is
    // looked at as well.
    EXPECT_TRUE(editor()->RightButton(1)->isChecked());
}

TEST_F(QuestionEditorTest, QuestionsAndAnswersMoveByKeysAndDragKeepingTheRightAnswer) {
    open("-Q\na\nb\n*2\n-R\nc\n*1\n-S\nd\n*1\n");
    editor()->AnswerField(1)->setFocus();
    // Moves the focused answer up. The key changes from "*2" to "*1" because b is still the right
    // one, and the focus goes with b, so that the next key press acts on the same answer.
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\nb\na\n*1\n-R\nc\n*1\n-S\nd\n*1\n"));
    EXPECT_EQ(QApplication::focusWidget(), editor()->AnswerField(0));
    // Removes b, the right answer. No other answer takes its place as the right one, so Q has no
    // key line at all until the undo.
    key(Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\na\n-R\nc\n*1\n-S\nd\n*1\n"));
    key(Qt::Key_Z, Qt::ControlModifier);
    // Moves the whole question down by one place, and the form stays on it: the current question
    // goes from 0 to 1.
    key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->CurrentQuestion(), 1);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-R\nc\n*1\n-Q\nb\na\n*1\n-S\nd\n*1\n"));
    // Dragged in the list: the last question first.
    QAbstractItemModel* model = editor()->QuestionList()->model();
    // Moving a row of the list's model stands in for the drag with the mouse. The editor has to
    // follow the list here, not the other way round, and the wait allows for its doing so after
    // this call has returned.
    ASSERT_TRUE(model->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->Bytes().startsWith("-S"); }, 2000));
    EXPECT_EQ(editor()->Bytes(), QByteArray("-S\nd\n*1\n-R\nc\n*1\n-Q\nb\na\n*1\n"));
    // The list is numbered again after the move, so S, the third question before, now reads "1.
    // S".
    EXPECT_EQ(editor()->QuestionList()->item(0)->text(), QStringLiteral("1. S"));
    key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->QuestionList()->count(), 2);
}

TEST_F(QuestionEditorTest, FieldsAreNamedForScreenReaders) {
    open("-Q\na\nb\nc\n*2\n");
    EXPECT_EQ(editor()->QuestionText()->accessibleName(), QStringLiteral("Текст питання"));
    // The name gives the position and the number of answers, which tells the fields apart without
    // sight of the form. The radio buttons share one name and carry the position in their
    // description.
    EXPECT_EQ(editor()->AnswerField(1)->accessibleName(), QStringLiteral("Відповідь 2 з 3"));
    EXPECT_EQ(editor()->RightButton(1)->accessibleName(), QStringLiteral("Правильна відповідь"));
    EXPECT_EQ(editor()->RightButton(1)->accessibleDescription(), QStringLiteral("Відповідь 2 з 3"));
    EXPECT_TRUE(editor()->RightButton(1)->isChecked());
    EXPECT_EQ(editor()->QuestionList()->accessibleName(), QStringLiteral("Питання тесту"));
    // The look-alikes the form writes for "-" and "*" are drawn by the test
    // window's font, which the note beside the fields names.
    const QFontMetrics metrics(page()->Preview()->AnswerGroup()->font());
    EXPECT_TRUE(metrics.inFontUcs4(QuestionDocument::kMinusSign));
    EXPECT_TRUE(metrics.inFontUcs4(QuestionDocument::kStarSign));
    const auto* note = editor()->findChild<QLabel*>(QStringLiteral("MarksNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QChar(QuestionDocument::kStarSign)));
    EXPECT_TRUE(note->text().contains(QChar(QuestionDocument::kMinusSign)));
}

TEST_F(QuestionEditorTest, AnEditIsCheckedAgainAndPreviewedAfterAPause) {
    open("-Q\na\nb\n*1\n-R\nc\n*1\n");
    editor()->SetCurrentQuestion(1);
    EXPECT_EQ(page()->Preview()->AnswerGroup()->Caption(), QStringLiteral("R"));
    typeInto(editor()->QuestionText(), QStringLiteral(" AT&T"));
    // The check runs some time after the last key press, so the caption is waited for. The "&"
    // typed once shows doubled, as it would be written to the file.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page()->Preview()->AnswerGroup()->Caption() == QStringLiteral("R AT&&T"); },
        3000))
        << page()->Preview()->AnswerGroup()->Caption().toStdString();
    // The new check must not send the preview back to the first question while the second is being
    // edited.
    EXPECT_EQ(page()->CurrentScreen(), 1);
    // Not saved, but checked as it would be.
    EXPECT_EQ(ReadBytes(file), "-Q\na\nb\n*1\n-R\nc\n*1\n");
    editor()->QuestionText()->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page()->Checked().report.findings.size() == 1; }, 3000));
    EXPECT_EQ(page()->Checked().report.findings[0].line, 5);
    EXPECT_EQ(page()->QuestionFindings()->topLevelItemCount(), 1);
}

TEST_F(QuestionEditorTest, TheFirstSaveKeepsTheFileAsItWasAndItComesBack) {
    open("-Q\r\na\r\n*1");
    // Permissions unlike the usual ones, so that a save which makes a new file in place of the old
    // and forgets to copy them would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    typeInto(editor()->AnswerField(0), QStringLiteral("б"));
    ASSERT_TRUE(editor()->Save());
    const fs::path backup = BackupPathOf(pathOf(file)).toStdString();
    EXPECT_EQ(ReadBytes(file), "-Q\r\naб\r\n*1");
    EXPECT_EQ(ReadBytes(backup), "-Q\r\na\r\n*1");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A second save keeps the first backup.
    type(QStringLiteral("в"));
    ASSERT_TRUE(editor()->Save());
    // The backup holds the file from before the first save, not from before the latest one, which
    // would already contain "aб".
    EXPECT_EQ(ReadBytes(backup), "-Q\r\na\r\n*1");

    editor()->findChild<QPushButton*>(QStringLiteral("RestoreBackup"))->setFocus();
    // Restoring only fills the form and counts as an edit; the file on disk changes with the save
    // that follows.
    key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\r\na\r\n*1"));
    EXPECT_TRUE(editor()->IsModified());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(file), "-Q\r\na\r\n*1");
}

// Ways a save fails: the old file stays as it was, and the edits in the form.
struct FailedSave {
    const char* name;
    // Called after the edit and before the save, so that the file still opens normally and only
    // the writing fails.
    std::function<void(const fs::path& file)> spoil;
    const char* reason;
};

// The fixture is no TestWithParam itself, so the parameter is mixed in beside it.
class FailedSaveTest : public QuestionEditorTest, public testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, LeavesTheOldFileAndTheEdits) {
    // A folder of its own, so that the case which deletes the folder does not take the working
    // directory with it.
    const fs::path folder = directory.path() / "stick";
    fs::create_directory(folder);
    file = folder / "variant1.txt";
    open("-Q\na\n*1\n");
    typeInto(editor()->AnswerField(0), QStringLiteral("б"));
    GetParam().spoil(file);
    EXPECT_FALSE(editor()->Save());
    EXPECT_TRUE(editor()->IsModified());
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\naб\n*1\n"));
    // The reason is matched as the beginning of what follows the file's name; the rest of the
    // message may vary, except for the closing words that the changes stay in the window.
    EXPECT_TRUE(
        editor()->State()->text().startsWith(QStringLiteral("Не вдалося зберегти variant1.txt: ") +
                                             QString::fromUtf8(GetParam().reason)))
        << editor()->State()->text().toStdString();
    EXPECT_TRUE(editor()->State()->text().endsWith(QStringLiteral("Зміни залишаються у вікні.")));
    // Where the folder was deleted there is no old file to compare.
    if (fs::exists(file)) {
        EXPECT_EQ(ReadBytes(file), "-Q\na\n*1\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailedSaveTest,
    testing::Values(FailedSave{"ReadOnlyFile",
                               [](const fs::path& file) {
                                   // The folder stays writable, and there a save that renames a
                                   // new file over the old one could still succeed. The mark on
                                   // the file itself has to be respected.
                                   fs::permissions(file,
                                                   fs::perms::owner_read | fs::perms::group_read);
                               },
                               "файл лише для читання"},
                    FailedSave{"FolderGone",
                               [](const fs::path& file) { fs::remove_all(file.parent_path()); },
                               "теки"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every slip here has a fix the checker knows: a byte order mark, a key with
// a dot, an answer with a hyphen for a minus, a blank line, a single "&", a
// second key alike.
const std::string kFixable = "\xEF\xBB\xBF-Що таке траєкторія?\r\nЛінія\r\nТочка\r\n*1.\r\n"
                             "-Проєкція швидкості?\r\n5 м/с\r\n-5 м/с\r\n*2\r\n\r\n"
                             "-AT&T?\r\nтак\r\nні\r\n*1\r\n*1";

TEST_F(QuestionEditorTest, EveryFixTheCheckerKnowsMakesTheFileCleanAsOneUndoableEdit) {
    open(kFixable);
    // With such lines in the file the form stays locked and shows what it waits for; only the
    // fixes can change the text until it can be shown as questions.
    EXPECT_FALSE(editor()->Document().Editable());
    EXPECT_TRUE(editor()->State()->text().startsWith(QStringLiteral("Форма чекає на виправлення")));
    EXPECT_FALSE(editor()->QuestionList()->isEnabled());
    ASSERT_TRUE(page()->FixAllButton()->isEnabled());
    page()->Findings()->setFocus();
    key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // The message after the assertion is built only when it fails, that is, when there is a first
    // finding to quote.
    EXPECT_EQ(page()->Checked().report.findings.size(), 0u)
        << page()->Checked().report.findings[0].message;
    ASSERT_TRUE(editor()->Document().Editable())
        << editor()->Document().WhyNotEditable().toStdString();
    // The byte order mark, the blank line and the second "*1" are gone, "*1." is "*1", "-5" has a
    // true minus and "&" is doubled. The other lines keep their CRLF, and the last still has no
    // line end.
    EXPECT_EQ(editor()->Bytes().toStdString(),
              "-Що таке траєкторія?\r\nЛінія\r\nТочка\r\n*1\r\n-Проєкція швидкості?\r\n5 "
              "м/с\r\n−5 м/с\r\n*2\r\n-AT&&T?\r\nтак\r\nні\r\n*1");
    EXPECT_EQ(editor()->QuestionList()->count(), 3);
    EXPECT_FALSE(page()->FixAllButton()->isEnabled());
    // One undo brings back all the slips at once, the byte order mark included, and the form is
    // unmodified again.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->Bytes().toStdString(), kFixable);
    EXPECT_FALSE(editor()->IsModified());
}

TEST_F(QuestionEditorTest, AQuestionBrokenOverTwoLinesIsJoinedBesideAFixOfTheLineAfter) {
    // An Enter inside the question, and a key with a dot just below it: the
    // join replaces two lines, the key's fix the line after them.
    open("-Тіло за 2 с пройшло 10 м.\r\nЯка його швидкість?\r\n2 м/с\r\n5 м/с\r\n*2.\r\n");
    page()->Findings()->setFocus();
    key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page()->Checked().report.findings.size(), 0u)
        << page()->Checked().report.findings[0].message;
    // The join makes five lines into four, so the key moves up from the fifth line to the fourth.
    // Its number stays 2, because the answers themselves are not renumbered.
    EXPECT_EQ(editor()->Bytes().toStdString(),
              "-Тіло за 2 с пройшло 10 м. Яка його швидкість?\r\n2 м/с\r\n5 м/с\r\n*2\r\n");
}

TEST_F(QuestionEditorTest, TheChosenFindingIsFixedAlone) {
    open("-Q\na\n*1.\n-R\nb\n-5\nc\n*2\n");
    FindingsList* findings = page()->Findings();
    ASSERT_EQ(findings->topLevelItemCount(), 2);
    findings->setFocus();
    findings->setCurrentItem(findings->topLevelItem(1));
    ASSERT_TRUE(page()->FixButton()->isEnabled());
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\na\n*1.\n-R\nb\n−5\nc\n*2\n"));
    ASSERT_EQ(page()->Checked().report.findings.size(), 1u);
    EXPECT_EQ(page()->Checked().report.findings[0].line, 3);
    EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Рядок 6 виправлено")))
        << window.Status()->text().toStdString();
    // A finding that remains does not prevent saving: the file is written with "*1." as it stands.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(file), "-Q\na\n*1.\n-R\nb\n−5\nc\n*2\n");
}

TEST_F(QuestionEditorTest, AChangeOnDiskOverEditsAsksWhichToKeep) {
    open("-Q\na\n*1\n");
    typeInto(editor()->AnswerField(0), QStringLiteral("б"));
    bool asked = false;
    {
        DialogAnswer answer("KeepEdits", &asked);
        WriteBytes(file, "-R\nc\n*1\n");
        // No call of the test opens this dialog; it comes when the window notices the change on
        // disk. Waiting runs the event loop, in which both the notice and the timer of
        // DialogAnswer get their turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 5000));
    }
    EXPECT_EQ(editor()->Bytes(), QByteArray("-Q\naб\n*1\n"));
    EXPECT_TRUE(editor()->IsModified());
    asked = false;
    {
        // Keeping the edits once does not settle later changes: the next write to the file asks
        // again.
        DialogAnswer answer("TakeDisk", &asked);
        WriteBytes(file, "-S\nd\n*1\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 5000));
    }
    // The flag is set just before the button is clicked, so the wait above can end before the form
    // holds the new text, and the bytes need a wait of their own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->Bytes() == "-S\nd\n*1\n"; }, 2000));
    EXPECT_FALSE(editor()->IsModified());
    EXPECT_EQ(page()->Preview()->AnswerGroup()->Caption(), QStringLiteral("S"));
    // Without edits, a change is read at once, without a question.
    WriteBytes(file, "-T\ne\n*1\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->Bytes() == "-T\ne\n*1\n"; }, 5000));
}

TEST_F(QuestionEditorTest, OpeningAnotherFileOverEditsAsks) {
    open("-Q\na\n*1\n");
    WriteBytes(directory.path() / "other.txt", "-R\nb\n*1\n");
    typeInto(editor()->AnswerField(0), QStringLiteral("б"));
    bool asked = false;
    {
        DialogAnswer answer("Stay", &asked);
        // Returns only after the dialog is answered, so the flag can be checked without waiting.
        // Staying leaves the first file open with its edits unsaved.
        window.OpenFile(pathOf(directory.path() / "other.txt"));
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(page()->Path(), pathOf(file));
    EXPECT_TRUE(editor()->IsModified());
    asked = false;
    {
        DialogAnswer answer("SaveEdits", &asked);
        // This time the edits are written to the first file, and then the other one is opened in
        // its place.
        window.OpenFile(pathOf(directory.path() / "other.txt"));
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadBytes(file), "-Q\naб\n*1\n");
    EXPECT_EQ(page()->Path(), pathOf(directory.path() / "other.txt"));
}

} // namespace
