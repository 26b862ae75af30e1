// The pending returns tab of the purchase return window.
#include "purchasing/tf_cgth.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

QList<ui::ColumnSpec> cgthLineColumns(bool withNumber);

namespace {
const QString kShdj = QStringLiteral("Q_Shdj");
const QString kShsp = QStringLiteral("Q_Shsp");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

void TF_Cgth::buildTab2(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("供货商名称："), page));
    tGhsName = new QLineEdit(page);
    tGhsName->setObjectName(QStringLiteral("tGhsName"));
    ui::installCharFilter(tGhsName);
    bar->addWidget(tGhsName);
    auto* btnGhs2 = button(page, QStringLiteral("btnGhs2"), QStringLiteral("..."));
    bar->addWidget(btnGhs2);
    bar->addWidget(new QLabel(QStringLiteral("请输入单据相关信息进行查询："), page));
    tchkkey2 = new QLineEdit(page);
    tchkkey2->setObjectName(QStringLiteral("tchkkey2"));
    ui::installCharFilter(tchkkey2);
    bar->addWidget(tchkkey2, 1);
    auto* btnSearchChk = button(page, QStringLiteral("btnSearchChk"), QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearchChk);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* btnChakan = button(page, QStringLiteral("btn_Chakan2"), QStringLiteral("查看单据"));
    auto* btnDeleDj = button(page, QStringLiteral("btn_Dele"), QStringLiteral("删除单据"));
    btn_Date = button(page, QStringLiteral("btn_Date"), QStringLiteral("更改日期"));
    btnRCheck = button(page, QStringLiteral("btnRCheck"), QStringLiteral("审核单据"));
    btn_Check = button(page, QStringLiteral("btn_Check"), QStringLiteral("审核全部"));
    auto* btnPrin2 = button(page, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* btnExport = button(page, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* btnExit2 = button(page, QStringLiteral("btn_Exit2"), QStringLiteral("退出"));
    for (QWidget* w : {btnChakan, btnDeleDj, btn_Date, btnRCheck, btn_Check, btnPrin2, btnExport, btnExit2})
        bar2->addWidget(w);
    bar2->addStretch();
    lay->addLayout(bar2);

    RzPanel_Ghs2 = new QFrame(page);
    RzPanel_Ghs2->setObjectName(QStringLiteral("RzPanel_Ghs2"));
    RzPanel_Ghs2->setFrameShape(QFrame::StyledPanel);
    auto* gp = new QVBoxLayout(RzPanel_Ghs2);
    auto* gbar = new QHBoxLayout;
    chkAllGhs = new QCheckBox(QStringLiteral("查询全部供货商"), RzPanel_Ghs2);
    chkAllGhs->setObjectName(QStringLiteral("chkAllGhs"));
    gbar->addWidget(chkAllGhs);
    gbar->addStretch();
    auto* ok2 = button(RzPanel_Ghs2, QStringLiteral("btnGhs2OK"), QStringLiteral("确定(F5)"));
    auto* exit2 = button(RzPanel_Ghs2, QStringLiteral("btnGhs2Exit"), QStringLiteral("退出(Esc)"));
    gbar->addWidget(ok2);
    gbar->addWidget(exit2);
    gp->addLayout(gbar);
    cxGridGhs2View = new ui::DataGrid(RzPanel_Ghs2);
    cxGridGhs2View->setObjectName(QStringLiteral("cxGridGhs2View"));
    cxGridGhs2View->setColumns({{QStringLiteral("ghs_sn"), QStringLiteral("编号")},
                                {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                                {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                                {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                                {QStringLiteral("ghs_address"), QStringLiteral("联系地址")}});
    cxGridGhs2View->setDataSet(&DM().Q(QStringLiteral("Q_Ghsxx")));
    gp->addWidget(cxGridGhs2View);
    RzPanel_Ghs2->setMinimumHeight(160);
    RzPanel_Ghs2->hide();
    lay->addWidget(RzPanel_Ghs2);

    auto* split = new QSplitter(Qt::Vertical, page);
    cxGrid6View = new ui::DataGrid(split);
    cxGrid6View->setObjectName(QStringLiteral("cxGrid6View"));
    using ui::ColumnSpec;
    using ui::Summary;
    cxGrid6View->setColumns(
        {ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
         ColumnSpec{QStringLiteral("th_thrq"), QStringLiteral("开单日期")},
         ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商")},
         ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
         ColumnSpec{QStringLiteral("th_yfje"), QStringLiteral("应付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
         ColumnSpec{QStringLiteral("th_sfje"), QStringLiteral("实付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
         ColumnSpec{QStringLiteral("th_kmmc"), QStringLiteral("付款方式")},
         ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
         ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
         ColumnSpec{QStringLiteral("th_note"), QStringLiteral("备注")}});
    cxGrid6View->setDataSet(&DM().Q(kShdj));

    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* lbar = new QHBoxLayout;
    lbar->addWidget(new QLabel(QStringLiteral("供货商："), lower));
    labGhs2 = new QLabel(lower);
    labGhs2->setObjectName(QStringLiteral("labGhs2"));
    lbar->addWidget(labGhs2);
    lbar->addStretch();
    btnAdd = button(lower, QStringLiteral("btnAdd"), QStringLiteral("新增商品"));
    btnTab2Modi = button(lower, QStringLiteral("btnTab2Modi"), QStringLiteral("修改商品"));
    btnDele = button(lower, QStringLiteral("btnDele"), QStringLiteral("删除商品"));
    lbar->addWidget(btnAdd);
    lbar->addWidget(btnTab2Modi);
    lbar->addWidget(btnDele);
    ll->addLayout(lbar);
    cxGrid7View = new ui::DataGrid(lower);
    cxGrid7View->setObjectName(QStringLiteral("cxGrid7View"));
    cxGrid7View->setColumns(cgthLineColumns(true));
    cxGrid7View->setDataSet(&DM().Q(kShsp));
    ll->addWidget(cxGrid7View);
    split->addWidget(cxGrid6View);
    split->addWidget(lower);
    lay->addWidget(split, 1);

    auto* note = new QLabel(QStringLiteral("说明：“待审核”的退货单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                           "“已审核”状态的单据不允许再修改，“待审核”的允许修改。"),
                            page);
    note->setWordWrap(true);
    lay->addWidget(note);

    auto wrap = [this](void (TF_Cgth::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnSearchChk, &QPushButton::clicked, this, wrap(&TF_Cgth::btnSearchChkClick));
    connect(btnChakan, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_Chakan2Click));
    connect(btnDeleDj, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_DeleClick));
    connect(btn_Date, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_DateClick));
    connect(btnRCheck, &QPushButton::clicked, this, wrap(&TF_Cgth::btnRCheckClick));
    connect(btn_Check, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_CheckClick));
    connect(btnPrin2, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_PrinClick));
    connect(btnExport, &QPushButton::clicked, this, wrap(&TF_Cgth::btn_ExportClick));
    connect(btnExit2, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAdd, &QPushButton::clicked, this, wrap(&TF_Cgth::btnAddClick));
    connect(btnTab2Modi, &QPushButton::clicked, this, wrap(&TF_Cgth::btnTab2ModiClick));
    connect(btnDele, &QPushButton::clicked, this, wrap(&TF_Cgth::btnDeleClick));
    connect(btnGhs2, &QPushButton::clicked, this, wrap(&TF_Cgth::btnGhs2Click));
    connect(ok2, &QPushButton::clicked, this, wrap(&TF_Cgth::btnGhs2OKClick));
    connect(exit2, &QPushButton::clicked, RzPanel_Ghs2, &QWidget::hide);
    connect(cxGridGhs2View, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth::btnGhs2OKClick));
    connect(cxGrid6View, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setShspList(); }); });
    connect(cxGrid6View, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth::btn_Chakan2Click));
    connect(cxGrid7View, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth::btnTab2ModiClick));
}

QString TF_Cgth::currentPending() const
{
    db::DataSet& q = DM().Q(kShdj);
    if (!q.active() || q.isEmpty() || q.eof())
        return {};
    return q.fieldByName(QStringLiteral("gl_djh")).asString();
}

void TF_Cgth::btnSearchChkClick()
{
    QString s = replaceSqlChars(tGhsName->text().trimmed());
    const QString k = replaceSqlChars(tchkkey2->text().trimmed());
    if (s == QLatin1String("全部供货商"))
        s.clear();
    QString sql = QStringLiteral("select a.*,b.ghs_name,c.ck_name,d.u_name from jxc_thd a,jxc_ghsxx b,jxc_ckxx c,"
                                 "jxc_user d where a.ghs_sn=b.ghs_sn and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and "
                                 "a.th_status=0 ");
    Params params{{QStringLiteral(":s"), s}, {QStringLiteral(":k"), k}};
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        params.append({QStringLiteral(":asn"), loginASn});
    }
    sql += QStringLiteral(" and (b.ghs_name like '%'||:s||'%' or b.ghs_jm like '%'||:s||'%' or b.ghs_sn like "
                          "'%'||:s||'%') and (a.gl_djh like '%'||:k||'%' or c.ck_name like '%'||:k||'%' or "
                          "c.ck_sn like '%'||:k||'%' or a.th_note like '%'||:k||'%') order by a.id desc");
    openQuerySql(DM().Q(kShdj), sql, params);
    cxGrid6View->refresh();
    setShspList();
}

void TF_Cgth::setShspList()
{
    db::DataSet& list = DM().Q(kShdj);
    db::DataSet& lines = DM().Q(kShsp);
    const bool rows = list.active() && !list.isEmpty() && !list.eof();
    btnAdd->setEnabled(rows);
    btnTab2Modi->setEnabled(rows);
    btnDele->setEnabled(rows);
    if (rows) {
        labGhs2->setText(list.fieldByName(QStringLiteral("ghs_name")).asString());
        openQuerySql(lines,
                     QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz from "
                                    "jxc_thsp a,jxc_goods b where a.g_sn=b.g_sn and gl_djh=?1 order by a.id "),
                     {{QString(), currentPending()}});
    } else {
        lines.close();
        labGhs2->clear();
    }
    cxGrid7View->refresh();
}

void TF_Cgth::btnGhs2Click()
{
    chkAllGhs->setChecked(false);
    openGhsxx();
    cxGridGhs2View->refresh();
    RzPanel_Ghs2->show();
}

void TF_Cgth::btnGhs2OKClick()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Ghsxx"));
    if (chkAllGhs->isChecked())
        tGhsName->setText(QStringLiteral("全部供货商"));
    else if (q.active() && !q.isEmpty() && !q.eof())
        tGhsName->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    RzPanel_Ghs2->hide();
    btnSearchChkClick();
}

void TF_Cgth::btn_Chakan2Click()
{
    const QString number = currentPending();
    if (!number.isEmpty())
        setPrinPara(number, QStringLiteral("2"), false);
}

void TF_Cgth::btn_DeleClick()
{
    const QString number = currentPending();
    if (number.isEmpty())
        return;
    if (ui::askYesNo(QStringLiteral("您确定要删除“待审核”单据吗！")))
        deletePendingCgth(number);
    btnSearchChkClick();
}

void TF_Cgth::btn_DateClick()
{
    db::DataSet& q = DM().Q(kShdj);
    const QString old = currentPending();
    if (old.isEmpty())
        return;
    // The change-date dialog is handed the number and date and gives back the new
    // ones in the same globals when it saves.
    modiDateOk.clear();
    selGSn = old;
    passValue = q.fieldByName(QStringLiteral("th_thrq")).asString();
    ui::openWindow(QStringLiteral("TF_ModiDate"));
    if (modiDateOk == QLatin1String("1")) {
        renameCgth(old, selGSn.isEmpty() ? old : selGSn, passValue);
        btnSearchChkClick();
    }
    modiDateOk.clear();
    selGSn.clear();
    passValue.clear();
}

void TF_Cgth::btnRCheckClick()
{
    const QString number = currentPending();
    if (number.isEmpty())
        return;
    if (!passPdGate(checkPdBeforeAudit(number)))
        return;
    {
        TF_Cgth_Check dlg(this);
        dlg.showModal();
    }
    btnSearchChkClick();
}

void TF_Cgth::btn_CheckClick()
{
    db::DataSet& q = DM().Q(kShdj);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）")))
        return;
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.fieldByName(QStringLiteral("gl_djh")).asString();
    for (const QString& number : numbers) {
        if (!passPdGate(checkPdBeforeAudit(number)))
            continue;
        checkDj(number);
    }
    btnSearchChkClick();
}

void TF_Cgth::btn_PrinClick()
{
    db::DataSet& q = DM().Q(kShdj);
    if (!q.active() || q.isEmpty())
        return;
    using report::ListColumn;
    report::Report rep;
    rep.setTemplate(report::makeListLayout(
        QStringLiteral("采购退货审核单据清单"),
        {ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
         ListColumn{QStringLiteral("开单日期"), QStringLiteral("th_thrq"), 18},
         ListColumn{QStringLiteral("供货商"), QStringLiteral("ghs_name"), 24},
         ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
         ListColumn{QStringLiteral("应付金额"), QStringLiteral("th_yfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
         ListColumn{QStringLiteral("实付金额"), QStringLiteral("th_sfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
         ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
         ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
         ListColumn{QStringLiteral("付款方式"), QStringLiteral("th_kmmc"), 14}},
        kShdj, true));
    rep.setDataSet(kShdj, &q);
    rep.showPreview(this);
}

void TF_Cgth::btn_ExportClick()
{
    db::DataSet& q = DM().Q(kShdj);
    if (q.active() && !q.isEmpty())
        cxGrid6View->exportToExcel();
}

void TF_Cgth::btnAddClick()
{
    const QString number = currentPending();
    if (number.isEmpty())
        return;
    djKind = QStringLiteral("cgthsh");
    ui::keptForm(F_Cgth_Add, this)->showModal();
    djKind = QStringLiteral("cgth");
    updateCheckShdjYfje(number);
    btnSearchChkClick();
    DM().Q(kShdj).locate(QStringLiteral("gl_djh"), number);
    setShspList();
}

void TF_Cgth::btnTab2ModiClick()
{
    db::DataSet& lines = DM().Q(kShsp);
    const QString number = currentPending();
    if (number.isEmpty() || !lines.active() || lines.isEmpty())
        return;
    editMode = QStringLiteral("cgth_modish");
    djKind = QStringLiteral("cgthsh");
    selGSn = lines.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Cgth_Sele, this)->showModal();
    djKind = QStringLiteral("cgth");
    editMode.clear();
    selGSn.clear();
    updateCheckShdjYfje(number);
    btnSearchChkClick();
    DM().Q(kShdj).locate(QStringLiteral("gl_djh"), number);
    setShspList();
}

void TF_Cgth::btnDeleClick()
{
    db::DataSet& lines = DM().Q(kShsp);
    const QString number = currentPending();
    if (number.isEmpty() || !lines.active() || lines.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    deletePendingCgthLine(lines.fieldByName(QStringLiteral("id")).asInteger(), number);
    btnSearchChkClick();
    DM().Q(kShdj).locate(QStringLiteral("gl_djh"), number);
    setShspList();
}
