/*
 * Fills the goods form from the current row of Q_Goods and writes the edited values back.
 * formActivate fills the lists first, then copies the row into the controls and remembers its id
 * and code in m_id and m_sn. Saving checks the required fields, makes sure that no other row has
 * the code, posts the change under m_id and refreshes the list. Saving ends in done, which also
 * resets the class tree of the goods list.
 */
#include "masterdata/tf_spxxgl_modi.h"
#include "masterdata/goods_post.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_pic.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

TF_Spxxgl_Modi* F_Spxxgl_Modi = nullptr;

namespace {
db::DataSet& goodsList() { return DM().Q(QStringLiteral("Q_Goods")); }
}

TF_Spxxgl_Modi::TF_Spxxgl_Modi(QWidget* parent) : GoodsForm(false, parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Modi"));
    // the opening stock belongs to adding only
    lKc->hide();
    g_kc->hide();
    pnlCk->hide();
    // the disabled flag is kept by the goods list and the price adjustment
    chkJy->setEnabled(false);
}

void TF_Spxxgl_Modi::formActivate()
{
    openFrom = tag();
    pnlClass->hide();
    fillLists();
    loadClassTree();
    selectClassNode(1);

    auto& q = goodsList();
    m_id = 0;
    m_sn.clear();
    if (!q.active() || q.isEmpty())
        return;
    auto text = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asString(); };
    auto number = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asFloat(); };
    auto flag = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asBoolean(); };
    m_id = q.fieldByName(QStringLiteral("id")).asInteger();
    // Read after selectClassNode, so the item's own class stands whatever node the tree shows.
    m_gcCid = int(q.fieldByName(QStringLiteral("gc_cid")).asInteger());
    m_gcSn = text("gc_sn");
    m_sn = text("g_sn");
    g_sn->setText(m_sn);
    // The list query may come without gc_name. The box is then empty, and btnSaveClick asks for a
    // class before it saves.
    gc_name->setText(q.hasField(QStringLiteral("gc_name")) ? text("gc_name") : QString());
    g_name->setText(text("g_name"));
    g_sptm->setText(text("g_sptm"));
    // a stored barcode made from the code follows a change of the code; any other stays
    m_autoTm = derivedBarcode(m_sn);
    gg_name->setText(text("gg_name"));
    ComDw->setCurrentIndex(ComDw->findText(text("dw_name"), Qt::MatchExactly));
    comColor->setEditText(text("color_name"));
    g_zdkc->setValue(int(q.fieldByName(QStringLiteral("g_zdkc")).asInteger()));
    g_jj->setValue(number("g_jj"));
    g_sj->setValue(number("g_sj"));
    // Index 0 reads g_sj1 and index 4 reads g_sj5. The temporary Latin-1 bytes live until the
    // whole statement ends, long enough for number to use the pointer.
    for (int i = 0; i < 5; ++i)
        g_sjN[size_t(i)]->setValue(number(QStringLiteral("g_sj%1").arg(i + 1).toLatin1().constData()));
    g_lsj->setValue(number("g_lsj"));
    g_bz->setText(text("g_bz"));
    g_dzll->setValue(number("g_dzll"));

    resetSpecialBoxes();
    // setChecked does not emit clicked, so the click handlers are called by hand. The stored
    // figures go in after them and are what the form ends up showing.
    if (flag("g_iszp")) {
        chkZp->setChecked(true);
        chkZpClick();
        g_zpjf->setValue(number("g_zpjf"));
    }
    if (flag("g_tjsp")) {
        chkTjsp->setChecked(true);
        chkTjspClick();
        g_tj->setValue(number("g_tj"));
        g_hyj->setValue(number("g_hyj"));
        if (flag("g_tjqx")) {
            chkTjqx->setChecked(true);
            chkTjqxClick();
            setDeadline(text("g_ks"), text("g_js"));
        }
    }

    const int kind = int(q.fieldByName(QStringLiteral("g_tclb")).asInteger());
    // A kind outside 0 to 3 counts as 0, so a stored 5 or -1 is treated as 0.
    comTcblChange(kind >= 0 && kind <= 3 ? kind : 0);
    if (comTcbl->currentIndex() != 0)
        tTcbl->setValue(number("g_tc"));

    const QString photo = TF_Spxxgl_Pic::photoFile(m_sn);
    showPhoto(QFile::exists(photo) ? photo : QString());

    g_sn->setEnabled(!goodsCodeInUse(m_sn));
    showRetailPrice();
}

void TF_Spxxgl_Modi::btnSaveClick()
{
    if (gc_name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("类别名称必须填写！"));
        return;
    }
    // a goods item without a code could not be named by any document
    if (g_sn->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("商品编号必须填写！"));
        return;
    }
    if (g_name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("商品名称必须填写！"));
        return;
    }
    if (!checkDiscountAndSpecial())
        return;
    if (unitText().isEmpty()) {
        ui::showMsg(QStringLiteral("商品单位必须填写！"));
        return;
    }
    GoodsValues v = values();
    // A locked code is taken as it was loaded, not read back from the box.
    if (!g_sn->isEnabled())
        v.sn = m_sn;
    // The item's own row is left out by id: item 7 may keep its code, but a code that item 9 holds
    // is refused.
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=? and id<>?"),
                     {{QString(), v.sn}, {QString(), m_id}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("商品编号已存在！"));
        return;
    }
    postGoodsChange(m_id, v);
    if (goodsList().active())
        goodsList().requery();
    selGSn.clear();
    accept();
}

void TF_Spxxgl_Modi::done(int r)
{
    GoodsForm::done(r);
    // the goods list's tree goes back to its first class
    if (F_Spxxgl) {
        // The second node in tree order is wanted. The first test keeps the iterator from
        // advancing in an empty tree.
        QTreeWidgetItemIterator i(F_Spxxgl->tree);
        if (*i && *(++i))
            F_Spxxgl->selectClass((*i)->data(0, Qt::UserRole).toInt());
    }
}
