// The contract and SMS searches take "_" and "\" as the characters typed: a key
// holding them finds only the rows that hold them too.
#include "cdocs_fixture.h"
#include "customerdocs/tf_htgl.h"
#include "customerdocs/tf_sms.h"
#include "platform/ui/datagrid.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

using cdocs_test::CdocsTest;

namespace {

// Walks the whole result and sorts it, so the comparisons don't depend on the order a search
// returns its rows; the cursor is left at the end.
QStringList column(db::DataSet& q, const char* field)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QLatin1String(field)).asString();
    out.sort();
    return out;
}

class LikeKeys : public CdocsTest {};

// Each list gets three names that differ only in the character before the 1. Were "_" a wildcard,
// the key 合同_1 would also find 合同x1 and 合同\1, and the one-element comparison would fail.
TEST_F(LikeKeys, UnderscoreAndBackslashMatchOnlyThemselves)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const char* tails[] = {"_1", "x1", "\\1"};
    for (int i = 0; i < 3; ++i) {
        const QString t = QString::fromUtf8(tails[i]);
        // Runs from 100001 to 100003 and keys the contract, the member and the message alike. The
        // message row stores no name, so hy_sn is what ties it to its member.
        const QString sn = QString::number(100001 + i);
        execSql("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values (?1,?2,?3,'HT','ghs','100001','100002')",
                {{QString(), sn}, {QString(), today}, {QString(), QStringLiteral("合同") + t}});
        execSql("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_jm,hy_status,hy_mobile) values (?1,?1,?2,'HY',1,'139')",
                {{QString(), sn}, {QString(), QStringLiteral("会员") + t}});
        execSql("insert into jxc_smshy (gl_djh,hy_sn,hy_mobile,sms_rq,sms_note,a_name) values "
                "('SM1',?1,'139',?2,'书到了','admin')",
                {{QString(), sn}, {QString(), today + QStringLiteral(" 10:00:00")}});
    }
    TF_Htgl* htgl = ui::keptForm(F_Htgl);
    htgl->formActivate();
    TF_Sms* sms = ui::keptForm(F_Sms);
    // Both expectations are queued before formActivate, which raises them.
    hooks->expectMessage(QStringLiteral("您还没有定义短信参数"));   // no settings row: the window says so
    hooks->expectDialog(QStringLiteral("TF_Sms_Cs"), [](QDialog*) { return int(QDialog::Rejected); });
    sms->formActivate();
    sms->cxPage->setCurrentIndex(1);
    const struct {
        const char* search;
        std::function<QStringList(const QString&)> run;
        // Holds the word the names start with, not a column name; the column is fixed in each
        // lambda.
        const char* field;
    } searches[] = {
        {"contracts",
         [&](const QString& k) {
             htgl->tkey->setText(k);
             htgl->btnSearch1Click();
             return column(htgl->list(), "ht_name");
         },
         "合同"},
        {"sent messages",
         [&](const QString& k) {
             sms->tkey1->setText(k);
             sms->btnSearch1Click();
             return column(sms->sentList(), "hy_name");
         },
         "会员"},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.search);
        const QString word = QString::fromUtf8(s.field);
        EXPECT_EQ(s.run(word + QStringLiteral("_1")), QStringList{word + QStringLiteral("_1")});
        EXPECT_EQ(s.run(word + QStringLiteral("\\1")), QStringList{word + QStringLiteral("\\1")});
        // The bare word finds all three rows, which shows that the single results above come from
        // the key's last two characters.
        EXPECT_EQ(s.run(word).size(), 3);
    }
    EXPECT_TRUE(hooks->allDone());
}

} // namespace
