#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth_sele.h"
#include "sales/xsth_doc.h"
#include "sales/xsth_handover.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Xsth* F_Xsth = nullptr;

namespace {

const QString kLines = QStringLiteral("Q_Xsth");
const QString kKh = QStringLiteral("Q_Khxx");
const QString kPrin = QStringLiteral("Q_GoodsPrin");
const QString kQuery = QStringLiteral("TF_Xsdjcx");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QDoubleSpinBox* amountBox(QWidget* parent, const QString& name, double minimum)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(2);
    s->setRange(minimum, 99999999.99);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setMaximumWidth(130);
    return s;
}

bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }

// The sales query is showing (this window was opened from it).
bool queryShowing()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kQuery || QLatin1String(w->metaObject()->className()) == kQuery)
            if (auto* f = qobject_cast<ui::BaseForm*>(w); f && f->isShowing())
                return true;
    return false;
}

} // namespace

// The columns of a return's lines, in the entry grid and under the pending list.
QList<ui::ColumnSpec> xsthLineColumns(bool pendingList)
{
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    QList<ColumnSpec> cols{ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
                           ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")}};
    if (pendingList)
        cols << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
             << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")}
             << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
             << ColumnSpec{QStringLiteral("th_cbj"), QStringLiteral("成本价"), m, true, 0, Summary::None, true};
    else
        cols << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
             << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
             << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")};
    cols << ColumnSpec{QStringLiteral("th_lsj"), QStringLiteral("零售价"), m, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_dj"), QStringLiteral("单价"), m, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true};
    if (pendingList)
        cols << ColumnSpec{QStringLiteral("th_zcb"), QStringLiteral("总成本"), m, true, 0, Summary::Sum, true};
    cols << ColumnSpec{QStringLiteral("th_je"), QStringLiteral("金额"), m, true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxdj"), QStringLiteral("含税单价"), m, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxje"), QStringLiteral("税额"), m, true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_zje"), QStringLiteral("总金额"), m, true, 0, Summary::Sum, true};
    return cols;
}

TF_Xsth::TF_Xsth(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xsth"));
    setWindowTitle(QStringLiteral("顾客退货"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    cxPage->addTab(tab1, QStringLiteral("销售退货"));
    cxPage->addTab(tab2, QStringLiteral("待审核退货单"));
    root->addWidget(cxPage);
    buildTab1(tab1);
    buildTab2(tab2);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { btnSearch2Click(); });
    });

    bindKey(Qt::Key_F2, [this] {
        if (RzPanelKh->isVisible())
            tkey->setFocus();
        else if (cxPage->currentIndex() == 1)
            btnSearch2Click();
        else
            btnAddOldClick();
    });
    bindKey(Qt::Key_F5, [this] {
        if (RzPanelKh->isVisible())
            btnKhOKClick();
        else if (pending->partyPanelShown())
            pending->partyPanelOk();
        else
            btnOKClick();
    });
    bindKey(Qt::Key_F7, [this] {
        if (btnZdth->isEnabled())
            btnZdthClick();
    });
    bindKey(Qt::Key_F9, [this] {
        if (RzPanelKh->isVisible())
            btnKhModiClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (RzPanelKh->isVisible())
            btnKhExitClick();
        else if (pending->partyPanelShown())
            pending->hidePartyPanel();
        else
            close();
    });
}

void TF_Xsth::buildTab1(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);

    auto* bar = new QHBoxLayout;
    btnAddOld = button(page, QStringLiteral("btnAddOld"), QStringLiteral("添加商品(F2)"));
    btnZdth = button(page, QStringLiteral("btnZdth"), QStringLiteral("整单退货(F7)"));
    btnModi = button(page, QStringLiteral("btnModi"), QStringLiteral("修改"));
    btnDel = button(page, QStringLiteral("btnDel"), QStringLiteral("删除"));
    btnPrin = new QToolButton(page);
    btnPrin->setObjectName(QStringLiteral("btnPrin"));
    btnPrin->setText(QStringLiteral("打印"));
    btnPrin->setPopupMode(QToolButton::InstantPopup);
    auto* prinMenu = new QMenu(btnPrin);
    prinMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { run([this] { btnPrin_WClick(); }); });
    prinMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { run([this] { btnPrin_XClick(); }); });
    btnPrin->setMenu(prinMenu);
    for (QWidget* w : {static_cast<QWidget*>(btnAddOld), static_cast<QWidget*>(btnZdth), static_cast<QWidget*>(btnModi),
                       static_cast<QWidget*>(btnDel), static_cast<QWidget*>(btnPrin)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("单号"), page));
    gldjh = new QLabel(page);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bar->addWidget(gldjh);
    lay->addLayout(bar);

    auto* head = new QGridLayout;
    tkh = new QLineEdit(page);
    tkh->setObjectName(QStringLiteral("tkh"));
    tkh->setMaxLength(32);
    tkh->setToolTip(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    ui::installCharFilter(tkh);
    btnSeleGhs = button(page, QStringLiteral("btnSeleGhs"), QStringLiteral("..."));
    btnSeleGhs->setFixedWidth(28);
    auto* khBox = new QHBoxLayout;
    khBox->addWidget(tkh);
    khBox->addWidget(btnSeleGhs);
    head->addWidget(new QLabel(QStringLiteral("客户名称："), page), 0, 0);
    head->addLayout(khBox, 0, 1);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(new QLabel(QStringLiteral("收货仓库："), page), 0, 2);
    head->addWidget(comCk, 0, 3);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(new QLabel(QStringLiteral("收货日期："), page), 0, 4);
    head->addWidget(dateCg, 0, 5);
    head->setColumnStretch(1, 1);
    lay->addLayout(head);

    RzPanelKh = new QFrame(page);
    RzPanelKh->setObjectName(QStringLiteral("RzPanelKh"));
    RzPanelKh->setFrameShape(QFrame::StyledPanel);
    auto* kp = new QVBoxLayout(RzPanelKh);
    auto* kbar = new QHBoxLayout;
    kbar->addWidget(new QLabel(QStringLiteral("查找客户(F2)："), RzPanelKh));
    tkey = new QLineEdit(RzPanelKh);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    kbar->addWidget(tkey, 1);
    auto* khOk = button(RzPanelKh, QStringLiteral("btnKhOK"), QStringLiteral("确定(F5)"));
    btnKhModi = button(RzPanelKh, QStringLiteral("btnKhModi"), QStringLiteral("修改(F9)"));
    auto* khExit = button(RzPanelKh, QStringLiteral("btnKhExit"), QStringLiteral("退出(Esc)"));
    kbar->addWidget(khOk);
    kbar->addWidget(btnKhModi);
    kbar->addWidget(khExit);
    kp->addLayout(kbar);
    cxGridKhView = new ui::DataGrid(RzPanelKh);
    cxGridKhView->setObjectName(QStringLiteral("cxGridKhView"));
    cxGridKhView->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                              {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                              {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                              {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                              {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                              {QStringLiteral("z_name"), QStringLiteral("所属地区")}});
    cxGridKhView->setDataSet(&DM().Q(kKh));
    kp->addWidget(cxGridKhView);
    RzPanelKh->setMinimumHeight(180);
    RzPanelKh->hide();
    lay->addWidget(RzPanelKh);

    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(xsthLineColumns(false));
    cxGridView->setDataSet(&DM().Q(kLines));
    lay->addWidget(cxGridView, 1);

    auto* bottom = new QGridLayout;
    auto* yfLabel = new QLabel(QStringLiteral("应收金额："), page);
    tyfje = amountBox(page, QStringLiteral("tyfje"), -99999999.99);
    tyfje->setReadOnly(true);
    auto* sfLabel = new QLabel(QStringLiteral("实收金额："), page);
    tssje = amountBox(page, QStringLiteral("tssje"), 0);
    m_amountWidgets = {yfLabel, tyfje, sfLabel, tssje};
    bottom->addWidget(yfLabel, 0, 0);
    bottom->addWidget(tyfje, 0, 1);
    bottom->addWidget(sfLabel, 0, 2);
    bottom->addWidget(tssje, 0, 3);
    bottom->addWidget(new QLabel(QStringLiteral("余款记入应收帐款"), page), 0, 4);
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = button(page, QStringLiteral("btnUser"), QStringLiteral("..."));
    btnUser->setFixedWidth(28);
    btnUser->hide();
    auto* userBox = new QHBoxLayout;
    userBox->addWidget(comUser, 1);
    userBox->addWidget(btnUser);
    bottom->addWidget(new QLabel(QStringLiteral("经办人："), page), 0, 5);
    bottom->addLayout(userBox, 0, 6);
    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    bottom->addWidget(new QLabel(QStringLiteral("备注："), page), 1, 0);
    bottom->addWidget(tnote, 1, 1, 1, 3);
    lFp = new QLabel(QStringLiteral("发票号："), page);
    lFp->setObjectName(QStringLiteral("lFp"));
    tfpno = new QLineEdit(page);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    ui::installCharFilter(tfpno);
    tfpje = amountBox(page, QStringLiteral("tfpje"), 0);
    auto* fpBox = new QHBoxLayout;
    fpBox->addWidget(tfpno, 1);
    fpBox->addWidget(tfpje);
    bottom->addWidget(lFp, 1, 5);
    bottom->addLayout(fpBox, 1, 6);
    btnOK = button(page, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    auto* btnCancel = button(page, QStringLiteral("btnCancel"), QStringLiteral("退出(Esc)"));
    bottom->addWidget(btnOK, 0, 7);
    bottom->addWidget(btnCancel, 1, 7);
    bottom->setColumnStretch(6, 1);
    lay->addLayout(bottom);

    RzPanel_Yhzh = new QFrame(page);
    RzPanel_Yhzh->setObjectName(QStringLiteral("RzPanel_Yhzh"));
    RzPanel_Yhzh->setFrameShape(QFrame::StyledPanel);
    auto* yh = new QHBoxLayout(RzPanel_Yhzh);
    yh->addWidget(new QLabel(QStringLiteral("同时选择付款账户："), RzPanel_Yhzh));
    comYhzh = new ui::ComboBoxSn(RzPanel_Yhzh);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    yh->addWidget(comYhzh, 1);
    auto* yhClose = button(RzPanel_Yhzh, QStringLiteral("btnYhzhClose"), QStringLiteral("X"));
    yh->addWidget(yhClose);
    yh->addStretch();
    RzPanel_Yhzh->hide();
    lay->addWidget(RzPanel_Yhzh);

    auto wrap = [this](void (TF_Xsth::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnAddOld, &QPushButton::clicked, this, wrap(&TF_Xsth::btnAddOldClick));
    connect(btnZdth, &QPushButton::clicked, this, wrap(&TF_Xsth::btnZdthClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Xsth::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&TF_Xsth::btnDelClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSeleGhs, &QPushButton::clicked, this, wrap(&TF_Xsth::btnSeleGhsClick));
    connect(btnUser, &QPushButton::clicked, this, wrap(&TF_Xsth::btnUserClick));
    connect(khOk, &QPushButton::clicked, this, wrap(&TF_Xsth::btnKhOKClick));
    connect(btnKhModi, &QPushButton::clicked, this, wrap(&TF_Xsth::btnKhModiClick));
    connect(khExit, &QPushButton::clicked, this, wrap(&TF_Xsth::btnKhExitClick));
    connect(yhClose, &QPushButton::clicked, RzPanel_Yhzh, &QWidget::hide);
    connect(cxGridKhView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth::btnKhOKClick));
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth::btnModiClick));
    connect(tkh, &QLineEdit::textEdited, this, wrap(&TF_Xsth::tkhKeyUp));
    connect(tkey, &QLineEdit::textEdited, this, [this](const QString& t) { khFilter(t); });
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { dateCgChange(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("增加商品(&W)"), this, wrap(&TF_Xsth::btnAddOldClick));
    btnRModi = PopupMenu1->addAction(QStringLiteral("修改商品(&X)"), this, wrap(&TF_Xsth::btnModiClick));
    btnRDel = PopupMenu1->addAction(QStringLiteral("删除商品(&Y)"), this, wrap(&TF_Xsth::btnDelClick));
    btnRPrin = PopupMenu1->addMenu(QStringLiteral("打印单据(&Z)"));
    btnRPrin->addAction(QStringLiteral("打印单据(&Y)"), this, wrap(&TF_Xsth::btnPrin_WClick));
    btnRPrin->addAction(QStringLiteral("预览单据(&Z)"), this, wrap(&TF_Xsth::btnPrin_XClick));
    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        cxGridViewMouseUp();
        PopupMenu1->popup(cxGridView->view()->viewport()->mapToGlobal(pos));
    });

    for (QWidget* w : {static_cast<QWidget*>(tyfje), static_cast<QWidget*>(tssje), static_cast<QWidget*>(tkh),
                       static_cast<QWidget*>(comCk), static_cast<QWidget*>(comUser), static_cast<QWidget*>(tnote),
                       static_cast<QWidget*>(cxGridView->view())})
        w->installEventFilter(this);
}

// Focus: the account panel shows while the amounts are entered and hides in the
// other boxes; the staff picker button shows while the staff box has the focus.
bool TF_Xsth::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (obj == tyfje || obj == tssje) {
            if (!off(csXjyh))
                RzPanel_Yhzh->show();
        } else {
            RzPanel_Yhzh->hide();
            if (obj == comUser)
                btnUser->show();
        }
    } else if (ev->type() == QEvent::FocusOut) {
        if (obj == comUser && !btnUser->hasFocus())
            btnUser->hide();
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

QString TF_Xsth::djh() const { return gldjh->text(); }
QString TF_Xsth::ckSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

bool TF_Xsth::hasLines() const
{
    db::DataSet& q = DM().Q(kLines);
    return q.active() && !q.isEmpty();
}

// --- activation -------------------------------------------------------------------

void TF_Xsth::formActivate()
{
    btnOK->setEnabled(true);
    m_closing = false;
    if (m_keep == QLatin1String("1")) {
        m_keep = QStringLiteral("0");
        return;
    }
    // A whole slip handed over by the sales query is taken instead of a new return.
    const bool prepared = takeHandover();
    if (!prepared) {
        selDjh.clear();
        RzPanelKh->hide();
        btnModi->hide();
        btnDel->hide();
        btnPrin->hide();
        btnSeleGhs->setEnabled(true);
        btnSeleGhs->show();
        comCk->setEnabled(true);
        tkh->setEnabled(true);
        tkh->setText(getDefaultKhName());
        selKhSn = getDefaultKhSn();
        tyfje->setValue(0);
        tssje->setValue(0);
        tfpno->clear();
        tfpje->setValue(0);
        gldjh->setText(getNewDjh(QStringLiteral("jxc_xsthd"), QStringLiteral("gl_djh"), QStringLiteral("XT")));
        tnote->clear();
        fillHeaderCombos();
    }
    m_lastDate.clear();
    djKind = QStringLiteral("xsth");
    cxPage->setCurrentIndex(0);
    openGridViewData(djh());
    {
        const QSignalBlocker block(dateCg);
        dateCg->setDate(QDate::currentDate());
    }
    openKhxxByCk();
    cxGridKhView->refresh();
    // Drafts left under the number (a save that stopped at a check) come back with it.
    if (!prepared)
        updateBottomJe();
    m_keep = QStringLiteral("0");
    applyRights();
    btnSearch2Click();
}

void TF_Xsth::fillHeaderCombos()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
    } else {
        const QString staff = comUser->currentText();
        fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                              QStringLiteral("where u_xs<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
        if (staff.isEmpty() || !comUser->selectText(staff))
            comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    }
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    if (!comCk->selectText(getDefaultCkName()))
        comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    fillCxComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
}

void TF_Xsth::applyRights()
{
    btnKhModi->setVisible(checkQx(qx::qtcz, 3));
    // Whole returns come from the sales query; without it the button has nothing to open.
    btnZdth->setEnabled(ui::isWindowRegistered(kQuery));

    // Prices and amounts follow the sale-price right; the retail price its setting; the
    // tax columns last, by the tax setting with the sale-price right.
    for (const char* f : {"th_lsj", "th_dj", "th_je", "th_taxdj", "th_taxje", "th_zje"})
        cxGridView->setColumnVisible(QLatin1String(f), qxShowSj);
    for (QWidget* w : m_amountWidgets)
        w->setVisible(qxShowSj);
    for (QWidget* w : {static_cast<QWidget*>(lFp), static_cast<QWidget*>(tfpno), static_cast<QWidget*>(tfpje)})
        w->setVisible(isParaTrue(csKp));
    cxGridView->setColumnVisible(QStringLiteral("th_lsj"), isParaTrue(csLsj));
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
        cxGridView->setColumnVisible(QLatin1String(f), tax);

    pending->setAuditEnabled(checkQx(qx::xsgl, 8));
    pending->setDateEnabled(qxModiDate);
    pending->btnPrint->setEnabled(qxShowSj);
    ui::DataGrid* list = pending->listGrid;
    for (const char* f : {"th_yfje", "th_sfje", "wfje"})
        list->setColumnVisible(QLatin1String(f), qxShowSj);
    ui::DataGrid* lines = pending->lineGrid;
    for (const char* f : {"th_cbj", "th_zcb"})
        lines->setColumnVisible(QLatin1String(f), qxShowCbj);
    for (const char* f : {"th_lsj", "th_dj", "th_je", "th_taxdj", "th_taxje", "th_zje"})
        lines->setColumnVisible(QLatin1String(f), qxShowSj);
    lines->setColumnVisible(QStringLiteral("th_lsj"), isParaTrue(csLsj));
    for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
        lines->setColumnVisible(QLatin1String(f), tax);
}

void TF_Xsth::openGridViewData(const QString&)
{
    openQuerySql(DM().Q(kLines),
                 QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,a.g_bz "
                                "from jxc_goods a,jxc_xsthsp b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 "
                                "order by b.id"),
                 {{QString(), djh()}, {QString(), loginAName}});
    cxGridView->refresh();
}

void TF_Xsth::setButtons()
{
    const bool lines = hasLines();
    btnModi->setVisible(lines);
    btnDel->setVisible(lines);
    btnPrin->setVisible(lines);
    // Customer and warehouse cannot change once lines exist.
    tkh->setEnabled(!lines);
    comCk->setEnabled(!lines);
    btnSeleGhs->setEnabled(!lines);
}

void TF_Xsth::updateBottomJe()
{
    setButtons();
    const QString sum = getSqlValue(QStringLiteral("select sum(th_zje) as zje from jxc_xsthsp where g_sn<>'00000000' "
                                                   "and gl_djh=?1"),
                                    {{QString(), djh()}});
    tyfje->setValue(sum.toDouble());
    if (csXsje == QLatin1String("0"))
        tssje->setValue(tyfje->value());
}

void TF_Xsth::dateCgChange()
{
    const QString date = dateCg->text();
    if (date == m_lastDate)
        return;
    m_lastDate = date;
    // A failed renumbering leaves the return as it was.
    try {
        QString n = getNewDjhByDate(QStringLiteral("jxc_xsthd"), QStringLiteral("gl_djh"), QStringLiteral("XT"), date);
        if (isDjhUsed(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), n))
            n = getNewDjhByDate(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT"), date);
        moveXsthDrafts(djh(), n);
        gldjh->setText(n);
        openGridViewData(n);
    } catch (...) {
    }
}

// --- lines ------------------------------------------------------------------------

void TF_Xsth::btnAddOldClick()
{
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (tkh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
        return;
    }
    ui::keptForm(F_Xsth_Add, this)->showModal();
    updateBottomJe();
}

void TF_Xsth::btnModiClick()
{
    if (!hasLines())
        return;
    editMode = QStringLiteral("xsth");
    selGSn = DM().Q(kLines).fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Xsth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openGridViewData(djh());
    updateBottomJe();
}

void TF_Xsth::btnDelClick()
{
    if (!hasLines())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_xsthsp where id=?1"),
            {{QString(), DM().Q(kLines).fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData(djh());
    updateBottomJe();
}

void TF_Xsth::cxGridViewMouseUp()
{
    const bool lines = hasLines();
    btnRModi->setEnabled(lines);
    btnRDel->setEnabled(lines);
    btnRPrin->setEnabled(lines);
}

// --- whole return -----------------------------------------------------------------

void TF_Xsth::btnZdthClick()
{
    if (!ui::isWindowRegistered(kQuery))
        return;
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (hasLines()) {
        ui::showMsg(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    if (tkh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
        return;
    }
    if (queryShowing()) {
        ui::showMsg(QStringLiteral("“销售单据查询”已经打开，请先关闭“顾客退货”窗口再选择退货单据！"));
        return;
    }
    // The query writes the slip's lines under this return's number.
    xsthHandover() = XsthHandover();
    xsthHandover().thDjh = djh();
    editMode = QStringLiteral("xsth");
    ui::openWindow(kQuery);
    editMode.clear();
    if (!takeHandover()) {
        openGridViewData(djh());
        setButtons();
    }
    // The query reopens the shared customer list for its own use.
    openKhxxByCk();
    cxGridKhView->refresh();
}

bool TF_Xsth::takeHandover()
{
    const XsthHandover& h = xsthHandover();
    if (selDjh.isEmpty() || h.slipDjh != selDjh || h.thDjh.isEmpty())
        return false;
    if (h.refillLists)
        fillHeaderCombos();
    gldjh->setText(h.thDjh);
    tkh->setText(h.khName);
    selKhSn = h.khSn;
    comCk->selectText(h.ckName);
    comUser->selectText(h.uName);
    comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
    tyfje->setValue(h.yfje);
    tssje->setValue(h.sfje);
    tnote->setText(h.note);
    tfpno->setText(h.fpno);
    tfpje->setValue(h.fpje);
    RzPanelKh->hide();
    openGridViewData(djh());
    setButtons();
    btnSeleGhs->hide();
    return true;
}

// --- save -------------------------------------------------------------------------

bool TF_Xsth::btnOKClick()
{
    if (!hasLines()) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return false;
    }
    if (tkh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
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
    const bool audit = !off(csShdj);
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n"
                               "退货单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    btnOK->setEnabled(false);
    QApplication::processEvents();

    XsthHeader h;
    h.number = djh();
    h.khSn = selKhSn;
    h.ckSn = comCk->currentSn();
    h.date = dateCg->text();
    h.yf = tyfje->value();
    h.sf = tssje->value();
    h.uSn = comUser->currentSn();
    h.note = tnote->text();
    h.fpno = tfpno->text();
    h.fpje = tfpje->value();
    h.account = comYhzh->currentText();
    try {
        saveXsthHeader(h, selDjh, audit ? -1 : DM().Q(kLines).recordCount());
    } catch (...) {
        btnOK->setEnabled(true);
        throw;
    }
    selDjh.clear();
    if (audit) {
        // A failed posting leaves the return pending on the second tab; the window
        // moves on either way, so the saved return is not saved twice.
        try {
            checkDj(h.number);
        } catch (...) {
            formActivate();
            throw;
        }
    }
    formActivate();
    return true;
}

bool TF_Xsth::checkDj(const QString& number) { return xsth::checkDj(number); }

// --- printing ---------------------------------------------------------------------

void TF_Xsth::setPrinPara(const QString& number, const QString& flag)
{
    db::DataSet& prin = DM().Q(kPrin);
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("XT")));
    loadDjReport(m_report, fr3Xsth);
    if (flag != QLatin1String("1")) {
        setDjPrinPara(m_report, number, QStringLiteral("xsth"));
        return;
    }
    m_report.clearVariables();
    auto set = [this](const char* name, const QString& value) { m_report.setVariable(QLatin1String(name), value); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    set("khName", tkh->text().trimmed());
    db::DataSet kh(&ADOConn());
    kh.setSql(QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1"));
    kh.addParam(selKhSn);
    kh.open();
    auto field = [&kh](const char* f) { return kh.isEmpty() ? QString() : kh.fieldByName(QLatin1String(f)).asString(); };
    set("khLxr", field("kh_lxr"));
    set("khTele", field("kh_tele"));
    set("khAddress", field("kh_address"));
    set("ckName", comCk->currentText());
    set("jhDate", dateCg->text());
    set("Note", tnote->text());
    set("uName", comUser->currentText());
    set("aName", loginAName);
    set("yf", getCapMoney(QString::number(tyfje->value(), 'f', 2)));
    set("sf", getCapMoney(QString::number(tssje->value(), 'f', 2)));
}

void TF_Xsth::btnPrin_WClick()
{
    if (!hasLines())
        return;
    QPrinter printer;
    if (!ui::hooks().printerDialog(this, &printer))
        return;
    // The activation that follows the printer dialog keeps the return on screen.
    m_keep = QStringLiteral("1");
    setPrinPara(djh(), QStringLiteral("1"));
    // On the printer the operator chose, not on the system's default one.
    m_report.print(printer);
    DM().Q(kPrin).close();
    btnModi->show();
    btnDel->show();
    btnPrin->show();
}

void TF_Xsth::btnPrin_XClick()
{
    if (!hasLines())
        return;
    setPrinPara(djh(), QStringLiteral("1"));
    m_report.showPreview(this);
    DM().Q(kPrin).close();
}

// --- customer and staff pickers ----------------------------------------------------

void TF_Xsth::btnUserClick()
{
    openFrom = QStringLiteral("xsth");
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
}

void TF_Xsth::tkhKeyUp()
{
    RzPanel_Yhzh->hide();
    if (!DM().Q(kKh).active())
        openKhxxByCk();
    cxGridKhView->refresh();
    RzPanelKh->show();
    khFilter(tkh->text());
}

void TF_Xsth::khFilter(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        cxGridKhView->setRowFilter({});
        return;
    }
    db::DataSet* ds = &DM().Q(kKh);
    cxGridKhView->setRowFilter([ds, t](int row) {
        for (const char* f : {"kh_name", "kh_jm", "kh_sn", "kh_tele", "kh_lxr", "kh_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(t, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
    if (cxGridKhView->visibleRowCount() > 0)
        cxGridKhView->setCurrentViewRow(0);
}

void TF_Xsth::btnSeleGhsClick()
{
    RzPanel_Yhzh->hide();
    if (!DM().Q(kKh).active())
        openKhxxByCk();
    cxGridKhView->refresh();
    RzPanelKh->show();
}

void TF_Xsth::btnKhOKClick()
{
    db::DataSet& q = DM().Q(kKh);
    if (cxGridKhView->visibleRowCount() == 0 || !q.active() || q.eof())
        return;
    tkh->setText(q.fieldByName(QStringLiteral("kh_name")).asString());
    selKhSn = q.fieldByName(QStringLiteral("kh_sn")).asString();
    RzPanelKh->hide();
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

void TF_Xsth::btnKhModiClick()
{
    if (!RzPanelKh->isVisible() || !btnKhModi->isVisible() || cxGridKhView->visibleRowCount() == 0)
        return;
    ui::openWindow(QStringLiteral("TF_Khgl_Modi"));
    openKhxxByCk();
    cxGridKhView->refresh();
}

void TF_Xsth::btnKhExitClick() { RzPanelKh->hide(); }

// --- closing ----------------------------------------------------------------------

bool TF_Xsth::formCloseQuery()
{
    if (m_closing)
        return true;
    if (!docwin::settleUnsaved(this, DM().Q(kLines), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from jxc_xsthsp where gl_djh=?1 and a_name=?2"),
                    {{QString(), djh()}, {QString(), loginAName}});
        }))
        return false;
    selDjh.clear();
    docwin::releaseData({cxGridView, cxGridKhView, pending->listGrid, pending->lineGrid},
                        {"Q_Xsth", "Q_Khxx", "Q_Shdj", "Q_Shsp", "Q_GoodsPrin"}, docwin::Grids::KeepBound);
    m_closing = true;
    return true;
}
