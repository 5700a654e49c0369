// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

// The registration window, the main window: asks for the pupil's name and
// opens the greeting window with it.
class TForm1 final : public TForm {
public:
    TForm1();

    TButton* Button1; // "Далі"
    TButton* Button2; // "Відмінити"
    TEdit* Edit1;     // the pupil's name
    TLabel* Label1;   // the prompt

    void Button1Click();
    void Button2Click();
};

extern TForm1* Form1;
