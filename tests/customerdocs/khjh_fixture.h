/*
 * Sets up goods, opening stock and settings for the loan tests, drives the loan windows through
 * their own handlers and checks the resulting books. SetUp writes the goods first and the opening
 * stock on top of them, then registers the windows. The helpers pick, save and queryAll act on a
 * form returned by open, and they script each dialog before the click that raises it. Afterwards
 * books gives a text snapshot to compare, while expectBooksConsistent recomputes the totals from
 * the individual rows.
 */
#pragma once
// Goods lent to customers: two goods with opening stock in the main warehouse, the
// loan windows registered, and checks that read the books back.
#include "cdocs_fixture.h"
#include "customerdocs/khjh_windows.h"
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/tf_khjhgl_add.h"
#include "customerdocs/tf_khjhgl_sele.h"
#include "foundation/ledger.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "sales/modidate_windows.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>

namespace cdocs_test {

// The name stays empty because the statements use numbered placeholders: the first value in the
// list is ?1, the second ?2.
inline db::Param p(const QVariant& v) { return {QString(), v}; }
// Counts back over month ends: on 2024-03-01, ymd(1) is 2024-02-29 and yymmdd(1) is 240229.
inline QString ymd(int daysBack = 0) { return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd")); }
inline QString yymmdd(int daysBack = 0) { return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyMMdd")); }

// Makes the first shown row that satisfies `match` the grid's current row; false when none.
inline bool selectRow(ui::DataGrid* grid, const std::function<bool(db::DataSet&)>& match)
{
    db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->active())
        return false;
    for (int v = 0; v < grid->visibleRowCount(); ++v) {
        // sourceRow maps a shown row to a source row counted from 0, while record numbers count
        // from 1, so source row 4 is record 5.
        ds->setRecNo(grid->sourceRow(v) + 1);
        if (match(*ds)) {
            grid->setCurrentViewRow(v);
            // Set once more after the grid's current row changes, so the data set ends on the
            // matched record whatever that change did to its position.
            ds->setRecNo(grid->sourceRow(v) + 1);
            return true;
        }
    }
    // After a failed search the data set stays on the last row tried, not where it stood before.
    return false;
}
inline bool selectRow(ui::DataGrid* grid, const char* field, const QString& value)
{
    // Compares the field's plain text, not its display format: a price of 28 is found as "28",
    // though an editor may show 28.00.
    return selectRow(grid, [&](db::DataSet& d) { return d.fieldByName(QLatin1String(field)).asString() == value; });
}

// Base for tests that need goods with stock. A and B are the goods numbers to pass to the helpers,
// and customer 100002 from CdocsTest is the one whose ledger is checked.
class KhjhTest : public CdocsTest {
protected:
    static constexpr const char* A = "10010001";
    static constexpr const char* B = "10010002";
    static constexpr const char* kPendingAsk = "单据保存后处于“未审核”状态";
    static constexpr const char* kAuditAsk = "单据保存后将直接审核";
    static constexpr const char* kFinal = "数据保存后不能再修改，是否确认保存！";

    void SetUp() override
    {
        CdocsTest::SetUp();
        // These switches are strings. save() reads csShdj to decide which question to expect, so a
        // test that wants loans audited on saving sets it before calling save().
        csKc = QStringLiteral("0");
        csShdj = QStringLiteral("0");
        csXsyh = QStringLiteral("0");
        csCgyh = QStringLiteral("0");
        csXjyh = QStringLiteral("1");
        csXsjgts = QStringLiteral("0");
        csActivatets = QStringLiteral("1");
        csLsj = QStringLiteral("1");
        csTmzdsc = QStringLiteral("0");
        // Assigned for each test because a test may turn it off, and TearDown clears only the
        // string settings.
        qxShowCbj = true;
        execSql(QStringLiteral("update jxc_khxx set kh_lxr='王老师',kh_tele='020-2',kt_sn=(select kt_sn from jxc_khtype order by id limit 1) where kh_sn='100002'"));
        // Goods come before their opening stock: opening() updates the goods row, and without that
        // row the update would change nothing.
        goods(A, "书甲", 30, 35, 18);
        goods(B, "书乙", 12, 15, 6);
        opening(A, 20, 10);
        opening(B, 10, 5);
        registerKhjhWindows();
        registerModiDateWindows();
    }
    void TearDown() override
    {
        for (QString* g : {&csKc, &csShdj, &csXsyh, &csCgyh, &csXjyh, &csXsjgts, &csActivatets, &csLsj, &csTmzdsc, &djKind})
            g->clear();
        CdocsTest::TearDown();
    }

    static void goods(const char* g, const char* name, double sj, double lsj, double jj)
    {
        // ?5 fills both g_jj and g_pjjj, and g_kc starts at 0 for opening() to add to.
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_sj,g_lsj,g_jj,g_pjjj,g_kc,"
                               "g_jy,gc_sn) values (?1,?2,'SJ','本','鲁迅','人民文学',?3,?4,?5,?5,0,0,'1001')"),
                {p(QLatin1String(g)), p(QString::fromUtf8(name)), p(sj), p(lsj), p(jj)});
    }
    // Opening stock as booked by the opening-stock window: ledger row, stock row, goods total.
    static void opening(const char* g, double sl, double cost)
    {
        // The quantity goes into both kc_sl and kc_zsl, since nothing is out on loan yet and
        // current stock equals book stock.
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,'100001',?2,?2,?3,0)"),
                {p(QLatin1String(g)), p(sl), p(cost)});
        // For A this takes g_kc from 0 to 20 and replaces the g_pjjj of 18 with the opening cost
        // of 10.
        execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+?1,g_pjjj=?2 where g_sn=?3"), {p(sl), p(cost), p(QLatin1String(g))});
        // The value is quantity times cost, 20 * 10 = 200 for A. The early date keeps this row
        // ahead of anything booked today when the ledger is read by date.
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj,ghs_name) "
                               "values ('qc','','2016-03-01',?1,'100001',?2,?3,?3,?4,'期初建账')"),
                {p(QLatin1String(g)), p(sl), p(sl * cost), p(cost)});
        // lastInsertId must be read right after the ledger insert; another insert in between would
        // point the recalculation at the wrong row.
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
    }
    // A missing row reads as 0, so this cannot tell absent stock from stock of zero.
    static double num(const QString& sql, const Params& ps = {}) { return getSqlValue(sql, ps).toDouble(); }
    static double stock(const char* g, const char* col = "kc_sl")
    {
        // The column name is put into the SQL text, as a placeholder can only stand for a value;
        // pass a column name and nothing else.
        return num(QStringLiteral("select %1 from jxc_kcsp where g_sn=?1 and ck_sn='100001'").arg(QLatin1String(col)),
                   {p(QLatin1String(g))});
    }
    static double total(const char* g) { return num(QStringLiteral("select g_kc from jxc_goods where g_sn=?1"), {p(QLatin1String(g))}); }
    static QString lastLog() { return val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")); }

    // Every row of the tables a loan, a return or a sale can touch, for before/after comparisons.
    static QString books(bool withLoans = true)
    {
        // Pass false where the loan itself is expected to change and only stock, ledger and money
        // must stay as they were.
        QStringList tables = {"jxc_kcsp", "jxc_goodslist", "jxc_kcjs", "jxc_xjyh", "jxc_ysyfk", "jxc_lsxsd", "jxc_lsxssp"};
        if (withLoans)
            tables << QStringLiteral("jxc_khjh") << QStringLiteral("jxc_khjhsp");
        // Goods and customers contribute just their stock total and kh_lwje; a change in their
        // other columns does not show up.
        QString out = val(QStringLiteral("select group_concat(g_sn||'='||g_kc,';') from jxc_goods")) + QLatin1Char('\n') +
                      val(QStringLiteral("select group_concat(kh_sn||'='||coalesce(kh_lwje,0),';') from jxc_khxx")) + QLatin1Char('\n');
        for (const QString& t : tables) {
            db::DataSet q(&ADOConn());
            // The order by id keeps the text stable, so two snapshots can be compared as plain
            // strings.
            q.setSql(QStringLiteral("select * from %1 order by id").arg(t));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                QStringList cells;
                for (int i = 0; i < q.fieldCount(); ++i)
                    cells << q.fields(i).asString();
                out += t + QLatin1Char(':') + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
        return out;
    }

    // The books agree: every stock row's book stock is the sum of its ledger movements
    // and the ledger's last running quantity; its current stock is the book stock less
    // what audited loans still have out; the goods total is the sum of the warehouses'
    // current stock; the customer ledger and the cash journal run without a gap.
    static void expectBooksConsistent()
    {
        db::DataSet k(&ADOConn());
        k.setSql(QStringLiteral("select g_sn,ck_sn,kc_sl,kc_zsl from jxc_kcsp where g_sn<>'00000000'"));
        k.open();
        for (k.first(); !k.eof(); k.next()) {
            const QString g = k.fields(0).asString(), ck = k.fields(1).asString();
            SCOPED_TRACE((g + QLatin1Char('@') + ck).toStdString());
            db::DataSet l(&ADOConn());
            // Date comes before id, so a back-dated movement counts at its date and lastKc belongs
            // to the latest date, not the latest insert.
            l.setSql(QStringLiteral("select gl_flag,gl_sl,gl_kc from jxc_goodslist where g_sn=?1 and ck_sn=?2 order by gl_kdrq,id"));
            l.addParam(g);
            l.addParam(ck);
            l.open();
            double running = 0, lastKc = 0;
            for (l.first(); !l.eof(); l.next()) {
                const QString flag = l.fields(0).asString();
                // Rows flagged xs or xt count with the sign reversed. After an opening of 20, an
                // xs row of 3 gives 17, and an xt row of -3 brings it back to 20.
                running += (flag == QLatin1String("xs") || flag == QLatin1String("xt")) ? -l.fields(1).asFloat() : l.fields(1).asFloat();
                lastKc = l.fields(2).asFloat();
            }
            EXPECT_NEAR(k.fields(3).asFloat(), running, 1e-9) << "book stock against the ledger";
            EXPECT_NEAR(lastKc, running, 1e-9) << "the ledger's running quantity";
            // What is still out is lent less returned less sold, with null taken as 0: a line of 5
            // with 2 returned and 1 sold leaves 2. Loans whose jh_status is not 1 do not reduce
            // current stock.
            const double out = num(QStringLiteral("select coalesce(sum(l.jh_sl-coalesce(l.jh_hhsl,0)-coalesce(l.jh_xssl,0)),0) "
                                                  "from jxc_khjhsp l join jxc_khjh h on h.gl_djh=l.gl_djh and h.jh_status=1 "
                                                  "where l.jh_flag='借货' and l.g_sn=?1 and h.ck_sn=?2"),
                                   {p(g), p(ck)});
            EXPECT_NEAR(k.fields(2).asFloat(), k.fields(3).asFloat() - out, 1e-9) << "current stock against the loans out";
            EXPECT_NEAR(total(g.toLatin1().constData()),
                        num(QStringLiteral("select sum(kc_sl) from jxc_kcsp where g_sn=?1"), {p(g)}), 1e-9)
                << "goods total against the warehouses";
        }
        // Both queries return the movement first and the stored balance second, so one loop can
        // check them. Comparing at each row shows where a balance first goes wrong, which a check
        // of the final total would not.
        for (const char* sql : {"select coalesce(k_qcje,0)+coalesce(k_yfje,0)-coalesce(k_sfje,0),k_ljje from jxc_ysyfk "
                                "where k_type='kh' and k_ghskh='100002' order by k_rq,id",
                                "select xj_je,xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc='现金' order by xj_rq,id"}) {
            db::DataSet q(&ADOConn());
            q.setSql(QString::fromUtf8(sql));
            q.open();
            double running = 0;
            for (q.first(); !q.eof(); q.next()) {
                running += q.fields(0).asFloat();
                EXPECT_NEAR(q.fields(1).asFloat(), running, 1e-6) << sql;
            }
        }
    }

    TF_Khjhgl* open()
    {
        TF_Khjhgl* w = ui::keptForm(F_Khjhgl);
        // Called directly, so the form's activation code has run before the test touches it.
        w->formActivate();
        return w;
    }
    // Picks the customer in the entry tab's panel by part of its name.
    static void pickCustomer(TF_Khjhgl* w, const QString& typed)
    {
        w->tkh->setText(typed);
        // The key handler is called by hand because setting the text sends no key event; the OK
        // click then takes the customer it found.
        w->tkhKeyUp();
        w->btnKhOKClick();
    }
    // Goods into the loan through the picker and the line dialog, each with its quantity
    // typed as given; `pending` adds them to the loan chosen on the pending tab.
    void pick(TF_Khjhgl* w, const QList<QPair<QString, QString>>& lines, bool pending = false)
    {
        // Queued before the click at the end, because the dialog runs inside that click. The line
        // dialogs are queued one at a time, each just before the button that opens it.
        hooks->expectDialog(QStringLiteral("F_Khjhgl_Add"), [this, lines](QDialog* d) {
            auto* a = static_cast<TF_Khjhgl_Add*>(d);
            for (const auto& [g, qty] : lines) {
                EXPECT_TRUE(selectRow(a->cxGrid1, "g_sn", g)) << g.toStdString();
                const QString typed = qty;
                hooks->expectDialog(QStringLiteral("F_Khjhgl_Sele"), [typed](QDialog* s) {
                    auto* sele = static_cast<TF_Khjhgl_Sele*>(s);
                    sele->tsl->setText(typed);
                    return sele->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
                });
                a->btnAddSelClick();
            }
            return a->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        pending ? w->btnShAddClick() : w->btnAddClick();
    }
    // Saves the entry tab's loan, answering its question with Yes.
    QString save(TF_Khjhgl* w)
    {
        // Read before saving, so the caller gets the number of the saved loan even if the form
        // moves on to a new one.
        const QString djh = w->number();
        hooks->answerYes(QString::fromUtf8(isParaTrue(csShdj) ? kAuditAsk : kPendingAsk));
        EXPECT_TRUE(w->btnSaveClick());
        return djh;
    }
    // The query tab on all time in the given view (0 单据表, 1 明细表).
    static void queryAll(TF_Khjhgl* w, int view)
    {
        w->cxPage->setCurrentIndex(2);
        w->setQueryView(view);
        w->setPeriodPreset(7);
    }
    static bool selectLoanLine(TF_Khjhgl* w, const QString& djh, const char* g)
    {
        // Both fields are needed: one loan can hold several goods, and the same goods can be in
        // several loans.
        return selectRow(w->cxGridKhjh3, [&](db::DataSet& d) {
            return d.fieldByName(QStringLiteral("gl_djh")).asString() == djh &&
                   d.fieldByName(QStringLiteral("g_sn")).asString() == QLatin1String(g);
        });
    }
};

} // namespace cdocs_test
