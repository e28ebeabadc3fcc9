// Printing a rich-text document to an A4 PDF, page by page, with its page numbers.

#include "PrintDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// Filled with the page number counted from 1, then the page count: the third of five pages gives
// "Page 3 sur 5".
const QString kPageNumber = QStringLiteral("Page %1 sur %2");
// Dots per inch of the PDF writer, and the same figure turns the page layout into pixels below, so
// the page rectangle and the footer height are both in the writer's own pixels.
constexpr int kResolution = 300;
} // namespace

PrintDocument::PrintDocument(QObject* parent) : QTextDocument(parent) {
    // The document is filled and printed without edits, so it keeps no undo history.
    setUndoRedoEnabled(false);
}

QVariant PrintDocument::loadResource(int, const QUrl&) {
    return QVariant();
}

bool PrintDocument::writePdf(const QString& path, const QString& title, QString* error,
                             QPageLayout::Orientation orientation) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // The target is replaced only by commit(); each return before it leaves the file at `path` as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        // The braces end the painter and the writer before commit(), so the whole PDF is in the
        // file when it is committed.
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Carnetir"));

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(file.errorString());
        // Fonts are measured on the PDF itself, so the text is laid out as it will print.
        documentLayout()->setPaintDevice(&writer);
        const QRectF paper = writer.pageLayout().paintRectPixels(kResolution);
        const qreal footer = kResolution * 0.35; // about 9 mm under the text for the page number
        // Body height is the printable height less the footer: portrait A4 is 297 mm less 27 mm of
        // margins, about 3189 pixels, less 105 gives about 3084.
        const QSizeF body(paper.width(), paper.height() - footer);
        // Paginates the layout at the body size, so pageCount() and each page's slice follow this
        // height.
        setPageSize(body);
        const int pages = pageCount();
        QFont footerFont = defaultFont();
        footerFont.setPointSizeF(8);
        for (int page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage()) {
                painter.end();
                return fail(file.errorString());
            }
            // The page's slice in document coordinates: page index 2 starts at twice the body
            // height.
            const QRectF shown(0, page * body.height(), body.width(), body.height());
            painter.save();
            painter.translate(0, -shown.top());
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            // Text with no colour of its own prints black, whatever the application palette.
            context.palette.setColor(QPalette::Text, Qt::black);
            documentLayout()->draw(&painter, context);
            // Restoring before the footer leaves it drawn in page coordinates, outside the
            // translation and the clip.
            painter.restore();
            painter.setFont(footerFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                             kPageNumber.arg(page + 1).arg(pages));
        }
        painter.end();
        // Later layouts of this document no longer measure against the closed writer.
        documentLayout()->setPaintDevice(nullptr);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
