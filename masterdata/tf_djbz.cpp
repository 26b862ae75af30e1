/*
 * Offers two sources of remark text for a document: the standing list in jxc_djbz and notes
 * already entered on jxc_jhd rows. formActivate opens both queries and binds the grids, btnOkClick
 * copies the current row of the visible tab into the opener's note box, and done closes and
 * unbinds everything. Adding and editing go through the TF_Djbz_Add dialog, which works on the
 * same djbz() dataset and is told its mode through btnFlag. openFrom must be set before 确定 is
 * pressed, since it alone decides which window receives the text.
 */
#include "masterdata/tf_djbz.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "masterdata/master_queries.h"
#include "masterdata/opener.h"
#include "masterdata/tf_djbz_add.h"
#include "masterdata/user_common.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Djbz* F_Djbz = nullptr;

namespace {

using masterdata::djbz;
db::DataSet& history() { return DM().Q(QStringLiteral("Q_DjbzHistory")); }

// The note box of the document window that opened the picker, or nullptr.
QLineEdit* openerNote()
{
    // Pairs each openFrom tag with the kind of document window to search. The comparison is exact,
    // so "xs" does not catch "xsth": "xsth" passes over the third entry and finds "Xsth". An
    // unknown tag, or a document that is not open, ends in nullptr and no text is written.
    static const struct { const char* tag; const char* kind; } targets[] = {
        {"jh", "Cgjh"}, {"th", "Cgth"}, {"xs", "Spxs"}, {"xsth", "Xsth"}};
    for (const auto& t : targets)
        if (openFrom == QLatin1String(t.tag))
            if (QWidget* doc = documentWindow(QString::fromLatin1(t.kind)))
                return doc->findChild<QLineEdit*>(QStringLiteral("tnote"));
    return nullptr;
}

} // namespace

TF_Djbz::TF_Djbz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Djbz"));
    setWindowTitle(QStringLiteral("单据备注信息设置"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("dj_sn"), QStringLiteral("编号"), {}, true, 80},
                      {QStringLiteral("dj_name"), QStringLiteral("内容"), {}, true, 320}});
    gridHist = new ui::DataGrid(this);
    gridHist->setColumns({{QStringLiteral("j_note"), QStringLiteral("内容"), {}, true, 400}});
    for (ui::DataGrid* g : {grid, gridHist}) {
        showInQueryOrder(g);
        g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    gridHist->view()->verticalHeader()->setVisible(true);   // row numbers
    tabs = new QTabWidget(this);
    tabs->addTab(grid, QStringLiteral("单据常用备注信息"));
    tabs->addTab(gridHist, QStringLiteral("单据备注录入历史"));
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnOkClick(); }); });

    auto* buttons = new QHBoxLayout;
    // The slot is captured by value because the connected lambda outlives this constructor; the
    // layout pointer is only used while the buttons are being built.
    auto button = [this, buttons](const QString& text, void (TF_Djbz::*slot)()) {
        auto* b = new QPushButton(text, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    button(QStringLiteral("新增"), &TF_Djbz::btnAddClick);
    button(QStringLiteral("修改"), &TF_Djbz::btnModiClick);
    button(QStringLiteral("删除"), &TF_Djbz::btnDeleClick);
    buttons->addStretch(1);
    button(QStringLiteral("确定"), &TF_Djbz::btnOkClick);
    auto* btnCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnCancel);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs, 1);
    lay->addLayout(buttons);
    resize(560, 420);
}

// Guards the actions that read the current remark. The active test comes first, so a closed
// dataset is never asked for its rows.
bool TF_Djbz::hasRows() const
{
    return djbz().active() && !djbz().isEmpty() && djbz().currentRow() >= 0;
}

void TF_Djbz::formActivate()
{
    // The tab index matters beyond display: btnOkClick picks dataset and field by it.
    tabs->setCurrentIndex(0);
    openQuerySql(djbz(), QStringLiteral("select * from jxc_djbz order by id"));
    openQuerySql(history(), QStringLiteral("select j_note from jxc_jhd where j_note<>'' order by id limit 10"));
    grid->setDataSet(&djbz());
    grid->refresh();
    gridHist->setDataSet(&history());
    gridHist->refresh();
}

// accept, reject and Esc all pass through here, so the datasets are closed however the dialog
// ends.
void TF_Djbz::done(int r)
{
    djbz().close();
    history().close();
    grid->setDataSet(nullptr);
    gridHist->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Djbz::btnAddClick()
{
    TF_Djbz_Add* d = ui::keptForm(F_Djbz_Add);
    // The flag has to be set before showModal, as the dialog reads it both when it fills its field
    // and when it saves.
    d->btnFlag = QStringLiteral("1");
    d->showModal();
    refreshKeepingRow(grid);
}

void TF_Djbz::btnModiClick()
{
    if (!hasRows())
        return;
    TF_Djbz_Add* d = ui::keptForm(F_Djbz_Add);
    d->btnFlag = QStringLiteral("2");
    d->showModal();
    refreshKeepingRow(grid);
}

void TF_Djbz::btnDeleClick()
{
    if (!hasRows())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前备注信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_djbz where id=?"), {{QString(), djbz().fieldByName(QStringLiteral("id")).asInteger()}});
    // Drops the deleted row from the dataset before the grid is redrawn.
    djbz().requery();
    refreshKeepingRow(grid);
}

void TF_Djbz::btnOkClick()
{
    db::DataSet& q = tabs->currentIndex() == 0 ? djbz() : history();
    // Must switch together with q: the history query selects j_note alone and has no dj_name.
    const char* field = tabs->currentIndex() == 0 ? "dj_name" : "j_note";
    // with nothing chosen the note the operator already typed stays
    if (q.active() && !q.isEmpty() && q.currentRow() >= 0)
        if (QLineEdit* note = openerNote())
            note->setText(q.fieldByName(QString::fromLatin1(field)).asString());
    // Comes after the copying because accept leads to done, which closes both datasets. With no
    // row chosen the dialog still closes.
    accept();
}
