// SPDX-License-Identifier: GPL-3.0-or-later
// Drawings rewritten so that drawing them loads nothing from outside.
#include "SvgSafety.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A link within the drawing ("#id"), or a bitmap given inline.
bool isSafeLink(QStringView value) {
    // Spaces around the value are ignored; a link within the drawing is always kept.
    const QStringView link = value.trimmed();
    if (link.startsWith(QLatin1Char('#')))
        return true;
    // Anything else that is not a data link names a file or an address, and is refused.
    if (!link.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    const qsizetype comma = link.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // The header is what lies between "data:" (5 characters) and the first comma; it decides how
    // the rest is decoded.
    const QStringView header = link.mid(5, comma - 5);
    const QByteArray payload = link.mid(comma + 1).toLatin1();
    const QByteArray bytes = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                                 ? QByteArray::fromBase64(payload)
                                 : QByteArray::fromPercentEncoding(payload);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The decoded bytes must be a picture format Qt recognises, and not a drawing, which could
    // carry links of its own. Example: a base64 payload decoding to PNG bytes is kept, while an
    // inline SVG is refused.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return !format.isEmpty() && !SvgSafety::isDrawing(format);
}

// "url(#id)" only: any other url names something outside.
bool hasOutsideUrl(QStringView value) {
    // Captures the target inside each url(…), past optional spaces and one quote; any target not
    // starting with # counts as outside. An @import is refused whatever follows it.
    static const QRegularExpression url(QStringLiteral("url\\s*\\(\\s*['\"]?\\s*([^'\")\\s]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = url.globalMatch(value.toString());
    while (it.hasNext())
        if (!it.next().captured(1).startsWith(QLatin1Char('#')))
            return true;
    return value.contains(QLatin1String("@import"), Qt::CaseInsensitive);
}

// Only the local name is compared, so xlink:href is judged like href: it keeps safe links only.
bool isKept(const QXmlStreamAttribute& attribute) {
    if (attribute.name() == QLatin1String("href"))
        return isSafeLink(attribute.value());
    // xml:base would make the links that stay relative to somewhere else.
    if (attribute.name() == QLatin1String("base"))
        return false;
    // Every other attribute, style included, is dropped when it holds an outside url.
    return !hasOutsideUrl(attribute.value());
}

} // namespace

namespace SvgSafety {

bool isDrawing(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// Streams the document through, copying elements and text, dropping attributes that fetch, and
// dropping style text that fetches. The doctype with its entities, processing instructions and
// comments are never written.
QByteArray selfContained(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    bool inStyle = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            // Names written as they were, prefixes and declarations included.
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations())
                writer.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                            : QString(QStringLiteral("xmlns:") + ns.prefix()),
                                      ns.namespaceUri().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                if (isKept(attribute))
                    writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            // Only text directly inside a style element is checked as a style sheet; any end tag
            // clears the flag.
            inStyle = reader.name() == QLatin1String("style");
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            inStyle = false;
            break;
        case QXmlStreamReader::Characters:
            // A style sheet that fetches anything is left out whole.
            if (!(inStyle && hasOutsideUrl(reader.text()))) {
                if (reader.isCDATA())
                    writer.writeCDATA(reader.text().toString());
                else
                    writer.writeCharacters(reader.text().toString());
            }
            break;
        default:
            // The document type and its entities, processing instructions (style sheets), comments.
            break;
        }
    }
    // Malformed XML gives empty bytes rather than a partial drawing, and thumbnail() takes empty
    // bytes as no picture.
    if (reader.hasError())
        return QByteArray();
    return out;
}

} // namespace SvgSafety
