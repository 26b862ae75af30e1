#include "sales/tf_xsth_search_khsele.h"
#include "sales/tf_xsth_search.h"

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

TF_Xsth_Search_KhSele* F_Xsth_Search_KhSele = nullptr;

namespace {
const QString kKhxx = QStringLiteral("Q_Khxx");
const QString kEditor = QStringLiteral("TF_Khgl_Modi");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
// A row the filter hides is not the one chosen: the first row shown becomes current.
void currentShownRow(ui::DataGrid* grid, db::DataSet& q)
{
    for (int r = 0; r < grid->visibleRowCount(); ++r)
        if (grid->sourceRow(r) == q.currentRow())
            return;
    q.setRecNo(grid->sourceRow(0) + 1);
}
} // namespace

TF_Xsth_Search_KhSele::TF_Xsth_Search_KhSele(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Search_KhSele"));
    setWindowTitle(QStringLiteral("选择客户"));
    resize(640, 360);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查找客户(F2)："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setToolTip(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    tkey->setPlaceholderText(tkey->toolTip());
    ui::installCharFilter(tkey);
    bar->addWidget(tkey, 1);
    btnModi = button(this, "btnModi", QStringLiteral("修改(F9)"));
    btnOK = button(this, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = button(this, "btnExit", QStringLiteral("退出(Esc)"));
    bar->addWidget(btnModi);
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    root->addLayout(bar);
    cxGridKh = new ui::DataGrid(this);
    cxGridKh->setObjectName(QStringLiteral("cxGridKh"));
    cxGridKh->setColumns({{QStringLiteral("kh_sn"), QStringLiteral("客户编号")},
                          {QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 160},
                          {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                          {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                          {QStringLiteral("kh_address"), QStringLiteral("联系地址"), {}, true, 180}});
    cxGridKh->setDataSet(&DM().Q(kKhxx));
    root->addWidget(cxGridKh, 1);

    auto wrap = [this](void (TF_Xsth_Search_KhSele::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(tkey, &QLineEdit::textChanged, this, wrap(&TF_Xsth_Search_KhSele::tkeyChange));
    connect(btnOK, &QPushButton::clicked, this, wrap(&TF_Xsth_Search_KhSele::btnOKClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Xsth_Search_KhSele::btnModiClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridKh, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth_Search_KhSele::btnOKClick));
    bindKey(Qt::Key_F2, [this] { tkey->setFocus(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void TF_Xsth_Search_KhSele::formActivate()
{
    openKhxxByCk();
    cxGridKh->refresh();
    tkeyChange();
    btnModi->setEnabled(ui::isWindowRegistered(kEditor));
}

bool TF_Xsth_Search_KhSele::formCloseQuery()
{
    DM().Q(kKhxx).close();
    cxGridKh->refresh();
    return true;
}

void TF_Xsth_Search_KhSele::tkeyChange()
{
    const QString text = tkey->text().trimmed();
    if (text.isEmpty()) {
        cxGridKh->setRowFilter({});
        return;
    }
    db::DataSet* ds = &DM().Q(kKhxx);
    cxGridKh->setRowFilter([ds, text](int row) {
        for (const char* f : {"kh_name", "kh_jm", "kh_sn", "kh_tele", "kh_lxr", "kh_address"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Xsth_Search_KhSele::btnOKClick()
{
    db::DataSet& q = DM().Q(kKhxx);
    if (cxGridKh->visibleRowCount() == 0 || !q.active())
        return;
    currentShownRow(cxGridKh, q);
    if (F_Xsth_Search)
        F_Xsth_Search->tkh->setText(q.fieldByName(QStringLiteral("kh_name")).asString());
    close();
}

void TF_Xsth_Search_KhSele::btnModiClick()
{
    db::DataSet& q = DM().Q(kKhxx);
    if (!btnModi->isEnabled() || cxGridKh->visibleRowCount() == 0 || !q.active())
        return;
    currentShownRow(cxGridKh, q);
    ui::openWindow(kEditor);
    openKhxxByCk();
    cxGridKh->refresh();
}
