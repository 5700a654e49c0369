// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/checked_page.h"

#include "check/check_control.h"
#include "check/checker.h"
#include "check/screen_notes.h"
#include "check/utf8.h"
#include "quiz/access_key_marks.h"
#include "teacher/findings_list.h"
#include "teacher/one_line_text.h"
#include "teacher/question_editor.h"
#include "teacher/question_preview.h"
#include "toolkit/access_key.h"
#include "toolkit/radio_group.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QShortcut>
#include <QSplitter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <unordered_map>

// What a check on its own thread asks of the test window's measure, which
// lives on the window's thread: the page forgets the measure when it goes.
struct WindowMeasure {
    // Read and cleared on the window's thread alone, so it needs no lock. Null when the page has
    // no measure or is gone.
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
    // Runs on the window's thread, in checkInBackground, so width may be asked directly here. The
    // check's thread later answers from these copies and never touches width itself.
    HandedOverWidth(std::shared_ptr<WindowMeasure> measure, std::shared_ptr<CheckControl> control,
                    TextWidth& width)
        : measure_(std::move(measure))
        , control_(std::move(control))
        , legible_(width.LegibleAnswers())
        , alwaysShown_{width.AsciiLettersAlwaysShown(false), width.AsciiLettersAlwaysShown(true)} {}

    // Tries the cheapest way first: the ASCII limit, then the texts already measured, then a trip
    // to the window's thread. The count is of letters as drawn, after access_key_marks::Drawn.
    std::size_t ShownLetters(const std::string& text, bool question) override {
        if (alwaysShown(text, question))
            return LetterCount(access_key_marks::Drawn(text));
        // A text met before costs no trip: long files repeat their answers.
        auto& known = known_[question ? 1 : 0];
        if (const auto found = known.find(text); found != known.end())
            return found->second;
        const std::size_t shown = handOver(text, question, false);
        // Emptied whole once it holds 4096 texts, which bounds the memory for a long file; texts
        // that come again are simply measured again.
        if (known.size() >= kMostKnown)
            known.clear();
        known.emplace(text, shown);
        return shown;
    }
    bool Cuts(const std::string& text, bool question) override {
        if (alwaysShown(text, question))
            return false;
        auto& known = known_[question ? 1 : 0];
        // A count from ShownLetters answers this too: 40 letters shown of 52 drawn means cut. The
        // trip below brings back only yes or no, so its result cannot go into known_.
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
        // The limit is in letters and size() in bytes, which agree for ASCII. A byte of 0x80 or
        // more fails the test whether char is signed (negative, so below the space) or unsigned
        // (not below 0x7F), so a text with Cyrillic letters is measured.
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
        // Shared with the queued call: when a stop ends the wait below, that call may still run
        // later and write its result, and the request must live until then.
        auto request = std::make_shared<Request>();
        // The answer that stands if the page has forgotten its measure by the time the call runs:
        // every letter shown, nothing cut.
        request->shown = cutOnly ? 0 : LetterCount(access_key_marks::Drawn(text));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [request, measure = measure_, text, question, cutOnly] {
                if (measure->width != nullptr)
                    request->shown = cutOnly ? (measure->width->Cuts(text, question) ? 1 : 0)
                                             : measure->width->ShownLetters(text, question);
                // Released without a measure too, or the check's thread would go on waiting for a
                // result that never comes.
                request->done.release();
            },
            Qt::QueuedConnection);
        // Waits 50 ms at a time so that a stop is noticed. ~CheckedPage blocks the window's thread
        // until this thread ends, and the queued call cannot run meanwhile; an unbroken wait here
        // would leave the two waiting for each other.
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

// The pause in typing after which the page checks the edited file again.
constexpr int kRecheckMilliseconds = 300;
// Fixes may make slips that have fixes of their own: so many rounds at most.
constexpr int kFixRounds = 20;

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Texts from the question file reach these labels; as plain text, something like <b> in them
    // shows as written instead of being taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// What the checker says of the file as a whole, in sentences.
QString summaryOf(const QString& path, const FileReport& report) {
    const std::string name = ShownFileName(QFileInfo(path).fileName()).toStdString();
    QString text;
    // What a pupil who answers right gets, first: the highest score beside it
    // may count answers the teacher did not mean.
    if (const std::string honest = FormatHonestScore(report); !honest.empty()) {
        text = OneLineText(honest);
        text[0] = text[0].toUpper();
        text += QStringLiteral(".\n");
    }
    if (!report.unreadable)
        text += OneLineText(FormatSummary(name, report, false)) + QLatin1Char('\n');
    // Only the findings in the report are counted: 5 findings with 2 errors give 2 errors and 3
    // warnings, and omitted ones are named separately without being added to either.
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

// width may be null; a background check then runs without a measure. The first Check stands last
// because showing its result uses the lists, the labels, the preview, the buttons and the editor,
// which must all exist by then.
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
    // The letter after & in the label's text is its access key, and the buddy is the widget that
    // then gets the focus.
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

    fix_ = new QPushButton(QStringLiteral("Виправити"), this);
    fix_->setObjectName(QStringLiteral("Fix"));
    fix_->setToolTip(
        QStringLiteral("Ctrl+R: виправити вибране зауваження так, як радить перевірка"));
    fixAll_ = new QPushButton(QStringLiteral("Виправити все, що можна"), this);
    fixAll_->setObjectName(QStringLiteral("FixAll"));
    fixAll_->setToolTip(QStringLiteral("Ctrl+Shift+R"));

    stop_ = new QPushButton(QStringLiteral("&Зупинити перевірку"), this);
    stop_->setObjectName(QStringLiteral("StopCheck"));
    stop_->hide();
    progress_ = new QTimer(this);
    progress_->setInterval(250);
    // Made even when width is null, since the destructor writes to it without asking.
    measure_ = std::make_shared<WindowMeasure>();
    measure_->width = width;

    // Above, the findings of the file; below, the test question by question.
    auto* findingsPane = new QWidget;
    auto* findingsLayout = new QVBoxLayout(findingsPane);
    findingsLayout->setContentsMargins(0, 0, 0, 0);
    findingsLayout->addWidget(summary_);
    findingsLayout->addWidget(stop_, 0, Qt::AlignLeft);
    findingsLayout->addWidget(findingsLabel);
    findingsLayout->addWidget(findings_, 1);
    findingsLayout->addWidget(findingText_);
    auto* fixes = new QHBoxLayout;
    fixes->addWidget(fix_);
    fixes->addWidget(fixAll_);
    fixes->addStretch(1);
    findingsLayout->addLayout(fixes);

    // The answer group keeps the test window's width: a narrower pane
    // scrolls it rather than squeeze it.
    previewArea_ = new QScrollArea;
    previewArea_->setObjectName(QStringLiteral("PreviewArea"));
    previewArea_->setWidget(preview_);
    previewArea_->setWidgetResizable(false);
    previewArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewArea_->setFrameShape(QFrame::NoFrame);
    auto* previewPane = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(screenTitle_, 1);
    navigation->addWidget(previous_);
    navigation->addWidget(next_);
    previewLayout->addLayout(navigation);
    previewLayout->addWidget(screenNote_);
    previewLayout->addWidget(previewArea_, 1);
    previewLayout->addWidget(questionFindingsLabel);
    previewLayout->addWidget(questionFindings_);

    checkSplitter_ = new QSplitter(Qt::Vertical);
    checkSplitter_->setObjectName(QStringLiteral("CheckSplitter"));
    checkSplitter_->setChildrenCollapsible(false);
    checkSplitter_->addWidget(findingsPane);
    checkSplitter_->addWidget(previewPane);
    // Extra height goes to the findings; the preview's pane has no stretch of its own.
    checkSplitter_->setStretchFactor(0, 1);
    checkSplitter_->setStretchFactor(1, 0);
    // Pane 0 is the question editor's, which is put in before this pane.
    pageSplitter_ = new QSplitter(Qt::Horizontal, this);
    pageSplitter_->setObjectName(QStringLiteral("PageSplitter"));
    pageSplitter_->setChildrenCollapsible(false);
    pageSplitter_->addWidget(checkSplitter_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageSplitter_);

    editor_ = new QuestionEditor(path_, this);
    // Put in at position 0, which moves checkSplitter_ to 1. The stretch factors go by position,
    // so they are set only now: extra width is shared 2 to 3 between editor and check.
    pageSplitter_->insertWidget(0, editor_);
    pageSplitter_->setStretchFactor(0, 2);
    pageSplitter_->setStretchFactor(1, 3);
    recheck_.setSingleShot(true);
    recheck_.setInterval(kRecheckMilliseconds);
    connect(&recheck_, &QTimer::timeout, this, [this] { Check(); });
    // Starting a running timer begins its pause anew: changes at 0 and 200 ms lead to one check,
    // at 500 ms.
    editor_->OnChanged([this] { recheck_.start(); });
    editor_->OnCurrentQuestion([this](int) { showEditedQuestion(); });
    connect(fix_, &QPushButton::clicked, this, [this] { FixChosen(); });
    connect(fixAll_, &QPushButton::clicked, this, [this] { FixAll(); });
    for (const auto& [key, button] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_R), fix_},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), fixAll_}}) {
        // Wherever the focus is in the window while this page is on show.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Goes through the button's click, which does nothing while the button is disabled, so the
        // keys obey what showFixable decides.
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }

    connect(previous_, &QPushButton::clicked, this, [this] {
        ShowScreen(current_ - 1);
        announceScreen();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        ShowScreen(current_ + 1);
        announceScreen();
    });
    // Only raises the flag. The check's thread ends by itself, and the handler of its finished
    // signal then puts the page in order.
    connect(stop_, &QPushButton::clicked, this, [this] {
        if (control_)
            control_->stop = true;
    });
    connect(progress_, &QTimer::timeout, this, [this] { showProgress(); });
    connect(findings_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        findingText_->setText(FindingsList::SentenceOf(item));
        showFindingsQuestion(item);
        showFixable();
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
    // Forgotten first: a measuring call still queued for the window's thread runs after the page
    // is gone and must find null. The thread is waited for because a QThread must not be destroyed
    // while it runs; control_ is set whenever thread_ is.
    measure_->width = nullptr;
    if (thread_ != nullptr) {
        control_->stop = true;
        thread_->wait();
    }
}

// One check runs at a time. A request during a background check stops that check and leaves a
// mark, and the finished handler starts the next one; three requests meanwhile still make only one
// further check.
void CheckedPage::Check() {
    if (thread_ != nullptr) {
        control_->stop = true;
        checkAgain_ = true;
        return;
    }
    // With unsaved changes the editor's bytes are checked; without them the file is read afresh
    // from the disk.
    if (editor_->IsModified()) {
        // What the form holds is a file a teacher writes: checked at once.
        showChecked(checkBytes(editor_->Bytes()));
        return;
    }
    const std::string name = FileNameBytes(path_);
    // A file that does not exist has size 0 here, so it too goes to CheckFile at once. Exactly 256
    // KiB is still checked at once.
    if (QFileInfo(path_).size() > kCheckedAtOnce) {
        checkInBackground(name);
        return;
    }
    showChecked(CheckFile(name, true, width_));
}

void CheckedPage::checkInBackground(const std::string& name) {
    // A new control for each check, so that neither a stop nor a line count is carried over from
    // the check before.
    control_ = std::make_shared<CheckControl>();
    std::shared_ptr<TextWidth> measure;
    if (width_ != nullptr)
        measure = std::make_shared<HandedOverWidth>(measure_, control_, *width_);
    auto result = std::make_shared<CheckedFile>();
    // The thread gets copies and shared objects, nothing of the page itself. It fills result, and
    // the handler below moves it out only after the thread has ended.
    thread_.reset(QThread::create([name, measure, control = control_, result] {
        *result = CheckFile(name, true, measure.get(), control.get());
    }));
    connect(thread_.get(), &QThread::finished, this, [this, result] {
        // QThread emits finished shortly before the thread has really ended, and the object may be
        // destroyed only after that.
        thread_->wait();
        // Emptied before the Check below, which would otherwise take the old thread for a running
        // one and only leave its mark again.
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
    // Shown now, not first at the timer's tick 250 ms later.
    showProgress();
    progress_->start();
    // Started last, with the finished handler already connected, so that even a very quick check
    // cannot end unnoticed.
    thread_->start();
}

void CheckedPage::showProgress() {
    summary_->setText(QStringLiteral("Перевіряю файл: прочитано рядків — %1. Файл великий, "
                                     "перевірка може тривати кілька секунд.")
                          .arg(control_ ? control_->linesRead.load() : 0));
}

void CheckedPage::showChecked(CheckedFile checked) {
    // Taken before checked_ and screenLines_ are replaced below: they describe the old result, the
    // only one in which current_ has a meaning.
    const int64_t lineOnScreen = current_ >= 0 ? LineOfScreen(current_) : 0;
    const int32_t screenOnScreen = current_;
    recheck_.stop();
    checked_ = std::move(checked);
    screenLines_ = LinesOfScreens(checked_);
    summary_->setText(summaryOf(path_, checked_.report));
    // Taken after the move, as the pointers lead into checked_. The order is that of the report,
    // because showFixable and FixChosen use a row's number as an index into the same findings.
    std::vector<const Finding*> all;
    for (const Finding& finding : checked_.report.findings)
        all.push_back(&finding);
    findings_->ShowFindings(all, checked_.report.omittedFindings, screenOf());
    findingText_->setText(FindingsList::SentenceOf(findings_->currentItem()));
    // The question that was on screen, found by its line where it has one.
    const auto sameLine = std::find(screenLines_.begin(), screenLines_.end(), lineOnScreen);
    current_ = -1;
    // A line of 0 means the screen had none and must not match another screen without one. If the
    // line is not found, the old position is kept as far as it exists: screen 5 becomes 3 when
    // only 4 screens are left.
    if (lineOnScreen > 0 && sameLine != screenLines_.end())
        ShowScreen(static_cast<int32_t>(sameLine - screenLines_.begin()));
    else
        ShowScreen(std::max(screenOnScreen, 0));
    // The question open in the editor has the last word, if it has a screen; otherwise the screen
    // chosen above stays.
    showEditedQuestion();
    showFixable();
}

CheckedFile CheckedPage::checkBytes(const QByteArray& bytes) {
    // Made at the first use and kept for later checks; QTemporaryDir removes the directory when
    // the page goes.
    if (!scratch_)
        scratch_ = std::make_unique<QTemporaryDir>();
    // Of the same name, which the summary names.
    const QString name = QDir(scratch_->path()).filePath(QFileInfo(path_).fileName());
    QFile file(name);
    // write may only fill QFile's buffer, so a full disk can show first at flush. If the copy
    // cannot be written, the file at path_ is checked in its place, as it stands on the disk.
    if (!scratch_->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return CheckFile(FileNameBytes(path_), true, width_);
    // Closed before CheckFile opens the same file by its name.
    file.close();
    return CheckFile(FileNameBytes(name), true, width_);
}

void CheckedPage::showEditedQuestion() {
    const int question = editor_->CurrentQuestion();
    const std::vector<int64_t> lines = editor_->Document().QuestionLines();
    if (question < 0 || static_cast<std::size_t>(question) >= lines.size())
        return;
    const auto shown = std::find(screenLines_.begin(), screenLines_.end(),
                                 lines[static_cast<std::size_t>(question)]);
    if (shown != screenLines_.end())
        ShowScreen(static_cast<int32_t>(shown - screenLines_.begin()));
}

void CheckedPage::showFixable() {
    // -1 when the list has no current row. A row beyond the findings belongs to none of them, so
    // it cannot be fixed either.
    const int row = findings_->indexOfTopLevelItem(findings_->currentItem());
    const auto& findings = checked_.report.findings;
    fix_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < findings.size() &&
                     findings[static_cast<std::size_t>(row)].fixable);
    fixAll_->setEnabled(std::any_of(findings.begin(), findings.end(),
                                    [](const Finding& finding) { return finding.fixable; }));
}

void CheckedPage::FixChosen() {
    // Edits since the last check may have moved the lines, so the waiting check is made now;
    // otherwise the finding's line could name another place in the text. showChecked stops the
    // timer, so it is not made twice.
    if (recheck_.isActive())
        Check();
    const int row = findings_->indexOfTopLevelItem(findings_->currentItem());
    const auto& findings = checked_.report.findings;
    if (row < 0 || static_cast<std::size_t>(row) >= findings.size() ||
        !findings[static_cast<std::size_t>(row)].fixable) {
        say(QStringLiteral("Для цього зауваження немає виправлення одним натиском."));
        return;
    }
    // A copy: the check that follows the fix replaces the findings.
    const Finding finding = findings[static_cast<std::size_t>(row)];
    // Changed as a copy: when ReplaceLines refuses, the editor's document stays untouched.
    QuestionDocument fixed = editor_->Document();
    if (!fixed.ReplaceLines(finding.line, finding.replacedLines, finding.fixedLines))
        return;
    editor_->Change(fixed, QStringLiteral("Виправити рядок %1").arg(finding.line));
    // At once, without the typing pause, so that the findings on screen match the fixed text
    // before the message is given.
    Check();
    say(QStringLiteral("Рядок %1 виправлено; збережіть файл (Ctrl+S) або скасуйте (Ctrl+Z).")
            .arg(finding.line));
}

void CheckedPage::FixAll() {
    if (recheck_.isActive())
        Check();
    QuestionDocument fixed = editor_->Document();
    // A copy that each round replaces with the check of the text fixed so far; checked_ goes on
    // matching the list on screen until the end.
    CheckedFile checked = checked_;
    int64_t count = 0;
    for (int round = 0; round < kFixRounds; ++round) {
        // One fix to a line, from the last line up, so that the lines above
        // keep their numbers.
        std::map<int64_t, const Finding*, std::greater<>> byLine;
        for (const Finding& finding : checked.report.findings)
            if (finding.fixable && finding.line > 0)
                byLine.emplace(finding.line, &finding);
        if (byLine.empty())
            break;
        for (const auto& [line, finding] : byLine)
            count += fixed.ReplaceLines(line, finding->replacedLines, finding->fixedLines) ? 1 : 0;
        // Only now, when byLine is done with: its pointers lead into the findings replaced here.
        checked = checkBytes(fixed.Bytes());
    }
    if (count == 0) {
        say(QStringLiteral("Зауважень, які можна виправити одним натиском, немає."));
        return;
    }
    // The editor is changed once, with the outcome of all rounds, not once for each fix.
    editor_->Change(fixed, QStringLiteral("Виправити все, що можна"));
    Check();
    say(QStringLiteral("Виправлено рядків: %1; збережіть файл (Ctrl+S) або скасуйте (Ctrl+Z).")
            .arg(count));
}

void CheckedPage::OnSay(const std::function<void(const QString&)>& say) {
    say_ = say;
    // The editor's messages go the same way as the page's own.
    editor_->OnSay(say);
}

void CheckedPage::say(const QString& text) {
    if (say_)
        say_(text);
}

int64_t CheckedPage::LineOfScreen(int32_t index) const {
    // 0 stands for no line, also for an index outside the screens; callers test for a line above
    // 0.
    if (index < 0 || index >= ScreenCount())
        return 0;
    return screenLines_[static_cast<std::size_t>(index)];
}

void CheckedPage::ShowScreen(int32_t index) {
    const int32_t count = ScreenCount();
    // Callers may pass an index out of range: of 5 screens, 7 shows 4 and -1 shows 0. Without
    // screens clamp would get an upper bound below its lower one, which is undefined, so that case
    // is decided first.
    current_ = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ >= 0 && current_ + 1 < count);
    if (current_ < 0)
        preview_->ShowNothing();
    else
        preview_->Show(checked_.screens[static_cast<std::size_t>(current_)]);
    // Both texts are built from current_, so they come after it is set.
    screenTitle_->setText(screenTitle());
    screenNote_->setText(screenNote());

    // The findings of the question this screen shows.
    std::vector<const Finding*> own;
    // Findings are matched by their question's first screen. When a question has screens 4 and 5,
    // screen 5 therefore lists the same findings as screen 4.
    const int32_t first = FirstScreenOfQuestion(current_);
    if (current_ >= 0) {
        for (const Finding& finding : checked_.report.findings)
            if (ScreenOfFinding(checked_, finding) == first)
                own.push_back(&finding);
    }
    questionFindings_->ShowFindings(own, 0, screenOf());
}

std::function<int64_t(const Finding&)> CheckedPage::screenOf() const {
    // Looks in checked_ at the time of the call, so it gives screens of the result then held; it
    // must not outlive the page.
    return [this](const Finding& finding) { return ScreenOfFinding(checked_, finding); };
}

int32_t CheckedPage::FirstScreenOfQuestion(int32_t index) const {
    // The leading :: reaches the free function, which the member of the same name hides. max keeps
    // -1 from becoming a huge size_t; the result is then not used for such an index.
    const int64_t question =
        ::QuestionOfScreen(checked_, static_cast<std::size_t>(std::max(index, 0)));
    if (index < 0 || question <= 0)
        return index;
    // Questions count from 1: the first screen of question 3 stands at index 2.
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
    // Compared as 64-bit values before narrowing. A finding without a screen leaves the preview
    // where it is.
    if (screen >= 0 && screen < ScreenCount())
        ShowScreen(static_cast<int32_t>(screen));
}

QString CheckedPage::screenTitle() const {
    if (current_ < 0)
        return QStringLiteral("Тест цього файлу не покаже учневі жодного питання");
    // The total is the question number of the last screen, not the number of screens: if 7 screens
    // end with question 5, the title says 5.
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
        // Writes the first letter, so the phrase must not be empty. The space added at the end
        // parts it from the next sentence, and trimmed() below removes it from the last.
        text[0] = text[0].toUpper();
        return text + QStringLiteral(". ");
    };
    QString note;
    if (!StartsQuestion(checked_, static_cast<std::size_t>(current_)))
        note = sentence(RepeatedQuestionText());
    const ScreenNote kind = NoteOf(screen);
    // keyedAnswer counts from 0 and the pupil's numbering from 1: 2 is shown as answer 3.
    if (kind == ScreenNote::Keyed)
        note += QStringLiteral("✓ — правильна відповідь: %1.").arg(screen.keyedAnswer + 1);
    else
        note += sentence(NoteText(kind)).trimmed();
    return note;
}

// Called after ShowScreen for a press of a navigation button or an activated finding, not by the
// page's own moves after a check. It reads the texts back from the preview, so the screen must
// already be shown.
void CheckedPage::announceScreen() {
    if (!announce_ || current_ < 0)
        return;
    const TRadioGroup* group = preview_->AnswerGroup();
    // The marks of access keys are taken out of the caption and the answers, so the announced text
    // holds only the words. Each part becomes a line: the question, the numbered answers, then the
    // note.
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
