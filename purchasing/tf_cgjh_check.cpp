/*
 * Confirms one pending receipt before it is posted. The constructor only builds the form;
 * formActivate then fills it from the current row of Q_Shdj, and OK sends the confirmed values to
 * saveCgjhChecked. Saving reads the receipt number from that list again, not from the label, so
 * the list has to stay on the same row while the dialog is open.
 */
#include "purchasing/tf_cgjh_check.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/audit_dialog.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/ui/text_from_start.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

db::DataSet& pendingList() { return DM().Q(QStringLiteral("Q_Shdj")); }

// The cursor can stand past the last row of a set that has rows, so eof is tested as well as
// emptiness.
bool hasCurrentRow(db::DataSet& q) { return q.active() && !q.isEmpty() && !q.eof(); }

} // namespace

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent) : ui::BaseForm(parent)
{
    docwin::setAuditCaption(this, QStringLiteral("TF_Cgjh_Check"));
    auto* root = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    auto* form = new QFormLayout(group);
    auto label = [group](const QString& name) {
        auto* l = new QLabel(group);
        l->setObjectName(name);
        return l;
    };
    labDjh = label(QStringLiteral("gldjh"));
    labGhs = label(QStringLiteral("ghsname"));
    labRq = label(QStringLiteral("jhrq"));
    labCk = label(QStringLiteral("ckname"));
    labUser = label(QStringLiteral("uname"));
    labAName = label(QStringLiteral("aname"));
    labYfje = label(QStringLiteral("tyfje"));
    labSn2 = label(QStringLiteral("gldjh2"));
    form->addRow(QStringLiteral("单据编号："), labDjh);
    form->addRow(QStringLiteral("原始单号："), labSn2);
    form->addRow(QStringLiteral("开单日期："), labRq);
    form->addRow(QStringLiteral("供  货  商："), labGhs);
    form->addRow(QStringLiteral("进货仓库："), labCk);
    form->addRow(QStringLiteral("经  办  人："), labUser);
    form->addRow(QStringLiteral("操  作  员："), labAName);
    auto* yfCaption = new QLabel(QStringLiteral("应付金额："), group);
    form->addRow(yfCaption, labYfje);
    // The range reaches below zero because a spin box clamps what it is given: with a minimum of
    // 0, a stored amount of -50 would load as 0 and be saved that way.
    tsfje = docwin::auditAmountBox(group, QStringLiteral("tsfje"), -ui::kMaxAmount, ui::kMaxAmount, QStringLiteral(" 元"));
    auto* sfCaption = new QLabel(QStringLiteral("实付金额："), group);
    form->addRow(sfCaption, tsfje);
    comJsfs = new ui::ComboBoxSn(group);
    comJsfs->setObjectName(QStringLiteral("comJsfs"));
    form->addRow(QStringLiteral("结算方式："), comJsfs);
    comYhzh = new ui::ComboBoxSn(group);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    auto* accCaption = new QLabel(QStringLiteral("付款账户："), group);
    form->addRow(accCaption, comYhzh);
    tnote = new QLineEdit(group);
    tnote->setObjectName(QStringLiteral("tnote"));
    ui::installCharFilter(tnote);
    form->addRow(QStringLiteral("备注："), tnote);
    root->addWidget(group);
    // Captions are listed together with their fields, so that hiding a field does not leave its
    // caption behind.
    m_accountWidgets = {accCaption, comYhzh};
    m_amountWidgets = {yfCaption, labYfje, sfCaption, tsfje};

    docwin::addAuditButtons(this, root, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { btnCancelClick(); });
}

void TF_Cgjh_Check::formActivate()
{
    tnote->clear();
    // Both lists are filled before the row is read, since the index check and findText below work
    // on their entries.
    fillJsfsComboBox(*comJsfs, QStringLiteral("cg"));
    fillCxComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    m_account.clear();
    db::DataSet& q = pendingList();
    if (hasCurrentRow(q)) {
        auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
        labDjh->setText(f("j_sn"));
        labGhs->setText(f("ghs_name"));
        labRq->setText(f("j_jhrq"));
        labCk->setText(f("ck_name"));
        labUser->setText(f("u_name"));
        labAName->setText(f("a_name"));
        labYfje->setText(f("j_yfje"));
        tsfje->setValue(q.fieldByName(QStringLiteral("j_sfje")).asFloat());
        labSn2->setText(f("j_sn2"));
        ui::setTextFromStart(tnote, f("j_note"));
        // j_jsfs holds a position in this list. Text that is no number converts to 0, and a
        // position outside the list also falls back to 0: with three entries, a stored 5 selects
        // the first. OK then passes on the position shown.
        const int jsfs = f("j_jsfs").toInt();
        comJsfs->setCurrentIndex(jsfs >= 0 && jsfs < comJsfs->count() ? jsfs : 0);
        m_account = f("j_kmmc");
        // findText gives -1 for an account that is not listed, which leaves the box without a
        // selection. saveCheckedValueTab2 recognises that and uses m_account instead.
        comYhzh->setCurrentIndex(comYhzh->findText(m_account));
    }
    // Hiding affects the display alone. The hidden boxes keep the values loaded above, and these
    // are still handed over on OK.
    for (QWidget* w : m_accountWidgets)
        w->setVisible(isParaTrue(csXjyh));
    for (QWidget* w : m_amountWidgets)
        w->setVisible(qxShowCbj);
}

bool TF_Cgjh_Check::saveCheckedValueTab2()
{
    db::DataSet& q = pendingList();
    if (!hasCurrentRow(q))
        return false;
    const QString number = q.fieldByName(QStringLiteral("j_sn")).asString();
    // The list passed the stock-take gate before opening the dialog; a stock-take
    // entered while it was open refuses all the same.
    if (!passPdGate(checkPdBeforeAudit(number)))
        return false;
    // An account since removed from the list keeps the receipt's own, so its cash
    // rows stay on that account.
    const QString account = comYhzh->currentIndex() >= 0 ? comYhzh->currentText() : m_account;
    // The settlement goes over as its list position, the account as its text.
    return saveCgjhChecked(number, {comJsfs->currentIndex(), tsfje->value(), tnote->text(), account});
}

void TF_Cgjh_Check::btnOKClick()
{
    // The dialog closes whatever the audit decided; an error is shown first.
    run([this] { saveCheckedValueTab2(); });
    close();
}

void TF_Cgjh_Check::btnCancelClick() { close(); }

void openCgjhCheck(QWidget* parent)
{
    if (!hasCurrentRow(pendingList()))
        return;
    // The dialog is a local object and ends with this function, so nothing may keep a pointer to
    // it.
    TF_Cgjh_Check dlg(parent);
    dlg.showModal();
}
