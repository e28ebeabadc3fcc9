// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a rich-text document to an A4 PDF, page by page, with its page numbers.

#include "PrintDocument.h"

#include "data/SafeFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr int kResolution = 300;
constexpr qreal kFooter = kResolution * 0.35; // about 9 mm under the text for the page number
} // namespace

PrintDocument::PrintDocument(QObject* parent) : QTextDocument(parent) {
    setUndoRedoEnabled(false);
}

QVariant PrintDocument::loadResource(int, const QUrl&) {
    return QVariant();
}

namespace {
// Before any painting: a page layout set later only holds from the next page on.
void setUpA4(QPdfWriter& writer, QPageLayout::Orientation orientation) {
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 12),
                                     QPageLayout::Millimeter));
}
} // namespace

QRectF PrintDocument::layOut(QPdfWriter& writer) {
    // Fonts are measured on the PDF itself, so the text is laid out as it will print.
    documentLayout()->setPaintDevice(&writer);
    const QRectF paper = writer.pageLayout().paintRectPixels(kResolution);
    setPageSize(QSizeF(paper.width(), paper.height() - kFooter));
    return QRectF(paper.topLeft(), pageSize());
}

void PrintDocument::paintPage(QPainter& painter, int page, int pages, const QSizeF& body) {
    const QRectF shown(0, page * body.height(), body.width(), body.height());
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    context.palette.setColor(QPalette::Text, Qt::black);
    documentLayout()->draw(&painter, context);
    painter.restore();
    QFont footerFont = defaultFont();
    footerFont.setPointSizeF(8);
    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, body.height(), body.width(), kFooter), Qt::AlignRight | Qt::AlignBottom,
                     pageNumberFormat_.arg(page + 1).arg(pages));
}

bool PrintDocument::writePdf(const QString& path, const QString& title, QString* error,
                             QPageLayout::Orientation orientation) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    OutputFile file(path);
    if (!file.open())
        return fail(file.errorString());
    {
        QPdfWriter writer(&file.device());
        setUpA4(writer, orientation);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Carnetir"));

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(file.errorString());
        const QSizeF body = layOut(writer).size();
        const int pages = pageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage()) {
                painter.end();
                return fail(file.errorString());
            }
            paintPage(painter, page, pages, body);
        }
        painter.end();
        documentLayout()->setPaintDevice(nullptr);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QImage PrintDocument::pageImage(int page, int resolution, QPageLayout::Orientation orientation) {
    // Laid out on a PDF that is never written, so the preview's pages are cut where the printed
    // ones are, then drawn scaled down to `resolution`.
    QBuffer discarded;
    discarded.open(QIODevice::WriteOnly);
    QPdfWriter writer(&discarded);
    setUpA4(writer, orientation);
    const QRectF body = layOut(writer);
    const int pages = pageCount();
    QImage image;
    if (page >= 0 && page < pages) {
        const qreal scale = qreal(resolution) / kResolution;
        image = QImage(writer.pageLayout().fullRectPixels(resolution).size(), QImage::Format_RGB32);
        // The PDF's density while painting, so fonts in points come out at the PDF's sizes.
        const int pdfDotsPerMeter = qRound(kResolution / 0.0254);
        image.setDotsPerMeterX(pdfDotsPerMeter);
        image.setDotsPerMeterY(pdfDotsPerMeter);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(scale, scale);
            painter.translate(body.topLeft());
            paintPage(painter, page, pages, body.size());
        }
        image.setDotsPerMeterX(qRound(resolution / 0.0254));
        image.setDotsPerMeterY(qRound(resolution / 0.0254));
    }
    documentLayout()->setPaintDevice(nullptr);
    return image;
}

void PrintDocument::measureAsPrinted(const std::function<void()>& measure,
                                     QPageLayout::Orientation orientation) {
    QBuffer discarded;
    discarded.open(QIODevice::WriteOnly);
    QPdfWriter writer(&discarded);
    setUpA4(writer, orientation);
    layOut(writer);
    measure();
    documentLayout()->setPaintDevice(nullptr);
}
