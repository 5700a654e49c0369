// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/checked_page.h"

#include "check/check_control.h"
#include "check/checker.h"
#include "check/screen_notes.h"
#include "check/utf8.h"
#include "quiz/access_key_marks.h"
#include "teacher/findings_list.h"
#include "teacher/one_line_text.h"
#include "teacher/question_preview.h"
#include "toolkit/access_key.h"
#include "toolkit/radio_group.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

// What a check on its own thread asks of the test window's measure, which
// lives on the window's thread: the page forgets the measure when it goes.
struct WindowMeasure {
    TextWidth* width = nullptr;
};

namespace {

// A file teachers write is far shorter: it is checked at once, within the
// budget of an edit; a longer one on a thread of its own.
constexpr qint64 kCheckedAtOnce = 256 * 1024;

// The test window's measure as a check on another thread uses it: each text
// is handed to the window's thread and waited for, and the wait is given up
// when the check is stopped.
class HandedOverWidth final : public TextWidth {
public:
    HandedOverWidth(std::shared_ptr<WindowMeasure> measure, std::shared_ptr<CheckControl> control,
                    TextWidth& width)
        : measure_(std::move(measure))
        , control_(std::move(control))
        , legible_(width.LegibleAnswers())
        , alwaysShown_{width.AsciiLettersAlwaysShown(false), width.AsciiLettersAlwaysShown(true)} {}

    std::size_t ShownLetters(const std::string& text, bool question) override {
        if (alwaysShown(text, question))
            return LetterCount(access_key_marks::Drawn(text));
        // A text met before costs no trip: long files repeat their answers.
        auto& known = known_[question ? 1 : 0];
        if (const auto found = known.find(text); found != known.end())
            return found->second;
        const std::size_t shown = handOver(text, question, false);
        if (known.size() >= kMostKnown)
            known.clear();
        known.emplace(text, shown);
        return shown;
    }
    bool Cuts(const std::string& text, bool question) override {
        if (alwaysShown(text, question))
            return false;
        auto& known = known_[question ? 1 : 0];
        if (const auto found = known.find(text); found != known.end())
            return found->second < LetterCount(access_key_marks::Drawn(text));
        return handOver(text, question, true) != 0;
    }
    std::size_t LegibleAnswers() override { return legible_; }
    std::size_t AsciiLettersAlwaysShown(bool question) override {
        return alwaysShown_[question ? 1 : 0];
    }

private:
    // A short text of printable ASCII is shown whole: no trip.
    bool alwaysShown(const std::string& text, bool question) const {
        return text.size() <= alwaysShown_[question ? 1 : 0] &&
               std::all_of(text.begin(), text.end(),
                           [](char byte) { return byte >= ' ' && byte < 0x7F; });
    }
    // Hands text to the window's thread to be measured there and waits: the
    // letters shown, or with cutOnly 1 when it is cut and 0 when not.
    std::size_t handOver(const std::string& text, bool question, bool cutOnly) {
        struct Request {
            std::size_t shown = 0;
            QSemaphore done;
        };
        auto request = std::make_shared<Request>();
        request->shown = cutOnly ? 0 : LetterCount(access_key_marks::Drawn(text));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [request, measure = measure_, text, question, cutOnly] {
                if (measure->width != nullptr)
                    request->shown = cutOnly ? (measure->width->Cuts(text, question) ? 1 : 0)
                                             : measure->width->ShownLetters(text, question);
                request->done.release();
            },
            Qt::QueuedConnection);
        while (!request->done.tryAcquire(1, 50))
            StopIfAsked(control_.get());
        return request->shown;
    }

    std::shared_ptr<WindowMeasure> measure_;
    std::shared_ptr<CheckControl> control_;
    std::size_t legible_;
    std::size_t alwaysShown_[2]; // answers, questions
    static constexpr std::size_t kMostKnown = 4096;
    std::unordered_map<std::string, std::size_t> known_[2]; // answers, questions
};

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// What the checker says of the file as a whole, in sentences.
QString summaryOf(const QString& path, const FileReport& report) {
    const std::string name = FileNameBytes(QFileInfo(path).fileName());
    QString text;
    // What a pupil who answers right gets, first: the highest score beside it
    // may count answers the teacher did not mean.
    if (const std::string honest = FormatHonestScore(report); !honest.empty()) {
        text = OneLineText(honest);
        text[0] = text[0].toUpper();
        text += QStringLiteral(".\n");
    }
    if (!report.unreadable)
        text += OneLineText(FormatSummary(name, report)) + QLatin1Char('\n');
    int64_t errors = 0;
    for (const Finding& finding : report.findings)
        errors += finding.error ? 1 : 0;
    const int64_t warnings = static_cast<int64_t>(report.findings.size()) - errors;
    if (report.findings.empty())
        text += QStringLiteral("Помилок і попереджень немає.");
    else
        text += QStringLiteral("Помилок: %1, попереджень: %2%3.")
                    .arg(errors)
                    .arg(warnings)
                    .arg(report.omittedFindings > 0
                             ? QStringLiteral(", і ще не показаних: %1").arg(report.omittedFindings)
                             : QString());
    return text;
}

} // namespace

CheckedPage::CheckedPage(const QString& path, TextWidth* width, QWidget* parent)
    : QWidget(parent)
    , path_(path)
    , width_(width) {
    summary_ = plainLabel(QString(), this);
    summary_->setWordWrap(true);
    // So that the keyboard, and with it a screen reader, reaches it.
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::StrongFocus);

    findings_ = new FindingsList(this, true);
    findings_->setObjectName(QStringLiteral("Findings"));
    findings_->setAccessibleName(QStringLiteral("Зауваження до файлу"));
    auto* findingsLabel =
        new QLabel(QStringLiteral("Заува&ження до файлу (Enter — перейти до питання):"), this);
    findingsLabel->setBuddy(findings_);

    // The whole of the finding in the list's current row, which a row of the
    // list may show only in part.
    findingText_ = plainLabel(QString(), this);
    findingText_->setObjectName(QStringLiteral("FindingText"));
    findingText_->setWordWrap(true);
    findingText_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    screenTitle_ = plainLabel(QString(), this);
    QFont bold = screenTitle_->font();
    bold.setBold(true);
    screenTitle_->setFont(bold);
    screenNote_ = plainLabel(QString(), this);
    previous_ = new QPushButton(QStringLiteral("◀ &Попереднє питання"), this);
    previous_->setObjectName(QStringLiteral("PreviousQuestion"));
    previous_->setToolTip(QStringLiteral("Alt+П або Alt+←"));
    next_ = new QPushButton(QStringLiteral("&Наступне питання ▶"), this);
    next_->setObjectName(QStringLiteral("NextQuestion"));
    next_->setToolTip(QStringLiteral("Alt+Н або Alt+→"));
    preview_ = new QuestionPreview(this);
    preview_->setObjectName(QStringLiteral("Preview"));

    questionFindings_ = new FindingsList(this, false);
    questionFindings_->setObjectName(QStringLiteral("QuestionFindings"));
    questionFindings_->setAccessibleName(QStringLiteral("Зауваження до цього питання"));
    questionFindings_->setMaximumHeight(110);
    auto* questionFindingsLabel = new QLabel(QStringLiteral("Зауваження до &цього питання:"), this);
    questionFindingsLabel->setBuddy(questionFindings_);

    stop_ = new QPushButton(QStringLiteral("&Зупинити перевірку"), this);
    stop_->setObjectName(QStringLiteral("StopCheck"));
    stop_->hide();
    progress_ = new QTimer(this);
    progress_->setInterval(250);
    measure_ = std::make_shared<WindowMeasure>();
    measure_->width = width;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(stop_, 0, Qt::AlignLeft);
    layout->addWidget(findingsLabel);
    layout->addWidget(findings_, 1);
    layout->addWidget(findingText_);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(screenTitle_, 1);
    navigation->addWidget(previous_);
    navigation->addWidget(next_);
    layout->addLayout(navigation);
    layout->addWidget(screenNote_);
    layout->addWidget(preview_, 0, Qt::AlignLeft);
    layout->addWidget(questionFindingsLabel);
    layout->addWidget(questionFindings_);

    connect(previous_, &QPushButton::clicked, this, [this] {
        ShowScreen(current_ - 1);
        announceScreen();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        ShowScreen(current_ + 1);
        announceScreen();
    });
    for (const auto& [key, button] : {std::pair{Qt::ALT | Qt::Key_Left, previous_},
                                      std::pair{Qt::ALT | Qt::Key_Right, next_}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (control_)
            control_->stop = true;
    });
    connect(progress_, &QTimer::timeout, this, [this] { showProgress(); });
    connect(findings_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        findingText_->setText(FindingsList::SentenceOf(item));
        showFindingsQuestion(item);
    });
    connect(findings_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        showFindingsQuestion(item);
        announceScreen();
    });

    Check();
}

void CheckedPage::OnAnnounce(std::function<void(const QString&, const QString&)> announce) {
    announce_ = std::move(announce);
}

CheckedPage::~CheckedPage() {
    measure_->width = nullptr;
    if (thread_ != nullptr) {
        control_->stop = true;
        thread_->wait();
    }
}

void CheckedPage::Check() {
    if (thread_ != nullptr) {
        control_->stop = true;
        checkAgain_ = true;
        return;
    }
    const std::string name = FileNameBytes(path_);
    if (QFileInfo(path_).size() > kCheckedAtOnce) {
        checkInBackground(name);
        return;
    }
    showChecked(CheckFile(name, true, width_));
}

void CheckedPage::checkInBackground(const std::string& name) {
    control_ = std::make_shared<CheckControl>();
    std::shared_ptr<TextWidth> measure;
    if (width_ != nullptr)
        measure = std::make_shared<HandedOverWidth>(measure_, control_, *width_);
    auto result = std::make_shared<CheckedFile>();
    thread_.reset(QThread::create([name, measure, control = control_, result] {
        *result = CheckFile(name, true, measure.get(), control.get());
    }));
    connect(thread_.get(), &QThread::finished, this, [this, result] {
        thread_->wait();
        thread_.reset();
        progress_->stop();
        stop_->hide();
        showChecked(std::move(*result));
        if (checkAgain_) {
            checkAgain_ = false;
            Check();
        }
    });
    stop_->show();
    showProgress();
    progress_->start();
    thread_->start();
}

void CheckedPage::showProgress() {
    summary_->setText(QStringLiteral("Перевіряю файл: прочитано рядків — %1. Файл великий, "
                                     "перевірка може тривати кілька секунд.")
                          .arg(control_ ? control_->linesRead.load() : 0));
}

void CheckedPage::showChecked(CheckedFile checked) {
    const int64_t lineOnScreen = current_ >= 0 ? LineOfScreen(current_) : 0;
    const int32_t screenOnScreen = current_;
    checked_ = std::move(checked);
    screenLines_ = LinesOfScreens(checked_);
    summary_->setText(summaryOf(path_, checked_.report));
    std::vector<const Finding*> all;
    for (const Finding& finding : checked_.report.findings)
        all.push_back(&finding);
    findings_->ShowFindings(all, checked_.report.omittedFindings, screenOf());
    findingText_->setText(FindingsList::SentenceOf(findings_->currentItem()));
    // The question that was on screen, found by its line where it has one.
    const auto sameLine = std::find(screenLines_.begin(), screenLines_.end(), lineOnScreen);
    current_ = -1;
    if (lineOnScreen > 0 && sameLine != screenLines_.end())
        ShowScreen(static_cast<int32_t>(sameLine - screenLines_.begin()));
    else
        ShowScreen(std::max(screenOnScreen, 0));
}

int64_t CheckedPage::LineOfScreen(int32_t index) const {
    if (index < 0 || index >= ScreenCount())
        return 0;
    return screenLines_[static_cast<std::size_t>(index)];
}

void CheckedPage::ShowScreen(int32_t index) {
    const int32_t count = ScreenCount();
    current_ = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ >= 0 && current_ + 1 < count);
    if (current_ < 0)
        preview_->ShowNothing();
    else
        preview_->Show(checked_.screens[static_cast<std::size_t>(current_)]);
    screenTitle_->setText(screenTitle());
    screenNote_->setText(screenNote());

    // The findings of the question this screen shows.
    std::vector<const Finding*> own;
    const int32_t first = FirstScreenOfQuestion(current_);
    if (current_ >= 0) {
        for (const Finding& finding : checked_.report.findings)
            if (ScreenOfFinding(checked_, finding) == first)
                own.push_back(&finding);
    }
    questionFindings_->ShowFindings(own, 0, screenOf());
}

std::function<int64_t(const Finding&)> CheckedPage::screenOf() const {
    return [this](const Finding& finding) { return ScreenOfFinding(checked_, finding); };
}

int32_t CheckedPage::FirstScreenOfQuestion(int32_t index) const {
    const int64_t question =
        ::QuestionOfScreen(checked_, static_cast<std::size_t>(std::max(index, 0)));
    if (index < 0 || question <= 0)
        return index;
    return static_cast<int32_t>(
        checked_.firstScreenOfQuestion[static_cast<std::size_t>(question - 1)]);
}

int32_t CheckedPage::QuestionOfScreen(int32_t index) const {
    if (index < 0)
        return 0;
    return static_cast<int32_t>(::QuestionOfScreen(checked_, static_cast<std::size_t>(index)));
}

void CheckedPage::showFindingsQuestion(QTreeWidgetItem* item) {
    const int64_t screen = FindingsList::ScreenOf(item);
    if (screen >= 0 && screen < ScreenCount())
        ShowScreen(static_cast<int32_t>(screen));
}

QString CheckedPage::screenTitle() const {
    if (current_ < 0)
        return QStringLiteral("Тест цього файлу не покаже учневі жодного питання");
    QString title = QStringLiteral("Питання %1 з %2")
                        .arg(QuestionOfScreen(current_))
                        .arg(QuestionOfScreen(ScreenCount() - 1));
    const int64_t line = LineOfScreen(current_);
    if (line > 0)
        title += QStringLiteral(" · рядок %1").arg(line);
    return title;
}

QString CheckedPage::screenNote() const {
    if (current_ < 0)
        return QString();
    const Screen& screen = checked_.screens[static_cast<std::size_t>(current_)];
    // The preview's words, as sentences.
    const auto sentence = [](const std::string& phrase) {
        QString text = QString::fromStdString(phrase);
        text[0] = text[0].toUpper();
        return text + QStringLiteral(". ");
    };
    QString note;
    if (!StartsQuestion(checked_, static_cast<std::size_t>(current_)))
        note = sentence(RepeatedQuestionText());
    const ScreenNote kind = NoteOf(screen);
    if (kind == ScreenNote::Keyed)
        note += QStringLiteral("✓ — правильна відповідь: %1.").arg(screen.keyedAnswer + 1);
    else
        note += sentence(NoteText(kind)).trimmed();
    return note;
}

void CheckedPage::announceScreen() {
    if (!announce_ || current_ < 0)
        return;
    const TRadioGroup* group = preview_->AnswerGroup();
    QStringList details{WithoutAccessKeyMarks(group->Caption())};
    for (int32_t index = 0; index < group->ItemCount(); ++index) {
        QString answer =
            QStringLiteral("%1. ").arg(index + 1) + WithoutAccessKeyMarks(group->ItemText(index));
        if (index == preview_->MarkedAnswer())
            answer += QStringLiteral(" — правильна");
        details << answer;
    }
    details << screenNote_->text();
    announce_(screenTitle_->text(), details.join(QLatin1Char('\n')));
}
