/*
 * Exercises the add and modify dialogs for goods against the fixture's database, then reads the
 * result back from the tables, the widgets and shared globals. The globals steer the dialogs:
 * djKind decides what the add dialog does after a save, editMode names the goods being modified,
 * and selGSn and dlgResult carry a new code and quantity back. Settings, globals and table rows
 * have to be in place before formActivate, which loads the form, so tests that change them
 * activate again. Handlers such as btnSaveClick are mostly called directly, and message boxes are
 * answered by a ScriptedHooks object set up before the call that raises them.
 */
#include "fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_add.h"
#include "masterdata/tf_spxxgl_modi.h"
#include "platform/db/dberror.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <functional>

namespace {

// The default data: root class (id 1), 默认类别 (id 2, "1000"), warehouse 主仓库
// ("100001"), the units and the default supplier "100001".
class GoodsAdd : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        numberGoodsAutomatically();
        // The save acts differently by this kind: "spxxgl" clears the form for the next goods,
        // "cgjh" hands the code and quantity back, and "cgjhsh" leaves the form as it was. It is
        // set before the activation below; a test needing another kind sets it and activates
        // again.
        djKind = QStringLiteral("spxxgl");
        f = ui::keptForm(F_Spxxgl_Add);
        f->formActivate();
    }
    void TearDown() override
    {
        // djKind is a global that outlives the fixture, so it is emptied here to keep this kind
        // out of the next test.
        djKind.clear();
        MasterTest::TearDown();
    }
    // Takes the class selected in the panel's tree (node 1: 默认类别) and names the goods.
    void fillBasics(const QString& name = QStringLiteral("红楼梦"))
    {
        // Fills in the class and the code together, so a test that wants its own code has to set
        // g_sn after this call.
        f->setGoodsSN();
        f->g_name->setText(name);
    }
    // The argument is pasted behind "from", so a caller may pass a condition with it, as in
    // "jxc_kcsp where g_sn='20000001'".
    int count(const QString& table) { return value(QStringLiteral("select count(*) from ") + table).toInt(); }
    // The column name is pasted into the statement while the code is bound to the placeholder. A
    // goods that does not exist gives an empty string, which the failed-save test relies on.
    QString goodsField(const QString& sn, const QString& field)
    {
        return value(QStringLiteral("select ") + field + QStringLiteral(" from jxc_goods where g_sn=?"), {{QString(), sn}});
    }
    TF_Spxxgl_Add* f = nullptr;
};

TEST_F(GoodsAdd, AutomaticCodeAndBarcodeFollowTheSettings)
{
    // This goods takes 20000001, so automatic numbering has to arrive at 20000002. With csTmscff
    // "1" the barcode is class id 2 followed by the code, 2 + 20000002 = 220000002; with "0" it is
    // the code itself.
    addGoods(QStringLiteral("20000001"), QStringLiteral("旧书"), QStringLiteral("1000"), 2);
    struct Case {
        const char *spbh, *tmzdsc, *tmscff;
        const char* typed;            // code typed after the class is taken, nullptr for none
        const char *code, *barcode;
    } cases[] = {
        {"", "1", "1", nullptr, "20000002", "220000002"},       // empty setting: numbering on
        {"True", "1", "0", nullptr, "20000002", "20000002"},
        {"0", "1", "1", "20000005", "20000005", "220000005"},   // typed code, class id in front
        {"False", "1", "0", "A-7", "A-7", "A-7"},
        {"1", "False", "1", nullptr, "20000002", ""},           // no automatic barcode
        {"1", "1", "2", nullptr, "20000002", ""},               // unknown method leaves it alone
    };
    for (const auto& c : cases) {
        csSpbh = QString::fromUtf8(c.spbh);
        csTmzdsc = QString::fromUtf8(c.tmzdsc);
        csTmscff = QString::fromUtf8(c.tmscff);
        // The cases share one dialog, so the form is reset under the new settings first. The last
        // two cases expect an empty barcode, which a value left from an earlier case would spoil.
        f->initForm();
        f->setGoodsSN();
        if (c.typed) {
            f->g_sn->setText(QString::fromUtf8(c.typed));
            // QLineEdit::setText does not emit textEdited as typing does, so the barcode step is
            // called by hand.
            f->setTm();
        }
        EXPECT_EQ(f->gc_name->text(), QStringLiteral("默认类别")) << c.spbh;
        EXPECT_EQ(f->g_sn->text(), QString::fromUtf8(c.code)) << c.spbh << c.tmscff;
        EXPECT_EQ(f->g_sptm->text(), QString::fromUtf8(c.barcode)) << c.spbh << c.tmzdsc << c.tmscff;
    }
}

TEST_F(GoodsAdd, TheRootIsNeverTakenAsTheClass)
{
    // Node 0 is the root. Both fields must stay empty, because a class name or a number given here
    // would let goods be filed directly under the root.
    f->selectClassNode(0);
    f->setGoodsSN();
    EXPECT_TRUE(f->gc_name->text().isEmpty());
    EXPECT_TRUE(f->g_sn->text().isEmpty());
}

TEST_F(GoodsAdd, SaveRefusalsComeInOrderAndWriteNothing)
{
    // Needed by the last case, which types this code again. It is added before the count is taken,
    // so it does not disturb the comparison at the end.
    addGoods(QStringLiteral("20000009"), QStringLiteral("旧书"), QStringLiteral("1000"), 2);
    const int before = count(QStringLiteral("jxc_goods"));
    // The first two cases break two fields at once to pin the order: class is reported before
    // code, and code before name. Fields holding blanks count as empty. The special price case
    // ticks the box and leaves the price at 0.
    struct Case {
        std::function<void(TF_Spxxgl_Add*)> spoil;
        const char* message;
    } cases[] = {
        {[](TF_Spxxgl_Add* a) { a->gc_name->clear(); a->g_sn->clear(); }, "类别名称必须填写！"},
        {[](TF_Spxxgl_Add* a) { a->g_sn->setText(QStringLiteral("  ")); a->g_name->clear(); }, "商品编号必须填写！"},
        {[](TF_Spxxgl_Add* a) { a->g_name->setText(QStringLiteral(" ")); }, "商品名称必须填写！"},
        {[](TF_Spxxgl_Add* a) { a->ComDw->setCurrentIndex(0); }, "商品单位必须填写！"},   // "增加新单位..." is no unit
        {[](TF_Spxxgl_Add* a) { a->g_dzll->setValue(0); }, "商品折扣必须大于0！"},
        {[](TF_Spxxgl_Add* a) { a->chkTjsp->setChecked(true); }, "商品特价不能为0或负数！"},
        {[](TF_Spxxgl_Add* a) { a->g_sn->setText(QStringLiteral("20000009")); }, "商品编号已经存在，请重新输入！"},
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly filled form, so the message can come from nothing but
        // its own spoil step.
        f->formActivate();
        fillBasics();
        c.spoil(f);
        testing_support::ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->btnSaveClick();
    }
    // Compared once after the loop, so a row written by any of the refused saves would show here.
    EXPECT_EQ(count(QStringLiteral("jxc_goods")), before);
}

TEST_F(GoodsAdd, SaveFromTheGoodsListWritesTheRowAndOffersTheNextCode)
{
    csLsj = QStringLiteral("True");
    // SetUp has already activated the dialog, so it is activated again now that the setting has
    // changed.
    f->formActivate();
    // The blanks around the name are deliberate: the row must hold the trimmed name, and the short
    // code is expected from the trimmed name too.
    fillBasics(QStringLiteral(" 红楼梦 "));
    f->gg_name->setText(QStringLiteral("曹雪芹"));
    f->comColor->setEditText(QStringLiteral("人民文学出版社"));
    f->ComDw->setCurrentIndex(f->ComDw->findText(QStringLiteral("册")));
    f->g_jj->setValue(12.5);
    f->g_sj->setValue(20);
    // Sets 19, 18, 17, 16 and 15. Index 0 is stored as g_sj1 and index 4 as g_sj5, hence the
    // expected "19" and "15".
    for (int i = 0; i < 5; ++i)
        f->g_sjN[size_t(i)]->setValue(19 - i);
    f->g_lsj->setValue(25);
    f->g_zdkc->setValue(3);
    f->g_dzll->setValue(0.9);
    // The handler gets the index directly. It is stored as g_tclb 2, and the value entered next as
    // g_tc 5.
    f->comTcblChange(2);
    f->tTcbl->setValue(5);
    f->chkTjsp->setChecked(true);
    // setChecked does not emit clicked, so the click handler is run by hand; the same goes for the
    // date limit below.
    f->chkTjspClick();
    f->g_tj->setValue(15);
    f->chkTjqx->setChecked(true);
    f->chkTjqxClick();
    // Only the start date and the end time are entered. The start is stored with time 00:00:00,
    // and the end keeps today's date with 18:30:00.
    f->g_ks->setText(QStringLiteral("2026-01-01"));
    f->g_jstime->setTime(QTime(18, 30));
    f->chkZp->setChecked(true);
    f->g_zpjf->setValue(300);

    f->btnSaveClick();

    const QString sn = QStringLiteral("20000001");
    // Flat pairs of column and expected text, read two at a time, so an entry must be added or
    // removed as a pair. The single purchase price 12.5 is expected in g_jj, g_scjj, g_cbj and
    // g_pjjj alike, and g_hyj, which was not entered, as 0.
    const QStringList expect = {
        "g_name", "红楼梦", "g_jm", getPyJm(QStringLiteral("红楼梦")), "gg_jm", getPyJm(QStringLiteral("曹雪芹")),
        "color_name", "人民文学出版社", "color_jm", "RMWXCBS", "dw_name", "册", "gc_sn", "1000", "gc_cid", "2",
        "g_sptm", "220000001", "g_jj", "12.5", "g_scjj", "12.5", "g_cbj", "12.5", "g_pjjj", "12.5", "g_sj", "20",
        "g_sj1", "19", "g_sj5", "15", "g_lsj", "25", "g_zdkc", "3", "g_dzll", "0.9", "g_tclb", "2", "g_tc", "5",
        "g_tjsp", "True", "g_tj", "15", "g_hyj", "0", "g_tjqx", "True", "g_ks", "2026-01-01 00:00:00",
        "g_js", ui::todayText() + " 18:30:00", "g_iszp", "True", "g_zpjf", "300", "g_jy", "False", "g_kc", "0",
        "ghs_sn", "100001", "g_dxdz", "False", "g_sy", "False", "g_cgpl", "0", "g_sccs", ""};
    for (int i = 0; i < expect.size(); i += 2)
        EXPECT_EQ(goodsField(sn, expect[i]), expect[i + 1]) << expect[i].toStdString();
    // no opening stock: no stock, month or ledger rows of the goods
    EXPECT_EQ(value(QStringLiteral("select count(*) from jxc_kcsp where g_sn=?"), {{QString(), sn}}), "0");
    EXPECT_EQ(count(QStringLiteral("jxc_goodslist")), 0);

    // the dialog stays open on the same class with the next code and a clean form
    EXPECT_EQ(f->gc_name->text(), QStringLiteral("默认类别"));
    EXPECT_EQ(f->g_sn->text(), QStringLiteral("20000002"));
    EXPECT_TRUE(f->g_name->text().isEmpty());
    // A clean form is not all zeros: the discount goes back to 1, since the save refuses 0.
    EXPECT_EQ(f->g_dzll->value(), 1);
    EXPECT_FALSE(f->tTcbl->isEnabled());
}

TEST_F(GoodsAdd, OpeningStockPostsStockMonthRowAndLedgerRow)
{
    updateKcjs(ui::todayText().left(7));
    const QString month = ui::todayText().left(7);
    const Params m{{QString(), month}};
    // The month row may already hold stock, so the quantity is checked as a rise of 4 over this
    // figure. The amount is checked outright as 4 × 12.5 = 50, which needs it to start at 0.
    const double slBefore = value(QStringLiteral("select js_sl from jxc_kcjs where js_rq=? and ck_sn='100001'"), m).toDouble();
    fillBasics();
    f->g_jj->setValue(12.5);
    f->g_kc->setValue(4);
    f->btnSaveClick();

    const QString sn = QStringLiteral("20000001");
    const Params g{{QString(), sn}};
    EXPECT_EQ(goodsField(sn, QStringLiteral("g_kc")), "4");
    // Joining with || turns the numbers into text inside the database, so they read "4.0" here but
    // "4" through goodsField.
    EXPECT_EQ(value(QStringLiteral("select kc_sl||'/'||kc_zsl||'/'||kc_cbj||'/'||kc_xssl||'/'||ck_sn from jxc_kcsp where g_sn=?"), g),
              "4.0/4.0/12.5/0.0/100001");
    EXPECT_EQ(value(QStringLiteral("select js_sl from jxc_kcjs where js_rq=? and ck_sn='100001'"), m).toDouble(), slBefore + 4);
    EXPECT_EQ(value(QStringLiteral("select js_zje from jxc_kcjs where js_rq=? and ck_sn='100001'"), m).toDouble(), 50);

    openSelectSql(QStringLiteral("select * from jxc_goodslist where g_sn=?"), g);
    auto& q = DM().QuerySelect;
    // Stops the test unless there is exactly one ledger row, since the field reads below have no
    // meaning without it.
    ASSERT_EQ(q.recordCount(), 1);
    const QStringList expect = {"gl_flag", "qc", "gl_djh", "", "gl_kdrq", ui::todayText(), "g_name", "红楼梦",
                                "gl_dj", "12.5", "gl_sl", "4", "gl_zje", "50", "gl_je", "50", "gl_kc", "4",
                                "gl_kczje", "50", "gl_pjjj", "12.5", "gl_sqsl", "0", "gl_sysl", "4",
                                "ck_sn", "100001", "ck_name", "主仓库", "ghs_sn", "", "ghs_name", "期初建账",
                                "a_name", "admin", "gl_checker", "admin", "gl_chkrq", ui::todayText(), "gl_dzl", "1"};
    for (int i = 0; i < expect.size(); i += 2)
        EXPECT_EQ(q.fieldByName(expect[i]).asString(), expect[i + 1]) << expect[i].toStdString();
    q.close();
}

// 期初库存 with a second, newer warehouse: the list starts with the default warehouse,
// chosen; a click into the quantity shows the panel, and the stock goes to the warehouse
// it shows.
TEST_F(GoodsAdd, OpeningStockGoesToTheWarehouseShownTheDefaultFirst)
{
    execSql(QStringLiteral("update jxc_ckxx set ck_default=1 where ck_sn='100001'"));
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100002','二号仓库',0)"));
    // A pick of -1 leaves the warehouse the panel proposes; 1 chooses the second entry. The string
    // is where the stock must end up.
    for (const auto& [pick, warehouse] : std::initializer_list<std::pair<int, const char*>>{{-1, "100001"}, {1, "100002"}}) {
        f->formActivate();
        testing_support::showActive(f);
        fillBasics(QStringLiteral("期初") + QLatin1String(warehouse));
        f->g_jj->setValue(12.5);
        // The spin box takes mouse and key input through its inner line edit, so the click and the
        // typing are aimed at that child.
        auto* text = f->g_kc->findChild<QLineEdit*>();
        ASSERT_TRUE(text);
        // With the focus already in the field, the click further down brings no focus change, so
        // the panel has to react to the click itself.
        f->g_kc->setFocus();
        // The clerk closed the panel (its X) and clicks into the quantity again.
        f->pnlCk->findChild<QPushButton*>()->click();
        ASSERT_FALSE(f->pnlCk->isVisible());
        QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        EXPECT_TRUE(f->pnlCk->isVisible()) << "a click into the field shows where the stock goes";
        ASSERT_EQ(f->comCk->count(), 2);
        EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("主仓库"));
        EXPECT_EQ(f->comCk->currentText(), QStringLiteral("主仓库"));
        if (pick >= 0)
            f->comCk->setCurrentIndex(pick);
        // The old quantity is selected so that the typed 10 replaces it instead of being inserted
        // into it.
        text->selectAll();
        testing_support::typeAsPerson(QStringLiteral("10"), 0);
        QTest::keyClick(f, Qt::Key_F5);
        const QString sn = value(QStringLiteral("select g_sn from jxc_goods where g_name=?"),
                                 {{QString(), QStringLiteral("期初") + QLatin1String(warehouse)}});
        ASSERT_FALSE(sn.isEmpty());
        // group_concat joins every stock row of the goods, so a second row in another warehouse
        // would lengthen the text and fail the comparison.
        EXPECT_EQ(value(QStringLiteral("select group_concat(ck_sn||':'||kc_sl) from jxc_kcsp where g_sn=?"), {{QString(), sn}}),
                  QLatin1String(warehouse) + QStringLiteral(":10.0"));
        f->hide();
    }
}

TEST_F(GoodsAdd, AFailedOpeningStockLeavesNoGoodsBehind)
{
    // Without the ledger table the save cannot finish and throws. The goods row, the stock row and
    // the monthly quantity must then all be as before, so the save has to work as one unit.
    execSql(QStringLiteral("drop table jxc_goodslist"));
    const QString kcjs = value(QStringLiteral("select sum(js_sl) from jxc_kcjs"));
    fillBasics();
    f->g_jj->setValue(3);
    f->g_kc->setValue(2);
    EXPECT_THROW(f->btnSaveClick(), db::DbError);
    EXPECT_EQ(goodsField(QStringLiteral("20000001"), QStringLiteral("g_sn")), "");
    EXPECT_EQ(count(QStringLiteral("jxc_kcsp where g_sn='20000001'")), 0);
    EXPECT_EQ(value(QStringLiteral("select sum(js_sl) from jxc_kcjs")), kcjs);
}

TEST_F(GoodsAdd, OpeningStockAtPriceZeroAsksFirst)
{
    fillBasics();
    f->g_kc->setValue(5);
    // Asked because the purchase price is left at 0 while opening stock is entered.
    const QString question = QStringLiteral("建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？\r\n\r\n"
                                            "点击“是”保存数据，点击“否”修改预设进价。");
    {
        testing_support::ScriptedHooks script;
        script.expectMessage(question, ui::No, true);
        f->btnSaveClick();
    }
    EXPECT_EQ(count(QStringLiteral("jxc_goods where g_sn='20000001'")), 0);
    {
        // The form still holds its values after "No", so the same click answered with "Yes" saves
        // 5 pieces at cost 0.
        testing_support::ScriptedHooks script;
        script.expectMessage(question, ui::Yes, true);
        f->btnSaveClick();
    }
    EXPECT_EQ(value(QStringLiteral("select kc_sl||'/'||kc_cbj from jxc_kcsp where g_sn='20000001'")), "5.0/0.0");
}

TEST_F(GoodsAdd, FromAPurchaseLineTheNewCodeAndQuantityGoBack)
{
    djKind = QStringLiteral("cgjh");
    // A leftover code must be gone once the dialog is activated; otherwise a dialog closed without
    // saving would hand the caller an old goods.
    selGSn = QStringLiteral("stale");
    f->formActivate();
    EXPECT_TRUE(selGSn.isEmpty());
    fillBasics();
    f->g_jj->setValue(8);
    f->g_kc->setValue(2.5);
    f->btnSaveClick();
    EXPECT_EQ(selGSn, QStringLiteral("20000001"));
    // The quantity goes back as text, while the code travels in selGSn.
    EXPECT_EQ(dlgResult, QStringLiteral("2.5"));
    EXPECT_EQ(f->result(), QDialog::Accepted);

    // any other kind keeps the dialog as it is and hands nothing back
    djKind = QStringLiteral("cgjhsh");
    // Activating again empties the selGSn set by the first save, so the check after this save
    // shows that nothing was handed back.
    f->formActivate();
    fillBasics(QStringLiteral("水浒传"));
    f->btnSaveClick();
    EXPECT_TRUE(selGSn.isEmpty());
    EXPECT_EQ(f->g_name->text(), QStringLiteral("水浒传"));
    EXPECT_EQ(goodsField(QStringLiteral("20000002"), QStringLiteral("g_name")), QStringLiteral("水浒传"));
}

TEST_F(GoodsAdd, ActivationStopsWithoutAWarehouse)
{
    execSql(QStringLiteral("delete from jxc_ckxx"));
    testing_support::ScriptedHooks script;
    script.expectMessage(QStringLiteral("请添加仓库信息！"), ui::Ok, true);
    // The dialog was activated in SetUp while a warehouse existed; this second activation must
    // report the missing one and end uninitialised.
    f->formActivate();
    EXPECT_FALSE(f->initialised());
}

TEST_F(GoodsAdd, ThePhotoNeedsACode)
{
    testing_support::ScriptedHooks script;
    // No fillBasics here, so there is no code yet. The message asks for a class because taking the
    // class is what yields the code.
    script.expectMessage(QStringLiteral("请选择商品类别！"), ui::Ok, true);
    f->btnPicClick();
}

TEST_F(GoodsAdd, Screenshots)
{
    fillBasics();
    f->g_jj->setValue(12.5);
    f->resize(900, 560);
    EXPECT_LOOK(f, QStringLiteral("goods_add"),
        {"增加商品", "所属类别：", "商品编号：", "商品名称：", "商品进价：", "期初库存：", "预设售价：", "一级批发价：", "保存(F5)", "退出(Esc)"});
    f->btnClassClick();
    EXPECT_LOOK(f, QStringLiteral("goods_add_class_panel"), {"增加商品", "所属类别：", "确认"});
}

// ---------------------------------------------------------------- modify

class GoodsModi : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // The values differ from the defaults and from each other so that a save shows which
        // columns it rewrites: the four cost prices are 10, 11, 12 and 9.5, and the supplier is
        // 100009 instead of the default 100001.
        execSql(QStringLiteral(
            "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,g_kc,g_jy,g_tjsp,g_tj,g_hyj,g_tjqx,g_ks,g_js,g_iszp,"
            "g_zpjf,g_dzll,g_jj,g_scjj,g_pjjj,g_cbj,g_dxdz,dw_name,color_name,g_tclb,g_tc,ghs_sn,g_sj,g_sj3,g_zdkc) "
            "values ('20000001','红楼梦','HLM','1000',2,6,1,1,15,14,1,'2026-02-01 08:00:00','2026-03-01 20:15:00',1,"
            "200,0.8,10,11,12,9.5,1,'册','无名书坊',3,7,'100009',20,17,2)"));
        // Supplies the code that the duplicate check runs into.
        addGoods(QStringLiteral("20000002"), QStringLiteral("水浒传"), QStringLiteral("1000"), 2);
        djKind = QStringLiteral("spxxgl");
        open(QStringLiteral("20000001"));
    }
    void TearDown() override
    {
        djKind.clear();
        MasterTest::TearDown();
    }
    // Sets up what the dialog expects from its caller: Q_Goods standing on the goods and editMode
    // holding its code, both before formActivate. Call it again after changing tables directly,
    // because the open dialog does not show such changes.
    void open(const QString& sn)
    {
        auto& q = DM().Q(QStringLiteral("Q_Goods"));
        setSql(q, TF_Spxxgl::goodsSql());
        q.open();
        q.locate(QStringLiteral("g_sn"), sn);
        editMode = sn;
        f = ui::keptForm(F_Spxxgl_Modi);
        f->formActivate();
    }
    // The parameter f hides the dialog member f in this method. After a save that changes the
    // code, the new code must be passed as sn.
    QString field(const QString& f, const QString& sn = QStringLiteral("20000001"))
    {
        return value(QStringLiteral("select ") + f + QStringLiteral(" from jxc_goods where g_sn=?"), {{QString(), sn}});
    }
    TF_Spxxgl_Modi* f = nullptr;
};

TEST_F(GoodsModi, ActivationShowsTheStoredGoods)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("修改商品"));
    EXPECT_EQ(f->g_sn->text(), QStringLiteral("20000001"));
    EXPECT_EQ(f->gc_name->text(), QStringLiteral("默认类别"));
    EXPECT_EQ(f->ComDw->currentText(), QStringLiteral("册"));
    EXPECT_EQ(f->comColor->currentText(), QStringLiteral("无名书坊"));
    EXPECT_TRUE(f->chkTjsp->isChecked());
    EXPECT_TRUE(f->chkTjqx->isChecked());
    // The stored timestamps are shown in parts: the start as its date without 08:00:00, and the
    // end time as 20:15.
    EXPECT_EQ(f->g_ks->text(), QStringLiteral("2026-02-01"));
    EXPECT_EQ(f->g_jstime->time(), QTime(20, 15));
    EXPECT_EQ(f->g_zpjf->value(), 200);
    EXPECT_EQ(f->comTcbl->currentIndex(), 3);
    EXPECT_EQ(f->tTcbl->value(), 7);
    EXPECT_FALSE(f->chkJy->isChecked());   // shown unticked, never saved
    // The code is open to change although the goods row says g_kc 6; rows in the purchase or stock
    // tables are what lock it, as ACodeInUseCannotChange shows.
    EXPECT_TRUE(f->g_sn->isEnabled());
}

TEST_F(GoodsModi, SaveRewritesThePricesAndKeepsStockCostAndFlags)
{
    f->g_name->setText(QStringLiteral("红楼梦（新版）"));
    f->g_jj->setValue(13);
    f->chkTjsp->setChecked(false);
    f->chkTjspClick();
    // The code changes in the same save, so the row is looked up under 20000011 afterwards.
    f->g_sn->setText(QStringLiteral("20000011"));
    f->btnSaveClick();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QString sn = QStringLiteral("20000011");
    // The new price 13 replaces the 11 in g_scjj and the 12 in g_pjjj but leaves the cost 9.5
    // alone. Unticking the special price also clears g_tj, g_hyj and g_tjqx.
    const QStringList expect = {"g_name", "红楼梦（新版）", "g_jj", "13", "g_scjj", "13", "g_pjjj", "13",
                                "g_tjsp", "False", "g_tj", "0", "g_hyj", "0", "g_tjqx", "False", "g_dxdz", "False",
                                "color_name", "无名书坊", "color_jm", "", "g_sj3", "17", "g_tclb", "3", "g_tc", "7",
                                // untouched by a modify
                                "g_cbj", "9.5", "g_kc", "6", "g_jy", "True", "ghs_sn", "100009"};
    for (int i = 0; i < expect.size(); i += 2)
        EXPECT_EQ(field(expect[i], sn), expect[i + 1]) << expect[i].toStdString();
}

TEST_F(GoodsModi, ACodeInUseCannotChange)
{
    struct Case { const char* setup; } cases[] = {
        {"insert into jxc_jhsp (j_sn,g_sn) values ('CJ26010110001','20000001')"},
        {"insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('20000001','100001',6)"},
    };
    for (const auto& c : cases) {
        // Both tables are emptied first, so the row from this case's setup is the one thing that
        // can lock the code.
        execSql(QStringLiteral("delete from jxc_jhsp"));
        execSql(QStringLiteral("delete from jxc_kcsp"));
        execSql(QString::fromUtf8(c.setup));
        open(QStringLiteral("20000001"));
        EXPECT_FALSE(f->g_sn->isEnabled()) << c.setup;
        // setText works on a disabled field too, so this gets a new code past the widget and tests
        // the save itself. The goods must still be found under 20000001; had the code changed, the
        // lookup would return an empty string.
        f->g_sn->setText(QStringLiteral("20000099"));
        f->btnSaveClick();
        EXPECT_EQ(field(QStringLiteral("g_name")), QStringLiteral("红楼梦")) << c.setup;
    }
}

TEST_F(GoodsModi, RefusesADuplicateOrEmptyCode)
{
    struct Case { const char *code, *message; } cases[] = {
        {"20000002", "商品编号已存在！"},
        {" ", "商品编号必须填写！"},
    };
    for (const auto& c : cases) {
        f->g_sn->setText(QString::fromUtf8(c.code));
        testing_support::ScriptedHooks script;
        script.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        f->btnSaveClick();
    }
    // Looked up under the old code, so this shows that neither refused save renamed the row.
    EXPECT_EQ(field(QStringLiteral("g_name")), QStringLiteral("红楼梦"));
}

// A new code typed over the stored one: a barcode made from the old code follows it,
// a barcode of the goods' own (a book's ISBN) stays.
TEST_F(GoodsModi, ABarcodeOfItsOwnStaysWhenTheCodeIsRetyped)
{
    // Method "1" puts class id 2 in front of the code. The stored 220000001 is therefore what
    // 20000001 yields and turns into 220000011 with the new code, while 9787020002207 does not
    // match and is kept.
    csTmzdsc = QStringLiteral("1");
    csTmscff = QStringLiteral("1");
    struct Case { const char *stored, *after; } cases[] = {
        {"", "220000011"},
        {"220000001", "220000011"},
        {"9787020002207", "9787020002207"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        execSql(QStringLiteral("update jxc_goods set g_sptm=? where g_sn='20000001'"), {{QString(), QString::fromUtf8(c.stored)}});
        // The barcode was written straight to the table, so the dialog has to be loaded again to
        // know it.
        open(QStringLiteral("20000001"));
        testing_support::showActive(f);
        f->g_sn->setFocus();
        f->g_sn->selectAll();
        // Real key presses replace the selected code. The barcode is checked with the focus still
        // in the field, so it must be right without leaving the field or saving.
        testing_support::typeText(f->g_sn, QStringLiteral("20000011"));
        EXPECT_EQ(f->g_sptm->text(), QString::fromUtf8(c.after));
        f->hide();
    }
}

TEST_F(GoodsModi, Screenshot)
{
    f->resize(900, 560);
    EXPECT_LOOK(f, QStringLiteral("goods_modi"), {"修改商品", "商品编号：", "商品名称：", "提成比例：", "商品状态：", "保存(F5)", "退出(Esc)"});
}

} // namespace
