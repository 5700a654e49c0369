// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unit1.h"

#include "forms/unit2.h"
#include "toolkit/fonts.h"

// Builds the registration window and hands the text of its edit to the greeting window when the
// first button is pressed. Form1 starts null and the constructor leaves it so: whoever makes the
// form has to assign it.
TForm1* Form1 = nullptr;

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Реєстрація"));
    SetBounds(610, 62, 432, 240);

    Edit1 = new TEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 96, 357, Edit1->sizeHint().height());
    Edit1->setText(QStringLiteral("Edit1"));

    Label1 = new TLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(40, 36);
    Label1->SetLabelFont(TimesNewRoman(19));
    Label1->SetCaption(QStringLiteral("Введіть свою Фамілію Ім'я По-батькові"));
    Label1->LabelFor(Edit1);

    Button1 = new TButton(QStringLiteral("Далі"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(44, 153, 108, 39);
    Button1->OnClick([this] { Button1Click(); });

    Button2 = new TButton(QStringLiteral("Відмінити"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(227, 152, 117, 40);
    Button2->OnClick([this] { Button2Click(); });
}

void TForm1::Button1Click() {
    // Form2 must be assigned by now. The label is set before ShowModal, so the window opens with
    // the current text; an empty edit gives an empty caption.
    Form2->Label2->SetCaption(Edit1->text());
    Form2->ShowModal();
}

void TForm1::Button2Click() {
    Close();
}
