#include "masterdata/goodslist_search.h"

#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <cstring>
#include <limits>
#include <sqlite3.h>

// ---------------------------------------------------------------- list search

QString GoodsKeyIndex::fold(const QString& text)
{
    // Character by character, as a case-insensitive QString search compares them.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar(QChar::highSurrogate(f)));
            out.append(QChar(QChar::lowSurrogate(f)));
        } else {
            out.append(QChar(char16_t(f)));
        }
    }
    return out;
}

void GoodsKeyIndex::build(const db::DataSet& q, const std::vector<int>& cols)
{
    m_rows.clear();
    const int n = q.rowCount();
    m_rows.reserve(size_t(n));
    QString joined;
    for (int r = 0; r < n; ++r) {
        joined.clear();
        for (const int c : cols) {
            joined += q.cellText(r, c);
            joined += separator();
        }
        m_rows.push_back(fold(joined));
    }
    if (m_rows.empty())
        m_rows.emplace_back();   // built, with nothing to find
}

bool GoodsKeyIndex::matches(int row, const QString& foldedKey) const
{
    return row >= 0 && size_t(row) < m_rows.size() && m_rows[size_t(row)].contains(foldedKey);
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

bool GoodsStockTotals::load()
{
    m_loaded = true;
    m_usable = false;
    m_rows.clear();
    m_texts.clear();
    if (sqlite3_libversion_number() > kLastPlainSum)
        return false;
    db::Database& c = ADOConn();
    // The same rows the footer's query reads, in the order a scan of the table meets them.
    sqlite3_stmt* st = c.prepareCached(QStringLiteral(
        "select g_kc,gc_sn,g_jm,g_name,g_sn,gg_name from jxc_goods where g_jy=0 order by id"));
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            row.kind = Row::Int;
            row.i = sqlite3_column_int64(st, 0);
            break;
        case SQLITE_FLOAT:
            row.kind = Row::Real;
            row.d = sqlite3_column_double(st, 0);
            break;
        default:
            return false;   // text in the stock column: the query converts it its own way
        }
        for (int col = 1; col <= 5; ++col) {
            const int type = sqlite3_column_type(st, col);
            if (type != SQLITE_NULL && type != SQLITE_TEXT)
                return false;   // a number in a text column: LIKE reads it through its own text form
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            const int len = sqlite3_column_bytes(st, col);
            if (col == 1) {
                row.classOff = quint32(m_texts.size());
                row.classLen = quint32(len);
            } else if (col == 2) {
                row.textOff = quint32(m_texts.size());
            }
            if (len > 0)
                m_texts.append(p, len);
            if (col >= 2)
                m_texts.append('\0');
            if (col == 5)
                row.textLen = quint32(m_texts.size()) - row.textOff;
        }
        m_rows.push_back(row);
    }
    c.check(rc);
    lowerAscii(m_texts.data(), m_texts.size());
    m_usable = true;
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
    if (!m_loaded)
        load();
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
