#include "purch_fixture.h"
#include "../support/window_look.h"

#include "../support/pdf_text.h"
#include "foundation/datamodule.h"
#include "foundation/excel_install.h"
#include "platform/excel/workbook.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/cgth_post.h"
#include "purchasing/jthcx_windows.h"
#include "purchasing/tf_cgth.h"
#include "purchasing/tf_cgth_zdth_search.h"
#include "purchasing/tf_cgth_zdth_search_ghssele.h"
#include "purchasing/tf_jthcx.h"
#include "../support/plain_shapes.h"

#include <QAction>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTreeWidget>

using purch_test::PurchTest;

namespace {

using purch_test::kFirstReceipt;   // 普通供货商, paid in full
const QString B = QStringLiteral("CJ16030510001");   // 新华书店(北京), in debt
const QString R = QStringLiteral("CT16031010001");   // return to 普通供货商

// Two receipts and a return, written pending; auditAll() posts them with the
// program's own audits. Goods 10010002 sits in a sub-class of 文学.
class JthcxTest : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        // hand-over globals another test may have left set
        for (QString* g : {&selDjh, &editMode, &seleFlag, &selGSn, &openFrom, &passValue2})
            g->clear();
        qxShowCbj = true;
        csHs = QStringLiteral("1");
        csShdj = QStringLiteral("0");
        csBarunique = QStringLiteral("0");
        csCgje = QStringLiteral("1");
        for (const char* sql : {
                 "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid,ghs_tele) values "
                 "('100002','新华书店(北京)','XHSD',0,'010-1')",
                 "update jxc_ghsxx set ghs_lwje=0",
                 "insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','分仓库','')",
                 "insert into jxc_admin (a_sn,a_name,r_sn) values ('100002','clerk','100001')",
                 "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
                 "('1001','文学','WX',1,3),('100101','小说','XS',3,4)",
                 "update jxc_goods set gc_sn='1000',gg_name='作者',color_name='出版社'",
                 "update jxc_goods set gc_sn='100101' where g_sn='10010002'",
             })
            execSql(QString::fromUtf8(sql));

        Receipt a;
        a.sf = 50;
        receipt(a, {{"10010001", 2, 10}, {"10010002", 3, 10}});
        Receipt b;
        b.sn = B;
        b.date = QStringLiteral("2016-03-05");
        b.ghs = QStringLiteral("100002");
        b.sf = 4;
        receipt(b, {{"10010001", 2, 5}});
        // B was entered by another operator into the second warehouse.
        execSql(QStringLiteral("update jxc_jhd set ck_sn='100002',a_name='clerk' where j_sn=?1"), {{QString(), B}});
        execSql(QStringLiteral("update jxc_jhsp set a_name='clerk' where j_sn=?1"), {{QString(), B}});
        Return r;
        r.sf = 10;
        purchaseReturn(r, {{"10010001", 2.5, 4}});
    }
    void TearDown() override
    {
        ui::setGridExporter(nullptr);
        setWorkbookReader(nullptr);
        ui::destroyAllForms();
        PurchTest::TearDown();
    }

    static void auditAll()
    {
        ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
        ASSERT_TRUE(checkCgjhDj(B));
        ASSERT_TRUE(checkCgthDj(R));
    }

    // The window shown and searched over the whole of 2016.
    TF_Jthcx* open()
    {
        w = ui::keptForm(F_Jthcx);
        w->formActivate();
        w->tdate1->setText(QStringLiteral("2016-01-01"));
        w->tdate2->setText(QStringLiteral("2016-12-31"));
        w->btnSearch2Click();
        return w;
    }

    // A column of the rows a grid shows, in view order, joined by ",".
    static QString shown(ui::DataGrid* g, const char* field)
    {
        QStringList out;
        db::DataSet* ds = g->dataSet();
        if (!ds->active())
            return {};
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < g->visibleRowCount(); ++r)
            out << ds->cellText(g->sourceRow(r), c);
        return out.join(QLatin1Char(','));
    }
    void select(const QString& djh)
    {
        const int row = int(shown(w->cxGrid2View, "djh").split(QLatin1Char(',')).indexOf(djh));
        ASSERT_GE(row, 0) << djh.toStdString();
        w->cxGrid2View->setCurrentViewRow(row);
    }
    static QString ask(const QString& n)
    {
        return QStringLiteral("您的操作将取消当前选中的已审核单据：") + n + QStringLiteral("，确认吗？");
    }

    TF_Jthcx* w = nullptr;
};

TEST_F(JthcxTest, EachViewShowsTheAuditedDocumentsWithTheirFigures)
{
    auditAll();
    open();
    // document table: latest first, returns stored negative, the debt of B
    EXPECT_EQ(shown(w->cxGrid2View, "djh"), R + QLatin1Char(',') + B + QLatin1Char(',') + kFirstReceipt);
    EXPECT_EQ(shown(w->cxGrid2View, "gtype"), QStringLiteral("采购退货,采购进货,采购进货"));
    EXPECT_EQ(shown(w->cxGrid2View, "yfje"), QStringLiteral("-10,10,50"));
    EXPECT_EQ(shown(w->cxGrid2View, "sfje"), QStringLiteral("-10,4,50"));
    EXPECT_EQ(shown(w->cxGrid2View, "wfje"), QStringLiteral("0,6,0"));
    EXPECT_EQ(shown(w->cxGrid2View, "ck_name"), QStringLiteral("主仓库,分仓库,主仓库"));
    EXPECT_EQ(w->cxGrid2View->footerText(QStringLiteral("djh")), QStringLiteral("记录数：3"));
    // the lines of the current document follow the row
    EXPECT_EQ(w->labDjxx->text(), R + QStringLiteral("  普通供货商"));
    EXPECT_EQ(shown(w->cxGrid3View, "gl_sl"), QStringLiteral("-4"));
    select(kFirstReceipt);
    EXPECT_EQ(w->labDjxx->text(), kFirstReceipt + QStringLiteral("  普通供货商"));
    EXPECT_EQ(shown(w->cxGrid3View, "g_sn"), QStringLiteral("10010001,10010002"));
    EXPECT_EQ(shown(w->cxGrid3View, "gl_zje"), QStringLiteral("20,30"));
    // a debt is red, a document paid later blue
    const int rowB = w->cxGrid2View->sourceRow(1);
    EXPECT_EQ(w->docCellColor(rowB, QStringLiteral("wfje")), QColor(Qt::red));
    EXPECT_FALSE(w->docCellColor(w->cxGrid2View->sourceRow(2), QStringLiteral("wfje")).isValid());
    execSql(QStringLiteral("update jxc_jhd set j_hkje=2 where j_sn=?1"), {{QString(), B}});
    w->btnSearch2Click();
    EXPECT_EQ(w->docCellColor(w->cxGrid2View->sourceRow(1), QStringLiteral("hkje")), QColor(Qt::blue));

    // goods summary: bought, bought and returned; the ledger rows of the current goods
    w->setView(TF_Jthcx::Hzb);
    EXPECT_FALSE(w->RzPanel_Djb->isVisibleTo(w));
    EXPECT_EQ(shown(w->cxGrid4View, "g_sn"), QStringLiteral("10010001,10010002"));
    EXPECT_EQ(shown(w->cxGrid4View, "sl"), QStringLiteral("11,10"));
    EXPECT_EQ(shown(w->cxGrid4View, "zje"), QStringLiteral("20,30"));
    EXPECT_EQ(shown(w->cxGrid4View, "g_kc"), QStringLiteral("11,10"));
    EXPECT_EQ(shown(w->cxGrid4View, "gc_name"), QStringLiteral("默认类别,小说"));
    EXPECT_EQ(w->labSpxx->text(), QStringLiteral("三国演义"));
    EXPECT_EQ(shown(w->cxGrid1View, "gl_djh"), kFirstReceipt + QLatin1Char(',') + B + QLatin1Char(',') + R);
    w->cxGrid4View->setCurrentViewRow(1);
    EXPECT_EQ(shown(w->cxGrid1View, "gl_djh"), kFirstReceipt);

    // detail table: every ledger row
    w->setView(TF_Jthcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), kFirstReceipt + QLatin1Char(',') + kFirstReceipt + QLatin1Char(',') + B + QLatin1Char(',') + R);
    EXPECT_EQ(shown(w->cxGrid5View, "gl_zje"), QStringLiteral("20,30,10,-10"));
    EXPECT_EQ(w->currentDjh(), kFirstReceipt);

    // the next activation starts again on the document table over the recent period
    w->formActivate();
    EXPECT_EQ(w->view(), int(TF_Jthcx::Djb));
    EXPECT_TRUE(w->rDjb->isChecked());
    EXPECT_EQ(w->tdate2->text(), ui::todayText());
    EXPECT_EQ(w->cxGrid2View->visibleRowCount(), 0);
}

TEST_F(JthcxTest, UnAuditFromTheDocumentTableLeavesTheBooksAsBeforeTheAudit)
{
    const QString before = books();
    auditAll();
    open();
    ASSERT_NE(books(), before);

    // only the document table un-audits; the books stay
    const QString audited = books();
    for (int v : {TF_Jthcx::Hzb, TF_Jthcx::Mxb}) {
        w->setView(v);
        hooks->expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
        w->btn_UnChkClick();
    }
    EXPECT_EQ(books(), audited);
    w->setView(TF_Jthcx::Djb);
    // answered No: nothing changes
    select(R);
    hooks->answerNo(ask(R));
    w->btn_UnChkClick();
    EXPECT_EQ(books(), audited);

    // the return first: un-auditing the receipts before it would take out goods it returned
    for (const QString& n : {R, B, kFirstReceipt}) {
        select(n);
        hooks->answerYes(ask(n));
        w->btn_UnChkClick();
        EXPECT_FALSE(shown(w->cxGrid2View, "djh").contains(n)) << n.toStdString();
    }
    EXPECT_EQ(w->cxGrid2View->visibleRowCount(), 0);
    EXPECT_TRUE(w->labDjxx->text().isEmpty());
    expectSameBooks(books(), before);
    EXPECT_EQ(val(QStringLiteral("select group_concat(j_status) from jxc_jhd")), QStringLiteral("0,0"));
    EXPECT_EQ(val(QStringLiteral("select th_status from jxc_thd")), QStringLiteral("0"));
    // without rows nothing happens (an unexpected message would fail)
    w->btn_UnChkClick();
}

TEST_F(JthcxTest, FiltersByTypeKeyAndBinding)
{
    auditAll();
    open();
    struct Case {
        int view;
        const char* type;
        QString key;
        QString expected;   // numbers of the documents, or goods codes in the summary
    } cases[] = {
        {TF_Jthcx::Djb, "", QString(), R + QLatin1Char(',') + B + QLatin1Char(',') + kFirstReceipt},
        {TF_Jthcx::Djb, "cj", QString(), B + QLatin1Char(',') + kFirstReceipt},
        {TF_Jthcx::Djb, "ct", QString(), R},
        {TF_Jthcx::Djb, "qk", QString(), B},   // a return is never a debt
        {TF_Jthcx::Hzb, "ct", QString(), QStringLiteral("10010001")},
        {TF_Jthcx::Hzb, "qk", QString(), QString()},   // no ledger row has that kind
        {TF_Jthcx::Mxb, "cj", QString(), kFirstReceipt + QLatin1Char(',') + kFirstReceipt + QLatin1Char(',') + B},
        {TF_Jthcx::Mxb, "qk", QString(), QString()},
        // the key: supplier code, name, short code, number, note
        {TF_Jthcx::Djb, "", QStringLiteral("ptghs"), R + QLatin1Char(',') + kFirstReceipt},
        {TF_Jthcx::Djb, "", QStringLiteral("新华书店(北京)"), B},
        {TF_Jthcx::Djb, "", QStringLiteral("CJ1603"), B + QLatin1Char(',') + kFirstReceipt},
        {TF_Jthcx::Djb, "", QStringLiteral("退货"), R},
        {TF_Jthcx::Hzb, "", QStringLiteral("新华"), QStringLiteral("10010001")},
        {TF_Jthcx::Mxb, "", QStringLiteral("新华书店(北京)"), B},
        // text that would break a statement pasted together finds nothing, and fails nothing
        {TF_Jthcx::Djb, "", QStringLiteral("x' or '1'='1"), QString()},
        {TF_Jthcx::Hzb, "", QStringLiteral("x') or ('1'='1"), QString()},
        {TF_Jthcx::Mxb, "", QStringLiteral("\"; drop table jxc_jhd; --"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.view).arg(QLatin1String(c.type), c.key).toStdString());
        w->tchkKey->setText(c.key);
        w->setView(c.view);
        w->dataFilter(QLatin1String(c.type));
        ui::DataGrid* grid = c.view == TF_Jthcx::Djb ? w->cxGrid2View : c.view == TF_Jthcx::Hzb ? w->cxGrid4View : w->cxGrid5View;
        EXPECT_EQ(shown(grid, c.view == TF_Jthcx::Djb ? "djh" : c.view == TF_Jthcx::Hzb ? "g_sn" : "gl_djh"), c.expected);
    }
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jhd")), QStringLiteral("2"));

    // an operator bound to the main warehouse does not see the second one's documents
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("100009");
    execSql(QStringLiteral("insert into jxc_role (r_sn,cggl) values ('200001','1111111')"));
    execSql(QStringLiteral("update jxc_ckxx set ck_asn='100009,' where ck_sn='100001'"));
    w->tchkKey->clear();
    w->dataFilter(QString());
    w->setView(TF_Jthcx::Djb);
    EXPECT_EQ(shown(w->cxGrid2View, "djh"), R + QLatin1Char(',') + kFirstReceipt);
    w->setView(TF_Jthcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "gl_djh"), kFirstReceipt + QLatin1Char(',') + kFirstReceipt + QLatin1Char(',') + R);
}

TEST_F(JthcxTest, AdvancedSearchNarrowsByWarehouseOperatorClassAndSupplier)
{
    auditAll();
    open();
    hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search"), [this](QDialog* d) {
        auto* s = static_cast<TF_Cgth_Zdth_Search*>(d);
        EXPECT_EQ(s->comCk->itemText(0), QStringLiteral("所有仓库"));
        EXPECT_EQ(s->comAdmin->itemText(0), QStringLiteral("所有操作员"));
        s->tdate1->setText(QStringLiteral("2016-03-01"));
        s->tdate2->setText(QStringLiteral("2016-03-31"));
        // the supplier picker filters on the short code and hands back the name
        hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search_GhsSele"), [](QDialog* p) {
            auto* g = static_cast<TF_Cgth_Zdth_Search_GhsSele*>(p);
            g->tkey->setText(QStringLiteral("xhsd"));
            EXPECT_EQ(g->cxGridGhs->visibleRowCount(), 1);
            g->btnOKClick();
            return int(QDialog::Accepted);
        });
        s->btnGhsClick();
        EXPECT_EQ(s->tghs->text(), QStringLiteral("新华书店(北京)"));
        EXPECT_TRUE(s->comCk->selectSn(QStringLiteral("100002")));
        s->comAdmin->setCurrentIndex(s->comAdmin->findText(QStringLiteral("clerk")));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    EXPECT_EQ(w->tchkKey->text(), QStringLiteral("新华书店(北京)"));
    EXPECT_EQ(w->tdate1->text(), QStringLiteral("2016-03-01"));
    EXPECT_EQ(w->ckFilter(), QStringLiteral("100002"));
    EXPECT_EQ(w->operatorFilter(), QStringLiteral("clerk"));
    EXPECT_EQ(shown(w->cxGrid2View, "djh"), B);
    EXPECT_TRUE(selGSn.isEmpty());

    // the class alone: the summary shows the goods of 文学 and its sub-classes
    hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Cgth_Zdth_Search*>(d);
        s->tdate1->setText(QStringLiteral("2016-01-01"));
        s->tsplbClick();
        EXPECT_TRUE(s->RzPanel_Class->isVisibleTo(s));
        const auto found = s->tvClass->findItems(QStringLiteral("文学"), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        s->tvClass->setCurrentItem(found.value(0));
        s->btnClassOKClick();
        EXPECT_EQ(s->tsplb->text(), QStringLiteral("文学"));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btn_ChaZhaoClick();
    EXPECT_TRUE(w->ckFilter().isEmpty());
    EXPECT_TRUE(w->operatorFilter().isEmpty());
    EXPECT_EQ(w->classFilter(), QStringLiteral("1001"));
    EXPECT_EQ(shown(w->cxGrid2View, "djh"), R + QLatin1Char(',') + B + QLatin1Char(',') + kFirstReceipt);
    w->setView(TF_Jthcx::Hzb);
    EXPECT_EQ(shown(w->cxGrid4View, "g_sn"), QStringLiteral("10010002"));
    w->setView(TF_Jthcx::Mxb);
    EXPECT_EQ(shown(w->cxGrid5View, "g_sn"), QStringLiteral("10010002"));

    // closed with Esc: nothing changes
    hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search"), [](QDialog*) { return int(QDialog::Rejected); });
    w->btn_ChaZhaoClick();
    EXPECT_EQ(w->classFilter(), QStringLiteral("1001"));
}

TEST_F(JthcxTest, WholeReturnFromTheQueryOpensTheReturnWindowFilled)
{
    auditAll();
    open();
    select(R);
    hooks->expectMessage(QStringLiteral("单据") + R + QStringLiteral("不能退货，只有“CJ”开头的单据才能退货！"), ui::Ok, true);
    w->btn_ZdthClick();

    select(B);
    QString number;
    hooks->expectDialog(QStringLiteral("TF_Cgth"), [&](QDialog* d) {
        auto* t = static_cast<TF_Cgth*>(d);
        number = t->jsn->text();
        EXPECT_EQ(selDjh, B);
        EXPECT_EQ(t->tghs->text(), QStringLiteral("新华书店(北京)"));
        EXPECT_EQ(selGhsSn, QStringLiteral("100002"));
        EXPECT_FALSE(t->tghs->isEnabled());
        EXPECT_FALSE(t->comCk->isEnabled());
        EXPECT_EQ(t->comCk->currentText(), QStringLiteral("分仓库"));
        EXPECT_EQ(t->comUser->currentText(), QStringLiteral("默认员工"));
        EXPECT_DOUBLE_EQ(t->tyfje->value(), 10);
        EXPECT_DOUBLE_EQ(t->tsfje->value(), 4);
        EXPECT_EQ(t->tnote->text(), QStringLiteral("备注"));
        EXPECT_EQ(shown(t->cxGridView, "g_sn"), QStringLiteral("10010001"));
        EXPECT_EQ(shown(t->cxGridView, "th_sl"), QStringLiteral("5"));
        EXPECT_EQ(shown(t->cxGridView, "th_zje"), QStringLiteral("10"));
        hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态"));
        EXPECT_TRUE(t->btnOKClick());
        return int(QDialog::Accepted);
    });
    w->btn_ZdthClick();
    // numbered against the line table, on today's date
    EXPECT_TRUE(number.startsWith(QStringLiteral("CT") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))));
    EXPECT_EQ(val(QStringLiteral("select j_th||'/'||j_dhdid from jxc_jhd where j_sn=?1"), B), QStringLiteral("1/") + number);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd where gl_djh='") + number + QLatin1Char('\''),
                       QStringLiteral("th_yfje,th_sfje,ck_sn,th_status")),
              QStringLiteral("-10|-4|100002|0|\n"));

    // returned in full once: refused, and drawn red after the next search
    hooks->expectMessage(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"), ui::Ok, true);
    w->btn_ZdthClick();
    w->btnSearch2Click();
    select(B);
    EXPECT_EQ(w->docCellColor(w->cxGrid2View->dataSet()->currentRow(), QStringLiteral("gtype")), QColor(Qt::red));

    // the pending return deleted, the receipt can be returned again
    deletePendingCgth(number);
    hooks->expectDialog(QStringLiteral("TF_Cgth"), [](QDialog* d) {
        auto* t = static_cast<TF_Cgth*>(d);
        EXPECT_EQ(t->cxGridView->visibleRowCount(), 1);
        return int(QDialog::Rejected);
    });
    w->btn_ZdthClick();
}

// A whole return gives back what is left of each line: what the supplier's returns,
// pending or audited, took back already is not copied again, and neither is a rest
// that was cancelled (never received). With nothing left it is refused, writing nothing.
TEST_F(JthcxTest, WholeReturnCopiesOnlyWhatIsLeftToGiveBack)
{
    auditAll();
    // 2 of B's 5 went back to its supplier on a return entered through the basket, still pending
    Return part;
    part.sn = QStringLiteral("CT16030610001");
    part.date = QStringLiteral("2016-03-06");
    purchaseReturn(part, {{"10010001", 2, 2}});
    execSql(QStringLiteral("update jxc_thd set ghs_sn='100002' where gl_djh=?1"), {{QString(), part.sn}});
    open();
    select(B);
    QString number;
    // what is left out, and why, is said before the window opens
    const QString leftOut = QStringLiteral("该单据有商品已经退货或取消，整单退货只退剩余的数量，以下商品没有全部退：\r\n");
    hooks->expectMessage(leftOut + QStringLiteral("【三国演义】少退2本（待审核退货单中2）"), ui::Ok, true);
    hooks->expectDialog(QStringLiteral("TF_Cgth"), [&](QDialog* d) {
        auto* t = static_cast<TF_Cgth*>(d);
        number = t->jsn->text();
        EXPECT_EQ(shown(t->cxGridView, "th_sl"), QStringLiteral("3"));
        EXPECT_EQ(shown(t->cxGridView, "th_zje"), QStringLiteral("6"));
        // the payable follows the lines; 4 of B's 10 were paid, so 2.4 of these 6
        EXPECT_DOUBLE_EQ(t->tyfje->value(), 6);
        EXPECT_DOUBLE_EQ(t->tsfje->value(), 2.4);
        return int(QDialog::Rejected);
    });
    w->btn_ZdthClick();
    execSql(QStringLiteral("delete from jxc_thsp where gl_djh=?1"), {{QString(), number}});   // drafts left unsaved

    // the other 3 back as well: nothing is left
    Return rest;
    rest.sn = QStringLiteral("CT16030710001");
    rest.date = QStringLiteral("2016-03-07");
    purchaseReturn(rest, {{"10010001", 2, 3}});
    execSql(QStringLiteral("update jxc_thd set ghs_sn='100002' where gl_djh=?1"), {{QString(), rest.sn}});
    const QString lines = snapshot(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh,g_sn,th_sl"));
    hooks->expectMessage(QStringLiteral("该单据的商品已经全部退货，不能再退货！"), ui::Ok, true);
    w->btn_ZdthClick();
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh,g_sn,th_sl")), lines);
    EXPECT_EQ(val(QStringLiteral("select coalesce(j_th,0)||'/'||coalesce(j_dhdid,'') from jxc_jhd where j_sn=?1"), B),
              QStringLiteral("0/"));

    // kFirstReceipt: R took back 4 of its 10 × 10010001; of its 10 × 10010002 only 6 arrived and
    // the rest was cancelled, by a return of its own that must not count twice
    execSql(QStringLiteral("update jxc_jhsp set jh_rksl=6 where j_sn=?1 and g_sn='10010002'"), {{QString(), kFirstReceipt}});
    ASSERT_FALSE(cancelCgjhRest(kFirstReceipt).isEmpty());
    select(kFirstReceipt);
    hooks->expectMessage(leftOut + QStringLiteral("【三国演义】少退4本（该供货商已退货4）\r\n"
                                                  "【红楼梦】少退4本（未到货已取消4）"),
                         ui::Ok, true);
    hooks->expectDialog(QStringLiteral("TF_Cgth"), [&](QDialog* d) {
        auto* t = static_cast<TF_Cgth*>(d);
        EXPECT_EQ(shown(t->cxGridView, "g_sn"), QStringLiteral("10010001,10010002"));
        EXPECT_EQ(shown(t->cxGridView, "th_sl"), QStringLiteral("6,6"));
        EXPECT_EQ(shown(t->cxGridView, "th_zje"), QStringLiteral("12,18"));
        return int(QDialog::Rejected);
    });
    w->btn_ZdthClick();
}

TEST_F(JthcxTest, WholeReturnFromTheReturnWindowFillsItsLinesUnderItsNumber)
{
    auditAll();
    registerJthcxWindows();
    TF_Cgth* t = ui::keptForm(F_Cgth);
    t->formActivate();
    const QString number = t->jsn->text();
    // the line grid's menu: only adding goods without lines
    t->cxGridViewMouseUp();
    EXPECT_TRUE(t->btnRAddOld->isEnabled());
    EXPECT_FALSE(t->btnRModi->isEnabled());
    EXPECT_FALSE(t->btnRPrin->isEnabled());

    hooks->expectDialog(QStringLiteral("TF_Jthcx"), [&](QDialog* d) {
        auto* j = static_cast<TF_Jthcx*>(d);
        w = j;
        EXPECT_EQ(editMode, QStringLiteral("cgth"));
        j->tdate1->setText(QStringLiteral("2016-01-01"));
        j->btnSearch2Click();
        // the return window beneath cannot start another whole return
        hooks->expectMessage(QStringLiteral("“进退货查询”已经打开，请先关闭“采购退货”窗口再选择退货单据！"), ui::Ok, true);
        t->btnZdthClick();
        select(kFirstReceipt);
        // the line grid's 退货 follows its lines
        j->updatePopupMenus();
        EXPECT_TRUE(j->btnRTh->isEnabled());
        hooks->expectMessage(QStringLiteral("该单据有商品已经退货或取消，整单退货只退剩余的数量，以下商品没有全部退：\r\n"
                                            "【三国演义】少退4本（该供货商已退货4）"),
                             ui::Ok, true);
        j->btnRTh->trigger();
        return int(QDialog::Rejected);
    });
    t->btnZdthClick();
    EXPECT_TRUE(editMode.isEmpty());
    EXPECT_EQ(t->jsn->text(), number);
    EXPECT_EQ(selDjh, kFirstReceipt);
    EXPECT_EQ(t->tghs->text(), QStringLiteral("普通供货商"));
    EXPECT_EQ(t->comCk->currentText(), QStringLiteral("主仓库"));
    // R gave 4 of the 10 × 10010001 back already; the payable follows the lines left
    EXPECT_DOUBLE_EQ(t->tyfje->value(), 42);
    EXPECT_DOUBLE_EQ(t->tsfje->value(), 42);
    EXPECT_EQ(shown(t->cxGridView, "th_sl"), QStringLiteral("6,10"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thsp where gl_djh<>'CT16031010001'"),
                       QStringLiteral("gl_djh,g_sn,th_dj,th_sl,th_zje,th_dzl,a_name")),
              number + QStringLiteral("|10010001|2|6|12|1|admin|\n") + number + QStringLiteral("|10010002|3|10|30|1|admin|\n"));
    t->cxGridViewMouseUp();
    EXPECT_TRUE(t->btnRModi->isEnabled());
    EXPECT_TRUE(t->btnRDel->isEnabled());
    EXPECT_TRUE(t->btnRPrin->isEnabled());
    // the query's lists are closed with it
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_Jhd")).active());

    // left without a whole return after its supplier picker closed the shared supplier
    // list: the return window's supplier panel lists the suppliers again
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No);
    ASSERT_TRUE(t->formCloseQuery());
    t->formActivate();
    hooks->expectDialog(QStringLiteral("TF_Jthcx"), [this](QDialog*) {
        hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search"), [this](QDialog* d) {
            hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search_GhsSele"), [](QDialog* p) {
                p->close();
                return int(QDialog::Rejected);
            });
            static_cast<TF_Cgth_Zdth_Search*>(d)->btnGhsClick();
            return int(QDialog::Rejected);
        });
        w->btn_ChaZhaoClick();
        EXPECT_FALSE(DM().Q(QStringLiteral("Q_Ghsxx")).active());
        return int(QDialog::Rejected);
    });
    t->btnZdthClick();
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Ghsxx")).active());
    EXPECT_GT(t->cxGridGhsView->visibleRowCount(), 0);
}

TEST_F(JthcxTest, RightsAndWindowsNotBuiltDisableTheirActions)
{
    auditAll();
    csBarunique = QStringLiteral("1");
    loginRSn = QStringLiteral("200001");
    execSql(QStringLiteral("insert into jxc_role (r_sn,cggl) values ('200001','000001')"));
    open();
    EXPECT_TRUE(w->btn_UnChk->isEnabled());
    EXPECT_FALSE(w->btn_Zdth->isEnabled());
    // the payment and contract windows are not registered here: shown, but disabled
    EXPECT_FALSE(w->btn_Fukuan->isHidden());
    EXPECT_FALSE(w->btn_Fukuan->isEnabled());
    EXPECT_TRUE(w->cxGrid2View->isColumnVisible(QStringLiteral("hkje")));
    w->updatePopupMenus();
    EXPECT_TRUE(w->btnRUnChk->isEnabled());
    EXPECT_FALSE(w->btnRZdth->isEnabled());
    EXPECT_FALSE(w->btnRSk->isEnabled());
    EXPECT_FALSE(w->btnRHt->isEnabled());
    EXPECT_FALSE(w->btnRTh->isEnabled());   // lines, but no right to return
    // handlers behind disabled items do nothing (an unexpected dialog would fail)
    select(kFirstReceipt);
    w->btn_ZdthClick();
    w->btn_FukuanClick();
    w->btnRHtClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp where gl_djh<>?1"), R), QStringLiteral("0"));

    execSql(QStringLiteral("update jxc_role set cggl='0000000' where r_sn='200001'"));
    csBarunique = QStringLiteral("0");
    qxShowCbj = false;
    w->formActivate();
    EXPECT_FALSE(w->btn_UnChk->isEnabled());
    EXPECT_TRUE(w->btn_Fukuan->isHidden());
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    EXPECT_FALSE(w->cxGrid2View->isColumnVisible(QStringLiteral("yfje")));
    w->btn_UnChkClick();
    w->btn_PrinClick();
}

TEST_F(JthcxTest, PrintsViewsAndDocumentsAndExportsGrids)
{
    folder->copyFromProgram(QStringLiteral("report"));
    excel::install();
    auditAll();
    open();
    // Each preview written to a PDF (and its first page beside the screenshots, for a person).
    auto previewTo = [this](const QString& pdf) {
        hooks->expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                QFile::copy(testing_support::pdfFirstPagePng(pdf),
                            dir + QStringLiteral("/jthcx_print_") + QFileInfo(pdf).baseName() + QStringLiteral(".png"));
            return int(QDialog::Accepted);
        });
    };
    const QString docs = folder->path() + QStringLiteral("docs.pdf");
    previewTo(docs);
    w->btn_PrinClick();
    QString text = testing_support::pdfText(docs);
    for (const char* s : {"采购进货单据表", "2016-01-01", "新华书店(北京)", "应付金额合计：50.00元", "实付金额合计：44.00元"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // the detail table prints through its template, with date and supplier of each row
    w->setView(TF_Jthcx::Mxb);
    const QString detail = folder->path() + QStringLiteral("detail.pdf");
    previewTo(detail);
    w->btn_PrinClick();
    text = testing_support::pdfText(detail);
    for (const char* s : {"进退货明细表", "2016-03-05", "新华书店(北京)", "CT16031010001"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // a ledger row's document, as its own form
    const QString doc = folder->path() + QStringLiteral("doc.pdf");
    previewTo(doc);
    w->btn_ChaKanClick();
    EXPECT_TRUE(testing_support::pdfText(doc).contains(kFirstReceipt));
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_GoodsPrin")).active());

    // export: the detail table at once, under the name typed with the workbook's
    // extension; an empty grid asks for nothing
    hooks->expectFile(folder->path() + QStringLiteral("mx.xls"));
    w->btn_ExportClick();
    const excel::Sheet s = excel::readFirstSheet(folder->path() + QStringLiteral("mx.xlsx"));
    EXPECT_EQ(s.headings.value(0), QStringLiteral("开单日期"));
    EXPECT_EQ(s.rows.size(), 4);
    w->tchkKey->setText(QStringLiteral("没有"));
    w->btnSearch2Click();
    w->btn_ExportClick();
}

TEST_F(JthcxTest, Picture)
{
    auditAll();
    open();
    select(kFirstReceipt);
    w->resize(1200, 700);
    EXPECT_LOOK(w, QStringLiteral("jthcx_window"),
        {"进退货查询", "查询日期：", "单据表", "汇总表", "明细表", "高级查询", "整单退货", "单据号", "欠款金额", "单据类型"});
    w->setView(TF_Jthcx::Hzb);
    EXPECT_LOOK(w, QStringLiteral("jthcx_summary"), {"进退货查询", "汇总表", "商品编号", "库存数量", "商品类别"});
    hooks->expectDialog(QStringLiteral("TF_Cgth_Zdth_Search"), [](QDialog* d) {
        auto* s = static_cast<TF_Cgth_Zdth_Search*>(d);
        s->tsplbClick();
        EXPECT_LOOK(s, QStringLiteral("jthcx_search"), {"高级查询", "查询日期：", "仓库名称：", "商品类别：", "查询(F5)"});
        return int(QDialog::Rejected);
    });
    w->btn_ChaZhaoClick();
}

} // namespace

// Each view reads its period by the date indexes. The rows are those of the shape before:
// without the documents' own period conditions, and ordered and grouped by the plain columns.
TEST_F(JthcxTest, ViewsListWhatTheirPlainShapesList)
{
    auditAll();
    open();
    const int listed = testing_support::checkPlainShapes(
        w, {QStringLiteral("and a.j_jhrq>=:d1 and a.j_jhrq<=:d2 "), QStringLiteral("and a.th_thrq>=:d1 and a.th_thrq<=:d2 ")},
        QStringLiteral("a\\.(j_jhrq|th_thrq)\\s*[<>]|\\+[ac]\\."),
        // the first receipt's day alone, the second receipt to the return, the year, a day without any
        {{"2016-03-01", "2016-03-01"}, {"2016-03-05", "2016-03-10"}, {"2016-01-01", "2016-12-31"}, {"2016-03-02", "2016-03-02"}},
        {"", "cj", "ct", "qk"});
    EXPECT_GT(listed, 20);
}
