// Quotations through their windows: prices quoted to a customer and by a supplier,
// modified, searched, printed and deleted; refusals that write nothing.
#include "khjh_fixture.h"
#include "../support/pdf_text.h"
#include "customerdocs/bjgl_windows.h"
#include "customerdocs/tf_bjgl.h"
#include "customerdocs/tf_bjgl_add.h"
#include "customerdocs/tf_bjgl_add2.h"
#include "customerdocs/tf_bjgl_cx.h"
#include "customerdocs/tf_bjgl_modi.h"
#include "customerdocs/tf_bjgl_sele.h"
#include "foundation/datamodule.h"
#include "foundation/party_picker.h"
#include "platform/report/preview.h"
#include "platform/ui/widgets.h"

#include <QTabWidget>

using namespace cdocs_test;

namespace {

// Runs on the goods, customer and settings of KhjhTest. Its open() hides the inherited one and
// returns the quotation window instead of the loan window. Customer quotations are on page 0 of
// that window and supplier quotations on page 1, and the add, modify and delete buttons are shared
// between them.
class Bjgl : public KhjhTest {
protected:
    void SetUp() override
    {
        KhjhTest::SetUp();
        // Marks staff 100002, whom the tests choose as the salesperson in comUser.
        execSql(QStringLiteral("update jxc_user set u_xs=1 where u_sn='100002'"));
        registerBjglWindows();
    }
    TF_Bjgl* open()
    {
        TF_Bjgl* w = ui::keptForm(F_Bjgl);
        w->formActivate();
        return w;
    }
    // A goods item into the add dialog's basket at the typed price.
    void addPriced(BjglAddForm* a, const char* g, const QString& price, const QString& caption)
    {
        // The add button works on the grid's current row, so the goods must be selected first.
        EXPECT_TRUE(selectRow(a->cxGrid1, "g_sn", QLatin1String(g)));
        hooks->expectDialog(QStringLiteral("F_Bjgl_Sele"), [price, caption](QDialog* d) {
            auto* s = static_cast<TF_Bjgl_Sele*>(d);
            // The caption shows which side is quoting: customer and supplier dialogs share this
            // editor but label the price differently.
            EXPECT_EQ(s->lprice->text(), caption);
            s->tprice->setText(price);
            return s->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        a->btnAddSelClick();
    }
    static void pickParty(BjglAddForm* a, const QString& typed)
    {
        a->btnSeleClick();
        a->tParty->setText(typed);
        // Called by hand to run the lookup for the typed part of the name; the OK click then takes
        // the match and puts the full name in tParty.
        a->tPartyChange();
        a->btnPartyOKClick();
    }
    static QStringList rows(const QString& sql)
    {
        // One string per record, so comparing the whole list checks the number of rows and their
        // order together with the values.
        QStringList out;
        db::DataSet q(&ADOConn());
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Changes a listed quotation's price through the modify dialog; the editor's preset is returned.
    QString modify(TF_Bjgl* w, const QString& price)
    {
        QString preset;
        // Capturing by reference works because the dialog opens and closes inside btnModiClick,
        // before preset goes out of scope.
        hooks->expectDialog(QStringLiteral("F_Bjgl_Modi"), [&](QDialog* d) {
            auto* m = static_cast<TF_Bjgl_Modi*>(d);
            // Read before the new price overwrites it. An empty price argument leaves the editor
            // alone and just confirms.
            preset = m->tprice->text();
            if (!price.isEmpty())
                m->tprice->setText(price);
            return m->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->btnModiClick();
        return preset;
    }
};

} // namespace

// Follows customer quotations from the basket to the saved list, then through a price change, the
// print, the export and a deletion. Each step works on the rows the one before it left, so the
// order matters.
TEST_F(Bjgl, CustomerQuotationsAreAddedModifiedPrintedAndDeleted)
{
    TF_Bjgl* w = open();
    // The supplier page shows because KhjhTest grants qxShowCbj.
    EXPECT_TRUE(w->cxPage->isTabVisible(1));
    hooks->expectDialog(QStringLiteral("F_Bjgl_Add"), [this](QDialog* d) {
        auto* a = static_cast<TF_Bjgl_Add*>(d);
        EXPECT_EQ(a->cxGrid1->visibleRowCount(), 2);
        pickParty(a, QStringLiteral("阳光"));
        EXPECT_EQ(a->tParty->text(), "阳光学校");
        EXPECT_TRUE(a->comUser->selectText(QStringLiteral("李四")));
        a->tnote->setText(QStringLiteral("有效期一个月"));
        addPriced(a, A, QStringLiteral("28"), QStringLiteral("我方报价："));
        addPriced(a, A, QStringLiteral("27.5"), QStringLiteral("我方报价："));
        addPriced(a, B, QStringLiteral("11"), QStringLiteral("我方报价："));
        EXPECT_EQ(a->cxGridBasket->visibleRowCount(), 3) << "the same goods may be quoted twice";
        // Moves to the line for B, so the edit below changes its price from 11 to 10.5 and leaves
        // both lines for A alone.
        a->basket().last();
        hooks->expectDialog(QStringLiteral("F_Bjgl_Modi"), [](QDialog* m) {
            auto* modi = static_cast<TF_Bjgl_Modi*>(m);
            EXPECT_EQ(modi->tprice->text(), "11.00");
            modi->tprice->setText(QStringLiteral("10.5"));
            return modi->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        a->btnModiClick();
        testing_support::saveScreenshot(a, QStringLiteral("bjgl_add"));
        return a->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnAddClick();
    // The %g format drops trailing zeros, so 28 compares as "28". The third row has 10.5, proving
    // that the basket edit was saved and not the price first typed. Each line also repeats the
    // customer, salesperson and note chosen once for the whole basket.
    EXPECT_EQ(rows("select g_sn,printf('%g',kb_bj),kh_sn,kb_bjrq,u_sn,a_name,kb_note from jxc_khbj order by id"),
              QStringList({QString(A) + "|28|100002|" + ymd() + "|100002|admin|有效期一个月",
                           QString(A) + "|27.5|100002|" + ymd() + "|100002|admin|有效期一个月",
                           QString(B) + "|10.5|100002|" + ymd() + "|100002|admin|有效期一个月"}));
    EXPECT_EQ(val("select count(*) from jxc_tempspxf"), "0") << "the basket is emptied";
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), 3) << "the list shows the new quotations";
    // Counts quotations, not distinct goods: A appears twice and B once, giving 3.
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("kh_name")), "品种合计：3");
    testing_support::saveScreenshot(w, QStringLiteral("bjgl_customer"));

    // only the price changes; a confirmation without an edit keeps it
    ASSERT_TRUE(selectRow(w->cxGrid1, "kb_bj", QStringLiteral("28")));
    EXPECT_EQ(modify(w, QStringLiteral("12.5")), "28.00");
    // The preset of 12.50 shows that the first change was saved and that the same row is still
    // current afterwards.
    EXPECT_EQ(modify(w, QString()), "12.50");
    // The lowest id is the quotation entered at 28; its note must come through the price change
    // untouched.
    EXPECT_EQ(val("select printf('%g',kb_bj)||kb_note from jxc_khbj order by id limit 1"), "12.5有效期一个月");

    const QString pdf = folder->path() + "bjgl.pdf";
    // The preview is itself a dialog, so the PDF has to be written while it is open.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btnPrinClick();
    const QString text = testing_support::pdfText(pdf);
    // The prices looked for are the edited ones, 12.50 instead of 28 and 10.50 instead of 11.
    for (const QString& s : {QStringLiteral("(全部客户)报价表"), QStringLiteral("共3种商品"), QStringLiteral("阳光学校"),
                             QStringLiteral("书甲"), QStringLiteral("12.50"), QStringLiteral("10.50"), ymd()})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    // The export goes to the customer: no cost in it, as in the print; the grid still
    // shows the column. Both pages alike.
    QStringList exported;
    QStringList formats;
    // Catches the headings and formats in place of a written file. The lambda refers to local
    // variables, so it is removed once both pages are done.
    ui::setGridExporter([&](const ui::GridExport& data, const QString&) {
        exported = data.headings;
        formats = data.formats;
    });
    for (int pg : {0, 1}) {
        w->cxPage->setCurrentIndex(pg);
        // The target is queued before the click because the export asks for a file name.
        hooks->expectFile(folder->path() + "bj" + QString::number(pg));
        w->btnExportClick();
        EXPECT_FALSE(exported.isEmpty());
        EXPECT_FALSE(exported.contains(QStringLiteral("预设进价"))) << exported.join(',').toStdString();
        // Headings and formats run in parallel, so the position of the price heading also finds
        // its format. The heading differs by page: our price to customers, the supplier's price on
        // the other.
        const qsizetype price = exported.indexOf(pg == 0 ? QStringLiteral("我方报价") : QStringLiteral("供货商报价"));
        ASSERT_GE(price, 0);
        EXPECT_EQ(formats.value(price).toStdString(), "￥#,##0.00") << "prices read as money";
        // The cost column must still show in the grid, so leaving it out of the export may not be
        // done by hiding it for good.
        EXPECT_TRUE((pg == 0 ? w->cxGrid1 : w->cxGrid2)->isColumnVisible(QStringLiteral("g_jj")));
    }
    ui::setGridExporter(nullptr);
    // Back to the customer page, since the delete button acts on the page that is showing.
    w->cxPage->setCurrentIndex(0);

    ASSERT_TRUE(selectRow(w->cxGrid1, "g_sn", QLatin1String(B)));
    hooks->answerYes(QStringLiteral("您确定要删除该客户报价信息吗！"));
    w->btnDeleClick();
    EXPECT_EQ(val("select count(*) from jxc_khbj where g_sn=?", {p(B)}), "0");
    // The two quotations for A remain.
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 2);
}

// Covers the supplier page: its add dialog offers no salesperson, its search goes by supplier
// name, and the whole page depends on the cost right.
TEST_F(Bjgl, SupplierQuotationsCarryTheBuiltInSalespersonAndNeedTheCostRight)
{
    TF_Bjgl* w = open();
    w->cxPage->setCurrentIndex(1);
    // Called explicitly after the page change, so the page's entry code has run before the test
    // uses it.
    w->enterSupplierPage();
    hooks->expectDialog(QStringLiteral("F_Bjgl_Add2"), [this](QDialog* d) {
        auto* a = static_cast<TF_Bjgl_Add2*>(d);
        EXPECT_TRUE(a->comUser->isHidden());
        pickParty(a, QStringLiteral("新华"));
        addPriced(a, B, QStringLiteral("6.8"), QStringLiteral("供货商报价："));
        return a->btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w->btnAddClick();
    // With comUser hidden, the quotation is stored under staff 100001 and not under 100002, whom
    // the customer test picks.
    EXPECT_EQ(rows("select g_sn,printf('%g',gb_bj),ghs_sn,gb_bjrq,u_sn from jxc_ghsbj"),
              QStringList{QString(B) + "|6.8|100002|" + ymd() + "|100001"});
    ASSERT_EQ(w->cxGrid2->visibleRowCount(), 1);
    testing_support::saveScreenshot(w, QStringLiteral("bjgl_supplier"));
    // a supplier's name part finds its quotations; another name finds none
    w->tname2->setText(QStringLiteral("新华"));
    w->btnSearch2Click();
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), 1);
    w->tname2->setText(QStringLiteral("没有这家"));
    w->btnSearch2Click();
    EXPECT_EQ(w->cxGrid2->visibleRowCount(), 0);
    // This text stands for all suppliers and is not searched for as a name; the row lost to the
    // previous search comes back.
    w->tname2->setText(QStringLiteral("全部供货商"));
    w->btnSearch2Click();
    ASSERT_EQ(w->cxGrid2->visibleRowCount(), 1);
    hooks->answerYes(QStringLiteral("您确定要删除该供货商报价信息吗！"));
    w->btnDeleClick();
    EXPECT_EQ(val("select count(*) from jxc_ghsbj"), "0");

    qxShowCbj = false;
    // The right is applied on activation, so changing the global alone would leave the tab as it
    // was.
    w->formActivate();
    EXPECT_FALSE(w->cxPage->isTabVisible(1));
}

// Takes one add dialog through its refusals in turn, then closes it without saving. The two counts
// at the end show that neither the quotation table nor the basket table kept anything.
TEST_F(Bjgl, AddRefusesAPartyNotPickedAndAPriceThatIsNoAmount)
{
    open();
    // A leftover customer number must not stand in for a pick made in this dialog.
    selKhSn = QStringLiteral("100001");   // left by another window
    hooks->expectDialog(QStringLiteral("F_Bjgl_Add"), [this](QDialog* d) {
        auto* a = static_cast<TF_Bjgl_Add*>(d);
        // Text, a negative number and an empty field are each refused; by the message's wording, 0
        // would be accepted.
        for (const char* price : {"abc", "-3", ""}) {
            EXPECT_TRUE(selectRow(a->cxGrid1, "g_sn", QLatin1String(A)));
            hooks->expectDialog(QStringLiteral("F_Bjgl_Sele"), [this, price](QDialog* s) {
                auto* sele = static_cast<TF_Bjgl_Sele*>(s);
                sele->tprice->setText(QString::fromLatin1(price));
                // Queued before the click that raises it. The refused click returns false, so the
                // line dialog ends as rejected and the basket stays empty.
                hooks->expectMessage(QStringLiteral("报价必须是不小于0的数字，重新输入！"), ui::Ok, true);
                EXPECT_FALSE(sele->btnOKClick()) << price;
                return int(QDialog::Rejected);
            });
            a->btnAddSelClick();
        }
        EXPECT_TRUE(a->basketEmpty());
        // One valid line is needed here, so that the refusals that follow come from the customer
        // name and not from an empty basket.
        addPriced(a, A, QStringLiteral("20"), QStringLiteral("我方报价："));
        hooks->expectMessage(QStringLiteral("客户名称必须填写！"), ui::Ok, true);
        EXPECT_FALSE(a->btnOKClick());
        a->tParty->setText(QStringLiteral("普通客户"));
        hooks->expectMessage(QStringLiteral("客户名称不正确，重新填写！"), ui::Ok, true);
        EXPECT_FALSE(a->btnOKClick()) << "a name typed without a pick is not saved under another pick";
        pickParty(a, QStringLiteral("阳光"));
        // The pick was valid, but the text no longer equals the picked name, so the earlier pick
        // does not count.
        a->tParty->setText(QStringLiteral("阳光学"));
        hooks->expectMessage(QStringLiteral("客户名称不正确，重新填写！"), ui::Ok, true);
        EXPECT_FALSE(a->btnOKClick());
        // closing with the basket: Cancel keeps the dialog, No drops the basket
        hooks->expectMessage(QStringLiteral("所选商品还未保存，是否保存？"), ui::Cancel, true);
        // Cancel must leave the line in the basket; the second close can ask the same question
        // only because it is still there.
        EXPECT_FALSE(a->formCloseQuery());
        EXPECT_FALSE(a->basketEmpty());
        hooks->expectMessage(QStringLiteral("所选商品还未保存，是否保存？"), ui::No, true);
        EXPECT_TRUE(a->formCloseQuery());
        return int(QDialog::Rejected);
    });
    F_Bjgl->btnAddClick();
    // The two counts are joined as text, so "00" means that both tables are empty.
    EXPECT_EQ(val("select count(*) from jxc_khbj") + val("select count(*) from jxc_tempspxf"), "00");
}

// The advanced search narrows by salesperson for a single search, while the texts it puts in the
// page's own fields stay for the next one.
TEST_F(Bjgl, AdvancedSearchFiltersOneSearchOnly)
{
    // Both quotations go to the same customer and differ in goods and salesperson, so a customer
    // filter alone keeps both. They are written before the window opens so that its first list
    // already has them.
    for (const char* sql : {"insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name) values ('10010001',25,'100002',?1,"
                            "'100001','admin')",
                            "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name) values ('10010002',11,'100002',?1,"
                            "'100002','admin')"})
        execSql(QString::fromUtf8(sql), {p(ymd())});
    TF_Bjgl* w = open();
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), 2);
    hooks->expectDialog(QStringLiteral("F_Bjgl_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Bjgl_Cx*>(d);
        EXPECT_EQ(cx->comUser->currentText(), "所有报价人");
        EXPECT_TRUE(cx->comUser->selectText(QStringLiteral("李四")));
        cx->tKh->setText(QStringLiteral("阳光"));
        testing_support::saveScreenshot(cx, QStringLiteral("bjgl_cx"));
        cx->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btnCxClick();
    // The dialog's customer text moves into the page's search field. Both rows match it, so the
    // drop from 2 to 1 comes from the salesperson.
    EXPECT_EQ(w->tname1->text(), "阳光");
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), 1);
    EXPECT_EQ(DM().Q("Q_Khbj2").fieldByName("g_sn").asString(), QLatin1String(B));
    // The customer text is still in the field, and both rows match it again once the salesperson
    // filter is gone.
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 2) << "the next search has no salesperson filter";
    // Goods and customer now apply together, which leaves the one quotation for A.
    w->tsp1->setText(QStringLiteral("书甲"));
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 1);
}
