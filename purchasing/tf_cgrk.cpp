#include "purchasing/tf_cgrk.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgrk_sele.h"

#include <QDate>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Cgrk* F_Cgrk = nullptr;

namespace {
const QString kRksp = QStringLiteral("Q_Rksp");
const QString kGhs = QStringLiteral("Q_Ghsxx");
const QString kPrin = QStringLiteral("Q_GoodsPrin");

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool flagOn(const QString& v) { return v != QLatin1String("0") && v != QLatin1String("False"); }
} // namespace

TF_Cgrk::TF_Cgrk(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgrk"));
    setWindowTitle(QStringLiteral("商品入库"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(cxPage);
    const QString captions[4] = {QStringLiteral("商品入库"), QStringLiteral("待审核入库单"), QStringLiteral("入库查询"),
                                 QStringLiteral("待入库单据查询")};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(cxPage);
        pages[i]->setObjectName(QStringLiteral("cxTab%1").arg(i + 1));
        cxPage->addTab(pages[i], captions[i]);
    }
    buildEntryTab(pages[0]);
    buildPendingTab(pages[1]);
    buildQueryTab(pages[2]);
    buildWaitingTab(pages[3]);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { tabChanged(i); }); });

    bindKey(Qt::Key_F2, [this] {
        if (!panelGhs->isHidden())
            tkeyGhs->setFocus();
        else if (cxPage->currentIndex() == 0)
            btnAddClick();
        else if (cxPage->currentIndex() == 1)
            btnSearchChkClick();
        else if (cxPage->currentIndex() == 2)
            btnSearch3Click();
        else
            btnSearch4Click();
    });
    bindKey(Qt::Key_F5, [this] {
        if (!panelGhs->isHidden())
            btnGhsOKClick();
        else if (pending->partyPanelShown())
            pending->partyPanelOk();
        else if (cxPage->currentIndex() == 0)
            btnOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (!panelGhs->isHidden())
            btnGhsExitClick();
        else if (pending->partyPanelShown())
            pending->hidePartyPanel();
        else
            close();
    });
}

void TF_Cgrk::buildEntryTab(QWidget* page)
{
    auto* col = new QVBoxLayout(page);

    auto* bar = new QHBoxLayout;
    btnAdd = button(page, QStringLiteral("商品添加(F2)"), "btnAdd");
    btnModi = button(page, QStringLiteral("修改"), "btnModi");
    btnDel = button(page, QStringLiteral("删除"), "btnDel");
    btnPrin = button(page, QStringLiteral("打印"), "btnPrin");
    auto* prinMenu = new QMenu(btnPrin);
    prinMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { run([this] { btnPrin_WClick(); }); });
    prinMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { run([this] { btnPrin_XClick(); }); });
    btnPrin->setMenu(prinMenu);
    btnOK = button(page, QStringLiteral("保存(F5)"), "btnOK");
    auto* btnExit = button(page, QStringLiteral("退出(Esc)"), "btnExit");
    for (QPushButton* b : {btnAdd, btnModi, btnDel, btnPrin})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    col->addLayout(bar);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("入库日期："), page), 0, 0);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(dateCg, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("单据编号："), page), 0, 2);
    jsn = new QLabel(page);
    jsn->setObjectName(QStringLiteral("jsn"));
    jsn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    head->addWidget(jsn, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("入库仓库："), page), 1, 0);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(comCk, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("供货商："), page), 1, 2);
    auto* ghsRow = new QHBoxLayout;
    tghs = new QLineEdit(page);
    tghs->setObjectName(QStringLiteral("tghs"));
    btnSeleGhs = button(page, QStringLiteral("..."), "btnSeleGhs");
    btnSeleGhs->setMaximumWidth(28);
    ghsRow->addWidget(tghs);
    ghsRow->addWidget(btnSeleGhs);
    head->addLayout(ghsRow, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 2);
    col->addLayout(head);

    panelGhs = new QFrame(page);
    panelGhs->setObjectName(QStringLiteral("panelGhs"));
    panelGhs->setFrameShape(QFrame::StyledPanel);
    auto* gcol = new QVBoxLayout(panelGhs);
    auto* grow = new QHBoxLayout;
    grow->addWidget(new QLabel(QStringLiteral("查找供货商(F2)："), panelGhs));
    tkeyGhs = new QLineEdit(panelGhs);
    tkeyGhs->setObjectName(QStringLiteral("tkeyGhs"));
    grow->addWidget(tkeyGhs, 1);
    auto* btnGhsOK = button(panelGhs, QStringLiteral("确定(F5)"), "btnGhsOK");
    auto* btnGhsExit = button(panelGhs, QStringLiteral("退出(Esc)"), "btnGhsExit");
    grow->addWidget(btnGhsOK);
    grow->addWidget(btnGhsExit);
    gcol->addLayout(grow);
    cxGridGhsView = new ui::DataGrid(panelGhs);
    cxGridGhsView->setObjectName(QStringLiteral("cxGridGhsView"));
    cxGridGhsView->setColumns({{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                               {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                               {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                               {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                               {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}});
    cxGridGhsView->setDataSet(&DM().Q(kGhs));
    gcol->addWidget(cxGridGhsView);
    panelGhs->setMinimumHeight(200);
    panelGhs->hide();
    col->addWidget(panelGhs);

    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(
        {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
         {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 220},
         {QStringLiteral("dw_name"), QStringLiteral("单位")},
         {QStringLiteral("gg_name"), QStringLiteral("作者")},
         {QStringLiteral("color_name"), QStringLiteral("出版商")},
         {QStringLiteral("rk_sl"), QStringLiteral("入库数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
         {QStringLiteral("j_sn"), QStringLiteral("进货单号")}});
    cxGridView->setDataSet(&DM().Q(kRksp));
    col->addWidget(cxGridView, 1);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("入库数量："), page));
    trksl = new QLabel(QStringLiteral("0"), page);
    trksl->setObjectName(QStringLiteral("trksl"));
    trksl->setMinimumWidth(80);
    foot->addWidget(trksl);
    foot->addWidget(new QLabel(QStringLiteral("经办人："), page));
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    foot->addWidget(comUser);
    foot->addWidget(new QLabel(QStringLiteral("备注："), page));
    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    foot->addWidget(tnote, 1);
    col->addLayout(foot);

    // The barcode panel floats over the lines; its two pictures drag it.
    panelTm = new QFrame(page);
    panelTm->setObjectName(QStringLiteral("panelTm"));
    panelTm->setFrameShape(QFrame::StyledPanel);
    panelTm->setAutoFillBackground(true);
    ui::setFloatingPanel(panelTm);
    auto* trow = new QHBoxLayout(panelTm);
    trow->setContentsMargins(4, 2, 4, 2);
    auto* grip1 = new QLabel(QStringLiteral("▦"), panelTm);
    grip1->setObjectName(QStringLiteral("imgTm1"));
    trow->addWidget(grip1);
    trow->addWidget(new QLabel(QStringLiteral("商品条码："), panelTm));
    tSptm = new QLineEdit(panelTm);
    tSptm->setObjectName(QStringLiteral("tSptm"));
    tSptm->setMinimumWidth(220);
    trow->addWidget(tSptm);
    auto* tmMenuButton = new QToolButton(panelTm);
    tmMenuButton->setText(QStringLiteral("▼"));
    tmMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* tmMenu = new QMenu(tmMenuButton);
    tmMenu->addAction(QStringLiteral("隐藏条码输入面板(&Y)"), panelTm, &QWidget::hide);
    actModiAfterTm = tmMenu->addAction(QStringLiteral("添加完商品后打开修改窗口(&Z)"));
    actModiAfterTm->setCheckable(true);
    tmMenuButton->setMenu(tmMenu);
    trow->addWidget(tmMenuButton);
    auto* grip2 = new QLabel(QStringLiteral("▦"), panelTm);
    grip2->setObjectName(QStringLiteral("imgTm2"));
    trow->addWidget(grip2);
    auto* tmClose = new QToolButton(panelTm);
    tmClose->setObjectName(QStringLiteral("btnTmClose"));
    tmClose->setText(QStringLiteral("×"));
    trow->addWidget(tmClose);
    panelTm->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(grip1), static_cast<QWidget*>(grip2), page})
        w->installEventFilter(this);
    connect(tmClose, &QToolButton::clicked, panelTm, &QWidget::hide);

    for (QLineEdit* e : {tnote, tkeyGhs})
        ui::installCharFilter(e);

    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showGridMenu(pos); });

    auto on = [this](QPushButton* b, void (TF_Cgrk::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Cgrk::btnAddClick);
    on(btnModi, &TF_Cgrk::btnModiClick);
    on(btnDel, &TF_Cgrk::btnDelClick);
    on(btnSeleGhs, &TF_Cgrk::btnSeleGhsClick);
    on(btnGhsOK, &TF_Cgrk::btnGhsOKClick);
    on(btnGhsExit, &TF_Cgrk::btnGhsExitClick);
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(tghs, &QLineEdit::textEdited, this, [this] { run([this] { tghsKeyUp(); }); });
    connect(tkeyGhs, &QLineEdit::textChanged, this, [this] { tkeyGhsChange(); });
    connect(cxGridGhsView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnGhsOKClick(); }); });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    ui::setScanBox(tSptm, [this] { run([this] { tSptmKeyDown(Qt::Key_Return); }); });
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            run([this] { dateCgChange(); });
    });
}

void TF_Cgrk::showGridMenu(const QPoint& pos)
{
    QMenu m;
    db::DataSet& q = DM().Q(kRksp);
    const bool line = q.active() && !q.isEmpty() && !q.eof();
    m.addAction(QStringLiteral("新增商品(&V)"), this, [this] { run([this] { btnAddClick(); }); });
    m.addAction(QStringLiteral("修改商品(&W)"), this, [this] { run([this] { btnModiClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("删除商品(&X)"), this, [this] { run([this] { btnDelClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("打印单据(&Y)"), this, [this] { run([this] { btnPrin_WClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPrin_XClick(); }); })->setEnabled(line);
    m.addSeparator();
    m.addAction(panelTm->isHidden() ? QStringLiteral("显示条码输入面板(&Z)") : QStringLiteral("隐藏条码输入面板(&Z)"), this,
                [this] { toggleTmPanel(); });
    m.exec(cxGridView->view()->viewport()->mapToGlobal(pos));
}

void TF_Cgrk::toggleTmPanel()
{
    panelTm->setVisible(panelTm->isHidden());
    if (!panelTm->isHidden()) {
        placeTmPanel();
        panelTm->raise();
    }
}

void TF_Cgrk::placeTmPanel()
{
    QWidget* page = panelTm->parentWidget();
    const int top = height() <= 600 ? 398 : page->height() - 140;
    ui::moveFloatingPanel(panelTm, QPoint(16, top));
    panelTm->raise();
}

bool TF_Cgrk::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == panelTm->parentWidget()) {
        if (ev->type() == QEvent::Resize)
            placeTmPanel();
    } else if (ev->type() == QEvent::MouseButtonPress) {
        m_dragFrom = static_cast<QMouseEvent*>(ev)->globalPosition().toPoint() - panelTm->pos();
    } else if (ev->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->buttons() & Qt::LeftButton)
            ui::moveFloatingPanel(panelTm, me->globalPosition().toPoint() - m_dragFrom);
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

// --- state --------------------------------------------------------------------------

QString TF_Cgrk::number() const { return jsn->text(); }
void TF_Cgrk::setNumber(const QString& n) { jsn->setText(n); }
QString TF_Cgrk::dateText() const { return dateCg->text(); }
QString TF_Cgrk::warehouseSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

int TF_Cgrk::lineCount() const
{
    db::DataSet& q = DM().Q(kRksp);
    return q.active() ? q.recordCount() : 0;
}

void TF_Cgrk::showLineButtons(bool on)
{
    btnModi->setVisible(on);
    btnDel->setVisible(on);
    btnPrin->setVisible(on);
}

void TF_Cgrk::ensureOwnNumber()
{
    const QString n = ownCgrkNumber(number(), dateText());
    if (n != number()) {
        setNumber(n);
        openGridViewData(n);
    }
}

bool TF_Cgrk::boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

void TF_Cgrk::fillWarehouses(ui::ComboBoxSn& box, bool withAll)
{
    if (!boundToWarehouses())
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                         withAll ? QStringLiteral("所有仓库") : QString(), QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnWhere(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
}

// --- activation -------------------------------------------------------------------

void TF_Cgrk::formActivate()
{
    btnOK->setEnabled(true);
    if (prinFlag == QLatin1String("1")) {
        prinFlag = QStringLiteral("0");
        return;
    }
    m_loading = true;
    djDateFlag = QStringLiteral("0");
    panelGhs->hide();
    djKind = QStringLiteral("cgjh");
    panelTm->show();
    placeTmPanel();
    dlgResult.clear();

    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* d : {tdate1, tdate41})
        d->setDate(first);
    for (ui::DateEdit* d : {tdate2, tdate42})
        d->setDate(today);
    {
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    showLineButtons(false);
    comCk->setEnabled(true);
    btnSeleGhs->setEnabled(true);
    tghs->setEnabled(true);

    tghs->setText(getDefaultGhsName());
    selGhsSn = getDefaultGhsSn();
    tkeyGhs->clear();
    tnote->clear();
    tkey3->clear();
    tkey4->clear();
    trksl->setText(QStringLiteral("0"));
    dateCg->setDate(today);

    setNumber(getNewDjh(QStringLiteral("jxc_rkd"), QStringLiteral("gl_djh"), QStringLiteral("RK")));
    seleFlag.clear();
    editMode.clear();
    m_lastDate.clear();
    if (openGridViewData(number()))
        updateBottomJe();

    const QString staff = comUser->currentText();
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_cg<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (!staff.isEmpty())
        comUser->setCurrentIndex(comUser->findText(staff));
    else
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);

    // The lines may have locked the warehouse; the box still refills from scratch.
    fillWarehouses(*comCk, false);
    if (!comCk->selectText(getDefaultCkName()) && comCk->count() > 0)
        comCk->setCurrentIndex(0);
    comCk->setEnabled(lineCount() == 0);
    fillWarehouses(*comCk3, true);
    comCk3->setCurrentIndex(comCk3->count() > 0 ? 0 : -1);

    openGhsxxByCk();
    cxGridGhsView->refresh();
    tSptm->setFocus();

    const bool audit = checkQx(qx::cggl, 9);
    pending->setAuditEnabled(audit);
    btnUnCheck->setEnabled(audit);
    for (const char* f : {"j_yfje", "j_sfje"})
        cxGridJhd->setColumnVisible(QLatin1String(f), qxShowCbj);
    for (const char* f : {"jh_taxdj", "jh_zje"})
        cxGridJhsp2->setColumnVisible(QLatin1String(f), qxShowCbj);
    m_loading = false;
}

void TF_Cgrk::tabChanged(int index)
{
    if (index == 1) {
        tchkkey2->clear();
        btnSearchChkClick();
    } else if (index == 2) {
        setQueryView(0);
    } else if (index == 3) {
        btnSearch4Click();
    }
}

// --- lines --------------------------------------------------------------------------

bool TF_Cgrk::openGridViewData(const QString& n)
{
    openQuerySql(DM().Q(kRksp),
                 QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name from jxc_goods a,"
                                "jxc_rksp b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 order by b.id"),
                 {{QString(), n}, {QString(), loginAName}});
    cxGridView->refresh();
    return lineCount() > 0;
}

void TF_Cgrk::updateBottomJe()
{
    const bool lines = lineCount() > 0;
    showLineButtons(lines);
    comCk->setEnabled(!lines);
    btnSeleGhs->setEnabled(!lines);
    tghs->setEnabled(!lines);
    // Every operator's lines under the number: the header will carry them all.
    const QString sum = getSqlValue(QStringLiteral("select sum(rk_sl) as zje from jxc_rksp where g_sn<>'00000000' and "
                                                   "gl_djh=?1"),
                                    {{QString(), number()}});
    trksl->setText(db::numberToText(sum.toDouble()));
}

void TF_Cgrk::dateCgChange()
{
    const QString d = dateText();
    if (d == m_lastDate)
        return;
    m_lastDate = d;
    // A failed renumbering leaves the number the drafts carry.
    try {
        QString fresh = getNewDjhByDate(QStringLiteral("jxc_rkd"), QStringLiteral("gl_djh"), QStringLiteral("RK"), d);
        if (isDjhUsed(QStringLiteral("jxc_rksp"), QStringLiteral("gl_djh"), fresh))
            fresh = getNewDjhByDate(QStringLiteral("jxc_rksp"), QStringLiteral("gl_djh"), QStringLiteral("RK"), d);
        moveCgrkDrafts(number(), fresh);
        setNumber(fresh);
        openGridViewData(fresh);
    } catch (...) {
    }
}

void TF_Cgrk::tSptmKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const QString code = tSptm->text().trimmed();
    if (code.isEmpty())
        return;
    const QString ck = warehouseSn();
    const QString g = getSqlValue(QStringLiteral("select a.g_sn from jxc_goods a,jxc_jhsp b,jxc_jhd c where "
                                                 "a.g_sn=b.g_sn and b.j_sn=c.j_sn and b.jh_sl>b.jh_rksl+b.jh_qxsl and "
                                                 "c.j_status=1 and c.ck_sn=?1 and a.g_sptm=?2"),
                                  {{QString(), ck}, {QString(), code}});
    if (g.isEmpty()) {
        ui::showMsg(QStringLiteral("没有找到与该条码匹配的商品，\r\n\r\n或收货已完成。请检查！"));
        return;
    }
    // The oldest outstanding purchase line of the goods in the warehouse, of any supplier.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select b.id,b.j_sn from jxc_jhsp b,jxc_jhd c where b.j_sn=c.j_sn and "
                            "b.jh_sl>b.jh_rksl+b.jh_qxsl and b.g_sn=?1 and c.j_status=1 and c.ck_sn=?2 order by b.id "
                            "limit 1"));
    q.addParam(g);
    q.addParam(ck);
    q.open();
    const qint64 id = q.fields(0).asInteger();
    const QString jSn = q.fields(1).asString();
    q.close();
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_rksp where id2=?1 and gl_djh=?2"),
                     {{QString(), id}, {QString(), number()}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
        return;
    }
    ensureOwnNumber();
    insertCgrkLine(number(), g, 1, jSn, id);
    openGridViewData(number());
    DM().Q(kRksp).last();
    cxGridView->setCurrentViewRow(cxGridView->visibleRowCount() - 1);
    showLineButtons(true);
    tSptm->clear();
    if (actModiAfterTm->isChecked())
        btnModiClick();
    updateBottomJe();
}

void TF_Cgrk::show_Add_Form() { ui::keptForm(F_Cgrk_Add, this)->showModal(); }

void TF_Cgrk::btnAddClick()
{
    djKind = QStringLiteral("cgjh");
    show_Add_Form();
    updateBottomJe();
}

void TF_Cgrk::btnModiClick()
{
    db::DataSet& q = DM().Q(kRksp);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("cgjh");
    selGSn = q.fieldByName(QStringLiteral("id2")).asString();
    ui::keptForm(F_Cgrk_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    updateBottomJe();
}

void TF_Cgrk::btnDelClick()
{
    db::DataSet& q = DM().Q(kRksp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_rksp where id=?1"),
            {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData(number());
    updateBottomJe();
}

// --- save ---------------------------------------------------------------------------

bool TF_Cgrk::btnOKClick()
{
    if (lineCount() == 0) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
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
    const bool audit = flagOn(csShdj);
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“入库查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的入库单，可以在“待审核\r\n\r\n"
                               "入库单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    btnOK->setEnabled(false);
    CgrkHeader h;
    h.number = number();
    h.date = dateText();
    h.ckSn = warehouseSn();
    h.ghsSn = selGhsSn;
    h.uSn = comUser->currentSn();
    h.note = tnote->text();
    QString refusal;
    try {
        refusal = saveCgrk(h, audit, lineCount());
    } catch (...) {
        // Nothing was written; the operator may correct and save again.
        btnOK->setEnabled(true);
        throw;
    }
    if (!refusal.isEmpty())
        ui::showMsg(refusal);
    formActivate();
    return true;
}

bool TF_Cgrk::checkDj(const QString& n)
{
    const QString refusal = checkCgrkDj(n);
    if (refusal.isEmpty())
        return true;
    ui::showMsg(refusal);
    return false;
}

// --- printing -----------------------------------------------------------------------

void TF_Cgrk::setPrinPara(const QString& n, const QString& flag, bool print)
{
    report::Report rep;
    loadDjReport(rep, QStringLiteral("cgrk.fr3"));
    db::DataSet& prin = DM().Q(kPrin);
    openQuerySql(prin,
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_rksp a,"
                                "jxc_goods b where a.g_sn=b.g_sn and a.g_sn<>'' and a.gl_djh=?1 order by a.id"),
                 {{QString(), n}});
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("comTele"), companyTele);
    rep.setVariable(QStringLiteral("comAddress"), companyAddress);
    QString ghs;
    auto set = [&rep](const char* name, const QString& v) { rep.setVariable(QLatin1String(name), v); };
    if (flag == QLatin1String("1")) {
        set("ckName", comCk->currentText());
        set("jhDate", dateText());
        set("Note", tnote->text());
        set("uName", comUser->currentText());
        set("aName", loginAName);
        ghs = selGhsSn;
    } else {
        db::DataSet h(&ADOConn());
        h.setSql(QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_rkd a,jxc_ckxx b,jxc_user c where "
                                "a.ck_sn=b.ck_sn and a.u_sn=c.u_sn and gl_djh=?1"));
        h.addParam(n);
        h.open();
        const bool found = !h.isEmpty();
        auto f = [&h, found](const char* name) { return found ? h.fieldByName(QLatin1String(name)).asString() : QString(); };
        set("ckName", f("ck_name"));
        set("jhDate", f("rk_rq"));
        set("Note", f("rk_note"));
        set("uName", f("u_name"));
        set("aName", f("a_name"));
        ghs = f("ghs_sn");
        h.close();
    }
    db::DataSet g(&ADOConn());
    g.setSql(QStringLiteral("select * from jxc_ghsxx where ghs_sn=?1"));
    g.addParam(ghs);
    g.open();
    auto gf = [&g](const char* name) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(name)).asString(); };
    set("ghsName", gf("ghs_name"));
    set("ghsLxr", gf("ghs_lxr"));
    set("ghsTele", gf("ghs_tele"));
    set("ghsAddress", gf("ghs_address"));
    g.close();
    if (print)
        rep.print(true, this);
    else
        rep.showPreview(this);
    prin.close();
}

void TF_Cgrk::btnPrin_WClick()
{
    if (lineCount() == 0)
        return;
    // The printer dialog hands the focus back to the window: that return must not
    // start a new receipt. The flag is dropped once the dialog is done, so a
    // cancelled dialog leaves no skip for the next opening of the window.
    prinFlag = QStringLiteral("1");
    setPrinPara(number(), QStringLiteral("1"), true);
    prinFlag = QStringLiteral("0");
    showLineButtons(true);
}

void TF_Cgrk::btnPrin_XClick()
{
    if (lineCount() > 0)
        setPrinPara(number(), QStringLiteral("1"), false);
}

// --- supplier panel -----------------------------------------------------------------

namespace {
void filterSuppliers(ui::DataGrid& g, const QString& key)
{
    db::DataSet* ds = &DM().Q(kGhs);
    if (key.isEmpty()) {
        g.setRowFilter({});
        return;
    }
    g.setRowFilter([ds, key](int row) {
        for (const char* f : {"ghs_name", "ghs_jm", "ghs_sn", "ghs_tele", "ghs_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}
} // namespace

void TF_Cgrk::tghsKeyUp()
{
    panelGhs->show();
    filterSuppliers(*cxGridGhsView, tghs->text().trimmed());
}

void TF_Cgrk::btnSeleGhsClick() { panelGhs->show(); }

void TF_Cgrk::tkeyGhsChange() { filterSuppliers(*cxGridGhsView, tkeyGhs->text().trimmed()); }

void TF_Cgrk::btnGhsOKClick()
{
    db::DataSet& q = DM().Q(kGhs);
    if (!q.active() || cxGridGhsView->visibleRowCount() == 0 || q.eof())
        return;
    tghs->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    selGhsSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    panelGhs->hide();
}

void TF_Cgrk::btnGhsExitClick() { panelGhs->hide(); }

// --- closing ------------------------------------------------------------------------

bool TF_Cgrk::formCloseQuery()
{
    // The window closes whatever the save did.
    if (!docwin::settleUnsaved(this, DM().Q(kRksp), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from jxc_rksp where gl_djh=?1 and a_name=?2"),
                    {{QString(), number()}, {QString(), loginAName}});
        }))
        return false;
    docwin::releaseData({cxGridView, cxGridGhsView, cxGrid6View, cxGrid7View, cxGridRkd, cxGridRksp2, cxGridRkhz,
                         cxGridRkhz2, cxGridRklist, cxGridJhd, cxGridJhsp2},
                        {"Q_Ghsxx", "Q_Rksp", "Q_GoodsPrin", "Q_Shdj", "Q_Shsp", "Q_Rkd", "Q_Rksp2", "Q_Rkhz",
                         "Q_Rkhz2", "Q_Rklist", "Q_Jhd", "Q_Jhsp2"},
                        docwin::Grids::KeepBound);
    return true;
}
