#include "masterdata/goodslist_search.h"

#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>

// ---------------------------------------------------------------- list search

namespace {

// Appends UTF-8 text case-folded character by character, as a case-insensitive
// QString search compares characters: ASCII at once, the rest through QChar.
void appendFolded(QByteArray& out, QByteArrayView text)
{
    // Written through a pointer: a byte at a time through append() costs more than the folding.
    const qsizetype at = out.size();
    if (out.capacity() < at + text.size() * 2)
        out.reserve(std::max(out.capacity() * 2, at + text.size() * 2));
    out.resize(at + text.size() * 2);   // a folded character takes at most one byte more
    char* w = out.data() + at;
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const uchar b = *p;
        if (b < 0x80) {
            *w++ = char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
            ++p;
            continue;
        }
        const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (p + len > end || len == 1) {   // not UTF-8 as stored: kept byte for byte
            *w++ = char(b);
            ++p;
            continue;
        }
        char32_t c = len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (int i = 1; i < len; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        const char32_t f = QChar::toCaseFolded(c);
        if (f == c) {
            std::memcpy(w, p, size_t(len));
            w += len;
        } else if (f < 0x80) {
            *w++ = char(f);
        } else if (f < 0x800) {
            *w++ = char(0xC0 | (f >> 6));
            *w++ = char(0x80 | (f & 0x3F));
        } else if (f < 0x10000) {
            *w++ = char(0xE0 | (f >> 12));
            *w++ = char(0x80 | ((f >> 6) & 0x3F));
            *w++ = char(0x80 | (f & 0x3F));
        } else {
            *w++ = char(0xF0 | (f >> 18));
            *w++ = char(0x80 | ((f >> 12) & 0x3F));
            *w++ = char(0x80 | ((f >> 6) & 0x3F));
            *w++ = char(0x80 | (f & 0x3F));
        }
        p += len;
    }
    out.resize(w - out.constData());
}

} // namespace

QByteArray GoodsKeyIndex::foldKey(const QString& key)
{
    QByteArray out;
    appendFolded(out, key.toUtf8());
    return out.contains('\0') ? QByteArray() : out;
}

void GoodsKeyIndex::extend(const db::DataSet& q, const std::vector<int>& cols)
{
    const int from = rows();
    const int n = q.fetchedRows();
    if (n <= from && !m_offsets.empty())
        return;
    if (m_offsets.empty()) {
        m_offsets.reserve(size_t(q.rowCount()) + 1);
        m_texts.reserve(qsizetype(q.rowCount()) * 128);
    } else {
        m_offsets.pop_back();   // the end of the last row, pushed again below
    }
    QByteArrayView bytes;
    for (int r = from; r < n; ++r) {
        m_offsets.push_back(quint32(m_texts.size()));
        for (const int c : cols) {
            if (q.cellUtf8(r, c, bytes))
                appendFolded(m_texts, bytes);
            else
                appendFolded(m_texts, q.cellText(r, c).toUtf8());
            m_texts.append('\0');   // no key holds it: a key never spans two columns
        }
    }
    m_offsets.push_back(quint32(m_texts.size()));
}

bool GoodsKeyIndex::matches(int row, const QByteArray& foldedKey) const
{
    if (row < 0 || size_t(row) + 1 >= m_offsets.size())
        return false;
    const quint32 from = m_offsets[size_t(row)];
    return QByteArrayView(m_texts.constData() + from, qsizetype(m_offsets[size_t(row) + 1] - from)).contains(foldedKey);
}

// ---------------------------------------------------------------- footer stock total

namespace {

void lowerAscii(char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 'A' && p[i] <= 'Z')
            p[i] = char(p[i] - 'A' + 'a');
}

QByteArray lowerAscii(const QString& s)
{
    QByteArray b = s.toUtf8();
    lowerAscii(b.data(), b.size());
    return b;
}

// The summation of SQLite's sum() before its compensated one (3.43): integers
// exactly while they fit, else one double added up in order.
constexpr int kLastPlainSum = 3042999;

} // namespace

GoodsStockTotals::GoodsStockTotals() = default;
GoodsStockTotals::~GoodsStockTotals() = default;

void GoodsStockTotals::clear()
{
    m_loaded = false;
    m_usable = false;
    m_reading.reset();
    m_taken = 0;
    m_rows.clear();
    m_texts.clear();
}

void GoodsStockTotals::finish(bool usable)
{
    m_loaded = true;
    m_usable = usable;
    m_reading.reset();
    if (!usable) {
        m_rows.clear();
        m_texts.clear();
    }
}

bool GoodsStockTotals::prepare(int rows)
{
    if (m_loaded)
        return true;
    if (!m_reading) {
        if (sqlite3_libversion_number() > kLastPlainSum) {
            finish(false);
            return true;
        }
        // The same rows the footer's query reads, in the order a scan of the table meets them.
        m_reading = std::make_unique<db::DataSet>(&ADOConn(), QStringLiteral("GoodsStockTotals"));
        m_reading->setFetchOnDemand(true);
        // Every goods, the disabled ones left out here: a count of the whole table at the
        // opening is quick, one of the enabled goods reads every row.
        m_reading->setSql(QStringLiteral("select g_kc,gc_sn,g_jm,g_name,g_sn,gg_name,g_jy from jxc_goods order by id"));
        m_reading->open();
    }
    if (rows < 0)
        m_reading->fetchAll();
    else
        m_reading->fetchMore(rows);
    if (!take()) {
        finish(false);
        return true;
    }
    if (m_reading->fetchPending())
        return false;
    finish(true);
    return true;
}

// Takes in the goods read since; false when one holds what only the query reads right.
bool GoodsStockTotals::take()
{
    const db::DataSet& q = *m_reading;
    const int n = q.fetchedRows();
    QByteArrayView text;
    for (; m_taken < n; ++m_taken) {
        const int r = m_taken;
        // "g_jy=0": a stored zero only; a NULL or a text never equals it
        const QVariant jy = q.cell(r, 6);
        if (!((jy.typeId() == QMetaType::LongLong || jy.typeId() == QMetaType::Double) && jy.toDouble() == 0))
            continue;
        Row row;
        const QVariant kc = q.cell(r, 0);
        switch (kc.typeId()) {
        case QMetaType::LongLong:
            row.kind = Row::Int;
            row.i = kc.toLongLong();
            break;
        case QMetaType::Double:
            row.kind = Row::Real;
            row.d = kc.toDouble();
            break;
        default:
            if (!kc.isNull())
                return false;   // text in the stock column: the query converts it its own way
        }
        for (int col = 1; col <= 5; ++col) {
            if (!q.cellUtf8(r, col, text)) {
                if (!q.cell(r, col).isNull())
                    return false;   // a number in a text column: LIKE reads it through its own text form
                text = {};
            }
            const quint32 at = quint32(m_texts.size());
            if (col == 1) {
                row.classOff = at;
                row.classLen = quint32(text.size());
            } else if (col == 2) {
                row.textOff = at;
            }
            m_texts.append(text);
            lowerAscii(m_texts.data() + at, text.size());
            if (col >= 2)
                m_texts.append('\0');   // no key holds it: a key never spans two columns
            if (col == 5)
                row.textLen = quint32(m_texts.size()) - row.textOff;
        }
        m_rows.push_back(row);
    }
    return true;
}

std::optional<QString> GoodsStockTotals::total(const QString& key, const QString& classSn)
{
    // The class code is a LIKE prefix whose own wildcards would count; codes are digits.
    if (classSn.contains(QLatin1Char('%')) || classSn.contains(QLatin1Char('_')))
        return std::nullopt;
    const QByteArray k = lowerAscii(key);
    const QByteArray sn = lowerAscii(classSn);
    if (k.contains('\0') || sn.contains('\0'))
        return std::nullopt;
    prepare(-1);
    if (!m_usable)
        return std::nullopt;

    qint64 cnt = 0, iSum = 0;
    double rSum = 0;
    bool approx = false;
    const char* texts = m_texts.constData();
    for (const Row& r : m_rows) {
        if (r.kind == Row::Null)
            continue;
        if (!sn.isEmpty()
            && (r.classLen < quint32(sn.size()) || std::memcmp(texts + r.classOff, sn.constData(), size_t(sn.size())) != 0))
            continue;
        if (!k.isEmpty()
            && !QByteArrayView(texts + r.textOff, qsizetype(r.textLen)).contains(QByteArrayView(k)))
            continue;
        ++cnt;
        if (r.kind == Row::Int) {
            rSum += double(r.i);
            if (!approx && __builtin_add_overflow(iSum, r.i, &iSum))
                return std::nullopt;   // the query reports an overflow
        } else {
            rSum += r.d;
            approx = true;
        }
    }
    if (cnt == 0)
        return QStringLiteral("0");
    return approx ? db::valueToText(rSum) : db::valueToText(QVariant(iSum));
}
