#pragma once
// The stock-take window over two warehouses and two goods, with helpers that drive
// its goods picker and counted-quantity dialog the way an operator does, and the
// books property rules of tests/books for what the window posts.
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_post.h"
#include "inventory/kcpd_windows.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_add.h"
#include "inventory/tf_kcpd_sele.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/modidate_windows.h"

#include <QLineEdit>
#include <QMap>
#include <QPair>
#include <cmath>

namespace inventory_test {

class KcpdWindowTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginASn = QStringLiteral("100001");
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        csShdj = QStringLiteral("0");
        csTmzdsc = QStringLiteral("0");
        csHcj = QStringLiteral("0");
        qxModiDate = true;
        goods("10010001", 3, 5);
        goods("10010002", 2, 4);
        opening("10010001", kOut, 10, 3);
        opening("10010002", kOut, 5, 2);
        opening("10010001", kIn, 4, 3.5);
        updateKcjs(thisMonth());
        registerKcpdWindows();
        registerModiDateWindows();
    }

    static QString thisMonth() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM")); }
    static QString todayNumber(int serial = 10001)
    {
        return QStringLiteral("PD") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QString::number(serial);
    }

    TF_Kcpd* open()
    {
        auto* f = ui::keptForm(F_Kcpd);
        f->formActivate();
        return f;
    }

    struct Pick {
        const char* gSn;
        const char* qty;
    };
    // The goods picker: each goods through the counted-quantity dialog into the basket, then 确定(F5).
    static void pick(testing_support::ScriptedHooks& hooks, const QList<Pick>& picks)
    {
        hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [&hooks, picks](QDialog* d) {
            auto* add = static_cast<TF_Kcpd_Add*>(d);
            for (const Pick& pk : picks) {
                add->goods1()->dataSet()->locate(QStringLiteral("g_sn"), QString::fromLatin1(pk.gSn));
                hooks.expectDialog(QStringLiteral("F_Kcpd_Sele"), [pk](QDialog* s) {
                    auto* sele = static_cast<TF_Kcpd_Sele*>(s);
                    sele->tSl()->setText(QString::fromUtf8(pk.qty));
                    EXPECT_TRUE(sele->btnOKClick()) << pk.qty;
                    return sele->result();
                });
                add->btnAddSelectedClick();
            }
            add->btnOKClick();
            return add->result();
        });
    }

    // Saves the entry tab's draft as a pending sheet; its number.
    static QString save(testing_support::ScriptedHooks& hooks, TF_Kcpd* f)
    {
        const QString djh = f->djh();
        hooks.answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
        f->btnOKClick();
        return djh;
    }

    // An overflow report of today, audited: stock arriving through the books.
    static void receiveToday(const char* djh, const char* g, double sl)
    {
        execSql(QStringLiteral("insert into jxc_byd (gl_djh,ck_sn,by_byrq,by_status,u_sn,by_note,a_name) "
                               "values (?1,'100001',?2,0,'100001','','admin')"),
                {p(djh), p(today())});
        execSql(QStringLiteral("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) values (?1,?2,?3,3,?3*3,'admin')"),
                {p(djh), p(g), p(sl)});
        bsby::checkDJBy(QString::fromLatin1(djh));
    }

    // The rules of the books property test over what these windows post: every stock
    // row (current and book stock) equals what the opening rows and the audited
    // documents put there (a stock-take its lines' counted − recorded), each
    // (goods, warehouse) ledger runs without a gap to that figure, the goods totals
    // add up, and the expense and income rows book the audited documents' values.
    static void expectBooksAgree()
    {
        constexpr double eps = 1e-6;
        QMap<QPair<QString, QString>, double> expected;
        db::DataSet e(&ADOConn());
        e.setSql(QStringLiteral(
            "select g_sn,ck_sn,gl_sl from jxc_goodslist where gl_flag='qc' "
            "union all select l.g_sn,h.ck_sn,l.pd_sl-l.kc_sl from jxc_kcpdsp l join jxc_kcpd h on h.gl_djh=l.gl_djh "
            "where h.pd_status=1 "
            "union all select l.g_sn,h.ck_sn,l.by_sl from jxc_bysp l join jxc_byd h on h.gl_djh=l.gl_djh where h.by_status=1"));
        e.open();
        for (e.first(); !e.eof(); e.next())
            expected[{e.fields(0).asString(), e.fields(1).asString()}] += e.fields(2).asFloat();
        db::DataSet k(&ADOConn());
        k.setSql(QStringLiteral("select g_sn,ck_sn,kc_sl,kc_zsl from jxc_kcsp where g_sn<>'00000000'"));
        k.open();
        QMap<QString, double> totals;
        for (k.first(); !k.eof(); k.next()) {
            const QString g = k.fields(0).asString(), ck = k.fields(1).asString();
            SCOPED_TRACE((g + QLatin1Char('@') + ck).toStdString());
            const double want = expected.value({g, ck});
            totals[g] += want;
            EXPECT_NEAR(k.fields(2).asFloat(), want, eps);
            EXPECT_NEAR(k.fields(3).asFloat(), want, eps);
            db::DataSet l(&ADOConn());
            l.setSql(QStringLiteral("select gl_flag,gl_sl,gl_sqsl,gl_kc from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                    "order by gl_kdrq,id"));
            l.addParam(g);
            l.addParam(ck);
            l.open();
            double running = 0;
            int gaps = 0;
            for (l.first(); !l.eof(); l.next()) {
                gaps += std::abs(l.fields(2).asFloat() - running) > eps;
                const double sl = l.fields(1).asFloat();
                running += books::kindMove(l.fields(0).asString()) == books::Move::Subtract ? -sl : sl;
                gaps += std::abs(l.fields(3).asFloat() - running) > eps;
            }
            EXPECT_EQ(gaps, 0) << "running columns off the ledger's own sums";
            EXPECT_NEAR(running, want, eps);
        }
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            EXPECT_NEAR(num(QStringLiteral("select g_kc from jxc_goods where g_sn=?1"), {p(it.key())}), it.value(), eps)
                << it.key().toStdString();
        EXPECT_NEAR(num(QStringLiteral("select coalesce(sum(fy_je),0) from jxc_yyfy")),
                    num(QStringLiteral("select coalesce((select sum(l.pd_zje) from jxc_kcpdsp l join jxc_kcpd h on "
                                       "h.gl_djh=l.gl_djh where h.pd_status=1),0)+coalesce((select sum(l.by_zje) from "
                                       "jxc_bysp l join jxc_byd h on h.gl_djh=l.gl_djh where h.by_status=1),0)")),
                    eps);
    }
};

} // namespace inventory_test
