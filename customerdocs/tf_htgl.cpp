/*
 * Lists the contracts of one type and date range in a grid and opens the dialogs that add, change,
 * show or delete them. Searches go through btnSearch1Click, which builds the SQL from the filter
 * widgets and reopens the dataset behind list(). The dialogs get their orders through the globals
 * editMode, seleFlag and passValue, so these are set just before showModal. After an add, change
 * or delete the search runs again to bring the grid up to date.
 */
#include "customerdocs/tf_htgl.h"
#include "customerdocs/htgl_post.h"
#include "customerdocs/tf_htgl_chakan.h"
#include "customerdocs/tf_htgl_ftp.h"
#include "customerdocs/tf_htgl_sele.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Htgl* F_Htgl = nullptr;

namespace {
const QString kList = QStringLiteral("Q_GCXshh");
} // namespace

TF_Htgl::TF_Htgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Htgl"));
    setWindowTitle(QStringLiteral("合同管理"));
    resize(980, 600);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto button = [this](QBoxLayout* row, const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button is pressed by Enter; turning this off leaves Enter to
        // the search box.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    auto* add = button(tools, "btnAdd", QStringLiteral("增加"));
    auto* modi = button(tools, "btnModi", QStringLiteral("修改"));
    auto* dele = button(tools, "btnDele", QStringLiteral("删除"));
    auto* view = button(tools, "btnView", QStringLiteral("查看"));
    auto* exportBtn = button(tools, "btnExport", QStringLiteral("导出"));
    auto* ftp = button(tools, "btnFtp", QStringLiteral("FTP参数"));
    auto* exit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("签订日期："), this));
    tdate11 = new ui::DateEdit(this);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(this);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    filters->addWidget(tdate11);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(tdate12);
    filters->addWidget(makePeriodButton(this, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("合同类型："), this));
    comType = new QComboBox(this);
    comType->setObjectName(QStringLiteral("comType"));
    // The order counts: typeIndex and btnSearch1Click read index 1 as customer contracts and
    // anything else as supplier contracts.
    comType->addItems({QStringLiteral("供货商合同"), QStringLiteral("客户合同")});
    filters->addWidget(comType);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("供货商/客户/合同名称或简码："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    filters->addWidget(tkey, 1);
    auto* search = button(filters, "btnSearch1", QStringLiteral("查询(F2)"));
    root->addLayout(filters);

    cxGridView = new ui::DataGrid(this);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns({
        {QStringLiteral("ht_sn"), QStringLiteral("合同编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("ht_name"), QStringLiteral("合同名称")},
        {QStringLiteral("ghs_name"), QStringLiteral("合同单位")},
        {QStringLiteral("ht_rq"), QStringLiteral("签订日期")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("ht_fjname"), QStringLiteral("附件名称")},
        {QStringLiteral("ht_path"), QStringLiteral("文档路径")},
        {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
    });
    // Newest first, as the statement orders them, until the operator sorts by a heading.
    cxGridView->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    root->addWidget(cxGridView, 1);

    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(modi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(dele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(view, &QPushButton::clicked, this, [this] { run([this] { btnViewClick(); }); });
    connect(exportBtn, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(ftp, &QPushButton::clicked, this, [this] { run([this] { btnFtpClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(search, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(tkey, {cxGridView});
    connect(comType, &QComboBox::currentIndexChanged, this, [this] {
        // A type change made while the form is hidden starts no search; formActivate runs the
        // first one itself.
        if (isShowing())
            run([this] { btnSearch1Click(); });
    });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnViewClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

db::DataSet& TF_Htgl::list() const { return DM().Q(kList); }
// The dataset can hold rows while the grid shows none, so both are checked before a button acts on
// the current row.
bool TF_Htgl::hasRows() const { return list().active() && !list().isEmpty() && cxGridView->visibleRowCount() > 0; }
// The result goes into seleFlag, where customer() in the editor compares it with "1".
QString TF_Htgl::typeIndex() const { return comType->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0"); }

void TF_Htgl::formActivate()
{
    const QDate today = QDate::currentDate();
    // The default range runs from the first of this month to today: opened on the 17th, it covers
    // the 1st to the 17th.
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    {
        // Without the blocker, going back from customer to supplier contracts could start a search
        // here, with the old text still in tkey.
        const QSignalBlocker block(comType);
        comType->setCurrentIndex(0);
    }
    tkey->clear();
    btnSearch1Click();
    cxGridView->setColumnVisible(QStringLiteral("gl_djh"), isParaTrue(csHt));
}

bool TF_Htgl::formCloseQuery()
{
    // The grid lets go of the dataset before it closes. The dataset belongs to the data module,
    // not to this form, so it has to be closed here explicitly.
    cxGridView->setDataSet(nullptr);
    list().close();
    return true;
}

void TF_Htgl::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    tdate11->setDate(from);
    tdate12->setDate(to);
    // Setting the dates does not search by itself, so the search is started here once both are in
    // place.
    btnSearch1Click();
}

void TF_Htgl::btnSearch1Click()
{
    const bool kh = comType->currentIndex() == 1;
    const QString t = replaceSqlChars(tkey->text().trimmed());
    // Both statements return the party's name as ghs_name, so one set of grid columns serves
    // either type. The inner joins leave out a contract whose handler or party has no row in its
    // table.
    QString sql = kh ? QStringLiteral("select a.*,b.u_name,c.kh_name as ghs_name from jxc_htgl a inner join jxc_user b on a.u_sn=b.u_sn "
                                      "inner join jxc_khxx c on a.ghs_sn=c.kh_sn where a.ht_type='kh'")
                     : QStringLiteral("select a.*,b.u_name,c.ghs_name from jxc_htgl a inner join jxc_user b on a.u_sn=b.u_sn "
                                      "inner join jxc_ghsxx c on a.ghs_sn=c.ghs_sn where a.ht_type='ghs'");
    // The time is added so that the whole last day counts: a contract stamped 15:30:00 on the end
    // date is still inside the range.
    Params p{{QString(), tdate11->text()}, {QString(), tdate12->text() + QStringLiteral(" 23:59:59")}};
    sql += QStringLiteral(" and a.ht_rq>=?1 and a.ht_rq<=?2");
    if (!t.isEmpty()) {
        const QString side = kh ? QStringLiteral("kh") : QStringLiteral("ghs");
        QStringList cols = {QStringLiteral("a.ht_name"), QStringLiteral("a.ht_jm")};
        // For customers this adds c.kh_name, c.kh_jm and c.kh_sn, for suppliers the same three
        // with ghs.
        for (const char* c : {"name", "jm", "sn"})
            cols << QStringLiteral("c.%1_%2").arg(side, QLatin1String(c));
        // join puts the like test after each column except the last, so the last one gets its test
        // appended separately. All five columns compare with the same ?3, and the brackets keep
        // the "or" chain from escaping the type and date conditions.
        sql += QStringLiteral(" and (") + cols.join(likeContains(QStringLiteral("?3")) + QStringLiteral(" or ")) +
               likeContains(QStringLiteral("?3")) + QStringLiteral(")");
        // The third parameter is added together with the clause that uses it; with an empty search
        // box the statement has just ?1 and ?2.
        p.append({QString(), likeKey(t)});
    }
    sql += QStringLiteral(" order by a.id desc");
    // The grid is detached while the dataset is reopened with a new result, and bound again once
    // the rows are there.
    cxGridView->setDataSet(nullptr);
    openQuerySql(list(), sql, p);
    cxGridView->setDataSet(&list());
}

void TF_Htgl::btnAddClick()
{
    editMode = QStringLiteral("add");
    // The editor reads the type from seleFlag during its whole run, also while saving, so it is
    // cleared after showModal returns. editMode is shared with other dialogs, such as the
    // quotation price one, and must not keep "add" either.
    seleFlag = typeIndex();
    ui::keptForm(F_Htgl_Sele)->showModal();
    seleFlag.clear();
    editMode.clear();
    btnSearch1Click();
}

void TF_Htgl::btnModiClick()
{
    if (!hasRows())
        return;
    editMode = QStringLiteral("modi");
    seleFlag = typeIndex();
    // The code is taken from the current row before the editor opens; the editor loads the
    // contract by it and passes it to modifyContract when saving.
    passValue = list().fieldByName(QStringLiteral("ht_sn")).asString();
    ui::keptForm(F_Htgl_Sele)->showModal();
    seleFlag.clear();
    editMode.clear();
    passValue.clear();
    btnSearch1Click();
}

void TF_Htgl::btnDeleClick()
{
    if (!hasRows())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该合同信息吗！")))
        return;
    // The code is read after the question has been answered with yes, and the search below then
    // reloads the list without relying on the old row position.
    deleteContract(list().fieldByName(QStringLiteral("ht_sn")).asString());
    btnSearch1Click();
}

void TF_Htgl::btnViewClick()
{
    if (!hasRows())
        return;
    // Here seleFlag carries the contract's code, not the type index it carries for the editor.
    seleFlag = list().fieldByName(QStringLiteral("ht_sn")).asString();
    ui::keptForm(F_Htgl_Chakan)->showModal();
    seleFlag.clear();
}

void TF_Htgl::btnExportClick()
{
    if (!hasRows())
        return;
    cxGridView->exportToExcel();
}

void TF_Htgl::btnFtpClick() { ui::keptForm(F_Htgl_Ftp)->showModal(); }
