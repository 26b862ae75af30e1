/*
 * Drives the settings window the way a clerk would: fill the controls, call btnOKClick, then look
 * at what came of it in the globals, in the tables and in the window itself. The fixture activates
 * the window before each test, and formActivate is called again wherever a test needs the controls
 * to drop unsaved input or to show changed rows. Questions and refusals are scripted through
 * ScriptedHooks objects, which live just for the block or loop pass around one save. The tests
 * cover a full round trip, values corrected on saving, saves that are refused, and check boxes
 * that change each other.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "purchasing/cgjh_lines.h"
#include "shell/tf_xtcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

const QString kSprkQuestion = QStringLiteral("确认启用商品入库功能吗？");
const QString kSpckQuestion = QStringLiteral("确认启用商品出库功能吗？");

class Xtcs : public testing_support::DbTest {
protected:
    // The login globals are set before the window is activated, so the activation already runs as
    // this user. The form comes from keptForm and is not deleted here.
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        loginRSn = QStringLiteral("100001");
        f = ui::keptForm(F_Xtcs);
        f->formActivate();
    }
    // The argument is pasted into the select list as it stands, so it may be an SQL expression as
    // well as a column name. There is no where clause, so the tests count on a single settings
    // row.
    static QString xtcs(const QString& column)
    {
        return getSqlValue(QStringLiteral("select ") + column + QStringLiteral(" from jxc_xtcs"));
    }
    TF_Xtcs* f = nullptr;
};

// Every control of the system tab and the global it reaches through the reload.
struct GlobalOf {
    // Object name, looked up with findChild; a name the window lacks stops the round-trip test.
    const char* control;
    // An address, not a copy, so that the value is read when it is compared, after the save has
    // reloaded it.
    QString* global;
};
// Entries must be combo boxes or check boxes: the loops below cast whatever is not a QComboBox to
// QCheckBox without a check.
const GlobalOf kGlobals[] = {
    {"comCgdj", &csCgdj},       {"comXsdj", &csXsdj},       {"comXsjgts", &csXsjgts},   {"comActivatets", &csActivatets},
    {"comCgje", &csCgje},       {"comXsje", &csXsje},       {"comDjsh", &csDjsh},       {"comDbdj", &csDbdj},
    {"comDjrq", &csDjrq},       {"chkXjyh", &csXjyh},       {"chkKc", &csKc},           {"chkCt", &csCt},
    {"chkXt", &csXt},           {"chkEmploy", &csEmploy},   {"chkShdj", &csShdj},       {"chkKp", &csKp},
    {"chkSprk", &csSprk},       {"chkSpck", &csSpck},       {"chkJhzk", &csJhzk},       {"chkLsj", &csLsj},
    {"chkActivate", &csActivate}, {"chkXsyh", &csXsyh},     {"chkCgyh", &csCgyh},       {"chkShtc", &csShtc},
    {"chkYsdh", &csYsdh},       {"chkSpbh", &csSpbh},       {"chkXgdj", &csXgdj},       {"chkTmzdsc", &csTmzdsc},
    {"chkHcj", &csHcj},         {"chkBarunique", &csBarunique}, {"chkZerocost", &csZerocost}, {"chkHt", &csHt},
    {"chkSms", &csSms},         {"chkDjzddy", &csDjzddy},   {"chkHs", &csHs},           {"chkKddy", &csKddy},
};

TEST_F(Xtcs, EveryControlIsWrittenReloadedAndReadBack)
{
    // Columns the test never sets through a control get recognisable values, to be compared after
    // the save. SetUp has already loaded the window, hence the second activation.
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate='2016-05-01',cs_tmscff=1,cs_barcode=1"));
    f->formActivate();
    // The defaults of the prepared file, as loaded.
    EXPECT_EQ(f->comXsjgts->currentIndex(), 1);
    EXPECT_EQ(f->comActivatets->currentIndex(), 1);
    EXPECT_TRUE(f->chkKc->isChecked());
    EXPECT_FALSE(f->chkShdj->isChecked());
    EXPECT_EQ(f->tjzqz->text(), QStringLiteral("24"));
    EXPECT_EQ(f->tPosfkws->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->chkDkqx->isChecked());

    // Flip every flag, move every list to its last item.
    QHash<QString, QString> expected;
    for (const GlobalOf& g : kGlobals) {
        QWidget* w = f->findChild<QWidget*>(QLatin1String(g.control));
        ASSERT_NE(w, nullptr) << g.control;
        // These two flags are kept as 1 or 0, while the other check boxes are kept as True or
        // False.
        const bool intFlag = QLatin1String(g.control) == QLatin1String("chkXsyh") ||
                             QLatin1String(g.control) == QLatin1String("chkCgyh");
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The expected value is the index, not the item's text: a list of five items gives
            // "4".
            c->setCurrentIndex(c->count() - 1);
            expected[QLatin1String(g.control)] = QString::number(c->count() - 1);
        } else {
            auto* b = static_cast<QCheckBox*>(w);
            // Toggling from the loaded state means that each flag really changes, whatever its
            // default, so a control that is not written shows up as a mismatch.
            b->setChecked(!b->isChecked());
            expected[QLatin1String(g.control)] = intFlag ? (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                                         : (b->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        }
    }
    // 42 characters with a quote among them: 3 in front and 39 letters, so both the sanitiser and
    // the cut to 32 have work to do.
    f->tName->setText(QStringLiteral("书店'") + QString(39, QLatin1Char('A')));
    f->tJc->setText(QStringLiteral("  小书店  "));
    f->tTele->setText(QStringLiteral("010-12345678"));
    f->tAddress->setText(QStringLiteral("北京(东城)"));
    f->tzdzk->setText(QStringLiteral("0.85"));
    f->tTax->setText(QStringLiteral("13"));
    f->tPosfkws->setText(QStringLiteral("1"));
    f->chkPosdj->setChecked(true);
    f->chkPoshooktoday->setChecked(false);
    f->chkTjcyjf->setChecked(true);
    f->chkPossk->setChecked(true);
    f->comQxjk->setCurrentIndex(2);
    f->comQxzl->setCurrentIndex(3);
    f->chkDkqx->setChecked(false);
    f->comKxjk->setCurrentIndex(8);
    f->comTmlx->setCurrentIndex(6);
    f->tjzqz->setText(QStringLiteral("21"));
    f->tjsqz->setText(QStringLiteral("22"));
    // Three decimals is the most the window accepts; FailedChecksWriteNothing tries 4.
    f->tjews->setText(QStringLiteral("3"));
    f->tdjws->setText(QStringLiteral("1"));
    f->tzlws->setText(QStringLiteral("0"));
    {
        ScriptedHooks script;
        // Both questions come up because the loop above turned chkSprk and chkSpck from off to on.
        script.answerYes(kSprkQuestion).answerYes(kSpckQuestion);
        f->btnOKClick();
    }

    // The globals follow at once.
    for (const GlobalOf& g : kGlobals)
        EXPECT_EQ(*g.global, expected[QLatin1String(g.control)]) << g.control;
    EXPECT_EQ(csZdzk, QStringLiteral("0.85"));
    // The next test shows the tax stored as 0 when chkHs is off, so 13 survives here only because
    // the loop above switched that box on.
    EXPECT_EQ(csTax, QStringLiteral("13"));
    // Name cut to 32 after the sanitiser; short name trimmed; brackets kept in the address.
    EXPECT_EQ(companyName, replaceSqlChars2(QStringLiteral("书店'") + QString(39, QLatin1Char('A'))).left(32));
    EXPECT_FALSE(companyName.contains(QLatin1Char('\'')));
    EXPECT_EQ(companyJc, QStringLiteral("小书店"));
    EXPECT_EQ(companyTele, QStringLiteral("010-12345678"));
    EXPECT_EQ(companyAddress, QStringLiteral("北京(东城)"));
    // What the window does not show keeps its value; the schema date above all.
    EXPECT_EQ(xtcs(QStringLiteral("cs_employdate")), QStringLiteral("2016-05-01"));
    EXPECT_EQ(xtcs(QStringLiteral("cs_tmscff")), QStringLiteral("1"));
    // Unlike the two columns above, this one does change: it was set to 1 before the save and is
    // expected as False after it.
    EXPECT_EQ(xtcs(QStringLiteral("cs_barcode")), QStringLiteral("False"));
    EXPECT_EQ(xtcs(QStringLiteral("cs_posfkws")), QStringLiteral("1"));
    // The four flags set above, joined in order: on, off, on, on gives 1011.
    EXPECT_EQ(xtcs(QStringLiteral("cs_posdj||cs_poshooktoday||cs_tjcyjf||cs_possk")), QStringLiteral("1011"));
    EXPECT_EQ(getSqlValue(QStringLiteral("select pos_qxjk||','||pos_jkzl||','||pos_dkqx||','||pos_kxjk||','||pos_tmlx||','||"
                                         "pos_jzqz||','||pos_jsqz||','||pos_jews||','||pos_djws||','||pos_zlws from jxc_poscs")),
              QStringLiteral("2,3,0,8,6,21,22,3,1,0"));

    // Read back: a new activation shows what was saved.
    f->formActivate();
    for (const GlobalOf& g : kGlobals) {
        QWidget* w = f->findChild<QWidget*>(QLatin1String(g.control));
        if (auto* c = qobject_cast<QComboBox*>(w))
            EXPECT_EQ(QString::number(c->currentIndex()), expected[QLatin1String(g.control)]) << g.control;
        else
            EXPECT_EQ(static_cast<QCheckBox*>(w)->isChecked(),
                      expected[QLatin1String(g.control)] == QLatin1String("True") ||
                          expected[QLatin1String(g.control)] == QLatin1String("1"))
                << g.control;
    }
    EXPECT_EQ(f->tjzqz->text(), QStringLiteral("21"));
    EXPECT_EQ(f->comKxjk->currentText(), QStringLiteral("COM8"));
    EXPECT_FALSE(f->chkDkqx->isChecked());
}

TEST_F(Xtcs, TaxWithoutTaxPricesAndNegativeDiscountAreStoredAsZero)
{
    f->chkHs->setChecked(false);
    f->tTax->setText(QStringLiteral("17"));
    f->tzdzk->setText(QStringLiteral("-0.5"));
    f->btnOKClick();
    EXPECT_EQ(xtcs(QStringLiteral("cs_tax")), QStringLiteral("0"));
    EXPECT_EQ(xtcs(QStringLiteral("cs_zdzk")), QStringLiteral("0"));
}

TEST_F(Xtcs, FailedChecksWriteNothing)
{
    struct Case {
        const char* what;
        // Spoils one field of a freshly loaded window, so that the message can only come from that
        // field.
        std::function<void(TF_Xtcs*)> prepare;
        QString message;
    };
    const Case cases[] = {
        {"empty short name", [](TF_Xtcs* w) { w->tJc->setText(QStringLiteral("  ")); },
         QStringLiteral("公司信息必须填写！")},
        {"four decimals", [](TF_Xtcs* w) { w->tdjws->setText(QStringLiteral("4")); },
         QStringLiteral("POS金额小数位数、POS单价小数位数、\r\n\r\nPOS重量小数位数，不能超过3位")},
        {"same prefixes", [](TF_Xtcs* w) { w->tjsqz->setText(QStringLiteral("24")); },
         QStringLiteral("计重前缀和计数前缀不能相同！")},
    };
    for (const Case& c : cases) {
        // Reloading drops the bad input of the case before; otherwise an earlier fault could be
        // reported in place of this one.
        f->formActivate();
        // The changed name is the marker: if a refused save wrote anything to the company row,
        // this name would be found there.
        f->tName->setText(QStringLiteral("改过的名字"));
        c.prepare(f);
        ScriptedHooks script;
        script.expectMessage(c.message, ui::Ok, true);
        f->btnOKClick();
        EXPECT_NE(getSqlValue(QStringLiteral("select c_name from jxc_company")), QStringLiteral("改过的名字")) << c.what;
    }

    // Declining the goods-receipt step unchecks it and stops the save.
    f->formActivate();
    f->tName->setText(QStringLiteral("改过的名字"));
    f->chkSprk->setChecked(true);
    {
        ScriptedHooks script;
        script.answerNo(kSprkQuestion);
        f->btnOKClick();
    }
    EXPECT_FALSE(f->chkSprk->isChecked());
    EXPECT_EQ(xtcs(QStringLiteral("cs_sprk")), QStringLiteral("False"));
    EXPECT_NE(getSqlValue(QStringLiteral("select c_name from jxc_company")), QStringLiteral("改过的名字"));
}

TEST_F(Xtcs, StepsAreAskedOnlyWhenTurnedOnAndRefusedOffWhileGoodsAreOutstanding)
{
    f->chkSprk->setChecked(true);
    {
        ScriptedHooks script;
        script.answerYes(kSprkQuestion);
        f->btnOKClick();
    }
    EXPECT_EQ(csSprk, QStringLiteral("True"));
    // On at opening: no question again.
    f->formActivate();
    {
        ScriptedHooks script;
        f->btnOKClick();
    }

    // Turning the steps off is refused while a line named is outstanding (the newest).
    const auto refused = [&](const char* step, const char* doc, const char* goods) {
        // The step's name is Chinese and needs fromUtf8; the document and goods numbers are plain
        // ASCII. %1 stands twice in the message, and arg fills both places with the same word.
        ScriptedHooks script;
        const QString kind = QString::fromUtf8(step);
        script.expectMessage(QStringLiteral("至少有一种商品没有完成%1，\r\n\r\n单据号：%2，商品编号：%3\r\n\r\n不能取消商品%1功能！")
                                 .arg(kind, QLatin1String(doc), QLatin1String(goods)),
                             ui::Ok, true);
        f->btnOKClick();
    };
    // Two purchase lines still to be received: turning the step off names the newest.
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_rksl,jh_qxsl) values "
                           "('CJ16030510001','10010001',5,2,0),('CJ16030510002','10010002',3,1,1),"
                           "('CJ16030510003','10010003',4,4,0)"));
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_cksl,ls_qxsl) values "
                           "('XS16030510001','10010009',2,0,0)"));
    // Ordered less received less cancelled leaves 5-2-0=3 on the first purchase line, 3-1-1=1 on
    // the second and 4-4-0=0 on the third. The third is complete, so the newest outstanding line
    // is the second.
    f->formActivate();
    f->chkSprk->setChecked(false);
    refused("入库", "CJ16030510002", "10010002");
    EXPECT_EQ(xtcs(QStringLiteral("cs_sprk")), QStringLiteral("True"));
    // The goods-issue step is off and sales lines are outstanding: refused the same way.
    execSql(QStringLiteral("update jxc_jhsp set jh_rksl=jh_sl"));
    // The sales line was outstanding during the refusal above too, but the purchase line was
    // named. Only with all purchases received does the check get as far as sales. chkSprk is still
    // unchecked from before, so pressing OK again repeats the attempt.
    refused("出库", "XS16030510001", "10010009");

    // A pending document's lines get their cancelled count only at its audit: saved while
    // a step was on, they are outstanding too (audited once the step is off, their goods
    // would wait for a receipt or an issue no window takes any more).
    execSql(QStringLiteral("update jxc_lsxssp set ls_cksl=ls_sl"));
    insertJhspLine(QStringLiteral("CJ16030510004"), QStringLiteral("10010004"), JhLine::of(12.5, 6));   // as the window saves it
    refused("入库", "CJ16030510004", "10010004");
    execSql(QStringLiteral("update jxc_jhsp set jh_rksl=jh_sl"));
    // ls_qxsl is left out on purpose, as on a document not yet audited. Where such a count is
    // NULL, 1-0-NULL is NULL in SQL and not above zero, so a plain subtraction would miss the
    // line.
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_cksl) values ('XS16030510002','10010005',1,0)"));
    refused("出库", "XS16030510002", "10010005");
    EXPECT_EQ(xtcs(QStringLiteral("cs_sprk")), QStringLiteral("True"));
}

TEST_F(Xtcs, BindingBoxesFollowEachOther)
{
    f->chkCgyh->setChecked(true);
    f->chkShtc->setChecked(true);
    // click() emits clicked as a person's mouse would, whereas setChecked only emits toggled. The
    // pair keeps one rule: chkShtc may be on only together with chkCgyh, so clearing chkCgyh
    // clears it, and ticking chkShtc ticks chkCgyh.
    f->chkCgyh->click(); // off
    EXPECT_FALSE(f->chkShtc->isChecked());
    f->chkShtc->click(); // on
    EXPECT_TRUE(f->chkCgyh->isChecked());

    // From here on nothing is asserted; two tabs are pictured at a fixed size.
    f->resize(900, 560);
    f->tabs->setCurrentIndex(1);
    testing_support::saveScreenshot(f, QStringLiteral("xtcs_system"));
    f->tabs->setCurrentIndex(2);
    testing_support::saveScreenshot(f, QStringLiteral("xtcs_pos"));
}

} // namespace
