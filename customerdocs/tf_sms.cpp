/*
 * Collects members into a message batch, sends it and lists earlier messages. A batch is not held
 * in memory: its rows stand in jxc_smshy under m_number and the operator's name from the moment
 * members are added, so the number must be set before openBatch, and every change to the rows is
 * followed by reading them again. btnSendClick gives the batch to sendSmsBatch, and btnResendClick
 * gives one listed message to resendSms; both pass sendOne as the way out. The three grids show
 * shared datasets of the data module and are detached before their dataset is reopened.
 */
#include "customerdocs/tf_sms.h"
#include "customerdocs/sms_post.h"
#include "customerdocs/tf_sms_cs.h"
#include "customerdocs/tf_sms_send.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/period_menu.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

TF_Sms* F_Sms = nullptr;

namespace {
// Counted in UTF-16 units as QString::size() does: a common Chinese character is 1, an emoji
// usually 2 or more.
constexpr int kMaxText = 200;

// Auto-default is switched off because Enter in a search box would otherwise press a button of the
// dialog.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// After a message that got no answer: what sending it again may do.
const QString kMayResend = QStringLiteral("，请先向会员确认，再次发送可能使会员收到两条。");

// The sender handed to both sendSmsBatch and resendSms, so a batch and a single resend go out
// through the same kept form and report the same kind of result.
SmsResult sendOne(const QString& msg, const QString& mobile)
{
    return ui::keptForm(F_Sms_Send)->sendSms(msg, mobile);
}
} // namespace

TF_Sms::TF_Sms(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Sms"));
    setWindowTitle(QStringLiteral("发送短信"));
    resize(960, 620);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(cxPage);

    // ---- 发送短信
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* l1 = new QVBoxLayout(tab1);
    auto* tools1 = new QHBoxLayout;
    auto* add = addButton(tab1, tools1, "btnAddHy", QStringLiteral("添加会员(F2)"));
    auto* dele = addButton(tab1, tools1, "btnDele", QStringLiteral("删除"));
    auto* send = addButton(tab1, tools1, "btnSend", QStringLiteral("发送(F5)"));
    auto* exit1 = addButton(tab1, tools1, "btnExit", QStringLiteral("退出(Esc)"));
    tools1->addStretch();
    l1->addLayout(tools1);
    auto* head = new QFormLayout;
    jsn = new QLabel(tab1);
    jsn->setObjectName(QStringLiteral("jsn"));
    head->addRow(QStringLiteral("短信单号："), jsn);
    dateCg = new ui::DateEdit(tab1);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addRow(QStringLiteral("发送日期："), dateCg);
    tnote = new QPlainTextEdit(tab1);
    tnote->setObjectName(QStringLiteral("tnote"));
    // four lines of the message whole, also while the member panel takes the room below
    const int noteLines = 4 * tnote->fontMetrics().lineSpacing() + 2 * tnote->frameWidth() + 8;
    tnote->setMinimumHeight(noteLines);
    // The upper limit must not fall below the minimum. With a line spacing of 16 and a frame of 1
    // the minimum is 74 and the limit 90; with a spacing of 24 both are 106.
    tnote->setMaximumHeight(qMax(90, noteLines));
    head->addRow(QStringLiteral("短信内容："), tnote);
    l1->addLayout(head);

    RzPanelHy = new QFrame(tab1);
    RzPanelHy->setObjectName(QStringLiteral("RzPanelHy"));
    RzPanelHy->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(RzPanelHy);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("查找会员(F2)："), RzPanelHy));
    tkey = new QLineEdit(RzPanelHy);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    keyRow->addWidget(tkey, 1);
    keyRow->addWidget(new QLabel(QStringLiteral("按住[Shift]键可以多选"), RzPanelHy));
    auto* hyOk = addButton(RzPanelHy, keyRow, "btnHyOk", QStringLiteral("确定(F5)"));
    auto* hyExit = addButton(RzPanelHy, keyRow, "btnHyExit", QStringLiteral("退出(Esc)"));
    panel->addLayout(keyRow);
    gridHy = new ui::DataGrid(RzPanelHy);
    gridHy->setObjectName(QStringLiteral("gridHy"));
    gridHy->setColumns({{QStringLiteral("hy_bh"), QStringLiteral("会员编号")},
                        {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
                        {QStringLiteral("hy_mobile"), QStringLiteral("手机")},
                        {QStringLiteral("hy_sr"), QStringLiteral("生日")},
                        {QStringLiteral("hy_address"), QStringLiteral("地址")}});
    gridHy->setMultiSelect(true);
    panel->addWidget(gridHy, 1);
    // the panel's list shows a screenful of members, the batch below keeps its rows
    gridHy->setMinimumHeight(6 * (gridHy->fontMetrics().height() + 8));
    l1->addWidget(RzPanelHy, 2);

    cxGrid1 = new ui::DataGrid(tab1);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({{QStringLiteral("hy_bh"), QStringLiteral("会员编号"), QString(), true, 0, ui::Summary::Count},
                         {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
                         {QStringLiteral("hy_mobile"), QStringLiteral("会员手机")},
                         {QStringLiteral("hy_sr"), QStringLiteral("会员生日")},
                         {QStringLiteral("hy_address"), QStringLiteral("地址")}});
    // Section -1 puts the sort mark on no column, which fits rows that arrive in the order of the
    // query, by a.id.
    cxGrid1->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    l1->addWidget(cxGrid1, 1);
    cxPage->addTab(tab1, QStringLiteral("发送短信"));

    // ---- 已发短信
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* tools2 = new QHBoxLayout;
    auto* dele2 = addButton(tab2, tools2, "btnDele2", QStringLiteral("删除"));
    auto* deleAll = addButton(tab2, tools2, "btnDeleAll", QStringLiteral("删除全部"));
    auto* resend = addButton(tab2, tools2, "btnResend", QStringLiteral("重发短信"));
    auto* exportBtn = addButton(tab2, tools2, "btnExport", QStringLiteral("导出"));
    auto* smsCs = addButton(tab2, tools2, "btnSmsCs", QStringLiteral("短信参数"));
    auto* exit2 = addButton(tab2, tools2, "btnExit2", QStringLiteral("退出"));
    tools2->addStretch();
    l2->addLayout(tools2);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("发信日期："), tab2));
    tdate11 = new ui::DateEdit(tab2);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(tab2);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    filters->addWidget(tdate11);
    filters->addWidget(new QLabel(QStringLiteral("至"), tab2));
    filters->addWidget(tdate12);
    filters->addWidget(makePeriodButton(tab2, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("会员姓名/编号/简码/手机/单据号/短信内容："), tab2));
    tkey1 = new QLineEdit(tab2);
    tkey1->setObjectName(QStringLiteral("tkey1"));
    ui::installCharFilter(tkey1);
    filters->addWidget(tkey1, 1);
    auto* search = addButton(tab2, filters, "btnSearch1", QStringLiteral("查询(F2)"));
    l2->addLayout(filters);
    cxGrid2 = new ui::DataGrid(tab2);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({{QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 0, ui::Summary::Count},
                         {QStringLiteral("sms_rq"), QStringLiteral("发信日期")},
                         {QStringLiteral("hy_bh"), QStringLiteral("会员编号")},
                         {QStringLiteral("hy_name"), QStringLiteral("会员姓名")},
                         {QStringLiteral("hy_mobile"), QStringLiteral("手机")},
                         {QStringLiteral("hy_sr"), QStringLiteral("会员生日")},
                         // a message reads whole, over as many lines as it takes
                         {.field = QStringLiteral("sms_note"), .caption = QStringLiteral("短信内容"), .wrap = true},
                         {QStringLiteral("a_name"), QStringLiteral("操作员")}});
    cxGrid2->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    l2->addWidget(cxGrid2, 1);
    cxPage->addTab(tab2, QStringLiteral("已发短信"));

    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddHyClick(); }); });
    connect(dele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(send, &QPushButton::clicked, this, [this] { run([this] { btnSendClick(); }); });
    connect(exit1, &QPushButton::clicked, this, &QDialog::close);
    connect(hyOk, &QPushButton::clicked, this, [this] { run([this] { btnHyOkClick(); }); });
    connect(hyExit, &QPushButton::clicked, this, [this] { btnHyExitClick(); });
    connect(gridHy, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnHyOkClick(); }); });
    // The filter follows each key typed; no search button is needed, as tkeyChange works on rows
    // already loaded.
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    ui::setSearchBox(tkey, [this] { tkeyChange(); });
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { run([this] { dateCgChange(); }); });
    connect(tnote, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = tnote->toPlainText();
        // setPlainText() raises textChanged again; that second pass finds exactly 200 units and
        // stops. It also puts the cursor at the start, so it is moved to the end for typing to go
        // on. The cut is made at the end of the text, even when the extra characters were typed in
        // the middle.
        if (t.size() > kMaxText) {
            tnote->setPlainText(t.left(kMaxText));
            tnote->moveCursor(QTextCursor::End);
        }
    });
    connect(dele2, &QPushButton::clicked, this, [this] { run([this] { btnDele2Click(); }); });
    connect(deleAll, &QPushButton::clicked, this, [this] { run([this] { btnDeleAllClick(); }); });
    connect(resend, &QPushButton::clicked, this, [this] { run([this] { btnResendClick(); }); });
    connect(exportBtn, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(smsCs, &QPushButton::clicked, this, [this] { run([this] { btnSmsCsClick(); }); });
    connect(exit2, &QPushButton::clicked, this, &QDialog::close);
    connect(search, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(tkey1, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(tkey1, {cxGrid1});
    lists::searchLandsOnCode(tkey, {gridHy});
    // Turning to the sent list reads it afresh, so messages sent in the meantime appear. The
    // isShowing() test keeps tab changes made outside that state from starting a search.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && isShowing())
            run([this] { btnSearch1Click(); });
    });

    // F2 depends on where the user is: with the member panel open it goes to the search key, on
    // the first tab it opens the panel, on the second it runs the search.
    bindKey(Qt::Key_F2, [this] {
        if (panelVisible())
            tkey->setFocus();
        else if (cxPage->currentIndex() == 0)
            run([this] { btnAddHyClick(); });
        else
            run([this] { btnSearch1Click(); });
    });
    // The panel comes first: while it is open F5 confirms the chosen members and does not send the
    // batch.
    bindKey(Qt::Key_F5, [this] {
        if (panelVisible())
            run([this] { btnHyOkClick(); });
        else
            run([this] { btnSendClick(); });
    });
    // Escape leaves one level at a time: first the member panel, then the form.
    bindKey(Qt::Key_Escape, [this] {
        if (panelVisible())
            btnHyExitClick();
        else
            close();
    });
}

// These datasets belong to the data module and are reached by name. formCloseQuery releases them
// under the same three names, so a renamed one has to be changed in both places.
db::DataSet& TF_Sms::batch() const { return DM().Q(QStringLiteral("Q_Sms")); }
db::DataSet& TF_Sms::sentList() const { return DM().Q(QStringLiteral("Q_SmsList")); }
db::DataSet& TF_Sms::members() const { return DM().Q(QStringLiteral("Q_SmsHyxx")); }
QString TF_Sms::number() const { return m_number; }
// isHidden() tells only of the panel's own state. isVisible() would also turn false whenever the
// other tab is in front.
bool TF_Sms::panelVisible() const { return !RzPanelHy->isHidden(); }

// Starts an empty message under a fresh number. It runs when the form opens and again after a
// batch went out completely, so whatever is set here is also what the operator gets back after
// sending.
void TF_Sms::formActivate()
{
    cxPage->setCurrentIndex(0);
    RzPanelHy->hide();
    // The proposed text is only a start: btnSendClick refuses it when it was left unchanged.
    tnote->setPlainText(defaultSmsText());
    {
        // Without the block the new date would run dateCgChange, which would rename the batch
        // still named in m_number, possibly the one just sent.
        const QSignalBlocker block(dateCg);
        dateCg->setDate(QDate::currentDate());
    }
    m_number = getNewDjh(QStringLiteral("jxc_smshy"), QStringLiteral("gl_djh"), QStringLiteral("SM"));
    jsn->setText(m_number);
    gridHy->setDataSet(nullptr);
    // Only members with a mobile number and a non-zero hy_status can be picked. hy_jm is not a
    // column of the grid; it is read so that tkeyChange can search it.
    openQuerySql(members(), QStringLiteral("select hy_sn,hy_bh,hy_name,hy_mobile,hy_sr,hy_address,hy_jm from jxc_hyxx "
                                           "where hy_status<>0 and hy_sn<>'100001' and hy_mobile<>'' order by hy_sn"));
    gridHy->setDataSet(&members());
    tkey->clear();
    gridHy->setRowFilter({});
    openBatch();
    const QDate today = QDate::currentDate();
    // The sent list starts with the current month up to today: opened on the 17th, it covers the
    // 1st to the 17th.
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    tkey1->clear();
    // Asked last, when number, lists and dates are already set, so the form is ready once the
    // settings window closes. This is a prompt only; btnSendClick makes its own check before
    // sending.
    if (getSqlValue(QStringLiteral("select count(*) from jxc_smscs where sms_user<>'' and sms_pwd<>''")).toInt() == 0) {
        ui::showMsg(QStringLiteral("您还没有定义短信参数，\r\n\r\n要在发送短信之前定义短信参数！"));
        ui::keptForm(F_Sms_Cs)->showModal();
    }
}

// Reads the rows of m_number that belong to the logged-in operator. Call it after each change of
// the number or the rows. The join leaves out a row whose member is no longer in jxc_hyxx, so the
// grid can show fewer rows than the table holds.
void TF_Sms::openBatch()
{
    cxGrid1->setDataSet(nullptr);
    openQuerySql(batch(),
                 QStringLiteral("select a.*,b.hy_bh,b.hy_name,b.hy_sr,b.hy_address,b.hy_zhje,b.hy_jf from jxc_smshy a,jxc_hyxx b "
                                "where a.hy_sn=b.hy_sn and a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {{QString(), m_number}, {QString(), loginAName}});
    cxGrid1->setDataSet(&batch());
}

// Closing with an unsent batch can end in sending it or discarding it; when settleUnsaved returns
// false the form stays open.
bool TF_Sms::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, batch(), [this] { btnSendClick(); }, [this] { discardSmsBatch(m_number); }))
        return false;
    // Released only after the batch is settled, because sending still reads these datasets.
    docwin::releaseData({cxGrid1, cxGrid2, gridHy}, {"Q_Sms", "Q_SmsList", "Q_SmsHyxx"});
    return true;
}

// The number is made from the date, and the batch rows already carry the old one, so they have to
// move along. The rename runs while m_number still holds the old number; if it throws, m_number
// and the rows still agree.
void TF_Sms::dateCgChange()
{
    const QString renamed =
        getNewDjhByDate(QStringLiteral("jxc_smshy"), QStringLiteral("gl_djh"), QStringLiteral("SM"), dateCg->text());
    // A date that leads to the same number needs no rename and no reading.
    if (renamed == m_number)
        return;
    renameSmsBatch(m_number, renamed);
    m_number = renamed;
    jsn->setText(m_number);
    openBatch();
}

void TF_Sms::btnAddHyClick()
{
    // The member panel sits on the first tab, so that tab has to be in front before the panel can
    // be seen.
    cxPage->setCurrentIndex(0);
    RzPanelHy->show();
    tkey->setFocus();
}

// Narrows the member list in memory without a new query. A row stays when at least one of the
// searched columns contains the text, in upper or lower case: "138" keeps a member with it in the
// mobile number and also one with it in the address. An empty key shows all rows again.
void TF_Sms::tkeyChange()
{
    const QString text = tkey->text().trimmed();
    db::DataSet* ds = &members();
    if (text.isEmpty() || !ds->active()) {
        gridHy->setRowFilter({});
        return;
    }
    QList<int> cols;
    // the card number the list shows, not the member's internal code
    for (const char* f : {"hy_name", "hy_jm", "hy_bh", "hy_mobile", "hy_address"})
        cols.append(ds->fieldIndex(QLatin1String(f)));
    // The grid keeps this function and calls it later, so the columns and the text are captured by
    // value. The dataset pointer stays good because the dataset belongs to the data module. A
    // column that was not found has a negative index and is skipped.
    gridHy->setRowFilter([ds, cols, text](int row) {
        for (int c : cols)
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Sms::btnHyOkClick()
{
    // Also ends quietly when the filter has hidden every row, so a selection that cannot be seen
    // is not added.
    if (!members().active() || gridHy->visibleRowCount() == 0)
        return;
    const QList<int> rows = gridHy->selectedRows();
    if (rows.isEmpty()) {
        ui::showMsg(QStringLiteral("请选择会员！"));
        return;
    }
    // The internal hy_sn is collected, not the card number on screen, because the batch is joined
    // to jxc_hyxx on hy_sn.
    const int col = members().fieldIndex(QStringLiteral("hy_sn"));
    QStringList codes;
    for (int r : rows)
        codes << members().cellText(r, col);
    addSmsMembers(m_number, codes);
    openBatch();
    // Hidden last: if adding throws, the panel stays open with the selection.
    RzPanelHy->hide();
}

// Adds nothing. The search key and its filter stay as they are for the next time the panel opens.
void TF_Sms::btnHyExitClick() { RzPanelHy->hide(); }

// Takes the current member out of the batch. The row is deleted from the table at once, so closing
// the form without sending does not bring it back.
void TF_Sms::btnDeleClick()
{
    if (!batch().active() || batch().isEmpty() || batch().currentRow() < 0)
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的会员吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_smshy where id=?1"), {{QString(), batch().fieldByName(QStringLiteral("id")).asInteger()}});
    openBatch();
}

// Sends the batch after a row of checks that stop before anything goes out: members, text,
// account, then gateway. It also serves formCloseQuery, so it must leave the form usable when it
// returns early.
void TF_Sms::btnSendClick()
{
    if (!batch().active() || batch().isEmpty()) {
        ui::showMsg(QStringLiteral("单据中会员信息，不能保存！"));
        return;
    }
    const QString text = tnote->toPlainText().trimmed();
    // Both sides are compared as text, after spaces at the ends of the typed message were cut off.
    if (text.isEmpty() || text == defaultSmsText()) {
        ui::showMsg(QStringLiteral("请输入短信内容！"));
        return;
    }
    if (smsUser.isEmpty() || smsPwd.isEmpty()) {
        ui::showMsg(QStringLiteral("您还没有定义短信参数，\r\n\r\n请在“已发短信”界面定义短信参数！"));
        return;
    }
    // Checked before the batch row is written: without an address nothing can go out.
    if (TF_Sms_Send::gatewayBase().isEmpty()) {
        ui::showMsg(smsNoGatewayText());
        return;
    }
    const SmsBatchResult res = sendSmsBatch(m_number, dateCg->text(), text, sendOne);
    // The check at the top looks at rows read earlier, while this count comes from the sending
    // itself. When the two differ, the grid is out of date and is read again.
    if (res.members == 0) {
        openBatch();
        ui::showMsg(QStringLiteral("单据中会员信息，不能保存！"));
        return;
    }
    if (!res.ok()) {
        // The batch stays on screen: a second 发送 sends only what did not go out.
        openBatch();
        // A message that got no answer may have gone out: it is counted apart, and the
        // clerk is told that sending again may deliver it twice.
        const int unsent = res.members - res.sent - (res.unknown ? 1 : 0);
        // Example: of 10 members 4 were sent and the next got no answer, so the message says 4
        // sent, 1 unclear and 5 unsent. Had that one plainly failed, it would count among the
        // unsent: 4 and 6.
        ui::showError((res.unknown ? QStringLiteral("短信发送结果不明：会员“") : QStringLiteral("短信发送失败：会员“")) +
                      res.failedName + QStringLiteral("”（") + res.failedMobile + QStringLiteral("）\r\n") + res.reason +
                      (res.unknown ? kMayResend : QString()) + QStringLiteral("\r\n\r\n已发送") + QString::number(res.sent) +
                      (res.unknown ? QStringLiteral("个会员，结果不明1个会员，未发送") : QStringLiteral("个会员，未发送")) +
                      QString::number(unsent) + QStringLiteral("个会员。"));
        return;
    }
    ui::showMsg(QStringLiteral("短信发送成功，共") + QString::number(res.members) + QStringLiteral("个会员"));
    // Reached only when the whole batch went out; a partial failure returns above and keeps
    // number, text and rows for another try.
    formActivate();
}

void TF_Sms::setPeriodPreset(int preset)
{
    // The presets belong to the sent list, so nothing happens while the first tab is in front.
    if (cxPage->currentIndex() != 1)
        return;
    QDate from, to;
    periodPresetDates(preset, from, to);
    tdate11->setDate(from);
    tdate12->setDate(to);
    btnSearch1Click();
}

// Rebuilds the sent list from the dates and the search key. The other actions on this tab call it
// again after a change, so the filters in force are kept.
void TF_Sms::btnSearch1Click()
{
    const QString k = replaceSqlChars(tkey1->text().trimmed());
    QString sql = QStringLiteral("select a.*,b.hy_name,b.hy_bh,b.hy_address,b.hy_sr from jxc_smshy a,jxc_hyxx b "
                                 "where a.hy_sn=b.hy_sn and a.sms_rq>=?1 and a.sms_rq<=?2");
    // The end of the day is added to the second date; without it a message sent at 15:00 on the
    // last day would fall outside the range.
    Params p{{QString(), tdate11->text()}, {QString(), tdate12->text() + QStringLiteral(" 23:59:59")}};
    if (!k.isEmpty()) {
        // All six comparisons use the same ?3, so one value is enough. It is appended only
        // together with this condition, which keeps the number of values equal to the placeholders
        // in the statement.
        const QString like = likeContains(QStringLiteral("?3"));
        sql += QStringLiteral(" and (a.gl_djh") + like + QStringLiteral(" or a.sms_note") + like + QStringLiteral(" or a.hy_sn") +
               like + QStringLiteral(" or b.hy_jm") + like + QStringLiteral(" or b.hy_name") + like +
               QStringLiteral(" or b.hy_bh") + like + QStringLiteral(")");
        p.append({QString(), likeKey(k)});
    }
    // The highest slip number comes first, and the members of one batch stay together.
    sql += QStringLiteral(" order by a.gl_djh desc,a.hy_sn");
    cxGrid2->setDataSet(nullptr);
    openQuerySql(sentList(), sql, p);
    cxGrid2->setDataSet(&sentList());
}

void TF_Sms::btnDele2Click()
{
    if (!sentList().active() || sentList().isEmpty() || sentList().currentRow() < 0)
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除选中的信息吗！")))
        return;
    // The id is taken from the current row before the search reopens the dataset and that row is
    // gone.
    deleteSms(sentList().fieldByName(QStringLiteral("id")).asInteger());
    btnSearch1Click();
}

void TF_Sms::btnDeleAllClick()
{
    if (!sentList().active() || sentList().isEmpty())
        return;
    if (!ui::askDestroying(QStringLiteral("您的操作将删除全部短信信息！确认吗？")))
        return;
    // Takes no dates and no key: the filters on screen do not limit what is deleted. The list
    // shown only decides whether the button acts at all.
    deleteAllSms();
    btnSearch1Click();
    openBatch();   // the batch being written went too
}

void TF_Sms::btnResendClick()
{
    if (!sentList().active() || sentList().isEmpty() || sentList().currentRow() < 0)
        return;
    // Kept in a variable because the name is needed again in the error message after sending.
    const QString name = sentList().fieldByName(QStringLiteral("hy_name")).asString();
    if (!ui::askYesNo(QStringLiteral("您的操作将重新发送会员：‘") + name + QStringLiteral("’短信信息，确认吗？")))
        return;
    const SmsResult r = resendSms(sentList().fieldByName(QStringLiteral("id")).asInteger(), sendOne);
    if (!r.sent) {
        // A plain failure shows only its reason. An unclear result adds the warning about a second
        // copy, since the message may already have arrived.
        ui::showError((r.unknown ? QStringLiteral("短信发送结果不明：会员“") : QStringLiteral("短信发送失败：会员“")) + name +
                      QStringLiteral("”\r\n") + r.reason + (r.unknown ? kMayResend : QString()));
        return;
    }
    // Read again only after success; on the other path the list and its current row stay as they
    // were.
    btnSearch1Click();
    ui::showMsg(QStringLiteral("短信发送成功！"));
}

void TF_Sms::btnExportClick()
{
    if (!sentList().active() || sentList().isEmpty())
        return;
    // Exports the grid of sent messages, which holds the result of the last search; the guard
    // above skips a list that is closed or empty.
    cxGrid2->exportToExcel();
}

void TF_Sms::btnSmsCsClick() { ui::keptForm(F_Sms_Cs)->showModal(); }
