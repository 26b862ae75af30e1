#include "masterdata/tf_dwgl.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Dwgl* F_Dwgl = nullptr;
TF_Dwgl_Add* F_Dwgl_Add = nullptr;

namespace {
db::DataSet& dw() { return DM().Q(QStringLiteral("Q_Dw")); }
}

TF_Dwgl::TF_Dwgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Dwgl"));
    setWindowTitle(QStringLiteral("单位管理"));
    grid = new ui::DataGrid(this);
    grid->setColumns({{QStringLiteral("dw_sn"), QStringLiteral("编号")},
                      {QStringLiteral("dw_name"), QStringLiteral("单位名称")}});
    showInQueryOrder(grid);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& text, void (TF_Dwgl::*h)()) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
        buttons->addWidget(b);
    };
    add(QStringLiteral("增加"), &TF_Dwgl::btnAddClick);
    add(QStringLiteral("删除"), &TF_Dwgl::btnDelClick);
    add(QStringLiteral("确定"), &TF_Dwgl::btnOkClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(380, 380);
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnOkClick(); }); });
}

void TF_Dwgl::formActivate() { reopen(); }

void TF_Dwgl::reopen()
{
    setSql(dw(), QStringLiteral("select * from jxc_dw order by id desc"));
    dw().open();
    grid->setDataSet(&dw());
    grid->refresh();
}

void TF_Dwgl::done(int r)
{
    dw().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Dwgl::setComValue()
{
    QString form;
    if (openFrom == QLatin1String("spxxgl_add"))
        form = QStringLiteral("F_Spxxgl_Add");
    else if (openFrom == QLatin1String("spxxgl_modi"))
        form = QStringLiteral("F_Spxxgl_Modi");
    if (form.isEmpty())
        return;
    QComboBox* box = openerCombo(form, QStringLiteral("ComDw"));
    if (!box)
        return;
    fillComboBox(*box, QStringLiteral("jxc_dw"), QStringLiteral("dw_name"), QStringLiteral("增加新单位..."), QString(),
                 QStringLiteral("id desc"));
    if (dw().active() && !dw().isEmpty())
        box->setCurrentIndex(box->findText(dw().fieldByName(QStringLiteral("dw_name")).asString()));
}

void TF_Dwgl::btnAddClick() { ui::keptForm(F_Dwgl_Add)->showModal(); }

void TF_Dwgl::btnDelClick()
{
    auto& q = dw();
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除该单位信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_dw where dw_sn=?"), {{QString(), q.fieldByName(QStringLiteral("dw_sn")).asString()}});
    reopen();
    setComValue();
}

void TF_Dwgl::btnOkClick()
{
    setComValue();
    accept();
}

TF_Dwgl_Add::TF_Dwgl_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Dwgl_Add"));
    setWindowTitle(QStringLiteral("增加单位"));
    tname = new QLineEdit(this);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("单位名称："), this));
    row->addWidget(tname, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { saveValue(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { saveValue(); }); });
}

void TF_Dwgl_Add::formActivate() { tname->clear(); }

void TF_Dwgl_Add::saveValue()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("单位名称必须填写！"));
        return;
    }
    execSql(QStringLiteral("insert into jxc_dw (dw_sn,dw_name) values (?,?)"),
            {{QString(), getNewSn(QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"))}, {QString(), replaceSqlChars(raw)}});
    if (F_Dwgl) {
        F_Dwgl->reopen();   // the new unit is the first row
        F_Dwgl->setComValue();
    }
    accept();
}
