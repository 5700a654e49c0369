// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/file_check.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class FindingsList;
class QLabel;
class QPushButton;
class QThread;
class QTimer;
class QScrollArea;
class QSplitter;
class QTemporaryDir;
class QTreeWidgetItem;
class QuestionEditor;
struct CheckControl;
struct WindowMeasure;
class QuestionPreview;

// One question file as the teachers' window shows it: the checker's summary
// and findings, and the test question by question as the pupil will see it,
// with the findings of the question on screen beneath it. The page is one
// horizontal splitter ("PageSplitter") whose last pane is a vertical one
// ("CheckSplitter"): the findings above, the test below, on the test
// window's own answer group in a scrolled area, so that the pane may be
// narrower than the group. The question editor goes in before it, as pane 0.
class CheckedPage final : public QWidget {
public:
    // Checks the file at path at once, and again on Check, asking width
    // whether a line is cut (the checker's estimate when it is null).
    CheckedPage(const QString& path, TextWidth* width, QWidget* parent);
    // Stops a check that is running, and waits for it.
    ~CheckedPage() override;

    const QString& Path() const { return path_; }
    const CheckedFile& Checked() const { return checked_; }

    // Checks the file again and shows what the checker finds now: the file
    // as the editor would write it, when it holds edits not saved. The
    // question on screen stays where the file still has one. A file longer
    // than any a teacher writes is checked on a thread of its own, with its
    // progress in the summary and a button that stops it; a check asked for
    // meanwhile stops the one running and follows it.
    void Check();
    // Whether a check is running on its own thread.
    bool Checking() const { return thread_ != nullptr; }

    // Applies the fix of the finding chosen in the list, as one edit in the
    // editor; says why not where it has none.
    void FixChosen();
    // Applies every fix the checker knows, and those of what they leave, as
    // one edit in the editor.
    void FixAll();

    int32_t ScreenCount() const { return static_cast<int32_t>(checked_.screens.size()); }
    // The screen on show, -1 when the test shows none.
    int32_t CurrentScreen() const { return current_; }
    // Shows screen index, kept within the screens there are.
    void ShowScreen(int32_t index);
    // The line where screen index begins; 0 for a screen that shows the
    // same question again after a failing press.
    int64_t LineOfScreen(int32_t index) const;
    // The question, counted from 1 as the pupil meets them, that screen index
    // shows; a screen that shows the same question again after a failing
    // press counts with the first.
    int32_t QuestionOfScreen(int32_t index) const;
    // The first screen that shows the question of screen index.
    int32_t FirstScreenOfQuestion(int32_t index) const;

    // Where the window's messages to screen readers go.
    void OnAnnounce(std::function<void(const QString& title, const QString& details)> announce);
    // Where the page's and its editor's messages to the teacher go.
    void OnSay(const std::function<void(const QString&)>& say);

    FindingsList* Findings() const { return findings_; }
    FindingsList* QuestionFindings() const { return questionFindings_; }
    QuestionPreview* Preview() const { return preview_; }
    QLabel* Summary() const { return summary_; }
    QPushButton* StopButton() const { return stop_; }
    QLabel* ScreenTitle() const { return screenTitle_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }
    QSplitter* PageSplitter() const { return pageSplitter_; }
    QSplitter* CheckSplitter() const { return checkSplitter_; }
    QScrollArea* PreviewArea() const { return previewArea_; }
    QuestionEditor* Editor() const { return editor_; }
    QPushButton* FixButton() const { return fix_; }
    QPushButton* FixAllButton() const { return fixAll_; }

private:
    void showFindingsQuestion(QTreeWidgetItem* item);
    std::function<int64_t(const Finding&)> screenOf() const;
    void announceScreen();
    QString screenTitle() const;
    QString screenNote() const;
    void showChecked(CheckedFile checked);
    void checkInBackground(const std::string& name);
    void showProgress();
    // The check of bytes as a file of this page's name.
    CheckedFile checkBytes(const QByteArray& bytes);
    void showEditedQuestion();
    void showFixable();
    void say(const QString& text);

    QString path_;
    TextWidth* width_;
    CheckedFile checked_;
    std::vector<int64_t> screenLines_;
    int32_t current_ = -1;
    std::function<void(const QString&, const QString&)> announce_;
    std::function<void(const QString&)> say_;

    // The check running on its own thread, and what it asks of the window's
    // thread.
    std::unique_ptr<QThread> thread_;
    std::shared_ptr<CheckControl> control_;
    std::shared_ptr<WindowMeasure> measure_;
    bool checkAgain_ = false;
    QTimer* progress_;
    QPushButton* stop_;

    QLabel* summary_;
    FindingsList* findings_;
    QLabel* findingText_;
    QLabel* screenTitle_;
    QLabel* screenNote_;
    QPushButton* previous_;
    QPushButton* next_;
    QuestionPreview* preview_;
    QScrollArea* previewArea_;
    QSplitter* checkSplitter_;
    QSplitter* pageSplitter_;
    FindingsList* questionFindings_;
    QuestionEditor* editor_;
    QPushButton* fix_;
    QPushButton* fixAll_;
    // A re-check a short pause after the last edit.
    QTimer recheck_;
    std::unique_ptr<QTemporaryDir> scratch_;
};
