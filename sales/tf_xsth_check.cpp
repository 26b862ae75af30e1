/*
 * Shows the header of a pending return for a last look and passes the confirmed values on to be
 * audited. The constructor only builds the controls; formActivate fills them from the current row
 * of Q_Shdj, so that data set must stand on the wanted return before the dialog is shown. On OK,
 * btnOKClick hands number, paid amount, note and account to saveXsthChecked and closes the dialog.
 */
#include "sales/tf_xsth_check.h"
#include "sales/xsth_doc.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/audit_dialog.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TF_Xsth_Check::TF_Xsth_Check(QWidget* parent) : ui::BaseForm(parent)
{
    docwin::setAuditCaption(this, QStringLiteral("TF_Xsth_Check"));
    setMinimumWidth(460);
    auto* root = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("待审核单据信息"), this);
    auto* grid = new QGridLayout(group);
    auto label = [group](const char* name) {
        auto* l = new QLabel(group);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gl_djh = label("gl_djh");
    ghs_name = label("ghs_name");
    sh_rq = label("sh_rq");
    ck_name = label("ck_name");
    u_name = label("u_name");
    a_name = label("a_name");
    sh_yfje = label("sh_yfje");
    const QList<QPair<QString, QLabel*>> rows = {
        {QStringLiteral("单据编号："), gl_djh}, {QStringLiteral("客户名称："), ghs_name},
        {QStringLiteral("开单日期："), sh_rq},  {QStringLiteral("仓库名称："), ck_name},
        {QStringLiteral("经  办  人："), u_name}, {QStringLiteral("操  作  员："), a_name}};
    // Two caption and value pairs share a grid row. For i = 3, the warehouse, the row is 3 / 2 =
    // 1, with the caption in column 2 and the value in column 3. The six pairs fill rows 0 to 2,
    // which is why the fixed rows below start at 3; a seventh pair would collide with them.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, group), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* yfCaption = new QLabel(QStringLiteral("应收金额："), group);
    grid->addWidget(yfCaption, 3, 0);
    grid->addWidget(sh_yfje, 3, 1);
    auto* sfCaption = new QLabel(QStringLiteral("实收金额："), group);
    tssje = docwin::auditAmountBox(group, QStringLiteral("tssje"), 0, ui::kMaxAmount);
    auto* yuan = new QLabel(QStringLiteral("元"), group);
    auto* sfBox = new QHBoxLayout;
    sfBox->addWidget(tssje, 1);
    sfBox->addWidget(yuan);
    grid->addWidget(sfCaption, 3, 2);
    grid->addLayout(sfBox, 3, 3);
    // Captions and unit are listed with the values so that formActivate hides the whole group and
    // leaves no stray label.
    m_amountWidgets = {yfCaption, sh_yfje, sfCaption, tssje, yuan};
    grid->addWidget(new QLabel(QStringLiteral("结算方式："), group), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("余款记入应收帐款"), group), 4, 1);
    auto* accCaption = new QLabel(QStringLiteral("付款账户："), group);
    comYhzh = new ui::ComboBoxSn(group);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    grid->addWidget(accCaption, 4, 2);
    grid->addWidget(comYhzh, 4, 3);
    m_accountWidgets = {accCaption, comYhzh};
    grid->addWidget(new QLabel(QStringLiteral("单据备注："), group), 5, 0, Qt::AlignTop);
    tnote = new QTextEdit(group);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setAcceptRichText(false);
    tnote->setMaximumHeight(70);
    grid->addWidget(tnote, 5, 1, 1, 3);
    root->addWidget(group);

    docwin::addAuditButtons(this, root, [this] { btnOKClick(); });
}

void TF_Xsth_Check::formActivate()
{
    tnote->clear();
    // The accounts have to be loaded before findText below looks for the stored one.
    fillCxComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    db::DataSet& q = DM().Q(QStringLiteral("Q_Shdj"));
    // Without a current row the labels stay as they are. In a newly built dialog the number is
    // then empty, and btnOKClick audits nothing.
    if (q.active() && !q.isEmpty() && !q.eof()) {
        auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
        gl_djh->setText(f("gl_djh"));
        ghs_name->setText(f("kh_name"));
        sh_rq->setText(f("th_xsrq"));
        ck_name->setText(f("ck_name"));
        u_name->setText(f("u_name"));
        a_name->setText(f("a_name"));
        // A return's amounts are stored with the opposite sign, so a th_yfje of -120 reads 120
        // here. The paid amount is turned the same way and goes to saveXsthChecked as the box
        // shows it.
        sh_yfje->setText(db::numberToText(-q.fieldByName(QStringLiteral("th_yfje")).asFloat()));
        tssje->setValue(-q.fieldByName(QStringLiteral("th_sfje")).asFloat());
        tnote->setPlainText(f("th_note"));
        // An account renamed or removed since shows no item, and is stored empty.
        comYhzh->setCurrentIndex(comYhzh->findText(f("th_kmmc")));
    }
    for (QWidget* w : m_accountWidgets)
        w->setVisible(isParaTrue(csXjyh));
    // Hiding does not clear the paid box: its value is still passed on when a user without the
    // sale-price right confirms.
    for (QWidget* w : m_amountWidgets)
        w->setVisible(qxShowSj);
}

bool TF_Xsth_Check::btnOKClick()
{
    bool audited = false;
    // The return inside the lambda leaves only the lambda, so the dialog closes even when there is
    // no number, and audited keeps its false. Because audited is a local captured by reference,
    // the work has to be finished when run returns.
    run([this, &audited] {
        if (gl_djh->text().isEmpty())
            return;
        audited = saveXsthChecked(gl_djh->text(), {tssje->value(), tnote->toPlainText(), comYhzh->currentText()});
    });
    // The dialog closes whatever the audit decided.
    close();
    return audited;
}
