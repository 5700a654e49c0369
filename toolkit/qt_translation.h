// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

// Gives Qt's own texts (an edit box's menu, the standard dialogs and their
// buttons) in Ukrainian, as the program's own texts are, whatever the
// system's locale: installs Qt's translation qtbase_uk.qm from folder, Qt's
// translations folder unless a test names another. Texts the program sets
// itself, such as the error dialog's, are not Qt's and stay as they are.
// Returns the translator, which the application owns; deleting it brings
// Qt's English texts back. Returns null where the file is missing or cannot
// be read: Qt's texts stay English, and nothing is said.
QTranslator*
UseQtUkrainianTexts(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
