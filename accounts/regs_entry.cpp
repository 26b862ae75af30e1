/*
 * Runs the dialog that adds or modifies one registration in jxc_ysyfk_dj, shaped and worded by a
 * RegKind. The constructor creates the controls, formActivate fills them with defaults for the
 * picked party or with the current row of the list query, and btnOKClick tests the input and
 * writes it in one transaction. The shared editMode text chooses between the two paths and carries
 * the new number back after an add. It must therefore be set before the dialog is shown, and the
 * list must stay on the row being modified until the save has ended.
 */
#include "accounts/regs_entry.h"
#include "accounts/dj_skfk.h"

#include "foundation/balances.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using regs::kList;
// Table and column handed to the numbering helpers; the registrations themselves are written to
// jxc_ysyfk_dj.
const QString kLedger = QStringLiteral("jxc_ysyfk");
const QString kNumber = QStringLiteral("gl_djh");
} // namespace

// The kind is kept by reference and must outlive the dialog; the objects returned by RegKind::ys()
// and its siblings are statics, so they do. The title set here is provisional, as formActivate
// sets it again for the mode.
RegEntryForm::RegEntryForm(const RegKind& kind, QWidget* parent) : ui::BaseForm(parent), m_kind(kind)
{
    setObjectName(kind.dialogName);
    setWindowTitle(kind.dlgAdd);
    setMinimumWidth(340);
    auto* root = new QVBoxLayout(this);

    m_group = new QGroupBox(kind.group, this);
    auto* info = new QFormLayout(m_group);
    m_gldjh = new QLabel(m_group);
    m_gldjh->setObjectName(QStringLiteral("gldjh"));
    m_gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    info->addRow(QStringLiteral("单据编号："), m_gldjh);
    m_dateCg = new ui::DateEdit(m_group);
    m_dateCg->setObjectName(QStringLiteral("dateCg"));
    info->addRow(QStringLiteral("开单日期："), m_dateCg);
    m_partyName = new QLabel(m_group);
    m_partyName->setObjectName(kind.partyName);
    info->addRow(kind.partyLabel, m_partyName);
    m_balance = new QLabel(m_group);
    m_balance->setObjectName(kind.balanceName);
    info->addRow(kind.customer ? QStringLiteral("应收金额：") : QStringLiteral("应付金额："), m_balance);
    root->addWidget(m_group);

    auto* inputs = new QFormLayout;
    auto* amountRow = new QHBoxLayout;
    m_amount = new QDoubleSpinBox(this);
    m_amount->setObjectName(QStringLiteral("tgsj"));
    ui::takeAmounts(m_amount, -ui::kMaxAmount);
    m_amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), this));
    inputs->addRow(kind.amountLabel, amountRow);
    m_user = new ui::ComboBoxSn(this);
    m_user->setObjectName(QStringLiteral("comUser"));
    inputs->addRow(QStringLiteral("经办人："), m_user);
    // Receivables and payables have no account box: m_account stays null for them, so every later
    // use has to test it first.
    if (kind.cash) {
        m_account = new ui::ComboBoxSn(this);
        m_account->setObjectName(QStringLiteral("comYhzh"));
        inputs->addRow(kind.accountLabel, m_account);
    }
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    m_note->setMaxLength(64);
    inputs->addRow(QStringLiteral("备注："), m_note);
    root->addLayout(inputs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // The signal also fires when code sets the date. Without the m_loading test, filling the form
    // for a modification would replace the stored number in the label by a newly computed one.
    connect(m_dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            run([this] { dateCgChange(); });
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// Any editMode other than "add" takes the second branch, which reads the current row of the list
// query; that query must be open and on the right row. The combo boxes are refilled first because
// the selections below look for their entries.
void RegEntryForm::formActivate()
{
    m_loading = true;
    fillComboBoxSn(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (m_account)
        fillComboBoxSn(*m_account, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QStringLiteral("id"),
                       QStringLiteral("yh_sn"));
    if (editMode == QLatin1String("add")) {
        setWindowTitle(m_kind.dlgAdd);
        const QString party = m_kind.customer ? selKhSn : selGhsSn;
        m_balance->setText(getYsyfYe(party, m_kind.side));
        db::DataSet& parties = DM().Q(m_kind.pickerQuery);
        // Only the name comes from the picker's query, and it stays blank when the query is
        // closed, empty or past its end. The party that gets stored is the code in selKhSn or
        // selGhsSn.
        m_partyName->setText(parties.active() && !parties.isEmpty() && !parties.eof()
                                 ? parties.fieldByName(m_kind.partyName).asString()
                                 : QString());
        m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
        if (m_account)
            m_account->setCurrentIndex(m_account->count() > 0 ? 0 : -1);
        m_note->clear();
        m_amount->setValue(0);
        // A preview only: btnOKClick asks for the number again when it saves.
        m_gldjh->setText(getNewDjh(kLedger, kNumber, m_kind.djlx));
        m_dateCg->setDate(QDate::currentDate());
    } else {
        setWindowTitle(m_kind.dlgModi);
        db::DataSet& q = DM().Q(kList);
        m_balance->setText(getYsyfYe(q.fieldByName(QStringLiteral("k_ghskh")).asString(), m_kind.side));
        m_partyName->setText(q.fieldByName(m_kind.partyName).asString());
        m_gldjh->setText(q.fieldByName(QStringLiteral("gl_djh")).asString());
        m_dateCg->setText(q.fieldByName(QStringLiteral("k_rq")).asString());
        // The registration's own handler, by code (two may share a name).
        selectOwnRow(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("u_sn"),
                     q.fieldByName(QStringLiteral("u_sn")).asString());
        // A rename reaches the registration too; an account removed by another program
        // leaves the box empty, and the audit refuses the registration.
        if (m_account)
            m_account->setCurrentIndex(m_account->findText(q.fieldByName(QStringLiteral("k_fkfs")).asString()));
        m_note->setText(q.fieldByName(QStringLiteral("k_note")).asString());
        m_amount->setValue(q.fieldByName(m_kind.amountField).asFloat());
    }
    m_loading = false;
    m_amount->setFocus();
    m_amount->selectAll();
}

void RegEntryForm::dateCgChange()
{
    // Only shown: a modification keeps its number.
    m_gldjh->setText(getNewDjhByDate(kLedger, kNumber, m_kind.djlx, m_dateCg->text()));
}

bool RegEntryForm::btnOKClick()
{
    // The rounded value is the one tested, logged and stored, so 0.004 would count as zero and be
    // refused. A negative amount passes the test.
    const double amount = db::roundHalfAway(m_amount->value(), 2);
    if (amount == 0) {
        ui::showMsg(m_kind.zeroAmount);
        return false;
    }
    const QString uSn = m_user->currentIndex() >= 0 ? m_user->currentSn() : QString();
    if (uSn.isEmpty()) {
        ui::showMsg(QStringLiteral("经办人不能为空！"));
        return false;
    }
    const QString amountText = db::numberToText(amount);
    const QString date = m_dateCg->text();
    // Trimmed before it is cut, so surrounding blanks do not use up the 64 characters.
    const QString note = m_note->text().trimmed().left(64);
    // No rule on the account: none chosen stores an empty one.
    const QString fkfs = m_account ? m_account->currentText() : m_kind.fkfs;
    const QString amountCol = m_kind.amountField;
    db::DataSet& list = DM().Q(kList);

    db::Transaction tr(ADOConn());
    if (editMode == QLatin1String("add")) {
        const QString party = m_kind.customer ? selKhSn : selGhsSn;
        // Computed again from the date instead of being read from the label, since another entry
        // may have taken the shown number while the dialog was open.
        const QString djh = getNewDjhByDate(kLedger, kNumber, m_kind.djlx, date);
        // The kind decides which amount column is filled. For an amount of 50, a receivable stores
        // k_yfje 50, k_sfje 0 and k_flag 1; a collection stores k_yfje 0, k_sfje 50 and k_flag -1.
        // The row starts pending, with k_check 0 and no checker.
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_yhje,k_qcje,k_ljje,k_flag,"
                               "k_type,k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                               "values (?1,?2,?3,?4,?5,0,0,0,?6,?7,?8,?9,?10,0,'','',?11,?12,?13)"),
                {{QString(), djh},
                 {QString(), date},
                 {QString(), fkfs},
                 {QString(), m_kind.cash ? 0.0 : amount},
                 {QString(), m_kind.cash ? amount : 0.0},
                 {QString(), m_kind.cash ? -1 : 1},
                 {QString(), m_kind.side},
                 {QString(), m_kind.djlx},
                 {QString(), m_kind.djtxt},
                 {QString(), note},
                 {QString(), uSn},
                 {QString(), loginAName},
                 {QString(), party}});
        writeLog(m_kind.logAdd + m_partyName->text() + QStringLiteral("，金额：") + amountText);
        tr.commit();
        // Set after the commit, so the list window is not given a number that was not stored.
        editMode = djh;
    } else if (editMode == QLatin1String("modi")) {
        const qint64 id = list.fieldByName(QStringLiteral("id")).asInteger();
        // What is paid on the document it was made against moves by the change.
        const QString pending = QStringLiteral("r.id=?1 and coalesce(r.k_check,0)=0");
        // This call and giveDjMoney receive a condition and an id, not an amount, so their places
        // around the update matter. When 100 is changed to 80, the row still holds 100 at the
        // first call and 80 at the second.
        takeBackDjMoney(pending, {{QString(), id}});
        // A column name cannot be bound as a value, so it is put into the text; it comes from the
        // kind, not from the operator.
        QString sql = QStringLiteral("update jxc_ysyfk_dj set a_name=?1,u_sn=?2,%1=?3,k_note=?4,k_rq=?5").arg(amountCol);
        Params params{{QString(), loginAName}, {QString(), uSn}, {QString(), amount}, {QString(), note}, {QString(), date}};
        if (m_account) {
            sql += QStringLiteral(",k_fkfs=?6");
            params.append({QString(), fkfs});
        }
        // A registration audited meanwhile keeps what its ledger rows were made from.
        sql += QStringLiteral(" where id=?%1 and coalesce(k_check,0)=0").arg(params.size() + 1);
        // The id takes the next free place: ?7 when the account was bound as ?6, otherwise ?6.
        params.append({QString(), id});
        execSql(sql, params);
        // Has to be asked right after the update, before another statement changes the count. Zero
        // means the row is no longer there as a pending one, and the rollback also undoes the
        // money taken back above.
        if (ADOConn().changes() == 0) {
            tr.rollback();
            ui::showMsg(QStringLiteral("该单据已审核，不能修改！"));
            return false;
        }
        giveDjMoney(pending, {{QString(), id}});
        writeLog(m_kind.logModi + m_partyName->text() + QStringLiteral("，金额：") + amountText);
        tr.commit();
    } else {
        // After an add editMode holds the number, so a repeated call ends here instead of
        // inserting a second row.
        return false;
    }
    // The list window looks for the new number in this query when it audits at save, so the saved
    // row must be loaded before the dialog returns.
    if (list.active())
        list.requery();
    accept();
    return true;
}
