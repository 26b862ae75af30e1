/*
 * Carries a workbook into the goods, supplier or customer tables by way of two work tables.
 * readImportSheet copies the sheet into memory, fillImportFields writes a field row per column,
 * importFieldColumns turns those rows into a field-to-column map, and fillImportPreview writes the
 * rows that can take part and returns their workbook row numbers. runImport needs that same list,
 * because preview rows and workbook rows are paired only by position. Within its transaction
 * importGoods or importParties checks and writes row by row, and the verdicts go into the preview
 * table.
 */
#include "masterdata/master_import_post.h"

#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/sheet_import.h"
#include "foundation/textutil.h"
#include "masterdata/goods_post.h"
#include "platform/db/transaction.h"
#include "platform/ui/widgets.h"
#include "platform/db/optimize.h"

#include <QSet>

#include <cmath>

namespace {

// Stored as id_status together with id_image 2. A refused row carries its reason with id_image 3,
// and a row not yet handled keeps the 1 that fillImportPreview wrote.
const QString kImported = QStringLiteral("导入成功");

// Text of a mapped column in a workbook row ("" when the field is not mapped).
struct RowReader {
    const ImportSheet& sheet;
    const QHash<QString, int>& columns;
    int row = 0;
    bool mapped(const char* field) const { return columns.contains(QLatin1String(field)); }
    // The fallback is -1, not 0: cell() answers a negative column with an empty string, while 0
    // would read the first column for a field that is not mapped.
    QString raw(const char* field) const { return sheet.cell(row, columns.value(QLatin1String(field), -1)); }
    QString trimmed(const char* field) const { return raw(field).trimmed(); }
    // Trimmed, then cut to the column's width.
    QString text(const char* field, int width) const { return trimmed(field).left(width); }
    QString heading(const char* field) const
    {
        const int c = columns.value(QLatin1String(field), -1);
        return c >= 0 && c < sheet.headings.size() ? sheet.headings[c] : QString::fromLatin1(field);
    }
};

// A quote in a code or name is stored as its full-width form, as the goods dialogs do.
QString noQuote(QString s) { return s.replace(QLatin1Char('\''), QChar(0x2018)); }

// The preview rows in order: id and tick.
struct PreviewRow {
    qint64 id;
    bool ticked;
};
QList<PreviewRow> previewRows(db::Database& conn)
{
    QList<PreviewRow> out;
    // Ids must rise in the order fillImportPreview inserted the rows, since the import pairs the
    // n-th row here with the n-th workbook row number. The whole list is read before the import
    // loop starts updating the same table.
    books::Stmt q(conn, "select id,id_sele from jxc_importdata order by id");
    while (q.row())
        out.append({q.i64(0), q.i64(1) != 0});
    return out;
}

QSet<QString> textSet(db::Database& conn, const char* sql)
{
    QSet<QString> out;
    books::Stmt q(conn, sql);
    while (q.row())
        out.insert(q.s(0));
    return out;
}

// The statement must have a single parameter, ?1. As it is asked row by row on the importing
// connection, it also finds rows written earlier in the same import, which is how duplicates
// inside one workbook are refused.
bool exists(db::Database& conn, const char* sql, const QString& value)
{
    books::Stmt q(conn, sql);
    q.text(1, value);
    return q.row();
}

// A number cell of a goods row: "" or unmapped is 0; else a finite number not below
// zero (a whole one for `whole`). On refusal `status` gets the row's status text.
bool goodsNumber(const RowReader& r, const char* field, bool whole, double* value, QString* status)
{
    *value = 0;
    const QString text = r.trimmed(field);
    if (text.isEmpty())
        return true;
    const QString head = r.heading(field);
    if (!importNumber(text, value)) {
        *status = QStringLiteral("导入失败,") + head + QStringLiteral("不是有效的数值!");
        return false;
    }
    if (*value < 0) {
        *status = QStringLiteral("导入失败,") + head + QStringLiteral("不能为负数!");
        return false;
    }
    // Tested before rounding: 2.5 is refused, 3.0 passes, and a value of 3.0000000001 is refused
    // too instead of being rounded to 3 first.
    if (whole && *value != std::floor(*value)) {
        *status = QStringLiteral("导入失败,") + head + QStringLiteral("必须是整数!");
        return false;
    }
    *value = books::round6(*value);
    return true;
}

ImportCounts importGoods(db::Database& conn, const ImportSheet& sheet, const QHash<QString, int>& columns,
                         const QList<int>& rows, const GoodsImportOptions& opt, books::Stmt& setStatus)
{
    ImportCounts n;
    const QList<PreviewRow> preview = previewRows(conn);
    const QString ghsSn = getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0 limit 1"));
    const QString ckSn = getDefaultCkSn();
    const QString ckName = getDefaultCkName();
    QSet<QString> names;
    if (opt.uniqueNames)
        names = textSet(conn, "select g_name from jxc_goods");
    QSet<QString> units = textSet(conn, "select dw_name from jxc_dw");
    QSet<QString> suppliers = textSet(conn, "select ghs_name from jxc_ghsxx");
    // With autoNumber the codes are counted on in memory and move only after a written row:
    // starting at 1001, a row refused for a missing unit leaves 1001 to the next row. Without it
    // the counter stays 0 and the workbook's g_sn is taken.
    qint64 code = opt.autoNumber ? getNewGoodsSn(opt.gcCid).toLongLong() : 0;
    const OpeningLedgerStamp stamp = OpeningLedgerStamp::now();
    // authors and publishers repeat down a sheet: their short codes are made once
    QHash<QString, QString> shortCodes;
    auto shortCode = [&shortCodes](const QString& s) {
        auto it = shortCodes.constFind(s);
        if (it == shortCodes.cend())
            it = shortCodes.insert(s, getPyJm(s));
        return *it;
    };

    // Parameter 4, the g_jj price, fills four columns: g_jj, g_scjj, g_cbj and g_pjjj. With 12.5
    // in the sheet all four start at 12.5.
    books::Stmt insert(conn,
        "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_sj1,g_sj2,g_sj3,g_sj4,g_sj5,g_zdkc,g_tjsp,g_sccs,g_bz,"
        "g_kc,g_scjj,g_cbj,g_cgpl,g_xspl,g_jy,g_sptm,g_pjjj,ghs_sn,gc_cid,gc_sn,dw_name,gg_name,color_name,gg_jm,"
        "color_jm,g_tjqx,g_iszp,g_hyj,g_tj,g_zpjf,g_dzll,g_dxdz,g_lsj,g_tclb,g_tc,g_sy) values "
        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,0,'',?12,?13,?4,?4,0,0,0,?14,?4,?15,?16,?17,?18,?19,?20,?21,?22,"
        "0,0,0,0,0,1,0,?23,0,0,0)");
    // The stock and opening-ledger rows are written from the values at hand: read back
    // from the goods row (an insert from a select) each cost a statement journal.
    books::Stmt stock(conn, "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?1,?2,0,?3,?4,?1)");
    // The order fixes the slots of values[]: 0 is g_jj, 1 to 6 are g_sj to g_sj5, 7 is g_lsj and 8
    // is g_kc. The binds below rely on these indexes, so a new field belongs at the end, with the
    // array size and the loop bound raised to match.
    static const char* prices[] = {"g_jj", "g_sj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_lsj", "g_kc"};

    for (int i = 0; i < preview.size() && i < rows.size(); ++i) {
        const PreviewRow& p = preview[i];
        ++n.total;
        if (!p.ticked) {
            ++n.cancelled;
            continue;
        }
        const RowReader r{sheet, columns, rows[i]};
        // The cut comes after trimming, whereas the preview cuts the raw cell. A name cell of
        // blanks alone can therefore have a preview row and is refused here as empty.
        const QString name = noQuote(r.trimmed("g_name").left(64));
        const QString sn = opt.autoNumber ? QString::number(code) : noQuote(r.trimmed("g_sn"));
        const QString unit = r.raw("dw_name");
        QString status;
        double values[9] = {};
        double zdkc = 0;
        // The first test that fails gives the reason, the plain cell tests coming before the
        // database lookup. The last condition also does work: goodsNumber fills zdkc, or sets the
        // status itself and so skips the price loop.
        if (!opt.autoNumber && r.trimmed("g_sn").isEmpty())
            status = QStringLiteral("导入失败,商品编号不能为空!");
        else if (name.isEmpty())
            status = QStringLiteral("导入失败,商品名称不能为空!");
        else if (!r.mapped("dw_name") || unit.trimmed().isEmpty())
            status = QStringLiteral("导入失败,单位不能为空!");
        else if (exists(conn, "select 1 from jxc_goods where g_sn=?1 limit 1", sn))
            status = QStringLiteral("导入失败,商品编号已经存在!");
        else if (opt.uniqueNames && names.contains(name))
            status = QStringLiteral("导入失败,商品名称已经存在!");
        else if (goodsNumber(r, "g_zdkc", true, &zdkc, &status)) {
            for (int k = 0; k < 9 && status.isEmpty(); ++k)
                goodsNumber(r, prices[k], false, &values[k], &status);
        }
        // Nothing has been written for this row yet, so leaving here needs no undoing. The row is
        // counted in total alone, and failed() finds it by subtraction: 10 total, 7 imported and 1
        // cancelled give 2.
        if (!status.isEmpty()) {
            setStatus.text(1, status).integer(2, 3).integer(3, p.id).run();
            continue;
        }

        const QString author = r.raw("gg_name");
        const QString publisher = r.raw("color_name");
        const QString publisherJm = shortCode(publisher.trimmed());
        const QString jm = getPyJm(name).left(32);
        const QString bz = r.trimmed("g_bz");
        insert.text(1, sn)
            .text(2, name)
            .text(3, jm)
            .num(4, values[0])
            .num(5, values[1])
            .num(6, values[2])
            .num(7, values[3])
            .num(8, values[4])
            .num(9, values[5])
            .num(10, values[6])
            .integer(11, qint64(zdkc))
            .text(12, bz)
            .num(13, values[8])
            .text(14, r.trimmed("g_sptm"))
            .text(15, ghsSn)
            .integer(16, opt.gcCid.toLongLong())
            .text(17, opt.gcSn)
            .text(18, unit)
            .text(19, author)
            .text(20, publisher)
            .text(21, shortCode(author.trimmed()))
            .text(22, publisherJm)
            .num(23, values[7])
            .run();
        // The set takes the new unit after the insert, so a later row with the same unit does not
        // add it a second time.
        if (!units.contains(unit)) {
            execSql(QStringLiteral("insert into jxc_dw (dw_sn,dw_name) values (?,?)"),
                    {{QString(), getNewSn(QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"))}, {QString(), unit}});
            units.insert(unit);
        }
        if (!publisher.isEmpty() && !suppliers.contains(publisher)) {
            execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,ghs_forbid,ghs_pl,"
                                   "ck_sn,ck_name) values (?,?,?,0,0,0,0,'-1','所有仓库')"),
                    {{QString(), getNewSn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn"))},
                     {QString(), publisher},
                     {QString(), publisherJm}});
            suppliers.insert(publisher);
        }
        // every goods item gets its stock row and opening-stock ledger row, also with 0
        stock.num(1, values[8]).num(2, values[0]).text(3, sn).text(4, ckSn).run();
        insertOpeningLedgerRow({sn, name, jm, unit, author, publisher, bz, values[0], values[8]}, ckSn, ckName, stamp);
        // The set loaded at the start knows only the goods from before this import. Adding each
        // written name makes a repeated name in the workbook fail too when uniqueNames is set.
        names.insert(name);
        if (opt.autoNumber)
            ++code;
        setStatus.text(1, kImported).integer(2, 2).integer(3, p.id).run();
        ++n.imported;
    }
    // Done once after the loop, when the stock and ledger rows of all imported goods are in place,
    // not once per item. With nothing imported there is no new stock to account for.
    if (n.imported > 0) {
        const QString month = ui::todayText().left(7);
        updateKcjs(month);
        updateCkKcjs(ckSn, month);
    }
    return n;
}

// Suppliers and customers share this loop, as their columns run parallel and differ mainly by
// prefix. The types are treated differently: an unknown supplier type is added to its list, an
// unknown customer type is not.
ImportCounts importParties(db::Database& conn, bool suppliers, const ImportSheet& sheet,
                           const QHash<QString, int>& columns, const QList<int>& rows, books::Stmt& setStatus)
{
    ImportCounts n;
    const QList<PreviewRow> preview = previewRows(conn);
    const char* nameField = suppliers ? "ghs_name" : "kh_name";
    const char* prefix = suppliers ? "ghs_" : "kh_";
    // Joins prefix and rest, so "lxr" gives "ghs_lxr" or "kh_lxr". The QByteArray is a temporary
    // that lives to the end of the full expression: its constData() can be passed on within a call
    // but must not be kept in a variable.
    auto f = [prefix](const char* rest) { return QByteArray(prefix) + rest; };
    QSet<QString> zones = textSet(conn, "select z_name from jxc_zone");
    QSet<QString> types = textSet(conn, "select gt_name from jxc_ghstype");
    // customer types by name (the first of a name counts), the default type "1000"
    QHash<QString, QString> customerTypes;
    const QString defaultTypeName =
        suppliers ? QString() : getSqlValue(QStringLiteral("select kt_name from jxc_khtype where kt_sn='1000'"));
    if (!suppliers) {
        books::Stmt q(conn, "select kt_sn,kt_name from jxc_khtype order by id");
        while (q.row())
            if (!customerTypes.contains(q.s(1)))
                customerTypes.insert(q.s(1), q.s(0));
    }
    books::Stmt insertGhs(conn, "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
                                "gt_name,z_name,ghs_default,ghs_forbid,ghs_lwje,ghs_pl,ck_sn,ck_name) "
                                "values (?1,?2,?3,?4,?5,?6,?7,?8,?9,0,0,0,0,'-1',?10)");
    // The numbering differs from the supplier statement: here ?10 is kt_sn and ?11 is ck_name,
    // there ?10 is ck_name. The shared binds below therefore cover 1 to 7 and 9, and each branch
    // adds the rest.
    books::Stmt insertKh(conn, "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_note,kt_name,"
                               "z_name,kh_default,kh_forbid,kh_lwje,kh_pl,kt_sn,ck_sn,ck_name) "
                               "values (?1,?2,?3,?4,?5,?6,?7,?8,?9,0,0,0,0,?10,'-1',?11)");

    for (int i = 0; i < preview.size() && i < rows.size(); ++i) {
        const PreviewRow& p = preview[i];
        ++n.total;
        if (!p.ticked) {
            ++n.cancelled;
            continue;
        }
        const RowReader r{sheet, columns, rows[i]};
        // The check and the insert use the same shortened name, so two names alike in their first
        // 64 characters count as duplicates.
        const QString name = r.text(nameField, 64);
        QString status;
        if (name.isEmpty())
            status = suppliers ? QStringLiteral("导入失败,供货商名称不能为空!") : QStringLiteral("导入失败,客户名称不能为空!");
        else if (suppliers ? exists(conn, "select 1 from jxc_ghsxx where ghs_name=?1 limit 1", name)
                           : exists(conn, "select 1 from jxc_khxx where kh_name=?1 limit 1", name))
            status = suppliers ? QStringLiteral("导入失败,供货商已经存在!") : QStringLiteral("导入失败,客户已经存在!");
        if (!status.isEmpty()) {
            setStatus.text(1, status).integer(2, 3).integer(3, p.id).run();
            continue;
        }
        const QString zone = r.text("z_name", 16);
        books::Stmt& ins = suppliers ? insertGhs : insertKh;
        ins.text(1, suppliers ? getNewSn(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn"))
                              : getNewSn(QStringLiteral("jxc_khxx"), QStringLiteral("kh_sn")))
            .text(2, name)
            .text(3, getPyJm(name))
            .text(4, r.text(f("lxr").constData(), 16))
            .text(5, r.text(f("tele").constData(), 32))
            .text(6, r.text(f("address").constData(), 64))
            .text(7, r.text(f("note").constData(), 200))
            .text(9, zone);
        // the statement texts are Latin-1: Chinese words go in as parameters
        const QString allWarehouses = QStringLiteral("所有仓库");
        if (suppliers) {
            ins.text(10, allWarehouses);
            const QString type = r.text("gt_name", 16);
            ins.text(8, type);
            if (!type.isEmpty() && !types.contains(type)) {
                execSql(QStringLiteral("insert into jxc_ghstype (gt_sn,gt_name,gt_default) values (?,?,0)"),
                        {{QString(), getNewSn(QStringLiteral("jxc_ghstype"), QStringLiteral("gt_sn"))}, {QString(), type}});
                types.insert(type);
            }
        } else {
            // an unknown type name leaves the customer in the default type
            const QString type = r.text("kt_name", 16);
            // Type name and type code have to belong together: a known name is stored with its own
            // kt_sn, anything else, an empty cell included, with the default type's name and
            // "1000".
            const bool known = !type.isEmpty() && customerTypes.contains(type);
            ins.text(8, known ? type : defaultTypeName)
                .text(10, known ? customerTypes.value(type) : QStringLiteral("1000"))
                .text(11, allWarehouses);
        }
        ins.run();
        if (!zone.isEmpty() && !zones.contains(zone)) {
            addZone(zone);
            zones.insert(zone);
        }
        setStatus.text(1, kImported).integer(2, 2).integer(3, p.id).run();
        ++n.imported;
    }
    return n;
}

} // namespace

QString importTableName(ImportTarget target)
{
    switch (target) {
    case ImportTarget::Goods: return QStringLiteral("jxc_goods");
    case ImportTarget::Suppliers: return QStringLiteral("jxc_ghsxx");
    case ImportTarget::Customers: return QStringLiteral("jxc_khxx");
    }
    return {};
}

bool readImportSheet(const QString& file, ImportSheet& out)
{
    // Cleared first, so a workbook that cannot be opened leaves an empty sheet and not the rows of
    // the one read before.
    out = ImportSheet{};
    if (!openImportSheet(file))
        return false;
    db::DataSet& x = DM().Q_Excel;
    const int cols = x.fieldCount();
    for (int c = 0; c < cols; ++c)
        out.headings << x.fieldNameAt(c);
    out.rows.reserve(x.recordCount());
    // The cells are copied as text because the sheet is still needed after the connection is
    // closed below.
    for (int r = 0; r < x.recordCount(); ++r) {
        QStringList cells;
        cells.reserve(cols);
        for (int c = 0; c < cols; ++c)
            cells << x.cellText(r, c);
        out.rows.append(cells);
    }
    out.unresolved = importUnresolvedCells();
    closeExcelConnection();
    return true;
}

void fillImportFields(const ImportSheet& sheet, ImportTarget target)
{
    const QString table = importTableName(target);
    db::Database& conn = ADOConn();
    // Clearing and refilling share one transaction, so a failing insert does not leave the field
    // table half filled.
    db::Transaction t(conn);
    execSql(QStringLiteral("delete from jxc_importchk"));
    books::Stmt ins(conn, "insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) values (?1,?2,?3,0)");
    // A heading that matches no field gets its row too, because importFieldColumns counts rows to
    // find the column number.
    for (const QString& heading : sheet.headings) {
        const QString field = getImportFieldId(heading, table);
        ins.text(1, field).text(2, heading).integer(3, field.isEmpty() ? 0 : 1).run();
    }
    t.commit();
}

QHash<QString, int> importFieldColumns()
{
    QHash<QString, int> out;
    books::Stmt q(ADOConn(), "select i_fieldid from jxc_importchk order by id");
    // The counter rises for each row, also for one without a field, and so equals the column
    // number as long as ids follow the order of insertion. Fields g_sn, "" and g_name give g_sn 0
    // and g_name 2.
    for (int c = 0; q.row(); ++c) {
        const QString field = q.s(0);
        if (!field.isEmpty())
            out.insert(field, c);
    }
    return out;
}

QList<int> fillImportPreview(ImportTarget target, const ImportSheet& sheet, const QHash<QString, int>& columns,
                             bool ticked, const GoodsImportOptions& goods)
{
    QList<int> out;
    db::Database& conn = ADOConn();
    db::Transaction t(conn);
    execSql(QStringLiteral("delete from jxc_importdata"));
    books::Stmt ins(conn, "insert into jxc_importdata (id_exceldata,id_status,id_sele,id_image) values (?1,'',?2,1)");
    // The codes shown with automatic numbering are a preview only (a row the import
    // refuses uses none), but a row without a preview row is never imported: it takes
    // no code here either.
    qint64 code = target == ImportTarget::Goods && goods.autoNumber ? getNewGoodsSn(goods.gcCid).toLongLong() : 0;
    // If the middle one of three goods rows has no name, rows 0 and 2 are shown, the result is [0,
    // 2], and automatic codes starting at 1001 run 1001, 1002 without a gap.
    for (int row = 0; row < sheet.rows.size(); ++row) {
        const RowReader r{sheet, columns, row};
        QString shown;
        if (target == ImportTarget::Goods) {
            const QString sn = goods.autoNumber ? QString::number(code) : noQuote(r.raw("g_sn"));
            const QString name = noQuote(r.raw("g_name").left(64));
            if (!sn.isEmpty() && !name.isEmpty()) {
                shown = QLatin1Char('[') + sn + QLatin1Char(']') + name;
                ++code;
            }
        } else {
            shown = r.raw(target == ImportTarget::Suppliers ? "ghs_name" : "kh_name");
        }
        if (shown.isEmpty())
            continue;
        // The cut to 128 affects the display only: the import reads codes and names from the sheet
        // again, not from this text.
        ins.text(1, shown.left(128)).integer(2, ticked ? 1 : 0).run();
        out.append(row);
    }
    t.commit();
    return out;
}

ImportCounts runImport(ImportTarget target, const ImportSheet& sheet, const QHash<QString, int>& columns,
                       const QList<int>& previewRows, const GoodsImportOptions& goods)
{
    db::Database& conn = ADOConn();
    // Holds the new rows, their side rows and the statuses together, so a status of success cannot
    // remain without its row. The ticks are read back from the preview table inside it, so changes
    // the operator made there count.
    db::Transaction t(conn);
    books::Stmt setStatus(conn, "update jxc_importdata set id_status=?1,id_image=?2 where id=?3");
    const ImportCounts n = target == ImportTarget::Goods
                               ? importGoods(conn, sheet, columns, previewRows, goods, setStatus)
                               : importParties(conn, target == ImportTarget::Suppliers, sheet, columns, previewRows, setStatus);
    t.commit();
    // thousands of new rows at once: the planner's statistics are brought up to date
    if (n.imported >= 1000)
        db::optimize(conn);
    return n;
}

QString importCountsText(const ImportCounts& n)
{
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(n.total) + QStringLiteral("条记录") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") + QString::number(n.imported) + QStringLiteral("条") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("失败") + QString::number(n.failed()) + QStringLiteral("条") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("取消导入") + QString::number(n.cancelled) + QStringLiteral("条");
}
