// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/unsaved_edits.h"

#include "teacher/question_editor.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Asks in modal message boxes what becomes of edits that are not yet on disk, when editors are
// being left and when a file changed underneath one. The first function walks the editors in order
// and stops at the first refusal or failed save, so those saved earlier in the walk stay saved
// even though it returns false. Both functions read the answer after exec() by comparing
// clickedButton() with the pointers that addButton() returned.
bool SettleUnsavedEdits(QWidget* parent, const std::vector<QuestionEditor*>& editors) {
    for (QuestionEditor* editor : editors) {
        if (!editor->IsModified())
            continue;
        QMessageBox box(parent);
        // By default QMessageBox guesses whether its text is rich; a file name that holds
        // something like <b> must appear letter for letter.
        box.setTextFormat(Qt::PlainText);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Незбережені зміни"));
        box.setText(QStringLiteral("У файлі %1 є незбережені зміни. Зберегти їх?")
                        .arg(QFileInfo(editor->Path()).fileName()));
        QPushButton* save = box.addButton(QStringLiteral("&Зберегти"), QMessageBox::AcceptRole);
        QPushButton* drop =
            box.addButton(QStringLiteral("&Не зберігати"), QMessageBox::DestructiveRole);
        QPushButton* stay = box.addButton(QStringLiteral("&Повернутися"), QMessageBox::RejectRole);
        save->setObjectName(QStringLiteral("SaveEdits"));
        drop->setObjectName(QStringLiteral("DropEdits"));
        stay->setObjectName(QStringLiteral("Stay"));
        box.setDefaultButton(save);
        box.setEscapeButton(stay);
        box.exec();
        if (box.clickedButton() == drop)
            continue;
        // Save() runs only after a click on save, because the first operand short-circuits for any
        // other answer.
        if (box.clickedButton() != save || !editor->Save())
            return false;
    }
    return true;
}

bool KeepEditsOverDisk(QWidget* parent, const QString& name) {
    QMessageBox box(parent);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Файл змінився на диску"));
    box.setText(QStringLiteral("Файл %1 змінила інша програма, а у вікні є незбережені зміни. Що "
                               "залишити?")
                    .arg(name));
    QPushButton* keep =
        box.addButton(QStringLiteral("Залишити &мої зміни"), QMessageBox::AcceptRole);
    QPushButton* disk =
        box.addButton(QStringLiteral("Взяти файл з &диска"), QMessageBox::DestructiveRole);
    keep->setObjectName(QStringLiteral("KeepEdits"));
    disk->setObjectName(QStringLiteral("TakeDisk"));
    box.setDefaultButton(keep);
    // Dismissing the box with Escape counts as keep, so no edits are dropped without a click on
    // the other button.
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() != disk;
}
