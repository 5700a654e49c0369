// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/teacher_window.h"

#include "teacher/checked_page.h"
#include "teacher/test_start.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two files that the pupils' program reads from its working folder.
const QString kVariantNames[] = {QStringLiteral("variant1.txt"), QStringLiteral("variant2.txt")};

// An editor that saves by writing a new file and renaming it over the old
// one changes the folder, and then the file, in quick succession: one check
// after the last of them.
constexpr int kSettleMilliseconds = 250;

QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& text, const QKeySequence& key, const QString& name,
                    QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    // The access key of the text, and the key named here too.
    auto* shortcut = new QShortcut(key, parent);
    QObject::connect(shortcut, &QShortcut::activated, result, &QPushButton::click);
    result->setToolTip(key.toString(QKeySequence::NativeText));
    return result;
}

// A path in the home folder as "~/…", as file managers and shells say it.
QString shownPath(const QString& path) {
    const QString home = QDir::homePath() + QLatin1Char('/');
    if (path.startsWith(home) && home.size() > 1)
        return QStringLiteral("~/") + QDir::toNativeSeparators(path.mid(home.size()));
    return QDir::toNativeSeparators(path);
}

} // namespace

TeacherWindow::TeacherWindow()
    : width_(WindowTextWidth::Open("physics-quiz-teacher")) {
    setObjectName(QStringLiteral("TeacherWindow"));
    setWindowTitle(QStringLiteral("Перевірка тесту з фізики"));
    setAcceptDrops(true);
    resize(960, 760);

    open_ = button(QStringLiteral("&Відкрити файл…"), QKeySequence::Open,
                   QStringLiteral("OpenFile"), this);
    again_ = button(QStringLiteral("Перевірити &знову"), QKeySequence(Qt::Key_F5),
                    QStringLiteral("CheckAgain"), this);
    editor_ = button(QStringLiteral("Відкрити в &редакторі"), QKeySequence(Qt::CTRL | Qt::Key_E),
                     QStringLiteral("OpenInEditor"), this);
    takeTest_ = button(QStringLiteral("Пройти &тест з цієї теки"),
                       QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("TakeTest"), this);

    folder_ = plainLabel(this);
    folder_->setObjectName(QStringLiteral("Folder"));
    naming_ = plainLabel(this);
    naming_->setObjectName(QStringLiteral("Naming"));
    empty_ = plainLabel(this);
    empty_->setObjectName(QStringLiteral("Empty"));
    empty_->setText(QStringLiteral(
        "Відкрийте файл питань (Ctrl+O) або перетягніть його у це вікно. Якщо в його теці є "
        "variant1.txt і variant2.txt, буде перевірено обидва варіанти."));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Files"));
    tabs_->setDocumentMode(true);
    status_ = plainLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* actions = new QHBoxLayout;
    for (QPushButton* each : {open_, again_, editor_, takeTest_})
        actions->addWidget(each);
    actions->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addWidget(folder_);
    layout->addWidget(naming_);
    layout->addWidget(empty_);
    layout->addWidget(tabs_, 1);
    layout->addWidget(status_);

    connect(open_, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(again_, &QPushButton::clicked, this, [this] {
        CheckAgain();
        say(QStringLiteral("Перевірено знову о %1.")
                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    });
    connect(editor_, &QPushButton::clicked, this, [this] { OpenInEditor(); });
    connect(takeTest_, &QPushButton::clicked, this, [this] { TakeTestFromFolder(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { showState(); });
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { checkChanged(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { noteChange(path); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { noteChange(path); });
    showState();
}

CheckedPage* TeacherWindow::CurrentPage() const {
    const int index = tabs_->currentIndex();
    return index >= 0 ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void TeacherWindow::OpenFile(const QString& path) {
    QFileInfo info(path);
    // A folder stands for its first variant.
    if (info.isDir())
        info.setFile(QDir(info.absoluteFilePath()).filePath(kVariantNames[0]));
    const QString chosen = info.absoluteFilePath();
    const QDir folder = info.absoluteDir();
    folderPath_ = folder.absolutePath();

    QStringList paths;
    const bool bothVariants = QFileInfo(folder.filePath(kVariantNames[0])).isFile() &&
                              QFileInfo(folder.filePath(kVariantNames[1])).isFile();
    if (bothVariants) {
        for (const QString& name : kVariantNames)
            paths << folder.filePath(name);
    }
    if (!paths.contains(chosen))
        paths.prepend(chosen);

    tabs_->clear();
    for (CheckedPage* page : pages_)
        delete page;
    pages_.clear();
    stamps_.clear();
    changed_.clear();
    for (const QString& each : paths) {
        // The stamp first: a change while the file is checked is seen later.
        stamps_.push_back(stampOf(each));
        changed_.push_back(false);
        auto* page = new CheckedPage(each, width_.get(), tabs_);
        page->OnAnnounce(
            [this](const QString& title, const QString& details) { Announce(title, details); });
        pages_.push_back(page);
        tabs_->addTab(page,
                      QStringLiteral("&%1 %2").arg(pages_.size()).arg(QFileInfo(each).fileName()));
    }
    tabs_->setCurrentIndex(static_cast<int>(paths.indexOf(chosen)));
    watchPages();
    showState();
    say(QStringLiteral("Перевірено: %1.").arg(shownPath(chosen)));
}

void TeacherWindow::ChooseFile() {
    const QString start = folderPath_.isEmpty() ? QDir::homePath() : folderPath_;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Відкрити файл питань"), start,
                                     QStringLiteral("Файли питань (*.txt);;Усі файли (*)"));
    if (!path.isEmpty())
        OpenFile(path);
}

void TeacherWindow::CheckAgain() {
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        stamps_[index] = stampOf(pages_[index]->Path());
        changed_[index] = false;
        pages_[index]->Check();
    }
    watchPages();
    showState();
}

void TeacherWindow::OpenInEditor() {
    const CheckedPage* page = CurrentPage();
    if (page == nullptr) {
        say(QStringLiteral("Спершу відкрийте файл питань."));
        return;
    }
    // The desktop's own program for text files, which this one is not.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page->Path())))
        say(QStringLiteral("Файл відкрито в текстовому редакторі; після збереження його буде "
                           "перевірено знову."));
    else
        say(QStringLiteral("Не вдалося відкрити текстовий редактор для %1.")
                .arg(shownPath(page->Path())));
}

void TeacherWindow::TakeTestFromFolder() {
    const CheckedPage* page = CurrentPage();
    if (page == nullptr) {
        say(QStringLiteral("Спершу відкрийте файл питань."));
        return;
    }
    const QString folder = TestFolderOf(page->Path());
    const QString program = testProgram_.isEmpty() ? FindTestProgram() : testProgram_;
    const QString failure = StartTestIn(program, folder);
    if (!failure.isEmpty())
        say(failure);
    else
        say(QStringLiteral("Тест запущено з теки %1.").arg(shownPath(folder)));
}

void TeacherWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TeacherWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    OpenFile(urls.front().toLocalFile());
}

TeacherWindow::Stamp TeacherWindow::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return Stamp{};
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // Not a pipe nor a file of the kernel's (of size 0), whose reading may
    // wait for ever.
    if (info.isFile() && info.size() > 0 && file.open(QIODevice::ReadOnly))
        digest.addData(&file);
    return Stamp{true, info.size(), info.lastModified(), digest.result()};
}

void TeacherWindow::watchPages() {
    // An editor that saves by rename leaves the watch on a file that is gone:
    // watch the folder too, and the new file whenever there is one.
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    QStringList paths;
    if (!folderPath_.isEmpty())
        paths << folderPath_;
    for (const CheckedPage* page : pages_)
        if (QFileInfo::exists(page->Path()))
            paths << page->Path();
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void TeacherWindow::noteChange(const QString& path) {
    for (std::size_t index = 0; index < pages_.size(); ++index)
        if (path == folderPath_ || path == pages_[index]->Path())
            changed_[index] = true;
    settle_.start();
}

void TeacherWindow::checkChanged() {
    QStringList checked;
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        if (!changed_[index])
            continue;
        changed_[index] = false;
        const Stamp now = stampOf(pages_[index]->Path());
        if (now == stamps_[index])
            continue;
        stamps_[index] = now;
        pages_[index]->Check();
        checked << QFileInfo(pages_[index]->Path()).fileName();
    }
    watchPages();
    // The naming line speaks of the folder's files, which may have come or
    // gone without any page changing.
    showState();
    if (checked.isEmpty())
        return;
    say(QStringLiteral("Файл змінився на диску й перевірений знову о %1: %2.")
            .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                 checked.join(QStringLiteral(", "))));
}

void TeacherWindow::showState() {
    const CheckedPage* page = CurrentPage();
    const bool open = page != nullptr;
    empty_->setVisible(!open);
    tabs_->setVisible(open);
    editor_->setEnabled(open);
    again_->setEnabled(open);
    takeTest_->setEnabled(open);
    // The file's name first, as task switchers show it.
    const QString title = QStringLiteral("Перевірка тесту з фізики");
    setWindowTitle(open ? QFileInfo(page->Path()).fileName() + QStringLiteral(" — ") + title
                        : title);
    if (!open) {
        folder_->clear();
        naming_->clear();
        naming_->hide();
        return;
    }
    folder_->setText(QStringLiteral("Тека: %1").arg(shownPath(folderPath_)));
    const QString name = QFileInfo(page->Path()).fileName();
    const bool isVariant = name == kVariantNames[0] || name == kVariantNames[1];
    const QDir folder(folderPath_);
    QStringList missing;
    for (const QString& each : kVariantNames)
        if (!QFileInfo(folder.filePath(each)).isFile())
            missing << each;
    QString naming;
    if (!isVariant)
        naming =
            QStringLiteral("Програма тесту читає з теки лише variant1.txt і variant2.txt: "
                           "щоб учні отримали цей файл, збережіть його під однією з цих назв.");
    if (!missing.isEmpty())
        naming += (naming.isEmpty() ? QString() : QStringLiteral(" ")) +
                  QStringLiteral("У теці немає %1: тест з неї не почнеться з цим варіантом.")
                      .arg(missing.join(QStringLiteral(" і ")));
    naming_->setText(naming);
    naming_->setVisible(!naming.isEmpty());
}

void TeacherWindow::say(const QString& text) {
    status_->setText(text);
    Announce(text, QString());
}
