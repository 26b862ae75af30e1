#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace db { class DataSet; }

// The goods list searches tens of thousands of goods on every key stroke. These
// keep what a search reads, made once per opening of the list instead of per key.

// The searched columns of every row of the list, case-folded once.
class GoodsKeyIndex {
public:
    void clear() { m_rows.clear(); }
    bool built() const { return !m_rows.empty(); }
    void build(const db::DataSet& q, const std::vector<int>& cols);
    // Whether one of the row's columns contains the key, case ignored as
    // QString::contains(key, Qt::CaseInsensitive) ignores it. key: fold()ed.
    bool matches(int row, const QString& foldedKey) const;
    static QString fold(const QString& text);
    // A key holding the separator cannot be sought in the joined texts.
    static bool canSeek(const QString& foldedKey) { return !foldedKey.contains(separator()); }

private:
    static QChar separator() { return QChar(0xFFFF); }
    std::vector<QString> m_rows;   // the row's folded columns joined by the separator
};

// The footer's stock total of enabled goods, summed in memory over one reading of
// the goods table instead of a query that scans the table per key stroke. It follows
// the query it stands for: the code, name, short code and author compared as LIKE
// compares (ASCII letters in either case, any other character as it is), the class
// code as a prefix, the stock summed in the table's order as the library sums it.
class GoodsStockTotals {
public:
    void clear() { m_loaded = false; m_rows.clear(); m_texts.clear(); }
    bool loaded() const { return m_loaded && m_usable; }
    // The total as the query would give it, or nothing when only the query can say.
    std::optional<QString> total(const QString& key, const QString& classSn);

private:
    bool load();
    struct Row {
        enum Kind : quint8 { Null, Int, Real } kind = Null;
        qint64 i = 0;
        double d = 0;
        quint32 textOff = 0, textLen = 0;   // searched texts, ASCII lower-cased, NUL-separated
        quint32 classOff = 0, classLen = 0; // class code, ASCII lower-cased
    };
    bool m_loaded = false;
    bool m_usable = false;
    std::vector<Row> m_rows;
    QByteArray m_texts;
};
