/*
 * Two constant tables describe where goods documents and money records keep their number, their
 * pending state and the columns that name master rows; the queries here are assembled from them. A
 * search for a pending use walks the document table first and the record table second, stops at
 * the first hit, and its answer becomes the text that refuses a deletion. The audit side works the
 * other way round: it takes the rows a document names and looks each one up in its master table,
 * throwing when one is absent. Renaming an account reuses the document table for headers, but has
 * its own statements for the money records. No state is kept between calls.
 */
#include "foundation/master_use.h"

#include "foundation/dcomm.h"
#include "platform/db/dberror.h"

#include <QStringList>

namespace masteruse {

namespace {

// A kind of document: its header (pending while its status is 0) and its lines (a
// draft's lines stand under a number no header carries yet), and the columns naming
// master rows. Null where the document names none of that kind.
struct DocKind {
    // UTF-8 text shown to the operator, so it is read with fromUtf8; the other members are plain
    // ASCII SQL names read as Latin-1.
    const char* word;
    const char* header;
    const char* number;
    // A NULL status counts as 0, so such a header is pending too.
    const char* status;
    const char* lines;
    // Joined to the header's number column; the two names may differ between tables, so both are
    // kept.
    const char* lineNumber;
    const char* customer;
    const char* supplier;
    const char* warehouses;    // one column, or two separated by a comma
    const char* account;       // the account's name
    const char* headerGoods;   // a split or bundle names its goods in the header
};

// The row order is the search order, so it decides which document a refusal mentions when several
// name the same row. Initialisers are positional and must follow the member order of DocKind.
// Filling in the account column also makes renameAccount cover that header.
constexpr DocKind kDocKinds[] = {
    {"采购进货单", "jxc_jhd", "j_sn", "j_status", "jxc_jhsp", "j_sn", nullptr, "ghs_sn", "ck_sn", "j_kmmc", nullptr},
    {"采购退货单", "jxc_thd", "gl_djh", "th_status", "jxc_thsp", "gl_djh", nullptr, "ghs_sn", "ck_sn", "th_kmmc", nullptr},
    {"入库单", "jxc_rkd", "gl_djh", "rk_status", "jxc_rksp", "gl_djh", nullptr, "ghs_sn", "ck_sn", nullptr, nullptr},
    {"销售单", "jxc_lsxsd", "gl_djh", "ls_status", "jxc_lsxssp", "gl_djh", "kh_sn", nullptr, "ck_sn", "ls_kmmc", nullptr},
    {"顾客退货单", "jxc_xsthd", "gl_djh", "th_status", "jxc_xsthsp", "gl_djh", "kh_sn", nullptr, "ck_sn", "th_kmmc",
     nullptr},
    {"出库单", "jxc_ckd", "gl_djh", "ck_status", "jxc_cksp", "gl_djh", "kh_sn", nullptr, "ck_sn", nullptr, nullptr},
    {"借货单", "jxc_khjh", "gl_djh", "jh_status", "jxc_khjhsp", "gl_djh", "kh_sn", nullptr, "ck_sn", nullptr, nullptr},
    {"调拨单", "jxc_kcdbd", "gl_djh", "db_status", "jxc_dbsp", "gl_djh", nullptr, nullptr, "ck_out,ck_in", nullptr, nullptr},
    {"报损单", "jxc_bsd", "gl_djh", "bs_status", "jxc_bssp", "gl_djh", nullptr, nullptr, "ck_sn", nullptr, nullptr},
    {"报溢单", "jxc_byd", "gl_djh", "by_status", "jxc_bysp", "gl_djh", nullptr, nullptr, "ck_sn", nullptr, nullptr},
    {"盘点单", "jxc_kcpd", "gl_djh", "pd_status", "jxc_kcpdsp", "gl_djh", nullptr, nullptr, "ck_sn", nullptr, nullptr},
    {"拆分单", "jxc_cfd", "gl_djh", "cf_status", "jxc_cfsp", "gl_djh", nullptr, nullptr, "ck_sn", nullptr, "g_sn"},
    {"捆绑单", "jxc_kbd", "gl_djh", "kb_status", "jxc_kbsp", "gl_djh", nullptr, nullptr, "ck_sn", nullptr, "g_sn"},
};

// A money record (a registration, an invoice, an expense or income, a cash entry): one
// table per kind, told apart by a condition, with no lines of its own. Pending while
// `pending` holds. Null where the record names none of that kind.
struct RecordKind {
    const char* word;
    const char* table;
    // An SQL condition pasted unbracketed before a further "and", so its parts may be joined by
    // "and" only; an "or" would need its own parentheses.
    const char* pending;
    const char* customer;
    const char* supplier;
    const char* staff;        // the staff member's code
    // Looked at only when the staff code column is null.
    const char* staffName;    // or the staff member's name (the cash journal keeps names)
    const char* account;      // the account's name
};

// One table can appear in several rows: k_ghskh holds a customer code under YS and SK but a
// supplier code under YF and FK, so the type condition keeps equal codes of the two sides apart.
// An account column added here is not picked up by renameAccount, which needs a statement of its
// own for it.
constexpr RecordKind kRecordKinds[] = {
    {"应收款登记", "jxc_ysyfk_dj", "coalesce(k_check,0)=0 and k_djlx='YS'", "k_ghskh", nullptr, "u_sn", nullptr, nullptr},
    {"应付款登记", "jxc_ysyfk_dj", "coalesce(k_check,0)=0 and k_djlx='YF'", nullptr, "k_ghskh", "u_sn", nullptr, nullptr},
    {"收款登记", "jxc_ysyfk_dj", "coalesce(k_check,0)=0 and k_djlx='SK'", "k_ghskh", nullptr, "u_sn", nullptr, "k_fkfs"},
    {"付款登记", "jxc_ysyfk_dj", "coalesce(k_check,0)=0 and k_djlx='FK'", nullptr, "k_ghskh", "u_sn", nullptr, "k_fkfs"},
    {"销售发票", "jxc_fpdjb", "coalesce(fp_check,0)=0 and fp_type='kh'", "fp_ghskh", nullptr, "u_sn", nullptr, nullptr},
    {"进货发票", "jxc_fpdjb", "coalesce(fp_check,0)=0 and fp_type='ghs'", nullptr, "fp_ghskh", "u_sn", nullptr, nullptr},
    {"费用单", "jxc_yyfy", "coalesce(fy_chk,'0')='0' and fy_flag='1'", nullptr, nullptr, "u_sn", nullptr, "fy_kmmc"},
    {"收入单", "jxc_yyfy", "coalesce(fy_chk,'0')='0' and fy_flag<>'1'", nullptr, nullptr, "u_sn", nullptr, "fy_kmmc"},
    {"现金银行单据", "jxc_xjyh", "coalesce(xj_chk,'0')='0'", nullptr, nullptr, nullptr, "u_name", "xj_kmmc"},
};

// Chooses the column for the kind, then asks for the lowest-id pending record that holds the key
// in it; the result is that record's number, or empty.
QString recordNaming(const RecordKind& r, Kind kind, const QString& key)
{
    QString condition;
    switch (kind) {
    case Kind::Customer:
        if (r.customer)
            condition = QLatin1String(r.customer) + QStringLiteral("=?1");
        break;
    case Kind::Supplier:
        if (r.supplier)
            condition = QLatin1String(r.supplier) + QStringLiteral("=?1");
        break;
    case Kind::Staff:
        // The key is a staff code in both branches. Where the record keeps a name, the subquery
        // turns the code into the name first; an unknown code gives NULL there, which equals
        // nothing, so no record matches.
        if (r.staff)
            condition = QLatin1String(r.staff) + QStringLiteral("=?1");
        else if (r.staffName)
            condition = QLatin1String(r.staffName) + QStringLiteral("=(select u_name from jxc_user where u_sn=?1 limit 1)");
        break;
    case Kind::Account:
        if (r.account)
            condition = QLatin1String(r.account) + QStringLiteral("=?1");
        break;
    case Kind::Warehouse:
    // Money records have no column for these two kinds, so the condition stays empty.
    case Kind::Goods: break;
    }
    // Without this exit the statement would end its where clause in a bare "and".
    if (condition.isEmpty())
        return {};
    return getSqlValue(QStringLiteral("select gl_djh from %1 where %2 and %3 order by id limit 1")
                           .arg(QLatin1String(r.table), QLatin1String(r.pending), condition),
                       {{QString(), key}});
}

QString word(Kind kind)
{
    switch (kind) {
    case Kind::Customer: return QStringLiteral("客户");
    case Kind::Supplier: return QStringLiteral("供货商");
    case Kind::Staff: return QStringLiteral("员工");
    case Kind::Warehouse: return QStringLiteral("仓库");
    case Kind::Goods: return QStringLiteral("商品");
    case Kind::Account: return QStringLiteral("账户");
    }
    return {};
}

// The header columns naming a row of the kind.
QStringList headerColumns(const DocKind& d, Kind kind)
{
    // Splits a column list at the comma: "ck_out,ck_in" gives two columns, a single name gives
    // one, and null gives an empty list, which callers read as "not named in this header".
    auto list = [](const char* c) { return c ? QString::fromLatin1(c).split(QLatin1Char(',')) : QStringList(); };
    switch (kind) {
    case Kind::Customer: return list(d.customer);
    case Kind::Supplier: return list(d.supplier);
    // Every document header is searched by u_sn, which is why DocKind has no member for it.
    case Kind::Staff: return {QStringLiteral("u_sn")};
    case Kind::Warehouse: return list(d.warehouses);
    case Kind::Goods: return list(d.headerGoods);
    case Kind::Account: return list(d.account);
    }
    return {};
}

// The columns must not be empty, or the brackets in the statement would hold nothing;
// namingDocument checks this first.
QString pendingHeaderNaming(const DocKind& d, const QStringList& columns, const QString& key)
{
    QStringList conditions;
    // Each column is compared with the same ?1, so one bound key serves them all: for a transfer
    // this gives "ck_out=?1 or ck_in=?1".
    for (const QString& c : columns)
        conditions << c + QStringLiteral("=?1");
    // The brackets round the alternatives matter: "and" binds tighter than "or", so without them
    // an audited transfer would match through its second warehouse.
    return getSqlValue(QStringLiteral("select %1 from %2 where ifnull(%3,0)=0 and (%4) order by id limit 1")
                           .arg(QLatin1String(d.number), QLatin1String(d.header), QLatin1String(d.status),
                                conditions.join(QStringLiteral(" or "))),
                       {{QString(), key}});
}

} // namespace

QString namingDocument(Kind kind, const QString& key)
{
    // An empty key would otherwise match rows whose column is an empty string.
    if (key.isEmpty())
        return {};
    const QString pending = QStringLiteral("未审核的");
    // For goods, each kind is searched in full (header, pending lines, draft lines) before the
    // next one, so a purchase draft is reported ahead of a pending sale.
    for (const DocKind& d : kDocKinds) {
        const QStringList columns = headerColumns(d, kind);
        if (!columns.isEmpty()) {
            const QString number = pendingHeaderNaming(d, columns, key);
            if (!number.isEmpty())
                return pending + QString::fromUtf8(d.word) + number;
        }
        // Lines are searched for goods alone; the other kinds are settled by the header columns.
        if (kind != Kind::Goods)
            continue;
        const QString header = QLatin1String(d.header), lines = QLatin1String(d.lines);
        const QString number = QLatin1String(d.number), lineNumber = QLatin1String(d.lineNumber);
        const QString status = QLatin1String(d.status);
        // A line under a pending header, or under a number no header carries: a draft.
        const QString inPending = getSqlValue(
            QStringLiteral("select h.%1 from %2 h join %3 l on l.%4=h.%1 where l.g_sn=?1 and ifnull(h.%5,0)=0 limit 1")
                .arg(number, header, lines, lineNumber, status),
            {{QString(), key}});
        if (!inPending.isEmpty())
            return pending + QString::fromUtf8(d.word) + inPending;
        // Reached only when no pending header has such a line. A line whose header exists but is
        // audited fails the "not exists" test, so posted documents do not hold the goods back.
        const QString inDraft = getSqlValue(
            QStringLiteral("select l.%1 from %2 l where l.g_sn=?1 and not exists (select 1 from %3 h where h.%4=l.%1) "
                           "order by l.id limit 1")
                .arg(lineNumber, lines, header, number),
            {{QString(), key}});
        if (!inDraft.isEmpty())
            return QStringLiteral("未保存的") + QString::fromUtf8(d.word) + inDraft;
    }
    for (const RecordKind& r : kRecordKinds) {
        const QString number = recordNaming(r, kind, key);
        if (!number.isEmpty())
            return pending + QString::fromUtf8(r.word) + number;
    }
    return {};
}

void requireAccountForMoney(const QString& docWord, const QString& djh, const QString& account, bool movesMoney)
{
    // With no money to move the account is not looked at, so even an empty name passes; otherwise
    // an empty name is refused like an unknown one.
    if (movesMoney)
        requireExisting(docWord, djh, {{Kind::Account, account}});
}

void renameAccount(const QString& oldName, const QString& newName)
{
    if (oldName == newName)
        return;
    // The new name is ?1 and the old one ?2 in every statement below; swapping them would reverse
    // the rename.
    const db::Params names{{QString(), newName}, {QString(), oldName}};
    for (const DocKind& d : kDocKinds)
        if (d.account)
            execSql(QStringLiteral("update %1 set %2=?1 where %2=?2").arg(QLatin1String(d.header), QLatin1String(d.account)),
                    names);
    // Audited records too: an un-audit re-threads the account its record names.
    execSql(QStringLiteral("update jxc_ysyfk_dj set k_fkfs=?1 where k_fkfs=?2 and k_djlx in ('SK','FK')"), names);
    // The ledger's copies of documents with money (a receivable or payable names no account).
    execSql(QStringLiteral("update jxc_ysyfk set k_fkfs=?1 where k_fkfs=?2 and coalesce(k_djlx,'') not in ('YS','YF')"),
            names);
    // Expenses and income share this table, so one statement without a flag condition renames
    // both.
    execSql(QStringLiteral("update jxc_yyfy set fy_kmmc=?1 where fy_kmmc=?2"), names);
    execSql(QStringLiteral("update jxc_xjyh set xj_kmmc=?1 where xj_kmmc=?2"), names);
}

QString deleteRefusal(Kind kind, const QString& key)
{
    const QString doc = namingDocument(kind, key);
    if (doc.isEmpty())
        return {};
    return QStringLiteral("该") + word(kind) + QStringLiteral("在") + doc + QStringLiteral("中使用，不能删除！");
}

// Looks up each named row and collects the words of the absent kinds. With customer and warehouse
// both gone, the text reads docWord, djh, then "的客户、仓库不存在，不能审核！".
QString missingRefusal(const QString& docWord, const QString& djh, const QList<Named>& named)
{
    QStringList missing;
    for (const Named& n : named) {
        QString sql;
        switch (n.kind) {
        case Kind::Customer: sql = QStringLiteral("select kh_sn from jxc_khxx where kh_sn=?1"); break;
        case Kind::Supplier: sql = QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_sn=?1"); break;
        case Kind::Staff: sql = QStringLiteral("select u_sn from jxc_user where u_sn=?1"); break;
        case Kind::Warehouse: sql = QStringLiteral("select ck_sn from jxc_ckxx where ck_sn=?1"); break;
        case Kind::Goods: sql = QStringLiteral("select g_sn from jxc_goods where g_sn=?1"); break;
        case Kind::Account: sql = QStringLiteral("select yh_name from jxc_yhzh where yh_name=?1"); break;
        }
        // An empty code counts as missing without a query. Each kind is listed once, so a transfer
        // lacking both its warehouses says 仓库 a single time.
        if ((n.sn.isEmpty() || getSqlValue(sql + QStringLiteral(" limit 1"), {{QString(), n.sn}}).isEmpty()) &&
            !missing.contains(word(n.kind)))
            missing << word(n.kind);
    }
    if (missing.isEmpty())
        return {};
    return docWord + djh + QStringLiteral("的") + missing.join(QStringLiteral("、")) + QStringLiteral("不存在，不能审核！");
}

void requireExisting(const QString& docWord, const QString& djh, const QList<Named>& named)
{
    const QString refusal = missingRefusal(docWord, djh, named);
    if (!refusal.isEmpty())
        throw db::Refusal(refusal);
}

} // namespace masteruse
