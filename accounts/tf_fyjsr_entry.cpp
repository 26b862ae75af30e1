/*
 * Builds the shared dialog behind the expense and income twins; m_income picks the wording, the
 * type list and the sign handling. On activation the boxes are refilled, then set either from the
 * current row of Q_Fysr2 or to blank defaults. Saving gathers the widgets into one fyjsr::Entry
 * and hands it to addEntry or modifyEntry, while printing reads the same widgets without touching
 * the database. The global editMode chooses between adding and changing, and openFrom tells the
 * type and department windows who called them.
 */
#include "accounts/tf_fyjsr_entry.h"
#include "accounts/dialog_buttons.h"
#include "accounts/fyjsr_post.h"
#include "accounts/tf_fylx.h"
#include "accounts/xjyh_entry.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kFeeList = QStringLiteral("Q_Fysr2");
const QString kNewDept = QStringLiteral("添加新部门...");
} // namespace

FyjsrEntryForm::FyjsrEntryForm(bool income, QWidget* parent) : ui::BaseForm(parent), m_income(income)
{
    setWindowTitle(word("费用信息", "收入信息"));
    setMinimumWidth(380);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_type = new ui::ComboBoxSn(this);
    m_type->setObjectName(QStringLiteral("comFy"));
    m_typeButton = new QPushButton(QStringLiteral("..."), this);
    m_typeButton->setObjectName(QStringLiteral("btnFylx"));
    m_typeButton->setAutoDefault(false);
    m_typeButton->setFixedWidth(28);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type, 1);
    typeRow->addWidget(m_typeButton);
    form->addRow(word("费用名称：", "收入名称："), typeRow);
    m_dept = new ui::ComboBoxSn(this);
    m_dept->setObjectName(QStringLiteral("comDept"));
    form->addRow(QStringLiteral("部门名称："), m_dept);
    m_account = new ui::ComboBoxSn(this);
    m_account->setObjectName(QStringLiteral("comYhzh"));
    form->addRow(word("付款账户：", "收款账户："), m_account);
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    m_amount->setPrefix(QStringLiteral("￥"));
    m_amount->setGroupSeparatorShown(true);
    form->addRow(word("费用金额：", "收入金额："), m_amount);
    m_user = new ui::ComboBoxSn(this);
    m_user->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经办人："), m_user);
    m_date = new ui::DateEdit(this);
    m_date->setObjectName(QStringLiteral("dateCg"));
    form->addRow(QStringLiteral("发生日期："), m_date);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    m_note->setMaxLength(50);
    ui::installCharFilter(m_note);
    form->addRow(QStringLiteral("备注："), m_note);
    root->addLayout(form);

    addDialogButtons(this, root, [this] { btnOKClick(); }, [this] { btnPrintClick(); });
    // The two windows opened from this dialog read openFrom, so both handlers set it before
    // opening and clear it on return.
    connect(m_typeButton, &QPushButton::clicked, this, [this] { run([this] { btnFylxClick(); }); });
    // Qt emits activated only for a choice made by the user, so refilling the box or setting its
    // index in code does not open the department manager.
    connect(m_dept, &QComboBox::activated, this, [this] { run([this] { comDeptChange(); }); });
}

QString FyjsrEntryForm::word(const char* expense, const char* income) const
{
    return QString::fromUtf8(m_income ? income : expense);
}

// The fy_fx values match those TF_Fylx filters on and TF_Fylx_Sele writes: 1 for income, 0 for
// expense.
void FyjsrEntryForm::fillTypes()
{
    fillCxComboBoxSnAll(*m_type, QStringLiteral("jxc_fylx"), QStringLiteral("fy_lx"), QString(),
                        m_income ? QStringLiteral("where fy_fx=1") : QStringLiteral("where fy_fx=0"), QStringLiteral("id"),
                        QStringLiteral("id"));
}

void FyjsrEntryForm::fillDepts()
{
    // The extra entry is recognised by its number "-1": comDeptChange opens the manager on it and
    // btnOKClick refuses to save it.
    fillCxComboBoxSnWhere(*m_dept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kNewDept,
                          QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
}

// The boxes must be filled before any value is selected, because selectText can only find entries
// that are already listed. In "fy_modi" without a current row the dialog falls through to the
// blank defaults.
void FyjsrEntryForm::formActivate()
{
    fillCxComboBoxSn(*m_account, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), fyjsr::kNoAccount, QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    fillXjyhStaff(*m_user);
    fillTypes();
    fillDepts();
    db::DataSet& list = DM().Q(kFeeList);
    if (editMode == QLatin1String("fy_modi") && list.active() && !list.isEmpty()) {
        // A name no longer listed leaves its box empty.
        auto pick = [&list](ui::ComboBoxSn* box, const char* field) {
            // An index of -1 makes btnOKClick ask for a type or department again, instead of
            // saving some other entry that happened to be selected.
            if (!box->selectText(list.fieldByName(QString::fromLatin1(field)).asString()))
                box->setCurrentIndex(-1);
        };
        // The entry's own handler, by code (two may share a name).
        selectOwnRow(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("u_sn"),
                     list.fieldByName(QStringLiteral("u_sn")).asString());
        pick(m_dept, "de_name");
        pick(m_account, "fy_kmmc");
        pick(m_type, "fy_lx");
        m_note->setText(list.fieldByName(QStringLiteral("fy_note")).asString());
        // Expense rows hold their amount negated, so it is turned back for display: a stored -120
        // shows as 120 in the expense dialog, and a stored 120 shows as 120 in the income dialog.
        const double je = list.fieldByName(QStringLiteral("fy_je")).asFloat();
        m_amount->setValue(m_income ? je : -je);
        m_date->setText(list.fieldByName(QStringLiteral("fy_rq")).asString());
        return;
    }
    // The same dialog object can be shown again, so what the last entry left behind is replaced
    // here. A box with no entries gets -1, since index 0 would not exist.
    for (ui::ComboBoxSn* box : {m_account, m_user, m_type, m_dept})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    m_note->clear();
    m_amount->setValue(0);
    m_date->setDate(QDate::currentDate());
}

// The checks stop at the first failure and leave the dialog open with its values. The amount is
// passed on as shown in the box, with e.income carrying the direction; type and account go by
// their text, handler and department by their numbers.
bool FyjsrEntryForm::btnOKClick()
{
    // Zero is also what formActivate puts in for a new entry, so this catches an amount that was
    // never typed.
    if (m_amount->value() == 0) {
        ui::showMsg(QStringLiteral("金额必须填写！"));
        return false;
    }
    if (m_type->currentIndex() < 0 || m_type->currentText().isEmpty()) {
        ui::showMsg(word("请选择费用类型！", "请选择收入类型！"));
        return false;
    }
    if (m_user->currentIndex() < 0 || m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (m_dept->currentIndex() < 0 || m_dept->currentSn() == QLatin1String("-1")) {
        ui::showMsg(QStringLiteral("请选择部门！"));
        return false;
    }
    fyjsr::Entry e;
    e.income = m_income;
    e.date = m_date->text();
    e.type = m_type->currentText();
    e.uSn = m_user->currentSn();
    e.deSn = m_dept->currentSn();
    e.account = m_account->currentText();
    e.amount = m_amount->value();
    e.note = replaceSqlChars(m_note->text().trimmed());
    db::DataSet& list = DM().Q(kFeeList);
    if (editMode == QLatin1String("fy_modi")) {
        if (!list.active() || list.isEmpty())
            return false;
        // The id and gl_djh both come from the list's current row, so they have to be read before
        // the requery below, which may leave another row current.
        fyjsr::modifyEntry(list.fieldByName(QStringLiteral("id")).asInteger(), e);
        editMode = list.fieldByName(QStringLiteral("gl_djh")).asString();
    } else {
        editMode = fyjsr::addEntry(e);
    }
    // The list is the register's own pending query; if it is not open, the entry is saved all the
    // same and nothing is refreshed.
    if (list.active())
        list.requery();
    close();
    return true;
}

// All values come from the widgets, so the voucher shows edits not yet saved. The amount is the
// box value, without the minus sign expense rows carry in the table.
void FyjsrEntryForm::setVoucherVars(report::Report& rep) const
{
    rep.clearVariables();
    rep.setVariable(QStringLiteral("bTitle"), companyJc + word("付款单", "收款单"));
    rep.setVariable(QStringLiteral("aname"), loginAName);
    rep.setVariable(QStringLiteral("uname"), m_user->currentText());
    rep.setVariable(QStringLiteral("fymc"), m_type->currentText());
    rep.setVariable(QStringLiteral("fkfs"), m_account->currentText());
    rep.setVariable(QStringLiteral("pnote"), m_note->text().trimmed());
    rep.setVariable(QStringLiteral("rq"), m_date->text());
    // The amount text and the cells are both derived from the same box value, so the two always
    // agree on the printed voucher.
    rep.setVariable(QStringLiteral("sf"), getCapMoney(db::numberToText(m_amount->value())));
    const auto cells = XjyhEntryForm::voucherCells(m_amount->value());
    for (auto it = cells.begin(); it != cells.end(); ++it)
        rep.setVariable(it.key(), it.value());
}

void FyjsrEntryForm::btnPrintClick()
{
    report::Report rep;
    // The "[rq]" given to the layout refers to the rq variable that setVoucherVars fills with the
    // dialog's date.
    report::Template t = cashVoucherLayout(QStringLiteral("[rq]"));
    t.title = windowTitle();
    rep.setTemplate(t);
    setVoucherVars(rep);
    rep.showPreview(this);
}

void FyjsrEntryForm::btnFylxClick()
{
    // TF_Fylx lists income types for "add1" and expense types otherwise, and TF_Fylx_Sele stores
    // new types by the same test. The value must therefore stay set until the window has closed.
    openFrom = m_income ? QStringLiteral("add1") : QStringLiteral("add");
    ui::keptForm(F_Fylx)->showModal();
    openFrom.clear();
    fillTypes();
    // The refilled box starts at its first type, whichever one was picked before.
    m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
}

void FyjsrEntryForm::comDeptChange()
{
    if (m_dept->currentIndex() < 0 || m_dept->currentSn() != QLatin1String("-1"))
        return;
    // The department manager refills this box on its OK and selects its current row.
    openFrom = m_income ? QStringLiteral("fyjsr_add1") : QStringLiteral("fyjsr_add");
    // The selection is dropped first, so if the manager closes without handing a department back,
    // the box is empty rather than resting on the "new department" entry.
    m_dept->setCurrentIndex(-1);
    // editMode is a global that btnOKClick still needs to tell a change from a new entry, so it is
    // put back whatever the department window does with it.
    const QString keep = editMode;
    ui::openWindow(QStringLiteral("TF_Dept"));
    openFrom.clear();
    editMode = keep;
}
