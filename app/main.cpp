// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence: the toolkit, Qt's own texts in Ukrainian, how it
// reads the engine's failures, the three windows, the main loop.
#include "forms/failure_messages.h"
#include "forms/unit1.h"
#include "forms/unit2.h"
#include "forms/unit3.h"
#include "toolkit/application.h"
#include "toolkit/qt_translation.h"

int main(int argc, char* argv[]) {
    TApplication toolkit(argc, argv);
    Application->Initialize();
    UseQtUkrainianTexts();
    Application->SetFailureMessageReader(EngineFailureMessage);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->Run();
}
