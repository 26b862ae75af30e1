#pragma once
#include "platform/ui/baseform.h"
#include "masterdata/goods_post.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui { class ComboBoxSn; class DateEdit; class TimeEdit; }

// The form the goods add and modify dialogs share: the goods texts and prices, the
// commission, gift, special-price and photo boxes, and the class panel with its own
// class tree (bound to Q_GoodsClass) from which the goods' class is taken.
class GoodsForm : public ui::BaseForm {
    Q_OBJECT
public:
    GoodsForm(bool adding, QWidget* parent);

    // Takes the tree's current class for the goods (the root is never taken).
    void setGoodsSN();
    // Fills the barcode from the code when the settings ask for it, unless the barcode
    // box holds a code the clerk put there.
    void setTm();
    // Enables the class pop-up's items for the current node and opens it.
    void setTreeButton();

    // The class panel: shown by the red button or a click on the class field.
    void btnClassClick();
    void classTreeClick(int cid);
    void btnClassOkClick();               // "确认" or a double-click
    void takeClass(QTreeWidgetItem* item);   // a double-click or Return on the class list
    void btnClassExitClick();             // "退出"
    void classAdd();                      // "创建类别(&X)"
    void classRename(const QString& name);// "重命名(&Y)"
    void classDelete();                   // "删除类别(&Z)"
    int currentClassCid() const;
    // Selects the n-th node of the tree in display order (0 is the root).
    void selectClassNode(int n);

    void comTcblChange(int kind);         // commission kind
    void chkZpClick();
    void chkTjspClick();
    void chkTjqxClick();
    void comDwChange(int index);          // "增加新单位..." opens the unit window
    void btnGhsClick();                   // supplier list beside the publisher
    void btnPicClick();                   // "点击查看或上传照片"

    // The form's values as a goods row (texts trimmed, short codes made).
    GoodsValues values() const;
    // The chosen unit; "" while none is chosen (the "增加新单位..." item is no unit).
    QString unitText() const;
    // Checks shared by both saves; false after showing the refusal.
    bool checkDiscountAndSpecial();

    QString classSn() const { return m_gcSn; }
    int classCid() const { return m_gcCid; }

    void done(int r) override;

    // "商品信息"
    QLineEdit* gc_name;
    QPushButton* btnClass;
    QLineEdit* g_sn;
    QLineEdit* g_name;
    QLineEdit* gg_name;
    QComboBox* comColor;
    QPushButton* btnGhs;
    QComboBox* ComDw;
    QDoubleSpinBox* g_jj;
    QLabel* lKc;
    QDoubleSpinBox* g_kc;
    QFrame* pnlCk;
    ui::ComboBoxSn* comCk;
    QSpinBox* g_zdkc;
    QLineEdit* g_sptm;
    QLineEdit* g_bz;
    QDoubleSpinBox* g_sj;
    std::array<QDoubleSpinBox*, 5> g_sjN{};   // g_sj1 .. g_sj5
    QComboBox* comTcbl;
    QLabel* lTcbl;
    QDoubleSpinBox* tTcbl;
    QLabel* lPercent;
    QLabel* lLsj;
    QDoubleSpinBox* g_lsj;
    QLabel* lLsjNote;
    // "其他信息"
    QDoubleSpinBox* g_dzll;
    QCheckBox* chkZp;
    QDoubleSpinBox* g_zpjf;
    QCheckBox* chkJy;
    QCheckBox* chkTjsp;
    QDoubleSpinBox* g_tj;
    QDoubleSpinBox* g_hyj;
    QCheckBox* chkTjqx;
    ui::DateEdit* g_ks;
    ui::TimeEdit* g_kstime;
    ui::DateEdit* g_js;
    ui::TimeEdit* g_jstime;
    QLabel* Image_Pic;
    QPushButton* btnSave;
    QPushButton* btnExit;
    // the class panel
    QFrame* pnlClass;
    QTreeWidget* classTree;
    QMenu* menuClass;

protected:
    virtual void btnSaveClick() = 0;
    // The class was taken (add: a new code for it).
    virtual void classTaken() {}
    // The tag this dialog sets in openFrom.
    virtual QString tag() const = 0;

    void loadClassTree();
    void fillLists();
    // Clears the gift, special-price and deadline boxes (dates today, 00:00 to 23:59).
    void resetSpecialBoxes();
    void showRetailPrice();
    void setDeadline(const QString& ks, const QString& js);
    void showPhoto(const QString& file);
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

    // The barcode setTm makes of a code ("" when the settings make none).
    QString derivedBarcode(const QString& sn) const;

    bool m_adding;
    QString m_gcSn;
    int m_gcCid = 0;
    // The codes the form itself put into 商品编号 and 商品条码: these follow the class
    // and the code; anything else there is the clerk's and stays.
    QString m_autoSn;
    QString m_autoTm;
};

// The class tree's query Q_GoodsClass ("select * from jxc_goodsclass order by id").
namespace db { class DataSet; }
db::DataSet& goodsClassQuery();
