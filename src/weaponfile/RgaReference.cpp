// SPDX-License-Identifier: GPL-3.0-or-later
// The offline reference: its file, its import and its search.
#include "RgaReference.h"

#include "RgaWords.h"
#include "WeaponFileText.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>

namespace Text = WeaponFileText;

namespace {

const QString kSchema = QStringLiteral(R"sql(
CREATE TABLE modeles (id INTEGER PRIMARY KEY, reference TEXT NOT NULL, famille TEXT, type TEXT,
                      marque TEXT, modele TEXT, fabricant TEXT, calibre TEXT, categorie TEXT,
                      formes TEXT);
CREATE VIRTUAL TABLE recherche USING fts5(reference, marque, modele, fabricant, calibre, formes,
                                          content = 'modeles', content_rowid = 'id',
                                          tokenize = 'unicode61 remove_diacritics 2');
CREATE TABLE infos (cle TEXT PRIMARY KEY, valeur TEXT);
)sql");

const QString kInsert = QStringLiteral(R"sql(
INSERT INTO modeles (reference, famille, type, marque, modele, fabricant, calibre, categorie, formes)
VALUES (:reference, :famille, :type, :marque, :modele, :fabricant, :calibre, :categorie, :formes)
)sql");

const QString kInfo = QStringLiteral("INSERT INTO infos (cle, valeur) VALUES (:cle, :valeur)");

const QString kReadInfo = QStringLiteral("SELECT cle, valeur FROM infos");

// Matches sorted by make, model and reference, the order of the keys: the full-text index gives
// the keys in that order, the table the rows, and the limit stops the reading early.
const QString kFind = QStringLiteral(R"sql(
SELECT m.reference, m.famille, m.type, m.marque, m.modele, m.fabricant, m.calibre, m.categorie
  FROM recherche JOIN modeles AS m ON m.id = recherche.rowid
 WHERE recherche MATCH :expression
 ORDER BY recherche.rowid
 LIMIT :limit
)sql");

// Eight bytes of a value from `from` on, the first in the highest byte, so that the numbers
// compare as the bytes do; zeros past the end.
quint64 prefix(QByteArrayView value, qsizetype from) {
    quint64 packed = 0;
    for (qsizetype i = from; i < from + 8; ++i)
        packed = (packed << 8) | (i < value.size() ? static_cast<unsigned char>(value[i]) : 0u);
    return packed;
}

// The lines' numbers in make, model and reference order. The lines stay in place: most
// comparisons are settled by the first sixteen bytes of the make and of the model kept beside
// each number, and only ties read the whole values.
std::vector<quint32> keyOrder(const std::vector<RgaReader::Line>& lines) {
    struct Key {
        quint64 make[2];
        quint64 model[2];
        quint32 line;
    };
    std::vector<Key> keys(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArrayView make = lines[i][RgaReader::Make];
        const QByteArrayView model = lines[i][RgaReader::Model];
        keys[i] = {{prefix(make, 0), prefix(make, 8)}, {prefix(model, 0), prefix(model, 8)}, quint32(i)};
    }
    const auto bytes = [](QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); };
    std::sort(keys.begin(), keys.end(), [&lines, &bytes](const Key& a, const Key& b) {
        if (a.make[0] != b.make[0])
            return a.make[0] < b.make[0];
        if (a.make[1] != b.make[1])
            return a.make[1] < b.make[1];
        if (a.model[0] != b.model[0])
            return a.model[0] < b.model[0];
        if (a.model[1] != b.model[1])
            return a.model[1] < b.model[1];
        for (int v : {RgaReader::Make, RgaReader::Model, RgaReader::Reference})
            if (const int c = bytes(lines[a.line][size_t(v)]).compare(bytes(lines[b.line][size_t(v)]));
                c != 0)
                return c < 0;
        return a.line < b.line;
    });
    std::vector<quint32> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].line;
    return order;
}

// The import's own connection: a new file, written in one transaction with one prepared insert.
class Writer {
public:
    explicit Writer(const QString& path) : insert_(connection_), transaction_(connection_) {
        // A connection never creates its file; an empty file is an empty database.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw DbError(file.errorString());
        file.close();
        connection_.open(path);
        // The file is thrown away whole when the import fails: no journal on the disk.
        connection_.execDirect(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;"));
        connection_.execDirect(kSchema);
        transaction_.start();
        insert_.setSql(kInsert);
    }

    void add(const RgaReader::Line& line) {
        static const char* const names[RgaReader::ValueCount] = {
            "reference", "famille", "type", "marque", "modele", "fabricant", "calibre", "categorie"};
        for (int i = 0; i < RgaReader::ValueCount; ++i)
            insert_.bindUtf8(names[i], line[size_t(i)]);
        // The other ways of writing the calibre, so that "9 x 19" finds a "9X19". An export
        // names a few hundred calibres for its many models: each is worked out once.
        const QByteArrayView calibre = line[RgaReader::Calibre];
        auto found = forms_.constFind(calibre.toByteArray());
        if (found == forms_.constEnd())
            found = forms_.insert(calibre.toByteArray(),
                                  RgaWords::extraForms(QString::fromUtf8(calibre)).toUtf8());
        insert_.bindUtf8("formes", *found);
        insert_.exec();
        insert_.reset();
    }

    void finish(const RgaReference::Info& info) {
        connection_.execDirect(QStringLiteral("INSERT INTO recherche (recherche) VALUES ('rebuild')"));
        Query query(connection_);
        query.setSql(kInfo);
        const std::pair<const char*, QString> rows[] = {{"date", info.exportDate.toString(Qt::ISODate)},
                                                        {"modeles", QString::number(info.models)},
                                                        {"source", info.source}};
        for (const auto& [key, value] : rows) {
            query.bindText("cle", QString::fromLatin1(key));
            query.bindText("valeur", value);
            query.exec();
            query.reset();
        }
        query.close();
        insert_.close();
        transaction_.commit();
    }

private:
    Connection connection_;
    Query insert_;
    Transaction transaction_;
    QHash<QByteArray, QByteArray> forms_;
};

// The export's bytes, read a piece at a time so that the window can show progress and be
// cancelled; a file larger than any export is refused before it is read, and a device or a pipe
// that goes on past that size is refused too.
RgaReference::ImportResult readExport(QFile& csv, QByteArray& bytes,
                                      const std::function<bool(int)>& progress) {
    using Failure = RgaReference::ImportResult::Failure;
    RgaReference::ImportResult result;
    const qint64 size = csv.size();
    const auto tooLarge = [&result](qint64 bytes) {
        result.failure = Failure::TooLarge;
        result.error =
            Text::RgaTooLarge.arg(bytes / (1024 * 1024)).arg(RgaReference::MaxExportSize / (1024 * 1024));
        return result;
    };
    if (size > RgaReference::MaxExportSize)
        return tooLarge(size);
    constexpr qint64 Piece = 4 * 1024 * 1024;
    bytes.reserve(qsizetype(size));
    for (;;) {
        const QByteArray piece = csv.read(Piece);
        if (piece.isEmpty()) {
            if (csv.error() != QFileDevice::NoError) {
                result.failure = Failure::Unreadable;
                result.error = Text::RgaUnreadable.arg(csv.errorString());
                return result;
            }
            break;
        }
        bytes += piece;
        if (bytes.size() > RgaReference::MaxExportSize)
            return tooLarge(bytes.size());
        if (progress && !progress(size > 0 ? int(std::min<qint64>(bytes.size(), size) * 10 / size) : 0)) {
            result.failure = Failure::Cancelled;
            return result;
        }
    }
    return result;
}

} // namespace

namespace RgaReference {

// A read-only connection to the reference and its one query.
class Reader {
public:
    explicit Reader(const QString& path) : query(connection) {
        if (!QFileInfo(path).isFile())
            return;
        try {
            connection.open(path, true);
        } catch (const DbError&) {
        }
    }

    bool isOpen() const { return connection.isOpen(); }

    Connection connection;
    Query query;
};

} // namespace RgaReference

namespace RgaReference {

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Carnetir/referentiel-rga.sqlite");
}

ImportResult import(const QString& csvPath, const QString& referencePath,
                    const std::function<bool(int)>& progress) {
    ImportResult result;
    if (!QFileInfo::exists(csvPath)) {
        result.failure = ImportResult::Failure::Missing;
        result.error = Text::RgaNoSuchFile.arg(QDir::toNativeSeparators(csvPath));
        return result;
    }
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        result.failure = ImportResult::Failure::Unreadable;
        result.error = Text::RgaUnreadable.arg(csv.errorString());
        return result;
    }
    QByteArray text;
    {
        QByteArray bytes;
        result = readExport(csv, bytes, progress);
        csv.close();
        if (result.failure != ImportResult::Failure::None)
            return result;
        text = RgaReader::toUtf8(bytes);
    }
    bool cancelled = false;

    if (!QDir().mkpath(QFileInfo(referencePath).absolutePath())) {
        result.error = Text::RgaCannotWrite.arg(QFileInfo(referencePath).absolutePath());
        return result;
    }
    const QString partial = referencePath + QStringLiteral(".import");
    QFile::remove(partial);
    RgaReader::Result read;
    try {
        Writer writer(partial);
        // Reading the file takes the first tenth, splitting it the next fifth, storing most of the
        // rest, the index the last tenth.
        const auto readProgress = [&progress, &cancelled](qint64 done, qint64 total) {
            if (progress && total > 0 && !progress(10 + int(done * 20 / total)))
                cancelled = true;
            return !cancelled;
        };
        read = RgaReader::read(text, readProgress);
        // Stored in the order the search shows them, make, model and reference: the search then
        // reads the first matches in key order and stops at its limit.
        const std::vector<quint32> order = cancelled ? std::vector<quint32>() : keyOrder(read.lines);
        const std::vector<RgaReader::Line>& lines = read.lines;
        for (size_t i = 0; i < order.size() && !cancelled; ++i) {
            writer.add(lines[order[i]]);
            if (progress && i % 4000 == 0 && !progress(30 + int(i * 60 / read.lines.size())))
                cancelled = true;
        }
        if (cancelled) {
            result.failure = ImportResult::Failure::Cancelled;
            result.error = Text::RgaCancelled;
        } else if (!read.ok) {
            result.failure = ImportResult::Failure::NotAnExport;
            result.error = read.error;
        } else if (read.lines.empty()) {
            result.failure = ImportResult::Failure::NotAnExport;
            result.error = Text::RgaNoModel;
        } else {
            result.info.present = true;
            result.info.models = int(read.lines.size());
            result.info.source = QFileInfo(csvPath).fileName();
            result.info.exportDate = RgaReader::exportDateOfName(result.info.source);
            if (!result.info.exportDate.isValid())
                result.info.exportDate = read.latestDate;
            writer.finish(result.info);
        }
    } catch (const DbError& error) {
        result.failure = ImportResult::Failure::CannotWrite;
        result.error = Text::RgaCannotWrite.arg(error.message());
    }
    if (!result.error.isEmpty()) {
        QFile::remove(partial);
        result.info = Info();
        return result;
    }
    // The complete file takes the old one's place in one step: a failure keeps the old one.
    if (!replaceFile(partial, referencePath)) {
        QFile::remove(partial);
        result.failure = ImportResult::Failure::CannotWrite;
        result.error = Text::RgaCannotWrite.arg(referencePath);
        result.info = Info();
        return result;
    }
    if (progress)
        progress(100);
    result.ok = true;
    result.skipped = read.skipped;
    return result;
}

Info info(const QString& path) {
    Info info;
    Reader reader(path);
    if (!reader.isOpen())
        return info;
    try {
        ReadGuard read{reader.query};
        reader.query.setSql(kReadInfo);
        for (reader.query.open(); !reader.query.eof(); reader.query.next()) {
            const QString key = reader.query.textAt(0);
            const QString value = reader.query.textAt(1);
            if (key == QLatin1String("date"))
                info.exportDate = QDate::fromString(value, Qt::ISODate);
            else if (key == QLatin1String("modeles"))
                info.models = value.toInt();
            else if (key == QLatin1String("source"))
                info.source = value;
        }
    } catch (const DbError&) {
        return Info(); // not a reference, or one that cannot be read
    }
    info.present = info.models > 0;
    return info;
}

QStringList categories(const QString& path) {
    QStringList list;
    Reader reader(path);
    if (!reader.isOpen())
        return list;
    try {
        ReadGuard read{reader.query};
        reader.query.setSql(QStringLiteral(
            "SELECT DISTINCT categorie FROM modeles WHERE categorie <> '' ORDER BY categorie"));
        for (reader.query.open(); !reader.query.eof(); reader.query.next())
            list << reader.query.textAt(0);
    } catch (const DbError&) {
        return QStringList();
    }
    return list;
}

QString matchExpression(const QString& text) {
    return RgaWords::matchExpression(text);
}

Search::Search(const QString& path) : reader_(std::make_unique<Reader>(path)) {}

Search::~Search() = default;

bool Search::isOpen() const {
    return reader_->isOpen();
}

Found Search::findRows(const QString& text, int limit) {
    Found found;
    const QString expression = matchExpression(text);
    if (!reader_->isOpen() || expression.isEmpty())
        return found;
    Query& query = reader_->query;
    ReadGuard read{query};
    query.setSql(kFind);
    query.bindText("expression", expression);
    query.bindInt("limit", limit);
    found.ends_.reserve(size_t(std::max(0, limit)) * RgaReader::ValueCount);
    // Some hundred bytes a model: one allocation for most searches.
    found.bytes_.reserve(qsizetype(std::min(limit, 1000)) * 128);
    for (query.open(); !query.eof(); query.next())
        for (int column = 0; column < RgaReader::ValueCount; ++column) {
            found.bytes_ += query.utf8At(column);
            found.ends_.push_back(int(found.bytes_.size()));
        }
    return found;
}

std::vector<RgaWeaponModel> Search::find(const QString& text, int limit) {
    const Found found = findRows(text, limit);
    std::vector<RgaWeaponModel> models;
    models.reserve(size_t(found.size()));
    for (int row = 0; row < found.size(); ++row)
        models.push_back(found.model(row));
    return models;
}

QString Found::value(int row, int column) const {
    const size_t at = size_t(row) * RgaReader::ValueCount + size_t(column);
    const int begin = at == 0 ? 0 : ends_[at - 1];
    return QString::fromUtf8(bytes_.constData() + begin, ends_[at] - begin);
}

RgaWeaponModel Found::model(int row) const {
    RgaWeaponModel m;
    QString* members[RgaReader::ValueCount] = {&m.reference, &m.famille,   &m.type,    &m.marque,
                                               &m.modele,    &m.fabricant, &m.calibre, &m.categorie};
    for (int column = 0; column < RgaReader::ValueCount; ++column)
        *members[column] = value(row, column);
    return m;
}

} // namespace RgaReference
