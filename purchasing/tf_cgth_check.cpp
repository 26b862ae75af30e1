/*
 * Shows the current pending return and audits it with the paid amount, note and account confirmed
 * by the user. The constructor only builds the controls; formActivate fills them from the current
 * row of Q_Shdj. On OK, saveCheckedValueTab2 takes the document number from that dataset again, so
 * the current row must not move while the dialog is open.
 */
#include "purchasing/tf_cgth_check.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/audit_dialog.h"
#include "foundation/settings.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_post.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Cgth_Check::TF_Cgth_Check(QWidget* parent) : ui::BaseForm(parent)
{
    docwin::setAuditCaption(this, QStringLiteral("TF_Cgth_Check"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    labDjh = label(QStringLiteral("gldjh"));
    labRq = label(QStringLiteral("thrq"));
    labUser = label(QStringLiteral("uname"));
    labGhs = label(QStringLiteral("ghsname"));
    labCk = label(QStringLiteral("ckname"));
    labAName = label(QStringLiteral("aname"));
    labYfje = label(QStringLiteral("tyfje"));
    form->addRow(QStringLiteral("单据编号："), labDjh);
    form->addRow(QStringLiteral("开单日期："), labRq);
    form->addRow(QStringLiteral("经  办  人："), labUser);
    form->addRow(QStringLiteral("供  货  商："), labGhs);
    form->addRow(QStringLiteral("仓库名称："), labCk);
    form->addRow(QStringLiteral("操  作  员："), labAName);
    auto* yfCaption = new QLabel(QStringLiteral("应付金额："), this);
    form->addRow(yfCaption, labYfje);
    // The range goes below zero because formActivate enters th_sfje with its sign turned: a stored
    // 50 becomes -50, which a minimum of 0 would cut to 0.
    tsfje = docwin::auditAmountBox(this, QStringLiteral("tsfje"), -ui::kMaxAmount, ui::kMaxAmount, QStringLiteral(" 元"));
    auto* sfCaption = new QLabel(QStringLiteral("实付金额："), this);
    form->addRow(sfCaption, tsfje);
    form->addRow(QStringLiteral("结算方式："), new QLabel(QStringLiteral("余款记入应付帐款"), this));
    comYhzh = new ui::ComboBoxSn(this);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    auto* accCaption = new QLabel(QStringLiteral("付款账户："), this);
    form->addRow(accCaption, comYhzh);
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    ui::installCharFilter(tnote);
    form->addRow(QStringLiteral("备注："), tnote);
    root->addLayout(form);
    // Each caption is listed with its field so that formActivate hides or shows the two together.
    m_accountWidgets = {accCaption, comYhzh};
    m_amountWidgets = {yfCaption, labYfje, sfCaption, tsfje};

    docwin::addAuditButtons(this, root, [this] { btnOKClick(); });
}

void TF_Cgth_Check::formActivate()
{
    tnote->clear();
    // The accounts are loaded before the row is read, since findText below searches them for
    // th_kmmc.
    fillComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QStringLiteral("id"),
                   QStringLiteral("yh_sn"));
    db::DataSet& q = DM().Q(QStringLiteral("Q_Shdj"));
    if (q.active() && !q.isEmpty() && !q.eof()) {
        auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
        labDjh->setText(f("gl_djh"));
        labRq->setText(f("th_thrq"));
        labUser->setText(f("u_name"));
        labGhs->setText(f("ghs_name"));
        labCk->setText(f("ck_name"));
        labAName->setText(f("a_name"));
        // Amounts are shown with the sign turned, so a stored -120.5 reads 120.5; the 'g' format
        // adds no trailing zeros.
        labYfje->setText(QString::number(-q.fieldByName(QStringLiteral("th_yfje")).asFloat(), 'g', 15));
        tsfje->setValue(-q.fieldByName(QStringLiteral("th_sfje")).asFloat());
        tnote->setText(f("th_note"));
        // A stored name that is not among the accounts gives index -1, which leaves no account
        // chosen.
        comYhzh->setCurrentIndex(comYhzh->findText(f("th_kmmc")));
    }
    for (QWidget* w : m_accountWidgets)
        w->setVisible(isParaTrue(csXjyh));
    for (QWidget* w : m_amountWidgets)
        w->setVisible(qxShowCbj);
}

// Returns false without a current row, before anything is saved. The amount is passed on as the
// box shows it, with the opposite sign to the th_sfje that was loaded, so saveCgthChecked has to
// take it in that sense.
bool TF_Cgth_Check::saveCheckedValueTab2()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Shdj"));
    if (!q.active() || q.isEmpty() || q.eof())
        return false;
    const QString number = q.fieldByName(QStringLiteral("gl_djh")).asString();
    return saveCgthChecked(number, {tsfje->value(), tnote->text(), comYhzh->currentText()});
}

void TF_Cgth_Check::btnOKClick()
{
    // The dialog closes whatever the audit decided.
    const bool ok = run([this] { saveCheckedValueTab2(); });
    (void)ok;
    close();
}
