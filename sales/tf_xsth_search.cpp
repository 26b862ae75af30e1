#include "sales/tf_xsth_search.h"
#include "sales/tf_xsth_search_khsele.h"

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
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Xsth_Search* F_Xsth_Search = nullptr;

namespace {

constexpr int kClassCodeRole = Qt::UserRole + 1;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The class tree from the rows of jxc_goodsclass (gc_cid / gc_pid), first node current;
// leaves carry a page, inner nodes a folder.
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
    const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon folder = tree->style()->standardIcon(QStyle::SP_DirIcon);
    for (const auto& n : nodes)
        n.second->setIcon(0, n.second->childCount() == 0 ? leaf : folder);
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// The current node is drawn bold in red.
void markCurrent(QTreeWidgetItem* now, QTreeWidgetItem* before)
{
    for (QTreeWidgetItem* it : {before, now}) {
        if (!it)
            continue;
        QFont f = it->font(0);
        f.setBold(it == now);
        it->setFont(0, f);
        it->setForeground(0, it == now ? QBrush(Qt::red) : QBrush());
    }
}

} // namespace

TF_Xsth_Search::TF_Xsth_Search(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Search"));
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
    dates->addWidget(new QLabel(QStringLiteral("至："), this));
    dates->addWidget(tdate2);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("开单日期"), this), 0, 0);
    grid->addLayout(dates, 0, 1);
    tkh = new QLineEdit(this);
    tkh->setObjectName(QStringLiteral("tkh"));
    ui::installCharFilter(tkh);
    btnKh = button(this, "btnKh", QStringLiteral("..."));
    btnKh->setFixedWidth(32);
    auto* kh = new QHBoxLayout;
    kh->addWidget(tkh, 1);
    kh->addWidget(btnKh);
    grid->addWidget(new QLabel(QStringLiteral("客户名称："), this), 1, 0);
    grid->addLayout(kh, 1, 1);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    grid->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 2, 0);
    grid->addWidget(comCk, 2, 1);
    comAdmin = new ui::ComboBoxSn(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    grid->addWidget(new QLabel(QStringLiteral("操作员："), this), 3, 0);
    grid->addWidget(comAdmin, 3, 1);
    tsplb = new QLineEdit(this);
    tsplb->setObjectName(QStringLiteral("tsplb"));
    tsplb->setReadOnly(true);
    ui::installCharFilter(tsplb);
    tsplb->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("商品类别："), this), 4, 0);
    grid->addWidget(tsplb, 4, 1);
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

    auto wrap = [this](void (TF_Xsth_Search::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(classOk, &QPushButton::clicked, this, wrap(&TF_Xsth_Search::btnClassOKClick));
    connect(classExit, &QPushButton::clicked, this, wrap(&TF_Xsth_Search::btnClassExitClick));
    connect(tvClass, &QTreeWidget::itemDoubleClicked, this, wrap(&TF_Xsth_Search::btnClassOKClick));
    connect(tvClass, &QTreeWidget::currentItemChanged, this, &markCurrent);
    connect(btnKh, &QPushButton::clicked, this, wrap(&TF_Xsth_Search::btnKhClick));
    connect(btnOK, &QPushButton::clicked, this, wrap(&TF_Xsth_Search::btnOKClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void TF_Xsth_Search::formActivate()
{
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);
    // A bound operator chooses among the warehouses bound to them, never all of them.
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn())
        fillCxComboBoxSnWhere(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                         QStringLiteral("id"), QStringLiteral("ck_sn"));
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    fillCxComboBoxSn(*comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"), QStringLiteral("所有操作员"),
                     QStringLiteral("id"), QStringLiteral("a_sn"));
    comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
    db::DataSet& cls = DM().Q(QStringLiteral("Q_GClass5"));
    openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass order by id"));
    loadClassTree(tvClass, cls);
    RzPanel_Class->hide();
    tsplb->clear();
    tkh->clear();
    tkh->setFocus();
    seleFlag.clear();
}

bool TF_Xsth_Search::formCloseQuery()
{
    DM().Q(QStringLiteral("Q_GClass5")).close();
    return true;
}

bool TF_Xsth_Search::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == tsplb && ev->type() == QEvent::MouseButtonPress)
        run([this] { tsplbClick(); });
    return ui::BaseForm::eventFilter(obj, ev);
}

void TF_Xsth_Search::tsplbClick() { RzPanel_Class->show(); }

void TF_Xsth_Search::btnClassOKClick()
{
    const QTreeWidgetItem* it = tvClass->currentItem();
    if (!it)
        return;
    tsplb->setText(it->text(0));
    selGSn = it->data(0, kClassCodeRole).toString();
    RzPanel_Class->hide();
}

void TF_Xsth_Search::btnClassExitClick() { RzPanel_Class->hide(); }

void TF_Xsth_Search::btnKhClick()
{
    TF_Xsth_Search_KhSele* picker = ui::keptForm(F_Xsth_Search_KhSele, this);
    picker->move(mapToGlobal(QPoint(-80, 45)));
    picker->showModal();
}

void TF_Xsth_Search::btnOKClick()
{
    seleFlag = QStringLiteral("1");
    close();
}
