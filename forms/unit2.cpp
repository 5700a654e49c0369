// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unit2.h"

#include "forms/unit3.h"
#include "toolkit/fonts.h"

#include <QPalette>

// Builds the greeting window and opens the test window from it. Label2 shows its own name until
// the registration window sets it, which happens on every press there, just before this form is
// shown. Form2 starts null and the constructor leaves it so, thus it has to be assigned before
// that first press.
TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Початок тесту"));
    SetBounds(149, 153, 390, 295);

    Label1 = new TLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(120, 32);
    Label1->SetLabelFont(TimesNewRoman(19));
    Label1->SetCaption(QStringLiteral("Шановний учень"));

    Label2 = new TLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(176, 80);
    Label2->SetCaption(QStringLiteral("Label2"));

    Label3 = new TLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(96, 128);
    Label3->SetLabelFont(TimesNewRoman(19));
    Label3->SetColor(palette().color(QPalette::Midlight)); // the 3D-light colour
    Label3->SetTextColor(QColor(255, 0, 0));
    Label3->SetCaption(QStringLiteral("Будете проходити тест?"));

    Button1 = new TButton(QStringLiteral("Тест з фізики"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(80, 180, 96, 40);
    Button1->setFont(TimesNewRoman(16));
    Button1->OnClick([this] { Button1Click(); });

    Button3 = new TButton(QStringLiteral("Відмінити"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(232, 180, 91, 40);
    Button3->setFont(TimesNewRoman(16));
    Button3->OnClick([this] { Button3Click(); });

    // Stays after the labels are made: it takes their pointers, which hold no value before that.
    DescribeBy({Label1, Label2, Label3});
}

void TForm2::Button1Click() {
    // Form3 has to be assigned before this press.
    Form3->ShowModal();
}

void TForm2::Button3Click() {
    Close();
}
