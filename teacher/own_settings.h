// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

class QWidget;

// The teachers' program's own settings file (the window's size, the places
// of its splitters): "physics-quiz-teacher.conf" in the folder
// "physics-quiz" of the user's settings. The only file the program writes
// that a teacher did not name.
std::unique_ptr<QSettings> OpenOwnSettings();

// Asks for a file to open with Qt's own file dialog (the one Qt translates),
// titled title, starting in folder and offering the name filters of filter;
// returns the path chosen, empty when none was. The dialog keeps no history
// and no places of its own between runs: Qt would write them to a settings
// file of its own (QtProject.conf) whenever the dialog closes.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter);
// The same for a folder, titled title, starting in folder.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder);
// The same for a file to write, proposed as the path proposed; asks before
// a file that is there is replaced.
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter);
