// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/checked_page.h"

#include "check/checker.h"
#include "teacher/findings_list.h"
#include "teacher/one_line_text.h"
#include "teacher/question_editor.h"
#include "teacher/question_preview.h"
#include "toolkit/access_key.h"
#include "toolkit/radio_group.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// The pause in typing after which the page checks the edited file again.
constexpr int kRecheckMilliseconds = 300;
// Fixes may make slips that have fixes of their own: so many rounds at most.
constexpr int kFixRounds = 20;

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
    if (!report.unreadable)
        text = OneLineText(FormatSummary(name, report)) + QLatin1Char('\n');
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

    fix_ = new QPushButton(QStringLiteral("Виправити"), this);
    fix_->setObjectName(QStringLiteral("Fix"));
    fix_->setToolTip(
        QStringLiteral("Ctrl+R: виправити вибране зауваження так, як радить перевірка"));
    fixAll_ = new QPushButton(QStringLiteral("Виправити все, що можна"), this);
    fixAll_->setObjectName(QStringLiteral("FixAll"));
    fixAll_->setToolTip(QStringLiteral("Ctrl+Shift+R"));

    // The findings above, the preview below, and the editor beside both.
    auto* findingsPane = new QWidget(this);
    auto* findingsLayout = new QVBoxLayout(findingsPane);
    findingsLayout->addWidget(summary_);
    findingsLayout->addWidget(findingsLabel);
    findingsLayout->addWidget(findings_, 1);
    findingsLayout->addWidget(findingText_);
    auto* fixes = new QHBoxLayout;
    fixes->addWidget(fix_);
    fixes->addWidget(fixAll_);
    fixes->addStretch(1);
    findingsLayout->addLayout(fixes);
    auto* previewPane = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewPane);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(screenTitle_, 1);
    navigation->addWidget(previous_);
    navigation->addWidget(next_);
    previewLayout->addLayout(navigation);
    previewLayout->addWidget(screenNote_);
    // So that the pane may be narrower than the test window's answer group.
    auto* previewScroll = new QScrollArea(previewPane);
    previewScroll->setWidget(preview_);
    previewScroll->setFrameShape(QFrame::NoFrame);
    previewLayout->addWidget(previewScroll, 1);
    previewLayout->addWidget(questionFindingsLabel);
    previewLayout->addWidget(questionFindings_);
    auto* checkSplitter = new QSplitter(Qt::Vertical, this);
    checkSplitter->setObjectName(QStringLiteral("CheckSplitter"));
    checkSplitter->addWidget(findingsPane);
    checkSplitter->addWidget(previewPane);
    checkSplitter->setStretchFactor(1, 1);
    // The preview high enough for a question of four answers at first.
    checkSplitter->setSizes({300, 420});
    auto* pageSplitter = new QSplitter(Qt::Horizontal, this);
    pageSplitter->setObjectName(QStringLiteral("PageSplitter"));
    pageSplitter->addWidget(checkSplitter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageSplitter);

    editor_ = new QuestionEditor(path_, this);
    pageSplitter->insertWidget(0, editor_);
    pageSplitter->setStretchFactor(0, 2);
    pageSplitter->setStretchFactor(1, 3);
    recheck_.setSingleShot(true);
    recheck_.setInterval(kRecheckMilliseconds);
    connect(&recheck_, &QTimer::timeout, this, [this] { Check(); });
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
    for (const auto& [key, button] : {std::pair{Qt::ALT | Qt::Key_Left, previous_},
                                      std::pair{Qt::ALT | Qt::Key_Right, next_}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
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

CheckedPage::~CheckedPage() = default;

void CheckedPage::OnAnnounce(std::function<void(const QString&, const QString&)> announce) {
    announce_ = std::move(announce);
}

void CheckedPage::Check() {
    const int64_t lineOnScreen = current_ >= 0 ? LineOfScreen(current_) : 0;
    const int32_t screenOnScreen = current_;
    recheck_.stop();
    checked_ = editor_->IsModified() ? checkBytes(editor_->Bytes())
                                     : CheckFile(FileNameBytes(path_), true, width_);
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
    showEditedQuestion();
    showFixable();
}

CheckedFile CheckedPage::checkBytes(const QByteArray& bytes) {
    if (!scratch_)
        scratch_ = std::make_unique<QTemporaryDir>();
    // Of the same name, which the summary names.
    const QString name = QDir(scratch_->path()).filePath(QFileInfo(path_).fileName());
    QFile file(name);
    if (!scratch_->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return CheckFile(FileNameBytes(path_), true, width_);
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
    const int row = findings_->indexOfTopLevelItem(findings_->currentItem());
    const auto& findings = checked_.report.findings;
    fix_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < findings.size() &&
                     findings[static_cast<std::size_t>(row)].fixable);
    fixAll_->setEnabled(std::any_of(findings.begin(), findings.end(),
                                    [](const Finding& finding) { return finding.fixable; }));
}

void CheckedPage::FixChosen() {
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
    QuestionDocument fixed = editor_->Document();
    if (!fixed.ReplaceLine(finding.line, finding.fixedLines))
        return;
    editor_->Change(fixed, QStringLiteral("Виправити рядок %1").arg(finding.line));
    Check();
    say(QStringLiteral("Рядок %1 виправлено; збережіть файл (Ctrl+S) або скасуйте (Ctrl+Z).")
            .arg(finding.line));
}

void CheckedPage::FixAll() {
    if (recheck_.isActive())
        Check();
    QuestionDocument fixed = editor_->Document();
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
            count += fixed.ReplaceLine(line, finding->fixedLines) ? 1 : 0;
        checked = checkBytes(fixed.Bytes());
    }
    if (count == 0) {
        say(QStringLiteral("Зауважень, які можна виправити одним натиском, немає."));
        return;
    }
    editor_->Change(fixed, QStringLiteral("Виправити все, що можна"));
    Check();
    say(QStringLiteral("Виправлено рядків: %1; збережіть файл (Ctrl+S) або скасуйте (Ctrl+Z).")
            .arg(count));
}

void CheckedPage::OnSay(const std::function<void(const QString&)>& say) {
    say_ = say;
    editor_->OnSay(say);
}

void CheckedPage::say(const QString& text) {
    if (say_)
        say_(text);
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
    while (index > 0 && !StartsQuestion(checked_, static_cast<std::size_t>(index)))
        --index;
    return index;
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
    QString note;
    if (!StartsQuestion(checked_, static_cast<std::size_t>(current_)))
        note = QStringLiteral("Те саме питання знову, після повідомлення про помилку. ");
    if (!screen.scoredAtAll)
        note += QStringLiteral("На цьому питанні тест зупиниться.");
    else if (screen.scoresWithoutPick)
        note += QStringLiteral("Ключ 0: бал за це питання учень отримає, лише якщо не вибере "
                               "жодної відповіді.");
    else if (screen.keyedAnswer < 0)
        note += QStringLiteral("Бал за це питання не нарахується ніколи.");
    else
        note += QStringLiteral("✓ — правильна відповідь: %1.").arg(screen.keyedAnswer + 1);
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
