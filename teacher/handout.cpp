// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/handout.h"

#include "teacher/one_line_text.h"
#include "toolkit/access_key.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

namespace {

const QString kTestTitle = QStringLiteral("Тест з фізики з теми «Механічний рух»");
const QString kNameLine =
    QStringLiteral("Прізвище, ім'я, клас: ____________________________________________");

// Set on the paragraph of a question: how many paragraphs, its own and its
// answers', make the question whole.
constexpr int kQuestionParagraphs = QTextFormat::UserProperty;

// A document laid out afresh on pages of size: a layout that has been
// changed under itself keeps some of its old places, and print() draws
// only what it has laid out.
std::unique_ptr<QTextDocument> laidOutAfresh(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setPageSize(document.pageSize());
    return copy;
}

// The number of the first paragraph of the first question that starts on
// one page and ends on another though it would fit on one; -1 for none.
int firstCutQuestion(const QTextDocument& document) {
    const qreal pageHeight = document.pageSize().height();
    const auto pageOf = [pageHeight](qreal y) { return static_cast<int>(y / pageHeight); };
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int paragraphs = block.blockFormat().intProperty(kQuestionParagraphs);
        if (paragraphs <= 0)
            continue;
        QTextBlock last = block;
        for (int count = 1; count < paragraphs && last.next().isValid(); ++count)
            last = last.next();
        const qreal top = layout->blockBoundingRect(block).top();
        const qreal bottom = layout->blockBoundingRect(last).bottom();
        if (pageOf(top) != pageOf(bottom - 1) && bottom - top <= pageHeight)
            return block.blockNumber();
    }
    return -1;
}

// A question that would start on one page and end on the next starts on the
// next, from the first down, each as the ones before it left the pages.
void keepQuestionsWhole(QTextDocument& document) {
    for (int cut = firstCutQuestion(*laidOutAfresh(document)); cut >= 0;
         cut = firstCutQuestion(*laidOutAfresh(document))) {
        const QTextBlock block = document.findBlockByNumber(cut);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

// A text of a question file as the test window draws it, on one line of
// paper that may wrap.
QString shownText(const std::string& bytes) {
    return WithoutAccessKeyMarks(OneLineText(bytes));
}

// "1 варіант" for variant1.txt, as the pupil's chooser says it; the file's
// name for a file of another name.
QString variantTitle(const QString& name) {
    for (const char digit : {'1', '2'})
        if (name == QStringLiteral("variant%1.txt").arg(QLatin1Char(digit)))
            return QStringLiteral("%1 варіант").arg(QLatin1Char(digit));
    return ShownFileName(name);
}

// The screens of a test that start a question: those the pupil meets as new.
std::vector<const Screen*> questionsOf(const CheckedFile& checked) {
    std::vector<const Screen*> questions;
    for (std::size_t index = 0; index < checked.screens.size(); ++index)
        if (StartsQuestion(checked, index))
            questions.push_back(&checked.screens[index]);
    return questions;
}

// What answers question right, in words for the key.
QString rightAnswerOf(const Screen& screen) {
    if (!screen.scoredAtAll)
        return QStringLiteral("— (тест на цьому питанні зупиняється)");
    if (screen.scoresWithoutPick)
        return QStringLiteral("— (бал лише тоді, коли не вибрано жодної відповіді)");
    const auto count = static_cast<int32_t>(screen.answers.size());
    if (screen.keyedAnswer < 0 || screen.keyedAnswer >= count)
        return QStringLiteral("— (бал не нараховується за жодну відповідь)");
    return QStringLiteral("%1) ").arg(screen.keyedAnswer + 1) +
           shownText(screen.answers[static_cast<std::size_t>(screen.keyedAnswer)]);
}

class HandoutWriter {
public:
    explicit HandoutWriter(QTextDocument& document)
        : cursor_(&document) {
        base_.setFontPointSize(11);
        heading_ = base_;
        heading_.setFontPointSize(14);
        heading_.setFontWeight(QFont::Bold);
        subheading_ = base_;
        subheading_.setFontPointSize(12);
        subheading_.setFontWeight(QFont::Bold);
    }

    void variant(const HandoutVariant& variant, bool first) {
        block(heading_, first ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
        cursor_.insertText(kTestTitle);
        block(subheading_);
        cursor_.insertText(variantTitle(variant.name));
        block(base_, QTextFormat::PageBreak_Auto, 12);
        cursor_.insertText(kNameLine);
        const std::vector<const Screen*> questions = questionsOf(*variant.checked);
        if (questions.empty()) {
            block(base_, QTextFormat::PageBreak_Auto, 12);
            cursor_.insertText(QStringLiteral("Цей файл не покаже учневі жодного питання."));
        }
        QTextCharFormat bold = base_;
        bold.setFontWeight(QFont::Bold);
        int number = 0;
        for (const Screen* question : questions) {
            block(bold, QTextFormat::PageBreak_Auto, 10);
            // The question's paragraph knows how many make it whole.
            QTextBlockFormat first = cursor_.blockFormat();
            first.setProperty(kQuestionParagraphs, static_cast<int>(question->answers.size()) + 1);
            cursor_.setBlockFormat(first);
            cursor_.insertText(QStringLiteral("%1. ").arg(++number) +
                               shownText(question->question));
            int answer = 0;
            for (const std::string& text : question->answers) {
                block(base_, QTextFormat::PageBreak_Auto, 0, 24);
                cursor_.insertText(QStringLiteral("%1) ").arg(++answer) + shownText(text));
            }
        }
    }

    void key(const std::vector<HandoutVariant>& variants) {
        block(heading_, QTextFormat::PageBreak_AlwaysBefore);
        cursor_.insertText(QStringLiteral("Ключ до тесту (для вчителя)"));
        for (const HandoutVariant& variant : variants) {
            block(subheading_, QTextFormat::PageBreak_Auto, 12);
            cursor_.insertText(variantTitle(variant.name));
            const std::vector<const Screen*> questions = questionsOf(*variant.checked);
            if (questions.empty())
                continue;
            block(base_);
            QTextTableFormat format;
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorder(0.5);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setHeaderRowCount(1);
            format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 18),
                                              QTextLength(QTextLength::PercentageLength, 82)});
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            QTextTable* table =
                cursor_.insertTable(static_cast<int>(questions.size()) + 1, 2, format);
            QTextCharFormat bold = base_;
            bold.setFontWeight(QFont::Bold);
            cell(table, 0, 0, QStringLiteral("Питання"), bold);
            cell(table, 0, 1, QStringLiteral("Правильна відповідь"), bold);
            for (std::size_t index = 0; index < questions.size(); ++index) {
                const int row = static_cast<int>(index) + 1;
                cell(table, row, 0, QString::number(row), base_);
                cell(table, row, 1, rightAnswerOf(*questions[index]), base_);
            }
            cursor_.movePosition(QTextCursor::End);
        }
    }

private:
    // A new paragraph in format, after space points of room (and, for an
    // answer, indented by indent points); the document's first paragraph is
    // the one it already has.
    void block(const QTextCharFormat& format,
               QTextFormat::PageBreakFlags pageBreak = QTextFormat::PageBreak_Auto, qreal space = 0,
               qreal indent = 0) {
        QTextBlockFormat paragraph;
        paragraph.setPageBreakPolicy(pageBreak);
        paragraph.setTopMargin(space);
        paragraph.setLeftMargin(indent);
        if (started_)
            cursor_.insertBlock(paragraph, format);
        else {
            cursor_.setBlockFormat(paragraph);
            cursor_.setBlockCharFormat(format);
            cursor_.setCharFormat(format);
        }
        started_ = true;
    }

    static void cell(QTextTable* table, int row, int column, const QString& text,
                     const QTextCharFormat& format) {
        QTextCursor place = table->cellAt(row, column).firstCursorPosition();
        place.insertText(text, format);
    }

    QTextCursor cursor_;
    QTextCharFormat base_;
    QTextCharFormat heading_;
    QTextCharFormat subheading_;
    bool started_ = false;
};

} // namespace

std::unique_ptr<QTextDocument> MakeHandout(const std::vector<HandoutVariant>& variants) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    document->setDefaultFont(font);
    HandoutWriter writer(*document);
    bool first = true;
    for (const HandoutVariant& variant : variants) {
        writer.variant(variant, first);
        first = false;
    }
    writer.key(variants);
    return document;
}

void PrintHandout(QTextDocument& document, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    // The page within its margins, in the units the document is laid out in
    // (the screen's pixels, which print() scales to the paper's); without a
    // page size, print() would add margins of its own.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96;
    document.setPageSize(device.pageLayout().paintRect(QPageLayout::Inch).size() * dpi);
    keepQuestionsWhole(document);
    laidOutAfresh(document)->print(&device);
}

QString SaveHandoutAsPdf(QTextDocument& document, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCreator(QStringLiteral("physics-quiz-teacher"));
    printer.setDocName(kTestTitle);
    PrintHandout(document, printer);
    if (printer.printerState() == QPrinter::Error || !QFileInfo(path).isFile())
        return QStringLiteral("Не вдалося записати %1.").arg(ShownPath(path));
    return QString();
}
