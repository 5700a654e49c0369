// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "teacher/question_document.h"

#include <QString>
#include <QUndoStack>
#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The questions of one question file as a form: the list of the questions,
// and for the chosen one its text, its answers one to a field and the right
// answer picked with the radio button beside its field. The form writes the
// file's format; the teacher never sees it. Every change is one step of the
// undo stack. A file the form cannot show faithfully is shown only as why,
// until fixes (Change) make it one it can.
class QuestionEditor final : public QWidget {
public:
    // Reads the file at path; a file that cannot be read is an empty test.
    QuestionEditor(const QString& path, QWidget* parent);
    ~QuestionEditor() override;

    const QString& Path() const { return path_; }
    const QuestionDocument& Document() const { return document_; }
    // The file as the form would write it now.
    QByteArray Bytes() const { return document_.Bytes(); }
    // Whether there are edits that are not saved.
    bool IsModified() const { return !undo_.isClean() || !onDisk_; }

    // A new test whose file is not written yet: one empty question, which the
    // teacher fills before the first save.
    void StartNewTest();
    // Reads the file again from the disk, forgetting the edits and their undo.
    void Reload();
    // Writes the file, safely, unless the form refuses what it holds (an empty
    // question, a question without a right answer, ...). The first save after
    // the file was opened keeps the file as it was in BackupPathOf(path).
    // Returns false, with the reason in the state line and said, when nothing
    // was written; the edits stay.
    bool Save();
    // Brings back the file as it was before the first save, as an edit to
    // save or undo. Says so when there is no backup.
    void RestoreBackup();
    // Makes the document after (a fix of the checker's, say) one step of the
    // undo stack named what.
    void Change(const QuestionDocument& after, const QString& what);

    // The question chosen in the list, -1 for none.
    int CurrentQuestion() const;
    void SetCurrentQuestion(int question);

    QUndoStack* UndoStack() { return &undo_; }

    // Called after every change of the document, the undo and redo included.
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // Called when another question is chosen.
    void OnCurrentQuestion(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
    // Called after the file was written.
    void OnSaved(std::function<void()> saved) { saved_ = std::move(saved); }
    // Where the editor's messages to the teacher go (the window's status line).
    void OnSay(std::function<void(const QString&)> say) { say_ = std::move(say); }

    QListWidget* QuestionList() const { return list_; }
    QLineEdit* QuestionText() const { return questionText_; }
    int AnswerFieldCount() const { return static_cast<int>(rows_.size()); }
    QLineEdit* AnswerField(int answer) const;
    QRadioButton* RightButton(int answer) const;
    QLabel* State() const { return state_; }

    // The focused answer field's index, -1 when the focus is elsewhere.
    int FocusedAnswer() const;

private:
    class Command;
    struct Row {
        QWidget* row;
        QRadioButton* right;
        QLineEdit* text;
    };

    void build();
    void addKey(const QKeySequence& key, const std::function<void()>& action);
    // Shows the document (after a change, an undo or a redo).
    void setDocument(const QuestionDocument& document, int current);
    void refresh();
    void refreshList();
    void refreshAnswers();
    void showState(const QString& text);
    // Pushes one change of the document: edit changes a copy; merge, when
    // not 0, joins changes of the same field while the teacher types.
    void push(const QString& what, const std::function<void(QuestionDocument&)>& edit, int current,
              int merge = 0);
    void typedAnswer(int answer, const QString& text);
    void addQuestion();
    void removeQuestion();
    void moveQuestion(int by);
    void addAnswer(int at);
    void removeAnswer();
    void moveAnswer(int by);
    void markRight(int answer);
    void focusAnswer(int answer);
    // A question with its answers pasted into the question text: offers to
    // spread it over the fields. True when it was spread.
    bool spreadPaste(const QString& text);
    void say(const QString& text);

    QString path_;
    QuestionDocument document_;
    // The file's bytes as the window read them, which the first save keeps.
    QByteArray opened_;
    // Whether the file on disk holds what the clean state of the undo stack
    // holds (not so for a new test before its first save).
    bool onDisk_ = true;
    bool backupKept_ = false;
    int current_ = -1;
    bool refreshing_ = false;
    QUndoStack undo_;

    std::function<void()> changed_;
    std::function<void(int)> chosen_;
    std::function<void()> saved_;
    std::function<void(const QString&)> say_;

    QLabel* state_;
    QListWidget* list_;
    QLineEdit* questionText_;
    QWidget* form_;
    QWidget* answersBox_;
    QVBoxLayout* answersLayout_;
    QButtonGroup* rights_;
    std::vector<Row> rows_;
    QPushButton* restore_;
};
