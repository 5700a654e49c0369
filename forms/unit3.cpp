// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unit3.h"

#include "forms/texts.h"
#include "toolkit/access_key.h"

// Shows an attempt on the window's controls and speaks its changes to screen readers. Presses and
// picks go to attempt_, which works the controls through the question view methods at the end;
// once that call returns, announceChange compares what is on screen with what was already spoken.
// The view methods themselves announce nothing, so a question is spoken with its answers in place.
// A window that was hidden and becomes active again repeats its state through a queued call.
TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Тест з фізики з теми \"Механічний рух\""));
    SetBounds(327, 129, 952, 458);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(136, 24, 290, 57);
    RadioGroup1->SetCaption(QStringLiteral("Вибір варіанту"));
    RadioGroup1->AppendItem(QStringLiteral("1 варіант") + QString(34, QLatin1Char(' ')));
    RadioGroup1->AppendItem(QStringLiteral("2 варіант"));
    RadioGroup1->OnClick([this] { RadioGroup1Click(); });

    RadioGroup2 = new TRadioGroup(this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setGeometry(48, 88, 800, 216);
    RadioGroup2->SetCaption(QStringLiteral("Питання"));

    Button1 = new TButton(QStringLiteral("наступне питання"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(104, 320, 119, 49);
    Button1->OnClick([this] { Button1Click(); });

    Label1 = new TLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(520, 408);
    Label1->SetCaption(QStringLiteral("Label1"));

    Button3 = new TButton(QStringLiteral("Відмінити"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(656, 320, 120, 47);
    Button3->OnClick([this] { Button3Click(); });

    Label2 = new TLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(320, 408);
    Label2->SetCaption(QStringLiteral("Результат тесту"));

    Label3 = new TLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(640, 408);
    Label3->SetCaption(QStringLiteral("балів"));
}

void TForm3::Button1Click() {
    // The controls are up to date once this returns. An exception from it skips the announcement.
    attempt_.NextQuestion();
    announceChange();
}

void TForm3::Button3Click() {
    Close();
}

void TForm3::RadioGroup1Click() {
    attempt_.StartVariant(RadioGroup1->ItemIndex());
    announceChange();
}

void TForm3::announceChange() {
    // A disabled Button1 is the sign that the attempt is over: the result then goes before a
    // question and is spoken once. Otherwise the counters decide: 2 shown against 1 announced
    // speaks the new question, while a press that brings none leaves 2 and 2 and says nothing.
    if (!Button1->isEnabled() && !resultAnnounced_) {
        resultAnnounced_ = true;
        announceResult();
    } else if (questionsAnnounced_ != questionsShown_) {
        questionsAnnounced_ = questionsShown_;
        announceQuestion();
    }
}

void TForm3::announceResult() {
    Announce(QStringList{WithoutAccessKeyMarks(Label2->Caption()),
                         WithoutAccessKeyMarks(Label1->Caption()),
                         WithoutAccessKeyMarks(Label3->Caption())}
                 .join(QLatin1Char(' ')),
             QString());
}

void TForm3::announceQuestion() {
    // More than a screen reader would speak in minutes stays for review,
    // so a file of thousands of answers is not copied once more.
    constexpr qsizetype kLongestAnswersAnnounced = 4096;
    QString answers;
    for (int32_t index = 0; index < RadioGroup2->ItemCount(); ++index) {
        // Tested before an answer is added, so none is cut in the middle: at 4000 characters one
        // of 200 still goes in whole with its line break, and at 4201 the next turn adds the
        // ellipsis and stops.
        if (answers.size() >= kLongestAnswersAnnounced) {
            answers += QStringLiteral("\n…");
            break;
        }
        if (index > 0)
            answers += QLatin1Char('\n');
        answers += WithoutAccessKeyMarks(RadioGroup2->ItemText(index));
    }
    Announce(WithoutAccessKeyMarks(RadioGroup2->Caption()), answers);
}

void TForm3::announceAgain() {
    // The call was queued, so the window may have lost activation meanwhile.
    if (!isActiveWindow())
        return;
    if (resultAnnounced_)
        announceResult();
    else if (questionsAnnounced_ > 0)
        announceQuestion();
}

void TForm3::hideEvent(QHideEvent* event) {
    hidden_ = true;
    TForm::hideEvent(event);
}

void TForm3::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // Asks for a hide first, so switching to another window and back repeats nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && hidden_) {
        hidden_ = false;
        // Queued: Qt tells of the window and of its focus once this returns.
        QMetaObject::invokeMethod(this, &TForm3::announceAgain, Qt::QueuedConnection);
    }
}

void TForm3::SetQuestionText(const std::string& text) {
    RadioGroup2->SetCaption(FromBytes(text));
    // Counts the calls and does not compare texts, so two questions of the same wording in a row
    // are both announced.
    ++questionsShown_;
}

void TForm3::AddAnswer(const std::string& text) {
    RadioGroup2->AppendItem(FromBytes(text));
}

void TForm3::ClearAnswers() {
    RadioGroup2->ClearItems();
}

int32_t TForm3::PickedAnswer() {
    return RadioGroup2->ItemIndex();
}

void TForm3::SetScoreLabel(const std::string& text) {
    Label1->SetCaption(FromBytes(text));
}

void TForm3::SetVariantChoiceEnabled(bool enabled) {
    RadioGroup1->setEnabled(enabled);
}

void TForm3::SetAnswersEnabled(bool enabled) {
    RadioGroup2->setEnabled(enabled);
}

void TForm3::SetNextEnabled(bool enabled) {
    Button1->setEnabled(enabled);
}
