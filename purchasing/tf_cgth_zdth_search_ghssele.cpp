#include "purchasing/tf_cgth_zdth_search_ghssele.h"
#include "purchasing/tf_cgth_zdth_search.h"

#include "foundation/datamodule.h"
#include "foundation/lookups.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Cgth_Zdth_Search_GhsSele* F_Cgth_Zdth_Search_GhsSele = nullptr;

namespace {
const QString kGhsxx = QStringLiteral("Q_Ghsxx");
const QString kEditor = QStringLiteral("TF_Ghsgl_Modi");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TF_Cgth_Zdth_Search_GhsSele::TF_Cgth_Zdth_Search_GhsSele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Zdth_Search_GhsSele"));
    setWindowTitle(QStringLiteral("选择供货商"));
    resize(640, 360);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查找供货商(F2)："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    bar->addWidget(tkey, 1);
    btnModi = button(this, "btnModi", QStringLiteral("修改(F9)"));
    btnOK = button(this, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = button(this, "btnExit", QStringLiteral("退出(Esc)"));
    bar->addWidget(btnModi);
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    root->addLayout(bar);
    cxGridGhs = new ui::DataGrid(this);
    cxGridGhs->setObjectName(QStringLiteral("cxGridGhs"));
    cxGridGhs->setColumns({{QStringLiteral("ghs_sn"), QStringLiteral("编号")},
                           {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                           {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                           {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                           {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                           {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}});
    cxGridGhs->setDataSet(&DM().Q(kGhsxx));
    root->addWidget(cxGridGhs, 1);

    auto wrap = [this](void (TF_Cgth_Zdth_Search_GhsSele::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(tkey, &QLineEdit::textChanged, this, wrap(&TF_Cgth_Zdth_Search_GhsSele::tkeyChange));
    connect(btnOK, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search_GhsSele::btnOKClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search_GhsSele::btnModiClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridGhs, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth_Zdth_Search_GhsSele::btnOKClick));
    bindKey(Qt::Key_F2, [this] { tkey->setFocus(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void TF_Cgth_Zdth_Search_GhsSele::formActivate()
{
    openGhsxxByCk();
    cxGridGhs->refresh();
    tkeyChange();
    // The supplier editor is a window of the master data; without it the button stays disabled.
    btnModi->setEnabled(ui::isWindowRegistered(kEditor));
}

bool TF_Cgth_Zdth_Search_GhsSele::formCloseQuery()
{
    DM().Q(kGhsxx).close();
    cxGridGhs->refresh();
    return true;
}

void TF_Cgth_Zdth_Search_GhsSele::tkeyChange()
{
    const QString text = tkey->text().trimmed();
    if (text.isEmpty()) {
        cxGridGhs->setRowFilter({});
        return;
    }
    db::DataSet* ds = &DM().Q(kGhsxx);
    cxGridGhs->setRowFilter([ds, text](int row) {
        for (const char* f : {"ghs_name", "ghs_jm", "ghs_sn", "ghs_tele", "ghs_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Cgth_Zdth_Search_GhsSele::btnOKClick()
{
    db::DataSet& q = DM().Q(kGhsxx);
    if (cxGridGhs->visibleRowCount() == 0 || !q.active())
        return;
    // A row the filter hides is not the one chosen: the first row shown is.
    bool shown = false;
    for (int r = 0; r < cxGridGhs->visibleRowCount() && !shown; ++r)
        shown = cxGridGhs->sourceRow(r) == q.currentRow();
    if (!shown)
        q.setRecNo(cxGridGhs->sourceRow(0) + 1);
    if (F_Cgth_Zdth_Search)
        F_Cgth_Zdth_Search->tghs->setText(q.fieldByName(QStringLiteral("ghs_name")).asString());
    close();
}

void TF_Cgth_Zdth_Search_GhsSele::btnModiClick()
{
    if (!btnModi->isEnabled() || cxGridGhs->visibleRowCount() == 0)
        return;
    ui::openWindow(kEditor);
    openGhsxxByCk();
    cxGridGhs->refresh();
}
