/*
 * Answers questions about the master tables: which record is the default, which ghs and kh rows a
 * window may offer, and what price applies to a kh. The default getters mostly ask twice through
 * firstOf, for the marked record and then for the first by id. The open functions fill the data
 * module's sets Q_Ghsxx and Q_Khxx, the ByCk forms narrowing them to the operator's warehouses
 * when binding applies. Only addZone writes to the database.
 */
#include "foundation/lookups.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"

namespace {

// The test is on the value, not on the row: a row found with an empty value also leads to the
// fallback.
QString firstOf(const QString& sql, const QString& fallback)
{
    const QString v = getSqlValue(sql);
    return v.isEmpty() ? getSqlValue(fallback) : v;
}

const QString kGhsxxSql = QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0  order by id");
const QString kKhxxSql = QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id");

// With csShtc off, or for a login in the administrator role, the ByCk lists stay unfiltered.
bool boundToWarehouses() { return isParaTrue(csShtc) && loginRSn != adminRoleSn(); }

// The operator's warehouses: those whose operator list holds the operator's code.
QString operatorWarehouses(const QString& alias)
{
    // Rows with ck_sn '-1' pass for every operator. The outer brackets hold the "or" together when
    // a caller puts this after an "and". The alias brings its own dot ("a.") or is empty.
    return QStringLiteral("(") + alias + QStringLiteral("ck_sn='-1' or ") + alias +
           QStringLiteral("ck_sn in (select ck_sn from jxc_ckxx where ck_asn like ") +
           quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')) + QStringLiteral("))");
}

void reopen(db::DataSet& q, const QString& designSql)
{
    // designSql serves only a set that has no statement yet; a set that already holds one runs
    // that one again.
    if (q.sql().isEmpty())
        q.setSql(designSql);
    q.close();
    q.open();
}

} // namespace

QString getDefaultUserSn()
{
    return firstOf(QStringLiteral("select u_sn from jxc_user where u_name='' or u_name is null order by id limit 1"),
                   QStringLiteral("select u_sn from jxc_user order by id limit 1"));
}

QString getDefaultUserName()
{
    // firstOf would not do here, since it takes an empty u_name for no row. The test therefore
    // reads id, and the empty name is returned to match the record getDefaultUserSn prefers.
    if (isRecExists(QStringLiteral("jxc_user"), QStringLiteral("id"), QStringLiteral("where u_name='' or u_name is null")))
        return {};
    return getSqlValue(QStringLiteral("select u_name from jxc_user order by id limit 1"));
}

// The conditions and the order are the same as in getDefaultGhsName, so that code and name come
// from one record; change both together. The kh and ck pairs follow the same rule.
QString getDefaultGhsSn()
{
    return firstOf(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0 and ghs_forbid=0 order by id limit 1"),
                   QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_forbid=0 order by id limit 1"));
}

QString getDefaultGhsName()
{
    return firstOf(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_default<>0 and ghs_forbid=0 order by id limit 1"),
                   QStringLiteral("select ghs_name from jxc_ghsxx where ghs_forbid=0 order by id limit 1"));
}

QString getDefaultKhSn()
{
    return firstOf(QStringLiteral("select kh_sn from jxc_khxx where kh_default<>0 and kh_forbid=0 order by id limit 1"),
                   QStringLiteral("select kh_sn from jxc_khxx where kh_forbid=0 order by id limit 1"));
}

QString getDefaultKhName()
{
    return firstOf(QStringLiteral("select kh_name from jxc_khxx where kh_default<>0 and kh_forbid=0 order by id limit 1"),
                   QStringLiteral("select kh_name from jxc_khxx where kh_forbid=0 order by id limit 1"));
}

// Unlike the ghs and kh getters, this one has no forbid condition.
QString getDefaultCkSn()
{
    return firstOf(QStringLiteral("select ck_sn from jxc_ckxx where ck_default<>0 order by id limit 1"),
                   QStringLiteral("select ck_sn from jxc_ckxx order by id limit 1"));
}

QString getDefaultCkName()
{
    return firstOf(QStringLiteral("select ck_name from jxc_ckxx where ck_default<>0 order by id limit 1"),
                   QStringLiteral("select ck_name from jxc_ckxx order by id limit 1"));
}

// whereText brings its own "where" and goes into the statement as it stands, so the caller quotes
// its values. Name a field that is never empty, such as id: a matching row with an empty field
// counts as not found.
bool isRecExists(const QString& table, const QString& field, const QString& whereText)
{
    return !getSqlValue(QStringLiteral("select ") + field + QStringLiteral(" from ") + table + QLatin1Char(' ') + whereText +
                        QStringLiteral(" limit 1"))
                .isEmpty();
}

void openGhsxx() { reopen(DM().Q(QStringLiteral("Q_Ghsxx")), kGhsxxSql); }
void openKhxx() { reopen(DM().Q(QStringLiteral("Q_Khxx")), kKhxxSql); }

void openGhsxxByCk()
{
    QString sql = QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id");
    if (boundToWarehouses())
        sql = QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 and ") + operatorWarehouses(QString()) +
              QStringLiteral(" order by id");
    openQuerySql(DM().Q(QStringLiteral("Q_Ghsxx")), sql);
}

void openKhxxByCk()
{
    // The inner join adds the type's name as ktname, which the statement in kKhxxSql does not
    // have. A row whose kt_sn is missing from jxc_khtype drops out.
    const QString head = QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b "
                                        "where a.kt_sn=b.kt_sn and a.kh_forbid=0");
    QString sql = head + QStringLiteral(" order by a.id");
    if (boundToWarehouses())
        sql = head + QStringLiteral(" and ") + operatorWarehouses(QStringLiteral("a.")) + QStringLiteral(" order by a.id");
    openQuerySql(DM().Q(QStringLiteral("Q_Khxx")), sql);
}

QString getImportFieldId(const QString& heading, const QString& tableName)
{
    // The values are bound by position, table first and heading second, the reverse of the
    // function's arguments.
    return getSqlValue(QStringLiteral("select i_fieldid from jxc_import where i_tablename=? and i_fieldname=?"),
                       {{QString(), tableName}, {QString(), heading}});
}

void addZone(const QString& name)
{
    if (name.isEmpty())
        return;
    // A name already present is left alone, so the function can be called repeatedly with the same
    // name.
    if (!getSqlValue(QStringLiteral("select z_name from jxc_zone where z_name=?"), {{QString(), name}}).isEmpty())
        return;
    execSql(QStringLiteral("insert into jxc_zone (z_sn,z_name,z_jm,z_default) values (?,?,?,0)"),
            {{QString(), getNewSn(QStringLiteral("jxc_zone"), QStringLiteral("z_sn"))}, {QString(), name}, {QString(), getPyJm(name)}});
}

// Tries three sources in turn: the price of the latest line sold to this kh in a document with
// ls_status 1, then the goods' price column for the kh's type, then "0".
QString getKhPrice(const QString& khSn, const QString& gSn)
{
    QString price = getSqlValue(QStringLiteral("select a.ls_dj from jxc_lsxssp a,jxc_lsxsd b where b.ls_status=1 and "
                                               "a.gl_djh=b.gl_djh and b.kh_sn=? and a.g_sn=? order by a.id desc limit 1"),
                                {{QString(), khSn}, {QString(), gSn}});
    if (price.isEmpty()) {
        const QString kt = getSqlValue(QStringLiteral("select kt_sn from jxc_khxx where kh_sn=?"), {{QString(), khSn}});
        // Types "1001".."1005" have price columns g_sj1..g_sj5; "1000", and a type added
        // beyond them, sell at the preset price g_sj.
        QString column = QStringLiteral("g_sj");
        // The size test comes first because kt is empty for an unknown khSn and kt[3] needs four
        // characters. Type "1003" gives g_sj3, while "1006" stays with g_sj. A column name cannot
        // be bound as a parameter, so only a digit from 1 to 5 is let into the statement.
        if (kt.size() >= 4 && kt != QLatin1String("1000") && kt[3] >= QLatin1Char('1') && kt[3] <= QLatin1Char('5'))
            column += kt[3];
        price = getSqlValue(QStringLiteral("select ") + column + QStringLiteral(" from jxc_goods where g_sn=?"), {{QString(), gSn}});
    }
    return price.isEmpty() ? QStringLiteral("0") : price;
}

QString getKhType(const QString& khSn)
{
    const QString kt = getSqlValue(QStringLiteral("select kt_sn from jxc_khxx where kh_sn=? limit 1"), {{QString(), khSn}});
    // An unknown khSn or an empty type counts as "1000", which getKhPrice sells at g_sj.
    return kt.isEmpty() ? QStringLiteral("1000") : kt;
}
