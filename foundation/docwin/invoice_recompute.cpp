/*
 * Recalculates the running invoice balances of one party, or of a whole side, from a start date
 * once the operator has agreed. The opener calls setScope before showing the dialog; formActivate
 * displays those values and btnSaveClick works from the same stored strings. Completion is
 * reported through the shared editMode, so the opener clears it beforehand and tests it for "1"
 * afterwards.
 */
#include "foundation/docwin/invoice_recompute.h"

#include "foundation/globals.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace docwin {

InvoiceRecomputeDialog::InvoiceRecomputeDialog(InvoiceRecomputeSpec spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("重新计算发票数据"));
    setMinimumWidth(380);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ksrq = new QLabel(this);
    ksrq->setObjectName(QStringLiteral("ksrq"));
    partyname = new QLabel(this);
    partyname->setObjectName(QStringLiteral("partyname"));
    form->addRow(QStringLiteral("开始计算日期："), ksrq);
    form->addRow(m_spec.side.partyWord + QStringLiteral("名称："), partyname);
    root->addLayout(form);
    auto* group = new QGroupBox(m_spec.noteTitle, this);
    auto* g = new QVBoxLayout(group);
    auto* text = new QLabel(QStringLiteral("一般情况下不需要重新计算。只有当期末应开发票金额不等于期初应开加本期应开减本期已开时，"
                                           "才需要重新计算。"),
                            group);
    text->setWordWrap(true);
    g->addWidget(text);
    root->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("确定(F5)"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    save->setAutoDefault(false);
    exit->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
}

// Only stores the values; the labels follow in formActivate, so this has to be called before each
// showing.
void InvoiceRecomputeDialog::setScope(const QString& partyText, const QString& partySn, const QString& startDate)
{
    m_partyText = partyText;
    m_partySn = partySn;
    m_start = startDate;
}

void InvoiceRecomputeDialog::formActivate()
{
    ksrq->setText(m_start);
    partyname->setText(m_partyText.isEmpty() ? m_spec.allParties : m_partyText);
}

void InvoiceRecomputeDialog::btnSaveClick()
{
    // Declining closes the dialog with editMode untouched, which tells the opener that its list
    // need not be read again.
    if (!ui::askDestroying(QStringLiteral("重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？"))) {
        close();
        return;
    }
    // The text, not the code, decides the scope. An empty box means all parties of the side; text
    // typed without ever picking a party gives a list holding one empty code, and so does not
    // widen the run to everybody.
    const QStringList parties = m_partyText.isEmpty() ? allFpParties(m_spec.side) : QStringList{m_partySn};
    recomputeFpLjje(m_spec.side, parties, m_start);
    editMode = QStringLiteral("1");
    ui::showMsg(QStringLiteral("重新计算完成！"));
    accept();
}

} // namespace docwin
