/*
 * Enters or edits one goods reminder, with a single class serving both cases through m_modify.
 * Activation fills the controls with defaults or from the current row of Q_Sjtx1, then opens the
 * goods list from Q_Goods7. Typing in the goods box filters that list in a floating panel, and
 * only taking a row from it sets goodsSn, the code that is saved. OK checks the input, has the
 * schedule text built for the chosen kind and inserts or updates a jxc_tx row.
 */
#include "shell/tf_sjtxgl.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "shell/reminders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Sjtxgl_Add* F_Sjtxgl_Add = nullptr;
TF_Sjtxgl_Modi* F_Sjtxgl_Modi = nullptr;

namespace {
db::DataSet& goods7() { return DM().Q(QStringLiteral("Q_Goods7")); }
}

ReminderDialog::ReminderDialog(bool modify, QWidget* parent) : ui::BaseForm(parent), m_modify(modify)
{
    setObjectName(modify ? QStringLiteral("F_Sjtxgl_Modi") : QStringLiteral("F_Sjtxgl_Add"));
    setWindowTitle(modify ? QStringLiteral("修改商品提醒") : QStringLiteral("添加商品提醒"));

    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(new QLabel(QStringLiteral("提醒商品："), this));
    tgoods = new QLineEdit(this);
    tgoods->setObjectName(QStringLiteral("tgoods"));
    goodsRow->addWidget(tgoods, 1);
    auto* btnPick = new QPushButton(QStringLiteral("…"), this);
    btnPick->setObjectName(QStringLiteral("btnPick"));
    btnPick->setFixedWidth(28);
    goodsRow->addWidget(btnPick);

    goodsPanel = new QFrame(this);
    goodsPanel->setObjectName(QStringLiteral("RzPanel_Goods"));
    goodsPanel->setFrameShape(QFrame::StyledPanel);
    auto* gl = new QVBoxLayout(goodsPanel);
    goodsGrid = new ui::DataGrid(goodsPanel);
    goodsGrid->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                           {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                           {QStringLiteral("dw_name"), QStringLiteral("单位")},
                           {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                           {QStringLiteral("color_name"), QStringLiteral("颜色")}});
    gl->addWidget(goodsGrid);
    auto* gb = new QHBoxLayout;
    gb->addStretch(1);
    auto* btnGoodsOk = new QPushButton(QStringLiteral("确定(F5)"), goodsPanel);
    btnGoodsOk->setObjectName(QStringLiteral("btnGoodsOk"));
    auto* btnGoodsExit = new QPushButton(QStringLiteral("退出(Esc)"), goodsPanel);
    gb->addWidget(btnGoodsOk);
    gb->addWidget(btnGoodsExit);
    gl->addLayout(gb);
    // The list drops over the settings under the goods box, as tall as the dialog
    // allows, rather than squeezing in between them.
    ui::setFloatingPanel(goodsPanel);
    goodsPanel->hide();

    auto* box = new QGroupBox(QStringLiteral("提醒设置"), this);
    // Kept in m_form because comTxfsChange shows and hides whole rows through the layout.
    auto* form = m_form = new QFormLayout(box);
    tnote = new QPlainTextEdit(box);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaximumHeight(80);
    form->addRow(QStringLiteral("提醒内容："), tnote);
    comTxfs = new QComboBox(box);
    comTxfs->setObjectName(QStringLiteral("comTxfs"));
    // The order is part of the data: index plus one is stored as tx_fs, so 提醒一次 is 1 and 每月提醒 is
    // 4. Inserting an entry in between would change the meaning of stored rows.
    comTxfs->addItems({QStringLiteral("提醒一次"), QStringLiteral("每日提醒"), QStringLiteral("每周提醒"),
                       QStringLiteral("每月提醒")});
    form->addRow(QStringLiteral("提醒方式："), comTxfs);
    comAdmin = new ui::ComboBoxSn(box);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    form->addRow(QStringLiteral("提醒对象："), comAdmin);
    m_dateRow = new QWidget(box);
    auto* dr = new QHBoxLayout(m_dateRow);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(new QLabel(QStringLiteral("提醒时间："), m_dateRow));
    tdate = new ui::DateEdit(m_dateRow);
    tdate->setObjectName(QStringLiteral("tdate"));
    dr->addWidget(tdate);
    dr->addStretch(1);
    m_weekRow = new QWidget(box);
    auto* wr = new QHBoxLayout(m_weekRow);
    wr->setContentsMargins(0, 0, 0, 0);
    // Position counts here as well: the boxes stand for days 1 to 7, starting with 周一. Loading and
    // saving both use index plus one.
    for (const char* d : {"周一", "周二", "周三", "周四", "周五", "周六", "周日"}) {
        auto* c = new QCheckBox(QString::fromUtf8(d), m_weekRow);
        weekdays.append(c);
        wr->addWidget(c);
    }
    wr->addStretch(1);
    m_dayRow = new QWidget(box);
    auto* mr = new QHBoxLayout(m_dayRow);
    mr->setContentsMargins(0, 0, 0, 0);
    comDay = new QComboBox(m_dayRow);
    comDay->setObjectName(QStringLiteral("comDay"));
    // Entries have two digits, "01" to "31", so that formActivate can find the day by comparing
    // two characters of the stored text. Index plus one is the day itself.
    for (int d = 1; d <= 31; ++d)
        comDay->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    mr->addWidget(comDay);
    mr->addWidget(new QLabel(QStringLiteral("日"), m_dayRow));
    mr->addStretch(1);
    form->addRow(m_dateRow);
    form->addRow(m_weekRow);
    form->addRow(m_dayRow);

    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk = btnOk;
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(goodsRow);
    lay->addWidget(box);
    lay->addStretch(0);
    lay->addLayout(buttons);
    resize(560, 420);

    // textEdited fires only for the user's typing. With textChanged, the setText calls in
    // goodsOkClick and formActivate would also reach tgoodsKeyUp, which clears goodsSn and opens
    // the panel.
    connect(tgoods, &QLineEdit::textEdited, this, [this] { run([this] { tgoodsKeyUp(); }); });
    goodsGrid->steerFrom(tgoods);
    connect(btnPick, &QPushButton::clicked, this, [this] { run([this] { btnPickClick(); }); });
    connect(goodsGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { goodsOkClick(); });
    connect(btnGoodsOk, &QPushButton::clicked, this, [this] { goodsOkClick(); });
    connect(btnGoodsExit, &QPushButton::clicked, goodsPanel, &QWidget::hide);
    connect(comTxfs, &QComboBox::currentIndexChanged, this, [this] { comTxfsChange(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // F5 is the label of both OK buttons. While the goods panel is open the key takes the goods,
    // and only otherwise does it save the reminder.
    bindKey(Qt::Key_F5, [this] {
        if (goodsPanel->isVisible())
            goodsOkClick();
        else
            run([this] { btnOkClick(); });
    });
    bindKey(Qt::Key_Escape, [this] { escPressed(); });
}

// Lists goods with g_jy=0, leaving out the code 00000000. The row filter is reset because the grid
// may still hold the one from an earlier search.
void ReminderDialog::openGoods()
{
    openQuerySql(goods7(), QStringLiteral("select g_sn,g_name,dw_name,gg_name,color_name,g_sccs,g_jm from jxc_goods "
                                          "where g_jy=0 and g_sn<>'00000000' order by g_sn"));
    goodsGrid->setDataSet(&goods7());
    goodsGrid->setRowFilter({});
}

// Prepares the dialog for each showing. For modifying, the caller must leave Q_Sjtx1 open on the
// wanted row, as its fields are copied here and its id is kept in m_id for the update.
void ReminderDialog::formActivate()
{
    comAdmin->clear();
    // The entry for everyone comes first and has the code -1, so it is the default for a new
    // reminder.
    comAdmin->addItemSn(QStringLiteral("全体人员"), QStringLiteral("-1"));
    openSelectSql(QStringLiteral("select a_sn,a_name from jxc_admin order by id"));
    auto& q = DM().QuerySelect;
    for (; !q.eof(); q.next())
        comAdmin->addItemSn(q.fieldByName(QStringLiteral("a_name")).asString(), q.fieldByName(QStringLiteral("a_sn")).asString());
    q.close();
    comAdmin->setCurrentIndex(0);
    tdate->setText(ui::todayText());
    goodsPanel->hide();
    m_id = 0;
    if (!m_modify) {
        comTxfs->setCurrentIndex(0);
        tnote->clear();
        tgoods->clear();
        goodsSn.clear();
    } else {
        db::DataSet& r = DM().Q(QStringLiteral("Q_Sjtx1"));
        if (r.active() && r.currentRow() >= 0) {
            m_id = r.fieldByName(QStringLiteral("id")).asInteger();
            goodsSn = r.fieldByName(QStringLiteral("g_sn")).asString();
            tgoods->setText(r.fieldByName(QStringLiteral("g_name")).asString());
            tnote->setPlainText(r.fieldByName(QStringLiteral("tx_note")).asString());
            const int kind = int(r.fieldByName(QStringLiteral("tx_fs")).asInteger());
            // Turns the stored kind 1 to 4 into index 0 to 3. The bounds keep an odd value
            // selectable: 0 gives index 0, and 9 gives index 3.
            comTxfs->setCurrentIndex(qBound(0, kind - 1, 3));
            const QString sj = r.fieldByName(QStringLiteral("tx_sj")).asString();
            // How tx_sj is read depends on the kind. A one-time reminder holds the date itself.
            // For a weekly one each digit found ticks its day, so a text with just 1 and 5 ticks
            // 周一 and 周五 and clears the others.
            if (kind == 1)
                tdate->setText(sj);
            else if (kind == 3)
                for (int d = 0; d < 7; ++d)
                    weekdays[d]->setChecked(sj.contains(QString::number(d + 1)));
            else if (kind == 4) {
                // The day of the month is the third and fourth character of tx_sj; "07" there
                // selects index 6. A text that matches no entry leaves the box as it was.
                const int i = comDay->findText(sj.mid(2, 2));
                if (i >= 0)
                    comDay->setCurrentIndex(i);
            }
            comAdmin->selectText(r.fieldByName(QStringLiteral("txdx")).asString());
        }
    }
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // visible rows must fit the kind in either case.
    comTxfsChange();
    openGoods();
}

// The grid is detached before Q_Goods7 closes; the next activation opens the query again.
void ReminderDialog::done(int r)
{
    goodsGrid->setDataSet(nullptr);
    goods7().close();
    ui::BaseForm::done(r);
}

// Shows only the row the kind needs: a date for 1, weekdays for 3, a day of the month for 4. A
// daily reminder, kind 2, needs none of them.
void ReminderDialog::comTxfsChange()
{
    const int kind = comTxfs->currentIndex() + 1;
    m_form->setRowVisible(m_dateRow, kind == 1);
    m_form->setRowVisible(m_weekRow, kind == 3);
    m_form->setRowVisible(m_dayRow, kind == 4);
}

void ReminderDialog::tgoodsKeyUp()
{
    // A typed text names no goods until one is taken from the list.
    goodsSn.clear();
    showGoodsPanel();
    const QString text = tgoods->text().trimmed();
    db::DataSet* ds = &goods7();
    if (text.isEmpty()) {
        goodsGrid->setRowFilter({});
        return;
    }
    const int name = ds->fieldIndex(QStringLiteral("g_name")), jm = ds->fieldIndex(QStringLiteral("g_jm")),
              sn = ds->fieldIndex(QStringLiteral("g_sn"));
    // Keeps a row when the text occurs anywhere in its name, g_jm or code, ignoring case: "ab"
    // finds the code XAB01. The lambda holds copies because the grid uses it after this function
    // has returned. A column that is not in the set has a negative index and is skipped.
    goodsGrid->setRowFilter([ds, name, jm, sn, text](int row) {
        for (int c : {name, jm, sn})
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void ReminderDialog::btnPickClick() { showGoodsPanel(); }

// Places the panel in dialog coordinates, from 2 pixels below the goods box to 4 above the OK
// button. The height is at least 120: from top 45 to bottom 380 it is 335, but to bottom 130 it
// would be 85 and becomes 120. raise puts it over the settings it covers.
void ReminderDialog::showGoodsPanel()
{
    const QMargins m = layout()->contentsMargins();
    const int top = tgoods->mapTo(this, QPoint(0, tgoods->height())).y() + 2;
    const int bottom = m_btnOk->geometry().top() - 4;
    goodsPanel->setGeometry(m.left(), top, width() - m.left() - m.right(), qMax(120, bottom - top));
    goodsPanel->raise();
    goodsPanel->show();
}

// The panel is in no layout, so an open one has to be placed again whenever the dialog changes
// size.
void ReminderDialog::resizeEvent(QResizeEvent* e)
{
    ui::BaseForm::resizeEvent(e);
    if (!goodsPanel->isHidden())
        showGoodsPanel();
}

// Takes the focused goods, or the first visible one when none has the focus. With no visible row
// it returns and leaves the panel open.
void ReminderDialog::goodsOkClick()
{
    db::DataSet& q = goods7();
    int view = goodsGrid->view()->currentIndex().row();
    if (view < 0 && goodsGrid->visibleRowCount() > 0)
        view = 0;
    if (!q.active() || view < 0 || view >= goodsGrid->visibleRowCount())
        return;
    // The view counts filtered rows while the data set counts all of them, starting at 1. If the
    // filter leaves source rows 4 and 9, view row 1 is source row 9 and record number 10.
    q.setRecNo(goodsGrid->sourceRow(view) + 1);
    goodsSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    tgoods->setText(q.fieldByName(QStringLiteral("g_name")).asString());
    goodsPanel->hide();
}

// The first Esc closes only an open goods panel; the dialog itself is cancelled when the panel is
// already hidden.
void ReminderDialog::escPressed()
{
    if (goodsPanel->isVisible())
        goodsPanel->hide();
    else
        reject();
}

void ReminderDialog::btnOkClick()
{
    // Tests the code and not the visible text: a name that was typed but not taken from the list
    // leaves goodsSn empty and is refused.
    if (goodsSn.isEmpty()) {
        ui::showMsg(QStringLiteral("提醒商品必须填写！"));
        return;
    }
    const QString text = tnote->toPlainText().trimmed();
    if (text.isEmpty()) {
        ui::showMsg(QStringLiteral("提醒内容必须填写！"));
        return;
    }
    const int kind = comTxfs->currentIndex() + 1;
    QList<int> days;
    for (int d = 0; d < 7; ++d)
        if (weekdays[d]->isChecked())
            days.append(d + 1);
    // All three inputs are passed whatever the kind, including those from hidden rows; kind tells
    // reminderSchedule which form is wanted.
    const QString schedule = reminderSchedule(kind, tdate->text(), days, comDay->currentIndex() + 1);
    // These values are common to both statements. The update adds only the id and leaves tx_lb and
    // tx_tjsj as they are; the insert sets them to 0 and today. In both cases a_name becomes the
    // user now logged in.
    const Params values{{QStringLiteral(":g"), goodsSn},
                        {QStringLiteral(":dx"), comAdmin->currentSn()},
                        {QStringLiteral(":fs"), kind},
                        {QStringLiteral(":sj"), schedule},
                        {QStringLiteral(":note"), replaceSqlChars2(text)},
                        {QStringLiteral(":a"), loginAName}};
    if (m_modify)
        execSql(QStringLiteral("update jxc_tx set g_sn=:g,tx_dx=:dx,tx_fs=:fs,tx_sj=:sj,tx_note=:note,a_name=:a "
                               "where id=:id"),
                values + Params{{QStringLiteral(":id"), m_id}});
    else
        execSql(QStringLiteral("insert into jxc_tx (g_sn,tx_dx,tx_fs,tx_sj,tx_note,a_name,tx_lb,tx_tjsj) "
                               "values (:g,:dx,:fs,:sj,:note,:a,0,:rq)"),
                values + Params{{QStringLiteral(":rq"), ui::todayText()}});
    accept();
}
