/*
 * Asks for the warehouse, handler and stock-take conditions of the query tab. The dialog searches
 * nothing itself: formActivate words and fills it for the tab's current kind, btnOKClick leaves a
 * mark in dlgResult, and TF_Bsby::btnCxClick then reads the choices through the getters.
 */
#include "inventory/tf_bsby_cx.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_bsby.h"

#include "foundation/combos.h"
#include "foundation/globals.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Bsby_Cx* F_Bsby_Cx = nullptr;

TF_Bsby_Cx::TF_Bsby_Cx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bsby_Cx"));
    setWindowTitle(QStringLiteral("库存报损查询"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_ckLabel = new QLabel(QStringLiteral("报损仓库："), this);
    m_ck = new ui::ComboBoxSn(this);
    m_ck->setObjectName(QStringLiteral("comCk"));
    m_user = new ui::ComboBoxSn(this);
    m_user->setObjectName(QStringLiteral("comUser"));
    form->addRow(m_ckLabel, m_ck);
    form->addRow(QStringLiteral("经办人："), m_user);
    root->addLayout(form);
    m_pd = new QCheckBox(QStringLiteral("只查询盘点报损商品"), this);
    m_pd->setObjectName(QStringLiteral("cbPd"));
    root->addWidget(m_pd);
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

// Runs for a form that is kept between openings, so the captions and lists are set anew here. The
// check box is not touched and keeps its last state.
void TF_Bsby_Cx::formActivate()
{
    // Without the document window the wording falls back to losses.
    const bool loss = !F_Bsby || F_Bsby->queryType() == 0;
    setWindowTitle(loss ? QStringLiteral("库存报损查询") : QStringLiteral("库存报溢查询"));
    m_ckLabel->setText(loss ? QStringLiteral("报损仓库：") : QStringLiteral("报溢仓库："));
    m_pd->setText(loss ? QStringLiteral("只查询盘点报损商品") : QStringLiteral("只查询盘点报溢商品"));
    kcdbui::fillWarehouses(*m_ck, QStringLiteral("所有仓库"));
    fillCxComboBoxSnAll(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_kc<>0 and u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // Index 0 is the first entry; an empty list gets -1, which the getters turn into an empty
    // code.
    for (auto* box : {m_ck, m_user})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void TF_Bsby_Cx::btnOKClick()
{
    // btnCxClick empties dlgResult before opening the dialog and takes any text in it as
    // confirmation, so leaving by Esc changes no condition.
    dlgResult = QStringLiteral("1");
    accept();
}

QString TF_Bsby_Cx::ckSn() const { return m_ck->currentIndex() < 0 ? QString() : m_ck->currentSn(); }
QString TF_Bsby_Cx::userSn() const { return m_user->currentIndex() < 0 ? QString() : m_user->currentSn(); }
bool TF_Bsby_Cx::pdOnly() const { return m_pd->isChecked(); }
