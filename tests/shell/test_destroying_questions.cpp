// A question whose Yes deletes or overwrites data beyond undoing waits for the clerk's
// choice: No is its default, so a Return (the key a clerk presses to go on) answers No
// and nothing goes. A scan while it is up answers nothing either. Each question is
// shown for real and answered by real keys through the program's application object.
#include "../support/key_entry.h"
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "customerdocs/tf_htgl.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "shell/tf_admin.h"
#include "shell/tf_nzjs.h"
#include "shell/tf_sjql.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class DestroyingQuestions : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        curZtName = QStringLiteral("雁栖账簿通");
        loginAName = QStringLiteral("admin");
        loginRSn = QStringLiteral("100001");
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_status) values "
                               "('XS15060110001','2015-06-01',10,1)"));
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl) values ('XS15060110001','10010001',1)"));
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_kc) values ('10010001','书',0)"));
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('100004','新手','100001','')"));
        execSql(QStringLiteral("insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_jm,ht_type,u_sn,ghs_sn) values "
                               "('100001','2016-03-01','纸张合同','ZZHT','ghs','100009','100009')"));
        execSql(QStringLiteral("insert into jxc_user (u_sn,u_name) values ('100009','李四')"));
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100009','纸厂')"));
    }
};

// What a Return does at the question: a scan first, which must leave it up, then the
// clerk's Return. True when the question was still up after the scan and the Return
// closed it.
void scanThenReturn(bool& stillUpAfterScan, bool& closedByReturn)
{
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9787500000028"), 8));
    QTest::qWait(3 * ui::kScanKeyGapMs);
    QWidget* box = QApplication::activeModalWidget();
    stillUpAfterScan = qobject_cast<QMessageBox*>(box) != nullptr;
    testing_support::typeAsPerson(QStringLiteral("\r"));
    closedByReturn = box && !box->isVisible();
}

TEST_F(DestroyingQuestions, AReturnAnswersNoAndNothingIsDeleted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("销售.xlsx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const auto sjql = [](bool keepBasic) {
        TF_Sjql* f = ui::keptForm(F_Sjql);
        f->formActivate();
        f->rSele11->setChecked(true);
        f->btnOK1Click();
        (keepBasic ? f->rSele21 : f->rSele22)->setChecked(true);
        f->btnOK2Click();
    };
    struct Case {
        const char* what;
        const char* question;
        std::function<void(ScriptedHooks&)> before;   // the questions that only go on, before it
        std::function<void()> ask;                    // the clerk's button
        std::function<QString()> kept;                // what must stay as it was
    };
    const auto rows = [](const char* table) {
        return [table] { return getSqlValue(QStringLiteral("select count(*) from ") + QLatin1String(table)); };
    };
    const auto noBackup = [](ScriptedHooks& h) {
        h.answerNo(QStringLiteral("系统初始化之前建议先备份数据库，现在是否备份数据库？"));
    };
    const Case cases[] = {
        {"软件数据清理, keeping the basic data", "是否要删除所有营业数据？", noBackup, [&] { sjql(true); },
         rows("jxc_lsxsd")},
        {"软件数据清理, deleting everything", "是否要删除所有营业数据？", noBackup, [&] { sjql(false); },
         rows("jxc_goods")},
        {"年终结算", "您确定要进行年终结算吗！", {},
         [] {
             TF_Nzjs* f = ui::keptForm(F_Nzjs);
             f->formActivate();
             f->tyear->setValue(2015);
             f->btn_OKClick();
         },
         rows("jxc_lsxssp")},
        {"an operator", "您确定要删除当前操作员吗！", {},
         [] {
             TF_Admin* f = ui::keptForm(F_Admin);
             f->formActivate();
             ASSERT_TRUE(f->focusSn(QStringLiteral("100004")));
             f->btnDelClick();
         },
         rows("jxc_admin")},
        {"a contract", "您确定要删除该合同信息吗！", {},
         [] {
             TF_Htgl* w = ui::keptForm(F_Htgl);
             w->formActivate();
             w->tdate11->setText(QStringLiteral("2016-03-01"));
             w->tdate12->setText(QStringLiteral("2016-03-31"));
             w->btnSearch1Click();
             w->btnDeleClick();
         },
         rows("jxc_htgl")},
        {"a file written over", "文件 销售.xlsx 已存在，是否替换？", {},
         [&] { EXPECT_FALSE(ui::mayReplaceFile(file)); },
         [&] {
             QFile f(file);
             return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stillUp = false, closed = false;
        const QString before = c.kept();
        ASSERT_NE(before, QStringLiteral("0"));
        {
            ScriptedHooks hooks;
            hooks.setAllowNotices(true);   // a scan's code reaching no document is told
            if (c.before)
                c.before(hooks);
            // Yes unless a key answered it: only the Return may decide.
            hooks.expectMessage(QString::fromUtf8(c.question), ui::Yes).whileShown([&] { scanThenReturn(stillUp, closed); });
            c.ask();
            EXPECT_TRUE(hooks.allDone());
            const auto asked = std::find_if(hooks.messages().cbegin(), hooks.messages().cend(), [&](const auto& m) {
                return m.text.contains(QString::fromUtf8(c.question));
            });
            ASSERT_NE(asked, hooks.messages().cend());
            EXPECT_EQ(asked->defaultButton, int(ui::No));
            (void)QTest::qWaitFor([] { return ui::pendingScans() == 0; }, 1000);
        }
        EXPECT_TRUE(stillUp) << "a scan answered the question";
        EXPECT_TRUE(closed) << "the Return did not answer it";
        EXPECT_EQ(c.kept(), before) << "deleted";
    }
}

// The questions that only go on keep Yes as their default.
TEST_F(DestroyingQuestions, AQuestionThatGoesOnKeepsYes)
{
    ScriptedHooks hooks;
    bool stillUp = false, closed = false;
    hooks.expectMessage(QStringLiteral("是否要退出系统？"), ui::No).whileShown([&] { scanThenReturn(stillUp, closed); });
    hooks.setAllowNotices(true);
    EXPECT_TRUE(ui::askYesNo(QStringLiteral("是否要退出系统？")));
    EXPECT_TRUE(stillUp);
    EXPECT_TRUE(closed);
}

} // namespace
