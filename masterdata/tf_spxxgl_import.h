#pragma once
#include "masterdata/master_import.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// "导入商品信息": goods from a workbook into one class, with their opening stock.
class TF_Spxxgl_Import : public MasterImportWizard {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Import(QWidget* parent = nullptr);

    void formActivate() override;
    void btnStartClick();               // "准备开始"
    void treeClick(int cid);            // a click on a class node
    void selectNode(int cid);           // takes the class (leaf classes only)
    void btnNextClassClick();           // "下一步" of the class page

    QString classCid() const { return m_gcCid; }
    QTreeWidget* tree;
    QLabel* lClass;                     // "所选类别："
    QPushButton* btnNextClass;
    QCheckBox* cbAutoNumber;            // "自动编号"
    QCheckBox* cbUniqueNames;           // "商品名称不允许重复"

protected:
    GoodsImportOptions goodsOptions() const override;
    bool canImport() override;

private:
    QWidget* m_intro;
    QWidget* m_classPage;
    QString m_gcCid, m_gcSn;
};

extern TF_Spxxgl_Import* F_Spxxgl_Import;
