// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/window_width.h"
#include "toolkit/form.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CheckedPage;
class QLabel;
class QPushButton;
class QTabWidget;

// The teachers' window: opens a question file (by the file dialog, a file
// dropped on it, or the command line), checks it, and with it the two
// variants of its folder when both are there, one page each: the checker's
// summary and findings, and the test as the pupil will see it. Checks a
// file again by itself when it changes on disk, opens it in the desktop's
// text editor, and starts the pupils' program in its folder.
class TeacherWindow final : public TForm {
public:
    TeacherWindow();

    // Opens the question file at path: a page for it and, when its folder
    // holds variant1.txt and variant2.txt, one for each of those; the page
    // of path is shown. A file that does not open is a page that says why.
    void OpenFile(const QString& path);
    // Asks for a question file with the file dialog and opens it.
    void ChooseFile();
    // Checks every open file again now.
    void CheckAgain();
    // Opens the file on show in the desktop's text editor.
    void OpenInEditor();
    // Starts the pupils' program with the folder of the file on show as its
    // working folder and no argument; says in the status line how it went.
    void TakeTestFromFolder();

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
    void watchPages();
    // A file or its folder changed: check again, a little later, what changed.
    void noteChange(const QString& path);
    void checkChanged();
    void showState();
    void say(const QString& text);

    QLabel* folder_;
    QLabel* naming_;
    QLabel* status_;
    QLabel* empty_;
    QTabWidget* tabs_;
    QPushButton* open_;
    QPushButton* editor_;
    QPushButton* again_;
    QPushButton* takeTest_;
    std::vector<CheckedPage*> pages_;
    std::vector<Stamp> stamps_;
    std::vector<bool> changed_;
    QString folderPath_;
    QString testProgram_;
    // The test window's own measure of what a line shows, for every page.
    std::unique_ptr<WindowTextWidth> width_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};
