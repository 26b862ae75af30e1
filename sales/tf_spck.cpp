#include "sales/tf_spck.h"
#include "sales/spck_post.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spck_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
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

TF_Spck* F_Spck = nullptr;

namespace {
const QString kCksp = QStringLiteral("Q_Cksp");
const QString kKh = QStringLiteral("Q_Khxx");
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

TF_Spck::TF_Spck(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spck"));
    setWindowTitle(QStringLiteral("商品出库"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(cxPage);
    const QString captions[4] = {QStringLiteral("商品出库"), QStringLiteral("待审核出库单"), QStringLiteral("出库查询"),
                                 QStringLiteral("待出库单据查询")};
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
        if (!panelKh->isHidden())
            tkeyKh->setFocus();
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
        if (!panelKh->isHidden())
            btnKhOKClick();
        else if (cxPage->currentIndex() == 0)
            btnOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (!panelKh->isHidden())
            btnKhExitClick();
        else
            close();
    });
}

void TF_Spck::buildEntryTab(QWidget* page)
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
    head->addWidget(new QLabel(QStringLiteral("出库日期："), page), 0, 0);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(dateCg, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("单据编号："), page), 0, 2);
    jsn = new QLabel(page);
    jsn->setObjectName(QStringLiteral("jsn"));
    jsn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    head->addWidget(jsn, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("出库仓库："), page), 1, 0);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(comCk, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("客户名称："), page), 1, 2);
    auto* khRow = new QHBoxLayout;
    tkh = new QLineEdit(page);
    tkh->setObjectName(QStringLiteral("tkh"));
    btnSeleKh = button(page, QStringLiteral("..."), "btnSeleKh");
    btnSeleKh->setMaximumWidth(28);
    khRow->addWidget(tkh);
    khRow->addWidget(btnSeleKh);
    head->addLayout(khRow, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 2);
    col->addLayout(head);

    panelKh = new QFrame(page);
    panelKh->setObjectName(QStringLiteral("panelKh"));
    panelKh->setFrameShape(QFrame::StyledPanel);
    auto* kcol = new QVBoxLayout(panelKh);
    auto* krow = new QHBoxLayout;
    krow->addWidget(new QLabel(QStringLiteral("查找客户(F2)："), panelKh));
    tkeyKh = new QLineEdit(panelKh);
    tkeyKh->setObjectName(QStringLiteral("tkeyKh"));
    krow->addWidget(tkeyKh, 1);
    auto* btnKhOK = button(panelKh, QStringLiteral("确定(F5)"), "btnKhOK");
    auto* btnKhExit = button(panelKh, QStringLiteral("退出(Esc)"), "btnKhExit");
    krow->addWidget(btnKhOK);
    krow->addWidget(btnKhExit);
    kcol->addLayout(krow);
    cxGridKhView = new ui::DataGrid(panelKh);
    cxGridKhView->setObjectName(QStringLiteral("cxGridKhView"));
    cxGridKhView->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                              {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                              {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                              {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                              {QStringLiteral("ktname"), QStringLiteral("客户类型")}});
    kcol->addWidget(cxGridKhView);
    panelKh->setMinimumHeight(200);
    panelKh->hide();
    col->addWidget(panelKh);

    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(
        {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
         {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 220},
         {QStringLiteral("dw_name"), QStringLiteral("单位")},
         {QStringLiteral("gg_name"), QStringLiteral("作者")},
         {QStringLiteral("color_name"), QStringLiteral("出版商")},
         {QStringLiteral("ck_sl"), QStringLiteral("出库数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
         {QStringLiteral("gl_djh2"), QStringLiteral("销售单号")}});
    cxGridView->setDataSet(&DM().Q(kCksp));
    col->addWidget(cxGridView, 1);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("出库数量："), page));
    tcksl = new QLabel(QStringLiteral("0"), page);
    tcksl->setObjectName(QStringLiteral("tcksl"));
    tcksl->setMinimumWidth(80);
    foot->addWidget(tcksl);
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

    for (QLineEdit* e : {tnote, tkeyKh, tkh})
        ui::installCharFilter(e);

    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showGridMenu(pos); });

    auto on = [this](QPushButton* b, void (TF_Spck::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Spck::btnAddClick);
    on(btnModi, &TF_Spck::btnModiClick);
    on(btnDel, &TF_Spck::btnDelClick);
    on(btnSeleKh, &TF_Spck::btnSeleKhClick);
    on(btnKhOK, &TF_Spck::btnKhOKClick);
    on(btnKhExit, &TF_Spck::btnKhExitClick);
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(tkh, &QLineEdit::textEdited, this, [this] { run([this] { tkhKeyUp(); }); });
    connect(tkeyKh, &QLineEdit::textChanged, this, [this] { tkeyKhChange(); });
    connect(cxGridKhView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnKhOKClick(); }); });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    ui::setScanBox(tSptm, [this] { run([this] { tSptmKeyDown(); }); });
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            dateCgChange();
    });
}

void TF_Spck::showGridMenu(const QPoint& pos)
{
    QMenu m;
    const bool line = lineCount() > 0;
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

void TF_Spck::toggleTmPanel()
{
    panelTm->setVisible(panelTm->isHidden());
    if (!panelTm->isHidden())
        placeTmPanel();
}

void TF_Spck::placeTmPanel()
{
    QWidget* page = panelTm->parentWidget();
    const int top = height() <= 600 ? 398 : page->height() - 140;
    ui::moveFloatingPanel(panelTm, QPoint(16, top));
    panelTm->raise();
}

bool TF_Spck::eventFilter(QObject* obj, QEvent* ev)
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

QString TF_Spck::number() const { return jsn->text(); }
void TF_Spck::setNumber(const QString& n) { jsn->setText(n); }
QString TF_Spck::dateText() const { return dateCg->text(); }
QString TF_Spck::warehouseSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

int TF_Spck::lineCount() const
{
    db::DataSet& q = DM().Q(kCksp);
    return q.active() ? q.recordCount() : 0;
}

void TF_Spck::showLineButtons(bool on)
{
    btnModi->setVisible(on);
    btnDel->setVisible(on);
    btnPrin->setVisible(on);
}

void TF_Spck::ensureOwnNumber()
{
    const QString n = ownSpckNumber(number(), dateText());
    if (n != number()) {
        setNumber(n);
        openGridViewData(n);
    }
}

bool TF_Spck::boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

void TF_Spck::fillWarehouses(ui::ComboBoxSn& box, bool withAll)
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

void TF_Spck::fillUsers()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
        return;
    }
    const QString shown = comUser->currentText();
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_xs<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (shown.isEmpty() || !comUser->selectText(shown))
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
}

// --- activation -------------------------------------------------------------------

void TF_Spck::formActivate()
{
    btnOK->setEnabled(true);
    if (prinFlag == QLatin1String("1")) {
        prinFlag = QStringLiteral("0");
        return;
    }
    m_loading = true;
    djDateFlag = QStringLiteral("0");
    djKind = QStringLiteral("spck");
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
    panelKh->hide();
    btnSeleKh->setEnabled(true);
    tkh->setEnabled(true);

    tkh->setText(getDefaultKhName());
    selKhSn = getDefaultKhSn();
    tkeyKh->clear();
    tnote->clear();
    tchkKey->clear();
    tKey->clear();
    tKey4->clear();
    tcksl->setText(QStringLiteral("0"));
    dateCg->setDate(today);

    setNumber(getNewDjh(QStringLiteral("jxc_ckd"), QStringLiteral("gl_djh"), QStringLiteral("CK")));
    seleFlag.clear();
    editMode.clear();
    m_lastDate.clear();
    const bool drafts = openGridViewData(number());
    showLineButtons(drafts);

    fillUsers();
    fillWarehouses(*comCk, false);
    if (!comCk->selectText(getDefaultCkName()) && comCk->count() > 0)
        comCk->setCurrentIndex(0);
    comCk->setEnabled(true);
    fillWarehouses(*comCk3, true);
    comCk3->setCurrentIndex(comCk3->count() > 0 ? 0 : -1);
    // Drafts left under the number were taken from one warehouse and customer: they stay locked.
    if (drafts)
        updateBottomJe();

    openKhxxByCk();
    cxGridKhView->setDataSet(&DM().Q(kKh));
    tSptm->setFocus();

    const bool audit = checkQx(qx::xsgl, 9);
    pending->setAuditEnabled(audit);
    btnUnCheck->setEnabled(audit);
    for (const char* f : {"ls_yfje", "ls_sfje"})
        cxGridLsxsd->setColumnVisible(QLatin1String(f), qxShowSj);
    for (const char* f : {"ls_taxdj", "ls_zje"})
        cxGridLsxssp2->setColumnVisible(QLatin1String(f), qxShowSj);
    m_loading = false;
}

void TF_Spck::tabChanged(int index)
{
    if (index == 1) {
        tchkKey->clear();
        btnSearchChkClick();
    }
    else if (index == 2)
        setQueryView(0);
    else if (index == 3)
        btnSearch4Click();
}

// --- lines --------------------------------------------------------------------------

bool TF_Spck::openGridViewData(const QString& n)
{
    openQuerySql(DM().Q(kCksp),
                 QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name from jxc_cksp b left join "
                                "jxc_goods a on a.g_sn=b.g_sn where b.gl_djh=?1 and b.a_name=?2 order by b.id"),
                 {{QString(), n}, {QString(), loginAName}});
    cxGridView->refresh();
    return lineCount() > 0;
}

void TF_Spck::updateBottomJe()
{
    const bool lines = lineCount() > 0;
    showLineButtons(lines);
    comCk->setEnabled(!lines);
    btnSeleKh->setEnabled(!lines);
    tkh->setEnabled(!lines);
    // Every operator's lines under the number.
    const QString sum = getSqlValue(QStringLiteral("select sum(ck_sl) as zje from jxc_cksp where g_sn<>'00000000' and "
                                                   "gl_djh=?1"),
                                    {{QString(), number()}});
    tcksl->setText(db::numberToText(db::roundHalfAway(sum.toDouble(), 6)));
}

void TF_Spck::dateCgChange()
{
    const QString d = dateText();
    if (d == m_lastDate)
        return;
    m_lastDate = d;
    // A failed renumbering leaves the number the drafts carry; nothing is shown.
    try {
        QString fresh = getNewDjhByDate(QStringLiteral("jxc_ckd"), QStringLiteral("gl_djh"), QStringLiteral("CK"), d);
        if (isDjhUsed(QStringLiteral("jxc_cksp"), QStringLiteral("gl_djh"), fresh))
            fresh = getNewDjhByDate(QStringLiteral("jxc_cksp"), QStringLiteral("gl_djh"), QStringLiteral("CK"), d);
        moveSpckDrafts(number(), fresh);
        setNumber(fresh);
        openGridViewData(fresh);
    } catch (...) {
    }
}

void TF_Spck::tSptmKeyDown()
{
    const QString code = tSptm->text().trimmed();
    if (code.isEmpty())
        return;
    const QString ck = warehouseSn();
    // The oldest open slip line of the goods in the warehouse, of any customer.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select b.id,b.gl_djh,b.g_sn from jxc_lsxssp b join jxc_goods a on a.g_sn=b.g_sn where "
                            "a.g_sptm=?1 and b.g_sn<>'00000000' and round(coalesce(b.ls_sl,0),6)>"
                            "round(coalesce(b.ls_cksl,0)+coalesce(b.ls_qxsl,0),6) and b.gl_djh in (select gl_djh from "
                            "jxc_lsxsd where ls_status=1 and ck_sn=?2) order by b.id limit 1"));
    q.addParam(code);
    q.addParam(ck);
    q.open();
    if (q.isEmpty()) {
        ui::showMsg(QStringLiteral("没有找到与该条码匹配的商品，\r\n\r\n或出库已完成。请检查！"));
        return;
    }
    const qint64 id = q.fieldByName(QStringLiteral("id")).asInteger();
    const QString slip = q.fieldByName(QStringLiteral("gl_djh")).asString();
    const QString g = q.fieldByName(QStringLiteral("g_sn")).asString();
    q.close();
    if (!getSqlValue(QStringLiteral("select id from jxc_cksp where id2=?1 and gl_djh=?2 limit 1"),
                     {{QString(), id}, {QString(), number()}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
        return;
    }
    if (getKcsl(ck, g).toDouble() < 1) {
        ui::showMsg(QStringLiteral("出库数量不能大于库存数量，请使用\r\n\r\n“商品添加”按钮，调整出库数量！"));
        return;
    }
    ensureOwnNumber();
    insertSpckLine(number(), g, 1, slip, id);
    openGridViewData(number());
    DM().Q(kCksp).last();
    cxGridView->setCurrentViewRow(cxGridView->visibleRowCount() - 1);
    showLineButtons(true);
    tSptm->clear();
    if (actModiAfterTm->isChecked())
        btnModiClick();
    updateBottomJe();
}

void TF_Spck::btnAddClick()
{
    djKind = QStringLiteral("spck");
    ui::keptForm(F_Spck_Add, this)->showModal();
    updateBottomJe();
}

void TF_Spck::btnModiClick()
{
    db::DataSet& q = DM().Q(kCksp);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("spck");
    selGSn = q.fieldByName(QStringLiteral("id2")).asString();
    ui::keptForm(F_Spck_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    updateBottomJe();
}

void TF_Spck::btnDelClick()
{
    db::DataSet& q = DM().Q(kCksp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_cksp where id=?1"),
            {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData(number());
    updateBottomJe();
}

// --- save ---------------------------------------------------------------------------

bool TF_Spck::btnOKClick()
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
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“出库查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的出库单，可以在“待审核\r\n\r\n"
                               "出库单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    btnOK->setEnabled(false);
    QApplication::processEvents();
    SpckHeader h;
    h.number = number();
    h.date = dateText();
    h.ckSn = warehouseSn();
    h.khSn = selKhSn;
    h.uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    h.note = tnote->text();
    QString saved;
    try {
        saved = saveSpck(h, lineCount(), audit);
    } catch (...) {
        // Nothing was written; the operator may correct and save again.
        btnOK->setEnabled(true);
        throw;
    }
    // The issue is saved whatever its audit does: a refused or failed audit leaves it
    // pending, and the window starts the next issue either way.
    try {
        if (audit)
            checkDj(saved);
    } catch (...) {
        formActivate();
        throw;
    }
    formActivate();
    return true;
}

bool TF_Spck::checkDj(const QString& n)
{
    const QString refusal = checkSpckDj(n);
    if (refusal.isEmpty())
        return true;
    ui::showMsg(refusal);
    return false;
}

// --- printing -----------------------------------------------------------------------

void TF_Spck::setPrinPara(const QString& n, const QString& flag, bool print)
{
    report::Report rep;
    loadDjReport(rep, QStringLiteral("spck.fr3"));
    db::DataSet& prin = DM().Q(kPrin);
    openQuerySql(prin,
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_cksp a,"
                                "jxc_goods b where a.g_sn=b.g_sn and a.g_sn<>'' and a.gl_djh=?1 order by a.id"),
                 {{QString(), n}});
    auto set = [&rep](const char* name, const QString& v) { rep.setVariable(QLatin1String(name), v); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    QString kh;
    if (flag == QLatin1String("1")) {
        set("khName", tkh->text().trimmed());
        set("ckName", comCk->currentText());
        set("jhDate", dateText());
        set("Note", tnote->text());
        set("uName", comUser->currentText());
        set("aName", loginAName);
        set("chkName", QString());
        kh = selKhSn;
    } else {
        db::DataSet h(&ADOConn());
        h.setSql(QStringLiteral("select a.*,b.ck_name,c.u_name,d.kh_name from jxc_ckd a left join jxc_ckxx b on "
                                "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn left join jxc_khxx d on "
                                "a.kh_sn=d.kh_sn where a.gl_djh=?1 order by a.ck_status desc,a.id limit 1"));
        h.addParam(n);
        h.open();
        const bool found = !h.isEmpty();
        auto f = [&h, found](const char* name) { return found ? h.fieldByName(QLatin1String(name)).asString() : QString(); };
        set("khName", f("kh_name"));
        set("ckName", f("ck_name"));
        set("jhDate", f("ck_rq"));
        set("Note", f("ck_note"));
        set("uName", f("u_name"));
        set("aName", f("a_name"));
        set("chkName", f("ck_checker"));
        kh = f("kh_sn");
        h.close();
    }
    db::DataSet c(&ADOConn());
    c.setSql(QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1"));
    c.addParam(kh);
    c.open();
    auto cf = [&c](const char* name) { return c.isEmpty() ? QString() : c.fieldByName(QLatin1String(name)).asString(); };
    set("khLxr", cf("kh_lxr"));
    set("khTele", cf("kh_tele"));
    set("khAddress", cf("kh_address"));
    c.close();
    if (print)
        rep.print(true, this);
    else
        rep.showPreview(this);
    prin.close();
}

void TF_Spck::btnPrin_WClick()
{
    if (lineCount() == 0)
        return;
    // The printer dialog hands the focus back to the window: that return must not
    // start a new issue. The flag is dropped once the dialog is done, so a cancelled
    // dialog leaves no skip for the next opening of the window.
    prinFlag = QStringLiteral("1");
    setPrinPara(number(), QStringLiteral("1"), true);
    prinFlag = QStringLiteral("0");
    showLineButtons(true);
}

void TF_Spck::btnPrin_XClick()
{
    if (lineCount() > 0)
        setPrinPara(number(), QStringLiteral("1"), false);
}

// --- customer panel -----------------------------------------------------------------

namespace {
void filterCustomers(ui::DataGrid& g, const QString& key)
{
    db::DataSet* ds = &DM().Q(kKh);
    if (key.isEmpty()) {
        g.setRowFilter({});
        return;
    }
    g.setRowFilter([ds, key](int row) {
        for (const char* f : {"kh_name", "kh_jm", "kh_sn", "kh_tele", "kh_lxr", "kh_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
    if (g.visibleRowCount() > 0)
        g.setCurrentViewRow(0);
}
} // namespace

void TF_Spck::tkhKeyUp()
{
    panelKh->show();
    filterCustomers(*cxGridKhView, tkh->text().trimmed());
}

void TF_Spck::btnSeleKhClick() { panelKh->show(); }

void TF_Spck::tkeyKhChange() { filterCustomers(*cxGridKhView, tkeyKh->text().trimmed()); }

void TF_Spck::btnKhOKClick()
{
    db::DataSet& q = DM().Q(kKh);
    if (!q.active() || cxGridKhView->visibleRowCount() == 0 || q.eof())
        return;
    tkh->setText(q.fieldByName(QStringLiteral("kh_name")).asString());
    selKhSn = q.fieldByName(QStringLiteral("kh_sn")).asString();
    panelKh->hide();
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*comUser, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

void TF_Spck::btnKhExitClick() { panelKh->hide(); }

// --- closing ------------------------------------------------------------------------

bool TF_Spck::formCloseQuery()
{
    // The window closes whatever the save did.
    if (!docwin::settleUnsaved(this, DM().Q(kCksp), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from jxc_cksp where gl_djh=?1 and a_name=?2"),
                    {{QString(), number()}, {QString(), loginAName}});
        }))
        return false;
    docwin::releaseData({cxGridView, cxGridKhView, cxGrid6View, cxGrid7View, cxGridCkd, cxGridCksp2, cxGridCkhz,
                         cxGridCkhz2, cxGridCklist, cxGridLsxsd, cxGridLsxssp2},
                        {"Q_Khxx", "Q_Cksp", "Q_GoodsPrin", "Q_Shdj", "Q_Shsp", "Q_Rkd", "Q_Rksp2", "Q_Rkhz",
                         "Q_Rkhz2", "Q_Rklist", "Q_Lsxsd", "Q_Lsxssp2"},
                        docwin::Grids::KeepBound);
    return true;
}
