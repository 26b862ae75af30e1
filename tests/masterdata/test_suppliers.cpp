/*
 * Runs the supplier windows against a database: the list with its add, modify, delete, search and
 * print actions, the type, copy and short code windows, and the region panel inside the add
 * dialog. Rows are seeded with SQL, the list is activated again to load them, a row is selected by
 * code, and a button handler is called. Dialogs and messages that the handler raises are queued
 * beforehand on a ScriptedHooks object. The result is then read back with row() and from the grid.
 * The globals csShtc, loginRSn, loginASn and openFrom steer what the windows show or refill, so
 * they are set before the window is activated or closed. The later tests send real key presses and
 * clicks to check focus.
 */
#include "party_fixture.h"
#include "../support/window_look.h"
#include "../support/scripted_hooks.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_copy.h"
#include "masterdata/tf_ghsgl_jm.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "masterdata/tf_ghsgl_search.h"
#include "masterdata/tf_ghsgl_type.h"
#include "masterdata/tf_zone.h"
#include "masterdata/windows.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Suppliers : public MasterTest {
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // The list is activated with csShtc at 0, which leaves the warehouse binding off; the
        // search test turns it on and activates the list again.
        csShtc = QStringLiteral("0");
        csCgyh = QStringLiteral("0");
        loginRSn = QStringLiteral("100001");
        f = ui::keptForm(F_Ghsgl);
        f->formActivate();
    }
    // Writes the row straight into the table, past the checks and conversions of the add dialog.
    // extra goes into the contact column ghs_lxr and the short code stays empty. The list does not
    // show the row until formActivate has run again. A ckSn of -1 stands for all warehouses.
    static void addSupplier(const QString& sn, const QString& name, const QString& ckSn = QStringLiteral("-1"),
                            const QString& extra = {})
    {
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_lwje,"
                               "ghs_default,ghs_forbid,ghs_pl,ck_sn,ck_name,gt_name,z_name) "
                               "values (?,?,'',?,'','',0,0,0,0,?,'',?,'')"),
                {{QString(), sn}, {QString(), name}, {QString(), extra}, {QString(), ckSn}, {QString(), QString()}});
    }
    // Makes the supplier with this code the current row. The grid counts rows as displayed, while
    // the dataset counts its own, so sourceRow translates between them.
    void select(const QString& sn)
    {
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            if (q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("ghs_sn"))) == sn)
                f->grid->setCurrentViewRow(v);
        // Fails if the code is not displayed, since the current row has then not moved to it.
        // ASSERT_EQ leaves only this helper; the calling test carries on.
        ASSERT_EQ(q.fieldByName(QStringLiteral("ghs_sn")).asString(), sn);
    }
    // Lists the codes in the order displayed, so a comparison checks both the filter and the
    // sorting.
    QStringList shownCodes()
    {
        QStringList out;
        auto& q = *f->grid->dataSet();
        for (int v = 0; v < f->grid->visibleRowCount(); ++v)
            out << q.cellText(f->grid->sourceRow(v), q.fieldIndex(QStringLiteral("ghs_sn")));
        return out;
    }
    // Drives the add dialog from the list: fill() sets the boxes, then it saves.
    // A refusal expected from the save is given as `message`.
    void addThroughList(testing_support::ScriptedHooks& script, std::function<void(TF_Ghsgl_Add*)> fill,
                        const QString& message = {})
    {
        script.expectDialog(QStringLiteral("F_Ghsgl_Add"), [fill](QDialog* d) {
            auto* a = static_cast<TF_Ghsgl_Add*>(d);
            fill(a);
            a->saveValue();
            return a->result();
        });
        // An empty message means the save is expected to succeed, so nothing is queued.
        if (!message.isEmpty())
            script.expectMessage(message, ui::Ok, true);
        f->btnAddClick();
    }
    TF_Ghsgl* f = nullptr;
};

TEST_F(Suppliers, AddWritesTheSanitisedRowAndRefusesEmptyOrTakenNames)
{
    testing_support::ScriptedHooks script;
    // Gives the default mark to the built-in supplier first, so that the later count of 1 proves
    // the new default took it over rather than being added beside it.
    execSql(QStringLiteral("update jxc_ghsxx set ghs_default=1"));
    // Longer than the note column takes: of these 70 characters 64 are kept.
    const QString longNote = QString(70, QLatin1Char('x'));
    addThroughList(script, [&](TF_Ghsgl_Add* a) {
        EXPECT_FALSE(a->tqc->isEnabled());
        EXPECT_EQ(a->comType->currentText(), QString());        // blank type first
        EXPECT_EQ(a->comCk->currentSn(), QStringLiteral("-1"));
        a->tname->setText(QStringLiteral("  新华书店 "));
        a->tlxr->setText(QStringLiteral("王.五"));
        a->taddress->setText(QStringLiteral("北京.东城"));
        a->tnote->setText(longNote);
        // This region is not in jxc_zone yet. Saving the supplier adds it there, with a short code
        // of its own.
        a->tzone->setText(QStringLiteral("华北区"));
        a->comType->selectText(QStringLiteral("B级供货商"));
        a->cbDefault->setChecked(true);
    });
    // The name is trimmed and XHSD comes from its initials. The stop in the contact is stored
    // full-width, while the address keeps the plain one here; after a modify the address is
    // expected with the full-width stop.
    EXPECT_EQ(row(QStringLiteral("select ghs_sn||'|'||ghs_name||'|'||ghs_jm||'|'||ghs_lxr||'|'||ghs_address||'|'||gt_name||'|'||"
                                   "z_name||'|'||ck_sn||'|'||ck_name||'|'||ghs_default||'|'||ghs_pl||'|'||cast(ghs_lwje as int) "
                                   "from jxc_ghsxx where ghs_name='新华书店'")), "100002|新华书店|XHSD|王．五|北京.东城|B级供货商|华北区|-1|所有仓库|1|0|0");
    EXPECT_EQ(row(QStringLiteral("select length(ghs_note) from jxc_ghsxx where ghs_sn='100002'")), "64");
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghsxx where ghs_default=1")), "1");
    EXPECT_EQ(row(QStringLiteral("select z_jm from jxc_zone where z_name='华北区'")), "HBQ");
    // the new supplier is the list's current row
    EXPECT_EQ(f->grid->dataSet()->fieldByName(QStringLiteral("ghs_sn")).asString(), QStringLiteral("100002"));

    // refusals, each before anything is written; a name typed with a dot matches its stored form
    execSql(QStringLiteral("update jxc_ghsxx set ghs_name='A．B' where ghs_sn='100002'"));
    const struct {
        QString name, message;
    } refused[] = {{QStringLiteral("   "), QStringLiteral("供货商名称必须填写！")},
                   {QStringLiteral("普通供货商"), QStringLiteral("供货商已经存在！")},
                   {QStringLiteral("A.B"), QStringLiteral("供货商已经存在！")}};
    for (const auto& c : refused) {
        addThroughList(script, [&](TF_Ghsgl_Add* a) { a->tname->setText(c.name); }, c.message);
        EXPECT_EQ(script.messages().last().caption, QStringLiteral("系统提示"));
    }
    // The built-in supplier and the one saved above; the three refused saves leave no row.
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghsxx")), "2");
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_zone")), "4");   // an empty region adds none
}

TEST_F(Suppliers, RenameRewritesOnlyThisSuppliersLedgerAndCashRows)
{
    addSupplier(QStringLiteral("100002"), "旧名");
    // A customer with the same name as the supplier. Its ledger and cash rows must keep the old
    // name, which a rename that matched by name instead of by code would change.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kt_sn) values ('100007','旧名','1000')"));
    for (const char* sn : {"100002", "100007"}) {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_djh,ghs_sn,ghs_name) values ('X',?,'旧名')"), {{QString(), QString::fromLatin1(sn)}});
        execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,ghs_sn,ghs_name) values ('X',?,'旧名')"), {{QString(), QString::fromLatin1(sn)}});
    }
    f->formActivate();
    select(QStringLiteral("100002"));
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Ghsgl_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Ghsgl_Modi*>(d);
        EXPECT_EQ(m->tname->text(), QStringLiteral("旧名"));
        EXPECT_TRUE(m->comCk->isEnabled());
        m->tname->setText(QStringLiteral("新名(总店)"));
        m->taddress->setText(QStringLiteral("上海.浦东"));
        m->saveValue();
        return m->result();
    });
    f->btnModiClick();
    // The brackets stay in the name but give no letter to the short code, so 新名(总店) becomes XMZD.
    EXPECT_EQ(row(QStringLiteral("select ghs_name||'|'||ghs_jm||'|'||ghs_address from jxc_ghsxx where ghs_sn='100002'")), "新名(总店)|XMZD|上海．浦东");
    EXPECT_EQ(row(QStringLiteral("select group_concat(ghs_sn||':'||ghs_name) from jxc_goodslist")), "100002:新名(总店),100007:旧名");
    // Limiting this to gl_djh 'X' leaves out cash rows that the test did not insert.
    EXPECT_EQ(row(QStringLiteral("select group_concat(ghs_sn||':'||ghs_name) from jxc_xjyh where gl_djh='X'")), "100002:新名(总店),100007:旧名");
    // After the save the list is read again and must still stand on the supplier just changed.
    EXPECT_EQ(f->grid->dataSet()->fieldByName(QStringLiteral("ghs_name")).asString(), QStringLiteral("新名(总店)"));

    // the built-in supplier keeps its warehouse; an empty name is refused
    select(QStringLiteral("100001"));
    script.expectDialog(QStringLiteral("F_Ghsgl_Modi"), [&script](QDialog* d) {
        auto* m = static_cast<TF_Ghsgl_Modi*>(d);
        EXPECT_FALSE(m->comCk->isEnabled());
        m->tname->clear();
        // Queued from inside the dialog's handler, which works because saveValue raises the
        // message only afterwards.
        script.expectMessage(QStringLiteral("供货商名称必须填写！"), ui::Ok, true);
        m->saveValue();
        return int(QDialog::Rejected);
    });
    f->btnModiClick();
    EXPECT_EQ(row(QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn='100001'")), "普通供货商");
}

TEST_F(Suppliers, DeleteRefusesSuppliersInBusinessAndTheBuiltInOne)
{
    addSupplier(QStringLiteral("100002"), QStringLiteral("有进货"));
    addSupplier(QStringLiteral("100003"), QStringLiteral("有欠款"));
    addSupplier(QStringLiteral("100004"), QStringLiteral("只有退货"));
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn) values ('CJ1','100002')"));
    // An open balance alone counts as business, even without any document.
    execSql(QStringLiteral("update jxc_ghsxx set ghs_lwje=150 where ghs_sn='100003'"));
    // A return with th_status 1 does not stop the delete, whereas the cases further down show that
    // one with th_status 0 does.
    execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,th_status) values ('CT1','100004',1)"));
    f->formActivate();
    testing_support::ScriptedHooks script;
    const struct {
        QString sn, message;
    } refused[] = {{QStringLiteral("100002"), QStringLiteral("该供货商已发生过业务，不能删除！")},
                   {QStringLiteral("100003"), QStringLiteral("该供货商已发生过业务，不能删除！")},
                   {QStringLiteral("100001"), QStringLiteral("该供货商为系统内置供货商，不能删除！")}};
    for (const auto& c : refused) {
        select(c.sn);
        script.expectMessage(c.message, ui::Ok, true);
        f->btnDelClick();
    }
    select(QStringLiteral("100004"));
    // Answering no must leave the supplier in place and current, as the second click goes on
    // without selecting it again.
    script.answerNo(QStringLiteral("您确定要删除当前供货商吗！"));
    f->btnDelClick();
    script.answerYes(QStringLiteral("您确定要删除当前供货商吗！"));
    f->btnDelClick();
    EXPECT_EQ(script.messages().last().caption, QStringLiteral("信息提醒"));
    EXPECT_EQ(row(QStringLiteral("select group_concat(ghs_sn) from jxc_ghsxx")), "100001,100002,100003");
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("合计：  3"));

    // A pending goods receipt or purchase return names the supplier: it stays.
    addSupplier(QStringLiteral("100005"), QStringLiteral("送货中"));
    f->formActivate();
    // The two documents are tried one at a time, because the message names the kind and number of
    // the one that blocks the delete.
    for (const auto& [insert, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"insert into jxc_rkd (gl_djh,ghs_sn,rk_status) values ('RK26121310001','100005',0)",
              "该供货商在未审核的入库单RK26121310001中使用，不能删除！"},
             {"insert into jxc_thd (gl_djh,ghs_sn,th_status) values ('CT26121310001','100005',0)",
              "该供货商在未审核的采购退货单CT26121310001中使用，不能删除！"}}) {
        execSql(QStringLiteral("delete from jxc_rkd"));
        // Removes the return of an earlier pass but keeps CT1, which belongs to the first half of
        // the test.
        execSql(QStringLiteral("delete from jxc_thd where gl_djh<>'CT1'"));
        execSql(QString::fromUtf8(insert));
        select(QStringLiteral("100005"));
        script.expectMessage(QString::fromUtf8(message), ui::Ok, true);
        f->btnDelClick();
    }
    // Confirms that each queued message and question was really raised.
    EXPECT_TRUE(script.allDone());
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghsxx where ghs_sn='100005'")), "1");
}

TEST_F(Suppliers, QuickAndCriteriaSearchAndWarehouseBinding)
{
    addSupplier(QStringLiteral("100002"), QStringLiteral("华文书局"), QStringLiteral("-1"), QStringLiteral("张三"));
    // This supplier is tied to warehouse 100009, which gets its own row only in the binding part
    // below.
    addSupplier(QStringLiteral("100003"), QStringLiteral("文心阁"), QStringLiteral("100009"), QStringLiteral("李四"));
    // addSupplier leaves the short code empty, so it is set here for the search by wxg.
    execSql(QStringLiteral("update jxc_ghsxx set ghs_jm='WXG',ghs_forbid=1,gt_name='A级供货商' where ghs_sn='100003'"));
    f->formActivate();
    EXPECT_EQ(shownCodes(), (QStringList{"100001", "100002", "100003"}));   // disabled ones listed too

    // The keys try one column after another: 文 is in two names, wxg is a short code in small
    // letters, 李 is in a contact and 10000 is the start of all the codes. An empty key brings back
    // the whole list.
    const struct {
        QString key;
        QStringList codes;
    } quick[] = {{QStringLiteral("文"), {"100002", "100003"}},
                 {QStringLiteral("wxg"), {"100003"}},
                 {QStringLiteral("李"), {"100003"}},
                 {QStringLiteral("10000"), {"100001", "100002", "100003"}},
                 {QStringLiteral(""), {"100001", "100002", "100003"}}};
    for (const auto& c : quick) {
        f->tkey->setText(c.key);
        f->searchKeys();
        EXPECT_EQ(shownCodes(), c.codes) << c.key.toStdString();
    }

    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Ghsgl_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Ghsgl_Search*>(d);
        EXPECT_EQ(s->comType->currentText(), QString());
        // Both criteria must hold here, unlike in the staff search: 文 alone fits 100002 and
        // 100003, and the type leaves only 100003.
        s->tname->setText(QStringLiteral(" 文 "));
        s->comType->setCurrentText(QStringLiteral("A级供货商"));
        s->searchData();
        return s->result();
    });
    f->btnSearchClick();
    EXPECT_EQ(shownCodes(), QStringList{"100003"});
    EXPECT_EQ(f->lFooter->text(), QStringLiteral("合计：  1"));

    // the print holds exactly the rows the grid shows
    script.expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) {
        auto& prin = DM().Q(QStringLiteral("Q_PartyPrin"));
        EXPECT_EQ(prin.recordCount(), 1);
        prin.first();
        EXPECT_EQ(prin.fieldByName(QStringLiteral("ghs_name")).asString(), QStringLiteral("文心阁"));
        return int(QDialog::Rejected);
    });
    f->btnPrintClick();

    // bound parties: an operator sees the built-in supplier and those of warehouses listing him
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100009','分店','100005,')"));
    addSupplier(QStringLiteral("100004"), QStringLiteral("别家"), QStringLiteral("100001"));
    csShtc = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100005");
    f->formActivate();
    // 100002 is shown because its warehouse code is -1, and 100003 because of warehouse 100009.
    // 100004 belongs to warehouse 100001 and drops out.
    EXPECT_EQ(shownCodes(), (QStringList{"100001", "100002", "100003"}));
    EXPECT_TRUE(f->grid->isColumnVisible(QStringLiteral("ck_name")));
    // Only the role changes. Under role 100001 the binding hides nothing, although it is still
    // switched on and the operator is the same.
    loginRSn = QStringLiteral("100001");
    f->formActivate();
    EXPECT_EQ(shownCodes().size(), 4);
}

TEST_F(Suppliers, TypesKeepTheirUsersTextAndRefillTheOpener)
{
    addSupplier(QStringLiteral("100002"), QStringLiteral("甲"));
    execSql(QStringLiteral("update jxc_ghsxx set gt_name='A级供货商' where ghs_sn='100002'"));
    // The add dialog is activated first so that its type box is filled, and openFrom then names it
    // as the window to refill when the type window closes.
    TF_Ghsgl_Add* add = ui::keptForm(F_Ghsgl_Add);
    add->formActivate();
    openFrom = QStringLiteral("ghsgl_add");
    TF_Ghsgl_Type* t = ui::keptForm(F_Ghsgl_Type);
    t->formActivate();
    testing_support::ScriptedHooks script;

    t->btnAddClick();
    EXPECT_FALSE(t->btnAdd->isEnabled());
    script.expectMessage(QStringLiteral("供货商类型名称必须填写！"), ui::Ok, true);
    // The refused save leaves the window in its adding state, so the name can be typed and OK
    // pressed again without another btnAddClick.
    t->btnOkClick();
    t->tname->setText(QStringLiteral("D级供货商"));
    t->cbDefault->setChecked(true);
    t->btnOkClick();
    EXPECT_TRUE(t->btnAdd->isEnabled());
    EXPECT_EQ(row(QStringLiteral("select gt_sn||'|'||gt_default from jxc_ghstype where gt_name='D级供货商'")), "100004|1");

    // renaming A leaves the supplier with the old text; the renamed type can then go
    auto& q = *t->grid->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("gt_sn"), QStringLiteral("100001")));
    t->grid->refresh();
    // Picks the displayed row that belongs to the dataset's first record, so type 100001 has to be
    // the first one.
    for (int v = 0; v < t->grid->visibleRowCount(); ++v)
        if (t->grid->sourceRow(v) == 0)
            t->grid->setCurrentViewRow(v);
    // The use of a type is judged by its text in gt_name. Supplier 100002 still carries A级供货商, so
    // the first delete is refused; once the type is called 甲级供货商 no supplier has that text and the
    // delete goes through.
    script.expectMessage(QStringLiteral("该类型供货商在使用，不能删除！"), ui::Ok, true);
    t->btnDelClick();
    t->btnModiClick();
    t->tname->setText(QStringLiteral("甲级供货商"));
    t->btnOkClick();
    EXPECT_EQ(row(QStringLiteral("select gt_name from jxc_ghsxx where ghs_sn='100002'")), "A级供货商");
    script.answerYes(QStringLiteral("您确定要删除当前类型吗！"));
    t->btnDelClick();
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghstype where gt_sn='100001'")), "0");

    // Read before the window closes, since the row current at that moment is the one handed to the
    // opener.
    const QString current = t->grid->dataSet()->fieldByName(QStringLiteral("gt_name")).asString();
    t->btnExitClick();
    QStringList items;
    for (int i = 0; i < add->comType->count(); ++i)
        items << add->comType->itemText(i);
    // The blank entry stays first, the deleted type is gone and the new D级供货商 is included.
    EXPECT_EQ(items, (QStringList{"", "B级供货商", "C级供货商", "D级供货商"}));
    EXPECT_EQ(add->comType->currentText(), current);
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(current.isEmpty());
}

TEST_F(Suppliers, CopyTakesACustomerUnlessTheNameIsTaken)
{
    // The customer has the default mark and a balance of 88, so the zeros expected in the new
    // supplier show that neither is copied.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_note,kt_sn,kt_name,z_name,"
                           "kh_forbid,kh_default,kh_lwje,ck_sn,ck_name) values "
                           "('100002','蓝天书店','LTSD','赵六','123','路一号','备注','1000','零售客户','省会地区',0,1,88,'-1','所有仓库')"));
    // Has the name of the built-in supplier, for the refusal at the end.
    execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kt_sn,kh_forbid) values ('100003','普通供货商','1000',0)"));
    TF_Ghsgl_Copy* c = ui::keptForm(F_Ghsgl_Copy);
    c->formActivate();
    c->tkey->setText(QStringLiteral("ltsd"));
    ASSERT_EQ(c->grid->visibleRowCount(), 1);
    c->grid->setCurrentViewRow(0);
    c->saveValue();
    // The text of the customer type goes over unchanged as the supplier's type, as do the region,
    // contact and note.
    EXPECT_EQ(row(QStringLiteral("select ghs_sn||'|'||ghs_name||'|'||ghs_jm||'|'||ghs_lxr||'|'||ghs_note||'|'||gt_name||'|'||z_name||'|'||"
                                   "ghs_default||'|'||cast(ghs_lwje as int) from jxc_ghsxx where ghs_name='蓝天书店'")), "100002|蓝天书店|LTSD|赵六|备注|零售客户|省会地区|0|0");

    c->formActivate();
    c->tkey->setText(QStringLiteral("普通供货商"));
    c->grid->setCurrentViewRow(0);
    testing_support::ScriptedHooks script;
    script.expectMessage(QStringLiteral("供货商已经存在！"), ui::Ok, true);
    c->saveValue();
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghsxx")), "2");
}

TEST_F(Suppliers, ShortCodeAndDisableWriteTheCurrentRow)
{
    addSupplier(QStringLiteral("100002"), QStringLiteral("甲"));
    f->formActivate();
    select(QStringLiteral("100002"));
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Ghsgl_Jm"), [](QDialog* d) {
        auto* j = static_cast<TF_Ghsgl_Jm*>(d);
        EXPECT_EQ(j->lName->text(), QStringLiteral("甲"));
        // Typed with spaces, small letters and a plain stop, it is stored trimmed, in capitals and
        // with the full-width stop: JIA．1.
        j->tjm->setText(QStringLiteral(" jia.1 "));
        j->btnSaveClick();
        return j->result();
    });
    f->jmClick();
    EXPECT_EQ(row(QStringLiteral("select ghs_jm from jxc_ghsxx where ghs_sn='100002'")), "JIA．1");
    // The code of the selected supplier must not be left behind once the dialog is closed.
    EXPECT_TRUE(selGSn.isEmpty());

    f->forbidClick(true);
    EXPECT_EQ(row(QStringLiteral("select ghs_forbid from jxc_ghsxx where ghs_sn='100002'")), "True");
    // The check mark on the menu entry is set from the current row each time the menu is prepared,
    // so this has to run before it is read.
    f->popupPrepare();
    EXPECT_TRUE(f->actForbid->isChecked());
    f->forbidClick(false);
    EXPECT_EQ(row(QStringLiteral("select ghs_forbid from jxc_ghsxx where ghs_sn='100002'")), "False");
}

TEST_F(Suppliers, RegionPanelPicksAndAddsRegions)
{
    registerMasterdataWindows();
    TF_Ghsgl_Add* a = ui::keptForm(F_Ghsgl_Add);
    a->formActivate();
    a->zonePanel->showPanel();
    a->tzone->setText(QStringLiteral("dsdq"));   // filters by short code, case-insensitive
    ASSERT_EQ(a->zonePanel->grid->visibleRowCount(), 1);
    a->zonePanel->grid->setCurrentViewRow(0);
    // Puts the name of the region into the box in place of the short code typed there, and hides
    // the panel.
    a->zonePanel->takeCurrent();
    EXPECT_EQ(a->tzone->text(), QStringLiteral("地市区域"));
    EXPECT_FALSE(a->zonePanel->isVisible());

    // the region window closes the panel's query; the panel reads it again afterwards
    testing_support::ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Zone"), [](QDialog* d) {
        // The tag passed to addRegion is visible as openFrom while the region window is open, and
        // is cleared again afterwards.
        EXPECT_EQ(openFrom, QStringLiteral("ghsgl_add"));
        auto* z = static_cast<TF_Zone*>(d);
        z->btnAddClick();
        z->tname->setText(QStringLiteral("西部"));
        z->btnOkClick();
        // The region was saved by btnOkClick already, so closing with Rejected loses nothing.
        z->done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    // The text in this box filters the panel. With 地市区域 left in it the new region would be hidden
    // and the count of 4 below would fail.
    a->tzone->clear();
    a->zonePanel->addRegion(a->tag);
    EXPECT_TRUE(openFrom.isEmpty());
    EXPECT_EQ(a->zonePanel->grid->visibleRowCount(), 4);
}

// Enter and Tab go down the boxes as they stand: type and region are not skipped, the
// "..." beside them is passed over, and a note typed after the region lands in 备注.
TEST_F(Suppliers, EnterAndTabWalkTheAddDialogAsItStands)
{
    registerMasterdataWindows();
    csShtc = QStringLiteral("0");   // no warehouse binding row
    TF_Ghsgl_Add* a = ui::keptForm(F_Ghsgl_Add);
    a->formActivate();
    testing_support::showActive(a);
    a->tname->setFocus();
    // The boxes in the order they should get the focus. The button beside the region box is left
    // out because it must be passed over.
    const QList<QWidget*> order{a->tname, a->tlxr, a->ttele, a->taddress, a->comType, a->tzone, a->tnote};
    for (int i = 0; i + 1 < order.size(); ++i) {
        ASSERT_TRUE(order[i]->hasFocus()) << "box " << i;
        // Box 4 is the type list and gets only Enter, so that a letter cannot change its choice.
        // The others get a k first, which is why the region box holds k afterwards.
        testing_support::typeAsPerson(i == 4 ? QStringLiteral("\r") : QStringLiteral("k\r"), 20);
    }
    EXPECT_TRUE(a->tnote->hasFocus()) << "Enter in 所属地区 goes on to 备注";
    testing_support::typeAsPerson(QStringLiteral("note"));
    EXPECT_EQ(a->tnote->text().toStdString(), "note");
    EXPECT_EQ(a->tzone->text().toStdString(), "k");

    // Tab the same way, back and forth.
    a->taddress->setFocus();
    // Keys go to whichever widget has the focus, so a wrong step shows up in the checks that
    // follow.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(a->comType->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(a->tzone->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(a->tnote->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(a->tzone->hasFocus());

    // The "..." clicked leaves the cursor where it was.
    QTest::mouseClick(a->btnZone, Qt::LeftButton);
    EXPECT_TRUE(a->zonePanel->isVisible());
    // The focus has to stay here, because what is typed next filters the panel.
    EXPECT_TRUE(a->tzone->hasFocus());
    static_cast<QDialog*>(a)->reject();
}

// The region panel shown over the add dialog (by its "...", the short code typed into
// 所属地区): F5 is
// the panel's 确定(F5) and takes the region highlighted, as for a customer; it saved the
// supplier with the short code as its region.
TEST_F(Suppliers, F5TakesTheRegionWhileThePanelIsShown)
{
    registerMasterdataWindows();
    csShtc = QStringLiteral("0");
    TF_Ghsgl_Add* a = ui::keptForm(F_Ghsgl_Add);
    a->formActivate();
    testing_support::showActive(a);
    // Compared with the count after F5, so the test does not depend on how many suppliers there
    // are.
    const auto before = row(QStringLiteral("select count(*) from jxc_ghsxx"));
    a->tname->setFocus();
    // With a name filled in, a save would not be refused as empty, so an F5 that reached the
    // dialog would show up as an extra supplier.
    testing_support::typeAsPerson(QStringLiteral("jia"), 60);
    a->tzone->setFocus();
    QTest::mouseClick(a->btnZone, Qt::LeftButton);
    testing_support::typeAsPerson(QStringLiteral("dsdq"), 60);
    ASSERT_TRUE(a->zonePanel->isVisible());
    // One region must be left, so that it is clear which one F5 takes.
    ASSERT_EQ(a->zonePanel->grid->visibleRowCount(), 1);
    testing_support::ScriptedHooks script;   // no message: nothing is saved
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(a->tzone->text().toStdString(), "地市区域");
    EXPECT_FALSE(a->zonePanel->isVisible());
    // F5 closes the panel alone; the add dialog stays open with the region filled in.
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(row(QStringLiteral("select count(*) from jxc_ghsxx")), before);
    EXPECT_TRUE(script.allDone());
    static_cast<QDialog*>(a)->reject();
}

TEST_F(Suppliers, ScreenshotOfTheListAndTheAddDialog)
{
    addSupplier(QStringLiteral("100002"), QStringLiteral("新华书店"), QStringLiteral("-1"), QStringLiteral("张三"));
    f->formActivate();
    EXPECT_LOOK(f, QStringLiteral("suppliers"),
        {"供货商信息", "增加", "复制", "导入", "输入供货商信息查询：", "供货商名称", "我方应付金额", "默认供货商"}, {f->grid});
    TF_Ghsgl_Add* a = ui::keptForm(F_Ghsgl_Add);
    a->formActivate();
    a->zonePanel->showPanel();
    EXPECT_LOOK(a, QStringLiteral("supplier_add"), {"添加供货商", "供货商名称：", "供货商类型：", "所属地区：", "期初应付：", "确定(F5)"});
    // the red note keeps all its lines above the region panel
    a->show();
    // The layout has to be settled before sizes and positions are read, so pending events are
    // handled first.
    QApplication::processEvents();
    QApplication::processEvents();
    const auto* note = a->findChild<QLabel*>(QStringLiteral("lNote"));
    ASSERT_TRUE(note);
    // A label lower than its heightForWidth would cut off lines of the wrapped text.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    // geometry() is relative to the parent, so the comparison is meaningful only while the label
    // and the panel share one.
    EXPECT_LT(note->geometry().bottom(), a->zonePanel->geometry().top());
    a->hide();
}

} // namespace
