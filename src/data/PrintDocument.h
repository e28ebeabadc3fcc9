// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rich-text document made from logbook texts, printed to an A4 PDF with page numbers.

#include <QImage>
#include <QPageLayout>
#include <QTextDocument>

#include <functional>

class QPainter;
class QPdfWriter;

// Texts from a logbook enter the document escaped; should anything still name an image or a
// style sheet, the document loads nothing, neither from the disk nor from the network.
class PrintDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit PrintDocument(QObject* parent = nullptr);

    // The page number printed at the foot of each page: %1 the page, %2 the count.
    void setPageNumberFormat(const QString& format) { pageNumberFormat_ = format; }

    // Writes the document as an A4 PDF, "Page n sur N" at the foot of each page, atomically: the
    // file at `path` is the complete document or what it was before. `title` goes to the PDF's
    // properties. On failure, `error` (when given) holds the reason.
    bool writePdf(const QString& path, const QString& title, QString* error = nullptr,
                  QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // Page `page` (from 0) as writePdf() prints it, margins and page number included, drawn on
    // a white A4 sheet at `resolution` dots per inch. A null image past the last page.
    QImage pageImage(int page, int resolution, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // Calls `measure` while the document is laid out as writePdf() prints it (measured on the PDF,
    // cut into its pages), so that what it reads from documentLayout() is where things print.
    void measureAsPrinted(const std::function<void()>& measure,
                          QPageLayout::Orientation orientation = QPageLayout::Portrait);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Lays the document out on `writer`'s sheet; returns the sheet's text area in the writer's
    // pixels, the page number's band under it excluded.
    QRectF layOut(QPdfWriter& writer);
    // Paints page `page` of `pages` whose text area is `body`, the painter at the text area's
    // top left corner in the writer's pixels.
    void paintPage(QPainter& painter, int page, int pages, const QSizeF& body);

    QString pageNumberFormat_ = QStringLiteral("Page %1 sur %2");
};
