/*
 * Puts an introduction and a class page in front of the shared import wizard, so that the goods of
 * a workbook go into one class. Starting loads the class tree and takes the first class without
 * sub-classes; later clicks go through treeClick, which lets selectNode take a leaf and blocks the
 * Next button on any other node. Next empties the check table and shows the wizard's field page.
 * The base class gets the class and the two options through goodsOptions, and the warehouse check
 * through canImport.
 */
#include "masterdata/tf_spxxgl_import.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "masterdata/tf_sptj_classtree.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

TF_Spxxgl_Import* F_Spxxgl_Import = nullptr;

namespace {
db::DataSet& classQuery() { return DM().Q(QStringLiteral("Q_GoodsClass")); }

QPushButton* button(QWidget* parent, QBoxLayout* row, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    // Push buttons in a dialog are auto-default, so Enter could press one of them and change the
    // page; this turns that off.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}
} // namespace

TF_Spxxgl_Import::TF_Spxxgl_Import(QWidget* parent) : MasterImportWizard(ImportTarget::Goods, parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Import"));
    setWindowTitle(QStringLiteral("导入商品信息"));

    // ---- introduction
    m_intro = new QWidget(m_pages);
    auto* il = new QVBoxLayout(m_intro);
    il->setContentsMargins(0, 0, 0, 0);
    auto* grpIntro = new QGroupBox(QStringLiteral("商品信息导入功能使用或明"), m_intro);
    auto* gl = new QVBoxLayout(grpIntro);
    for (const char* line : {"本功能可以将Excel表格中的商品资料一次导入到系统中，适合初次使用软件时快速建立商品资料。",
                             "1、先选择商品要导入的类别，每次只能导入一个类别的商品。",
                             "2、打开Excel文件，Excel表格的第一行为标题信息，即导入数据的项目名称；"
                             "再选择Excel文件的字段对应的数据库字段。",
                             "3、选择要导入的商品资料，单击“导入”。每个商品的期初库存记入默认仓库。"})
        gl->addWidget(new QLabel(QString::fromUtf8(line), grpIntro));
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel(QStringLiteral("Excel表格的格式请参考"), grpIntro));
    // The label does not open links itself. It emits linkActivated, which is connected to
    // urlExcelClick below, so the href needs no real target.
    auto* link = new QLabel(QStringLiteral("<a href=\"template\">软件提供的Excel模板</a>"), grpIntro);
    link->setObjectName(QStringLiteral("urlExcel"));
    linkRow->addWidget(link);
    linkRow->addStretch(1);
    gl->addLayout(linkRow);
    gl->addStretch(1);
    auto* ib = new QHBoxLayout;
    ib->addStretch(1);
    auto* btnStart = button(grpIntro, ib, QStringLiteral("准备开始"));
    auto* btnCancel0 = button(grpIntro, ib, QStringLiteral("取消"));
    gl->addLayout(ib);
    il->addWidget(grpIntro);

    // ---- class
    m_classPage = new QWidget(m_pages);
    auto* cl = new QVBoxLayout(m_classPage);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* grpClass = new QGroupBox(QStringLiteral("第一步：选择导入类别"), m_classPage);
    auto* ccl = new QVBoxLayout(grpClass);
    tree = new QTreeWidget(grpClass);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ccl->addWidget(tree, 1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("所选类别："), grpClass));
    lClass = new QLabel(grpClass);
    lClass->setObjectName(QStringLiteral("lClass"));
    chosen->addWidget(lClass, 1);
    ccl->addLayout(chosen);
    ccl->addWidget(new QLabel(QStringLiteral("说明：每次只能导入一个类别的商品。"), grpClass));
    auto* cb = new QHBoxLayout;
    cb->addStretch(1);
    auto* btnPrevClass = button(grpClass, cb, QStringLiteral("上一步"));
    btnNextClass = button(grpClass, cb, QStringLiteral("下一步"));
    auto* btnCancelClass = button(grpClass, cb, QStringLiteral("取消"));
    ccl->addLayout(cb);
    cl->addWidget(grpClass);

    // Pages that the base class already holds move up by two. A stacked widget keeps its current
    // page when others are inserted before it, so formActivate has to select the introduction
    // itself.
    m_pages->insertWidget(0, m_intro);
    m_pages->insertWidget(1, m_classPage);

    cbAutoNumber = new QCheckBox(QStringLiteral("自动编号"), m_fieldOptions);
    cbAutoNumber->setObjectName(QStringLiteral("cbAutoNumber"));
    cbAutoNumber->setChecked(true);
    // The check boxes join option rows owned by the base class, so those rows and their layouts
    // must exist before this constructor body runs.
    m_fieldOptions->layout()->addWidget(cbAutoNumber);
    cbUniqueNames = new QCheckBox(QStringLiteral("商品名称不允许重复"), m_dataOptions);
    cbUniqueNames->setObjectName(QStringLiteral("cbUniqueNames"));
    m_dataOptions->layout()->addWidget(cbUniqueNames);

    connect(link, &QLabel::linkActivated, this, [this] { run([this] { urlExcelClick(); }); });
    connect(btnStart, &QPushButton::clicked, this, [this] { run([this] { btnStartClick(); }); });
    connect(btnCancel0, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrevClass, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnNextClass, &QPushButton::clicked, this, [this] { run([this] { btnNextClassClick(); }); });
    connect(btnCancelClass, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { run([this, it] { treeClick(classtree::cid(it)); }); });
}

void TF_Spxxgl_Import::formActivate()
{
    closeTables();
    // Reopening starts at the introduction whatever page was left last; the class is chosen afresh
    // in btnStartClick.
    m_pages->setCurrentWidget(m_intro);
}

void TF_Spxxgl_Import::btnStartClick()
{
    m_pages->setCurrentWidget(m_classPage);
    auto& q = classQuery();
    setSql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    q.open();
    classtree::load(tree, q);
    m_gcCid.clear();
    m_gcSn.clear();
    lClass->clear();
    // Stays off until selectNode takes a class, so with an empty class table the user cannot go on
    // from this page.
    btnNextClass->setEnabled(false);
    // the first class without sub-classes, in tree order
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if ((*i)->childCount() == 0) {
            // With a root that holds A, and A holding A1 and A2, the walk passes the root and A
            // and takes A1.
            selectNode(classtree::cid(*i));
            break;
        }
}

void TF_Spxxgl_Import::treeClick(int cid)
{
    QTreeWidgetItem* it = classtree::nodeOf(tree, cid);
    if (!it)
        return;
    // The node is highlighted even when it cannot take goods. m_gcCid and the label then keep the
    // class taken before, and the disabled button is what keeps the user from going on.
    tree->setCurrentItem(it);
    // goods go only into classes without sub-classes
    if (it->childCount() > 0)
        btnNextClass->setEnabled(false);
    else
        selectNode(cid);
}

void TF_Spxxgl_Import::selectNode(int cid)
{
    QTreeWidgetItem* it = classtree::nodeOf(tree, cid);
    // Tested here as well because btnStartClick calls this method directly and it is public, so
    // not every call has been through treeClick.
    if (!it || it->childCount() > 0)
        return;
    tree->setCurrentItem(it);
    // Id, code and label change together and only after the test above, so they describe the same
    // leaf class.
    m_gcCid = QString::number(cid);
    m_gcSn = classtree::sn(it);
    lClass->setText(it->text(0));
    btnNextClass->setEnabled(true);
}

void TF_Spxxgl_Import::btnNextClassClick()
{
    grpFields->setTitle(QStringLiteral("第二步：请选择要导入的字段"));
    // Deletes every row, without a filter, before the field page shows, so that nothing from an
    // earlier import is left in the table.
    execSql(QStringLiteral("delete from jxc_importchk"));
    showFieldPage();
}

GoodsImportOptions TF_Spxxgl_Import::goodsOptions() const
{
    GoodsImportOptions o;
    o.autoNumber = cbAutoNumber->isChecked();
    o.uniqueNames = cbUniqueNames->isChecked();
    // Both come from selectNode. The Next button is off until that has run, so they are filled
    // once the user has moved past the class page.
    o.gcCid = m_gcCid;
    o.gcSn = m_gcSn;
    return o;
}

bool TF_Spxxgl_Import::canImport()
{
    // the opening stock needs a warehouse to stand in
    if (getDefaultCkSn().isEmpty()) {
        ui::showMsg(QStringLiteral("请先添加仓库信息！"));
        return false;
    }
    return true;
}
