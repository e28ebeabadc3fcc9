// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the user manual, a PDF, from its Markdown source:
//   carnetir-make-manual <manuel.md> <output.pdf> <version> <picture folder>...
// Pictures named in the source are looked for in the picture folders, in order. Screenshots
// (PNG) are taken at twice the screen density; SVG drawings are shown larger than they are drawn.
// A picture whose title is a number is shown that many pixels wide: ![](icon.svg "22").
// A line in italics right under a picture is shown as its caption.
// The source's first chapter is the title page; a table of contents follows it; each further
// chapter starts on a new page.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtMath>

#include <cstdio>
#include <memory>

namespace {

// Layout units are pixels at 96 per inch, the way QTextDocument lays text out; the painter is
// scaled to the PDF's resolution when the pages are drawn.
constexpr qreal Dpi = 96.0;
constexpr qreal Mm = Dpi / 25.4;
const QSizeF PageSize(210 * Mm, 297 * Mm); // A4
constexpr qreal SideMargin = 22 * Mm;
constexpr qreal TopMargin = 20 * Mm;
constexpr qreal BottomMargin = 22 * Mm;
// Screenshots keep their on-screen size, a little reduced, and never exceed the text width.
constexpr qreal ScreenshotScale = 0.75;
constexpr qreal ScreenshotDensity = 2.0;
// Drawings (the program's mark) are drawn small; on paper they are shown larger.
constexpr qreal SvgScale = 2.5;

const QColor Ink(0x22, 0x22, 0x22);
const QColor TitleInk(0x2f, 0x4f, 0x6f);
const QColor CaptionInk(0x55, 0x5d, 0x66);
const QColor Rule(0xa0, 0xa8, 0xb0);
const QColor HeaderCell(0xe4, 0xe9, 0xef);

const QString FontFamily = QStringLiteral("DejaVu Sans");

struct Heading {
    int level;
    QString text;
    int page;
};

[[noreturn]] void fail(const QString& text) {
    std::fprintf(stderr, "carnetir-make-manual: %s\n", qPrintable(text));
    std::exit(1);
}

QString findPicture(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The picture and the size it takes on the page, in layout units.
QImage loadPicture(const QString& path, QSizeF& shown) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(path);
        if (!svg.isValid())
            return QImage();
        shown = QSizeF(svg.defaultSize()) * SvgScale;
        // Drawn at four times the size it is shown so that it prints sharp.
        QImage image((shown * 4).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    QImage image(path);
    shown = QSizeF(image.size()) / ScreenshotDensity * ScreenshotScale;
    return image;
}

void styleHeading(QTextCursor& cursor, int level, bool firstChapter) {
    QTextCharFormat chars;
    chars.setFontFamilies({FontFamily});
    chars.setFontWeight(QFont::Bold);
    chars.setForeground(TitleInk);
    QTextBlockFormat block = cursor.blockFormat();
    switch (level) {
    case 1:
        chars.setFontPointSize(firstChapter ? 30 : 20);
        block.setTopMargin(0);
        block.setBottomMargin(14);
        if (firstChapter)
            block.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        chars.setFontPointSize(14);
        block.setTopMargin(16);
        block.setBottomMargin(6);
        break;
    default:
        chars.setFontPointSize(11.5);
        block.setTopMargin(10);
        block.setBottomMargin(4);
        break;
    }
    block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    cursor.setBlockFormat(block);
    // The block's own text only: a selection that reached into the block before would hand it
    // the heading's block format too.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(chars);
    cursor.clearSelection();
}

class Manual {
public:
    Manual(const QString& source, const QString& version, const QStringList& pictureFolders)
        : pictureFolders_(pictureFolders) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(source));
        markdown_ = QString::fromUtf8(file.readAll()).replace(QLatin1String("{{version}}"), version);
        // The Markdown reader drops a picture without a description: say so rather than print a
        // manual with a hole in it.
        const qsizetype bare = markdown_.indexOf(QLatin1String("!["));
        for (qsizetype at = bare; at >= 0; at = markdown_.indexOf(QLatin1String("!["), at + 2)) {
            if (markdown_.mid(at, 4) == QLatin1String("![]("))
                fail(QStringLiteral("a picture needs a description: %1").arg(markdown_.mid(at, 40)));
        }
    }

    // Builds the document with a table of contents whose page numbers agree with the pages the
    // headings land on: numbers change the layout only through their width, so a few rounds
    // settle it.
    void build() {
        QList<int> pages;
        for (int round = 0; round < 5; ++round) {
            compose(pages);
            const QList<int> found = headingPages();
            if (found == pages)
                return;
            pages = found;
        }
        fail(QStringLiteral("the table of contents does not settle"));
    }

    int pageCount() const { return doc_->pageCount(); }

    void print(const QString& output, const QString& version) const {
        QPdfWriter writer(output);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Carnetir – Manuel d'utilisation"));
        writer.setCreator(QStringLiteral("Carnetir %1").arg(version));
        QPainter painter;
        if (!painter.begin(&writer))
            fail(QStringLiteral("cannot write %1").arg(output));
        const qreal scale = writer.resolution() / Dpi;
        painter.scale(scale, scale);
        // The painter works in layout units, so the footer's size is given in those units too.
        QFont footer(FontFamily);
        footer.setPixelSize(qRound(8.5 * Dpi / 72));
        const int pages = doc_->pageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            const QRectF sheet(0, page * PageSize.height(), PageSize.width(), PageSize.height());
            painter.save();
            painter.translate(0, -sheet.top());
            painter.setClipRect(sheet);
            doc_->drawContents(&painter, sheet);
            painter.restore();
            if (page == 0)
                continue; // the title page has no footer
            painter.setFont(footer);
            painter.setPen(Rule);
            const qreal y = PageSize.height() - BottomMargin + 8 * Mm;
            painter.drawLine(QPointF(SideMargin, y - 4 * Mm),
                             QPointF(PageSize.width() - SideMargin, y - 4 * Mm));
            painter.setPen(Ink);
            const QRectF band(SideMargin, y - 3 * Mm, PageSize.width() - 2 * SideMargin, 6 * Mm);
            painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Carnetir – Manuel d'utilisation"));
            painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QString::number(page + 1));
        }
        if (!painter.end())
            fail(QStringLiteral("cannot finish %1").arg(output));
    }

private:
    void compose(const QList<int>& tocPages) {
        doc_ = std::make_unique<QTextDocument>();
        doc_->setUseDesignMetrics(true);
        QFont base(FontFamily);
        base.setPointSizeF(10);
        doc_->setDefaultFont(base);
        doc_->setMarkdown(markdown_, QTextDocument::MarkdownDialectGitHub);
        doc_->setPageSize(PageSize);
        QTextFrameFormat root = doc_->rootFrame()->frameFormat();
        root.setLeftMargin(SideMargin);
        root.setRightMargin(SideMargin);
        root.setTopMargin(TopMargin);
        root.setBottomMargin(BottomMargin);
        doc_->rootFrame()->setFrameFormat(root);
        textWidth_ = PageSize.width() - 2 * SideMargin;

        styleBlocks();
        makeRoomAboveTitle();
        styleTables();
        placePictures();
        insertContents(tocPages);
    }

    void styleBlocks() {
        int chapters = 0;
        for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
            QTextCursor cursor(block);
            const int level = block.blockFormat().headingLevel();
            if (level > 0) {
                if (level == 1)
                    ++chapters;
                styleHeading(cursor, level, chapters == 1);
                // Every chapter after the title page starts a page.
                if (level == 1 && chapters > 1) {
                    QTextBlockFormat format = cursor.blockFormat();
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    cursor.setBlockFormat(format);
                }
                continue;
            }
            QTextBlockFormat format = block.blockFormat();
            if (chapters <= 1)
                format.setAlignment(Qt::AlignHCenter);
            format.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
            format.setBottomMargin(qMax<qreal>(format.bottomMargin(), 5));
            cursor.setBlockFormat(format);
        }
    }

    // The title page starts a third of the way down: a margin at the top of a page does not
    // count, so an empty line of fixed height stands there instead.
    void makeRoomAboveTitle() {
        QTextCursor cursor(doc_->begin());
        QTextBlockFormat format = cursor.blockFormat();
        cursor.insertBlock(format);
        cursor.movePosition(QTextCursor::PreviousBlock);
        QTextBlockFormat room;
        room.setLineHeight(PageSize.height() / 5, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(room);
        cursor.insertText(QStringLiteral(" "));
    }

    void styleTables() {
        for (QTextFrame* frame : doc_->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table)
                continue;
            QTextTableFormat format = table->format();
            format.setBorder(0.8);
            format.setBorderBrush(Rule);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellSpacing(0);
            format.setCellPadding(4);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setHeaderRowCount(1);
            format.setTopMargin(4);
            format.setBottomMargin(10);
            table->setFormat(format);
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(0, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBackground(HeaderCell);
                cell.setFormat(cellFormat);
            }
        }
    }

    void placePictures() {
        for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
            bool onlyPictures = true;
            bool anyPicture = false;
            // Pictures side by side share the text width.
            QList<QPair<QTextFragment, QSizeF>> row;
            qreal rowWidth = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isImageFormat()) {
                    onlyPictures = onlyPictures && fragment.text().trimmed().isEmpty();
                    continue;
                }
                anyPicture = true;
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                const QString name = image.name();
                const QString path = findPicture(pictureFolders_, name);
                if (path.isEmpty())
                    fail(QStringLiteral("picture not found: %1").arg(name));
                QSizeF shown;
                const QImage picture = loadPicture(path, shown);
                if (picture.isNull())
                    fail(QStringLiteral("cannot read the picture %1").arg(path));
                // A number as the picture's title asks for that width (small pictures in tables).
                bool sized = false;
                const qreal width = image.stringProperty(QTextFormat::ImageTitle).toDouble(&sized);
                if (sized && width > 0)
                    shown *= width / shown.width();
                doc_->addResource(QTextDocument::ImageResource, QUrl(name), picture);
                row.append({fragment, shown});
                rowWidth += shown.width();
            }
            const qreal room = textWidth_ - 12 * (row.size() - 1);
            const qreal fit = rowWidth > room ? room / rowWidth : 1.0;
            for (const auto& [fragment, size] : row) {
                QTextImageFormat image = fragment.charFormat().toImageFormat();
                image.setWidth(size.width() * fit);
                image.setHeight(size.height() * fit);
                QTextCursor cursor(doc_.get());
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(image);
            }
            if (anyPicture && onlyPictures) {
                QTextCursor cursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setAlignment(Qt::AlignHCenter);
                format.setTopMargin(6);
                format.setBottomMargin(4);
                format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
                // A picture is never cut by a page end.
                format.setNonBreakableLines(true);
                cursor.setBlockFormat(format);
                styleCaption(block.next());
            }
        }
    }

    // A line in italics right under a picture is its caption: centred, small and grey, close to
    // the picture it tells about.
    static void styleCaption(const QTextBlock& block) {
        if (!block.isValid() || block.text().trimmed().isEmpty() || block.blockFormat().headingLevel() > 0 ||
            block.textList())
            return;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().fontItalic() && !fragment.text().trimmed().isEmpty())
                return;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        format.setTopMargin(0);
        format.setBottomMargin(12);
        cursor.setBlockFormat(format);
        QTextCharFormat chars;
        chars.setFontPointSize(9);
        chars.setForeground(CaptionInk);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(chars);
    }

    QList<Heading> headings() const {
        QList<Heading> found;
        int chapters = 0;
        for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
            const int level = block.blockFormat().headingLevel();
            if (level == 1)
                ++chapters;
            if (level < 1 || level > 2 || chapters < 2 || block.text() == contentsTitle())
                continue;
            const QRectF box = doc_->documentLayout()->blockBoundingRect(block);
            found.append({level, block.text(), int(box.top() / PageSize.height()) + 1});
        }
        return found;
    }

    QList<int> headingPages() const {
        QList<int> pages;
        for (const Heading& h : headings())
            pages.append(h.page);
        return pages;
    }

    static QString contentsTitle() { return QStringLiteral("Sommaire"); }

    // The table of contents, on its own page before the second chapter.
    void insertContents(const QList<int>& pages) {
        const QList<Heading> list = headings();
        QTextBlock second;
        int chapters = 0;
        for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 1 && ++chapters == 2) {
                second = block;
                break;
            }
        }
        if (!second.isValid())
            return;
        QTextCursor cursor(second);
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::PreviousBlock);
        QTextBlockFormat titleFormat;
        titleFormat.setHeadingLevel(1);
        titleFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(titleFormat);
        cursor.insertText(contentsTitle());
        styleHeading(cursor, 1, false);
        titleFormat = cursor.blockFormat();
        titleFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(titleFormat);
        cursor.movePosition(QTextCursor::EndOfBlock);

        QTextTableFormat tableFormat;
        tableFormat.setBorder(0);
        tableFormat.setCellPadding(2);
        tableFormat.setCellSpacing(0);
        tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tableFormat.setColumnWidthConstraints(
            {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
        QTextTable* table = cursor.insertTable(int(list.size()), 2, tableFormat);
        for (int i = 0; i < list.size(); ++i) {
            QTextCharFormat chars;
            chars.setFontFamilies({FontFamily});
            chars.setFontPointSize(list[i].level == 1 ? 10.5 : 9.5);
            chars.setFontWeight(list[i].level == 1 ? QFont::Bold : QFont::Normal);
            QTextBlockFormat line;
            line.setLeftMargin(list[i].level == 1 ? 0 : 18);
            line.setTopMargin(list[i].level == 1 && i > 0 ? 5 : 0);
            QTextCursor cell = table->cellAt(i, 0).firstCursorPosition();
            cell.setBlockFormat(line);
            cell.insertText(list[i].text, chars);
            QTextBlockFormat number = line;
            number.setLeftMargin(0);
            number.setAlignment(Qt::AlignRight);
            cell = table->cellAt(i, 1).firstCursorPosition();
            cell.setBlockFormat(number);
            // Numbers from the previous round; the first round reserves their width.
            cell.insertText(i < pages.size() ? QString::number(pages[i]) : QStringLiteral("00"), chars);
        }
    }

    QString markdown_;
    QStringList pictureFolders_;
    std::unique_ptr<QTextDocument> doc_;
    qreal textWidth_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <manuel.md> <output.pdf> <version> <picture folder>...\n", argv[0]);
        return 2;
    }
    QStringList folders;
    for (int i = 4; i < argc; ++i)
        folders << QString::fromLocal8Bit(argv[i]);
    const QString version = QString::fromLocal8Bit(argv[3]);
    Manual manual(QString::fromLocal8Bit(argv[1]), version, folders);
    manual.build();
    manual.print(QString::fromLocal8Bit(argv[2]), version);
    return 0;
}
