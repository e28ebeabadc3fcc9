#pragma once

// A rich-text document made from logbook texts, printed to an A4 PDF with page numbers.

#include <QPageLayout>
#include <QTextDocument>

// Texts from a logbook enter the document escaped; should anything still name an image or a
// style sheet, the document loads nothing, neither from the disk nor from the network.
class PrintDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit PrintDocument(QObject* parent = nullptr);

    // Writes the document as an A4 PDF, "Page n sur N" at the foot of each page, atomically: the
    // file at `path` is the complete document or what it was before. `title` goes to the PDF's
    // properties. On failure, `error` (when given) holds the reason.
    bool writePdf(const QString& path, const QString& title, QString* error = nullptr,
                  QPageLayout::Orientation orientation = QPageLayout::Portrait);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
