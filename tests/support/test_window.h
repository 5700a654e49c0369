// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"

#include <QString>

#include <functional>

// A small window standing in for the program's own: an edit box, a button
// that opens the next window modally (or runs whatever onOpen says) and a
// button that closes this one.
class TestWindow : public TForm {
public:
    explicit TestWindow(const QString& name) {
        setObjectName(name);
        setWindowTitle(name);
        SetBounds(100, 100, 300, 200);
        edit = new TEdit(this);
        edit->setGeometry(20, 20, 200, 23);
        edit->setText(name);
        open = new TButton(QStringLiteral("Open"), this);
        open->setGeometry(20, 60, 100, 30);
        cancel = new TButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(140, 60, 100, 30);
        open->OnClick([this] {
            ++opened;
            if (onOpen)
                onOpen();
            else if (next != nullptr)
                lastResult = next->ShowModal();
        });
        cancel->OnClick([this] { Close(); });
    }

    TEdit* edit;
    TButton* open;
    TButton* cancel;
    TForm* next = nullptr;
    std::function<void()> onOpen;
    int opened = 0;
    int32_t lastResult = -1;
};
