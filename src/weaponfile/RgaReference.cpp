// SPDX-License-Identifier: GPL-3.0-or-later
// The offline reference: its file, its import and its search.
#include "RgaReference.h"

#include "WeaponFileText.h"
#include "data/Database.h"
#include "data/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

namespace Text = WeaponFileText;

namespace {

const char* const kSchema = R"sql(
CREATE TABLE modeles (id INTEGER PRIMARY KEY, reference TEXT NOT NULL, famille TEXT, type TEXT,
                      marque TEXT, modele TEXT, fabricant TEXT, calibre TEXT, categorie TEXT);
CREATE VIRTUAL TABLE recherche USING fts5(reference, marque, modele, fabricant, calibre,
                                          content = 'modeles', content_rowid = 'id',
                                          tokenize = 'unicode61 remove_diacritics 2');
CREATE TABLE infos (cle TEXT PRIMARY KEY, valeur TEXT);
)sql";

const char* const kInsert = R"sql(
INSERT INTO modeles (reference, famille, type, marque, modele, fabricant, calibre, categorie)
VALUES (:reference, :famille, :type, :marque, :modele, :fabricant, :calibre, :categorie)
)sql";

const char* const kInfo = "INSERT INTO infos (cle, valeur) VALUES (:cle, :valeur)";

const char* const kReadInfo = "SELECT cle, valeur FROM infos";

// Matches sorted by make, model and reference, the order of the keys: the full-text index gives
// the keys in that order, the table the rows, and the limit stops the reading early.
const char* const kFind = R"sql(
SELECT m.reference, m.famille, m.type, m.marque, m.modele, m.fabricant, m.calibre, m.categorie
  FROM recherche JOIN modeles AS m ON m.id = recherche.rowid
 WHERE recherche MATCH :expression
 ORDER BY recherche.rowid
 LIMIT :limit
)sql";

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
    explicit Writer(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            fail();
        run("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        run(kSchema);
        run("BEGIN");
        if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Writer() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The line's bytes stay where they are until the statement is reset.
    void add(const RgaReader::Line& line) {
        for (int i = 0; i < RgaReader::ValueCount; ++i)
            sqlite3_bind_text(insert_, i + 1, line[size_t(i)].data(), int(line[size_t(i)].size()),
                              SQLITE_STATIC);
        if (sqlite3_step(insert_) != SQLITE_DONE)
            fail();
        sqlite3_reset(insert_);
    }

    void finish(const RgaReference::Info& info) {
        run("INSERT INTO recherche (recherche) VALUES ('rebuild')");
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, kInfo, -1, &stmt, nullptr) != SQLITE_OK)
            fail();
        const std::pair<const char*, QString> rows[] = {{"date", info.exportDate.toString(Qt::ISODate)},
                                                        {"modeles", QString::number(info.models)},
                                                        {"source", info.source}};
        for (const auto& [key, value] : rows) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) {
                sqlite3_finalize(stmt);
                fail();
            }
        }
        sqlite3_finalize(stmt);
        run("COMMIT");
    }

private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() {
        throw DbError(db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("SQLite"));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace

namespace RgaReference {

// A read-only connection to the reference. The reference is no logbook: it has a full-text
// index, whose own statements SQLite finalizes as the connection closes, so it is closed by
// sqlite3_close alone once our statements are done.
class Reader {
public:
    explicit Reader(const QString& path) {
        if (!QFileInfo(path).isFile())
            return;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Reader() { sqlite3_close(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // A statement to finalize after use; null when it cannot be prepared (not a reference).
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return stmt;
    }
    static QString text(sqlite3_stmt* stmt, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    }

private:
    sqlite3* db_ = nullptr;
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
    sqlite3_stmt* stmt = reader.prepare(kReadInfo);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const QLatin1String key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const QString value = Reader::text(stmt, 1);
        if (key == QLatin1String("date"))
            info.exportDate = QDate::fromString(value, Qt::ISODate);
        else if (key == QLatin1String("modeles"))
            info.models = value.toInt();
        else if (key == QLatin1String("source"))
            info.source = value;
    }
    sqlite3_finalize(stmt);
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

std::vector<RgaModel> Search::find(const QString& text, int limit) {
    std::vector<RgaModel> models;
    const QString expression = matchExpression(text);
    if (!reader_->isOpen() || expression.isEmpty())
        return models;
    sqlite3_stmt* stmt = reader_->prepare(kFind);
    if (!stmt)
        return models;
    const QByteArray utf8 = expression.toUtf8();
    sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":expression"), utf8.constData(),
                      int(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":limit"), limit);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        RgaModel m;
        m.reference = Reader::text(stmt, 0);
        m.famille = Reader::text(stmt, 1);
        m.type = Reader::text(stmt, 2);
        m.marque = Reader::text(stmt, 3);
        m.modele = Reader::text(stmt, 4);
        m.fabricant = Reader::text(stmt, 5);
        m.calibre = Reader::text(stmt, 6);
        m.categorie = Reader::text(stmt, 7);
        models.push_back(m);
    }
    sqlite3_finalize(stmt);
    return models;
}

} // namespace RgaReference
