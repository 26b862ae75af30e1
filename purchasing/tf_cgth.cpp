#include "purchasing/tf_cgth.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/cgth_post.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_sele.h"
#include "purchasing/tf_jthcx.h"

#include <QCheckBox>
#include <QEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Cgth* F_Cgth = nullptr;

namespace {
const QString kThsp = QStringLiteral("Q_Thsp");
const QString kGhsxx = QStringLiteral("Q_Ghsxx");
const QString kPrin = QStringLiteral("Q_GoodsPrin");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QDoubleSpinBox* amountBox(QWidget* parent, const QString& name)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(2);
    s->setRange(-9999999.99, 99999999.99);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setPrefix(QStringLiteral("￥"));
    return s;
}

QList<ui::ColumnSpec> lineColumns(bool withNumber)
{
    using ui::ColumnSpec;
    using ui::Summary;
    QList<ColumnSpec> cols;
    if (withNumber)
        cols << ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count};
    cols << ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0,
                       withNumber ? Summary::None : Summary::Count}
         << ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")}
         << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
         << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
         << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")}
         << ColumnSpec{QStringLiteral("th_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_tax"), QStringLiteral("税率"), QStringLiteral("0.0000"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxje"), QStringLiteral("税额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true};
    return cols;
}
} // namespace

QList<ui::ColumnSpec> cgthLineColumns(bool withNumber) { return lineColumns(withNumber); }

TF_Cgth::TF_Cgth(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgth"));
    setWindowTitle(QStringLiteral("采购退货"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    cxPage->addTab(tab1, QStringLiteral("采购退货"));
    cxPage->addTab(tab2, QStringLiteral("待审核退货单"));
    root->addWidget(cxPage);
    buildTab1(tab1);
    buildTab2(tab2);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { btnSearchChkClick(); });
    });

    bindKey(Qt::Key_F2, [this] {
        if (RzPanelGhs->isVisible())
            tkey->setFocus();
        else if (cxPage->currentIndex() == 0)
            btnAddOldClick();
        else
            btnSearchChkClick();
    });
    bindKey(Qt::Key_F5, [this] {
        if (RzPanelGhs->isVisible())
            btnGhsOKClick();
        else if (RzPanel_Ghs2->isVisible())
            btnGhs2OKClick();
        else
            btnOKClick();
    });
    bindKey(Qt::Key_F9, [this] {
        if (RzPanelGhs->isVisible())
            btnGhsModiClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (RzPanelGhs->isVisible())
            btnGhsExitClick();
        else if (RzPanel_Ghs2->isVisible())
            RzPanel_Ghs2->hide();
        else
            close();
    });
}

void TF_Cgth::buildTab1(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);

    auto* bar = new QHBoxLayout;
    btnAddOld = button(page, QStringLiteral("btnAddOld"), QStringLiteral("添加商品(F2)"));
    btnModi = button(page, QStringLiteral("btnModi"), QStringLiteral("修改"));
    btnDel = button(page, QStringLiteral("btnDel"), QStringLiteral("删除"));
    btnZdth = button(page, QStringLiteral("btnZdth"), QStringLiteral("整单退货"));
    btnOK = button(page, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    btnPrin = new QToolButton(page);
    btnPrin->setObjectName(QStringLiteral("btnPrin"));
    btnPrin->setText(QStringLiteral("打印"));
    btnPrin->setPopupMode(QToolButton::InstantPopup);
    auto* prinMenu = new QMenu(btnPrin);
    connect(prinMenu->addAction(QStringLiteral("打印单据(&W)")), &QAction::triggered, this,
            [this] { run([this] { btnPrin_WClick(); }); });
    connect(prinMenu->addAction(QStringLiteral("预览单据(&X)")), &QAction::triggered, this,
            [this] { run([this] { btnPrin_XClick(); }); });
    btnPrin->setMenu(prinMenu);
    auto* btnExit = button(page, QStringLiteral("btnExit"), QStringLiteral("退出"));
    for (QWidget* w : {static_cast<QWidget*>(btnAddOld), static_cast<QWidget*>(btnModi), static_cast<QWidget*>(btnDel),
                       static_cast<QWidget*>(btnZdth), static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnPrin),
                       static_cast<QWidget*>(btnExit)})
        bar->addWidget(w);
    bar->addStretch();
    auto* caption = new QLabel(QStringLiteral("单号"), page);
    jsn = new QLabel(page);
    jsn->setObjectName(QStringLiteral("jsn"));
    jsn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bar->addWidget(caption);
    bar->addWidget(jsn);
    lay->addLayout(bar);

    auto* head = new QGridLayout;
    tghs = new QLineEdit(page);
    tghs->setObjectName(QStringLiteral("tghs"));
    ui::installCharFilter(tghs);
    btnSeleGhs = button(page, QStringLiteral("btnSeleGhs"), QStringLiteral("..."));
    auto* ghsBox = new QHBoxLayout;
    ghsBox->addWidget(tghs);
    ghsBox->addWidget(btnSeleGhs);
    head->addWidget(new QLabel(QStringLiteral("供货商："), page), 0, 0);
    head->addLayout(ghsBox, 0, 1);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(new QLabel(QStringLiteral("出货仓库："), page), 0, 2);
    head->addWidget(comCk, 0, 3);
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = button(page, QStringLiteral("btnUser"), QStringLiteral("..."));
    btnUser->hide();
    auto* userBox = new QHBoxLayout;
    userBox->addWidget(comUser, 1);
    userBox->addWidget(btnUser);
    head->addWidget(new QLabel(QStringLiteral("经办人："), page), 0, 4);
    head->addLayout(userBox, 0, 5);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(new QLabel(QStringLiteral("退货日期："), page), 0, 6);
    head->addWidget(dateCg, 0, 7);

    tyfje = amountBox(page, QStringLiteral("tyfje"));
    tyfje->setReadOnly(true);
    tsfje = amountBox(page, QStringLiteral("tsfje"));
    head->addWidget(new QLabel(QStringLiteral("应收金额："), page), 1, 0);
    head->addWidget(tyfje, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("实收金额："), page), 1, 2);
    head->addWidget(tsfje, 1, 3);
    auto* jsfs = new QLabel(QStringLiteral("余款记入应付帐款"), page);
    jsfs->setObjectName(QStringLiteral("labJsfs"));
    head->addWidget(jsfs, 1, 4, 1, 2);
    auto* fpLabel = new QLabel(QStringLiteral("发票号："), page);
    tfpno = new QLineEdit(page);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    tfpje = amountBox(page, QStringLiteral("tfpje"));
    auto* fpBox = new QHBoxLayout;
    fpBox->addWidget(tfpno);
    fpBox->addWidget(tfpje);
    head->addWidget(fpLabel, 1, 6);
    head->addLayout(fpBox, 1, 7);
    invoiceWidgets = {fpLabel, tfpno, tfpje};

    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    btnDjbz = button(page, QStringLiteral("btnDjbz"), QStringLiteral("..."));
    btnDjbz->hide();
    auto* noteBox = new QHBoxLayout;
    noteBox->addWidget(tnote, 1);
    noteBox->addWidget(btnDjbz);
    head->addWidget(new QLabel(QStringLiteral("备注："), page), 2, 0);
    head->addLayout(noteBox, 2, 1, 1, 7);
    lay->addLayout(head);

    RzPanel_Yhzh = new QFrame(page);
    RzPanel_Yhzh->setObjectName(QStringLiteral("RzPanel_Yhzh"));
    RzPanel_Yhzh->setFrameShape(QFrame::StyledPanel);
    auto* yh = new QHBoxLayout(RzPanel_Yhzh);
    yh->addWidget(new QLabel(QStringLiteral("同时选择收款账户："), RzPanel_Yhzh));
    comYhzh = new ui::ComboBoxSn(RzPanel_Yhzh);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    yh->addWidget(comYhzh, 1);
    auto* yhClose = button(RzPanel_Yhzh, QStringLiteral("btnYhzhClose"), QStringLiteral("X"));
    yh->addWidget(yhClose);
    RzPanel_Yhzh->hide();
    lay->addWidget(RzPanel_Yhzh);

    RzPanelGhs = new QFrame(page);
    RzPanelGhs->setObjectName(QStringLiteral("RzPanelGhs"));
    RzPanelGhs->setFrameShape(QFrame::StyledPanel);
    auto* gp = new QVBoxLayout(RzPanelGhs);
    auto* gbar = new QHBoxLayout;
    gbar->addWidget(new QLabel(QStringLiteral("查找供货商(F2)："), RzPanelGhs));
    tkey = new QLineEdit(RzPanelGhs);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    gbar->addWidget(tkey, 1);
    btnGhsModi = button(RzPanelGhs, QStringLiteral("btnGhsModi"), QStringLiteral("修改(F9)"));
    auto* ghsOk = button(RzPanelGhs, QStringLiteral("btnGhsOK"), QStringLiteral("确定(F5)"));
    auto* ghsExit = button(RzPanelGhs, QStringLiteral("btnGhsExit"), QStringLiteral("退出(Esc)"));
    gbar->addWidget(btnGhsModi);
    gbar->addWidget(ghsOk);
    gbar->addWidget(ghsExit);
    gp->addLayout(gbar);
    cxGridGhsView = new ui::DataGrid(RzPanelGhs);
    cxGridGhsView->setObjectName(QStringLiteral("cxGridGhsView"));
    cxGridGhsView->setColumns({{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                               {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                               {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                               {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                               {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}});
    cxGridGhsView->setDataSet(&DM().Q(kGhsxx));
    gp->addWidget(cxGridGhsView);
    RzPanelGhs->setMinimumHeight(180);
    RzPanelGhs->hide();
    lay->addWidget(RzPanelGhs);

    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(lineColumns(false));
    cxGridView->setDataSet(&DM().Q(kThsp));
    lay->addWidget(cxGridView, 1);

    auto wrap = [this](void (TF_Cgth::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnAddOld, &QPushButton::clicked, this, wrap(&TF_Cgth::btnAddOldClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Cgth::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&TF_Cgth::btnDelClick));
    connect(btnZdth, &QPushButton::clicked, this, wrap(&TF_Cgth::btnZdthClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSeleGhs, &QPushButton::clicked, this, wrap(&TF_Cgth::btnSeleGhsClick));
    connect(btnUser, &QPushButton::clicked, this, wrap(&TF_Cgth::btnUserClick));
    connect(btnDjbz, &QPushButton::clicked, this, wrap(&TF_Cgth::btnDjbzClick));
    connect(btnGhsModi, &QPushButton::clicked, this, wrap(&TF_Cgth::btnGhsModiClick));
    connect(ghsOk, &QPushButton::clicked, this, wrap(&TF_Cgth::btnGhsOKClick));
    connect(ghsExit, &QPushButton::clicked, this, wrap(&TF_Cgth::btnGhsExitClick));
    connect(yhClose, &QPushButton::clicked, RzPanel_Yhzh, &QWidget::hide);
    connect(cxGridGhsView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth::btnGhsOKClick));
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth::btnModiClick));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    btnRAddOld = PopupMenu1->addAction(QStringLiteral("增加商品(&W)"), this, wrap(&TF_Cgth::btnAddOldClick));
    btnRModi = PopupMenu1->addAction(QStringLiteral("修改商品(&X)"), this, wrap(&TF_Cgth::btnModiClick));
    btnRDel = PopupMenu1->addAction(QStringLiteral("删除商品(&Y)"), this, wrap(&TF_Cgth::btnDelClick));
    btnRPrin = PopupMenu1->addMenu(QStringLiteral("打印单据(&Z)"));
    btnRPrin->addAction(QStringLiteral("打印单据(&Y)"), this, wrap(&TF_Cgth::btnPrin_WClick));
    btnRPrin->addAction(QStringLiteral("预览单据(&Z)"), this, wrap(&TF_Cgth::btnPrin_XClick));
    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        cxGridViewMouseUp();
        PopupMenu1->popup(cxGridView->view()->viewport()->mapToGlobal(pos));
    });
    connect(tghs, &QLineEdit::textEdited, this, wrap(&TF_Cgth::tghsKeyUp));
    connect(tkey, &QLineEdit::textChanged, this, wrap(&TF_Cgth::tkeyChange));
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { dateCgChange(); });
    for (QWidget* w : {static_cast<QWidget*>(tsfje), static_cast<QWidget*>(comUser), static_cast<QWidget*>(tnote),
                       static_cast<QWidget*>(comCk), static_cast<QWidget*>(tghs), static_cast<QWidget*>(dateCg),
                       static_cast<QWidget*>(cxGridView->view())})
        w->installEventFilter(this);
}

// Focus: the account panel shows while the paid amount is entered; the picker
// buttons beside the staff box and the note show while those have the focus.
bool TF_Cgth::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (obj == tsfje) {
            if (!(csXjyh == QLatin1String("0") || csXjyh == QLatin1String("False")))
                RzPanel_Yhzh->show();
        } else {
            RzPanel_Yhzh->hide();
            if (obj == comUser)
                btnUser->show();
            else if (obj == tnote)
                btnDjbz->show();
        }
    } else if (ev->type() == QEvent::FocusOut) {
        if (obj == comUser && !btnUser->hasFocus())
            btnUser->hide();
        else if (obj == tnote && !btnDjbz->hasFocus())
            btnDjbz->hide();
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

// --- activation -----------------------------------------------------------------

void TF_Cgth::formActivate()
{
    btnOK->setEnabled(true);
    if (selDjh.isEmpty()) {
        RzPanelGhs->hide();
        btnModi->hide();
        btnDel->hide();
        btnPrin->hide();
        btnSeleGhs->show();
        comCk->setEnabled(true);
        tghs->setEnabled(true);
        tghs->setText(getDefaultGhsName());
        selGhsSn = getDefaultGhsSn();
        tyfje->setValue(0);
        tsfje->setValue(0);
        tfpno->clear();
        tfpje->setValue(0);
        jsn->setText(getNewDjh(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"), QStringLiteral("CT")));
        fillHeaderCombos();
        tnote->clear();
    }
    m_lastDate.clear();
    djKind = QStringLiteral("cgth");
    cxPage->setCurrentIndex(0);
    openGridViewData(jsn->text());
    {
        const QSignalBlocker block(dateCg);
        dateCg->setDate(QDate::currentDate());
    }
    openGhsxxByCk();
    cxGridGhsView->refresh();
    setButtons();

    btnGhsModi->setVisible(checkQx(qx::qtcz, 2));
    btn_Check->setEnabled(checkQx(qx::cggl, 7));
    btnRCheck->setEnabled(checkQx(qx::cggl, 7));
    cxGrid7View->setColumnVisible(QStringLiteral("th_dj"), qxShowCbj);
    cxGrid7View->setColumnVisible(QStringLiteral("th_zje"), qxShowCbj);
    cxGrid6View->setColumnVisible(QStringLiteral("th_yfje"), qxShowCbj);
    cxGrid6View->setColumnVisible(QStringLiteral("th_sfje"), qxShowCbj);
    tyfje->setVisible(qxShowCbj);
    tsfje->setVisible(qxShowCbj);
    btn_Date->setEnabled(qxModiDate);
    for (QWidget* w : invoiceWidgets)
        w->setVisible(isParaTrue(csKp));
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (ui::DataGrid* g : {cxGridView, cxGrid7View})
        for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
}

// Staff, warehouse and account combos of a new return: the staff shown before stays
// chosen, the default warehouse is chosen, and the first account.
void TF_Cgth::fillHeaderCombos()
{
    const QString staff = comUser->currentText();
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_cg<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (!staff.isEmpty())
        comUser->setCurrentIndex(comUser->findText(staff));
    else
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);

    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        fillComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("id"),
                       QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn +
                                                                             QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    comCk->setCurrentIndex(comCk->findText(getDefaultCkName()));
    if (comCk->currentIndex() < 0 && comCk->count() > 0)
        comCk->setCurrentIndex(0);

    fillComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QStringLiteral("id"),
                   QStringLiteral("yh_sn"));
    comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
}

void TF_Cgth::openGridViewData(const QString& number)
{
    openQuerySql(DM().Q(kThsp),
                 QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,a.g_bz "
                                "from jxc_goods a,jxc_thsp b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 "
                                "order by b.id"),
                 {{QString(), number}, {QString(), loginAName}});
    cxGridView->refresh();
}

void TF_Cgth::dateCgChange()
{
    const QString date = dateCg->text();
    if (date == m_lastDate)
        return;
    m_lastDate = date;
    // A failed renumbering leaves the return as it was.
    try {
        QString number = getNewDjhByDate(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"), QStringLiteral("CT"), date);
        if (isDjhUsed(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), number))
            number = getNewDjhByDate(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), QStringLiteral("CT"), date);
        moveCgthDrafts(jsn->text(), number);
        jsn->setText(number);
        openGridViewData(number);
    } catch (...) {
    }
}

void TF_Cgth::updateBottomJe()
{
    setButtons();
    const QString sum =
        getSqlValue(QStringLiteral("select sum(th_zje) as zje from jxc_thsp where gl_djh=?1"), {{QString(), jsn->text()}});
    tyfje->setValue(sum.toDouble());
    if (csCgje == QLatin1String("0"))
        tsfje->setValue(tyfje->value());
}

void TF_Cgth::setButtons()
{
    const bool lines = !DM().Q(kThsp).isEmpty();
    btnModi->setVisible(lines);
    btnDel->setVisible(lines);
    btnPrin->setVisible(lines);
    comCk->setEnabled(!lines);
    tghs->setEnabled(!lines);
    btnSeleGhs->setVisible(!lines);
}

// --- lines ------------------------------------------------------------------------

void TF_Cgth::btnAddOldClick()
{
    if (tghs->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return;
    }
    ui::keptForm(F_Cgth_Add, this)->showModal();
    updateBottomJe();
}

void TF_Cgth::btnModiClick()
{
    db::DataSet& q = DM().Q(kThsp);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("cgth");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Cgth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    updateBottomJe();
}

void TF_Cgth::btnDelClick()
{
    db::DataSet& q = DM().Q(kThsp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_thsp where id=?1"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData(jsn->text());
    updateBottomJe();
}

void TF_Cgth::btnZdthClick()
{
    if (!DM().Q(kThsp).isEmpty()) {
        ui::showMsg(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    if (tghs->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return;
    }
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return;
    }
    if (comUser->count() == 0) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return;
    }
    // Opened from the query window: it is showing beneath this one.
    if (F_Jthcx && F_Jthcx->isShowing()) {
        ui::showMsg(QStringLiteral("“进退货查询”已经打开，请先关闭“采购退货”窗口再选择退货单据！"));
        return;
    }
    editMode = QStringLiteral("cgth");
    ui::openWindow(QStringLiteral("TF_Jthcx"));
    editMode.clear();
    openGridViewData(jsn->text());
    setButtons();
    // The query's supplier picker closes the shared supplier list this window's panel shows.
    openGhsxxByCk();
    cxGridGhsView->refresh();
}

void TF_Cgth::cxGridViewMouseUp()
{
    const bool lines = !DM().Q(kThsp).isEmpty();
    btnRModi->setEnabled(lines);
    btnRDel->setEnabled(lines);
    btnRPrin->setEnabled(lines);
}

// --- save -------------------------------------------------------------------------

bool TF_Cgth::btnOKClick()
{
    db::DataSet& lines = DM().Q(kThsp);
    if (!lines.active() || lines.isEmpty()) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return false;
    }
    if (tghs->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return false;
    }
    if (comUser->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (comCk->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    const QString number = jsn->text();
    if (!confirmFkc(checkFkc(number, comCk->currentSn(), QStringLiteral("CT"))))
        return false;
    const bool pending = csShdj == QLatin1String("0") || csShdj == QLatin1String("False");
    const QString question =
        pending ? QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，"
                                 "可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！")
                : QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”"
                                 "功能中取消审核！");
    if (!ui::askYesNo(question))
        return false;
    btnOK->setEnabled(false);

    CgthHeader h;
    h.number = number;
    h.ghsSn = selGhsSn;
    h.ckSn = comCk->currentSn();
    h.date = dateCg->text();
    h.yf = tyfje->value();
    h.sf = tsfje->value();
    h.uSn = comUser->currentSn();
    h.note = tnote->text();
    h.fpno = tfpno->text();
    h.fpje = tfpje->value();
    h.account = comYhzh->currentText();
    try {
        saveCgthHeader(h, selDjh, pending ? lines.recordCount() : -1);
    } catch (...) {
        btnOK->setEnabled(true);
        throw;
    }
    if (!pending)
        checkDj(number);
    selDjh.clear();
    formActivate();
    return true;
}

bool TF_Cgth::checkDj(const QString& number) { return checkCgthDj(number); }

// --- printing ---------------------------------------------------------------------

void TF_Cgth::setPrinPara(const QString& number, const QString& flag, bool print)
{
    report::Report rep;
    loadDjReport(rep, qxShowCbj ? QStringLiteral("cgth.fr3") : QStringLiteral("cgth2.fr3"));
    db::DataSet& prin = DM().Q(kPrin);
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("CT")));
    if (flag == QLatin1String("1")) {
        db::DataSet& g = DM().QueryTmp;
        openQuerySql(g, QStringLiteral("select * from jxc_ghsxx where ghs_sn=?1"), {{QString(), selGhsSn}});
        auto field = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(f)).asString(); };
        rep.setVariable(QStringLiteral("ghsName"), field("ghs_name"));
        rep.setVariable(QStringLiteral("ghsLxr"), field("ghs_lxr"));
        rep.setVariable(QStringLiteral("ghsTele"), field("ghs_tele"));
        rep.setVariable(QStringLiteral("ghsAddress"), field("ghs_address"));
        g.close();
        rep.setVariable(QStringLiteral("comName"), companyName);
        rep.setVariable(QStringLiteral("comTele"), companyTele);
        rep.setVariable(QStringLiteral("comAddress"), companyAddress);
        rep.setVariable(QStringLiteral("ckName"), comCk->currentText());
        rep.setVariable(QStringLiteral("jhDate"), dateCg->text());
        rep.setVariable(QStringLiteral("Note"), tnote->text());
        rep.setVariable(QStringLiteral("uName"), comUser->currentText());
        rep.setVariable(QStringLiteral("aName"), loginAName);
        rep.setVariable(QStringLiteral("yf"), getCapMoney(QString::number(tyfje->value(), 'f', 2)));
        rep.setVariable(QStringLiteral("sf"), getCapMoney(QString::number(tsfje->value(), 'f', 2)));
    } else {
        setDjPrinPara(rep, number, QStringLiteral("cgth"));
    }
    if (print)
        rep.print(true, this);
    else
        rep.showPreview(this);
    prin.close();
}

void TF_Cgth::btnPrin_WClick()
{
    if (!DM().Q(kThsp).isEmpty())
        setPrinPara(jsn->text(), QStringLiteral("1"), true);
}

void TF_Cgth::btnPrin_XClick()
{
    if (!DM().Q(kThsp).isEmpty())
        setPrinPara(jsn->text(), QStringLiteral("1"), false);
}

// --- pickers ----------------------------------------------------------------------

void TF_Cgth::btnUserClick()
{
    openFrom = QStringLiteral("th");
    ui::openWindow(QStringLiteral("TF_User2"));
}

void TF_Cgth::btnDjbzClick()
{
    openFrom = QStringLiteral("th");
    ui::openWindow(QStringLiteral("TF_Djbz"));
}

void TF_Cgth::tghsKeyUp()
{
    RzPanel_Yhzh->hide();
    RzPanelGhs->show();
    ghsFilter(tghs->text().trimmed());
}

void TF_Cgth::tkeyChange() { ghsFilter(tkey->text().trimmed()); }

void TF_Cgth::ghsFilter(const QString& text)
{
    db::DataSet* ds = &DM().Q(kGhsxx);
    if (text.isEmpty()) {
        cxGridGhsView->setRowFilter({});
        return;
    }
    cxGridGhsView->setRowFilter([ds, text](int row) {
        for (const char* f : {"ghs_name", "ghs_jm", "ghs_sn", "ghs_tele", "ghs_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Cgth::btnSeleGhsClick()
{
    RzPanel_Yhzh->hide();
    RzPanelGhs->show();
}

void TF_Cgth::btnGhsOKClick()
{
    db::DataSet& q = DM().Q(kGhsxx);
    if (cxGridGhsView->visibleRowCount() == 0 || !q.active() || q.eof())
        return;
    tghs->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    selGhsSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    RzPanelGhs->hide();
}

void TF_Cgth::btnGhsModiClick()
{
    if (!RzPanelGhs->isVisible() || !btnGhsModi->isVisible() || cxGridGhsView->visibleRowCount() == 0)
        return;
    ui::openWindow(QStringLiteral("TF_Ghsgl_Modi"));
    openGhsxx();
    cxGridGhsView->refresh();
}

void TF_Cgth::btnGhsExitClick() { RzPanelGhs->hide(); }

// --- closing ----------------------------------------------------------------------

bool TF_Cgth::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, DM().Q(kThsp), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from jxc_thsp where gl_djh=?1 and a_name=?2"),
                    {{QString(), jsn->text()}, {QString(), loginAName}});
        })) {
        selDjh.clear();
        return false;
    }
    docwin::releaseData({cxGridView, cxGridGhsView, cxGrid6View, cxGrid7View},
                        {"Q_Ghsxx", "Q_Thsp", "Q_GoodsPrin", "Q_Shdj", "Q_Shsp"}, docwin::Grids::KeepBound);
    selDjh.clear();
    return true;
}
