/*
 * Asks for confirmation, then recomputes the running balances of one ledger side from a start
 * date. The list window calls setScope before showing the dialog; formActivate displays that scope
 * and btnSaveClick works on it. The global editMode tells the list window afterwards whether it
 * must reload.
 */
#include "accounts/ledger_js.h"

#include "foundation/balances.h"
#include "foundation/dcomm.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The kind is kept as a reference, so it must outlive the dialog; the static objects from
// LedgerKind::kh() and ghs() do.
LedgerJsForm::LedgerJsForm(const LedgerKind& kind, QWidget* parent) : ui::BaseForm(parent), m_kind(kind)
{
    setObjectName(kind.jsName);
    setWindowTitle(kind.jsCaption);
    setMinimumWidth(380);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("ghsname"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("ksrq"));
    form->addRow(kind.partyLabel, m_name);
    form->addRow(QStringLiteral("开始日期："), m_date);
    root->addLayout(form);
    auto* group = new QGroupBox(kind.jsGroup, this);
    auto* g = new QVBoxLayout(group);
    auto* text = new QLabel(kind.customer ? QStringLiteral("只有当期末应收不等于期初应收加本期应收减本期已收时，才需要重新计算。")
                                          : QStringLiteral("只有当期末应付不等于期初应付加本期应付减本期已付时，才需要重新计算。"),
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
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
}

void LedgerJsForm::setScope(const QString& partyText, const QString& partySn, const QString& startDate)
{
    m_partyText = partyText;
    m_partySn = partySn;
    m_start = startDate;
}

// An empty party text stands for every party, here as in btnSaveClick, so the label shows what
// will be recomputed.
void LedgerJsForm::formActivate()
{
    m_name->setText(m_partyText.isEmpty() ? m_kind.allParties : m_partyText);
    m_date->setText(m_start);
}

void LedgerJsForm::btnSaveClick()
{
    // A refusal closes the dialog without touching editMode, so the caller, which cleared it
    // beforehand, sees that nothing changed.
    if (!ui::askDestroying(m_kind.jsQuestion)) {
        close();
        return;
    }
    QStringList parties;
    // The text decides between one party and all, but the code is what gets recomputed, so
    // setScope must receive a matching pair.
    if (!m_partyText.isEmpty()) {
        parties << m_partySn;
    } else {
        db::DataSet& q = DM().QueryTmp2;
        // No condition on the party table, so every party in it is recomputed, not just those in
        // the current list.
        openQuerySql(q, QStringLiteral("select %1 from %2 order by id").arg(m_kind.partyKey, m_kind.partyTable));
        for (q.first(); !q.eof(); q.next())
            parties << q.fields(0).asString();
        // The codes are copied out and the shared query is closed before the recompute starts, so
        // the loop below does not depend on it.
        q.close();
    }
    // All parties or none: a recompute stopped halfway would leave balances of two ages.
    db::Transaction tr(ADOConn());
    for (const QString& sn : parties)
        resetYsyfLjje(sn, m_kind.side, m_start);
    tr.commit();
    // Set only after the commit, so the list window does not reload for a recompute that failed on
    // the way.
    editMode = QStringLiteral("1");
    ui::showMsg(QStringLiteral("重新计算完成！"));
    accept();
}
