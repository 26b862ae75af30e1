/*
 * Asks for a supplier, a warehouse and a stock level and opens the matching goods in Q_Kccx1.
 * Typing in tGhs or pressing its button opens a panel whose rows are narrowed in memory; taking a
 * row puts the supplier's name into tGhs and its number into selGhsSn. btnOkClick then gets the
 * query from TF_Kccx::findSql, opens it and closes the dialog. formActivate has to load the
 * suppliers first, as the panel only filters what is there.
 */
#include "inventory/tf_kccx_cx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "inventory/stockquery_common.h"
#include "inventory/tf_kccx.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

TF_Kccx_Cx* F_Kccx_Cx = nullptr;

namespace {
db::DataSet& qGhs() { return DM().Q(QStringLiteral("Q_Ghsxx")); }
}

TF_Kccx_Cx::TF_Kccx_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Cx"));
    setWindowTitle(QStringLiteral("查找"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("查询此供货商所供商品的供货情况"), this));
    auto* g = new QGridLayout;
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    tGhs = new QLineEdit(this);
    tGhs->setObjectName(QStringLiteral("tGhs"));
    ui::installCharFilter(tGhs);
    auto* btnGhs = new QPushButton(QStringLiteral("..."), this);
    btnGhs->setObjectName(QStringLiteral("btnGhs"));
    comOp = new QComboBox(this);
    comOp->setObjectName(QStringLiteral("comOp"));
    // comOp isn't editable, so findSql receives one of these five texts, the empty one if nothing
    // is chosen.
    comOp->addItems({QString(), QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")});
    eSl = new QSpinBox(this);
    eSl->setObjectName(QStringLiteral("eSl"));
    // Negative levels are allowed, so a search such as <= -1 can be entered.
    eSl->setRange(-999999999, 999999999);
    g->addWidget(new QLabel(QStringLiteral("仓库名称"), this), 0, 0);
    g->addWidget(comCk, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("供货商"), this), 1, 0);
    g->addWidget(tGhs, 1, 1);
    g->addWidget(btnGhs, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("库存量"), this), 2, 0);
    auto* opRow = new QHBoxLayout;
    opRow->addWidget(comOp);
    opRow->addWidget(eSl, 1);
    g->addLayout(opRow, 2, 1, 1, 2);
    v->addLayout(g);

    ghsPanel = new QFrame(this);
    ghsPanel->setObjectName(QStringLiteral("ghsPanel"));
    ghsPanel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(ghsPanel);
    ghsGrid = new ui::DataGrid(ghsPanel);
    ghsGrid->setObjectName(QStringLiteral("ghsGrid"));
    ghsGrid->setDataSet(&qGhs());
    ghsGrid->setColumns({stockquery::textColumn(QStringLiteral("ghs_sn"), QStringLiteral("编号")),
                         stockquery::textColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称")),
                         stockquery::textColumn(QStringLiteral("ghs_jm"), QStringLiteral("简码"))});
    pl->addWidget(ghsGrid);
    auto* pb = new QHBoxLayout;
    auto* btnGhsOk = new QPushButton(QStringLiteral("确定"), ghsPanel);
    auto* btnGhsExit = new QPushButton(QStringLiteral("退出"), ghsPanel);
    pb->addStretch();
    pb->addWidget(btnGhsOk);
    pb->addWidget(btnGhsExit);
    pl->addLayout(pb);
    v->addWidget(ghsPanel, 1);
    // Hidden explicitly, or showing the dialog would show its child panel too.
    ghsPanel->hide();

    auto* buttons = new QHBoxLayout;
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for the user's typing only. With textChanged, the clear in formActivate and
    // the setText in btnGhsOkClick would open the panel again.
    connect(tGhs, &QLineEdit::textEdited, this, [this] { tGhsChanged(); });
    connect(btnGhs, &QPushButton::clicked, this, [this] { tGhsChanged(); });
    connect(btnGhsOk, &QPushButton::clicked, this, [this] { btnGhsOkClick(); });
    connect(btnGhsExit, &QPushButton::clicked, this, [this] { btnGhsExitClick(); });
    connect(ghsGrid, &ui::DataGrid::rowDoubleClicked, this, [this] { btnGhsOkClick(); });
    // While the supplier panel is shown F5 takes its highlighted row, as its 确定 and a
    // double-click do; otherwise it is the dialog's 确定(F5).
    bindKey(Qt::Key_F5, [this] {
        if (!ghsPanel->isHidden())
            btnGhsOkClick();
        else
            run([this] { btnOkClick(); });
    });
    ghsGrid->setKeyBox(tGhs, {QStringLiteral("ghs_sn"), QStringLiteral("ghs_name")});
    ghsGrid->steerFrom(tGhs);
}

void TF_Kccx_Cx::formActivate()
{
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    selGhsSn.clear();
    tGhs->clear();
    tGhs->setFocus();
    // If the dialog was closed with the panel open, this also brings back its smaller height.
    hideGhsPanel();
    // Read again on each activation, so new suppliers appear. A null ghs_forbid fails the test
    // too.
    openQuerySql(qGhs(), QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id"));
    // Drops the filter of the last typed text, which would otherwise hide part of the new rows.
    ghsGrid->setRowFilter(nullptr);
    ghsGrid->refresh();
}

void TF_Kccx_Cx::showGhsPanel()
{
    // isHidden tells the panel's own state; isVisible is also false while the dialog isn't shown.
    // Returning here keeps the next keystroke from storing the already grown height.
    if (!ghsPanel->isHidden())
        return;
    m_heightWithoutPanel = height();
    // Room for several suppliers, each long name wrapped whole in its row: the dialog
    // grows to take the list at its least height.
    QTableView* v = ghsGrid->view();
    // Header, six rows of two text lines, the frame and 40 pixels to spare. A 24 pixel header, 16
    // pixel lines and a frame width of 1 give 24 + 192 + 2 + 40 = 258.
    ghsGrid->setMinimumHeight(v->horizontalHeader()->sizeHint().height() + 6 * 2 * v->fontMetrics().lineSpacing() +
                              2 * v->frameWidth() + 40);
    // and its codes whole beside names over two lines at most
    ghsGrid->setMinimumWidth(v->fontMetrics().horizontalAdvance(QString(24, QChar(0x56fd))));
    ghsPanel->show();
    // Makes the layout take in the panel now; otherwise the size hint below could still be the one
    // without it.
    layout()->activate();
    if (height() < minimumSizeHint().height())
        resize(width(), minimumSizeHint().height());
    // grown downwards, its buttons stay on the screen
    if (isVisible())
        ui::keepOnScreen(this);
}

void TF_Kccx_Cx::hideGhsPanel()
{
    if (ghsPanel->isHidden())
        return;
    ghsPanel->hide();
    if (m_heightWithoutPanel < 0)
        return;
    layout()->activate();
    // A dialog of 220 that grew to 470 returns to 220, or to 240 if its boxes need that much by
    // then.
    resize(width(), std::max(m_heightWithoutPanel, minimumSizeHint().height()));
    m_heightWithoutPanel = -1;
}

void TF_Kccx_Cx::tGhsChanged()
{
    showGhsPanel();
    const QString t = tGhs->text().trimmed();
    db::DataSet& q = qGhs();
    QList<int> cols;
    for (const char* f : {"ghs_name", "ghs_jm", "ghs_sn"})
        if (int c = q.fieldIndex(QString::fromLatin1(f)); c >= 0)
            cols << c;
    // The grid uses the filter after this method has returned, so cols and t are captured by
    // value, while q refers to the data module's set and not to a local one. An empty t is
    // contained in every text, so the panel then lists all suppliers.
    ghsGrid->setRowFilter([&q, cols, t](int r) {
        for (int c : cols)
            if (q.cellText(r, c).contains(t, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

// The fields are read from the set's current row, so toCurrentRow has to put the set on the grid's
// row first. If the filter leaves no row, the panel stays open and the earlier choice is kept.
void TF_Kccx_Cx::btnGhsOkClick()
{
    db::DataSet& q = qGhs();
    // the row the panel shows as current, wherever the shared list was moved
    if (ghsGrid->visibleRowCount() == 0 || !ghsGrid->toCurrentRow())
        return;
    tGhs->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    selGhsSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    hideGhsPanel();
}

void TF_Kccx_Cx::btnGhsExitClick() { hideGhsPanel(); }

void TF_Kccx_Cx::btnOkClick()
{
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    // The supplier is passed by selGhsSn, not by the text in tGhs, so it counts only once a panel
    // row has been taken.
    const QString sql = TF_Kccx::findSql(ck, selGhsSn, comOp->currentText(), eSl->value(), ps);
    openQuerySql(DM().Q(QStringLiteral("Q_Kccx1")), sql, ps);
    // Comes after the query, so the list is filled by the time the dialog reports its acceptance.
    accept();
}
