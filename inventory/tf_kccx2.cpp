/*
 * Looks up goods and their stock by warehouse, class and text, and prints or exports what was
 * found. The filter boxes, F2 and formActivate lead to btnSearchClick, which turns the boxes into
 * arguments for the static searchSql and opens the result in the shared set Q_Kccx0. The grid and
 * the report both read that set, so they show the last search. formActivate has to fill the
 * warehouse box and the class tree before it searches, and activeFlag holds back the box's own
 * search meanwhile.
 */
#include "inventory/tf_kccx2.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "inventory/stockquery_common.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kccx2* F_Kccx2 = nullptr;

namespace {
// The data module hands out the set by name, so the grid, the search and the report work on one
// list.
db::DataSet& qSimpleList() { return DM().Q(QStringLiteral("Q_Kccx0")); }
} // namespace

// Joins the goods to a subquery of their stock; the user's values go into ps, not into the SQL
// text. The inner join leaves out goods without a jxc_kcsp row, even when hideZero is false.
// Whatever the caller had in ps is overwritten.
QString TF_Kccx2::searchSql(const QString& ck, bool hideZero, bool showDisabled, db::Params& ps, const QString& classCode,
                            const QString& text)
{
    // The class is matched by prefix: 01 takes 01 as well as 0102, and an empty classCode leaves
    // '%', which any non-null gc_sn meets.
    ps = {{QStringLiteral("c"), classCode}, {QStringLiteral("key"), likeKey(text)}};
    QString stock;
    if (!ck.isEmpty()) {
        // There is no sum here, so one line per goods relies on jxc_kcsp having one row per goods
        // and warehouse. Only this text names :ck, so the parameter is added only here.
        stock = QStringLiteral("select g_sn,kc_sl as kcsl from jxc_kcsp  where ck_sn=:ck ");
        ps.append({QStringLiteral("ck"), ck});
    } else {
        stock = QStringLiteral("select g_sn,sum(kc_sl) as kcsl from jxc_kcsp group by g_sn");
    }
    // The doubled backslash reaches SQL as a single one, the escape character of each like on the
    // text. The goods number 00000000 is left out whatever the filters.
    QString sql = QStringLiteral("select a.*,b.kcsl from jxc_goods a,(") + stock +
                  QStringLiteral(") b where a.g_sn=b.g_sn and a.g_sn<>'00000000' and a.gc_sn like :c||'%' and "
                                 "(a.g_sn like '%'||:key||'%' escape '\\' or a.g_jm like '%'||:key||'%' escape '\\' or "
                                 "a.g_name like '%'||:key||'%' escape '\\' or a.gg_name like '%'||:key||'%' escape '\\')");
    // Negative stock stays listed. Over all warehouses the sum decides: 5 in one and -5 in another
    // give 0 and hide the goods, though either warehouse alone would list it.
    if (hideZero)
        sql += QStringLiteral(" and b.kcsl<>0");
    // A null g_jy counts as 0, so goods where it was not set are listed too.
    if (!showDisabled)
        sql += QStringLiteral(" and ifnull(a.g_jy,0)=0");
    return sql + QStringLiteral(" order by a.g_sn");
}

TF_Kccx2::TF_Kccx2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx2"));
    setWindowTitle(QStringLiteral("库存查询"));
    resize(960, 600);
    auto* v = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    auto* btnSearch = new QPushButton(QStringLiteral("查询(F2)"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    auto* btnPrint = new QPushButton(QStringLiteral("打印"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    auto* btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnSearch, btnPrint, btnExport, btnExit})
        tools->addWidget(b);
    tools->addStretch();
    v->addLayout(tools);

    const auto filters = stockquery::addStockFilters(this, v);
    comCk = filters.ck;
    tsplb = filters.classBox;
    tkey = filters.key;
    chkZero = filters.hideZero;
    chkJy = filters.showDisabled;

    cxGrid = new ui::DataGrid(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setDataSet(&qSimpleList());
    ui::ColumnSpec name = stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"));
    name.summary = ui::Summary::Count;
    name.label = QStringLiteral("品种合计：");
    name.width = 220;
    ui::ColumnSpec kcsl = stockquery::numColumn(QStringLiteral("kcsl"), QStringLiteral("库存量"), QStringLiteral("0.##"));
    kcsl.numeric = true;
    kcsl.summary = ui::Summary::Sum;
    ui::ColumnSpec sj = stockquery::numColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00"));
    sj.numeric = true;
    cxGrid->setColumns({stockquery::textColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号")), name,
                        stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                        stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者")), kcsl, sj,
                        stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商")),
                        stockquery::textColumn(QStringLiteral("g_bz"), QStringLiteral("备注"))});
    v->addWidget(cxGrid, 1);

    // Selected classes are drawn red and bold.
    const auto panel = stockquery::addClassPanel(this, false, true, [this] { btnClassOkClick(); },
                                                 [this] { btnClassExitClick(); });
    classPanel = panel.frame;
    classTree = panel.tree;

    // Filling comCk in formActivate changes its index, which without this test would start
    // searches on half-set filters. The check boxes need no such guard, as setChecked does not
    // emit clicked.
    const auto again = [this] {
        if (activeFlag != QLatin1String("1"))
            run([this] { btnSearchClick(); });
    };
    connect(comCk, &QComboBox::currentIndexChanged, this, again);
    connect(chkZero, &QCheckBox::clicked, this, again);
    connect(chkJy, &QCheckBox::clicked, this, again);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    cxGrid->setKeyBox(tkey, docwin::kGoodsCodeFields);
    connect(btnPrint, &QPushButton::clicked, this, [this] { run([this] { btnPrintClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    new stockquery::ClickFilter(tsplb, [this] { showClassPanel(); });
    bindKey(Qt::Key_F2, [this] { btnSearchClick(); });
}

void TF_Kccx2::formActivate()
{
    activeFlag = QStringLiteral("1");
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    tsplb->setText(QStringLiteral("所有类别"));
    tkey->clear();
    chkZero->setChecked(false);
    chkJy->setChecked(false);
    classPanel->hide();
    // Has to come before the search, which takes its class from this tree.
    stockquery::reloadClassTree(classTree);
    btnSearchClick();
    activeFlag = QStringLiteral("0");
    cxGrid->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
}

void TF_Kccx2::btnSearchClick()
{
    // Counted before the query runs, so a search that fails counts too.
    ++searchCount;
    // No selection and the code -1 both give an empty ck, which searchSql reads as all warehouses.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    const QString sql = searchSql(ck, chkZero->isChecked(), chkJy->isChecked(), ps,
                                  stockquery::currentClassCode(classTree), replaceSqlChars(tkey->text().trimmed()));
    openQuerySql(qSimpleList(), sql, ps);
    cxGrid->refresh();
}

void TF_Kccx2::showClassPanel()
{
    stockquery::showClassPanel(classPanel, this, tsplb);
}

void TF_Kccx2::btnClassOkClick()
{
    const QTreeWidgetItem* item = classTree->currentItem();
    // Without a current item the panel stays open and no search runs.
    if (!item)
        return;
    tsplb->setText(item->text(0));
    classPanel->hide();
    btnSearchClick();
}

void TF_Kccx2::btnClassExitClick() { classPanel->hide(); }

void TF_Kccx2::btnPrintClick()
{
    // The layout and the setDataSet call below must name the data alike, so both use this
    // variable.
    const QString set = QStringLiteral("Q_Kccx0");
    report::Template t = report::makeListLayout(
        QStringLiteral("库存统计"),
        {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30, QStringLiteral("left"), QString(), false},
         {QStringLiteral("单位"), QStringLiteral("dw_name"), 8, QStringLiteral("left"), QString(), false},
         {QStringLiteral("作者"), QStringLiteral("gg_name"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("出版商"), QStringLiteral("color_name"), 16, QStringLiteral("left"), QString(), false},
         {QStringLiteral("备注"), QStringLiteral("g_bz"), 16, QStringLiteral("left"), QString(), false},
         {QStringLiteral("库存"), QStringLiteral("kcsl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true}},
        set, false, QStringLiteral("商品类别：[splb]    仓库：[ckName]    记录数：[recordCount]"));
    // Rewords the label of the total in the finished layout. Only a text equal to 合计 is changed,
    // so the other texts of the summary band stay as makeListLayout wrote them.
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary)
                for (auto& o : band.objects)
                    if (o.text == QStringLiteral("合计"))
                        o.text = QStringLiteral("数量合计：");
    report::Report rep;
    rep.setTemplate(t);
    // Report variables are plain values here, printed as typed.
    rep.setVariable(QStringLiteral("splb"), tsplb->text().trimmed());
    rep.setVariable(QStringLiteral("ckName"), comCk->currentText());
    // A set that isn't open is printed as 0 records.
    rep.setVariable(QStringLiteral("recordCount"), QString::number(qSimpleList().active() ? qSimpleList().recordCount() : 0));
    rep.setDataSet(set, &qSimpleList());
    rep.showPreview(this);
}

void TF_Kccx2::btnExportClick() { cxGrid->exportToExcel(); }
