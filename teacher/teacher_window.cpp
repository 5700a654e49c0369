// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/teacher_window.h"

#include "check/variant_names.h"
#include "quiz/variant_files.h"
#include "teacher/checked_page.h"
#include "teacher/editor_start.h"
#include "teacher/handout.h"
#include "teacher/one_line_text.h"
#include "teacher/own_settings.h"
#include "teacher/question_editor.h"
#include "teacher/test_start.h"
#include "teacher/unsaved_edits.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two files that the pupils' program reads from its working folder.
const QString kVariantNames[] = {QString::fromLatin1(kVariantFileNames[0]),
                                 QString::fromLatin1(kVariantFileNames[1])};

// An editor that saves by writing a new file and renaming it over the old
// one changes the folder, and then the file, in quick succession: one check
// after the last of them.
constexpr int kSettleMilliseconds = 250;

// The window's size until the teacher gives it another; a smaller screen
// makes it smaller.
constexpr QSize kFirstSize(1360, 760);

// The most bytes of a file whose contents tell a change that keeps its size
// and time: far more than any file a teacher writes.
constexpr qint64 kMostBytesCompared = 16 * 1024 * 1024;

// The keys of the window's own settings.
const QString kSizeKey = QStringLiteral("window/size");
// The settings are found again by these exact strings: after a key is renamed, the value saved
// under the old one is no longer read and the default applies.
const QString kMaximizedKey = QStringLiteral("window/maximized");
const QString kPageSplitterKey = QStringLiteral("page/PageSplitter");
const QString kCheckSplitterKey = QStringLiteral("page/CheckSplitter");

QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // A path or a file name that looks like markup is shown letter by letter instead of being
    // rendered as rich text.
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
    // click() does nothing on a disabled button, so when showState disables a button its key stops
    // working with it, and the handlers need no check of their own for that.
    QObject::connect(shortcut, &QShortcut::activated, result, &QPushButton::click);
    result->setToolTip(key.toString(QKeySequence::NativeText));
    return result;
}

// A tab's text: its access key, then the file's name, whose own "&" is
// no access key.
QString tabTextOf(qsizetype number, const QString& path) {
    // The name's ampersands are doubled before the prefix is added, so the prefix keeps its single
    // one: number 2 and "a&b.txt" give "&2 a&&b.txt", shown as "2 a&b.txt" and reached with Alt+2.
    QString name = ShownFileName(QFileInfo(path).fileName());
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(number) + name;
}

} // namespace

// Restores the size and the splitter places, builds the widgets, then connects them. The
// connections and the last showState use the buttons, labels and tabs, so all of these must exist
// first. No file is open at the end: OpenFile or NewTestIn fills the tabs.
TeacherWindow::TeacherWindow()
    : width_(WindowTextWidth::Open("physics-quiz-teacher"))
    , settings_(OpenOwnSettings()) {
    setObjectName(QStringLiteral("TeacherWindow"));
    setWindowTitle(QStringLiteral("Перевірка тесту з фізики"));
    setAcceptDrops(true);
    // The size the teacher left it at, within the screen's free area.
    SetScreenFitting(ScreenFitting::MoveAndShrink);
    const QSize size = settings_->value(kSizeKey, kFirstSize).toSize();
    // A stored value that does not convert to a size, or one with no area such as 0 by 700, falls
    // back to the first size.
    resize(size.isValid() && !size.isEmpty() ? size : kFirstSize);
    if (settings_->value(kMaximizedKey, false).toBool())
        setWindowState(Qt::WindowMaximized);
    // Empty when nothing was saved; keepSplitterPlaces then leaves the splitters at the places the
    // page gives them.
    pageSplitterState_ = settings_->value(kPageSplitterKey).toByteArray();
    checkSplitterState_ = settings_->value(kCheckSplitterKey).toByteArray();

    open_ = button(QStringLiteral("&Відкрити файл…"), QKeySequence::Open,
                   QStringLiteral("OpenFile"), this);
    newTest_ =
        button(QStringLiteral("Новий т&ест…"), QKeySequence::New, QStringLiteral("NewTest"), this);
    again_ = button(QStringLiteral("Перевірити &знову"), QKeySequence(Qt::Key_F5),
                    QStringLiteral("CheckAgain"), this);
    editor_ = button(QStringLiteral("Відкрити в &редакторі"), QKeySequence(Qt::CTRL | Qt::Key_E),
                     QStringLiteral("OpenInEditor"), this);
    takeTest_ = button(QStringLiteral("Пройти &тест з цієї теки"),
                       QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("TakeTest"), this);
    print_ = button(QStringLiteral("&Друк…"), QKeySequence::Print, QStringLiteral("Print"), this);
    // Not Ctrl+Shift+S, which desktops keep for saving the file as another.
    pdf_ =
        button(QStringLiteral("Зберегти &як PDF…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
               QStringLiteral("SaveAsPdf"), this);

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
    // A long name is cut in its middle, so that the tabs never widen the window.
    tabs_->setElideMode(Qt::ElideMiddle);
    tabs_->setUsesScrollButtons(true);
    status_ = plainLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* actions = new QHBoxLayout;
    for (QPushButton* each : {open_, newTest_, again_, editor_, takeTest_, print_, pdf_})
        actions->addWidget(each);
    actions->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addWidget(folder_);
    layout->addWidget(naming_);
    layout->addWidget(empty_);
    // The only stretch in the column: spare height goes to the tabs, while the labels above and
    // below take what their text needs.
    layout->addWidget(tabs_, 1);
    layout->addWidget(status_);

    connect(open_, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(newTest_, &QPushButton::clicked, this, [this] { ChooseNewTestFolder(); });
    // Saving has a key but no button in this row, so the shortcut is wired directly and works with
    // no page open too; SaveCurrent answers that case.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { SaveCurrent(); });
    // The time is said here and not in CheckAgain, so that pressing the button twice with the same
    // result still shows that a new check was made.
    connect(again_, &QPushButton::clicked, this, [this] {
        CheckAgain();
        say(QStringLiteral("Перевірено знову о %1.")
                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    });
    connect(editor_, &QPushButton::clicked, this, [this] { OpenInEditor(); });
    connect(takeTest_, &QPushButton::clicked, this, [this] { TakeTestFromFolder(); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintTest(); });
    connect(pdf_, &QPushButton::clicked, this, [this] { SaveTestAsPdf(); });
    // Also emitted while showPages empties and fills the tabs, so both calls must cope with no
    // page and with a half-filled set.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        showState();
        showStatusOfPage();
    });
    // The questions of the page on show, wherever the focus is in the window.
    for (const auto& [key, forward] :
         {std::pair{Qt::ALT | Qt::Key_Left, false}, std::pair{Qt::ALT | Qt::Key_Right, true}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The direction is copied into the handler, because the loop's binding is gone by the time
        // the key is pressed.
        connect(shortcut, &QShortcut::activated, this, [this, forward = forward] {
            if (CheckedPage* page = CurrentPage()) {
                QPushButton* button = forward ? page->NextButton() : page->PreviousButton();
                if (button->isEnabled())
                    button->click();
            }
        });
    }
    // noteChange restarts this single-shot timer on each event: changes at 0, 100 and 200 ms lead
    // to one check at 450 ms, not to three.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { checkChanged(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { noteChange(path); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { noteChange(path); });
    // With no tab yet this shows the hint to open a file and disables the actions that need a
    // page.
    showState();
}

TeacherWindow::~TeacherWindow() {
    const bool maximized = isMaximized();
    settings_->setValue(kMaximizedKey, maximized);
    // The size of a maximized or full-screen window is not stored, so the last ordinary size stays
    // in the settings for when the window is ordinary again.
    if (!maximized && !isFullScreen())
        settings_->setValue(kSizeKey, size());
    // Still empty when nothing was stored before and no splitter was moved; then no key is
    // written.
    if (!pageSplitterState_.isEmpty())
        settings_->setValue(kPageSplitterKey, pageSplitterState_);
    if (!checkSplitterState_.isEmpty())
        settings_->setValue(kCheckSplitterKey, checkSplitterState_);
}

// A tab's index is also the index of its page in pages_. Returns null when no tab is open, which
// the callers test for.
CheckedPage* TeacherWindow::CurrentPage() const {
    const int index = tabs_->currentIndex();
    return index >= 0 ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

// Opens the chosen file, together with both variants when its folder has the two. In a complete
// folder variant2.txt gives two tabs with the second on show, and other.txt gives three with
// other.txt first. If one variant is missing, only the chosen file is opened.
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
    // Both sides are absolute paths built from the same folder, so a chosen variant is recognised
    // and does not get a second tab.
    if (!paths.contains(chosen))
        paths.prepend(chosen);

    if (!settleEdits())
        return;
    showPages(paths, chosen);
    say(QStringLiteral("Перевірено: %1.").arg(ShownPath(chosen)));
}

// Replaces all pages. pages_, stamps_, changed_, statuses_ and the tabs run in parallel, one entry
// per path in the same order, and the other methods index them with one number. The edits of the
// old pages are lost here, so the callers settle them first; chosen must be one of paths.
void TeacherWindow::showPages(const QStringList& paths, const QString& chosen) {
    // Clearing the tabs takes the pages out without deleting them. It comes before the deletes and
    // the clears, because each removal can emit currentChanged, whose handler still reads pages_
    // and statuses_.
    tabs_->clear();
    for (CheckedPage* page : pages_)
        delete page;
    pages_.clear();
    stamps_.clear();
    changed_.clear();
    statuses_.clear();
    for (const QString& each : paths) {
        // The stamp first: a change while the file is checked is seen later.
        stamps_.push_back(stampOf(each));
        changed_.push_back(false);
        auto* page = new CheckedPage(each, width_.get(), tabs_);
        page->OnAnnounce(
            [this](const QString& title, const QString& details) { Announce(title, details); });
        page->OnSay([this](const QString& text) { say(text); });
        // The window's own save is no change on disk to ask about.
        page->Editor()->OnSaved([this, page] {
            // The index is looked up at the time of the save from the page itself. The callback is
            // held by that page's own editor, so the page is still in pages_ when it runs.
            const auto at = std::find(pages_.begin(), pages_.end(), page) - pages_.begin();
            // The watcher reports this save as well; with the stamp already renewed, checkChanged
            // finds no difference and neither reloads the page nor asks about it.
            stamps_[static_cast<std::size_t>(at)] = stampOf(page->Path());
            page->Check();
            // SaveFileSafely puts a new file in the old one's place, so the watch has to be set
            // again, and a new test's file can be watched for the first time.
            watchPages();
            showState();
        });
        pages_.push_back(page);
        statuses_.push_back(QStringLiteral("Перевірено: %1.").arg(ShownPath(each)));
        keepSplitterPlaces(page);
        // The page and its status are in their lists before this call: adding the first tab makes
        // it current, and the currentChanged handler reads both at once.
        const int tab = tabs_->addTab(page, tabTextOf(static_cast<qsizetype>(pages_.size()), each));
        tabs_->setTabToolTip(tab, PlainToolTip(ShownPath(each)));
    }
    // Emits nothing when the chosen tab is already the current one, as with a single file, hence
    // the explicit calls below.
    tabs_->setCurrentIndex(static_cast<int>(paths.indexOf(chosen)));
    watchPages();
    showState();
    showStatusOfPage();
    Announce(status_->text(), QString());
}

void TeacherWindow::keepSplitterPlaces(CheckedPage* page) {
    // Every pane is in by now (the editor's too): the places the teacher
    // left, and every move shared with the other pages and kept.
    const auto keep = [this](QSplitter* splitter, QByteArray& state,
                             QSplitter* (CheckedPage::*same)() const) {
        // Done before the connection is made, so restoring a place is not taken for a move by the
        // teacher.
        if (!state.isEmpty())
            splitter->restoreState(state);
        // The handler outlives this call and holds state by reference, so keep may only be given
        // members of the window, never a local. The accessor same finds the matching splitter on
        // every other page, so that all tabs share one layout.
        connect(splitter, &QSplitter::splitterMoved, this, [this, splitter, &state, same] {
            state = splitter->saveState();
            for (const CheckedPage* other : pages_)
                if ((other->*same)() != splitter)
                    (other->*same)()->restoreState(state);
        });
    };
    keep(page->PageSplitter(), pageSplitterState_, &CheckedPage::PageSplitter);
    keep(page->CheckSplitter(), checkSplitterState_, &CheckedPage::CheckSplitter);
}

// Returns false when the caller must stop and leave the pages as they are. It has to come before
// anything that deletes the pages or closes the window.
bool TeacherWindow::settleEdits() {
    std::vector<QuestionEditor*> editors;
    for (CheckedPage* page : pages_)
        editors.push_back(page->Editor());
    return SettleUnsavedEdits(this, editors);
}

void TeacherWindow::ChooseNewTestFolder() {
    const QString start = folderPath_.isEmpty() ? QDir::homePath() : folderPath_;
    const QString folder = ChooseFolder(
        this, QStringLiteral("Тека нового тесту (variant1.txt і variant2.txt)"), start);
    if (!folder.isEmpty())
        NewTestIn(folder);
}

// Starts both variants in a folder that has neither. One existing variant is enough to refuse, and
// this is tested before the teacher is asked about unsaved edits, so a refusal costs nothing.
void TeacherWindow::NewTestIn(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : kVariantNames)
        if (QFileInfo::exists(dir.filePath(name))) {
            say(QStringLiteral("У теці %1 уже є %2: відкрийте його (Ctrl+O) або виберіть іншу "
                               "теку.")
                    .arg(ShownPath(dir.absolutePath()), name));
            return;
        }
    if (!settleEdits())
        return;
    folderPath_ = dir.absolutePath();
    const QStringList paths{dir.filePath(kVariantNames[0]), dir.filePath(kVariantNames[1])};
    // The files do not exist yet, so the pages open as empty tests with the stamp of a missing
    // file; StartNewTest then gives each its first question, and the first save writes the file.
    showPages(paths, paths.front());
    for (CheckedPage* page : pages_) {
        page->Editor()->StartNewTest();
        page->Check();
    }
    showState();
    pages_.front()->Editor()->QuestionText()->setFocus();
    say(QStringLiteral("Новий тест у теці %1: напишіть перше питання варіанта 1; файли буде "
                       "записано, коли ви їх збережете (Ctrl+S).")
            .arg(ShownPath(folderPath_)));
}

void TeacherWindow::SaveCurrent() {
    if (CheckedPage* page = CurrentPage())
        page->Editor()->Save();
    else
        say(QStringLiteral("Спершу відкрийте файл питань."));
}

void TeacherWindow::closeEvent(QCloseEvent* event) {
    // A false answer keeps the window open: the event is ignored and never reaches the base class.
    if (isEnabled() && !settleEdits()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TeacherWindow::ChooseFile() {
    const QString start = folderPath_.isEmpty() ? QDir::homePath() : folderPath_;
    const QString path = ChooseFileToOpen(this, QStringLiteral("Відкрити файл питань"), start,
                                          QStringLiteral("Файли питань (*.txt);;Усі файли (*)"));
    if (!path.isEmpty())
        OpenFile(path);
}

// Checks every page, not only the one on show, and renews the stamps, so that a change already
// waiting for the settle timer is not reported a second time.
void TeacherWindow::CheckAgain() {
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        stamps_[index] = stampOf(pages_[index]->Path());
        changed_[index] = false;
        // Reload forgets the edits and their undo, so a page with unsaved edits is checked without
        // being read again.
        if (!pages_[index]->Editor()->IsModified())
            pages_[index]->Editor()->Reload();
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
    const QString failure = OpenInDesktopEditor(page->Path());
    if (failure.isEmpty())
        say(QStringLiteral("Файл відкрито в текстовому редакторі; після збереження його буде "
                           "перевірено знову."));
    else
        say(failure);
}

void TeacherWindow::TakeTestFromFolder() {
    const CheckedPage* page = CurrentPage();
    if (page == nullptr) {
        say(QStringLiteral("Спершу відкрийте файл питань."));
        return;
    }
    const QString folder = TestFolderOf(page->Path());
    // A program set in testProgram_ goes before the search, which is made anew at each start.
    const QString program = testProgram_.isEmpty() ? FindTestProgram() : testProgram_;
    const QString failure = StartTestIn(program, folder);
    if (!failure.isEmpty())
        say(failure);
    else
        say(QStringLiteral("Тест запущено з теки %1.").arg(ShownPath(folder)));
}

// Covers all open pages in tab order, whichever is on show. The variants hold pointers to the
// pages' own results, so the pages must not be replaced before MakeHandout returns.
std::unique_ptr<QTextDocument> TeacherWindow::Handout() const {
    std::vector<HandoutVariant> variants;
    for (const CheckedPage* page : pages_)
        variants.push_back({QFileInfo(page->Path()).fileName(), &page->Checked()});
    return MakeHandout(variants);
}

void TeacherWindow::PrintTest() {
    if (pages_.empty()) {
        say(QStringLiteral("Спершу відкрийте файл питань."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Тест з фізики"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Друк тесту"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Made only after the dialog is accepted, so a cancelled print costs no layout.
    const std::unique_ptr<QTextDocument> handout = Handout();
    PrintHandout(*handout, printer);
    say(printer.printerState() == QPrinter::Error
            ? QStringLiteral("Не вдалося надрукувати тест.")
            : QStringLiteral("Тест з ключем надіслано на друк."));
}

void TeacherWindow::SaveTestAsPdf() {
    if (pages_.empty()) {
        say(QStringLiteral("Спершу відкрийте файл питань."));
        return;
    }
    const QString proposed = QDir(folderPath_).filePath(QStringLiteral("тест.pdf"));
    const QString path = ChooseFileToSave(this, QStringLiteral("Зберегти тест як PDF"), proposed,
                                          QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        SaveTestAsPdfTo(path);
}

// Does not ask for a path or test for open pages; SaveTestAsPdf does both before it calls this.
void TeacherWindow::SaveTestAsPdfTo(const QString& path) {
    const std::unique_ptr<QTextDocument> handout = Handout();
    const QString failure = SaveHandoutAsPdf(*handout, path);
    say(failure.isEmpty() ? QStringLiteral("Тест з ключем збережено: %1.").arg(ShownPath(path))
                          : failure);
}

void TeacherWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dragged items counts, here and in dropEvent; a web address is not
    // accepted.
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

// Takes what checkChanged compares to tell a real change from a mere event: existence, size, time
// and a digest of the bytes. Missing files all get the same default stamp, so a file that is still
// missing does not count as changed, while one that appears or goes does.
TeacherWindow::Stamp TeacherWindow::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return Stamp{};
    // The bytes too, for a change that keeps the size and the time (a FAT
    // stick's clock ticks every two seconds). Only of a regular file, as it
    // is once opened (a pipe put in its place meanwhile would keep the read
    // waiting for ever), and not of one far longer than a teacher writes,
    // whose reading would hold the window.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // O_NONBLOCK lets the open of a pipe return at once instead of waiting for a writer. The kind
    // of file is then asked of the descriptor, not of the path, which may name something else by
    // now.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    // Once opened on the descriptor, this object closes it when the function ends; if a condition
    // fails before that, the branch below closes it.
    QFile file;
    if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size <= kMostBytesCompared &&
        file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        digest.addData(&file);
    else if (descriptor >= 0)
        ::close(descriptor);
    // For a file that was not read, such as one over 16 MiB, the digest is that of no bytes, the
    // same each time, and only the size and the time can tell a change.
    return Stamp{true, info.size(), info.lastModified(), digest.result()};
}

void TeacherWindow::watchPages() {
    // An editor that saves by rename leaves the watch on a file that is gone:
    // watch the folder too, and the new file whenever there is one.
    const QStringList watched = watcher_.files() + watcher_.directories();
    // Both empty lists are skipped because QFileSystemWatcher prints a warning when given one.
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    QStringList paths;
    if (!folderPath_.isEmpty())
        paths << folderPath_;
    // A file not there yet, as in a new test, cannot be watched; the watch on the folder reports
    // when it appears.
    for (const CheckedPage* page : pages_)
        if (QFileInfo::exists(page->Path()))
            paths << page->Path();
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

// Only marks and waits. A change of the folder marks every page, since it does not tell which file
// was touched; the stamps sort that out in checkChanged.
void TeacherWindow::noteChange(const QString& path) {
    for (std::size_t index = 0; index < pages_.size(); ++index)
        if (path == folderPath_ || path == pages_[index]->Path())
            changed_[index] = true;
    // Starting a running timer begins its interval again, so the check waits until the events have
    // stopped.
    settle_.start();
}

// Runs when the settle timer ends. A marked page whose stamp differs is read and checked again,
// unless the teacher keeps its unsaved edits; the watches and the state line are renewed in any
// case.
void TeacherWindow::checkChanged() {
    QStringList checked;
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        if (!changed_[index])
            continue;
        changed_[index] = false;
        const Stamp now = stampOf(pages_[index]->Path());
        // The usual end for an event caused by another file in the folder or by the window's own
        // save.
        if (now == stamps_[index])
            continue;
        // Stored before the question below, so that a teacher who keeps the edits is not asked
        // again about the same contents on disk.
        stamps_[index] = now;
        // Edits not saved are not checked over: the teacher says which to keep.
        QuestionEditor* editor = pages_[index]->Editor();
        if (editor->IsModified() &&
            KeepEditsOverDisk(this, QFileInfo(pages_[index]->Path()).fileName()))
            continue;
        editor->Reload();
        pages_[index]->Check();
        const QString name = ShownFileName(QFileInfo(pages_[index]->Path()).fileName());
        checked << name;
        // Every reloaded page gets its own text, so one that changed behind another tab tells it
        // when its tab is chosen.
        statuses_[index] =
            QStringLiteral("Файл змінився на диску й перевірений знову о %1: %2.")
                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), name);
    }
    watchPages();
    // The naming line speaks of the folder's files, which may have come or
    // gone without any page changing.
    showState();
    // Nothing was read again, so the status line keeps its last message and nothing is announced.
    if (checked.isEmpty())
        return;
    showStatusOfPage();
    Announce(QStringLiteral("Файл змінився на диску й перевірений знову: %1.")
                 .arg(checked.join(QStringLiteral(", "))),
             QString());
}

// Derives the buttons, the title and the folder lines afresh from the current page and the folder.
// It keeps nothing between calls, so it can be called after any change.
void TeacherWindow::showState() {
    const CheckedPage* page = CurrentPage();
    const bool open = page != nullptr;
    empty_->setVisible(!open);
    tabs_->setVisible(open);
    editor_->setEnabled(open);
    again_->setEnabled(open);
    takeTest_->setEnabled(open);
    print_->setEnabled(open);
    pdf_->setEnabled(open);
    // The file's name first, as task switchers show it.
    const QString title = QStringLiteral("Перевірка тесту з фізики");
    setWindowTitle(open ? ShownFileName(QFileInfo(page->Path()).fileName()) +
                              QStringLiteral(" — ") + title
                        : title);
    if (!open) {
        folder_->clear();
        naming_->clear();
        naming_->hide();
        return;
    }
    folder_->setText(QStringLiteral("Тека: %1").arg(ShownPath(folderPath_)));
    const QString name = QFileInfo(page->Path()).fileName();
    // An exact comparison, letter case included: "Variant1.txt" is not one of the two names and
    // gets the advice to save under them.
    const bool isVariant = name == kVariantNames[0] || name == kVariantNames[1];
    QStringList missing;
    for (const std::string& each : MissingVariantFiles(FileNameBytes(folderPath_)))
        missing << QString::fromStdString(each);
    QString naming;
    if (!isVariant)
        naming =
            QStringLiteral("Програма тесту читає з теки лише variant1.txt і variant2.txt: "
                           "щоб учні отримали цей файл, збережіть його під однією з цих назв.");
    // Both sentences can apply: other.txt in a folder without variant2.txt gives the advice on
    // names, a space, then the missing file.
    if (!missing.isEmpty())
        naming += (naming.isEmpty() ? QString() : QStringLiteral(" ")) +
                  QStringLiteral("У теці немає %1: тест з неї не почнеться з цим варіантом.")
                      .arg(missing.join(QStringLiteral(" і ")));
    naming_->setText(naming);
    naming_->setVisible(!naming.isEmpty());
}

// The text is also kept as the current tab's status, so it is there again after a visit to another
// tab. With no tab open it is only shown and announced.
void TeacherWindow::say(const QString& text) {
    const int index = tabs_->currentIndex();
    if (index >= 0)
        statuses_[static_cast<std::size_t>(index)] = text;
    status_->setText(text);
    Announce(text, QString());
}

// With no tab open the line keeps what it shows, such as a message said before any file was
// opened.
void TeacherWindow::showStatusOfPage() {
    const int index = tabs_->currentIndex();
    if (index >= 0)
        status_->setText(statuses_[static_cast<std::size_t>(index)]);
}
