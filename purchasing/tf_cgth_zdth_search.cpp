#include "purchasing/tf_cgth_zdth_search.h"
#include "purchasing/tf_cgth_zdth_search_ghssele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search = nullptr;

namespace {

constexpr int kClassCodeRole = Qt::UserRole + 1;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The class tree from the rows of jxc_goodsclass (gc_cid / gc_pid), first node current.
void loadClassTree(QTreeWidget* tree, db::DataSet& q)
{
    tree->clear();
    QHash<qint64, QTreeWidgetItem*> byId;
    QList<QPair<qint64, QTreeWidgetItem*>> nodes;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, kClassCodeRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(q.fieldByName(QStringLiteral("gc_cid")).asInteger(), item);
        nodes.append({q.fieldByName(QStringLiteral("gc_pid")).asInteger(), item});
    }
    for (const auto& [pid, item] : nodes) {
        if (QTreeWidgetItem* parent = byId.value(pid, nullptr); parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

} // namespace

TF_Cgth_Zdth_Search::TF_Cgth_Zdth_Search(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Zdth_Search"));
    setWindowTitle(QStringLiteral("高级查询"));
    resize(420, 260);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    tdate1 = new ui::DateEdit(this);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(this);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(tdate1);
    dates->addWidget(new QLabel(QStringLiteral("至"), this));
    dates->addWidget(tdate2);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("查询日期："), this), 0, 0);
    grid->addLayout(dates, 0, 1);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    grid->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 1, 0);
    grid->addWidget(comCk, 1, 1);
    comAdmin = new QComboBox(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    grid->addWidget(new QLabel(QStringLiteral("操  作  员："), this), 2, 0);
    grid->addWidget(comAdmin, 2, 1);
    tsplb = new QLineEdit(this);
    tsplb->setObjectName(QStringLiteral("tsplb"));
    tsplb->setReadOnly(true);
    tsplb->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("商品类别："), this), 3, 0);
    grid->addWidget(tsplb, 3, 1);
    tghs = new QLineEdit(this);
    tghs->setObjectName(QStringLiteral("tghs"));
    ui::installCharFilter(tghs);
    btnGhs = button(this, "btnGhs", QStringLiteral("..."));
    btnGhs->setFixedWidth(32);
    auto* ghs = new QHBoxLayout;
    ghs->addWidget(tghs, 1);
    ghs->addWidget(btnGhs);
    grid->addWidget(new QLabel(QStringLiteral("供  货  商："), this), 4, 0);
    grid->addLayout(ghs, 4, 1);
    root->addLayout(grid);

    RzPanel_Class = new QFrame(this);
    RzPanel_Class->setObjectName(QStringLiteral("RzPanel_Class"));
    RzPanel_Class->setFrameShape(QFrame::StyledPanel);
    auto* cp = new QVBoxLayout(RzPanel_Class);
    tvClass = new QTreeWidget(RzPanel_Class);
    tvClass->setObjectName(QStringLiteral("tvClass"));
    tvClass->setHeaderHidden(true);
    cp->addWidget(tvClass);
    auto* cbar = new QHBoxLayout;
    auto* classOk = button(RzPanel_Class, "btnClassOK", QStringLiteral("确定"));
    auto* classExit = button(RzPanel_Class, "btnClassExit", QStringLiteral("退出"));
    cbar->addStretch();
    cbar->addWidget(classOk);
    cbar->addWidget(classExit);
    cp->addLayout(cbar);
    RzPanel_Class->setMinimumHeight(200);
    RzPanel_Class->hide();
    root->addWidget(RzPanel_Class);

    auto* bar = new QHBoxLayout;
    btnOK = button(this, "btnOK", QStringLiteral("查询(F5)"));
    btnExit = button(this, "btnExit", QStringLiteral("退出(Esc)"));
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    root->addLayout(bar);

    auto wrap = [this](void (TF_Cgth_Zdth_Search::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(classOk, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search::btnClassOKClick));
    connect(classExit, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search::btnClassExitClick));
    connect(tvClass, &QTreeWidget::itemDoubleClicked, this, wrap(&TF_Cgth_Zdth_Search::btnClassOKClick));
    connect(btnGhs, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search::btnGhsClick));
    connect(btnOK, &QPushButton::clicked, this, wrap(&TF_Cgth_Zdth_Search::btnOKClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void TF_Cgth_Zdth_Search::formActivate()
{
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                         QStringLiteral("id"), QStringLiteral("ck_sn"));
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    fillCxComboBox(*comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"), QStringLiteral("所有操作员"),
                   QStringLiteral("0"), QStringLiteral("id"));
    comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
    db::DataSet& cls = DM().Q(QStringLiteral("Q_GClass5"));
    openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass order by id"));
    loadClassTree(tvClass, cls);
    RzPanel_Class->hide();
    tsplb->clear();
    tghs->clear();
    tghs->setFocus();
    seleFlag.clear();
}

bool TF_Cgth_Zdth_Search::formCloseQuery()
{
    DM().Q(QStringLiteral("Q_GClass5")).close();
    return true;
}

bool TF_Cgth_Zdth_Search::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == tsplb && ev->type() == QEvent::MouseButtonPress)
        run([this] { tsplbClick(); });
    return ui::BaseForm::eventFilter(obj, ev);
}

void TF_Cgth_Zdth_Search::tsplbClick() { RzPanel_Class->show(); }

void TF_Cgth_Zdth_Search::btnClassOKClick()
{
    const QTreeWidgetItem* it = tvClass->currentItem();
    if (!it)
        return;
    tsplb->setText(it->text(0));
    selGSn = it->data(0, kClassCodeRole).toString();
    RzPanel_Class->hide();
}

void TF_Cgth_Zdth_Search::btnClassExitClick() { RzPanel_Class->hide(); }

void TF_Cgth_Zdth_Search::btnGhsClick()
{
    TF_Cgth_Zdth_Search_GhsSele* picker = ui::keptForm(F_Cgth_Zdth_Search_GhsSele, this);
    picker->move(mapToGlobal(QPoint(-80, 45)));
    picker->showModal();
}

void TF_Cgth_Zdth_Search::btnOKClick()
{
    seleFlag = QStringLiteral("1");
    close();
}
