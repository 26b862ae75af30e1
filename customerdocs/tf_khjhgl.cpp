/*
 * Runs the customer goods-loan window: one tab drafts a loan slip, one holds loans waiting for
 * audit, one queries loans. Draft lines sit in jxc_khjhsp under the number shown in gldjh plus the
 * login name, and the Q_Jhadd dataset shows them in the grid, so that label is the draft's key.
 * formActivate resets the window and takes a new number; adding, deleting and renumbering lines
 * work on the table and then reload the dataset. btnSaveClick checks the draft, passes its header
 * to khjh::saveLoan, audits at once when csShdj says so, and calls formActivate again for the next
 * slip.
 */
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/khjh_post.h"
#include "customerdocs/tf_khjhgl_add.h"
#include "customerdocs/tf_khjhgl_sele.h"
#include "customerdocs/window_parts.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/doc_number.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/docwin/save_checks.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/party_picker.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Khjhgl* F_Khjhgl = nullptr;

namespace {

// formCloseQuery spells this name as a literal in its release list, so a rename has to change both
// places.
const QString kJhadd = QStringLiteral("Q_Jhadd");
using cdocs::kNum;

using dmq::p;
using dmq::q;

using cdocs::button;

} // namespace

TF_Khjhgl::TF_Khjhgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khjhgl"));
    setWindowTitle(QStringLiteral("客户借货管理"));
    resize(1020, 660);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxPage->addTab(buildEntryTab(), QStringLiteral("客户借货"));
    cxPage->addTab(buildPendingTab(), QStringLiteral("待审核借货单"));
    cxPage->addTab(buildQueryTab(), QStringLiteral("借货查询"));
    root->addWidget(cxPage);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged. The isShowing test keeps later changes from starting a search while the
    // window is not up.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (isShowing())
            run([this, i] { tabChanged(i); });
    });

    bindKey(Qt::Key_F2, [this] {
        if (cxPage->currentIndex() == 0)
            btnAddClick();
        else if (cxPage->currentIndex() == 1)
            btnSearch2Click();
        else
            btnSearch3Click();
    });
    // An open customer picker takes F5 first, so the key confirms the customer instead of saving
    // the slip. The tab index is tested as well because isHidden reports the panel's own hide
    // state: a picker left open on another tab still counts as not hidden.
    bindKey(Qt::Key_F5, [this] {
        if (cxPage->currentIndex() == 2 && !RzPanel_Kh->isHidden())
            btnKh1OKClick();
        else if (cxPage->currentIndex() == 0 && !RzPanelKh->isHidden())
            btnKhOKClick();
        else if (cxPage->currentIndex() == 0)
            btnSaveClick();
    });
    // Esc backs out one level at a time: the picker open on the current tab, then the window.
    bindKey(Qt::Key_Escape, [this] {
        if (cxPage->currentIndex() == 2 && !RzPanel_Kh->isHidden())
            btnKh1ExitClick();
        else if (cxPage->currentIndex() == 0 && !RzPanelKh->isHidden())
            btnKhExitClick();
        else
            close();
    });
}

QWidget* TF_Khjhgl::buildEntryTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("cxTab1"));
    auto* lay = new QVBoxLayout(tab);

    auto* tools = new QHBoxLayout;
    auto* btnAdd = button(tab, tools, "btnAdd", QStringLiteral("添加商品(F2)"));
    btnModi = button(tab, tools, "btnModi", QStringLiteral("修改"));
    btnDele = button(tab, tools, "btnDele", QStringLiteral("删除"));
    btnPrin = button(tab, tools, "btnPrin", QStringLiteral("打印"));
    btnSave = button(tab, tools, "btnSave", QStringLiteral("保存(F5)"));
    auto* btnExit = button(tab, tools, "btnExit", QStringLiteral("退出(Esc)"));
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("单据编号："), tab));
    gldjh = new QLabel(tab);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    showsDocNumber(gldjh);
    tools->addWidget(gldjh);
    lay->addLayout(tools);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("客户名称："), tab), 0, 0);
    auto* khRow = new QHBoxLayout;
    tkh = new QLineEdit(tab);
    tkh->setObjectName(QStringLiteral("tkh"));
    // btnSaveClick reads this limit back through maxLength() when it compares names, so the two
    // stay in step if the number changes.
    tkh->setMaxLength(32);
    ui::installCharFilter(tkh);
    btnSeleGhs = new QPushButton(QStringLiteral("..."), tab);
    btnSeleGhs->setObjectName(QStringLiteral("btnSeleGhs"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press the
    // button.
    btnSeleGhs->setAutoDefault(false);
    btnSeleGhs->setMaximumWidth(28);
    khRow->addWidget(tkh);
    khRow->addWidget(btnSeleGhs);
    head->addLayout(khRow, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("出货仓库："), tab), 0, 2);
    comCk = new ui::ComboBoxSn(tab);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(comCk, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("借货日期："), tab), 0, 4);
    dateCg = new ui::DateEdit(tab);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(dateCg, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("经办人："), tab), 1, 0);
    comUser = new ui::ComboBoxSn(tab);
    comUser->setObjectName(QStringLiteral("comUser"));
    head->addWidget(comUser, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("备         注："), tab), 1, 2);
    tnote = new QLineEdit(tab);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    head->addWidget(tnote, 1, 3, 1, 3);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 2);
    lay->addLayout(head);

    RzPanelKh = new PartyPicker(true, tab);
    RzPanelKh->setObjectName(QStringLiteral("RzPanelKh"));
    RzPanelKh->setMatchCode(true);
    lay->addWidget(RzPanelKh);
    RzPanelKh->grid()->steerFrom(tkh);

    cxGridView = new ui::DataGrid(tab);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    // The first string of each column is a field name in the openGridViewData query, so a new
    // column also needs its field selected there. gg_name and color_name appear under the headings
    // for author and publisher.
    cxGridView->setColumns({
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 220},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商 ")},
        {QStringLiteral("jh_sl"), QStringLiteral("数量"), kNum, true, 0, ui::Summary::Sum, true},
    });
    // Section -1 means no sort column, which leaves the lines in the order of the query, by line
    // id.
    cxGridView->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lay->addWidget(cxGridView, 1);

    // Takes handlers that return void. btnSaveClick returns bool and does not fit the pointer
    // type, hence its own lambda below.
    auto on = [this](QPushButton* b, void (TF_Khjhgl::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Khjhgl::btnAddClick);
    on(btnModi, &TF_Khjhgl::btnModiClick);
    on(btnDele, &TF_Khjhgl::btnDeleClick);
    on(btnPrin, &TF_Khjhgl::btnPrinClick);
    on(btnSeleGhs, &TF_Khjhgl::btnSeleGhsClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // textEdited fires for typing but not for setText, so filling in the default or picked
    // customer does not call tkhKeyUp.
    connect(tkh, &QLineEdit::textEdited, this, [this] { run([this] { tkhKeyUp(); }); });
    connect(RzPanelKh->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnKhOKClick(); }); });
    connect(RzPanelKh->exitButton(), &QPushButton::clicked, this, [this] { btnKhExitClick(); });
    connect(RzPanelKh, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnKhOKClick(); }); });
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgChange(); });
    });
    return tab;
}

// --- state ------------------------------------------------------------------------

QString TF_Khjhgl::number() const { return gldjh->text(); }

// The lines are looked up by number, so changing the label has to reload them. Rows must already
// carry the new number when this is called, as dateCgChange arranges.
void TF_Khjhgl::setNumber(const QString& djh)
{
    gldjh->setText(djh);
    openGridViewData();
}

QString TF_Khjhgl::dateText() const { return dateCg->text(); }
QString TF_Khjhgl::warehouseSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

// With csXsyh at "1" the list comes from fillYwyComboBox, which btnKhOKClick calls again after a
// customer is picked; otherwise it holds staff whose u_xs is not 0.
void TF_Khjhgl::fillUsers()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
        return;
    }
    refillStaffBox(*comUser, QStringLiteral("where u_xs<>0"));
}

// With csCgyh at "1", a login outside the admin role gets the warehouses whose ck_asn contains
// loginASn; other cases list the whole table.
void TF_Khjhgl::fillWarehouses()
{
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    // The default warehouse may be absent from a restricted list; the first entry then stands in.
    // An empty list gives index -1, which btnAddClick and btnSaveClick both refuse.
    if (!comCk->selectText(getDefaultCkName()))
        comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    // Undoes the lock setButtons put on while the last slip had lines. formActivate calls
    // setButtons later, so the lock returns if lines are found.
    comCk->setEnabled(true);
}

// --- activation ---------------------------------------------------------------------

void TF_Khjhgl::formActivate()
{
    {
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    RzPanelKh->hide();
    btnModi->hide();
    btnDele->hide();
    btnPrin->hide();
    // btnSaveClick disables the button before it writes; this reset makes it usable for the next
    // slip.
    btnSave->setEnabled(true);

    // The customer number and the shown name must change together, because saving compares the
    // name stored for selKhSn with the text in tkh.
    selKhSn = getDefaultKhSn();
    tkh->setText(getDefaultKhName());
    tnote->clear();

    {
        // Both buttons are blocked because checking one unchecks the other and each would emit
        // toggled. The view number, page and label are therefore set by hand below.
        const QSignalBlocker b0(rbView[0]);
        const QSignalBlocker b1(rbView[1]);
        rbView[0]->setChecked(true);
    }
    m_view = 0;
    views3->setCurrentIndex(0);
    labKey3->setText(QStringLiteral("单据编号或备注："));

    {
        // After a save gldjh still holds the saved number here. An unblocked change of date would
        // run dateCgChange, whose update would move the saved slip's lines to another number.
        const QSignalBlocker block(dateCg);
        dateCg->setDate(QDate::currentDate());
    }
    // Must come before openGridViewData, which selects the lines by this number.
    gldjh->setText(getNewDjh(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH")));

    fillUsers();
    fillWarehouses();
    openGridViewData();
    setButtons();
    openKhxxByCk();
    // Both pickers share the one Q_Khxx dataset, so reopening or closing it affects the entry tab
    // and the query tab alike.
    RzPanelKh->grid()->setDataSet(&DM().Q(QStringLiteral("Q_Khxx")));
    RzPanel_Kh->grid()->setDataSet(&DM().Q(QStringLiteral("Q_Khxx")));
    RzPanel_Kh->hide();
    tKhName1->clear();
    tKhName3->clear();
}

// settleUnsaved receives the draft lines with a way to save and a way to discard them. When it
// returns false the close is refused and the datasets stay open.
bool TF_Khjhgl::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, q(kJhadd), [this] { btnSaveClick(); }, [this] {
            docwin::discardDrafts({QStringLiteral("jxc_khjh"), QStringLiteral("gl_djh"), QStringLiteral("jxc_khjhsp"),
                                   QStringLiteral("gl_djh"), {}},
                                  number());
        }))
        return false;
    // Released after the draft is settled, because btnSaveClick still reads Q_Jhadd.
    docwin::releaseData({cxGridView, cxGridKhjh5, cxGridKhjh6, cxGridKhjh3, RzPanelKh->grid(), RzPanel_Kh->grid()},
                        {"Q_Khxx", "Q_Jhadd", "Q_Khjh3", "Q_Khjh5", "Q_Khjh6", "Q_Shdj", "Q_Shsp", "Q_GoodsPrin"});
    pending->listGrid->refresh();
    pending->lineGrid->refresh();
    return true;
}

// The pending tab searches with an empty customer name on entry. The query tab starts with the
// current month so far: on 15 March it covers 1 to 15 March. Returning to the entry tab does
// nothing, so the draft stays as it was.
void TF_Khjhgl::tabChanged(int index)
{
    if (index == 1) {
        tKhName2->clear();
        btnSearch2Click();
    } else if (index == 2) {
        const QDate t = QDate::currentDate();
        tdate31->setDate(QDate(t.year(), t.month(), 1));
        tdate32->setDate(t);
        tKhName3->clear();
        btnSearch3Click();
    }
}

// --- entry tab ----------------------------------------------------------------------

void TF_Khjhgl::openGridViewData()
{
    // The grid is detached while the query is reopened and bound again once the new rows are
    // there.
    cxGridView->setDataSet(nullptr);
    // The login name in the filter keeps out another user's lines under the same number. The left
    // join keeps a line whose goods record is gone, with blank goods fields.
    openQuerySql(q(kJhadd),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj,b.g_pjjj from jxc_khjhsp a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {p(number()), p(loginAName)});
    cxGridView->setDataSet(&q(kJhadd));
}

// Reads the open dataset, so it has to follow openGridViewData. The first line locks the warehouse
// choice for the slip; deleting the last one frees it again.
void TF_Khjhgl::setButtons()
{
    const bool lines = q(kJhadd).active() && !q(kJhadd).isEmpty();
    btnModi->setVisible(lines);
    btnDele->setVisible(lines);
    btnPrin->setVisible(lines);
    comCk->setEnabled(!lines);
}

void TF_Khjhgl::afterPickerConfirm()
{
    openGridViewData();
    setButtons();
    comUser->setFocus();
}

void TF_Khjhgl::btnAddClick()
{
    if (comCk->count() == 0 || comCk->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    // djKind is set while the modal add window runs and cleared when it returns, so it does not
    // carry over into another window.
    djKind = QStringLiteral("khjh");
    ui::keptForm(F_Khjhgl_Add, this)->showModal();
    djKind.clear();
    openGridViewData();
    setButtons();
}

void TF_Khjhgl::btnModiClick()
{
    if (!q(kJhadd).active() || q(kJhadd).isEmpty())
        return;
    // The line is handed over through the globals editMode and selGSn, which carry the goods
    // number of the current record and not the line id. Both are cleared once the modal window
    // returns.
    editMode = QStringLiteral("khjh");
    selGSn = q(kJhadd).fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Khjhgl_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Khjhgl::btnDeleClick()
{
    if (!q(kJhadd).active() || q(kJhadd).isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by line id, so other lines with the same goods number stay. The row leaves the table
    // at once, without waiting for a save.
    execSql(QStringLiteral("delete from jxc_khjhsp where id=?1"), {p(q(kJhadd).fieldByName(QStringLiteral("id")).asInteger())});
    openGridViewData();
    setButtons();
}

// Prints the draft as it stands: flag "1" makes setPrinPara take the header from the controls on
// screen. Q_GoodsPrin, opened there, is closed after the preview returns.
void TF_Khjhgl::btnPrinClick()
{
    if (!q(kJhadd).active() || q(kJhadd).isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep, number(), QStringLiteral("1"));
    rep.showPreview(this);
    q(QStringLiteral("Q_GoodsPrin")).close();
}

// Gives the draft a number for the newly chosen date and moves its lines to that number.
void TF_Khjhgl::dateCgChange()
{
    const QString date = dateText();
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    // A failure here keeps the draft under its old number.
    try {
        // Lives to the end of the try block, so it spans both number requests, the update and
        // setNumber.
        const OwnNumberAside aside(gldjh);
        QString newDjh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH"), date);
        if (isDjhUsed(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), newDjh))
            newDjh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("JH"), date);
        // Runs while number() still returns the old number, which the where clause needs; the
        // label follows once the rows have moved. The a_name condition limits the move to this
        // user's lines.
        execSql(QStringLiteral("update jxc_khjhsp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
                {p(newDjh), p(number()), p(loginAName)});
        setNumber(newDjh);
    } catch (const std::exception&) {
    }
}

// Filters the picker by the typed text, opening the customer list first if it was closed. Typing
// leaves selKhSn alone; a row has to be confirmed to change it.
void TF_Khjhgl::tkhKeyUp()
{
    if (!DM().Q(QStringLiteral("Q_Khxx")).active()) {
        openKhxxByCk();
        RzPanelKh->grid()->setDataSet(&DM().Q(QStringLiteral("Q_Khxx")));
    }
    RzPanelKh->filter(tkh->text());
}

// Unlike tkhKeyUp, this reopens the customer list on each click and passes an empty filter,
// ignoring the text in tkh.
void TF_Khjhgl::btnSeleGhsClick()
{
    openKhxxByCk();
    RzPanelKh->grid()->setDataSet(&DM().Q(QStringLiteral("Q_Khxx")));
    RzPanelKh->filter(QString());
}

void TF_Khjhgl::btnKhOKClick()
{
    QString sn, name;
    RzPanelKh->pick(sn, name);
    // With no row picked, the earlier customer stays in both selKhSn and tkh.
    if (sn.isEmpty())
        return;
    selKhSn = sn;
    tkh->setText(name);
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

void TF_Khjhgl::btnKhExitClick() { RzPanelKh->hide(); }

// Returns false for each refusal, all of which come before khjh::saveLoan. True means the loan was
// saved, even when the audit that follows was refused.
bool TF_Khjhgl::btnSaveClick()
{
    db::DataSet& lines = q(kJhadd);
    if (!lines.active() || lines.isEmpty()) {
        ui::showMsg(QStringLiteral("还没有添加商品信息，不能保存！"));
        return false;
    }
    if (comUser->currentIndex() < 0 || comUser->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (comCk->currentIndex() < 0 || comCk->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    // The loan is saved to the customer last picked; a name typed over it without a
    // pick would lend the goods to someone other than the one shown.
    const QString pickedName =
        getSqlValue(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?1"), {p(selKhSn)}).left(tkh->maxLength());
    // pickedName is cut to what tkh can hold: a stored name of 40 characters is compared by its
    // first 32, since the box shows no more.
    if (selKhSn.isEmpty() || pickedName != tkh->text().trimmed()) {
        ui::showMsg(QStringLiteral("客户名称不正确，重新填写！"));
        return false;
    }
    if (!docwin::checkInOrder({docwin::boundsCheck(doclimits::Doc::Khjh, number())}))
        return false;
    if (!confirmFkc(checkFkc(number(), warehouseSn(), QStringLiteral("JH"))))
        return false;
    // Read once, so that the question asked and the step taken after saving agree.
    const bool auditNow = isParaTrue(csShdj);
    const QString ask = auditNow
        ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“借货查询”功能中取消审核！")
        : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的借货单，可以在“待审核借货\r\n\r\n单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(ask))
        return false;
    btnSave->setEnabled(false);
    const QString djh = number();
    // The header values are passed along with the line count. The lines themselves are not, as
    // they are already in jxc_khjhsp under djh.
    khjh::saveLoan({djh, selKhSn, warehouseSn(), dateText(), comUser->currentSn(), tnote->text().trimmed()},
                   lines.recordCount());
    // The saved loan stands on its own: an audit refused or failed here leaves it
    // pending, and the window moves on to a fresh loan all the same, so F5 does not
    // save the same loan again.
    if (auditNow) {
        // The window is reset before the exception is passed on, so the caller meets the error
        // with a new number already showing.
        try {
            checkDj(djh);
        } catch (...) {
            formActivate();
            throw;
        }
    }
    formActivate();
    return true;
}

bool TF_Khjhgl::checkDj(const QString& djh) { return khjh::checkDj(djh); }

// Loads the slip form and fills its variables. The lines come from jxc_khjhsp for either flag; the
// flag decides the header's source: "1" the entry tab's controls, any other value the saved row in
// jxc_khjh.
void TF_Khjhgl::setPrinPara(report::Report& rep, const QString& djh, const QString& flag)
{
    loadDjReport(rep, QStringLiteral("khjh.fr3"));
    // No login filter here, unlike openGridViewData, so a slip entered by another user prints with
    // its lines.
    openQuerySql(q(QStringLiteral("Q_GoodsPrin")),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj,b.g_sptm from jxc_khjhsp a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                 {p(djh)});
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("comTele"), companyTele);
    rep.setVariable(QStringLiteral("comAddress"), companyAddress);
    // Shared by both branches, so each query passed in must select kh_lxr, kh_tele and kh_address.
    // With no row the variables are set to blank.
    auto customer = [&rep](db::DataSet& c) {
        rep.setVariable(QStringLiteral("khLxr"), c.isEmpty() ? QString() : c.fieldByName(QStringLiteral("kh_lxr")).asString());
        rep.setVariable(QStringLiteral("khTele"), c.isEmpty() ? QString() : c.fieldByName(QStringLiteral("kh_tele")).asString());
        rep.setVariable(QStringLiteral("khAddress"),
                        c.isEmpty() ? QString() : c.fieldByName(QStringLiteral("kh_address")).asString());
    };
    if (flag == QLatin1String("1")) {
        rep.setVariable(QStringLiteral("ckName"), comCk->currentText());
        rep.setVariable(QStringLiteral("jhDate"), dateText());
        rep.setVariable(QStringLiteral("Note"), tnote->text().trimmed());
        rep.setVariable(QStringLiteral("uName"), comUser->currentText());
        // A draft names the current login; a saved slip prints the a_name stored with it.
        rep.setVariable(QStringLiteral("aName"), loginAName);
        rep.setVariable(QStringLiteral("khName"), tkh->text().trimmed());
        // audited on saving: the slip names who audited it
        rep.setVariable(QStringLiteral("checker"),
                        getSqlValue(QStringLiteral("select jh_checker from jxc_khjh where gl_djh=?1 and jh_status=1 limit 1"),
                                    {p(djh)}));
        db::DataSet c(&ADOConn());
        c.setSql(QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1"));
        c.addParam(selKhSn);
        c.open();
        customer(c);
        return;
    }
    db::DataSet h(&ADOConn());
    // Should a number have several header rows, the highest jh_status wins, then the lowest id: of
    // id 5 with status 0 and id 9 with status 1, id 9 is printed. Left joins let a slip print even
    // if its warehouse, user or customer record is gone.
    h.setSql(QStringLiteral("select a.jh_rq,a.jh_note,a.a_name,a.jh_checker,b.ck_name,c.u_name,d.kh_name,d.kh_lxr,d.kh_tele,d.kh_address "
                            "from jxc_khjh a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn "
                            "left join jxc_khxx d on a.kh_sn=d.kh_sn where a.gl_djh=?1 order by a.jh_status desc,a.id limit 1"));
    h.addParam(djh);
    h.open();
    // Returns blank when no header row was found, so the form is still filled.
    auto text = [&h](const char* f) { return h.isEmpty() ? QString() : h.fieldByName(QLatin1String(f)).asString(); };
    rep.setVariable(QStringLiteral("ckName"), text("ck_name"));
    rep.setVariable(QStringLiteral("jhDate"), text("jh_rq"));
    rep.setVariable(QStringLiteral("Note"), text("jh_note"));
    rep.setVariable(QStringLiteral("uName"), text("u_name"));
    rep.setVariable(QStringLiteral("aName"), text("a_name"));
    rep.setVariable(QStringLiteral("checker"), text("jh_checker"));
    rep.setVariable(QStringLiteral("khName"), text("kh_name"));
    customer(h);
}

// Previews a saved slip by its number; flag "2" keeps the entry tab's unsaved values out of it.
void TF_Khjhgl::showPreview(const QString& djh)
{
    report::Report rep;
    setPrinPara(rep, djh, QStringLiteral("2"));
    rep.showPreview(this);
    q(QStringLiteral("Q_GoodsPrin")).close();
}
