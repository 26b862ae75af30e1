// Search boxes of the member and gift windows take "_" and "\" as the characters
// typed: a key holding them finds only the rows that hold them too, never rows that
// differ in that place.
#include "retail_fixture.h"
#include "foundation/datamodule.h"
#include "retail/dhzp_post.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_gjcx.h"
#include "retail/windows.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <functional>

using namespace retail_test;

namespace {

// Three members, goods and till documents are written that agree except in one place, where they
// hold "_", "x" or "\". SetUp ties each member to its own goods and documents, so any search, even
// one by gift, can be judged by the member names it returns. The test runs one table of searches,
// some through SQL text with parameters, others through a window whose result is read from a
// shared dataset. Each search gets three keys made from one: with "_", with "\", and its first
// character alone.
class LikeKeys : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        registerRetailWindows();
        // Two of each: the literal one, and one that differs only where the key has "_" or "\".
        addMember({"100002", "8_01", "张_三"});
        addMember({"100003", "8x01", "张x三"});
        addMember({"100004", "8\\01", "张\\三"});
        execSql("update jxc_hyxx set hy_address='中山路_1号',hy_zjhm='1101_9' where hy_sn='100002'");
        execSql("update jxc_hyxx set hy_address='中山路x1号',hy_zjhm='1101x9' where hy_sn='100003'");
        execSql("update jxc_hyxx set hy_address='中山路\\1号',hy_zjhm='1101\\9' where hy_sn='100004'");
        // The documents carry today's date because the gift list is asked for the period from
        // today to today.
        const QString now = QDate::currentDate().toString("yyyy-MM-dd") + " 10:00:00";
        const char* members[] = {"100002", "100003", "100004"};
        const char* goods[] = {"笔_1", "笔x1", "笔\\1"};
        // Row i joins one member to one gift: G1 with 笔_1 goes to 100002 through DH1, so finding
        // that gift must give 张_三 and no other name.
        for (int i = 0; i < 3; ++i) {
            const QString gsn = QStringLiteral("G%1").arg(i + 1);
            const QString djh = QStringLiteral("DH%1").arg(i + 1);
            insertRow("jxc_goods", {{"g_sn", gsn}, {"g_name", QString::fromUtf8(goods[i])}, {"g_jm", "B"}});
            insertRow("jxc_dhd", {{"gl_djh", djh}, {"hy_sn", members[i]}, {"dh_dhrq", now}, {"ck_sn", "100001"}});
            insertRow("jxc_dhzp", {{"gl_djh", djh}, {"g_sn", gsn}, {"dh_sl", 1.0}, {"dh_jf", 10.0}});
            insertRow("jxc_posxsd", {{"gl_djh", djh}, {"hy_sn", members[i]}, {"pos_xsrq", now}, {"pos_zffs", 1}});
            insertRow("jxc_posxssp", {{"gl_djh", djh}, {"g_sn", gsn}, {"pos_dj", 1.0}, {"pos_sl", 1.0},
                                      {"pos_dzl", 1.0}, {"pos_zje", 1.0}});
            insertRow("jxc_hyxf", {{"hy_sn", members[i]}, {"xf_rq", now}, {"xf_je", 10.0}, {"xf_yhje", 0.0},
                                   {"xf_zt", "充值"}});
        }
    }
    // Sorting makes the result independent of the query's order. Repeated names stay in the list,
    // so a row that a join doubles would fail the comparison.
    static QStringList column(db::DataSet& q, const char* field)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(field).asString();
        out.sort();
        return out;
    }
    static QStringList names(const QString& sql, const db::Params& params)
    {
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, params);
        return column(q, "hy_name");
    }
    // The two member pointers pick which condition of the window is switched on and where the key
    // is typed, so one helper serves both the address and the identity number.
    QStringList advanced(QCheckBox* TF_Hygl_Gjcx::*chk, QLineEdit* TF_Hygl_Gjcx::*box, const QString& key)
    {
        auto* g = ui::keptForm(F_Hygl_Gjcx);
        g->formActivate();
        (g->*chk)->setChecked(true);
        (g->*box)->setText(key);
        db::Params p;
        // The call returns the condition text and fills p with the values for it, so the two must
        // be handed on together.
        const QString cond = g->conditions(p);
        // The condition is appended directly after a complete test, so it has to bring its own
        // "and".
        return names(QStringLiteral("select a.hy_name from jxc_hyxx a where a.hy_sn<>'100001' ") + cond, p);
    }
};

TEST_F(LikeKeys, UnderscoreAndBackslashMatchOnlyThemselves)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    auto* w = ui::keptForm(F_Hygl);
    w->formActivate();
    const struct {
        const char* search;
        std::function<QStringList(const QString&)> run;
        const char* underscore;   // key with "_" (and the same with "\" in its place)
    } searches[] = {
        {"gift list by member",
         [&](const QString& k) {
             db::Params p;
             const QString sql = zpglSearchSql(today, today, k, QString(), p);
             return names(sql, p);
         },
         "张_三"},
        {"gift list by gift",
         [&](const QString& k) {
             db::Params p;
             const QString sql = zpglSearchSql(today, today, QString(), k, p);
             return names(sql, p);
         },
         "笔_1"},
        {"advanced search by address",
         [&](const QString& k) { return advanced(&TF_Hygl_Gjcx::chkAddress, &TF_Hygl_Gjcx::tAddress, k); }, "路_1"},
        {"advanced search by identity number",
         [&](const QString& k) { return advanced(&TF_Hygl_Gjcx::chkZjhm, &TF_Hygl_Gjcx::tZjhm, k); }, "01_9"},
        {"member consumption",
         [&](const QString& k) {
             // Here the key is part of the second value given to addMember: "8_0" lies in 8_01,
             // while 8x01 is the row that must stay out.
             w->tKey2->setText(k);
             w->setPosxsd();
             return column(DM().Q("Q_Hyxs"), "hy_name");
         },
         "8_0"},
        {"card movements",
         [&](const QString& k) {
             w->tKey3->setText(k);
             w->btnSearch4Click();
             return column(DM().Q("Q_Hyxf"), "hy_name");
         },
         "张_"},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.search);
        const QString underscore = QString::fromUtf8(s.underscore);
        // Comparing with a list of one name catches both a row that is missed and a neighbour such
        // as 张x三 that slips in.
        EXPECT_EQ(s.run(underscore), QStringList{QStringLiteral("张_三")});
        // The same key is turned into its backslash form, for example "路_1" into "路\1", which only
        // member 100004 holds.
        QString backslash = underscore;
        backslash.replace(QLatin1Char('_'), QLatin1Char('\\'));
        EXPECT_EQ(s.run(backslash), QStringList{QStringLiteral("张\\三")});
        // the plain part of the key still finds all three
        EXPECT_EQ(s.run(underscore.left(1)).size(), 3);
    }
}

} // namespace
