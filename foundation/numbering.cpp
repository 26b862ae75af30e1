/*
 * Works out the next code or document number by reading the largest one stored and adding one,
 * with a fixed first value when there is none. getNewDjhByDate is the centre for document numbers:
 * getNewDjh, getNewDjhPastDrafts and fixDupDjh all go through it, and it skips numbers that
 * registered entry boxes show on screen. The list of those boxes and the one box set aside are
 * kept here for the life of the program. isDjhUsed and fixDupDjh deal with numbers that were
 * stored twice all the same.
 */
#include "foundation/numbering.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ui/baseform.h"

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// An empty text fails the conversion and throws as well, so callers test for "no code yet" before
// they come here.
qint64 toInteger(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

// A code past its last value would be handed out twice (or break its fixed width).
[[noreturn]] void exhausted(const QString& what)
{
    throw db::DbError(QStringLiteral("编号已用完：") + what);
}

// The dataset passed in decides where the table is looked up; that is the one difference between
// getNewSn and getNewZtSn.
QString maxOn(db::DataSet& q, const QString& table, const QString& column)
{
    return getQueryValue(q, QStringLiteral("select max(") + column + QStringLiteral(") as sn from ") + table);
}

// A maximum of 100057 gives 100058; the empty text has to be caught first because toInteger would
// throw on it.
QString nextSn(const QString& maxCode)
{
    if (maxCode.isEmpty())
        return QStringLiteral("100001");
    return QString::number(toInteger(maxCode) + 1);
}

// Finds the largest value that begins with the stem, for example among all numbers like XS160305%.
// Names cannot be bound as parameters, so table and column are joined into the statement and only
// the stem is bound.
QString maxLike(const QString& table, const QString& column, const QString& stem)
{
    return getSqlValue(QStringLiteral("select max(") + column + QStringLiteral(") as sn from ") + table +
                           QStringLiteral(" where ") + column + QStringLiteral(" like ?"),
                       {{QString(), stem + QLatin1Char('%')}});
}

bool found(const QString& table, const QString& column, const QString& djh)
{
    return !getSqlValue(QStringLiteral("select ") + column + QStringLiteral(" as sn from ") + table +
                            QStringLiteral(" where ") + column + QStringLiteral("=?"),
                        {{QString(), djh}})
                .isEmpty();
}

// Describes one document kind for fixDupDjh: the header table with its number, status and date
// columns, then the line table with its number column. The texts go into SQL as they are, so they
// must match the database.
struct DocTables {
    const char* kind;
    const char* header;
    const char* number;
    const char* status;
    const char* date;
    const char* lines;
    const char* lineNumber;
};

// The kind is also the prefix of the new numbers that fixDupDjh asks for.
constexpr DocTables kDocTables[] = {
    {"CJ", "jxc_jhd", "j_sn", "j_status", "j_jhrq", "jxc_jhsp", "j_sn"},
    {"CT", "jxc_thd", "gl_djh", "th_status", "th_thrq", "jxc_thsp", "gl_djh"},
    {"XS", "jxc_lsxsd", "gl_djh", "ls_status", "ls_xsrq", "jxc_lsxssp", "gl_djh"},
    {"XT", "jxc_xsthd", "gl_djh", "th_status", "th_xsrq", "jxc_xsthsp", "gl_djh"},
};

// A QPointer turns null when its widget is destroyed, so a box that is gone leaves an empty entry
// here and not a dangling pointer.
QList<QPointer<QWidget>>& shownNumberBoxes()
{
    static QList<QPointer<QWidget>> boxes;
    return boxes;
}

// Returned by reference so that OwnNumberAside can replace and restore it. One box at most is
// aside at a time; null means none.
const QWidget*& numberBoxAside()
{
    static const QWidget* aside = nullptr;
    return aside;
}

// Shown: opened by its opener (a kept window is only hidden when it closes).
bool onScreen(const QWidget* w)
{
    const QWidget* top = w->window();
    // A BaseForm that reports itself as showing counts at once; in every other case the visibility
    // of the top window decides.
    if (const auto* form = qobject_cast<const ui::BaseForm*>(top); form && form->isShowing())
        return true;
    return top->isVisible();
}

} // namespace

void showsDocNumber(QWidget* numberBox)
{
    auto& boxes = shownNumberBoxes();
    // Entries of destroyed boxes go first, so the list does not grow with every window opened and
    // closed. A box handed in twice is kept once.
    boxes.removeAll(QPointer<QWidget>());
    if (!boxes.contains(numberBox))
        boxes.append(numberBox);
}

// The box that was aside before is remembered, so these objects can nest. They must end in reverse
// order of creation, as local variables do, or the wrong box would be put back.
OwnNumberAside::OwnNumberAside(const QWidget* numberBox) : m_previous(numberBoxAside()) { numberBoxAside() = numberBox; }

OwnNumberAside::~OwnNumberAside() { numberBoxAside() = m_previous; }

bool isDocNumberShown(const QString& djh)
{
    for (const QPointer<QWidget>& box : shownNumberBoxes()) {
        // The text is read through the Qt property because QLabel and QLineEdit share no text()
        // method. Only the box's text is trimmed, so djh must come without surrounding blanks.
        if (box && box != numberBoxAside() && onScreen(box) && box->property("text").toString().trimmed() == djh)
            return true;
    }
    return false;
}

QString getNewSn(const QString& table, const QString& column) { return nextSn(maxOn(DM().QueryTmp, table, column)); }

QString getNewZtSn(const QString& table, const QString& column)
{
    return nextSn(maxOn(DM().QueryTmpZT, table, column));
}

QString getNewDjh(const QString& table, const QString& column, const QString& prefix)
{
    return getNewDjhByDate(table, column, prefix, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// Joins the prefix and yyMMdd into a stem, finds the largest stored number with that stem and
// counts on from its serial. With prefix XS, date 2016-03-05 and a stored XS16030510007, the stem
// is XS160305, the serial read is 10007 and the result is XS16030510008, unless that one is on
// screen. The fixed positions used below fit a two-letter prefix.
QString getNewDjhByDate(const QString& table, const QString& column, const QString& prefix, const QString& dateText)
{
    QDate date = QDate::fromString(dateText.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // The second pattern takes months and days without a leading zero, such as 2016-3-5.
    if (!date.isValid())
        date = QDate::fromString(dateText.trimmed(), QStringLiteral("yyyy-M-d"));
    if (!date.isValid())
        throw db::DbError(QStringLiteral("'%1' is not a valid date").arg(dateText));
    const QString stem = prefix + date.toString(QStringLiteral("yyMMdd"));

    QString best = maxLike(table, column, stem);
    // Point-of-sale rows and money registrations share these prefixes.
    QStringList further;
    if (prefix == QLatin1String("XS"))
        further = {QStringLiteral("jxc_posxssp"), QStringLiteral("jxc_lsxssptemp")};
    else if (prefix == QLatin1String("XT"))
        further = {QStringLiteral("jxc_posthsp")};
    else if (prefix == QLatin1String("YF") || prefix == QLatin1String("FK") || prefix == QLatin1String("YS") ||
             prefix == QLatin1String("SK"))
        further = {QStringLiteral("jxc_ysyfk_dj")};
    // An empty text sorts before every number, so best may still be empty here. Comparing as text
    // works because all candidates share the stem.
    for (const auto& t : further) {
        const QString other = maxLike(t, QStringLiteral("gl_djh"), stem);
        if (other > best)
            best = other;
    }

    qint64 serial = 10000;   // nothing yet, or a shorter number typed by hand
    // Eight characters of stem and five of serial make 13. The lower bound lifts a serial such as
    // 00042 to 10000, so that the result keeps its five digits.
    if (best.size() > 12)
        serial = qMax<qint64>(toInteger(best.mid(8, 5)), 10000);
    // A number an entry tab shows is the document being entered there.
    do {
        // Tested on every turn, since stepping over shown numbers can also reach the end; 99999 is
        // the last serial given out.
        if (serial >= 99999)
            exhausted(stem);
        ++serial;
    } while (isDocNumberShown(stem + QString::number(serial)));
    return stem + QString::number(serial);
}

QString getNewDjhPastDrafts(const QString& header, const QString& headerColumn, const QString& lines,
                            const QString& lineColumn, const QString& prefix, const QString& dateText)
{
    // Both results have the same stem and a five-digit serial, so the greater text is the greater
    // number: XS16030510004 from the headers and XS16030510009 from the lines give the second.
    return qMax(getNewDjhByDate(header, headerColumn, prefix, dateText), getNewDjhByDate(lines, lineColumn, prefix, dateText));
}

bool isDjhUsed(const QString& table, const QString& column, const QString& djh)
{
    if (found(table, column, djh)) {
        // The number is in the table, but a row of the current operator under it means it is
        // theirs, so the hit alone does not count as used.
        const QString mine = getSqlValue(QStringLiteral("select ") + column + QStringLiteral(" as sn from ") + table +
                                             QStringLiteral(" where ") + column + QStringLiteral("=? and a_name=?"),
                                         {{QString(), djh}, {QString(), loginAName}});
        if (mine.isEmpty())
            return true;
    }
    // Also reached when the row found above is the operator's own. These tables are searched
    // without regard to who wrote the row.
    if (djh.startsWith(QLatin1String("XS")))
        return found(QStringLiteral("jxc_lsxssptemp"), QStringLiteral("gl_djh"), djh) ||
               found(QStringLiteral("jxc_posxssp"), QStringLiteral("gl_djh"), djh);
    if (djh.startsWith(QLatin1String("XT")))
        return found(QStringLiteral("jxc_posthsp"), QStringLiteral("gl_djh"), djh);
    return false;
}

// An audited header (status 1) keeps the number; without one, the first operator in a_name order
// keeps it. With pending headers of A, B and C and none audited, A keeps the number while B and C
// get new ones. An unknown kind, or a number with exactly one header, changes nothing.
void fixDupDjh(const QString& djh, const QString& kind)
{
    const DocTables* t = nullptr;
    for (const auto& d : kDocTables) {
        if (kind == QLatin1String(d.kind))
            t = &d;
    }
    if (!t)
        return;
    const QString header = QLatin1String(t->header);
    const QString number = QLatin1String(t->number);
    const QString status = QLatin1String(t->status);
    const Params num{{QString(), djh}};

    const QString count =
        getSqlValue(QStringLiteral("select count(*) from ") + header + QStringLiteral(" where ") + number + QStringLiteral("=?"), num);
    if (count == QLatin1String("1"))
        return;

    // Opened before the first delete so that all header and line changes belong together; every
    // path that ends normally from here on has to commit.
    db::Transaction tr(ADOConn());
    bool taken = false;
    const QString auditor = getSqlValue(QStringLiteral("select a_name from ") + header + QStringLiteral(" where ") + number +
                                            QStringLiteral("=? and ") + status + QStringLiteral("=1 order by id desc limit 1"),
                                        num);
    // The operator of the latest audited header already holds the number, so their own pending
    // headers under it are deleted and not renumbered.
    if (!auditor.isEmpty()) {
        execSql(QStringLiteral("delete from ") + header + QStringLiteral(" where ") + number + QStringLiteral("=? and ") + status +
                    QStringLiteral("=0 and a_name=?"),
                {{QString(), djh}, {QString(), auditor}});
        const QString left = getSqlValue(QStringLiteral("select count(*) from ") + header + QStringLiteral(" where ") + number +
                                             QStringLiteral("=? and ") + status + QStringLiteral("=0"),
                                         num);
        if (left == QLatin1String("0")) {
            tr.commit();
            return;
        }
        // The audited document owns the number, so the loop below must renumber every pending
        // operator, the first one included.
        taken = true;
    }

    // A query of its own: the numbering below runs on the scratch queries.
    db::DataSet groups(&ADOConn());
    // Gives one row per operator; rid is the lowest id, which is the header that survives for an
    // operator who is renumbered.
    groups.setSql(QStringLiteral("select a_name,min(id) as rid from ") + header + QStringLiteral(" where ") + number +
                  QStringLiteral("=? and ") + status + QStringLiteral("=0 group by a_name order by a_name"));
    groups.addParam(djh);
    groups.open();
    for (groups.first(); !groups.eof(); groups.next()) {
        if (!taken) {
            taken = true;   // this operator keeps the number
            continue;
        }
        const QString op = groups.fieldByName(QStringLiteral("a_name")).asString();
        const QString rid = groups.fieldByName(QStringLiteral("rid")).asString();
        // getNewDjhByDate accepts a bare date only, so a time of day is cut off: 2016-03-05
        // 12:30:00 becomes 2016-03-05.
        const QString date = getSqlValue(QStringLiteral("select ") + QLatin1String(t->date) + QStringLiteral(" from ") + header +
                                             QStringLiteral(" where id=?"),
                                         {{QString(), rid}})
                                 .left(10);
        const QString lines = QLatin1String(t->lines);
        const QString lineNumber = QLatin1String(t->lineNumber);
        // Numbered against the lines; a header left without lines must not hand
        // its number to the next operator as well.
        QString fresh = getNewDjhByDate(lines, lineNumber, kind, date);
        const QString byHeader = getNewDjhByDate(header, number, kind, date);
        if (byHeader > fresh)
            fresh = byHeader;
        // Written before the next turn of the loop, so that the next operator's maximum already
        // counts this number and no two operators receive the same one.
        execSql(QStringLiteral("update ") + header + QStringLiteral(" set ") + number + QStringLiteral("=? where id=?"),
                {{QString(), fresh}, {QString(), rid}});
        // Lines are matched by the old number and the operator, which leaves the lines of whoever
        // keeps the number untouched.
        execSql(QStringLiteral("update ") + lines + QStringLiteral(" set ") + lineNumber + QStringLiteral("=? where ") + lineNumber +
                    QStringLiteral("=? and a_name=?"),
                {{QString(), fresh}, {QString(), djh}, {QString(), op}});
        // The operator's lines have just moved to the surviving header, so their other pending
        // headers under the old number are dropped.
        execSql(QStringLiteral("delete from ") + header + QStringLiteral(" where ") + number + QStringLiteral("=? and ") + status +
                    QStringLiteral("=0 and a_name=? and id<>?"),
                {{QString(), djh}, {QString(), op}, {QString(), rid}});
    }
    groups.close();
    tr.commit();
}

QString getNewGcSn(const QString& gcCid)
{
    const QString parent = getSqlValue(QStringLiteral("select gc_pid from jxc_goodsclass where gc_cid=?"), {{QString(), gcCid}});
    // A parent id of 1 is the root, whose direct classes run from 1000 to 9999.
    if (parent == QLatin1String("1")) {
        const QString max = getSqlValue(QStringLiteral("select max(gc_sn) as gcsn from jxc_goodsclass where length(gc_sn)=4"));
        if (max.isEmpty())
            return QStringLiteral("1000");
        const qint64 next = toInteger(max) + 1;
        if (next > 9999)
            exhausted(max);
        return QString::number(next);
    }
    const QString p = getSqlValue(QStringLiteral("select gc_sn from jxc_goodsclass where gc_cid=?"), {{QString(), parent}});
    // The pattern alone would also match the parent and deeper levels; the length keeps direct
    // children only. Under 1000 it sees 1000104 but not 1000104100.
    const QString max = getSqlValue(QStringLiteral("select max(gc_sn) as gcsn from jxc_goodsclass where gc_sn like ? and length(gc_sn)=?"),
                                    {{QString(), p + QLatin1Char('%')}, {QString(), p.size() + 3}});
    if (max.isEmpty())
        return p + QStringLiteral("100");
    // Only the last three digits are counted: 1000104 gives a tail of 105 and the code 1000105.
    // Tails begin at 100, so they need no zero padding, and one past 999 would no longer fit the
    // length of its level.
    const qint64 tail = toInteger(max.right(3)) + 1;
    if (tail > 999)
        exhausted(max);
    return max.left(max.size() - 3) + QString::number(tail);
}

void setGoodsClassSn(db::DataSet& query)
{
    // Both values are worked out before edit(), so an exception from the numbering does not leave
    // the record in edit state.
    const QString sn = getNewGcSn(query.fieldByName(QStringLiteral("gc_cid")).asString());
    const QString jm = getPyJm(query.fieldByName(QStringLiteral("gc_name")).asString());
    query.edit();
    query.fieldByName(QStringLiteral("gc_jm")).setValue(jm);
    query.fieldByName(QStringLiteral("gc_sn")).setValue(sn);
    query.post();
}

void setGoodsClassName(db::DataSet& query, const QString& name)
{
    // The short code is derived from the name, so the two are always posted together.
    const QString jm = getPyJm(name);
    query.edit();
    query.fieldByName(QStringLiteral("gc_name")).setValue(name);
    query.fieldByName(QStringLiteral("gc_jm")).setValue(jm);
    query.post();
}

QString getNewGoodsSn(const QString& gcCid)
{
    // Every eight-digit code beginning with the class id's digits (class 2 also sees class 21's).
    const QString max = getSqlValue(QStringLiteral("select max(g_sn) from jxc_goods where length(g_sn)=8 and "
                                                   "g_sn not glob '*[^0-9]*' and g_sn like ?"),
                                    {{QString(), gcCid + QLatin1Char('%')}});
    bool ok = false;
    const qint64 v = max.toLongLong(&ok);
    if (!max.isEmpty() && ok) {
        // One more would make nine digits, which the length condition above would never find
        // again.
        if (v >= 99999999)
            exhausted(max);
        return QString::number(v + 1);
    }
    // The first code of a class: the id is filled with zeros to seven digits and closed with 1, so
    // 21 gives 21000001.
    return (gcCid + QStringLiteral("000000")).left(7) + QLatin1Char('1');
}

QString getNewHyBh(const QString& table, const QString& column)
{
    auto& q = DM().QueryTmp;
    // Only cards with nothing but digits after HY take part. A bare "HY" contains no non-digit and
    // would pass the glob test, hence the separate test for an empty rest.
    setSql(q, QStringLiteral("select max(") + column + QStringLiteral(") as sn from ") + table +
                  QStringLiteral(" where substr(hy_bh,3,10)<>'' and substr(hy_bh,3,10) not glob '*[^0-9]*' and hy_bh like 'HY%'"));
    QString max;
    // The query is shared scratch space, so it is closed on failure as well; the value is taken
    // out before the close.
    try {
        q.open();
        if (!q.eof())
            max = q.fields(0).asString();
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    if (max.isEmpty())
        return QStringLiteral("HY100001");
    // mid counts from 0 and substr from 1, so both take the same characters after HY: HY100057
    // gives HY100058.
    return QStringLiteral("HY") + QString::number(toInteger(max.mid(2, 10)) + 1);
}
