#include "accounts/skfk_post.h"
#include "foundation/balances.h"
#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/master_use.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <optional>

namespace {

// The party a registration belongs to and how its names read in the log.
struct Party {
    const char* kType;      // side in the money ledger
    const char* table;      // party table
    const char* key;        // its code column, matched with k_ghskh
    const char* nameCol;    // its name column
    masteruse::Kind kind;
};
const Party customer{"kh", "jxc_khxx", "kh_sn", "kh_name", masteruse::Kind::Customer};
const Party supplier{"ghs", "jxc_ghsxx", "ghs_sn", "ghs_name", masteruse::Kind::Supplier};

// What the postings take of a registration. Texts are the stored values as read
// ("100" for 100), so the log shows the amount as it stands in the row.
struct Registration {
    qint64 id = 0;
    QString djh, rq, fkfs, party, partyName, uName, aName, note;
    double sfje = 0, yfje = 0;
    QString sfjeText, yfjeText;
};

// The registration of that number in the wanted state. The handler is joined
// loosely: a registration whose handler was removed still posts (with an empty name).
// The audits refuse one whose party or account is gone (requireNamed).
std::optional<Registration> readRegistration(const Party& p, const QString& djh, bool audited)
{
    db::DataSet& q = DM().QueryTmp;
    openQuerySql(q,
                 QStringLiteral("select r.id,r.gl_djh,r.k_rq,r.k_fkfs,r.k_sfje,r.k_yfje,r.k_ghskh,r.k_note,r.a_name,"
                                "u.u_name,p.%2 as party_name from jxc_ysyfk_dj r "
                                "left join jxc_user u on u.u_sn=r.u_sn left join %1 p on p.%3=r.k_ghskh "
                                "where r.gl_djh=?1 and (coalesce(r.k_check,0)<>0)=?2 order by r.id limit 1")
                     .arg(QLatin1String(p.table), QLatin1String(p.nameCol), QLatin1String(p.key)),
                 {{QString(), djh}, {QString(), audited ? 1 : 0}});
    std::optional<Registration> r;
    if (!q.isEmpty()) {
        r.emplace();
        r->id = q.fieldByName(QStringLiteral("id")).asInteger();
        r->djh = q.fieldByName(QStringLiteral("gl_djh")).asString();
        r->rq = q.fieldByName(QStringLiteral("k_rq")).asString();
        r->fkfs = q.fieldByName(QStringLiteral("k_fkfs")).asString();
        r->sfje = q.fieldByName(QStringLiteral("k_sfje")).asFloat();
        r->yfje = q.fieldByName(QStringLiteral("k_yfje")).asFloat();
        r->sfjeText = q.fieldByName(QStringLiteral("k_sfje")).asString();
        r->yfjeText = q.fieldByName(QStringLiteral("k_yfje")).asString();
        r->party = q.fieldByName(QStringLiteral("k_ghskh")).asString();
        r->note = q.fieldByName(QStringLiteral("k_note")).asString();
        r->aName = q.fieldByName(QStringLiteral("a_name")).asString();
        r->uName = q.fieldByName(QStringLiteral("u_name")).asString();
        r->partyName = q.fieldByName(QStringLiteral("party_name")).asString();
    }
    q.close();
    return r;
}

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Refuses the audit (nothing written) of a registration whose party, or account for
// money moved, no longer exists: its rows would stand on a name no list offers.
void requireNamed(const char* word, const Party& p, const Registration& r, bool cash)
{
    QList<masteruse::Named> named{{p.kind, r.party}};
    if (cash)
        named.append({masteruse::Kind::Account, r.fkfs});
    masteruse::requireExisting(QString::fromUtf8(word), r.djh, named);
}

// Copies the registration into the money ledger with a provisional balance (the
// re-threading that follows sets the final one). Columns are copied as stored.
void appendLedgerCopy(const Registration& r, double ljje, bool withDjh2)
{
    const QString cols = QStringLiteral("k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_yfje,k_type,k_djlx,"
                                        "k_djtxt,k_note,k_flag,k_rq,gl_djh") +
                         (withDjh2 ? QStringLiteral(",gl_djh2") : QString());
    execSql(QStringLiteral("insert into jxc_ysyfk (%1,k_ljje) select %1,?1 from jxc_ysyfk_dj where id=?2").arg(cols),
            {{QString(), books::round6(ljje)}, {QString(), r.id}});
}

void markAudited(const QString& djh)
{
    execSql(QStringLiteral("update jxc_ysyfk_dj set k_check=1,k_checker=?1,k_chkrq=?2 where gl_djh=?3"),
            {{QString(), loginAName}, {QString(), today()}, {QString(), djh}});
}

void markPending(const QString& djh)
{
    execSql(QStringLiteral("update jxc_ysyfk_dj set k_check=0,k_checker='',k_chkrq='' where gl_djh=?1"),
            {{QString(), djh}});
}

double balanceAt(const Registration& r, const Party& p)
{
    return getYsyfLjjeAt(r.party, QLatin1String(p.kType), QStringLiteral("0"), r.rq).toDouble();
}

// Collections and payments: ledger, party balance, audit mark, journal row, log,
// account balance, in that order.
struct CashKind {
    const Party& party;
    const char* dlx;        // xj_dlx of the journal row
    double sign;            // +1 money in, -1 money out
    const char* auditLog;   // followed by the party name, "，金额：" and the amount
    const char* word;       // the registration, as refusals name it
};
const CashKind collection{customer, "收款单", 1, "审核收款，客户：", "收款登记"};
const CashKind payment{supplier, "付款单", -1, "审核付款，供货商：", "付款登记"};

bool checkCash(const CashKind& k, const QString& djh)
{
    db::Transaction tr(ADOConn());
    const auto r = readRegistration(k.party, djh, false);
    if (!r)
        return false;
    requireNamed(k.word, k.party, *r, true);
    const QString side = QLatin1String(k.party.kType);
    appendLedgerCopy(*r, balanceAt(*r, k.party) - r->sfje, true);
    resetYsyfLjje(r->party, side, r->rq);
    markAudited(r->djh);
    const double je = r->sfje == 0 ? 0.0 : k.sign * r->sfje;
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                           "xj_note,a_name,xj_chk,xj_ljje) values (?1,?2,?3,?4,?5,?6,?7,'',?8,?9,?10,'1',0)"),
            {{QString(), r->rq},
             {QString(), r->djh},
             {QString(), QString::fromUtf8(k.dlx)},
             {QString(), books::round6(je)},
             {QString(), r->uName},
             {QString(), r->partyName},
             {QString(), r->party},
             {QString(), r->fkfs},
             {QString(), r->note},
             {QString(), r->aName}});
    writeLog(QString::fromUtf8(k.auditLog) + r->partyName + QStringLiteral("，金额：") + r->sfjeText);
    resetXjyhLjje(r->fkfs, r->rq);
    tr.commit();
    return true;
}

bool unCheckCash(const CashKind& k, const QString& djh, QString (*logText)(const Registration&))
{
    db::Transaction tr(ADOConn());
    const auto r = readRegistration(k.party, djh, true);
    if (!r)
        return false;
    execSql(QStringLiteral("delete from jxc_ysyfk where gl_djh=?1"), {{QString(), r->djh}});
    execSql(QStringLiteral("delete from jxc_xjyh where gl_djh=?1"), {{QString(), r->djh}});
    resetYsyfLjje(r->party, QLatin1String(k.party.kType), r->rq);
    markPending(r->djh);
    resetXjyhLjje(r->fkfs, r->rq);
    writeLog(logText(*r));
    tr.commit();
    return true;
}

// Receivables and payables: ledger, party balance, audit mark, log.
bool checkDue(const Party& p, const QString& djh, const char* logHead, const char* word)
{
    db::Transaction tr(ADOConn());
    const auto r = readRegistration(p, djh, false);
    if (!r)
        return false;
    requireNamed(word, p, *r, false);
    appendLedgerCopy(*r, balanceAt(*r, p) + r->yfje, false);
    resetYsyfLjje(r->party, QLatin1String(p.kType), r->rq);
    markAudited(r->djh);
    writeLog(QString::fromUtf8(logHead) + r->partyName + QStringLiteral("，金额：") + r->yfjeText);
    tr.commit();
    return true;
}

bool unCheckDue(const Party& p, const QString& djh, const char* logHead)
{
    db::Transaction tr(ADOConn());
    const auto r = readRegistration(p, djh, true);
    if (!r)
        return false;
    execSql(QStringLiteral("delete from jxc_ysyfk where gl_djh=?1"), {{QString(), r->djh}});
    resetYsyfLjje(r->party, QLatin1String(p.kType), r->rq);
    markPending(r->djh);
    writeLog(QString::fromUtf8(logHead) + r->partyName + QStringLiteral("，金额：") + r->yfjeText);
    tr.commit();
    return true;
}

} // namespace

bool checkSkd(const QString& djh) { return checkCash(collection, djh); }
bool checkFkd(const QString& djh) { return checkCash(payment, djh); }

bool unCheckSkd(const QString& djh)
{
    return unCheckCash(collection, djh, [](const Registration& r) {
        return QStringLiteral("取消审核收款，单据号：") + r.djh + QStringLiteral("，客户：") + r.partyName +
               QStringLiteral("，金额：") + r.sfjeText;
    });
}

bool unCheckFkd(const QString& djh)
{
    return unCheckCash(payment, djh, [](const Registration& r) {
        return QStringLiteral("取消审核付款，供货商：") + r.partyName + QStringLiteral("，金额：") + r.sfjeText;
    });
}

bool checkYskdj(const QString& djh) { return checkDue(customer, djh, "审核应收款，客户：", "应收款登记"); }
bool checkYfkdj(const QString& djh) { return checkDue(supplier, djh, "审核应付款，供货商：", "应付款登记"); }
bool unCheckYskdj(const QString& djh) { return unCheckDue(customer, djh, "取消审核应收款，客户："); }
bool unCheckYfkdj(const QString& djh) { return unCheckDue(supplier, djh, "取消审核应付款，供货商："); }
