// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

// The greeting window: greets the pupil by name and opens the test window.
class TForm2 final : public TForm {
public:
    TForm2();

    TButton* Button1; // "Тест з фізики"
    TButton* Button3; // "Відмінити"
    TLabel* Label1;   // the salutation
    TLabel* Label2;   // the pupil's name, set by the registration window
    TLabel* Label3;   // the question, red on a light background

    void Button1Click();
    void Button3Click();
};

extern TForm2* Form2;
