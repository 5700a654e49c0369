// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/failure_messages.h"
#include "forms/unit1.h"
#include "forms/unit2.h"
#include "forms/unit3.h"
#include "toolkit/application.h"
#include "working_directory.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The program's three windows, made afresh for each test in a temporary
// working directory, with the registration window on screen.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // As the program sets it at start-up.
        Application->SetFailureMessageReader(EngineFailureMessage);
        Form1 = new TForm1;
        Form2 = new TForm2;
        Form3 = new TForm3;
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        delete Form3;
        delete Form2;
        delete Form1;
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    // Activation reaches a window only once the window system has answered.
    static bool becomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    TemporaryWorkingDirectory directory;
};
