// The supplier and customer pages of the goods sales statistics: their lists, the rows
// under them, the customer's pie, the party pickers, the criteria dialogs and the prints.
#include "statistics/tf_spxstj.h"

#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/tf_spxstj_gjcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
using dmq::q;
} // namespace

// Region and type are one pair of members for both pages, while the period and the class code are
// kept per page. The party is left unset: the list searches add it, and the rows under a list get
// the focused row's code as a separate argument.
stats::SptjPartyFilter TF_Spxstj::partyFilter(Page p) const
{
    stats::SptjPartyFilter f;
    f.begin = m_period[p]->beginText();
    f.end = m_period[p]->endText();
    f.classCode = m_classCode[p];
    f.region = m_region;
    f.type = m_type;
    return f;
}

// Puts the page back to this month, all classes and all parties, then searches once at the end,
// when every input of partyFilter and currentParty has its reset value.
void TF_Spxstj::resetPartyPage(Page p)
{
    // These two are shared, so resetting one page also drops the criteria chosen for the other.
    m_region.clear();
    m_type.clear();
    m_period[p]->setThisMonth();
    m_classBox[p]->setText(allClassesText());
    m_classCode[p].clear();
    chosenParty(p).clear();
    // The panels are switched directly here. setCustomerView would end in setSubList and load rows
    // for a list that is about to be replaced.
    if (p == CustomerPage) {
        rMxb->setChecked(true);
        m_custPanel[Mxb]->show();
        m_custPanel[Hzb]->hide();
        m_custPanel[Tjt]->hide();
    }
    // The box has to show the "all" text before the search below, because currentParty decides by
    // that text whether the list is limited to one party.
    m_partyBox[p]->setText(m_picker[p]->allText());
    m_picker[p]->openPartiesByCk();
    m_picker[p]->allCheck()->setChecked(false);
    searchParties(p);
}

// Returns a writable reference although the method is const, so callers can both clear and assign
// the code. The list searches do not read it: they take the party from currentParty.
QString& TF_Spxstj::chosenParty(Page p) const { return p == CustomerPage ? selKhSn : selGhsSn; }

// The party the page's picker points at, none while the box shows "全部…".
QString TF_Spxstj::currentParty(Page p) const
{
    // The test is on the text alone. Anything else in the box, even a half typed name, makes the
    // picker grid's focused row count as the party.
    if (m_partyBox[p]->text() == m_picker[p]->allText())
        return {};
    return lists::focusedText(*m_picker[p]->grid(), p == CustomerPage ? QStringLiteral("kh_sn") : QStringLiteral("ghs_sn"));
}

// Each of the two searches reloads its page's list and then the rows under it, so callers need no
// further refresh.
void TF_Spxstj::searchParties(Page p)
{
    if (p == CustomerPage)
        btnSearch3Click();
    else
        btnSearch2Click();
}

// Typing only narrows the picker. The list of the page stays as it is until a party is taken or a
// search is run.
void TF_Spxstj::filterParties(Page p) { m_picker[p]->filter(m_partyBox[p]->text()); }

// The box text is written before the search, since currentParty reads it to find that no single
// party is wanted.
void TF_Spxstj::takeAllParties(Page p)
{
    m_picker[p]->hide();
    m_partyBox[p]->setText(m_picker[p]->allText());
    searchParties(p);
}

// Putting the picked name into the box is what makes currentParty stop answering "none" and use
// the picker's focused row.
void TF_Spxstj::takePickedParty(Page p)
{
    QString sn, name;
    m_picker[p]->pick(sn, name);
    m_partyBox[p]->setText(name);
    chosenParty(p) = sn;
    searchParties(p);
}

void TF_Spxstj::openCriteria(Page p)
{
    // The two dialogs have different pointer types. Casting one branch to the common base gives
    // the conditional expression a type that both convert to.
    PartyCriteriaDialog* d = p == CustomerPage ? static_cast<PartyCriteriaDialog*>(ui::keptForm(F_Spxstj_Kh))
                                               : ui::keptForm(F_Spxstj_Ghs);
    d->showModal();
    // However the dialog was left, what it shows holds.
    m_region = d->region();
    m_type = d->type();
    searchParties(p);
}

// ------------------------------------------------------------------ supplier page

void TF_Spxstj::btnSearch2Click()
{
    stats::SptjPartyFilter f = partyFilter(SupplierPage);
    f.party = currentParty(SupplierPage);
    db::Params ps;
    // The flag is up while the list is swapped and down again before setDjList, which loads the
    // rows once for the row the new list ends up on.
    m_loading = true;
    openQuerySql(q("Q_Sptj5"), stats::sptjSupplierListSql(f, ps), ps);
    cxGrid21->refresh();
    m_loading = false;
    setDjList();
}

// Loads the rows of the supplier focused in the list. With no focused row the query is closed
// instead, so the lower grid does not go on showing the previous supplier's rows, and the name
// label becomes whatever focusedText gives for no row.
void TF_Spxstj::setDjList()
{
    const QString sn = lists::focusedText(*cxGrid21, QStringLiteral("ghs_sn"));
    ghsname->setText(lists::focusedText(*cxGrid21, QStringLiteral("ghs_name")));
    if (lists::focusedRow(*cxGrid21) < 0) {
        q("Q_Sptj6").close();
    } else {
        db::Params ps;
        openQuerySql(q("Q_Sptj6"), stats::sptjSupplierRowsSql(sn, partyFilter(SupplierPage), ps), ps);
    }
    cxGrid22->refresh();
}

void TF_Spxstj::btnGjcxClick() { openCriteria(SupplierPage); }

void TF_Spxstj::btn_ChaKan2Click() { prinDj(lists::focusedText(*cxGrid22, QStringLiteral("gl_djh"))); }

// Prints the rows already held by Q_Sptj5 without running the query again, while the dates in the
// heading are read from the period bar at this moment.
void TF_Spxstj::btn_Prin2Click()
{
    lists::ListPrint p;
    p.title = QStringLiteral("供货商商品销售利润统计报表");
    p.landscape = true;
    p.date1 = m_period[SupplierPage]->beginText();
    p.date2 = m_period[SupplierPage]->endText();
    p.columns = {lists::printText(QStringLiteral("供货商名称"), QStringLiteral("ghs_name"), 30),
                 lists::printNumber(QStringLiteral("采购数量"), QStringLiteral("jhsl"), 11),
                 lists::printNumber(QStringLiteral("采购金额"), QStringLiteral("jhje"), 12),
                 lists::printNumber(QStringLiteral("销售数量"), QStringLiteral("xssl"), 11),
                 lists::printNumber(QStringLiteral("销售金额"), QStringLiteral("xsje"), 12),
                 lists::printNumber(QStringLiteral("销售完成比率(%)"), QStringLiteral("xswcl"), 12),
                 lists::printNumber(QStringLiteral("销售利润"), QStringLiteral("xslr"), 12),
                 lists::printNumber(QStringLiteral("毛利率(%)"), QStringLiteral("lrl"), 10)};
    // sumOf receives a field name and no rows, so the totals are not worked out on this line; like
    // [rows], they are part of the footer text.
    p.footer = QStringLiteral("共[rows]条记录    总采购额：") + lists::sumOf(QStringLiteral("jhje")) +
               QStringLiteral("    总销售额：") + lists::sumOf(QStringLiteral("xsje")) + QStringLiteral("    总销售利润：") +
               lists::sumOf(QStringLiteral("xslr"));
    lists::printList(p, q("Q_Sptj5"), this);
}

void TF_Spxstj::btnSearchClick() { ghsPicker->showPanel(); }
void TF_Spxstj::tghsKeyUp() { filterParties(SupplierPage); }
void TF_Spxstj::chkGhsAllClick() { takeAllParties(SupplierPage); }
void TF_Spxstj::btnGhs2OKClick() { takePickedParty(SupplierPage); }
void TF_Spxstj::btnGhs2ExitClick() { ghsPicker->hide(); }

// ------------------------------------------------------------------ customer page

void TF_Spxstj::btnSearch3Click()
{
    stats::SptjPartyFilter f = partyFilter(CustomerPage);
    f.party = currentParty(CustomerPage);
    db::Params ps;
    // Same order as on the supplier page: flag up, list swapped, flag down, then the rows under
    // the list.
    m_loading = true;
    openQuerySql(q("Q_Sptj4"), stats::sptjCustomerListSql(f, ps), ps);
    cxGrid31->refresh();
    m_loading = false;
    setSubList();
}

// Serves three views with two queries. The detail view reads Q_Sptj7, while the goods totals and
// the pie share Q_Sptj8.
void TF_Spxstj::setSubList()
{
    // The customer list delivers its key in a column named ghs_sn, whereas the customer picker's
    // grid calls it kh_sn.
    const QString sn = lists::focusedText(*cxGrid31, QStringLiteral("ghs_sn"));
    khxssp->setText(lists::focusedText(*cxGrid31, QStringLiteral("khname")));
    const bool none = lists::focusedRow(*cxGrid31) < 0;
    const stats::SptjPartyFilter f = partyFilter(CustomerPage);
    db::Params ps;
    if (rMxb->isChecked()) {
        if (none)
            q("Q_Sptj7").close();
        else
            openQuerySql(q("Q_Sptj7"), stats::sptjCustomerRowsSql(sn, f, ps), ps);
        cxGrid32->refresh();
        return;
    }
    // Reached for the totals and the pie alike. The pie is drawn only after this query has been
    // reopened or closed, as it takes its slices from the same rows.
    if (none)
        q("Q_Sptj8").close();
    else
        openQuerySql(q("Q_Sptj8"), stats::sptjCustomerGoodsSql(sn, f, ps), ps);
    cxGrid33->refresh();
    if (rTjt->isChecked())
        setKhChartValue();
}

void TF_Spxstj::setKhChartValue()
{
    const QString shown = comNr->currentText();
    // Any text other than the two tested here falls through to the amount: "销售利润" gives xslr,
    // "销售金额" gives xsje.
    const QString field = shown == QStringLiteral("销售数量")   ? QStringLiteral("xssl")
                          : shown == QStringLiteral("销售利润") ? QStringLiteral("xslr")
                                                                : QStringLiteral("xsje");
    // Clearing comes before the visibility test below, so a hidden figure leaves an empty chart
    // instead of the pie drawn last.
    DBChart61->clear();
    DBChart61->setLegendVisible(true);
    DBChart61->setLeftAxisTitle(shown);
    // a figure the goods totals hide from the operator is not drawn either
    if (!cxGrid33->isColumnVisible(field))
        return;
    DBChart61->showSeries({chart::Kind::Pie, chart::Marks::Percent}, q("Q_Sptj8"), QStringLiteral("gname"), field);
}

void TF_Spxstj::setCustomerView(CustomerView view)
{
    rMxb->setChecked(view == Mxb);
    rHzb->setChecked(view == Hzb);
    rTjt->setChecked(view == Tjt);
    // The loop index is compared with the enum value and also selects the panel, so the three
    // views must stay numbered 0 to 2.
    for (int v = 0; v < 3; ++v)
        m_custPanel[v]->setVisible(v == view);
    // Comes after the radio buttons are set, because setSubList reads them to choose its query.
    setSubList();
}

void TF_Spxstj::btnGjcx3Click() { openCriteria(CustomerPage); }

// Only the detail rows carry a document number; in the totals and pie views the button does
// nothing.
void TF_Spxstj::btn_ChaKan3Click()
{
    if (rMxb->isChecked())
        prinDj(lists::focusedText(*cxGrid32, QStringLiteral("gl_djh")));
}

// Prints the customer list from Q_Sptj4 whichever of the three views is shown beneath it.
void TF_Spxstj::btn_Prin3Click()
{
    lists::ListPrint p;
    p.title = QStringLiteral("客户销售利润统计报表");
    p.landscape = true;
    p.date1 = m_period[CustomerPage]->beginText();
    p.date2 = m_period[CustomerPage]->endText();
    p.columns = {lists::printText(QStringLiteral("客户名称"), QStringLiteral("khname"), 36),
                 lists::printNumber(QStringLiteral("销售数量"), QStringLiteral("xssl"), 12),
                 lists::printNumber(QStringLiteral("销售金额"), QStringLiteral("xsje"), 14),
                 lists::printNumber(QStringLiteral("销售利润"), QStringLiteral("xslr"), 14),
                 lists::printNumber(QStringLiteral("毛利率(%)"), QStringLiteral("lrl"), 10)};
    p.footer = QStringLiteral("共[rows]条记录    总销售额：") + lists::sumOf(QStringLiteral("xsje")) +
               QStringLiteral("    总销售利润：") + lists::sumOf(QStringLiteral("xslr"));
    lists::printList(p, q("Q_Sptj4"), this);
}

void TF_Spxstj::btnSearch_3Click() { khPicker->showPanel(); }
void TF_Spxstj::tkhKeyUp() { filterParties(CustomerPage); }
void TF_Spxstj::chkKhAllClick() { takeAllParties(CustomerPage); }
void TF_Spxstj::btnKhOkClick() { takePickedParty(CustomerPage); }
void TF_Spxstj::btnKhExitClick() { khPicker->hide(); }
