/*
 * Edits the company data, the system parameters and the POS parameters, held in jxc_company,
 * jxc_xtcs and jxc_poscs, in one tabbed window. The constructor pairs controls with columns in
 * m_xtcs and m_poscs; formActivate loads through these lists with fillFrom, and btnOKClick saves
 * through them with controlValue. Discount and tax stay outside the lists because their values are
 * adjusted on saving. btnOKClick makes all its checks before it writes, then stores the three
 * tables in one transaction. formActivate has to run first, as it records the switch states that
 * btnOKClick compares with.
 */
#include "shell/tf_xtcs.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Xtcs* F_Xtcs = nullptr;

namespace {

// The position of an item is the value stored in the database, so new items belong at the end:
// reordering the list would change the meaning of settings already saved.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A maxLength of 0 means no limit, and an empty pattern means no validator. The length 1 also
// matters later: controlValue takes such a box for a number and any other for text. The validator
// has the edit as its parent and is deleted with it.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength, const QString& pattern = {})
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (!pattern.isEmpty())
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

// A typed number; an empty or unreadable text counts as 0.
double number(const QLineEdit* e)
{
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Accepts both spellings a column may hold. The comparison is case-sensitive, and any other text,
// an empty one included, counts as off.
bool flagOn(const QString& text) { return text == QLatin1String("True") || text == QLatin1String("1"); }

} // namespace

TF_Xtcs::TF_Xtcs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Xtcs"));
    setWindowTitle(QStringLiteral("系统设置"));
    tabs = new QTabWidget(this);

    // 公司信息
    auto* pCompany = new QWidget;
    // No limit while typing; btnOKClick cuts the full name to 32 characters, the short name to 16
    // and the address to 100.
    tName = edit(pCompany, "tName", 0);
    tJc = edit(pCompany, "tJc", 0);
    tTele = edit(pCompany, "tTele", 0);
    tAddress = edit(pCompany, "tAddress", 0);
    for (QLineEdit* e : {tName, tJc, tTele, tAddress})
        ui::installCharFilter(e);
    auto* fc = new QFormLayout(pCompany);
    fc->addRow(QStringLiteral("公司全名："), tName);
    fc->addRow(QStringLiteral("公司简名："), tJc);
    fc->addRow(QStringLiteral("联系电话："), tTele);
    fc->addRow(QStringLiteral("联系地址："), tAddress);
    tabs->addTab(pCompany, QStringLiteral("公司信息"));

    // 系统参数
    auto* pSys = new QWidget;
    comCgdj = combo(pSys, "comCgdj", {QStringLiteral("平均进价"), QStringLiteral("最近进价"), QStringLiteral("预设进价")});
    comXsdj = combo(pSys, "comXsdj", {QStringLiteral("预设售价"), QStringLiteral("该客户上次售价")});
    comXsjgts = combo(pSys, "comXsjgts", {QStringLiteral("平摊法"), QStringLiteral("优惠商品")});
    comActivatets = combo(pSys, "comActivatets", {QStringLiteral("实付结算"), QStringLiteral("余额记帐")});
    comCgje = combo(pSys, "comCgje", {QStringLiteral("应付金额"), QStringLiteral("零")});
    comXsje = combo(pSys, "comXsje", {QStringLiteral("应收金额"), QStringLiteral("零")});
    comDjsh = combo(pSys, "comDjsh", {QStringLiteral("收货方支付"), QStringLiteral("发货方支付")});
    comDbdj = combo(pSys, "comDbdj", {QStringLiteral("成本均价"), QStringLiteral("预设售价")});
    comDjrq = combo(pSys, "comDjrq", {QStringLiteral("系统日期"), QStringLiteral("上单日期")});
    // Optional sign, digits and one decimal point. A negative number can thus be typed; for the
    // discount btnOKClick raises it to 0.
    const QString numPattern = QStringLiteral("-?\\d*\\.?\\d*");
    tzdzk = edit(pSys, "tzdzk", 9, numPattern);
    tTax = edit(pSys, "tTax", 9, numPattern);

    chkXjyh = check(pSys, "chkXjyh", QStringLiteral("启用现金银行功能"));
    chkKc = check(pSys, "chkKc", QStringLiteral("库存为零时允许采购退货、销售"));
    chkCt = check(pSys, "chkCt", QStringLiteral("采购退货时只能退该供货商供应的商品"));
    chkXt = check(pSys, "chkXt", QStringLiteral("销售退货时只能退向该客户销售过的商品"));
    chkEmploy = check(pSys, "chkEmploy", QStringLiteral("采购时显示当前供货商历史信息"));
    chkShdj = check(pSys, "chkShdj", QStringLiteral("单据保存后直接审核(选中后审核权限将被忽略)"));
    chkKp = check(pSys, "chkKp", QStringLiteral("启用发票记录功能"));
    chkSprk = check(pSys, "chkSprk", QStringLiteral("启用商品入库功能"));
    chkSpck = check(pSys, "chkSpck", QStringLiteral("启用商品出库功能"));
    chkSpcz = check(pSys, "chkSpcz", QStringLiteral("启用商品出租功能"));
    chkJhzk = check(pSys, "chkJhzk", QStringLiteral("启用商品折扣功能"));
    chkLsj = check(pSys, "chkLsj", QStringLiteral("启用商品销售零售价"));
    chkActivate = check(pSys, "chkActivate", QStringLiteral("销售时显示当前客户历史信息"));
    chkXsyh = check(pSys, "chkXsyh", QStringLiteral("商品销售时业务员与客户绑定"));
    chkCgyh = check(pSys, "chkCgyh", QStringLiteral("操作员与仓库绑定"));
    chkShtc = check(pSys, "chkShtc", QStringLiteral("操作员、供货商、客户与仓库绑定"));
    chkYsdh = check(pSys, "chkYsdh", QStringLiteral("采购进货或销售时有原始单号"));
    chkSpbh = check(pSys, "chkSpbh", QStringLiteral("增加商品基本信息时商品自动编号"));
    chkXgdj = check(pSys, "chkXgdj", QStringLiteral("销售时允许修改销售单价"));
    chkTmzdsc = check(pSys, "chkTmzdsc", QStringLiteral("选择商品时，双击商品可以自动选择"));
    chkHcj = check(pSys, "chkHcj", QStringLiteral("选择商品时，按回车键开始查询"));
    // Go by the captions here and not by the names: chkBarunique switches payment by document and
    // chkZerocost receipt by document. The columns cs_barunique and cs_zerocost carry the same
    // meaning.
    chkBarunique = check(pSys, "chkBarunique", QStringLiteral("启用单据付款功能"));
    chkZerocost = check(pSys, "chkZerocost", QStringLiteral("启用单据收款功能"));
    chkHt = check(pSys, "chkHt", QStringLiteral("启用采购销售合同功能"));
    chkSms = check(pSys, "chkSms", QStringLiteral("会员充值、消费时自动发短信"));
    chkDjzddy = check(pSys, "chkDjzddy", QStringLiteral("采购、销售单据保存时自动打印"));
    chkHs = check(pSys, "chkHs", QStringLiteral("启用商品含税功能(采购、销售类单据)"));
    chkKddy = check(pSys, "chkKddy", QStringLiteral("启用快递单打印功能(只打印销售单)"));
    // Hidden and left out of the layout below, but still bound in m_xtcs, so a saved state is
    // loaded and written back instead of being lost.
    chkSpcz->setVisible(false);

    auto* left = new QGridLayout;
    int r = 0;
    // Adds one line of label, control and optional trailing label. r is captured by reference, so
    // each call moves on to the next grid row.
    auto row = [&](const QString& before, QWidget* w, const QString& after = {}) {
        left->addWidget(new QLabel(before, pSys), r, 0, Qt::AlignRight);
        left->addWidget(w, r, 1);
        if (!after.isEmpty())
            left->addWidget(new QLabel(after, pSys), r, 2);
        ++r;
    };
    row(QStringLiteral("采购进货、采购退货的单价显示为："), comCgdj);
    row(QStringLiteral("销售时默认销售价格显示为："), comXsdj);
    row(QStringLiteral("最低销售折扣："), tzdzk, QStringLiteral("1为不打折,0.8为打8折"));
    row(QStringLiteral("默认税率："), tTax, QStringLiteral("%"));
    row(QStringLiteral("应收应付与实收实付之间的差额用"), comXsjgts, QStringLiteral("平衡"));
    row(QStringLiteral("支付方式默认为"), comActivatets);
    row(QStringLiteral("采购进货实付金额默认为"), comCgje);
    row(QStringLiteral("商品销售实收金额默认为"), comXsje);
    row(QStringLiteral("运费、包装费默认由"), comDjsh);
    row(QStringLiteral("库存调拨单价使用"), comDbdj);
    row(QStringLiteral("采购、销售单据日期默认为"), comDjrq);
    // After the eleven lines r is 11, the first unused row. Giving it the stretch makes it take
    // the spare height and keeps the lines together at the top.
    left->setRowStretch(r, 1);

    auto* right = new QGridLayout;
    const QList<QCheckBox*> checks = {chkXjyh, chkKc, chkCt, chkXt, chkEmploy, chkShdj, chkKp, chkSprk, chkSpck,
                                      chkJhzk, chkLsj, chkActivate, chkXsyh, chkCgyh, chkShtc, chkYsdh, chkSpbh,
                                      chkXgdj, chkTmzdsc, chkHcj, chkBarunique, chkZerocost, chkHt, chkSms,
                                      chkDjzddy, chkHs, chkKddy};
    // Rounded up so that the first column takes the odd box. With 27 boxes half is 14: boxes 0 to
    // 13 fill column 0, box 14 starts column 1 at row 0, and 13 boxes stand there. The order of
    // the list is thus read downwards.
    const int half = int(checks.size() + 1) / 2;
    for (int i = 0; i < checks.size(); ++i)
        right->addWidget(checks[i], i % half, i / half);
    auto* sysLay = new QHBoxLayout(pSys);
    sysLay->addLayout(left);
    sysLay->addSpacing(16);
    sysLay->addLayout(right, 1);
    tabs->addTab(pSys, QStringLiteral("系统参数"));

    // POS参数
    auto* pPos = new QWidget;
    tPosfkws = edit(pPos, "tPosfkws", 1, QStringLiteral("\\d"));
    chkPosdj = check(pPos, "chkPosdj", QStringLiteral("POS前端允许修改单价和折扣"));
    chkPoshooktoday = check(pPos, "chkPoshooktoday", QStringLiteral("POS前端仅保存当天挂单信息"));
    chkTjcyjf = check(pPos, "chkTjcyjf", QStringLiteral("特价商品参与积分"));
    chkPossk = check(pPos, "chkPossk", QStringLiteral("POS前端同一条码重复扫描时数量自动累加"));
    comQxjk = combo(pPos, "comQxjk", {QStringLiteral("无"), QStringLiteral("接小票机USB"), QStringLiteral("接小票机LPT ")});
    comQxzl = combo(pPos, "comQxzl", {QStringLiteral("无"), QStringLiteral("2,77"), QStringLiteral("27,112,0,128,128"),
                                      QStringLiteral("7,28")});
    chkDkqx = check(pPos, "chkDkqx", QStringLiteral("结帐时自动打开钱箱"));
    // "无" takes index 0, so the stored index equals the port number: 3 means COM3.
    QStringList ports{QStringLiteral("无")};
    for (int i = 1; i <= 8; ++i)
        ports << QStringLiteral("COM%1").arg(i);
    comKxjk = combo(pPos, "comKxjk", ports);
    comTmlx = combo(pPos, "comTmlx", {QStringLiteral("无"), QStringLiteral("数量(13位)"), QStringLiteral("金额(13位)"),
                                      QStringLiteral("数量+金额(18位)"), QStringLiteral("数量+单价(18位)"),
                                      QStringLiteral("金额+数量(18位)"), QStringLiteral("单价+数量(18位)")});
    // The two prefixes allow two digits and are therefore stored as text, which keeps a leading
    // zero as in "02". The three one-digit boxes that follow are stored as integers.
    tjzqz = edit(pPos, "tjzqz", 2, QStringLiteral("\\d{0,2}"));
    tjsqz = edit(pPos, "tjsqz", 2, QStringLiteral("\\d{0,2}"));
    tjews = edit(pPos, "tjews", 1, QStringLiteral("\\d"));
    tdjws = edit(pPos, "tdjws", 1, QStringLiteral("\\d"));
    tzlws = edit(pPos, "tzlws", 1, QStringLiteral("\\d"));

    auto* posTop = new QFormLayout;
    posTop->addRow(QStringLiteral("POS端结账小数位数："), tPosfkws);
    auto* gDrawer = new QGroupBox(QStringLiteral("钱箱参数"), pPos);
    auto* fd = new QFormLayout(gDrawer);
    fd->addRow(QStringLiteral("钱箱接口："), comQxjk);
    auto* lQxzl = new QLabel(QStringLiteral("钱箱指令："), gDrawer);
    fd->addRow(lQxzl, comQxzl);
    // The label and the box are hidden together, but comQxzl stays bound in m_poscs, so its stored
    // choice survives a save.
    lQxzl->setVisible(false);
    comQxzl->setVisible(false);
    fd->addRow(chkDkqx);
    fd->addRow(QStringLiteral("客显接口："), comKxjk);
    auto* gScale = new QGroupBox(QStringLiteral("条码秤参数"), pPos);
    auto* fs = new QFormLayout(gScale);
    auto* lTmlx = new QLabel(QStringLiteral("条码类型："), gScale);
    fs->addRow(lTmlx, comTmlx);
    // Hidden in the same way: comTmlx is still loaded and saved with the other POS parameters.
    lTmlx->setVisible(false);
    comTmlx->setVisible(false);
    fs->addRow(QStringLiteral("计重商品前缀："), tjzqz);
    fs->addRow(QStringLiteral("计数商品前缀："), tjsqz);
    fs->addRow(QStringLiteral("金额小数位数："), tjews);
    fs->addRow(QStringLiteral("单价小数位数："), tdjws);
    fs->addRow(QStringLiteral("重量小数位数："), tzlws);
    auto* posLay = new QVBoxLayout(pPos);
    posLay->addLayout(posTop);
    for (QCheckBox* c : {chkPosdj, chkPoshooktoday, chkTjcyjf, chkPossk})
        posLay->addWidget(c);
    auto* groups = new QHBoxLayout;
    groups->addWidget(gDrawer);
    groups->addWidget(gScale);
    posLay->addLayout(groups);
    posLay->addStretch(1);
    tabs->addTab(pPos, QStringLiteral("POS参数"));

    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs, 1);
    lay->addLayout(buttons);
    resize(900, 560);

    // One entry here is enough for a control to be loaded and saved. The column name is pasted
    // into the SQL text, so it must be a fixed name that exists in jxc_xtcs. Only combo boxes,
    // check boxes and line edits may be listed, as fillFrom and controlValue know no other kinds.
    m_xtcs = {{comCgdj, "cs_cgdj"},     {comXsdj, "cs_xsdj"},         {comXsjgts, "cs_xsjgts"},
              {comActivatets, "cs_activatets"}, {comCgje, "cs_cgje"}, {comXsje, "cs_xsje"},
              {comDjsh, "cs_djsh"},     {comDbdj, "cs_dbdj"},         {comDjrq, "cs_djrq"},
              {chkXjyh, "cs_xjyh"},     {chkKc, "cs_kc"},             {chkCt, "cs_ct"},
              {chkXt, "cs_xt"},         {chkEmploy, "cs_employ"},     {chkShdj, "cs_shdj"},
              {chkKp, "cs_kp"},         {chkSprk, "cs_sprk"},         {chkSpck, "cs_spck"},
              {chkSpcz, "cs_spcz"},     {chkJhzk, "cs_jhzk"},         {chkLsj, "cs_lsj"},
              {chkActivate, "cs_activate"}, {chkXsyh, "cs_xsyh"},     {chkCgyh, "cs_cgyh"},
              {chkShtc, "cs_shtc"},     {chkYsdh, "cs_ysdh"},         {chkSpbh, "cs_spbh"},
              {chkXgdj, "cs_xgdj"},     {chkTmzdsc, "cs_tmzdsc"},     {chkHcj, "cs_hcj"},
              {chkBarunique, "cs_barunique"}, {chkZerocost, "cs_zerocost"}, {chkHt, "cs_ht"},
              {chkSms, "cs_sms"},       {chkDjzddy, "cs_djzddy"},     {chkHs, "cs_hs"},
              {chkKddy, "cs_kddy"},     {tPosfkws, "cs_posfkws"},     {chkPosdj, "cs_posdj"},
              {chkPoshooktoday, "cs_poshooktoday"}, {chkTjcyjf, "cs_tjcyjf"}, {chkPossk, "cs_possk"}};
    // The same pairing for jxc_poscs. The column does not always follow the control's name:
    // comQxzl belongs to pos_jkzl.
    m_poscs = {{comQxjk, "pos_qxjk"}, {comQxzl, "pos_jkzl"}, {chkDkqx, "pos_dkqx"}, {comKxjk, "pos_kxjk"},
               {comTmlx, "pos_tmlx"}, {tjzqz, "pos_jzqz"},  {tjsqz, "pos_jsqz"},  {tjews, "pos_jews"},
               {tdjws, "pos_djws"},   {tzlws, "pos_zlws"}};

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the operator's clicks but not for setChecked, so the two handlers can
    // set each other's box without calling one another in a circle.
    connect(chkCgyh, &QCheckBox::clicked, this, [this] { chkCgyhClick(); });
    connect(chkShtc, &QCheckBox::clicked, this, [this] { chkShtcClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnOKClick(); }); });
}

// Shows the row with the lowest id in the bound controls. The kind of each control decides how the
// column's text is read, and every bound column has to exist in the table.
static void fillFrom(db::DataSet& q, const QString& table, const QList<QPair<QWidget*, const char*>>& bound)
{
    openQuerySql(q, QStringLiteral("select * from ") + table + QStringLiteral(" order by id limit 1"));
    // With an empty table each control gets an empty text, which clears it: a combo box shows no
    // choice, a check box is off and an edit is blank. Nothing stays from an earlier opening.
    const bool none = q.eof();
    for (const auto& [w, column] : bound) {
        const QString v = none ? QString() : q.fieldByName(QLatin1String(column)).asString();
        // An empty value selects nothing. Other text is read as an index, and text that is not a
        // number gives 0, the first item.
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(v.isEmpty() ? -1 : v.toInt());
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setChecked(flagOn(v));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(v);
    }
    q.close();
}

// The value a control stores: item index, 1/0, or its trimmed text.
static QVariant controlValue(QWidget* w)
{
    // No choice is stored as 0, so a combo box left blank by an empty column shows its first item
    // after the next save.
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 ? 0 : c->currentIndex();
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return b->isChecked() ? 1 : 0;
    // The cast is unchecked: whatever is neither a combo box nor a check box has to be a line
    // edit.
    const auto* e = static_cast<QLineEdit*>(w);
    const QString t = e->text().trimmed();
    // one-digit boxes are the integer decimal counts; the prefixes stay text
    if (e->maxLength() == 1)
        return t.toInt();
    return t;
}

void TF_Xtcs::formActivate()
{
    // While this is "1", chkCgyhClick and chkShtcClick do nothing, so the stored pair of settings
    // is shown as it was saved.
    m_loading = QStringLiteral("1");
    tabs->setCurrentIndex(0);
    // One query object serves all three tables in turn, so each result is read and closed before
    // the next statement is opened.
    auto& q = DM().QuerySelect;
    openSelectSql(QStringLiteral("select * from jxc_company order by id limit 1"));
    const bool none = q.eof();
    tName->setText(none ? QString() : q.fieldByName(QStringLiteral("c_name")).asString());
    tJc->setText(none ? QString() : q.fieldByName(QStringLiteral("c_jc")).asString());
    tTele->setText(none ? QString() : q.fieldByName(QStringLiteral("c_tele")).asString());
    tAddress->setText(none ? QString() : q.fieldByName(QStringLiteral("c_address")).asString());
    q.close();

    // Local copies of the bindings, extended by discount and tax. Those two are loaded like the
    // others but must not enter m_xtcs, or btnOKClick would name their columns twice in its
    // update.
    QList<QPair<QWidget*, const char*>> xt, pos;
    for (const Bound& b : m_xtcs)
        xt.append({b.control, b.column});
    xt.append({tzdzk, "cs_zdzk"});
    xt.append({tTax, "cs_tax"});
    for (const Bound& b : m_poscs)
        pos.append({b.control, b.column});
    fillFrom(q, QStringLiteral("jxc_xtcs"), xt);
    fillFrom(q, QStringLiteral("jxc_poscs"), pos);
    // Taken after loading, as the state to compare with: btnOKClick asks for confirmation only
    // when a switch was off here and is on when saving.
    m_sprkAtOpen = chkSprk->isChecked();
    m_spckAtOpen = chkSpck->isChecked();
    m_loading = QStringLiteral("0");
}

// chkShtc binds operators, suppliers and customers to warehouses and so includes the binding of
// operators alone. Switching the smaller one off therefore takes the larger one with it.
void TF_Xtcs::chkCgyhClick()
{
    if (m_loading != QLatin1String("1") && !chkCgyh->isChecked())
        chkShtc->setChecked(false);
}

// The other direction of the same rule: the wider binding switches the operator binding on.
// Together the two handlers keep chkShtc from being on without chkCgyh after a click.
void TF_Xtcs::chkShtcClick()
{
    if (m_loading != QLatin1String("1") && chkShtc->isChecked())
        chkCgyh->setChecked(true);
}

void TF_Xtcs::btnOKClick()
{
    // Only the two names are required; telephone and address may stay empty. Text made of spaces
    // counts as empty because it is trimmed first.
    if (tName->text().trimmed().isEmpty() || tJc->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("公司信息必须填写！"));
        return;
    }
    // An empty box gives 0 and passes. The validator admits any single digit, so the check below
    // narrows the range to 0 to 3: a 3 is accepted and a 4 refused.
    const int jews = tjews->text().trimmed().toInt();
    const int djws = tdjws->text().trimmed().toInt();
    const int zlws = tzlws->text().trimmed().toInt();
    if (jews > 3 || djws > 3 || zlws > 3) {
        ui::showMsg(QStringLiteral("POS金额小数位数、POS单价小数位数、\r\n\r\nPOS重量小数位数，不能超过3位"));
        return;
    }
    // Compared as text, so "2" and "02" count as different. Two empty prefixes are equal and are
    // refused, which means that at least one must be filled in.
    if (tjzqz->text().trimmed() == tjsqz->text().trimmed()) {
        ui::showMsg(QStringLiteral("计重前缀和计数前缀不能相同！"));
        return;
    }
    // Asked only when the switch is being turned on. A refusal clears the box and ends the call
    // with nothing saved; the window stays open, and the operator can press OK again with the
    // feature off.
    if (chkSprk->isChecked() && !m_sprkAtOpen &&
        !ui::askYesNo(QStringLiteral(
            "正常情况不需要【启用商品入库功能】，只有在仓库独立管理时才可以考虑启用本功能。\r\n\r\n"
            "启用商品入库功能后，采购进货不会改变库存数量，必须经过【商品入库】操作才会改变库存数量。\r\n\r\n"
            "不了解本功能工作过程的用户【不要启用商品入库功能】，以免增加您的工作量。\r\n\r\n确认启用商品入库功能吗？"))) {
        chkSprk->setChecked(false);
        return;
    }
    // The same question for stock-out. Each refusal returns at once, so with both switches newly
    // on the second question comes only after the first was answered with yes.
    if (chkSpck->isChecked() && !m_spckAtOpen &&
        !ui::askYesNo(QStringLiteral(
            "正常情况不需要【启用商品出库功能】，只有在仓库独立管理时才可以考虑启用本功能。\r\n\r\n"
            "启用商品出库功能后，商品销售不会改变库存数量，必须经过【商品出库】操作才会改变库存数量。\r\n\r\n"
            "不了解本功能工作过程的用户【不要启用商品出库功能】，以免增加您的工作量。\r\n\r\n确认启用商品出库功能吗？"))) {
        chkSpck->setChecked(false);
        return;
    }
    // Stock-in may be off only when no purchase line is waiting for it. A line waits while its
    // quantity exceeds what was stocked in plus what was cancelled, with null counted as 0: of 10
    // bought, 6 stocked in and 3 cancelled leave 1 open, while 4 cancelled would close the line.
    // The message names the waiting line with the highest id.
    if (!chkSprk->isChecked()) {
        const QString open = getSqlValue(QStringLiteral(
            "select '单据号：'||j_sn||'，商品编号：'||g_sn from jxc_jhsp "
            "where jh_sl>coalesce(jh_rksl,0)+coalesce(jh_qxsl,0) order by id desc limit 1"));
        if (!open.isEmpty()) {
            ui::showMsg(QStringLiteral("至少有一种商品没有完成入库，\r\n\r\n") + open + QStringLiteral("\r\n\r\n") +
                        QStringLiteral("不能取消商品入库功能！"));
            return;
        }
    }
    // The matching test for sales: a line of jxc_lsxssp waits while ls_sl exceeds the sum of
    // ls_cksl and ls_qxsl. Sold 5, delivered 5 and cancelled null gives 5 > 5, which is false, so
    // that line does not block.
    if (!chkSpck->isChecked()) {
        const QString open = getSqlValue(QStringLiteral(
            "select '单据号：'||gl_djh||'，商品编号：'||g_sn from jxc_lsxssp "
            "where ls_sl>coalesce(ls_cksl,0)+coalesce(ls_qxsl,0) order by id desc limit 1"));
        if (!open.isEmpty()) {
            ui::showMsg(QStringLiteral("至少有一种商品没有完成出库，\r\n\r\n") + open + QStringLiteral("\r\n\r\n") +
                        QStringLiteral("不能取消商品出库功能！"));
            return;
        }
    }

    {
        // The three rows together: a failure leaves the old settings whole.
        db::Transaction tr(ADOConn());
        // The text is cut after the replacement, so the limit applies to what is really stored. A
        // cut of 0 keeps the full length, as for the telephone.
        auto clean = [](const QLineEdit* e, int cut) {
            const QString t = replaceSqlChars2(e->text().trimmed());
            return cut > 0 ? t.left(cut) : t;
        };
        // Written without a where clause because the table is meant to hold a single row.
        execSql(QStringLiteral("update jxc_company set c_name=:n,c_jc=:j,c_tele=:t,c_address=:a"),
                {{QStringLiteral(":n"), clean(tName, 32)},
                 {QStringLiteral(":j"), clean(tJc, 16)},
                 {QStringLiteral(":t"), clean(tTele, 0)},
                 {QStringLiteral(":a"), clean(tAddress, 100)}});

        // Columns the window does not show (the schema date among them) are not in
        // the statement, so they keep their values.
        QStringList sets;
        // The parameters have no names and are matched by position, so sets and params must grow
        // in the same order. Each "=?" needs exactly one value.
        db::Params params;
        for (const Bound& b : m_xtcs) {
            sets << QLatin1String(b.column) + QStringLiteral("=?");
            params.append({QString(), controlValue(b.control)});
        }
        // A negative discount is raised to 0: "-0.5" becomes 0, while "0.8" is stored as typed.
        const double zdzk = qMax(0.0, number(tzdzk));
        // With chkHs off the rate is stored as 0 whatever the box shows, so it has to be entered
        // again when the tax feature is switched on later.
        const double tax = chkHs->isChecked() ? number(tTax) : 0.0;
        // cs_barcode has no control in this window and is set to 0 by every save. As a literal it
        // takes no parameter, so only two values follow.
        sets << QStringLiteral("cs_zdzk=?") << QStringLiteral("cs_tax=?") << QStringLiteral("cs_barcode=0");
        params.append({QString(), zdzk});
        params.append({QString(), tax});
        execSql(QStringLiteral("update jxc_xtcs set ") + sets.join(QLatin1Char(',')), params);

        // Both lists are used again for jxc_poscs and must be empty first, or columns of jxc_xtcs
        // would end up in its statement.
        sets.clear();
        params.clear();
        for (const Bound& b : m_poscs) {
            sets << QLatin1String(b.column) + QStringLiteral("=?");
            params.append({QString(), controlValue(b.control)});
        }
        // Restricted to the lowest id, the same row that fillFrom shows.
        execSql(QStringLiteral("update jxc_poscs set ") + sets.join(QLatin1Char(',')) +
                    QStringLiteral(" where id=(select min(id) from jxc_poscs)"),
                params);
        tr.commit();
    }
    accept();
    // Reached only when the commit went through; after a refused check the call returns earlier
    // and the parameters in use are left alone.
    loadSysPara();
}
