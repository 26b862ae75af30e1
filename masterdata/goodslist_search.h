#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db { class DataSet; }

// The goods list searches tens of thousands of goods on every key stroke. These
// keep what a search reads, made once per opening of the list instead of per key.

// The searched columns of the rows of the list read so far, case-folded once and kept
// as UTF-8 (a substring of valid UTF-8 text is a substring of its characters). It grows
// as the list reads its rows.
class GoodsKeyIndex {
public:
    void clear() { m_offsets.clear(); m_texts.clear(); }
    int rows() const { return m_offsets.empty() ? 0 : int(m_offsets.size()) - 1; }
    // Takes in the rows the list has read since (never reads more of it).
    void extend(const db::DataSet& q, const std::vector<int>& cols);
    // Whether one of the row's columns contains the key, case ignored as
    // QString::contains(key, Qt::CaseInsensitive) ignores it; false for a row not
    // taken in yet. key: foldKey()ed.
    bool matches(int row, const QByteArray& foldedKey) const;
    // The key folded as the texts are; empty when it cannot be sought this way
    // (it holds the character that separates the columns).
    static QByteArray foldKey(const QString& key);

private:
    std::vector<quint32> m_offsets;   // row r: m_texts[m_offsets[r], m_offsets[r + 1])
    QByteArray m_texts;               // the row's folded columns, each ended by a NUL
};

// The footer's stock total of enabled goods, summed in memory over one reading of
// the goods table instead of a query that scans the table per key stroke. It follows
// the query it stands for: the code, name, short code and author compared as LIKE
// compares (ASCII letters in either case, any other character as it is), the class
// code as a prefix, the stock summed in the table's order as the library sums it.
class GoodsStockTotals {
public:
    GoodsStockTotals();
    ~GoodsStockTotals();
    void clear();
    bool loaded() const { return m_loaded && m_usable; }
    // The total as the query would give it, or nothing when only the query can say.
    // Reads what is left of the goods first.
    std::optional<QString> total(const QString& key, const QString& classSn);
    // Reads up to rows more of the goods (while idle, a few milliseconds at a time,
    // rather than all at the first total); true once they are all read. The goods
    // read in steps are one snapshot of the table, as a list read on demand is.
    bool prepare(int rows);

private:
    bool take();
    void finish(bool usable);
    struct Row {
        enum Kind : quint8 { Null, Int, Real } kind = Null;
        qint64 i = 0;
        double d = 0;
        quint32 textOff = 0, textLen = 0;   // searched texts, ASCII lower-cased, NUL-separated
        quint32 classOff = 0, classLen = 0; // class code, ASCII lower-cased
    };
    bool m_loaded = false;
    bool m_usable = false;
    std::unique_ptr<db::DataSet> m_reading;   // the goods being read
    int m_taken = 0;                          // rows of it taken in
    std::vector<Row> m_rows;
    QByteArray m_texts;
};
