#include "masterdata/tf_spxxgl_add.h"
#include "masterdata/goods_post.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

TF_Spxxgl_Add* F_Spxxgl_Add = nullptr;

TF_Spxxgl_Add::TF_Spxxgl_Add(QWidget* parent) : GoodsForm(true, parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Add"));
}

void TF_Spxxgl_Add::formActivate()
{
    m_ready = false;
    selGSn.clear();
    pnlClass->hide();
    openFrom = tag();
    loadClassTree();
    if (goodsClassQuery().isEmpty()) {
        ui::showMsg(QStringLiteral("请添加商品类别！"));
        return;
    }
    fillLists();
    // the default warehouse first, then the others newest first (a set bit may be stored
    // as 1 or as -1, so the order asks whether it is set)
    fillComboBoxSn(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("(ck_default<>0) desc,id desc"),
                   QStringLiteral("ck_sn"));
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    comCk->setCurrentIndex(0);
    ComDw->setCurrentIndex(ComDw->count() > 1 ? 1 : -1);
    execSql(QStringLiteral("delete from jxc_goodstmp"));
    selectClassNode(goodsClassQuery().recordCount() < 2 ? 0 : 1);
    initForm();
    showRetailPrice();
    m_ready = true;
    // A new title's ISBN is its barcode: the book scanned at once goes there.
    g_sptm->setFocus();
}

void TF_Spxxgl_Add::initForm()
{
    for (QLineEdit* e : {gc_name, g_sn, g_name, gg_name, g_sptm, g_bz})
        e->clear();
    comColor->setCurrentIndex(-1);
    comColor->setEditText(QString());
    m_gcSn.clear();
    m_gcCid = 0;
    m_autoSn.clear();
    m_autoTm.clear();
    for (QDoubleSpinBox* s : {g_jj, g_kc, g_sj, g_lsj, tTcbl})
        s->setValue(0);
    for (QDoubleSpinBox* s : g_sjN)
        s->setValue(0);
    g_zdkc->setValue(0);
    g_dzll->setValue(1);
    resetSpecialBoxes();
    comTcblChange(0);
    // Each new goods starts at the default warehouse (first in the list), whatever the
    // goods before went into.
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    pnlCk->hide();
    Image_Pic->clear();
}

void TF_Spxxgl_Add::classTaken()
{
    // an empty setting counts as on
    if (csSpbh == QLatin1String("0") || csSpbh == QLatin1String("False"))
        return;
    // A code the clerk typed or scanned stays: the numbering only offers a code, and
    // replaces only the one it offered for another class.
    const QString held = g_sn->text().trimmed();
    if (!held.isEmpty() && held != m_autoSn)
        return;
    m_autoSn = getNewGoodsSn(QString::number(m_gcCid));
    g_sn->setText(m_autoSn);
}

void TF_Spxxgl_Add::btnSaveClick()
{
    const QString code = g_sn->text().trimmed();
    if (gc_name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("类别名称必须填写！"));
        return;
    }
    if (code.isEmpty()) {
        ui::showMsg(QStringLiteral("商品编号必须填写！"));
        return;
    }
    if (g_name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("商品名称必须填写！"));
        return;
    }
    if (unitText().isEmpty()) {
        ui::showMsg(QStringLiteral("商品单位必须填写！"));
        return;
    }
    if (!checkDiscountAndSpecial())
        return;
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"), {{QString(), code}}).isEmpty()) {
        ui::showMsg(QStringLiteral("商品编号已经存在，请重新输入！"));
        return;
    }
    const double qty = g_kc->value();
    if (g_jj->value() == 0 && qty > 0
        && !ui::askYesNo(QStringLiteral("建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？\r\n\r\n"
                                        "点击“是”保存数据，点击“否”修改预设进价。"))) {
        g_jj->setFocus();
        return;
    }

    postNewGoods(values(), qty, comCk->currentSn(), comCk->currentText());

    if (djKind == QLatin1String("spxxgl")) {
        initForm();
        setGoodsSN();
        // the next book's scan goes into its barcode box, over the barcode offered
        g_sptm->setFocus();
        g_sptm->selectAll();
        auto& goods = DM().Q(QStringLiteral("Q_Goods"));
        if (goods.active())
            goods.requery();
    } else if (djKind == QLatin1String("cgjh")) {
        dlgResult = db::numberToText(qty);
        selGSn = code;
        accept();
    }
}
