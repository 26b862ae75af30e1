/*
 * Builds and drives the form on which one goods record is entered or changed. The constructor lays
 * out the boxes and the floating class panel and connects their signals to the handlers below. A
 * class is chosen in the tree, which mirrors the shared class query: classTreeClick moves both to
 * the same gc_cid, then setGoodsSN copies the class into the form and has the barcode derived. The
 * boxes that depend on a tick or a commission kind are kept in step by small handlers, which code
 * must call itself after setting a box. values() finally gathers the boxes into one GoodsValues.
 * done() closes the class query, so loadClassTree has to run again before a class can be chosen.
 */
#include "masterdata/goods_form.h"
#include "masterdata/class_name_edit.h"
#include "masterdata/goodsclass_ops.h"
#include "masterdata/tf_dwgl.h"
#include "masterdata/tf_spxxgl_pic.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

// The tree, the selection and the add, rename and delete operations share this one data set,
// including its current record. Code that reads a field locates its class first.
db::DataSet& goodsClassQuery() { return DM().Q(QStringLiteral("Q_GoodsClass")); }

namespace {

// Doubles as a marker: comDwChange and unitText recognise the entry by its place at index 0
// together with this text, so it must stay the first item of ComDw.
const QString kNewUnit = QStringLiteral("增加新单位...");

// Number box without arrows, with two decimals unless the caller asks for more: the opening stock
// takes three, the commission four.
QDoubleSpinBox* money(QWidget* parent, int decimals = 2)
{
    auto* s = new QDoubleSpinBox(parent);
    ui::takeAmounts(s, 0, decimals);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    return s;
}

// The limit also holds for text set from code: QLineEdit cuts it to maxLength characters.
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, bool filtered = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (filtered)
        ui::installCharFilter(e);
    return e;
}

} // namespace

// m_adding is fixed here for the life of the form. It decides the title, whether the opening
// warehouse panel appears, and what happens when there is no class to choose from.
GoodsForm::GoodsForm(bool adding, QWidget* parent) : ui::BaseForm(parent), m_adding(adding)
{
    setWindowTitle(adding ? QStringLiteral("增加商品") : QStringLiteral("修改商品"));

    // ---- 商品信息
    auto* info = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* g = new QGridLayout(info);
    int row = 0;
    // Returns the label so that one which changes later can be kept, such as lLsj, hidden by
    // showRetailPrice, or lTcbl, reworded by comTcblChange.
    auto label = [&](const QString& text, int r, int c) {
        auto* l = new QLabel(text, info);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, r, c);
        return l;
    };

    label(QStringLiteral("所属类别："), row, 0);
    gc_name = new QLineEdit(info);
    gc_name->setObjectName(QStringLiteral("gc_name"));
    // Read-only, since typing here would part the name from m_gcSn and m_gcCid, which setGoodsSN
    // sets together with it.
    gc_name->setReadOnly(true);
    gc_name->setPlaceholderText(QStringLiteral("请点击红色按钮,选择商品分类!"));
    gc_name->setToolTip(QStringLiteral("请点击红色按钮,选择商品分类!"));
    // the hint whole, not "请点击红色…"
    gc_name->setMinimumWidth(gc_name->fontMetrics().horizontalAdvance(gc_name->placeholderText()) + 24);
    // Lets eventFilter open the class panel on a click in the box, as the red button does.
    gc_name->installEventFilter(this);
    btnClass = new QPushButton(QStringLiteral("…"), info);
    btnClass->setObjectName(QStringLiteral("btnClass"));
    btnClass->setStyleSheet(QStringLiteral("QPushButton{background:#d00000;color:white;font-weight:bold;}"));
    btnClass->setFixedWidth(28);
    auto* classBox = new QHBoxLayout;
    classBox->setSpacing(2);
    classBox->addWidget(gc_name, 1);
    classBox->addWidget(btnClass);
    g->addLayout(classBox, row, 1);
    label(QStringLiteral("商品编号："), row, 2);
    g_sn = textBox(info, QStringLiteral("g_sn"), 20);
    // Here and below, row moves on with the last widget placed in a grid row; a field added after
    // it lands one row lower.
    g->addWidget(g_sn, row++, 3);

    label(QStringLiteral("商品名称："), row, 0);
    g_name = textBox(info, QStringLiteral("g_name"), 50);
    g->addWidget(g_name, row, 1, 1, 3);
    ++row;

    label(QStringLiteral("作        者："), row, 0);
    gg_name = textBox(info, QStringLiteral("gg_name"), 32);
    g->addWidget(gg_name, row, 1);
    label(QStringLiteral("出  版  商："), row, 2);
    comColor = new QComboBox(info);
    comColor->setObjectName(QStringLiteral("comColor"));
    comColor->setEditable(true);
    // Without this, Enter in the editable box would add the typed name to the list.
    comColor->setInsertPolicy(QComboBox::NoInsert);
    btnGhs = new QPushButton(QStringLiteral("…"), info);
    btnGhs->setFixedWidth(28);
    auto* colorBox = new QHBoxLayout;
    colorBox->setSpacing(2);
    colorBox->addWidget(comColor, 1);
    colorBox->addWidget(btnGhs);
    g->addLayout(colorBox, row++, 3);

    label(QStringLiteral("单        位："), row, 0);
    ComDw = new QComboBox(info);
    ComDw->setObjectName(QStringLiteral("ComDw"));
    g->addWidget(ComDw, row, 1);
    label(QStringLiteral("商品条码："), row, 2);
    g_sptm = textBox(info, QStringLiteral("g_sptm"), 32);
    g->addWidget(g_sptm, row++, 3);

    label(QStringLiteral("商品进价："), row, 0);
    g_jj = money(info);
    g_jj->setObjectName(QStringLiteral("g_jj"));
    g->addWidget(g_jj, row, 1);
    label(QStringLiteral("库存下限："), row, 2);
    g_zdkc = new QSpinBox(info);
    // QSpinBox counts in int, hence the cast; the lower stock limit is a whole number.
    g_zdkc->setRange(0, int(ui::kMaxAmount));
    g_zdkc->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g_zdkc->setAlignment(Qt::AlignRight);
    g->addWidget(g_zdkc, row++, 3);

    lKc = label(QStringLiteral("期初库存："), row, 0);
    g_kc = money(info, 3);   // an opening stock is never negative
    g_kc->setObjectName(QStringLiteral("g_kc"));
    // A click lands on the spin box's own text box, not on the spin box.
    g_kc->installEventFilter(this);
    if (auto* text = g_kc->findChild<QLineEdit*>())
        text->installEventFilter(this);
    g->addWidget(g_kc, row, 1);
    pnlCk = new QFrame(info);
    pnlCk->setFrameShape(QFrame::StyledPanel);
    auto* ckRow = new QHBoxLayout(pnlCk);
    ckRow->setContentsMargins(4, 0, 0, 0);
    ckRow->addWidget(new QLabel(QStringLiteral("期初仓库："), pnlCk));
    comCk = new ui::ComboBoxSn(pnlCk);
    comCk->setObjectName(QStringLiteral("comCk"));
    ckRow->addWidget(comCk, 1);
    auto* btnCkClose = new QPushButton(QStringLiteral("X"), pnlCk);
    btnCkClose->setFixedWidth(24);
    ckRow->addWidget(btnCkClose);
    g->addWidget(pnlCk, row++, 2, 1, 2);
    ui::setFloatingPanel(pnlCk);   // shown while the opening stock is typed; Enter passes its close button

    label(QStringLiteral("预设售价："), row, 0);
    g_sj = money(info);
    g->addWidget(g_sj, row, 1);
    lLsj = label(QStringLiteral("零  售  价："), row, 2);
    g_lsj = money(info);
    g->addWidget(g_lsj, row++, 3);
    const QStringList levels = {QStringLiteral("一级批发价："), QStringLiteral("二级批发价："), QStringLiteral("三级批发价："),
                                QStringLiteral("四级批发价："), QStringLiteral("五级批发价：")};
    // Two levels to a grid row: i = 0 goes to columns 0 and 1, i = 1 to columns 2 and 3 of the
    // same row, and i = 4 to columns 0 and 1 two rows down.
    for (int i = 0; i < 5; ++i) {
        const int r = row + i / 2, c = (i % 2) * 2;
        label(levels[i], r, c);
        g_sjN[size_t(i)] = money(info);
        g->addWidget(g_sjN[size_t(i)], r, c + 1);
    }
    // Five levels fill two and a half rows. The note below therefore goes to row - 1, into the
    // free right half of the third one.
    row += 3;
    auto* notes = new QLabel(QStringLiteral("不同级别的客户对应不同的批发价格。\n零级别的客户使用预设售价。"), info);
    notes->setStyleSheet(QStringLiteral("color:#0050a0;"));
    g->addWidget(notes, row - 1, 2, 1, 2);
    lLsjNote = new QLabel(QStringLiteral("零售价不参与任何业务，可以打印。"), info);
    lLsjNote->setStyleSheet(QStringLiteral("color:#0050a0;"));
    g->addWidget(lLsjNote, row++, 2, 1, 2);

    label(QStringLiteral("提成方式："), row, 0);
    comTcbl = new QComboBox(info);
    // The order matters: values() hands the index over as tclb, and comTcblChange takes index 1 as
    // an amount and 2 and 3 as percentages.
    comTcbl->addItems({QStringLiteral("不提成"), QStringLiteral("按金额提成"), QStringLiteral("按比例提成"),
                       QStringLiteral("按利润提成")});
    g->addWidget(comTcbl, row, 1);
    lTcbl = label(QStringLiteral("提成金额："), row, 2);
    tTcbl = money(info, 4);
    lPercent = new QLabel(QStringLiteral("%"), info);
    auto* tcBox = new QHBoxLayout;
    tcBox->addWidget(tTcbl, 1);
    tcBox->addWidget(lPercent);
    g->addLayout(tcBox, row++, 3);

    label(QStringLiteral("备        注："), row, 0);
    g_bz = textBox(info, QStringLiteral("g_bz"), 100);
    g->addWidget(g_bz, row++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // ---- 其他信息
    auto* other = new QGroupBox(QStringLiteral("其他信息"), this);
    auto* o = new QGridLayout(other);
    o->addWidget(new QLabel(QStringLiteral("商品折扣："), other), 0, 0);
    g_dzll = money(other);
    // Replaces the wider range set by money(). The discount is a factor, so 0.9 asks nine tenths
    // of the price; the 0 allowed here is refused later by checkDiscountAndSpecial.
    g_dzll->setRange(0, 9.99);
    g_dzll->setObjectName(QStringLiteral("g_dzll"));
    o->addWidget(g_dzll, 0, 1);
    auto* zkNote = new QLabel(QStringLiteral("0.9为9折,1为不打折"), other);
    zkNote->setStyleSheet(QStringLiteral("color:#0050a0;"));
    o->addWidget(zkNote, 0, 2, 1, 2);
    chkZp = new QCheckBox(QStringLiteral("该商品可作为赠品"), other);
    o->addWidget(chkZp, 1, 0, 1, 2);
    o->addWidget(new QLabel(QStringLiteral("积分兑换："), other), 1, 2);
    g_zpjf = money(other);
    o->addWidget(g_zpjf, 1, 3);
    o->addWidget(new QLabel(QStringLiteral("商品状态："), other), 2, 0);
    chkJy = new QCheckBox(QStringLiteral("禁用"), other);
    o->addWidget(chkJy, 2, 1);
    chkTjsp = new QCheckBox(QStringLiteral("该商品是特价商品"), other);
    o->addWidget(chkTjsp, 3, 0, 1, 2);
    o->addWidget(new QLabel(QStringLiteral("商品特价："), other), 4, 0);
    g_tj = money(other);
    g_tj->setObjectName(QStringLiteral("g_tj"));
    o->addWidget(g_tj, 4, 1);
    o->addWidget(new QLabel(QStringLiteral("会员特价："), other), 4, 2);
    g_hyj = money(other);
    g_hyj->setObjectName(QStringLiteral("g_hyj"));
    o->addWidget(g_hyj, 4, 3);
    chkTjqx = new QCheckBox(QStringLiteral("该商品有特价期限"), other);
    o->addWidget(chkTjqx, 5, 0, 1, 2);
    o->addWidget(new QLabel(QStringLiteral("期限从："), other), 6, 0);
    g_ks = new ui::DateEdit(other);
    g_kstime = new ui::TimeEdit(other);
    g_kstime->setDisplayFormat(QStringLiteral("HH:mm"));
    o->addWidget(g_ks, 6, 1);
    o->addWidget(g_kstime, 6, 2);
    o->addWidget(new QLabel(QStringLiteral("至："), other), 7, 0);
    g_js = new ui::DateEdit(other);
    g_jstime = new ui::TimeEdit(other);
    g_jstime->setDisplayFormat(QStringLiteral("HH:mm"));
    o->addWidget(g_js, 7, 1);
    o->addWidget(g_jstime, 7, 2);
    Image_Pic = new QLabel(other);
    Image_Pic->setObjectName(QStringLiteral("Image_Pic"));
    Image_Pic->setFixedSize(150, 150);
    Image_Pic->setFrameShape(QFrame::Box);
    Image_Pic->setAlignment(Qt::AlignCenter);
    // The picture is stretched to the full 150 by 150 square, without keeping its proportions.
    Image_Pic->setScaledContents(true);
    o->addWidget(Image_Pic, 8, 0, 1, 3);
    auto* lPic = new QLabel(QStringLiteral("<a href=\"#\">点击查看或上传照片</a>"), other);
    o->addWidget(lPic, 9, 0, 1, 3);
    o->setRowStretch(10, 1);

    // ---- buttons
    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    auto* body = new QHBoxLayout;
    body->addWidget(info, 3);
    body->addWidget(other, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(body, 1);
    lay->addLayout(buttons);

    // ---- the class panel, floating over the form while a class is chosen
    pnlClass = new QFrame(this);
    ui::setFloatingPanel(pnlClass);   // dropped over the page while a class is chosen
    pnlClass->setFrameShape(QFrame::Box);
    pnlClass->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(pnlClass);
    classTree = new QTreeWidget(pnlClass);
    classTree->setHeaderHidden(true);
    classTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double-click takes the class, so it must not open an editor as well; renaming starts from
    // the menu.
    classTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classTree->installEventFilter(this);   // Return takes the class highlighted
    pl->addWidget(classTree, 1);
    auto* pb = new QHBoxLayout;
    auto* btnClassOk = new QPushButton(QStringLiteral("确认"), pnlClass);
    auto* btnClassMenu = new QPushButton(QStringLiteral("操作"), pnlClass);
    auto* btnClassExit = new QPushButton(QStringLiteral("退出"), pnlClass);
    pb->addWidget(btnClassOk);
    pb->addWidget(btnClassMenu);
    pb->addWidget(btnClassExit);
    pl->addLayout(pb);
    pnlClass->hide();

    menuClass = new QMenu(this);
    menuClass->addAction(QStringLiteral("创建类别(&X)"), this, [this] { run([this] { classAdd(); }); });
    // The typed name comes back with the cid it belongs to. classTreeClick selects that class
    // again first, because classRename works on whatever item is current by then.
    menuClass->addAction(QStringLiteral("重命名(&Y)"), this, [this] {
        editClassName(classTree, classTree->currentItem(), [this](int cid, const QString& name) {
            run([this, cid, name] {
                classTreeClick(cid);
                classRename(name);
            });
        });
    });
    menuClass->addAction(QStringLiteral("删除类别(&Z)"), this, [this] { run([this] { classDelete(); }); });

    // ---- wiring
    connect(btnClass, &QPushButton::clicked, this, [this] { run([this] { btnClassClick(); }); });
    connect(btnClassOk, &QPushButton::clicked, this, [this] { run([this] { btnClassOkClick(); }); });
    connect(btnClassExit, &QPushButton::clicked, this, [this] { btnClassExitClick(); });
    connect(btnClassMenu, &QPushButton::clicked, this, [this] { setTreeButton(); });
    connect(classTree, &QWidget::customContextMenuRequested, this, [this] { setTreeButton(); });
    connect(classTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        run([this, it] { classTreeClick(it->data(0, Qt::UserRole).toInt()); });
    });
    connect(classTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { takeClass(it); });
    // textEdited fires for typing but not for setText, so code that fills in a goods code must
    // call setTm itself if it wants a barcode derived.
    connect(g_sn, &QLineEdit::textEdited, this, [this] { setTm(); });
    // activated comes from the user's choice alone. With currentIndexChanged, setting the kind
    // from code would run the handler too and zero the commission already loaded.
    connect(comTcbl, &QComboBox::activated, this, [this](int k) { comTcblChange(k); });
    // clicked is not emitted by setChecked, so loading a record does not run these three handlers.
    // Code that sets the ticks calls them afterwards, as resetSpecialBoxes does.
    connect(chkZp, &QCheckBox::clicked, this, [this] { chkZpClick(); });
    connect(chkTjsp, &QCheckBox::clicked, this, [this] { chkTjspClick(); });
    connect(chkTjqx, &QCheckBox::clicked, this, [this] { chkTjqxClick(); });
    connect(ComDw, &QComboBox::activated, this, [this](int i) { run([this, i] { comDwChange(i); }); });
    connect(btnGhs, &QPushButton::clicked, this, [this] { run([this] { btnGhsClick(); }); });
    connect(lPic, &QLabel::linkActivated, this, [this] { run([this] { btnPicClick(); }); });
    // Closing merely hides the panel; the warehouse chosen in comCk stays chosen.
    connect(btnCkClose, &QPushButton::clicked, pnlCk, &QWidget::hide);
    if (m_adding) {
        // An opening quantity is never typed without its warehouse on screen.
        connect(g_kc, &QDoubleSpinBox::valueChanged, this, [this](double v) {
            if (v != 0)
                pnlCk->show();
        });
    }
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    resize(860, 540);
}

// The class panel belongs to no layout, so its place is set by hand on each resize: 40 pixels are
// left above and below it, which makes it 460 high in a form 540 high.
void GoodsForm::resizeEvent(QResizeEvent* e)
{
    ui::BaseForm::resizeEvent(e);
    pnlClass->setGeometry(16, 40, 300, height() - 80);
}

bool GoodsForm::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == classTree && ev->type() == QEvent::KeyPress) {
        // Return (or Enter) on the class list takes its highlighted class, as 确认 and a
        // double-click do, rather than moving on in the form with the panel still up.
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && classTree->currentItem()) {
            takeClass(classTree->currentItem());
            return true;
        }
    }
    // A press here opens a panel as a side effect and is then passed on to the base filter, not
    // swallowed like Return on the tree above.
    if (ev->type() == QEvent::MouseButtonPress) {
        if (obj == gc_name)
            run([this] { btnClassClick(); });
        else if (m_adding && (obj == g_kc || obj->parent() == g_kc))
            pnlCk->show();
    } else if (ev->type() == QEvent::FocusIn && m_adding && obj == g_kc) {
        // The opening stock goes into the warehouse of the panel: it shows whenever the
        // quantity is entered, by a click or by the keyboard.
        pnlCk->show();
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

// ---------------------------------------------------------------- lists

void GoodsForm::fillLists()
{
    // The publisher box offers the supplier names, highest id first. It is a list of suggestions,
    // as the box also accepts typed text.
    fillComboBox(*comColor, QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_name"), QString(), QString(),
                 QStringLiteral("id desc"));
    // Deselects whatever entry the filling left current, so that a supplier nobody chose is not
    // saved as the publisher.
    comColor->setCurrentIndex(-1);
    comColor->setEditText(QString());
    // The entry for a new unit counts as one item, so fewer than two items means that no real unit
    // exists yet, and the user is told to add one.
    fillComboBox(*ComDw, QStringLiteral("jxc_dw"), QStringLiteral("dw_name"), kNewUnit, QString(), QStringLiteral("id desc"));
    if (ComDw->count() < 2)
        ui::showMsg(QStringLiteral("请添加商品单位！"));
}

// Shows or hides the retail price by the csLsj setting. Hiding does not clear the box: values()
// still hands over what it holds.
void GoodsForm::showRetailPrice()
{
    const bool on = isParaTrue(csLsj);
    lLsj->setVisible(on);
    g_lsj->setVisible(on);
    lLsjNote->setVisible(on);
}

void GoodsForm::comDwChange(int index)
{
    // Both tests are needed: index 0 alone could be a real unit if the list had been filled
    // without the marker.
    if (index != 0 || ComDw->itemText(0) != kNewUnit)
        return;
    // openFrom is a global that tells which window did the opening. It is set again after the
    // modal window closes, since it may have been changed in the meantime.
    openFrom = tag();
    ui::keptForm(F_Dwgl)->showModal();
    openFrom = tag();
}

void GoodsForm::btnGhsClick()
{
    // Refilling the list below disturbs the box, so the publisher text is kept and put back at the
    // end.
    const QString kept = comColor->currentText();
    openFrom = QStringLiteral("spxxgl_add");
    ui::openWindow(QStringLiteral("TF_Ghsgl"));
    openFrom = tag();
    fillComboBox(*comColor, QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_name"), QString(), QString(),
                 QStringLiteral("id desc"));
    // With no entry selected, the kept text goes back as free text, whether or not the refilled
    // list contains it.
    comColor->setCurrentIndex(-1);
    comColor->setEditText(kept);
}

// Clears first, so an empty file name leaves the frame blank instead of showing the previous
// picture. A file that cannot be read gives a null pixmap and a blank frame too.
void GoodsForm::showPhoto(const QString& file)
{
    Image_Pic->clear();
    if (!file.isEmpty())
        Image_Pic->setPixmap(QPixmap(file));
}

void GoodsForm::btnPicClick()
{
    const QString sn = g_sn->text().trimmed();
    if (sn.isEmpty()) {
        ui::showMsg(QStringLiteral("请选择商品类别！"));
        return;
    }
    // The goods code goes to the photo window in passValue, and the picture's file name is read
    // back from passValue2. Both are globals: passValue2 is emptied beforehand so that no old name
    // is taken for an answer, and both are emptied afterwards for the next user.
    passValue = sn;
    passValue2.clear();
    ui::keptForm(F_Spxxgl_Pic)->showModal();
    passValue.clear();
    showPhoto(passValue2);
    passValue2.clear();
}

// ---------------------------------------------------------------- boxes

void GoodsForm::comTcblChange(int kind)
{
    // Sets the index itself, so code can call this directly as well as the combo box signal.
    comTcbl->setCurrentIndex(kind);
    // An amount and a percentage do not convert into each other: a 5 entered as money would turn
    // into 5% on a change of kind, so the figure starts again at 0.
    tTcbl->setValue(0);
    tTcbl->setEnabled(kind != 0);
    lPercent->setVisible(kind >= 2);
    lTcbl->setText(kind >= 2 ? QStringLiteral("提成比例：") : QStringLiteral("提成金额："));
}

// Enables or disables the box without touching its figure; values() reads it either way and passes
// the tick alongside.
void GoodsForm::chkZpClick() { g_zpjf->setEnabled(chkZp->isChecked()); }

void GoodsForm::chkTjspClick()
{
    const bool on = chkTjsp->isChecked();
    g_tj->setEnabled(on);
    g_hyj->setEnabled(on);
    chkTjqx->setEnabled(on);
    // A deadline makes no sense without a special price, so its tick goes too. setChecked emits no
    // clicked signal, hence the direct call that disables the date and time boxes.
    if (!on) {
        chkTjqx->setChecked(false);
        chkTjqxClick();
    }
}

void GoodsForm::chkTjqxClick()
{
    const bool on = chkTjqx->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(g_ks), static_cast<QWidget*>(g_kstime), static_cast<QWidget*>(g_js),
                       static_cast<QWidget*>(g_jstime)})
        w->setEnabled(on);
}

void GoodsForm::resetSpecialBoxes()
{
    chkZp->setChecked(false);
    g_zpjf->setValue(0);
    chkJy->setChecked(false);
    chkTjsp->setChecked(false);
    g_tj->setValue(0);
    g_hyj->setValue(0);
    chkTjqx->setChecked(false);
    g_ks->setText(ui::todayText());
    g_js->setText(ui::todayText());
    // The default period runs from the first to the last minute of today, 00:00 to 23:59.
    g_kstime->setTime(QTime(0, 0));
    g_jstime->setTime(QTime(23, 59));
    // The ticks were cleared from code, which runs no handler, so the dependent boxes are disabled
    // here. chkTjspClick also sees to the deadline boxes.
    chkZpClick();
    chkTjspClick();
}

// Fills the deadline boxes from two texts of the form "date time". A missing or unreadable time
// leaves the time box as it was, so defaults have to be set before this call, not after.
void GoodsForm::setDeadline(const QString& ks, const QString& js)
{
    auto load = [](const QString& text, ui::DateEdit* date, ui::TimeEdit* time) {
        const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            date->setText(parts[0]);
        if (parts.size() > 1) {
            // Times are accepted with or without seconds: "8:30:00" matches this pattern, while
            // "8:30" fails it and is read by the second one.
            QTime t = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(parts[1], QStringLiteral("H:mm"));
            if (t.isValid())
                time->setTime(t);
        }
    };
    load(ks, g_ks, g_kstime);
    load(js, g_js, g_jstime);
}

// The entry for adding a unit is not a unit, so it yields an empty text; callers can test that for
// "no unit chosen".
QString GoodsForm::unitText() const
{
    const QString text = ComDw->currentText();
    return ComDw->currentIndex() == 0 && text == kNewUnit ? QString() : text;
}

// Tells the user what is wrong before returning false, so a caller has only to stop.
bool GoodsForm::checkDiscountAndSpecial()
{
    if (g_dzll->value() <= 0) {
        ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
        return false;
    }
    // One price above zero is enough: a special price of 0 with a member price of 8.50 passes,
    // while 0 in both is refused. Without the tick neither is looked at.
    if (chkTjsp->isChecked() && g_tj->value() <= 0 && g_hyj->value() <= 0) {
        ui::showMsg(QStringLiteral("商品特价不能为0或负数！"));
        return false;
    }
    return true;
}

// Reads the boxes as they stand, disabled or hidden ones included, and checks nothing. The flags
// tjsp, tjqx and iszp tell which of the figures apply.
GoodsValues GoodsForm::values() const
{
    GoodsValues v;
    v.sn = g_sn->text().trimmed();
    v.name = g_name->text().trimmed();
    // The short code is cut to 32 characters, since it is derived from a name of up to 50.
    v.jm = getPyJm(v.name).left(32);
    v.ggName = gg_name->text().trimmed();
    v.ggJm = getPyJm(v.ggName);
    v.colorName = comColor->currentText();
    v.colorJm = publisherJm(v.colorName);
    v.dwName = unitText();
    v.sptm = g_sptm->text().trimmed();
    v.bz = g_bz->text().trimmed();
    // The class comes from the members set by setGoodsSN, not from the text in gc_name.
    v.gcSn = m_gcSn;
    v.gcCid = m_gcCid;
    v.jj = g_jj->value();
    v.sj = g_sj->value();
    v.lsj = g_lsj->value();
    for (size_t i = 0; i < 5; ++i)
        v.sjLevels[i] = g_sjN[i]->value();
    v.zdkc = g_zdkc->value();
    v.dzll = g_dzll->value();
    v.tjsp = chkTjsp->isChecked();
    v.tj = g_tj->value();
    v.hyj = g_hyj->value();
    v.tjqx = chkTjqx->isChecked();
    const QString time = QStringLiteral("HH:mm:ss");
    // Date and time are joined by a single space, the form that setDeadline splits again; a time
    // box at 23:59 gives "23:59:00".
    v.ks = g_ks->text() + QLatin1Char(' ') + g_kstime->time().toString(time);
    v.js = g_js->text() + QLatin1Char(' ') + g_jstime->time().toString(time);
    v.iszp = chkZp->isChecked();
    v.zpjf = g_zpjf->value();
    v.tclb = comTcbl->currentIndex();
    v.tc = tTcbl->value();
    v.jy = chkJy->isChecked();
    return v;
}

// ---------------------------------------------------------------- class panel

void GoodsForm::loadClassTree()
{
    auto& q = goodsClassQuery();
    setSql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    q.open();
    const QSignalBlocker block(classTree);
    // Destroys the items, so pointers to them are void from here on. Callers remember the cid and
    // select by it after the reload.
    classTree->clear();
    // The tree is built in two passes because a class may come before its parent in id order:
    // first all nodes are made, then each is hung under its parent.
    QHash<int, QTreeWidgetItem*> byCid;
    QList<QPair<int, QTreeWidgetItem*>> nodes;
    for (q.first(); !q.eof(); q.next()) {
        auto* it = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        const int cid = int(q.fieldByName(QStringLiteral("gc_cid")).asInteger());
        it->setData(0, Qt::UserRole, cid);
        byCid.insert(cid, it);
        nodes.append({int(q.fieldByName(QStringLiteral("gc_pid")).asInteger()), it});
    }
    for (const auto& [pid, it] : nodes) {
        // A class whose gc_pid matches no gc_cid becomes a top-level node. So does one naming
        // itself as parent, which could not be its own child.
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            classTree->addTopLevelItem(it);
    }
    classTree->expandAll();
}

// Counts nodes from 0 in the order they appear with the tree expanded. With a root, its child A, a
// child of A and then B, n = 2 is the child of A and n = 3 is B. An n past the end selects
// nothing.
void GoodsForm::selectClassNode(int n)
{
    QTreeWidgetItemIterator i(classTree);
    for (int k = 0; *i; ++i, ++k)
        if (k == n) {
            classTreeClick((*i)->data(0, Qt::UserRole).toInt());
            return;
        }
}

// Returns 0 when no class is highlighted.
int GoodsForm::currentClassCid() const
{
    QTreeWidgetItem* it = classTree->currentItem();
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

// Puts the query and the tree on the same class, whether called for a click or from code. A cid
// not found in the tree leaves its current item unchanged.
void GoodsForm::classTreeClick(int cid)
{
    auto& q = goodsClassQuery();
    // Without classes no goods can be added, so in adding mode the form closes itself; when
    // changing goods it simply does nothing.
    if (!q.active() || q.isEmpty()) {
        if (m_adding) {
            ui::showMsg(QStringLiteral("请添加商品类别！"));
            reject();
        }
        return;
    }
    q.locate(QStringLiteral("gc_cid"), cid);
    QTreeWidgetItemIterator i(classTree);
    for (; *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toInt() == cid) {
            // Keeps the change of current item from sending the tree's own signals.
            const QSignalBlocker block(classTree);
            classTree->setCurrentItem(*i);
            break;
        }
}

void GoodsForm::btnClassClick()
{
    auto& q = goodsClassQuery();
    if (m_adding && (!q.active() || q.isEmpty())) {
        ui::showMsg(QStringLiteral("请添加商品类别！"));
        return;
    }
    pnlClass->raise();
    pnlClass->show();
    // The focus must be on the tree for Return to reach eventFilter and take the highlighted
    // class.
    classTree->setFocus();
}

void GoodsForm::btnClassOkClick()
{
    // A class name being typed is stored before the class is taken: the click ends the
    // edit, but the rename waits for the editor to be gone, and would come after.
    if (QWidget* f = QApplication::focusWidget(); f && classTree->viewport()->isAncestorOf(f))
        classTree->setFocus();
    // Queued calls arrive as MetaCall events. Delivering those of the tree now lets a pending
    // rename finish before setGoodsSN copies the class name.
    QCoreApplication::sendPostedEvents(classTree, QEvent::MetaCall);
    setGoodsSN();
}

void GoodsForm::takeClass(QTreeWidgetItem* item)
{
    run([this, item] {
        // The item is read here, before the next call: a rename completed there rebuilds the tree
        // and deletes its items.
        classTreeClick(item->data(0, Qt::UserRole).toInt());
        btnClassOkClick();
    });
}

void GoodsForm::btnClassExitClick() { pnlClass->hide(); }

void GoodsForm::setGoodsSN()
{
    auto& q = goodsClassQuery();
    if (!q.active() || q.isEmpty() || !classTree->currentItem())
        return;
    // The shared query may have moved since the click, so it is put back on the highlighted class
    // before its fields are read.
    q.locate(QStringLiteral("gc_cid"), currentClassCid());
    if (q.fieldByName(QStringLiteral("gc_pid")).asString() == QLatin1String("0"))
        return;   // the root holds no goods
    gc_name->setText(q.fieldByName(QStringLiteral("gc_name")).asString());
    m_gcSn = q.fieldByName(QStringLiteral("gc_sn")).asString();
    m_gcCid = int(q.fieldByName(QStringLiteral("gc_cid")).asInteger());
    // Comes after the class members are set and before setTm, which reads m_gcCid and the goods
    // code as they stand by then.
    classTaken();
    pnlClass->hide();
    setTm();
}

// Returns an empty text when barcodes are not derived or there is no goods code yet. Under rule
// "0" the code itself is the barcode; under rule "1" the class cid goes in front, so cid 12 and
// code "0005" give "120005". Any other rule yields nothing.
QString GoodsForm::derivedBarcode(const QString& sn) const
{
    if (!isParaTrue(csTmzdsc) || sn.isEmpty())
        return QString();
    if (csTmscff == QLatin1String("0"))
        return sn;
    if (csTmscff == QLatin1String("1"))
        return QString::number(m_gcCid) + sn;
    return QString();
}

void GoodsForm::setTm()
{
    const QString tm = derivedBarcode(g_sn->text().trimmed());
    if (tm.isEmpty())
        return;
    // A barcode scanned or typed (a book's ISBN) is the goods' own: never replaced.
    const QString held = g_sptm->text().trimmed();
    // m_autoTm remembers the last barcode put in from here. If the box still holds that "0001"
    // when the code becomes "0002", it follows; if it holds anything else, it is left alone.
    if (!held.isEmpty() && held != m_autoTm)
        return;
    g_sptm->setText(tm);
    m_autoTm = tm;
}

void GoodsForm::setTreeButton()
{
    // The actions are addressed by position: 0 creates, 1 renames, 2 deletes. An entry inserted
    // among them would shift which ones are disabled for a top-level class.
    const QList<QAction*> items = menuClass->actions();
    const bool root = classTree->currentItem() && !classTree->currentItem()->parent();
    items[1]->setEnabled(!root);
    items[2]->setEnabled(!root);
    // The entries are enabled or disabled even while the form is hidden; the menu itself pops up
    // only on a visible form.
    if (isVisible())
        menuClass->popup(QCursor::pos());
}

void GoodsForm::classAdd()
{
    if (!classTree->currentItem())
        return;
    // The cid is kept because the reload rebuilds every node; the new class is then selected by
    // it.
    const int cid = addGoodsClass(goodsClassQuery(), currentClassCid());
    loadClassTree();
    classTreeClick(cid);
}

void GoodsForm::classRename(const QString& name)
{
    QTreeWidgetItem* it = classTree->currentItem();
    if (!it || !it->parent())
        return;   // the root keeps its name
    // Taken before the reload, which deletes the item that "it" points to.
    const int cid = currentClassCid();
    renameGoodsClass(goodsClassQuery(), cid, name);
    loadClassTree();   // also shows the old name again when it was kept
    classTreeClick(cid);
}

void GoodsForm::classDelete()
{
    if (!classTree->currentItem())
        return;
    int parentCid = 0;
    // On success parentCid receives the class to highlight next, as the deleted one is gone. On a
    // refusal the tree and the selection stay as they are.
    if (!deleteGoodsClass(goodsClassQuery(), currentClassCid(), parentCid))
        return;
    loadClassTree();
    classTreeClick(parentCid);
}

void GoodsForm::done(int r)
{
    goodsClassQuery().close();
    // This separate class list is closed and opened again to pick up classes changed here, but
    // only if it was open already.
    auto& list = DM().ADOQueryGoodsClass;
    if (list.active()) {
        list.close();
        list.open();
    }
    ui::BaseForm::done(r);
}
