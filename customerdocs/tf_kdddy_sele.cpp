/*
 * Edits one waybill, new or stored, and saves or prints it. On activation it reads the globals
 * editMode, selGSn and passValue, loads the customers and past receivers, and then fills the
 * fields from a stored waybill, from a sales slip or with defaults. m_id decides what a save does:
 * 0 inserts, anything above 0 updates that waybill. The save and print buttons both go through
 * save(), and printing then reads the stored row back for the report. Two panels, past receivers
 * and customers, can fill the receiver fields, and while one is open F5 and Esc act on it instead
 * of on the window.
 */
#include "customerdocs/tf_kdddy_sele.h"
#include "customerdocs/kdd_post.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kdddy_Sele* F_Kdddy_Sele = nullptr;

namespace {

// Q_Zmhz holds the customers for gridKh and Q_Khsj the past receivers for gridHistory. Both are
// opened in formActivate and closed in formCloseQuery.
const QString kZmhz = QStringLiteral("Q_Zmhz");
const QString kKhsj = QStringLiteral("Q_Khsj");
// comKdgsChange recognises this entry by its text, so the list and the comparison must use the
// same constant.
const QString kNewCompany = QStringLiteral("增加新公司.....");

using dmq::p;
using dmq::q;

// Always two decimals, for weights as well as freight: 0 gives "0.00" and 12.5 gives "12.50".
QString money(double v) { return QString::number(v, 'f', 2); }

// A weight or freight box: a number not below zero; false for anything else.
bool readAmount(const QLineEdit* e, double& out)
{
    const QString t = e->text().trimmed();
    // A blank box counts as 0 and is accepted. Otherwise "1.5" gives 1.5, while "abc" and "-2" are
    // refused; out means something only when the result is true.
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok && out >= 0;
}

// Narrows the rows already loaded, without a new query. A row stays when at least one of the named
// fields contains the typed text, in either case: "138" keeps each row with 138 anywhere in a
// phone number.
void filterRows(ui::DataGrid* grid, const QStringList& fields, const QString& typed)
{
    db::DataSet* ds = grid->dataSet();
    const QString text = typed.trimmed();
    // Blank text removes the filter, which brings all rows back.
    if (!ds || !ds->active() || text.isEmpty()) {
        grid->setRowFilter(nullptr);
        return;
    }
    // Field positions are looked up once here and not for each row. The test for c >= 0 below
    // passes over a field the dataset does not have.
    QList<int> cols;
    for (const QString& f : fields)
        cols << ds->fieldIndex(f);
    // The filter keeps its own copy of the columns and the text but only a pointer to the dataset,
    // so it relies on that dataset staying alive while the filter is set.
    grid->setRowFilter([ds, cols, text](int row) {
        for (int c : cols)
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

// The focused row of a panel's grid (the first shown when none is focused) made current.
bool pickRow(ui::DataGrid* grid)
{
    db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->active() || grid->visibleRowCount() == 0)
        return false;
    int v = grid->view()->currentIndex().row();
    if (v < 0)
        v = 0;
    // Sorting and filtering make grid rows differ from dataset rows, hence the translation. Record
    // numbers start at 1 and source rows at 0: a focused row with source row 4 becomes record 5.
    ds->setRecNo(grid->sourceRow(v) + 1);
    return true;
}

} // namespace

// Only builds and wires the widgets; the data and the starting values come from formActivate each
// time the window is opened.
TF_Kdddy_Sele::TF_Kdddy_Sele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kdddy_Sele"));
    setWindowTitle(QStringLiteral("快递单信息设置"));
    resize(900, 620);
    auto* root = new QVBoxLayout(this);
    // The object names repeat the column names of jxc_kdd. The length limit holds for setText as
    // well as for typing, so a longer value filled in from a customer or a slip is cut to it.
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("快递公司："), this), 0, 0);
    comKdgs = new ui::ComboBoxSn(this);
    comKdgs->setObjectName(QStringLiteral("comKdgs"));
    top->addWidget(comKdgs, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("快递单号："), this), 0, 2);
    kd_dh = edit("kd_dh", 32);
    top->addWidget(kd_dh, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("日期："), this), 0, 4);
    kd_rq = new ui::DateEdit(this);
    kd_rq->setObjectName(QStringLiteral("kd_rq"));
    top->addWidget(kd_rq, 0, 5);
    top->addWidget(new QLabel(QStringLiteral("重量："), this), 1, 0);
    kd_zl = edit("kd_zl", 9);
    top->addWidget(kd_zl, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("运费："), this), 1, 2);
    kd_je = edit("kd_je", 9);
    top->addWidget(kd_je, 1, 3);
    for (QLineEdit* e : {kd_zl, kd_je})
        ui::takeAmounts(e, -ui::kMaxAmount);
    root->addLayout(top);

    auto* blocks = new QHBoxLayout;
    auto* sender = new QGroupBox(QStringLiteral("寄件人信息"), this);
    auto* sg = new QGridLayout(sender);
    auto row = [this](QGridLayout* g, int r, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), r, 0);
        g->addWidget(w, r, 1);
    };
    kd_jjr = edit("kd_jjr", 32);
    kd_src = edit("kd_src", 32);
    kd_dwmc = edit("kd_dwmc", 64);
    kd_address = edit("kd_address", 200);
    kd_tele = edit("kd_tele", 32);
    kd_mobile = edit("kd_mobile", 32);
    kd_zip = edit("kd_zip", 6);
    row(sg, 0, QStringLiteral("寄件人*："), kd_jjr);
    row(sg, 1, QStringLiteral("始发地："), kd_src);
    row(sg, 2, QStringLiteral("单位名称："), kd_dwmc);
    row(sg, 3, QStringLiteral("寄件地址*："), kd_address);
    row(sg, 4, QStringLiteral("联系电话*："), kd_tele);
    row(sg, 5, QStringLiteral("手机号码："), kd_mobile);
    row(sg, 6, QStringLiteral("寄件邮编："), kd_zip);
    sg->setRowStretch(8, 1);
    blocks->addWidget(sender, 1);

    auto* receiver = new QGroupBox(QStringLiteral("收件人信息"), this);
    auto* rg = new QGridLayout(receiver);
    kd_sjr = edit("kd_sjr", 32);
    // The first receiver row is laid out by hand because it holds the ▼ button beside the field,
    // which the row helper cannot do.
    auto* sjrRow = new QHBoxLayout;
    sjrRow->addWidget(kd_sjr);
    auto* btnHistory = new QToolButton(this);
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    btnHistory->setText(QStringLiteral("▼"));
    sjrRow->addWidget(btnHistory);
    rg->addWidget(new QLabel(QStringLiteral("收件人*："), this), 0, 0);
    rg->addLayout(sjrRow, 0, 1);
    kd_dest = edit("kd_dest", 32);
    kd_dwmc2 = edit("kd_dwmc2", 64);
    kd_address2 = edit("kd_address2", 200);
    kd_tele2 = edit("kd_tele2", 32);
    kd_mobile2 = edit("kd_mobile2", 32);
    kd_zip2 = edit("kd_zip2", 6);
    row(rg, 1, QStringLiteral("目的地："), kd_dest);
    row(rg, 2, QStringLiteral("单位名称："), kd_dwmc2);
    row(rg, 3, QStringLiteral("收件地址*："), kd_address2);
    row(rg, 4, QStringLiteral("联系电话*："), kd_tele2);
    row(rg, 5, QStringLiteral("手机号码："), kd_mobile2);
    row(rg, 6, QStringLiteral("收件邮编："), kd_zip2);
    auto* btnKh = new QPushButton(QStringLiteral("选择客户作为收件人"), this);
    btnKh->setObjectName(QStringLiteral("btnKh"));
    btnKh->setAutoDefault(false);
    rg->addWidget(btnKh, 7, 1);
    rg->setRowStretch(8, 1);
    blocks->addWidget(receiver, 1);
    root->addLayout(blocks);

    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("备注："), this));
    kd_note = edit("kd_note", 200);
    noteRow->addWidget(kd_note, 1);
    root->addLayout(noteRow);

    // The receiver history and the customers lie under the fields while shown.
    panelHistory = new QFrame(this);
    panelHistory->setObjectName(QStringLiteral("panelHistory"));
    panelHistory->setFrameShape(QFrame::StyledPanel);
    auto* hl = new QVBoxLayout(panelHistory);
    gridHistory = new ui::DataGrid(panelHistory);
    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    gridHistory->setColumns({{QStringLiteral("kd_sjr"), QStringLiteral("收件人")},
                             {QStringLiteral("kd_dwmc2"), QStringLiteral("单位名称"), QString(), true, 160},
                             {QStringLiteral("kd_tele2"), QStringLiteral("联系电话")},
                             {QStringLiteral("kd_mobile2"), QStringLiteral("手机")},
                             {QStringLiteral("kd_address2"), QStringLiteral("收件地址"), QString(), true, 220}});
    // No sort column, so the order of the query is kept.
    gridHistory->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    hl->addWidget(gridHistory);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    auto* btnHistoryOK = new QPushButton(QStringLiteral("确定(F5)"), panelHistory);
    auto* btnHistoryExit = new QPushButton(QStringLiteral("退出(Esc)"), panelHistory);
    hb->addWidget(btnHistoryOK);
    hb->addWidget(btnHistoryExit);
    hl->addLayout(hb);
    panelHistory->setMinimumHeight(180);
    root->addWidget(panelHistory);

    panelKh = new QFrame(this);
    panelKh->setObjectName(QStringLiteral("panelKh"));
    panelKh->setFrameShape(QFrame::StyledPanel);
    auto* kl = new QVBoxLayout(panelKh);
    auto* kr = new QHBoxLayout;
    kr->addWidget(new QLabel(QStringLiteral("查找客户(F2)："), panelKh));
    tkey = new QLineEdit(panelKh);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    ui::installCharFilter(tkey);
    kr->addWidget(tkey, 1);
    auto* btnKhOK = new QPushButton(QStringLiteral("确定(F5)"), panelKh);
    auto* btnKhExit = new QPushButton(QStringLiteral("退出(Esc)"), panelKh);
    kr->addWidget(btnKhOK);
    kr->addWidget(btnKhExit);
    kl->addLayout(kr);
    gridKh = new ui::DataGrid(panelKh);
    gridKh->setObjectName(QStringLiteral("gridKh"));
    gridKh->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称"), QString(), true, 180},
                        {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                        {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                        {QStringLiteral("kh_address"), QStringLiteral("联系地址"), QString(), true, 200},
                        {QStringLiteral("z_name"), QStringLiteral("所属地区")}});
    gridKh->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    kl->addWidget(gridKh);
    panelKh->setMinimumHeight(200);
    root->addWidget(panelKh);

    auto* buttons = new QHBoxLayout;
    chkPrintSetup = new QCheckBox(QStringLiteral("显示打印设置"), this);
    chkPrintSetup->setObjectName(QStringLiteral("chkPrintSetup"));
    buttons->addWidget(chkPrintSetup);
    buttons->addStretch();
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnPrin = new QPushButton(QStringLiteral("打印"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    // In a dialog Enter presses an auto-default button; switching that off keeps Enter in a field
    // from saving, printing or closing by accident.
    for (QPushButton* b : {btnSave, btnPrin, btnExit, btnHistoryOK, btnHistoryExit, btnKhOK, btnKhExit})
        b->setAutoDefault(false);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnPrin);
    buttons->addWidget(btnExit);
    root->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btnPrinClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnHistory, &QToolButton::clicked, this, [this] { btnHistoryClick(); });
    connect(btnHistoryOK, &QPushButton::clicked, this, [this] { btnHistoryOKClick(); });
    connect(btnHistoryExit, &QPushButton::clicked, this, [this] { btnHistoryExitClick(); });
    connect(gridHistory, &ui::DataGrid::rowDoubleClicked, this, [this] { btnHistoryOKClick(); });
    // textEdited reports typing only, so filling the field with setText from a waybill, a customer
    // or a past receiver does not narrow the history list.
    connect(kd_sjr, &QLineEdit::textEdited, this, [this] { kd_sjrKeyUp(); });
    connect(btnKh, &QPushButton::clicked, this, [this] { btnKhClick(); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    ui::setSearchBox(tkey, [this] { tkeyChange(); });
    lists::searchLandsOnCode(tkey, {gridKh});
    connect(btnKhOK, &QPushButton::clicked, this, [this] { btnKhOKClick(); });
    connect(btnKhExit, &QPushButton::clicked, this, [this] { btnKhExitClick(); });
    connect(gridKh, &ui::DataGrid::rowDoubleClicked, this, [this] { btnKhOKClick(); });
    // Only a choice made while the window is in use may lead to the company window; m_loading
    // shuts out the index changes formActivate makes itself.
    connect(comKdgs, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading && isShowing())
            run([this] { comKdgsChange(); });
    });
    // The open panel takes the key first, so F5 confirms a picked receiver and does not save a
    // half-filled waybill. isHidden is asked because it tells whether the panel itself was hidden,
    // whatever the state of the window around it.
    bindKey(Qt::Key_F5, [this] {
        if (!panelHistory->isHidden())
            btnHistoryOKClick();
        else if (!panelKh->isHidden())
            btnKhOKClick();
        else
            btnSaveClick();
    });
    // The search box sits inside the customer panel, so the key has no effect while that panel is
    // hidden.
    bindKey(Qt::Key_F2, [this] {
        if (!panelKh->isHidden())
            tkey->setFocus();
    });
    // Esc steps back one level: first it closes an open panel, and only with none open does it
    // close the window.
    bindKey(Qt::Key_Escape, [this] {
        if (!panelHistory->isHidden())
            btnHistoryExitClick();
        else if (!panelKh->isHidden())
            btnKhExitClick();
        else
            close();
    });
}

void TF_Kdddy_Sele::fillCompanies()
{
    // Signals are blocked because comKdgsChange also calls this while the window is in use, when
    // m_loading is false; filling the list would otherwise enter comKdgsChange again.
    const QSignalBlocker block(comKdgs);
    fillCxComboBoxSnWhere(*comKdgs, QStringLiteral("jxc_kdgs"), QStringLiteral("kg_name"), kNewCompany,
                          QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("kg_sn"));
}

// Order matters here: the grids are detached before their datasets are reopened, and the company
// list is filled before fillFrom, which has to find the waybill's company in it.
void TF_Kdddy_Sele::formActivate()
{
    m_loading = true;
    panelHistory->hide();
    panelKh->hide();
    gridKh->setDataSet(nullptr);
    gridHistory->setDataSet(nullptr);
    // Customers with kh_forbid set are left out, and so is a customer whose type has no row in
    // jxc_khtype.
    openQuerySql(q(kZmhz), QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b "
                                          "where a.kt_sn=b.kt_sn and a.kh_forbid=0 order by a.id"));
    // Distinct covers all seven receiver columns, so a person with two phone numbers appears
    // twice. At most 100 combinations are loaded, in descending order of the receiver's name.
    openQuerySql(q(kKhsj), QStringLiteral("select distinct kd_sjr,kd_dest,kd_dwmc2,kd_address2,kd_tele2,kd_mobile2,kd_zip2 "
                                          "from jxc_kdd order by kd_sjr desc limit 100"));
    gridKh->setDataSet(&q(kZmhz));
    gridHistory->setDataSet(&q(kKhsj));
    fillCompanies();
    // Forgets the waybill of the previous opening; without this, saving a new waybill would
    // overwrite that one.
    m_id = 0;
    if (editMode == QLatin1String("kdddy_modi")) {
        fillFrom(selGSn.toLongLong());
    } else {
        // The list also holds the entry for adding a company, so a count of 1 means there is no
        // company yet. Nothing is selected then, and save() asks for one.
        comKdgs->setCurrentIndex(comKdgs->count() > 1 ? 0 : -1);
        kd_dh->clear();
        kd_note->clear();
        kd_zl->setText(money(0));
        kd_je->setText(money(0));
        kd_rq->setDate(QDate::currentDate());
        // The sender is the shop; who sends, from where and the postcode stay as last typed.
        kd_dwmc->setText(companyName);
        kd_address->setText(companyAddress);
        kd_tele->setText(companyTele);
        kd_mobile->setText(companyTele);
        for (QLineEdit* e : {kd_sjr, kd_dest, kd_dwmc2, kd_address2, kd_tele2, kd_mobile2, kd_zip2})
            e->clear();
        // One sales slip has one waybill: opened again for the slip, it is that waybill.
        if (const qint64 id = kdd::waybillOfSlip(passValue)) {
            fillFrom(id);
            selGSn = QString::number(id);
            editMode = QStringLiteral("kdddy_modi");
        } else if (!passValue.isEmpty()) {
            // For a slip without a waybill, the freight and the receiver are proposed from the
            // slip and its customer: an ls_yf of 15 puts "15.00" in the freight box. When the join
            // finds nothing, the cleared fields and the 0.00 stay.
            db::DataSet s(&ADOConn());
            s.setSql(QStringLiteral("select a.*,b.kh_name,b.kh_address,b.kh_tele,b.kh_lxr,b.z_name from jxc_lsxsd a,"
                                    "jxc_khxx b where a.kh_sn=b.kh_sn and a.gl_djh=?1"));
            s.addParam(passValue);
            s.open();
            if (!s.isEmpty()) {
                auto f = [&s](const char* n) { return s.fieldByName(QString::fromLatin1(n)).asString(); };
                kd_je->setText(money(s.fieldByName(QStringLiteral("ls_yf")).asFloat()));
                fillReceiverFromCustomer(f("kh_lxr"), f("z_name"), f("kh_name"), f("kh_address"), f("kh_tele"));
            }
        }
    }
    m_loading = false;
}

// Copies a stored waybill into the fields. If it cannot be read, the fields and m_id are left
// untouched.
void TF_Kdddy_Sele::fillFrom(qint64 id)
{
    kdd::Waybill w;
    if (!kdd::readWaybill(id, w))
        return;
    // Set only after a successful read; from here on save() updates this waybill instead of
    // inserting one.
    m_id = id;
    // A company that is no longer in the list leaves the box unselected, so save() insists on a
    // new choice and no wrong company is shown.
    if (!comKdgs->selectSn(w.kgSn))
        comKdgs->setCurrentIndex(-1);
    kd_dh->setText(w.dh);
    // A stored date the edit does not accept is replaced by today's.
    if (!kd_rq->setText(w.rq))
        kd_rq->setDate(QDate::currentDate());
    kd_zl->setText(money(w.zl));
    kd_je->setText(money(w.je));
    kd_note->setText(w.note);
    const QList<QPair<QLineEdit*, QString>> texts = {
        {kd_jjr, w.jjr},     {kd_src, w.src},       {kd_dwmc, w.dwmc},     {kd_address, w.address},
        {kd_tele, w.tele},   {kd_mobile, w.mobile}, {kd_zip, w.zip},       {kd_sjr, w.sjr},
        {kd_dest, w.dest},   {kd_dwmc2, w.dwmc2},   {kd_address2, w.address2}, {kd_tele2, w.tele2},
        {kd_mobile2, w.mobile2}, {kd_zip2, w.zip2}};
    for (const auto& [e, t] : texts)
        e->setText(t);
}

// Shared by the sales slip and the customer panel. A customer brings a single phone number, which
// goes into both phone fields, and no postcode, so the old one is cleared because it would belong
// to another receiver.
void TF_Kdddy_Sele::fillReceiverFromCustomer(const QString& lxr, const QString& zone, const QString& name,
                                             const QString& address, const QString& tele)
{
    kd_sjr->setText(lxr);
    kd_dest->setText(zone);
    kd_dwmc2->setText(name);
    kd_address2->setText(address);
    kd_tele2->setText(tele);
    kd_mobile2->setText(tele);
    kd_zip2->clear();
}

// Detaches the grids before closing the datasets they show.
bool TF_Kdddy_Sele::formCloseQuery()
{
    gridKh->setDataSet(nullptr);
    gridHistory->setDataSet(nullptr);
    q(kKhsj).close();
    q(kZmhz).close();
    return true;
}

// --- panels -------------------------------------------------------------------------

void TF_Kdddy_Sele::btnHistoryClick()
{
    // At most one panel is open at a time; btnKhClick does the same the other way round.
    panelKh->hide();
    panelHistory->show();
}

// Runs on each keystroke even while the panel is hidden, so the list is already narrowed to the
// typed name when ▼ opens it.
void TF_Kdddy_Sele::kd_sjrKeyUp()
{
    filterRows(gridHistory,
               {QStringLiteral("kd_sjr"), QStringLiteral("kd_dwmc2"), QStringLiteral("kd_tele2"), QStringLiteral("kd_mobile2"),
                QStringLiteral("kd_address2")},
               kd_sjr->text());
}

void TF_Kdddy_Sele::btnHistoryOKClick()
{
    // The panel closes whether or not a row can be picked; with none, the receiver fields stay as
    // typed.
    panelHistory->hide();
    if (!pickRow(gridHistory))
        return;
    // pickRow has just made the chosen row current, and the reads below depend on that. All seven
    // receiver fields are replaced, including those that are blank in the history.
    db::DataSet& h = q(kKhsj);
    auto f = [&h](const char* n) { return h.fieldByName(QString::fromLatin1(n)).asString(); };
    kd_sjr->setText(f("kd_sjr"));
    kd_dest->setText(f("kd_dest"));
    kd_dwmc2->setText(f("kd_dwmc2"));
    kd_address2->setText(f("kd_address2"));
    kd_tele2->setText(f("kd_tele2"));
    kd_mobile2->setText(f("kd_mobile2"));
    kd_zip2->setText(f("kd_zip2"));
}

void TF_Kdddy_Sele::btnHistoryExitClick() { panelHistory->hide(); }

void TF_Kdddy_Sele::btnKhClick()
{
    panelHistory->hide();
    panelKh->show();
    tkey->setFocus();
}

void TF_Kdddy_Sele::tkeyChange()
{
    // kh_jm and kh_sn are searched although the grid has no column for them: filterRows looks at
    // the dataset, which holds the whole customer row.
    filterRows(gridKh,
               {QStringLiteral("kh_name"), QStringLiteral("kh_jm"), QStringLiteral("kh_sn"), QStringLiteral("kh_tele"),
                QStringLiteral("kh_lxr"), QStringLiteral("kh_address")},
               tkey->text());
}

void TF_Kdddy_Sele::btnKhOKClick()
{
    panelKh->hide();
    if (!pickRow(gridKh))
        return;
    // Reads the record pickRow made current, so it must come after it.
    db::DataSet& c = q(kZmhz);
    auto f = [&c](const char* n) { return c.fieldByName(QString::fromLatin1(n)).asString(); };
    fillReceiverFromCustomer(f("kh_lxr"), f("z_name"), f("kh_name"), f("kh_address"), f("kh_tele"));
}

void TF_Kdddy_Sele::btnKhExitClick() { panelKh->hide(); }

// Choosing the entry for a new company opens the express-company window; any other choice needs no
// action here.
void TF_Kdddy_Sele::comKdgsChange()
{
    if (comKdgs->currentText() != kNewCompany)
        return;
    {
        // The emptied list serves as a marker: if it is still empty when the company window
        // returns, nothing was confirmed there. The block ends before that window opens, so it
        // covers only the clearing.
        const QSignalBlocker block(comKdgs);
        comKdgs->clear();
    }
    // The express-company window refills this combo with its choice when it confirms.
    ui::openWindow(QStringLiteral("TF_Kdgs"));
    // Nothing was confirmed, so the list is rebuilt and left without a selection; otherwise the
    // entry for a new company could remain chosen.
    if (comKdgs->count() == 0) {
        fillCompanies();
        const QSignalBlocker block(comKdgs);
        comKdgs->setCurrentIndex(-1);
    }
}

// --- save and print -------------------------------------------------------------------

QString TF_Kdddy_Sele::missingField() const
{
    // The order of this table is the order of the complaints, since only the first empty field is
    // reported. Spaces alone count as empty. The waybill number is not required, and save() checks
    // the company and the amounts itself.
    const QList<QPair<QLineEdit*, const char*>> required = {
        {kd_jjr, "寄件人必须填写！"},         {kd_address, "寄件地址必须填写！"},
        {kd_tele, "寄件人联系电话必须填写！"}, {kd_sjr, "收件人必须填写！"},
        {kd_address2, "收件人联系地址必须填写！"}, {kd_tele2, "收件人联系电话必须填写！"}};
    for (const auto& [e, text] : required)
        if (e->text().trimmed().isEmpty())
            return QString::fromUtf8(text);
    return {};
}

// All checks come before the first write, so a false result means a message was shown and nothing
// was stored. After a true result m_id is the id of the stored waybill.
bool TF_Kdddy_Sele::save()
{
    const QString missing = missingField();
    if (!missing.isEmpty()) {
        ui::showMsg(missing);
        return false;
    }
    const QString kgSn = comKdgs->currentIndex() >= 0 ? comKdgs->currentSn() : QString();
    // Refuses an unselected box as well as an entry that carries no real company code.
    if (kgSn.isEmpty() || kgSn == QLatin1String("-1")) {
        ui::showMsg(QStringLiteral("请选择快递公司！"));
        return false;
    }
    kdd::Waybill w;
    // On success the number goes straight into the waybill; the freight below is handled the same
    // way.
    if (!readAmount(kd_zl, w.zl)) {
        ui::showMsg(QStringLiteral("重量必须是不小于0的数字，重新输入！"));
        return false;
    }
    if (!readAmount(kd_je, w.je)) {
        ui::showMsg(QStringLiteral("运费必须是不小于0的数字，重新输入！"));
        return false;
    }
    w.kgSn = kgSn;
    w.dh = kd_dh->text();
    w.rq = kd_rq->text();
    w.note = kd_note->text();
    w.jjr = kd_jjr->text();
    w.src = kd_src->text();
    w.dwmc = kd_dwmc->text();
    w.address = kd_address->text();
    w.tele = kd_tele->text();
    w.mobile = kd_mobile->text();
    w.zip = kd_zip->text();
    w.sjr = kd_sjr->text();
    w.dest = kd_dest->text();
    w.dwmc2 = kd_dwmc2->text();
    w.address2 = kd_address2->text();
    w.tele2 = kd_tele2->text();
    w.mobile2 = kd_mobile2->text();
    w.zip2 = kd_zip2->text();
    // A new waybill starts with m_id 0. If addWaybill returns 57, m_id becomes 57 and the next
    // save takes the modify branch, so pressing save or print again does not add a second waybill.
    // passValue goes along on insertion to name the sales slip, and is empty when there is none.
    if (m_id > 0) {
        kdd::modifyWaybill(m_id, w);
    } else {
        m_id = kdd::addWaybill(w, passValue);
        // Saved once: a second save or the print works on this waybill.
        selGSn = QString::number(m_id);
        editMode = QStringLiteral("kdddy_modi");
    }
    return true;
}

bool TF_Kdddy_Sele::btnSaveClick()
{
    // A refused save keeps the window open with everything as typed.
    if (!save())
        return false;
    accept();
    return true;
}

bool TF_Kdddy_Sele::btnPrinClick()
{
    // An empty required field ends the print at this point, before save() is reached.
    if (!missingField().isEmpty())
        return false;
    // Saving comes first because the report reads the waybill from the table and not from the
    // fields.
    if (!save())
        return false;
    // Exactly this waybill: the template prints the first row of its data set.
    report::Report rep;
    // save() has already refused a missing company, so the code is a real one here: "03" loads
    // kd03.fr3.
    loadDjReport(rep, QStringLiteral("kd") + comKdgs->currentSn() + QStringLiteral(".fr3"));
    openQuerySql(q(QStringLiteral("Q_GoodsPrin")),
                 QStringLiteral("select a.*,b.kg_name from jxc_kdd a,jxc_kdgs b where a.kg_sn=b.kg_sn and a.id=?1"), {p(m_id)});
    // The state of the print-setup box is handed to the print, and the result decides below
    // whether the window closes.
    const bool printed = rep.printSaved(chkPrintSetup->isChecked(), this);
    // The shared print dataset is closed on both outcomes, before the window can close.
    q(QStringLiteral("Q_GoodsPrin")).close();
    // The waybill is saved either way. The window closes as done only when the form
    // went to the printer; otherwise it stays on this waybill to print again.
    if (printed)
        accept();
    return printed;
}
