/*
 * Lets the operator add or modify one invoice, for the supplier or the customer side as the spec
 * says. The constructor lays out the widgets once; formActivate fills them for each showing, and
 * btnOKClick gathers them into an FpInvoice, hands it to the register functions, requeries Q_Shdj
 * and closes accepted. The opener steers it through the shared editMode, which has to be set
 * before the dialog is shown and stay unchanged until it closes. In "modi" both the loading and
 * the saving read the current row of Q_Shdj, so that list has to stay on the invoice meanwhile.
 */
#include "foundation/docwin/invoice_dialog.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDate>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The same dataset name the invoice window uses for its pending list, so the row focused there is
// the row modified here.
const QString kList = QStringLiteral("Q_Shdj");
} // namespace

// The spec is moved into m_spec, so the body has to read m_spec; the parameter is left without
// usable contents.
InvoiceDialog::InvoiceDialog(InvoiceDialogSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.addCaption);
    setMinimumWidth(360);
    auto* root = new QVBoxLayout(this);

    auto* group = new QGroupBox(m_spec.groupTitle, this);
    auto* info = new QFormLayout(group);
    partyname = new QLabel(group);
    partyname->setObjectName(QStringLiteral("partyname"));
    info->addRow(m_spec.side.partyWord + QStringLiteral("名称："), partyname);
    yfje = new QLabel(group);
    yfje->setObjectName(QStringLiteral("yfje"));
    info->addRow(QStringLiteral("应开金额："), yfje);
    gldjh = new QLabel(group);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    info->addRow(QStringLiteral("单据编号："), gldjh);
    dateCg = new ui::DateEdit(group);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    info->addRow(QStringLiteral("开票日期："), dateCg);
    root->addWidget(group);

    auto* inputs = new QFormLayout;
    auto* amountRow = new QHBoxLayout;
    tkpje = new QLineEdit(this);
    tkpje->setObjectName(QStringLiteral("tkpje"));
    tkpje->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The limit passed is negative because an amount below 0 is a valid entry; btnOKClick refuses
    // only 0.
    ui::takeAmounts(tkpje, -ui::kMaxAmount);
    amountRow->addWidget(tkpje, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), this));
    inputs->addRow(QStringLiteral("开票金额："), amountRow);
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    inputs->addRow(QStringLiteral("经办人："), comUser);
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(m_spec.noteMaxLength);
    inputs->addRow(QStringLiteral("备注："), tnote);
    tfpno = new QLineEdit(this);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    inputs->addRow(QStringLiteral("发票号码："), tfpno);
    root->addLayout(inputs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    // Buttons in a QDialog are auto-default otherwise, and Enter in one of the line edits would
    // then press OK or exit.
    ok->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // The signal also fires when formActivate sets the date. Without the m_loading test a modified
    // invoice's stored number would be replaced on screen by a newly made one as soon as it was
    // loaded.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            run([this] { dateCgChange(); });
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// Reads the shared selection the invoice window's party picker writes, so the dialog needs no
// party argument of its own.
QString InvoiceDialog::chosenParty() const { return m_spec.side.isCustomer() ? selKhSn : selGhsSn; }

void InvoiceDialog::formActivate()
{
    const FpSide& s = m_spec.side;
    // Held until the last field is set, so that no date set below counts as a change by the
    // operator.
    m_loading = true;
    fillComboBoxSn(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("id"),
                   QStringLiteral("u_sn"));
    // Any mode but "modi" is loaded like an add here, while btnOKClick saves in "add" and "modi"
    // alone.
    if (editMode == QLatin1String("modi")) {
        setWindowTitle(m_spec.modiCaption);
        db::DataSet& q = DM().Q(kList);
        yfje->setText(fpOpenAmount(s, q.fieldByName(QStringLiteral("fp_ghskh")).asString()));
        partyname->setText(q.fieldByName(s.partyColumn("name")).asString());
        gldjh->setText(q.fieldByName(QStringLiteral("gl_djh")).asString());
        dateCg->setText(q.fieldByName(QStringLiteral("fp_rq")).asString());
        // The invoice's own handler, by code (two may share a name).
        selectOwnRow(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("u_sn"),
                     q.fieldByName(QStringLiteral("u_sn")).asString());
        tnote->setText(q.fieldByName(QStringLiteral("fp_note")).asString());
        tfpno->setText(q.fieldByName(QStringLiteral("fp_no")).asString());
        tkpje->setText(q.fieldByName(QStringLiteral("fp_kpje")).asString());
    } else {
        setWindowTitle(m_spec.addCaption);
        const QString party = chosenParty();
        yfje->setText(fpOpenAmount(s, party));
        // The name of the party chosen, read by its code: the window's panel may have
        // been filtered again since without a choice.
        partyname->setText(getSqlValue(QStringLiteral("select %1 from %2 where %3=?1")
                                           .arg(s.partyColumn("name"), s.partyTable(), s.partyColumn("sn")),
                                       {{QString(), party}}));
        // With no staff at all the index becomes -1, and btnOKClick then refuses to save for want
        // of a handler.
        comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
        tnote->clear();
        tfpno->clear();
        // 0 is the amount btnOKClick refuses, so a new invoice cannot be saved before an amount
        // has been entered.
        tkpje->setText(QStringLiteral("0"));
        gldjh->setText(getNewDjh(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), s.prefix));
        dateCg->setDate(QDate::currentDate());
    }
    m_loading = false;
    tfpno->setFocus();
}

void InvoiceDialog::dateCgChange()
{
    // Only shown: an added invoice is numbered by its date when saved, a modified one keeps its number.
    gldjh->setText(
        getNewDjhByDate(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), m_spec.side.prefix, dateCg->text()));
}

bool InvoiceDialog::btnOKClick()
{
    // An empty box, or anything that is not a number, is no amount.
    bool ok = false;
    // Parsed by the C locale, so the decimal sign is a point whatever the system's language.
    // Rounding comes before the test for 0: 0.004 becomes 0 and is refused, while -0.006 becomes
    // -0.01 and goes through.
    double amount = QLocale::c().toDouble(tkpje->text().trimmed(), &ok);
    amount = ok ? db::roundHalfAway(amount, 2) : 0;
    if (amount == 0) {
        ui::showMsg(QStringLiteral("开票金额不能为0！"));
        return false;
    }
    const QString uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    if (uSn.isEmpty()) {
        ui::showMsg(QStringLiteral("经办人不能为空！"));
        return false;
    }
    FpInvoice inv;
    inv.partyName = partyname->text();
    inv.date = dateCg->text();
    inv.fpNo = tfpno->text();
    inv.note = tnote->text();
    inv.uSn = uSn;
    inv.amount = amount;
    db::DataSet& list = DM().Q(kList);
    if (editMode == QLatin1String("add")) {
        // The code is taken from the shared selection once more; the name on the label is passed
        // along but does not identify the party.
        inv.partySn = chosenParty();
        if (addFpInvoice(m_spec.side, inv, isParaTrue(csShdj)).isEmpty()) {
            ui::showMsg(m_spec.noParty);
            return false;
        }
    } else if (editMode == QLatin1String("modi")) {
        // The list is tested before the id is read from it, as there may be no current row any
        // more. Unlike the refusals above, this one closes the dialog as rejected, since a
        // confirmed invoice cannot be saved by correcting a field.
        if (!list.active() || list.isEmpty() ||
            !modiFpInvoice(m_spec.side, list.fieldByName(QStringLiteral("id")).asInteger(), inv)) {
            ui::showMsg(QStringLiteral("该单据已审核，不能修改！"));
            reject();
            return false;
        }
    } else {
        // Without a known mode nothing is written and the dialog stays open.
        return false;
    }
    // Requeried before accept(), so the list already holds the saved values when showModal returns
    // to the opener.
    if (list.active())
        list.requery();
    accept();
    return true;
}

} // namespace docwin
