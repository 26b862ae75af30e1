/*
 * Collects three optional conditions for the transfer query: source warehouse, target warehouse
 * and handler. Activation refills the boxes and returns each to its first entry, so an earlier
 * choice does not carry over. OK leaves a mark in the global dlgResult before closing;
 * TF_Kcdb::btnCxClick empties that global beforehand, tests it afterwards and reads the three
 * codes when it is set.
 */
#include "inventory/tf_kcdb_cx.h"
#include "inventory/kcdb_common.h"

#include "foundation/combos.h"
#include "foundation/globals.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kcdb_Cx* F_Kcdb_Cx = nullptr;

TF_Kcdb_Cx::TF_Kcdb_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kcdb_Cx"));
    setWindowTitle(QStringLiteral("库存调拨高级查询"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_out = new ui::ComboBoxSn(this);
    m_in = new ui::ComboBoxSn(this);
    m_user = new ui::ComboBoxSn(this);
    form->addRow(QStringLiteral("调出仓库："), m_out);
    form->addRow(QStringLiteral("调入仓库："), m_in);
    form->addRow(QStringLiteral("经办人："), m_user);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Kcdb_Cx::formActivate()
{
    const QString all = QStringLiteral("所有仓库");
    kcdbui::fillWarehouses(*m_out, all);
    kcdbui::fillWarehouses(*m_in, all);
    fillCxComboBoxSnAll(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_kc<>0 and u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // A box that stayed empty gets index -1, and its getter then returns an empty string, which
    // the query takes as no condition.
    for (auto* box : {m_out, m_in, m_user})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void TF_Kcdb_Cx::btnOKClick()
{
    // The caller tells OK from leaving by this being non-empty; the exit button goes to reject and
    // leaves dlgResult untouched.
    dlgResult = QStringLiteral("1");
    accept();
}

QString TF_Kcdb_Cx::ckOutSn() const { return m_out->currentIndex() < 0 ? QString() : m_out->currentSn(); }
QString TF_Kcdb_Cx::ckInSn() const { return m_in->currentIndex() < 0 ? QString() : m_in->currentSn(); }
QString TF_Kcdb_Cx::userSn() const { return m_user->currentIndex() < 0 ? QString() : m_user->currentSn(); }
