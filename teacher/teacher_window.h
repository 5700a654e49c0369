// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/window_width.h"
#include "toolkit/form.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CheckedPage;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextDocument;

// The teachers' window: opens a question file (by the file dialog, a file
// dropped on it, or the command line), checks it, and with it the two
// variants of its folder when both are there, one page each: the checker's
// summary and findings, and the test as the pupil will see it. Checks a
// file again by itself when it changes on disk, opens it in the desktop's
// text editor, and starts the pupils' program in its folder. The status
// line speaks of the page on show; Alt+→ and Alt+← go through its
// questions from anywhere in the window. Its size and the places of its
// splitters are kept for the next run in its own settings.
class TeacherWindow final : public TForm {
public:
    TeacherWindow();
    // Keeps the window's size and the places of its splitters for the next run.
    ~TeacherWindow() override;

    // Opens the question file at path: a page for it and, when its folder
    // holds variant1.txt and variant2.txt, one for each of those; the page
    // of path is shown. A file that does not open is a page that says why.
    void OpenFile(const QString& path);
    // Asks for a question file with the file dialog and opens it.
    void ChooseFile();
    // Asks for a folder and starts a new test there: variant1.txt and
    // variant2.txt, each one empty question, written at their first save.
    void ChooseNewTestFolder();
    // The same in folder; refused, with the reason in the status line, where
    // the folder holds either file already.
    void NewTestIn(const QString& folder);
    // Saves the file on show.
    void SaveCurrent();
    // Checks every open file again now.
    void CheckAgain();
    // Opens the file on show in the desktop's text editor.
    void OpenInEditor();
    // Starts the pupils' program with the folder of the file on show as its
    // working folder and no argument; says in the status line how it went.
    void TakeTestFromFolder();
    // The test of the open files on paper, both variants and the key (see
    // MakeHandout): printed after the print dialog, or written as a PDF
    // file chosen in the file dialog, or at path; says in the status line
    // how it went.
    void PrintTest();
    void SaveTestAsPdf();
    void SaveTestAsPdfTo(const QString& path);
    std::unique_ptr<QTextDocument> Handout() const;

    // The program that TakeTestFromFolder starts; FindTestProgram() unless
    // set.
    void SetTestProgram(const QString& program) { testProgram_ = program; }

    const std::vector<CheckedPage*>& Pages() const { return pages_; }
    CheckedPage* CurrentPage() const;
    QTabWidget* Tabs() const { return tabs_; }
    QLabel* Status() const { return status_; }
    QPushButton* TakeTestButton() const { return takeTest_; }
    QPushButton* EditorButton() const { return editor_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What a file was when it was last checked: a change that keeps its
    // size and its time (a key put right within the two seconds of a FAT
    // stick's clock) still changes its bytes' digest.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QByteArray digest;
        bool operator==(const Stamp&) const = default;
    };

    static Stamp stampOf(const QString& path);
    void showPages(const QStringList& paths, const QString& chosen);
    // Asks what to do with edits not saved; false to stay.
    bool settleEdits();
    void watchPages();
    // A file or its folder changed: check again, a little later, what changed.
    void noteChange(const QString& path);
    void checkChanged();
    void showState();
    // Says text in the status line for the page on show, and to screen readers.
    void say(const QString& text);
    // The status line as the page on show last had it.
    void showStatusOfPage();
    // Places the splitters of page where the teacher left them, and keeps
    // them as the teacher moves them, on every page alike.
    void keepSplitterPlaces(CheckedPage* page);

    QLabel* folder_;
    QLabel* naming_;
    QLabel* status_;
    QLabel* empty_;
    QTabWidget* tabs_;
    QPushButton* open_;
    QPushButton* newTest_;
    QPushButton* editor_;
    QPushButton* again_;
    QPushButton* takeTest_;
    QPushButton* print_;
    QPushButton* pdf_;
    std::vector<CheckedPage*> pages_;
    std::vector<Stamp> stamps_;
    std::vector<bool> changed_;
    // What the status line says of each page.
    std::vector<QString> statuses_;
    QString folderPath_;
    QString testProgram_;
    // The test window's own measure of what a line shows, for every page.
    std::unique_ptr<WindowTextWidth> width_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::unique_ptr<QSettings> settings_;
    QByteArray pageSplitterState_;
    QByteArray checkSplitterState_;
};
