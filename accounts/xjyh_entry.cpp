/*
 * Runs the one dialog behind both pay-outs and pay-ins, and provides the amount box, list fillers
 * and staff rows that other cash dialogs reuse. The payOut flag given at construction picks the
 * wording, the entry prefix and the sign shown. On activation editMode decides between loading the
 * current row of Q_Xjyh2 and a blank form; OK checks the fields, posts them and reports back
 * through editMode. Printing turns the fields into report variables and previews them on a voucher
 * laid out in code.
 */
#include "accounts/xjyh_entry.h"
#include "accounts/dialog_buttons.h"
#include "accounts/cash_post.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCashList = QStringLiteral("Q_Xjyh2");
// Ordered from the units leftwards, because voucherCells takes digits off the end of the amount.
// The tenth place, shiyi, is handled apart from these nine.
const QStringList kDigitCells = {QStringLiteral("yuan"), QStringLiteral("shi"),    QStringLiteral("bai"),
                                 QStringLiteral("qian"), QStringLiteral("wan"),    QStringLiteral("shiwan"),
                                 QStringLiteral("baiwan"), QStringLiteral("qianwan"), QStringLiteral("yi")};

} // namespace

// Bracketed texts such as [fymc] are placeholders, and their names must match the variables set in
// setVoucherVars. The table rows are stacked by hand, each y being the previous y plus its height
// (32 + 8 = 40), so a changed height means moving everything below it.
report::Template cashVoucherLayout(const QString& dateText)
{
    using report::ReportObject;
    report::Template t;
    t.title = QStringLiteral("现金银行凭证");
    report::PageDef page;
    page.width = 210;
    page.height = 110;
    report::Band band;
    band.type = report::Band::ReportTitle;
    band.height = 90;
    auto text = [&band](double x, double y, double w, double h, const QString& s, bool border = false,
                        const QString& align = QStringLiteral("left"), double size = 9, bool bold = false) {
        ReportObject o;
        o.x = x, o.y = y, o.w = w, o.h = h, o.text = s, o.border = border, o.align = align, o.fontSize = size, o.bold = bold;
        band.objects.append(o);
    };
    text(0, 0, 190, 9, QStringLiteral("[bTitle]"), false, QStringLiteral("center"), 16, true);
    text(120, 11, 70, 6, QStringLiteral("开票日期：") + dateText);
    text(0, 18, 70, 14, QStringLiteral("费用名称"), true, QStringLiteral("center"));
    text(70, 18, 120, 7, QStringLiteral("金额"), true, QStringLiteral("center"));
    const QStringList heads = {QStringLiteral("十"), QStringLiteral("亿"), QStringLiteral("千"), QStringLiteral("百"),
                               QStringLiteral("十"), QStringLiteral("万"), QStringLiteral("千"), QStringLiteral("百"),
                               QStringLiteral("十"), QStringLiteral("元"), QStringLiteral("角"), QStringLiteral("分")};
    // Runs parallel to heads, highest place first; an entry moved in one list must move in the
    // other, or digits print under the wrong heading.
    const QStringList cells = {QStringLiteral("shiyi"), QStringLiteral("yi"),   QStringLiteral("qianwan"),
                               QStringLiteral("baiwan"), QStringLiteral("shiwan"), QStringLiteral("wan"),
                               QStringLiteral("qian"),  QStringLiteral("bai"),  QStringLiteral("shi"),
                               QStringLiteral("yuan"),  QStringLiteral("jiao"), QStringLiteral("fen")};
    // Twelve columns of width 10 fill the 120 under the 金额 heading: i = 0 starts at x = 70, i = 11
    // at 180 and ends at 190.
    for (int i = 0; i < 12; ++i) {
        text(70 + i * 10, 25, 10, 7, heads[i], true, QStringLiteral("center"));
        text(70 + i * 10, 32, 10, 8, QLatin1Char('[') + cells[i] + QLatin1Char(']'), true, QStringLiteral("center"));
    }
    text(0, 32, 70, 8, QStringLiteral("[fymc]"), true);
    text(0, 40, 70, 8, QStringLiteral("付款账户"), true, QStringLiteral("center"));
    text(70, 40, 120, 8, QStringLiteral("[fkfs]"), true);
    text(0, 48, 70, 10, QStringLiteral("人民币\n(大写)"), true, QStringLiteral("center"));
    text(70, 48, 120, 10, QStringLiteral("[sf]"), true);
    text(0, 58, 70, 12, QStringLiteral("附加说明"), true, QStringLiteral("center"));
    text(70, 58, 120, 12, QStringLiteral("[pnote]"), true);
    text(0, 74, 90, 6, QStringLiteral("经办人：[uname]"));
    text(100, 74, 90, 6, QStringLiteral("操作员：[aname]"));
    // The page receives a copy of the band, so this has to follow the last text() call.
    page.bands.append(band);
    t.pages.append(page);
    return t;
}

namespace {

// The amount as the voucher writes it: two decimals, no leading zero before the point.
QString hashDotZeroZero(double amount)
{
    // The sign is set aside so that the leading zero can be found: -0.5 goes from "0.50" to ".50"
    // and ends as "-.50".
    QString s = QString::number(qAbs(amount), 'f', 2);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    // An amount that rounds to zero gets no minus: -0.001 stays ".00".
    if (amount < 0 && s != QLatin1String(".00"))
        s.prepend(QLatin1Char('-'));
    return s;
}
} // namespace

// Entries are posted and reloaded by the account's name text, so yh_name is what the box has to
// show.
void fillXjyhAccounts(ui::ComboBoxSn& box)
{
    fillComboBoxSn(box, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QStringLiteral("id"), QStringLiteral("yh_sn"));
}

// Users without a name are left out, as an entry cannot be saved with an empty staff name.
void fillXjyhStaff(ui::ComboBoxSn& box)
{
    fillCxComboBoxSnWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
}

// The limit passed is negative, so the callers judge the sign themselves: a transfer refuses zero
// and less, a pay-out or pay-in only zero.
QDoubleSpinBox* makeXjyhAmountBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    ui::takeAmounts(box, -ui::kMaxAmount);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// The three pointers are outputs: the caller's members are set to new widgets owned by parent. The
// caller must lay out its own rows first, as these are appended to the form.
void addXjyhStaffRows(QWidget* parent, QFormLayout* form, ui::ComboBoxSn*& user, QLineEdit*& note,
                      ui::DateEdit*& date)
{
    user = new ui::ComboBoxSn(parent);
    user->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("经办人："), user);
    note = new QLineEdit(parent);
    note->setObjectName(QStringLiteral("tnote"));
    note->setMaxLength(100);
    ui::installCharFilter(note);
    form->addRow(QStringLiteral("备注："), note);
    date = new ui::DateEdit(parent);
    date->setObjectName(QStringLiteral("dateCg"));
    form->addRow(QStringLiteral("发生日期："), date);
}

XjyhEntryForm::XjyhEntryForm(bool payOut, QWidget* parent) : ui::BaseForm(parent), m_payOut(payOut)
{
    const QString word = payOut ? QStringLiteral("出款") : QStringLiteral("进款");
    setWindowTitle(word);
    setMinimumWidth(360);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_account = new ui::ComboBoxSn(this);
    m_account->setObjectName(QStringLiteral("comYhzh"));
    form->addRow(word + QStringLiteral("账户："), m_account);
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tfyje"));
    form->addRow(word + QStringLiteral("金额："), m_amount);
    addXjyhStaffRows(this, form, m_user, m_note, m_date);
    root->addLayout(form);
    auto* hint = new QLabel(payOut ? QStringLiteral("(出款：如借款，转款等款项支出的项目。)")
                                   : QStringLiteral("(进款：如还款，转款等款项收入的项目。)"),
                            this);
    hint->setStyleSheet(QStringLiteral("color: blue;"));
    root->addWidget(hint);

    addDialogButtons(this, root, [this] { btnOKClick(); }, [this] { btnPrintClick(); });
}

// The lists are refilled at each opening, so accounts and staff added since the last one appear.
void XjyhEntryForm::formActivate()
{
    fillXjyhAccounts(*m_account);
    fillXjyhStaff(*m_user);
    db::DataSet& list = DM().Q(kCashList);
    // Any editMode other than "modi", such as a number left by an earlier addition, leads to the
    // blank form, and so does "modi" without a current row.
    if (editMode == QLatin1String("modi") && list.active() && !list.isEmpty()) {
        // A stored name that is no longer in the list clears the selection, so the box does not
        // show some other account as if it were the entry's.
        if (!m_account->selectText(list.fieldByName(QStringLiteral("xj_kmmc")).asString()))
            m_account->setCurrentIndex(-1);
        if (!m_user->selectText(list.fieldByName(QStringLiteral("u_name")).asString()))
            m_user->setCurrentIndex(-1);
        m_note->setText(list.fieldByName(QStringLiteral("xj_note")).asString());
        const double je = list.fieldByName(QStringLiteral("xj_je")).asFloat();
        // Pay-outs are held as negative amounts in xj_je and shown positive: a stored -200 appears
        // as 200.
        m_amount->setValue(m_payOut ? -je : je);
        m_date->setText(list.fieldByName(QStringLiteral("xj_rq")).asString());
        return;
    }
    m_account->setCurrentIndex(m_account->count() > 0 ? 0 : -1);
    m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
    m_note->clear();
    m_amount->setValue(0);
    m_date->setDate(QDate::currentDate());
}

// Returns false with the dialog left open when a check fails or the row to modify is gone.
bool XjyhEntryForm::btnOKClick()
{
    if (m_amount->value() == 0) {
        ui::showMsg(QStringLiteral("金额必须填写！"));
        return false;
    }
    if (m_user->currentIndex() < 0 || m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    cash::Entry e;
    // The prefix carries the direction; the amount below goes over with the sign shown in the box.
    e.prefix = m_payOut ? QStringLiteral("XC") : QStringLiteral("XJ");
    e.date = m_date->text();
    e.account = m_account->currentText();
    e.staff = m_user->currentText();
    e.amount = m_amount->value();
    e.note = replaceSqlChars2(m_note->text().trimmed());
    db::DataSet& list = DM().Q(kCashList);
    if (editMode == QLatin1String("modi")) {
        if (!list.active() || list.isEmpty())
            return false;
        cash::modifyEntry(list.fieldByName(QStringLiteral("id")).asInteger(), e);
        // Cleared so that the next opening does not start as a modification, and so the opener
        // sees no new entry number.
        editMode.clear();
    } else {
        // Hands the result of the addition to the opener, which can go on to audit the new entry.
        editMode = cash::addEntry(e);
    }
    if (list.active())
        list.requery();
    close();
    return true;
}

QHash<QString, QString> XjyhEntryForm::voucherCells(double amount)
{
    QHash<QString, QString> c;
    QString s = hashDotZeroZero(amount);
    c[QStringLiteral("fen")] = s.right(1);
    s.chop(1);
    c[QStringLiteral("jiao")] = s.right(1);
    // Cells that get no digit still need an entry, so that their placeholders are given an empty
    // value.
    for (const QString& cell : kDigitCells)
        c[cell] = QString();
    c[QStringLiteral("shiyi")] = QString();
    // Drops the jiao digit together with the point: "1234.5" becomes "1234", and ".5" becomes
    // empty.
    s.chop(2);
    for (int i = 0; i < kDigitCells.size(); ++i) {
        if (s.isEmpty())
            continue;
        c[kDigitCells[i]] = s.right(1);
        s.chop(1);
        // Put in the next cell on each pass and overwritten there if another digit follows, so
        // only the last one remains.
        c[i + 1 < kDigitCells.size() ? kDigitCells[i + 1] : QStringLiteral("shiyi")] = QStringLiteral("￥");
    }
    // A tenth digit replaces the ￥ that the loop left in shiyi: 1234567890.00 prints its leading 1
    // there and has no ￥.
    if (!s.isEmpty())
        c[QStringLiteral("shiyi")] = s.right(1);
    return c;
}

// Reads the widgets, not the saved row, so the voucher shows what is on screen. Old variables are
// cleared first so that none survive from an earlier use of the report.
void XjyhEntryForm::setVoucherVars(report::Report& rep) const
{
    rep.clearVariables();
    const QString account = m_account->currentText();
    rep.setVariable(QStringLiteral("bTitle"), companyJc + (m_payOut ? QStringLiteral("付款单") : QStringLiteral("收款单")));
    rep.setVariable(QStringLiteral("aname"), loginAName);
    rep.setVariable(QStringLiteral("uname"), m_user->currentText());
    rep.setVariable(QStringLiteral("fymc"), account + (m_payOut ? QStringLiteral("(出款)") : QStringLiteral("(进款)")));
    rep.setVariable(QStringLiteral("fkfs"), account);
    rep.setVariable(QStringLiteral("pnote"), m_note->text().trimmed());
    rep.setVariable(QStringLiteral("sf"), getCapMoney(db::numberToText(m_amount->value())));
    // The keys are the cell names in the layout, so they can be set as variables without any
    // translation.
    const auto cells = voucherCells(m_amount->value());
    for (auto it = cells.begin(); it != cells.end(); ++it)
        rep.setVariable(it.key(), it.value());
}

// Neither saves nor runs the checks of OK, so an entry can be previewed before it is posted.
void XjyhEntryForm::btnPrintClick()
{
    report::Report rep;
    rep.setTemplate(cashVoucherLayout(QStringLiteral("[Date]")));
    setVoucherVars(rep);
    rep.showPreview(this);
}
