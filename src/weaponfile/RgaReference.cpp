// SPDX-License-Identifier: GPL-3.0-or-later
// The offline reference: its file, its import and its search.
#include "RgaReference.h"

#include "WeaponFileText.h"
#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>

namespace Text = WeaponFileText;

namespace {

const QString kSchema = QStringLiteral(R"sql(
CREATE TABLE modeles (id INTEGER PRIMARY KEY, reference TEXT NOT NULL, famille TEXT, type TEXT,
                      marque TEXT, modele TEXT, fabricant TEXT, calibre TEXT, categorie TEXT);
CREATE VIRTUAL TABLE recherche USING fts5(reference, marque, modele, fabricant, calibre,
                                          content = 'modeles', content_rowid = 'id',
                                          tokenize = 'unicode61 remove_diacritics 2');
CREATE TABLE infos (cle TEXT PRIMARY KEY, valeur TEXT);
)sql");

const QString kInsert = QStringLiteral(R"sql(
INSERT INTO modeles (reference, famille, type, marque, modele, fabricant, calibre, categorie)
VALUES (:reference, :famille, :type, :marque, :modele, :fabricant, :calibre, :categorie)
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
};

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
                    const std::function<void(int)>& progress) {
    ImportResult result;
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        result.error = Text::RgaUnreadable.arg(csv.errorString());
        return result;
    }
    const QByteArray text = RgaReader::toUtf8(csv.readAll());
    csv.close();

    if (!QDir().mkpath(QFileInfo(referencePath).absolutePath())) {
        result.error = Text::RgaCannotWrite.arg(QFileInfo(referencePath).absolutePath());
        return result;
    }
    const QString partial = referencePath + QStringLiteral(".import");
    QFile::remove(partial);
    RgaReader::Result read;
    try {
        Writer writer(partial);
        // Reading takes the first third, storing most of the rest, the index the last tenth.
        const auto readProgress = [&progress](qint64 done, qint64 total) {
            if (progress && total > 0)
                progress(int(done * 30 / total));
        };
        read = RgaReader::read(text, readProgress);
        // Stored in the order the search shows them, make, model and reference: the search then
        // reads the first matches in key order and stops at its limit.
        const std::vector<quint32> order = keyOrder(read.lines);
        const std::vector<RgaReader::Line>& lines = read.lines;
        for (size_t i = 0; i < order.size(); ++i) {
            writer.add(lines[order[i]]);
            if (progress && i % 4000 == 0)
                progress(30 + int(i * 60 / read.lines.size()));
        }
        if (!read.ok) {
            result.error = read.error;
        } else if (read.lines.empty()) {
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

QString matchExpression(const QString& text) {
    QStringList words;
    QString word;
    const auto flush = [&words, &word] {
        if (!word.isEmpty())
            words << QLatin1Char('"') + word + QStringLiteral("\"*");
        word.clear();
    };
    // The index splits on whatever is not a letter or a digit; so do we, so that no quote or
    // operator of the query language is ever typed into it.
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            word += c;
        else
            flush();
    }
    flush();
    return words.join(QLatin1Char(' '));
}

Search::Search(const QString& path) : reader_(std::make_unique<Reader>(path)) {}

Search::~Search() = default;

bool Search::isOpen() const {
    return reader_->isOpen();
}

std::vector<RgaWeaponModel> Search::find(const QString& text, int limit) {
    std::vector<RgaWeaponModel> models;
    const QString expression = matchExpression(text);
    if (!reader_->isOpen() || expression.isEmpty())
        return models;
    Query& query = reader_->query;
    ReadGuard read{query};
    query.setSql(kFind);
    query.bindText("expression", expression);
    query.bindInt("limit", limit);
    for (query.open(); !query.eof(); query.next()) {
        RgaWeaponModel& m = models.emplace_back();
        m.reference = query.textAt(0);
        m.famille = query.textAt(1);
        m.type = query.textAt(2);
        m.marque = query.textAt(3);
        m.modele = query.textAt(4);
        m.fabricant = query.textAt(5);
        m.calibre = query.textAt(6);
        m.categorie = query.textAt(7);
    }
    return models;
}

} // namespace RgaReference
