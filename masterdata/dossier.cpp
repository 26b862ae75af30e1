/*
 * Runs the dossier window of one supplier, customer or salesperson. The party kind given at
 * construction picks a row of kWords, and from it come the data sets, tables and field prefix used
 * later. chooseParty stores the picked code in a global, fills the particulars and calls
 * searchDocs, which loads the documents, the lines of the first one through setDetail, and then
 * the totals. Remark and log are read when the second tab is opened. The data sets live in the
 * data module and are shared with other windows, so grids are detached before a data set is
 * reopened or closed, and the party list is opened again after another window has been shown.
 */
#include "masterdata/dossier.h"
#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "masterdata/contact_dialogs.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Rounds to two decimals and drops trailing zeros, a bare point and a leading zero: 12.5 gives
// "12.5", 100 gives "100", -0.25 gives "-.25". Anything that rounds to zero, such as 0.004, gives
// an empty string, so callers that want a visible zero must supply it.
QString formatHashes(double v)
{
    const double r = db::roundHalfAway(v, 2);
    if (r == 0)
        return QString();
    QString s = QString::number(std::abs(r), 'f', 2);
    // There are always two decimals here, so the loop stops at the point at the latest: "100.00"
    // becomes "100." and keeps its whole zeros.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.startsWith(QLatin1String("0.")))
        s = s.mid(1);
    // The text was built from the absolute value so that the "0." test also works for negative
    // numbers; the sign is put back last.
    return r < 0 ? QLatin1Char('-') + s : s;
}

namespace {

// The names that differ between the party kinds. Table and column names cannot be bound as SQL
// parameters, so they are put into the statements from here.
struct PartyWords {
    const char* query;     // the party list
    const char* docs;
    const char* lines;
    const char* log;
    const char* table;     // where the remark is kept
    const char* prefix;    // field prefix: ghs_, kh_, u_
    const char* note;      // remark column
};

// Indexed by the Party value, so the rows must stay in that enum's order: supplier, customer,
// staff.
const PartyWords kWords[] = {
    {"Q_Ghsxx", "Q_Ghszh1", "Q_Ghszh2", "Q_Ghslx", "jxc_ghsxx", "ghs_", "ghs_note"},
    {"Q_Khxx", "Q_Khzh1", "Q_Khzh2", "Q_Khlx", "jxc_khxx", "kh_", "kh_note"},
    {"Q_User", "Q_Ywygl1", "Q_Ywygl2", "Q_Ywyrz", "jxc_user", "u_", "u_note"},
};

// Besides blank names this leaves out users whose u_name is NULL, because a comparison with NULL
// is not true in SQL.
const QString kStaffSql = QStringLiteral("select * from jxc_user where u_name<>'' order by id");

// Joins prefix and field, so f("kh_", "name") is "kh_name".
QString f(const char* prefix, const char* field) { return QLatin1String(prefix) + QLatin1String(field); }

// The goods lines of a document by its number's prefix.
QString linesOf(const QString& table, const QString& p, const QString& numberColumn)
{
    // The aliases remove the table's prefix, so one set of grid columns serves all four line
    // tables: with p "ls", a.ls_dj comes out as dj. Lines whose goods code is missing from
    // jxc_goods drop out through the join. The document number stays a ? for the caller to bind.
    return QStringLiteral("select a.g_sn,a.%1_sl as sl,a.%1_dj as dj,a.%1_zje as zje,a.%1_tax as tax,a.%1_je as je,"
                          "a.%1_taxdj as taxdj,%1_taxje as taxje,b.g_name,b.dw_name from %2 a,jxc_goods b "
                          "where a.g_sn=b.g_sn and a.%3=? order by a.id")
        .arg(p, table, numberColumn);
}

} // namespace

// Builds the whole window once; the party kind changes captions, columns and a few buttons. No
// data is read here, that starts in formActivate.
DossierForm::DossierForm(Party party, QWidget* parent) : ui::BaseForm(parent), m_party(party)
{
    const PartyWords& w = kWords[party];
    const bool staff = party == Staff;

    // --- search box and the buttons to other windows ---
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(party == Supplier   ? QStringLiteral("输入供货商名称或编号：")
                              : party == Customer ? QStringLiteral("输入客户名称或编号：")
                                                  : QStringLiteral("输入业务员姓名："),
                              this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    top->addWidget(tkey, 1);
    auto* btnSearch = new QPushButton(QStringLiteral("查询"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(btnSearch);
    btnList = new QPushButton(party == Supplier   ? QStringLiteral("供货商管理")
                              : party == Customer ? QStringLiteral("客户管理")
                                                  : QStringLiteral("业务员管理"),
                              this);
    btnList->setObjectName(QStringLiteral("btnList"));
    top->addWidget(btnList);
    btnStatement = new QPushButton(party == Supplier   ? QStringLiteral("供货商账务")
                                   : party == Customer ? QStringLiteral("客户账务")
                                                       : QStringLiteral("业务员业绩"),
                                   this);
    btnStatement->setObjectName(QStringLiteral("btnStatement"));
    top->addWidget(btnStatement);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    top->addWidget(btnExit);

    // --- particulars and totals ---
    auto* info = new QGroupBox(QStringLiteral("供货商信息"), this);
    auto* ig = new QGridLayout(info);
    // The first member of each pair is both the label's object name and the field that chooseParty
    // reads from the party list, so the two must stay equal.
    const QList<QPair<QString, QString>> particulars =
        staff ? QList<QPair<QString, QString>>{{QStringLiteral("u_name"), QStringLiteral("员工姓名：")},
                                               {QStringLiteral("u_duty"), QStringLiteral("员工职务：")},
                                               {QStringLiteral("u_tele"), QStringLiteral("联系电话：")},
                                               {QStringLiteral("u_address"), QStringLiteral("联系地址：")}}
              : QList<QPair<QString, QString>>{
                    {f(w.prefix, "name"), party == Supplier ? QStringLiteral("供货商名称：") : QStringLiteral("客户名称：")},
                    {f(w.prefix, "lxr"), QStringLiteral("联系人：")},
                    {f(w.prefix, "tele"), QStringLiteral("联系电话：")},
                    {f(w.prefix, "address"), QStringLiteral("联系地址：")}};
    int r = 0;
    for (const auto& [name, caption] : particulars) {
        auto* value = new QLabel(info);
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_particulars.insert(name, value);
        // Two caption and value pairs fit on a row: the fourth item (r = 3) goes to row 1, columns
        // 2 and 3.
        ig->addWidget(new QLabel(caption, info), r / 2, (r % 2) * 2);
        ig->addWidget(value, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // For suppliers and customers the order counts: setTotalsFromDocuments fills them by position
    // as due, paid and owed. The staff totals are filled by name.
    const QList<QPair<QString, QString>> totals =
        party == Supplier   ? QList<QPair<QString, QString>>{{QStringLiteral("wfyf"), QStringLiteral("我方应付：")},
                                                             {QStringLiteral("wfsf"), QStringLiteral("我方实付：")},
                                                             {QStringLiteral("wfqk"), QStringLiteral("我方欠款：")}}
        : party == Customer ? QList<QPair<QString, QString>>{{QStringLiteral("ysje"), QStringLiteral("应收金额：")},
                                                             {QStringLiteral("ssje"), QStringLiteral("实收金额：")},
                                                             {QStringLiteral("qkje"), QStringLiteral("欠款金额：")}}
                            : QList<QPair<QString, QString>>{{QStringLiteral("cgje"), QStringLiteral("采购金额：")},
                                                             {QStringLiteral("xsje"), QStringLiteral("销售金额：")}};
    int c = 0;
    for (const auto& [name, caption] : totals) {
        auto* value = new QLabel(info);
        value->setObjectName(name);
        value->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        m_totals.insert(name, value);
        // Keeps the order of the list above, which the lookup by name does not give.
        m_totalNames.append(name);
        ig->addWidget(new QLabel(caption, info), 2, c * 2);
        ig->addWidget(value, 2, c * 2 + 1);
        ++c;
    }
    ig->setColumnStretch(1, 1);
    ig->setColumnStretch(3, 1);

    // --- the party picker, lying over the tabs while shown ---
    picker = new QFrame(this);
    picker->setObjectName(party == Supplier ? QStringLiteral("RzPanel_Ghs1")
                          : party == Customer ? QStringLiteral("RzPanelKh")
                                              : QStringLiteral("RzPanel_Ywy"));
    picker->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(picker);
    pickerGrid = new ui::DataGrid(picker);
    if (staff)
        pickerGrid->setColumns({{QStringLiteral("u_name"), QStringLiteral("员工姓名")},
                                {QStringLiteral("u_duty"), QStringLiteral("职务")},
                                {QStringLiteral("u_tele"), QStringLiteral("联系电话")},
                                {QStringLiteral("u_address"), QStringLiteral("联系地址")}});
    else
        pickerGrid->setColumns({{f(w.prefix, "sn"), QStringLiteral("编号")},
                                {f(w.prefix, "name"), party == Supplier ? QStringLiteral("供货商名称") : QStringLiteral("客户名称")},
                                {f(w.prefix, "lxr"), QStringLiteral("联系人")},
                                {f(w.prefix, "tele"), QStringLiteral("联系电话")},
                                {f(w.prefix, "address"), QStringLiteral("联系地址")}});
    showInQueryOrder(pickerGrid);
    pl->addWidget(pickerGrid);
    auto* pb = new QHBoxLayout;
    pb->addStretch(1);
    auto* btnPickOk = new QPushButton(QStringLiteral("确定(F5)"), picker);
    auto* btnPickExit = new QPushButton(QStringLiteral("退出(Esc)"), picker);
    pb->addWidget(btnPickOk);
    pb->addWidget(btnPickExit);
    pl->addLayout(pb);
    picker->hide();

    // --- first tab: documents and their lines ---
    tabs = new QTabWidget(this);
    auto* tab1 = new QWidget;
    auto* t1 = new QVBoxLayout(tab1);
    auto* docBox = new QGroupBox(party == Supplier   ? QStringLiteral("采购/退货/付款记录")
                                 : party == Customer ? QStringLiteral("销售/退货/付款记录")
                                                     : QStringLiteral("采购/销售情况"),
                                 tab1);
    auto* dl = new QVBoxLayout(docBox);
    docGrid = new ui::DataGrid(docBox);
    docGrid->setObjectName(QStringLiteral("docGrid"));
    const QString money = QStringLiteral("0.00");
    // Customers have their document type in fktype, the others in zflx. A union takes its column
    // names from its first select, and for staff that is a receipt, so zflx covers their sales
    // rows too.
    docGrid->setColumns({{QStringLiteral("djh"), QStringLiteral("单据号"), {}, true, 0, ui::Summary::Count},
                         {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                         {QStringLiteral("yfje"), QStringLiteral("应付金额"), money, true, 0, ui::Summary::Sum, true},
                         {QStringLiteral("sfje"), QStringLiteral("实付金额"), money, true, 0, ui::Summary::Sum, true},
                         {QStringLiteral("u_name"), QStringLiteral("经办人")},
                         {party == Customer ? QStringLiteral("fktype") : QStringLiteral("zflx"), QStringLiteral("单据类型")}});
    showInQueryOrder(docGrid);
    dl->addWidget(docGrid);
    auto* lineBox = new QGroupBox(QStringLiteral("详细内容"), tab1);
    auto* ll = new QVBoxLayout(lineBox);
    lineGrid = new ui::DataGrid(lineBox);
    lineGrid->setObjectName(QStringLiteral("lineGrid"));
    // The field names are the aliases made by linesOf; setPriceColumns shows and hides some of
    // them by these names.
    lineGrid->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                          {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                          {QStringLiteral("dw_name"), QStringLiteral("单位")},
                          {QStringLiteral("dj"), QStringLiteral("单价"), money, true, 0, ui::Summary::None, true},
                          {QStringLiteral("sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
                          {QStringLiteral("je"), QStringLiteral("金额"), money, true, 0, ui::Summary::Sum, true},
                          {QStringLiteral("tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
                          {QStringLiteral("taxdj"), QStringLiteral("含税单价"), money, true, 0, ui::Summary::None, true},
                          {QStringLiteral("taxje"), QStringLiteral("税额"), money, true, 0, ui::Summary::Sum, true},
                          {QStringLiteral("zje"), QStringLiteral("总金额"), money, true, 0, ui::Summary::Sum, true}});
    showInQueryOrder(lineGrid);
    ll->addWidget(lineGrid);
    t1->addWidget(docBox, 1);
    t1->addWidget(lineBox, 1);
    tabs->addTab(tab1, party == Supplier   ? QStringLiteral("供货商供货情况")
                       : party == Customer ? QStringLiteral("客户销售情况")
                                           : QStringLiteral("单据记录"));

    // --- second tab: remark and log ---
    auto* tab2 = new QWidget;
    auto* t2 = new QVBoxLayout(tab2);
    auto* noteRow = new QHBoxLayout;
    tnote = new QPlainTextEdit(tab2);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaximumHeight(90);
    noteRow->addWidget(new QLabel(QStringLiteral("备注："), tab2), 0, Qt::AlignTop);
    noteRow->addWidget(tnote, 1);
    auto* btnSaveNote = new QPushButton(QStringLiteral("保存"), tab2);
    btnSaveNote->setObjectName(QStringLiteral("btnSaveNote"));
    noteRow->addWidget(btnSaveNote, 0, Qt::AlignTop);
    t2->addLayout(noteRow);
    auto* logBox = new QGroupBox(staff ? QStringLiteral("日志") : QStringLiteral("联系记录"), tab2);
    auto* lg = new QVBoxLayout(logBox);
    auto* logButtons = new QHBoxLayout;
    // The slot is captured by value because a click comes long after this call has returned and
    // its parameters are gone.
    auto logButton = [this, logButtons, logBox](const QString& text, void (DossierForm::*slot)()) {
        auto* b = new QPushButton(text, logBox);
        logButtons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    logButton(QStringLiteral("增加"), &DossierForm::btnLogAddClick);
    logButton(QStringLiteral("修改"), &DossierForm::btnLogModiClick);
    logButton(QStringLiteral("删除"), &DossierForm::btnLogDelClick);
    logButtons->addStretch(1);
    lg->addLayout(logButtons);
    logGrid = new ui::DataGrid(logBox);
    logGrid->setObjectName(QStringLiteral("logGrid"));
    // A work log belongs to the salesperson on show, so its query joins no staff name and the grid
    // has no column for one.
    if (staff)
        logGrid->setColumns({{QStringLiteral("rz_rq"), QStringLiteral("日期"), {}, true, 110, ui::Summary::Count},
                             {QStringLiteral("rz_note"), QStringLiteral("内容")}});
    else
        logGrid->setColumns({{QStringLiteral("lx_rq"), QStringLiteral("联系日期"), {}, true, 110, ui::Summary::Count},
                             {QStringLiteral("lx_note"), QStringLiteral("联系内容")},
                             {QStringLiteral("u_name"), QStringLiteral("经办人")}});
    showInQueryOrder(logGrid);
    lg->addWidget(logGrid);
    t2->addWidget(logBox, 1);
    tabs->addTab(tab2, staff ? QStringLiteral("备注/日志") : QStringLiteral("备注联系记录"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(info);
    lay->addWidget(picker, 1);
    lay->addWidget(tabs, 3);
    resize(980, 680);

    docMenu = new QMenu(this);
    docMenu->addAction(QStringLiteral("查看单据(&Z)"), this, [this] { run([this] { viewDocument(); }); });
    docGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's point is in viewport coordinates, so the viewport has to map
    // it to the screen.
    connect(docGrid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { docMenu->popup(docGrid->view()->viewport()->mapToGlobal(p)); });
    // The row number is not passed on: setDetail reads the current row of the document data set.
    connect(docGrid, &ui::DataGrid::currentRowChanged, this, [this](int) { run([this] { setDetail(); }); });
    connect(docGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { viewDocument(); }); });
    connect(pickerGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { chooseParty(); }); });
    connect(logGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnLogModiClick(); }); });
    connect(btnPickOk, &QPushButton::clicked, this, [this] { run([this] { chooseParty(); }); });
    connect(btnPickExit, &QPushButton::clicked, this, [this] { hidePicker(); });
    // textEdited reports typing only, not changes made by code, so the clear() in formActivate
    // does not open the picker.
    connect(tkey, &QLineEdit::textEdited, this, [this] { run([this] { tkeyKeyUp(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    lists::searchLandsOnCode(tkey, {pickerGrid, docGrid});
    connect(btnList, &QPushButton::clicked, this, [this] { run([this] { btnListClick(); }); });
    connect(btnSaveNote, &QPushButton::clicked, this, [this] { run([this] { btnSaveNoteClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // The log is loaded only on entering the second tab. Choosing a party goes back to the first
    // tab, so the next visit here reads the log of the new party.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { showLogTab(); });
    });
    if (staff) {
        // 业务员业绩 drops its menu down beside the button instead of opening a window.
        yjMenu = new QMenu(this);
        yjMenu->setObjectName(QStringLiteral("PopupMenu_Yj"));
        auto stats = [this](const QString& text, const QString& window) {
            QAction* a = yjMenu->addAction(text, this, [this, window] {
                run([this, window] {
                    // The opened window gets the person's name through this global, so it must be
                    // set before openWindow. It is taken from the label and so belongs to the
                    // person on show.
                    passValue = particular(QStringLiteral("u_name"));
                    ui::openWindow(window);
                    reopenPartiesAfter();
                });
            });
            // formActivate uses this object name to ask whether the window is registered, so it
            // must be the same name that openWindow gets.
            a->setObjectName(window);
        };
        stats(QStringLiteral("采购业绩 (&Y)"), QStringLiteral("TF_Ywycgtj"));
        stats(QStringLiteral("销售业绩(&Z)"), QStringLiteral("TF_Ywyxstj"));
        connect(btnStatement, &QPushButton::clicked, this,
                [this] { yjMenu->popup(btnStatement->mapToGlobal(QPoint(-5, 28))); });
    } else {
        connect(btnStatement, &QPushButton::clicked, this, [this] { run([this] { btnStatementClick(); }); });
    }
    // F5 confirms the picker and does nothing while the picker is hidden.
    bindKey(Qt::Key_F5, [this] {
        if (picker->isVisible())
            run([this] { chooseParty(); });
    });
    bindKey(Qt::Key_Escape, [this] { escPressed(); });
}

// These four look their data set up by name in the data module at each call. The form owns none of
// them; the contact dialogs reach the log one under the same name.
db::DataSet& DossierForm::partyQuery() const { return DM().Q(QLatin1String(kWords[m_party].query)); }
db::DataSet& DossierForm::docQuery() const { return DM().Q(QLatin1String(kWords[m_party].docs)); }
db::DataSet& DossierForm::lineQuery() const { return DM().Q(QLatin1String(kWords[m_party].lines)); }
db::DataSet& DossierForm::logQuery() const { return DM().Q(QLatin1String(kWords[m_party].log)); }

// The chosen party is not kept in a member but in one global per kind. Windows opened from here
// may change it, so code that opens one saves and restores the code. For staff it is selGSn, which
// other dialogs use for their own values as well.
QString DossierForm::partySn() const
{
    return m_party == Supplier ? selGhsSn : m_party == Customer ? selKhSn : selGSn;
}

bool DossierForm::partyChosen() const { return !partySn().isEmpty(); }

// An unknown name finds no label, and the result is an empty string.
QString DossierForm::total(const QString& name) const
{
    QLabel* l = m_totals.value(name);
    return l ? l->text() : QString();
}

QString DossierForm::particular(const QString& name) const
{
    QLabel* l = m_particulars.value(name);
    return l ? l->text() : QString();
}

// Brings a reused window back to its starting state, opens the party list and chooses a party at
// once if there is one. With an empty list the selection stays empty, and saving a remark or
// adding a log entry does nothing.
void DossierForm::formActivate()
{
    tabs->setCurrentIndex(0);
    tkey->clear();
    for (QLabel* l : std::as_const(m_particulars))
        l->clear();
    for (QLabel* l : std::as_const(m_totals))
        l->clear();
    tnote->clear();
    picker->hide();
    (m_party == Supplier ? selGhsSn : m_party == Customer ? selKhSn : selGSn).clear();
    // The grids let go of their data sets before these are closed, so neither is left showing a
    // closed one.
    docGrid->setDataSet(nullptr);
    lineGrid->setDataSet(nullptr);
    docQuery().close();
    lineQuery().close();
    openParties();
    if (!partyQuery().isEmpty())
        chooseParty();
    // Windows of the other folders are offered only when the program has them.
    btnList->setEnabled(ui::isWindowRegistered(m_party == Supplier   ? QStringLiteral("TF_Ghsgl")
                                               : m_party == Customer ? QStringLiteral("TF_Khgl")
                                                                     : QStringLiteral("TF_User")));
    // Only staff have this menu. Each entry is enabled if its window is registered, and the button
    // if at least one entry is; with only TF_Ywyxstj registered the button works and the purchase
    // entry is grey.
    if (yjMenu) {
        bool any = false;
        for (QAction* a : yjMenu->actions()) {
            a->setEnabled(ui::isWindowRegistered(a->objectName()));
            any = any || a->isEnabled();
        }
        btnStatement->setEnabled(any);
    } else {
        btnStatement->setEnabled(
            ui::isWindowRegistered(m_party == Supplier ? QStringLiteral("TF_WlzwGhs") : QStringLiteral("TF_WlzwKh")));
    }
    setPriceColumns();
}

// QDialog sends both accept and reject through done, so each of those ways of closing cleans up
// here. The data sets outlive the form: first all four grids are detached, then the queries are
// closed, and the base class finishes last.
void DossierForm::done(int r)
{
    pickerGrid->setDataSet(nullptr);
    docGrid->setDataSet(nullptr);
    lineGrid->setDataSet(nullptr);
    logGrid->setDataSet(nullptr);
    partyQuery().close();
    docQuery().close();
    lineQuery().close();
    logQuery().close();
    ui::BaseForm::done(r);
}

void DossierForm::openParties()
{
    if (m_party == Supplier)
        openGhsxxByCk();
    else if (m_party == Customer)
        openKhxxByCk();
    else
        openQuerySql(partyQuery(), kStaffSql);
    pickerGrid->setDataSet(&partyQuery());
    // Removes the filter that typing in the search box may have left on the picker.
    pickerGrid->setRowFilter({});
}

// Unlike openParties this resets no filter and chooses no party, so the documents and totals on
// show stay as they were.
void DossierForm::reopenPartiesAfter()
{
    // The other window leaves the shared list closed, with the statement it last gave.
    if (m_party == Supplier)
        openGhsxx();
    else if (m_party == Customer)
        openKhxx();
    else
        openQuerySql(partyQuery(), kStaffSql);
    pickerGrid->setDataSet(&partyQuery());
    pickerGrid->refresh();
}

// Two independent switches act on the line grid: the price rights decide unit price and total, the
// tax setting decides the four tax columns. Goods and quantity stay visible in every case. Only
// the display changes; the query still fetches all the columns.
void DossierForm::setPriceColumns()
{
    bool prices, taxed;
    if (m_party == Supplier) {
        prices = qxShowCbj;
        taxed = checkParaQx(csHs, QStringLiteral("cj"));
    } else if (m_party == Customer) {
        prices = qxShowSj;
        taxed = checkParaQx(csHs, QStringLiteral("xs"));
    } else {
        // A salesperson's documents mix purchases and sales, so prices are shown only to a user
        // with both rights.
        prices = qxShowCbj && qxShowSj;
        taxed = checkParaQx(csHs, QStringLiteral("all"));
    }
    lineGrid->setColumnVisible(QStringLiteral("dj"), prices);
    lineGrid->setColumnVisible(QStringLiteral("zje"), prices);
    for (const char* c : {"taxdj", "je", "taxje", "tax"})
        lineGrid->setColumnVisible(QLatin1String(c), taxed);
    // Without the tax columns the few left share the grid's width.
    lineGrid->view()->horizontalHeader()->setSectionResizeMode(taxed ? QHeaderView::Interactive : QHeaderView::Stretch);
}

// Makes the picker's current row the party of the dossier and reloads everything that depends on
// it. Called on activation and from the picker's button, double-click and F5.
void DossierForm::chooseParty()
{
    db::DataSet& q = partyQuery();
    if (!q.active())
        return;
    int view = pickerGrid->view()->currentIndex().row();
    // With no current row the first visible one is taken. If the filter hides every row, the
    // method returns and the earlier party stays chosen.
    if (view < 0 && pickerGrid->visibleRowCount() > 0)
        view = 0;
    if (view < 0 || view >= pickerGrid->visibleRowCount())
        return;
    // A filtered grid numbers its rows differently from the data set, so the row is mapped back
    // first. Record numbers start at 1: source row 4 is record 5.
    q.setRecNo(pickerGrid->sourceRow(view) + 1);
    tabs->setCurrentIndex(0);
    const char* p = kWords[m_party].prefix;
    const QString sn = q.fieldByName(f(p, "sn")).asString();
    (m_party == Supplier ? selGhsSn : m_party == Customer ? selKhSn : selGSn) = sn;
    // A label whose field the party list does not have is blanked, so no text of the previous
    // party remains.
    for (auto it = m_particulars.begin(); it != m_particulars.end(); ++it)
        it.value()->setText(q.hasField(it.key()) ? q.fieldByName(it.key()).asString() : QString());
    // searchDocs overwrites these only when the party has documents; otherwise the zeros remain.
    for (QLabel* l : std::as_const(m_totals))
        l->setText(QStringLiteral("0"));
    picker->hide();
    searchDocs();
}

// Limits documents to the operator's warehouses when csCgyh is "1" and the operator does not have
// the administrator role. With loginASn "12" the condition is d.ck_asn like '%12%', a match
// anywhere in the field. It relies on the alias d, which every select in documentSql gives to
// jxc_ckxx. The plain blank returned otherwise only separates words.
QString DossierForm::warehouseLimit() const
{
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        return QStringLiteral(" and d.ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')) +
               QLatin1Char(' ');
    return QStringLiteral(" ");
}

// Joins the selects for a party's documents with union. Union matches columns by position, so each
// select in one statement must list the same columns in the same order. Only documents with status
// 1 appear, and the inner joins drop those without a matching party, user or warehouse row.
QString DossierForm::documentSql() const
{
    // The warehouse limit is added after the pieces are filled in: it holds operator data.
    const QString limit = warehouseLimit();
    // The limit is appended after arg() has run because its like pattern contains percent signs:
    // '%12%' would otherwise be read as place marker 12.
    auto receipts = [&](const QString& kind, const QString& key) {
        return QStringLiteral("select a.j_sn as djh,a.j_yfje as yfje,a.j_sfje as sfje,'%1' as zflx,c.u_name,"
                              "d.ck_name,%2,1 as dsort from jxc_jhd a,jxc_ghsxx b,jxc_user c,jxc_ckxx d where "
                              "a.ghs_sn=b.ghs_sn and a.u_sn=c.u_sn and a.ck_sn=d.ck_sn and j_status=1 ")
                   .arg(kind, key) + limit;
    };
    auto returns = [&](const QString& kind, const QString& key) {
        return QStringLiteral("select a.gl_djh as djh,a.th_yfje as yfje,a.th_sfje as sfje,'%1' as zflx,c.u_name,"
                              "d.ck_name,%2,2 as dsort from jxc_thd a,jxc_ghsxx b,jxc_user c,jxc_ckxx d "
                              "where a.ghs_sn=b.ghs_sn and a.u_sn=c.u_sn and a.ck_sn=d.ck_sn and th_status=1 ")
                   .arg(kind, key) + limit;
    };
    // Sales slips and customer returns: the customer's code after the number, or the
    // salesperson's before the sort key.
    auto sales = [&](const QString& table, const QString& p, const QString& kind, bool customer, const QString& sort) {
        // Only one of %1 and %4 is filled. Staff need a.u_sn just before the sort key because
        // receipts and returns have it there in the same union; the customer statement joins only
        // sales selects, so its code can stand after the number.
        return QStringLiteral("select a.gl_djh as djh,%1a.%2_yfje as yfje,a.%2_sfje as sfje,'%3' as fktype,c.u_name,"
                              "d.ck_name,%4%5 as dsort from %6 a,jxc_khxx b,jxc_user c,jxc_ckxx d where "
                              "a.kh_sn=b.kh_sn and a.u_sn=c.u_sn and a.ck_sn=d.ck_sn and %2_status=1 ")
                   .arg(customer ? QStringLiteral("a.kh_sn,") : QString(), p, kind,
                        customer ? QString() : QStringLiteral("a.u_sn,"), sort, table) + limit;
    };
    const QString slips = QStringLiteral("jxc_lsxsd"), custReturns = QStringLiteral("jxc_xsthd");
    const QString ls = QStringLiteral("ls"), th = QStringLiteral("th");
    const QString u = QStringLiteral(" union ");
    // The outer select lets a single ? filter the whole union by party. dsort then keeps the kinds
    // together, for staff in the order receipts, purchase returns, sales, customer returns.
    switch (m_party) {
    case Supplier:
        return QStringLiteral("select * from (") + receipts(QStringLiteral("进货单"), QStringLiteral("b.ghs_sn")) + u +
               returns(QStringLiteral("退货单"), QStringLiteral("b.ghs_sn")) +
               QStringLiteral(") DERIVEDTBL where ghs_sn=? order by dsort");
    case Customer:
        return QStringLiteral("select * from (") + sales(slips, ls, QStringLiteral("销售单"), true, QStringLiteral("1")) + u +
               sales(custReturns, th, QStringLiteral("退货单"), true, QStringLiteral("2")) +
               QStringLiteral(") DERIVEDTBL where kh_sn=? order by dsort");
    case Staff:
        return QStringLiteral("select * from (") + receipts(QStringLiteral("采购进货"), QStringLiteral("a.u_sn")) + u +
               returns(QStringLiteral("采购退货"), QStringLiteral("a.u_sn")) + u +
               sales(slips, ls, QStringLiteral("商品销售"), false, QStringLiteral("4")) + u +
               sales(custReturns, th, QStringLiteral("销售退货"), false, QStringLiteral("5")) +
               QStringLiteral(") DERIVEDTBL where u_sn=? order by dsort");
    }
    return {};
}

// The first two letters of the document number choose the line table: a number starting with "XS"
// reads jxc_lsxssp with its ls_ fields. Any other prefix gives an empty string, which setDetail
// takes as having no lines.
QString DossierForm::lineSql(const QString& djh) const
{
    const QString prefix = djh.left(2);
    if (prefix == QLatin1String("CJ"))
        return linesOf(QStringLiteral("jxc_jhsp"), QStringLiteral("jh"), QStringLiteral("j_sn"));
    if (prefix == QLatin1String("CT"))
        return linesOf(QStringLiteral("jxc_thsp"), QStringLiteral("th"), QStringLiteral("gl_djh"));
    if (prefix == QLatin1String("XS"))
        return linesOf(QStringLiteral("jxc_lsxssp"), QStringLiteral("ls"), QStringLiteral("gl_djh"));
    if (prefix == QLatin1String("XT"))
        return linesOf(QStringLiteral("jxc_xsthsp"), QStringLiteral("th"), QStringLiteral("gl_djh"));
    return {};
}

// Loads the documents of the chosen party. The old lines are dropped before the new documents are
// attached, so lines of the previous party cannot stand under them.
void DossierForm::searchDocs()
{
    db::DataSet& docs = docQuery();
    docGrid->setDataSet(nullptr);
    openQuerySql(docs, documentSql(), {{QString(), partySn()}});
    lineGrid->setDataSet(nullptr);
    lineQuery().close();
    docGrid->setDataSet(&docs);
    if (docs.isEmpty())
        return;   // no lines, the totals stay "0"
    // Data set and grid are both put on the first row, because setDetail reads the data set and
    // not the grid.
    docs.first();
    docGrid->setCurrentViewRow(0);
    setDetail();
    // This has to follow the setDataSet above, since the supplier and customer totals are added up
    // from the grid.
    if (m_party == Staff)
        getSumLabel();
    else
        setTotalsFromDocuments();
}

// Due and paid are sums over the document grid, so they cover just the documents listed there,
// with its status and warehouse limits. The amount owed comes from the database and does not
// depend on them.
void DossierForm::setTotalsFromDocuments()
{
    // An exact zero shows as "0"; a sum that only rounds to zero, such as 0.004, comes back empty
    // from formatHashes and shows as "0.00".
    auto shown = [](double sum) {
        if (sum == 0)
            return QStringLiteral("0");
        const QString s = formatHashes(sum);
        return s.isEmpty() ? QStringLiteral("0.00") : s;
    };
    m_totals.value(m_totalNames[0])->setText(shown(docGrid->sum(QStringLiteral("yfje"))));
    m_totals.value(m_totalNames[1])->setText(shown(docGrid->sum(QStringLiteral("sfje"))));
    // Takes k_ljje from the party's latest row in jxc_ysyfk, latest by k_rq and, for equal dates,
    // by the highest id. It is not worked out as due minus paid.
    const QString owed = getSqlValue(QStringLiteral("select k_ljje from jxc_ysyfk where k_type=? and k_ghskh=? "
                                                    "order by k_rq desc,id desc limit 1"),
                                     {{QString(), m_party == Supplier ? QStringLiteral("ghs") : QStringLiteral("kh")},
                                      {QString(), partySn()}});
    QString text = owed;
    // No row gives "0.00" and a stored "0" stays as it is. Any other value is formatted, where
    // "0.00" comes back empty and is written as "0.00" again.
    if (owed.isEmpty())
        text = QStringLiteral("0.00");
    else if (owed != QLatin1String("0")) {
        text = formatHashes(owed.toDouble());
        if (text.isEmpty())
            text = QStringLiteral("0.00");
    }
    m_totals.value(m_totalNames[2])->setText(text);
}

// Sums in SQL instead of over the grid, so these totals can differ from the footer of the document
// list.
void DossierForm::getSumLabel()
{
    // Every document of the person, audited or not, of every warehouse.
    auto sumOf = [this](const char* column, const char* table) {
        return getSqlValue(QStringLiteral("select sum(%1) from %2 where u_sn=?").arg(QLatin1String(column), QLatin1String(table)),
                           {{QString(), partySn()}})
            .toDouble();
    };
    // Returns are added with the sign they are stored with.
    const double purchases = sumOf("j_yfje", "jxc_jhd") + sumOf("th_yfje", "jxc_thd");
    const double sales = sumOf("ls_yfje", "jxc_lsxsd") + sumOf("th_yfje", "jxc_xsthd");
    // Unlike the totals of the other parties, a zero sum leaves the label blank, because
    // formatHashes returns an empty string for it.
    m_totals.value(QStringLiteral("cgje"))->setText(formatHashes(purchases));
    m_totals.value(QStringLiteral("xsje"))->setText(formatHashes(sales));
}

// Loads the lines of the current document. It runs from searchDocs and at each change of the
// grid's row, which can also come when there is no current document, hence the check first.
void DossierForm::setDetail()
{
    db::DataSet& docs = docQuery();
    if (!docs.active() || docs.currentRow() < 0)
        return;
    const QString djh = docs.fieldByName(QStringLiteral("djh")).asString();
    const QString sql = lineSql(djh);
    lineGrid->setDataSet(nullptr);
    // With an unknown number prefix the line data set is closed and the grid stays detached, so no
    // lines of another document are shown.
    if (sql.isEmpty()) {
        lineQuery().close();
        return;
    }
    openQuerySql(lineQuery(), sql, {{QString(), djh}});
    lineGrid->setDataSet(&lineQuery());
}

// Previews the current document as a printed form. The number's prefix chooses the report file and
// the kind, with the same four prefixes as lineSql; other numbers are ignored.
void DossierForm::viewDocument()
{
    db::DataSet& docs = docQuery();
    if (tabs->currentIndex() != 0 || !docs.active() || docs.currentRow() < 0)
        return;
    const QString djh = docs.fieldByName(QStringLiteral("djh")).asString();
    const QString prefix = djh.left(2);
    QString file, kind;
    if (prefix == QLatin1String("CJ")) {
        // An operator without the right to cost prices gets the second form of the purchase and
        // purchase return reports.
        file = qxShowCbj ? QStringLiteral("cgjh.fr3") : QStringLiteral("cgjh2.fr3");
        kind = QStringLiteral("cgjh");
    } else if (prefix == QLatin1String("CT")) {
        file = qxShowCbj ? QStringLiteral("cgth.fr3") : QStringLiteral("cgth2.fr3");
        kind = QStringLiteral("cgth");
    } else if (prefix == QLatin1String("XS")) {
        file = fr3Spxs;
        kind = QStringLiteral("spxs");
    } else if (prefix == QLatin1String("XT")) {
        file = fr3Xsth;
        kind = QStringLiteral("xsth");
    } else {
        return;
    }
    report::Report rep;
    loadDjReport(rep, file);
    setDjPrinPara(rep, djh, kind);
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    // The data set must be open before the preview is shown, and it is closed once showPreview
    // returns.
    openQuerySql(prin, getDjPrinSql(djh, prefix));
    rep.showPreview(this);
    prin.close();
}

// Opens the picker while the user types and keeps the parties whose name, short code or code
// contains the text.
void DossierForm::tkeyKeyUp()
{
    if (!partyQuery().active())
        return;
    picker->show();
    const char* p = kWords[m_party].prefix;
    // The first match becomes the current row, so F5 or the picker's button takes it without a
    // further click.
    filterAnyLike(pickerGrid, {f(p, "name"), f(p, "jm"), f(p, "sn")}, tkey->text().trimmed());
    if (pickerGrid->visibleRowCount() > 0)
        pickerGrid->setCurrentViewRow(0);
}

// Shows the picker without applying the typed text; the filtering happens in tkeyKeyUp. A closed
// supplier list is opened again first, so the picker has rows to show.
void DossierForm::btnSearchClick()
{
    if (m_party == Supplier && !partyQuery().active()) {
        openGhsxx();
        pickerGrid->setDataSet(&partyQuery());
    }
    picker->show();
}

void DossierForm::hidePicker() { picker->hide(); }

// The first Escape only closes the picker and keeps the chosen party; the window closes when the
// picker is already hidden.
void DossierForm::escPressed()
{
    if (picker->isVisible())
        picker->hide();
    else
        reject();
}

// Reads the log of the chosen party again; called on entering the tab and after each add, change
// or delete. Contact rows take the staff name through an inner join, so a row whose u_sn is not in
// jxc_user is not listed.
void DossierForm::reopenLog()
{
    logGrid->setDataSet(nullptr);
    if (m_party == Staff)
        openQuerySql(logQuery(), QStringLiteral("select * from jxc_ywyrz where u_sn=? order by id"), {{QString(), partySn()}});
    else if (m_party == Supplier)
        openQuerySql(logQuery(),
                     QStringLiteral("select a.*,b.u_name from jxc_ghslx a,jxc_user b where a.u_sn=b.u_sn and a.ghs_sn=? "
                                    "order by a.id"),
                     {{QString(), partySn()}});
    else
        openQuerySql(logQuery(),
                     QStringLiteral("select a.*,b.u_name from jxc_khlx a,jxc_user b where a.u_sn=b.u_sn and a.kh_sn=? "
                                    "order by a.id"),
                     {{QString(), partySn()}});
    logGrid->setDataSet(&logQuery());
}

// Fills the second tab. The remark is read from the database each time, so an edit that was not
// saved is replaced when the tab is entered again.
void DossierForm::showLogTab()
{
    const PartyWords& w = kWords[m_party];
    tnote->setPlainText(getSqlValue(QStringLiteral("select %1 from %2 where %3=?")
                                        .arg(QLatin1String(w.note), QLatin1String(w.table), f(w.prefix, "sn")),
                                    {{QString(), partySn()}}));
    reopenLog();
}

void DossierForm::btnSaveNoteClick()
{
    if (!partyChosen())
        return;
    const PartyWords& w = kWords[m_party];
    // For a customer this becomes update jxc_khxx set kh_note=? where kh_sn=?. An emptied box is
    // saved too and so deletes the remark.
    execSql(QStringLiteral("update %1 set %2=? where %3=?").arg(QLatin1String(w.table), QLatin1String(w.note), f(w.prefix, "sn")),
            {{QString(), tnote->toPlainText().trimmed()}, {QString(), partySn()}});
}

void DossierForm::btnLogAddClick()
{
    // The dialog takes the owner of the new row from the selection global, so a party must be
    // chosen first.
    if (!partyChosen())
        return;
    if (m_party == Supplier)
        ui::keptForm(F_Ghslx_Add)->showModal();
    else if (m_party == Customer)
        ui::keptForm(F_Khlx_Add)->showModal();
    else
        ui::keptForm(F_Ywyrz_Add)->showModal();
    // The log is read again whether the dialog saved or was cancelled, as its result is not looked
    // at.
    reopenLog();
}

void DossierForm::btnLogModiClick()
{
    if (!logQuery().active() || logQuery().currentRow() < 0)
        return;
    // The id is noted before the dialog opens because reopenLog runs the query again and loses the
    // position.
    const qint64 id = logQuery().fieldByName(QStringLiteral("id")).asInteger();
    if (m_party == Supplier)
        ui::keptForm(F_Ghslx_Modi)->showModal();
    else if (m_party == Customer)
        ui::keptForm(F_Khlx_Modi)->showModal();
    else
        ui::keptForm(F_Ywyrz_Modi)->showModal();
    reopenLog();
    // Finds the edited entry again by its id, so that the grid can be put back on it rather than
    // on the first row.
    logQuery().locate(QStringLiteral("id"), id);
    refreshKeepingRow(logGrid);
}

void DossierForm::btnLogDelClick()
{
    if (!logQuery().active() || logQuery().currentRow() < 0)
        return;
    const bool staff = m_party == Staff;
    if (!ui::askDestroying(staff ? QStringLiteral("您确定要删除该日志信息吗！") : QStringLiteral("您确定要删除该联系信息吗！")))
        return;
    const QString table = staff ? QStringLiteral("jxc_ywyrz") : m_party == Supplier ? QStringLiteral("jxc_ghslx")
                                                                                      : QStringLiteral("jxc_khlx");
    // Deletes by the id of the current log row, which the question above does not move.
    execSql(QStringLiteral("delete from ") + table + QStringLiteral(" where id=?"),
            {{QString(), logQuery().fieldByName(QStringLiteral("id")).asInteger()}});
    reopenLog();
}

void DossierForm::btnListClick()
{
    // The list window may put another party in the same global. Restoring the code keeps the
    // selection in step with the dossier still on show; otherwise a remark or log entry could go
    // to the wrong party.
    const QString sn = partySn();
    ui::openWindow(m_party == Supplier ? QStringLiteral("TF_Ghsgl") : m_party == Customer ? QStringLiteral("TF_Khgl")
                                                                                          : QStringLiteral("TF_User"));
    (m_party == Supplier ? selGhsSn : m_party == Customer ? selKhSn : selGSn) = sn;
    reopenPartiesAfter();
}

// Only suppliers and customers get here, since the staff button opens a menu instead; so two-way
// choices are enough. The opened window receives the party's name in passValue, and the code is
// restored afterwards as in btnListClick.
void DossierForm::btnStatementClick()
{
    const QString sn = partySn();
    passValue = particular(m_party == Supplier ? QStringLiteral("ghs_name") : QStringLiteral("kh_name"));
    ui::openWindow(m_party == Supplier ? QStringLiteral("TF_WlzwGhs") : QStringLiteral("TF_WlzwKh"));
    (m_party == Supplier ? selGhsSn : selKhSn) = sn;
    reopenPartiesAfter();
}
