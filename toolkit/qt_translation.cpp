// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

QTranslator* UseQtUkrainianTexts(const QString& folder) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // The file by its own name, not the system's language: a program in
    // Ukrainian on a desktop left in English is the common case.
    if (!translator->load(QStringLiteral("qtbase_uk"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}
