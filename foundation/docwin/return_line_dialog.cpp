/*
 * Lays out the shared frame of a return's line dialog in two stages. The constructor creates the
 * root layout and fills the grid of goods labels but leaves that grid unattached, so a derived
 * class can still put its own boxes into it. addHistory then attaches the grid and stacks the
 * history tabs and the buttons below it. A derived class has to call addHistory once, because the
 * tabs, both history grids and the buttons exist only after it.
 */
#include "foundation/docwin/return_line_dialog.h"

#include "foundation/datamodule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace docwin {

ReturnLineDialog::ReturnLineDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : ui::BaseForm(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(620, 460);
    m_root = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gsn = label("gsn");
    gname = label("gname");
    dwname = label("dwname");
    ggname = label("ggname");
    colorname = label("colorname");
    gkc = label("gkc");
    gbz = label("gbz");
    const QList<QPair<QString, QLabel*>> labels = {
        {QStringLiteral("商品编号："), gsn},    {QStringLiteral("商品名称："), gname}, {QStringLiteral("单位："), dwname},
        {QStringLiteral("作者："), ggname},     {QStringLiteral("出版商："), colorname},
        {QStringLiteral("当前库存："), gkc},    {QStringLiteral("备注："), gbz}};
    // Two caption and value pairs share a row: i = 5 gives row 2, columns 2 and 3, and the seventh
    // pair stands alone in row 3.
    for (int i = 0; i < labels.size(); ++i) {
        m_grid->addWidget(new QLabel(labels[i].first, this), i / 2, (i % 2) * 2);
        m_grid->addWidget(labels[i].second, i / 2, (i % 2) * 2 + 1);
    }
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void ReturnLineDialog::addHistory(const ReturnHistoryPage& history, const ReturnHistoryPage& quotes)
{
    m_root->addLayout(m_grid);
    historyTabs = new QTabWidget(this);
    auto page = [this](const ReturnHistoryPage& p) {
        auto* g = new ui::DataGrid(historyTabs);
        g->setObjectName(p.objectName);
        g->setColumns(p.columns);
        g->setDataSet(&DM().Q(p.query));
        return g;
    };
    historyGrid = page(history);
    quoteGrid = page(quotes);
    historyTabs->addTab(historyGrid, history.caption);
    historyTabs->addTab(quoteGrid, quotes.caption);
    m_root->addWidget(historyTabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (auto* b : {ok, cancel}) {
        // QDialog would otherwise let Return in one of the boxes press a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

bool ReturnLineDialog::formCloseQuery()
{
    // Both pages sit on shared queries, so these are closed with the dialog; the refresh comes
    // after the close so that the grid reads the closed state.
    for (ui::DataGrid* g : {historyGrid, quoteGrid}) {
        if (db::DataSet* ds = g->dataSet())
            ds->close();
        g->refresh();
    }
    return true;
}

} // namespace docwin
