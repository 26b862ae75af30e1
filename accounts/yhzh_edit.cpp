/*
 * Shows the dialog that adds or modifies a cash or bank account and hands the checked values to
 * the cash functions. The mode given at construction decides whether there is an opening date and
 * which write is made. Activation fills the fields and settles whether the opening amount may be
 * edited; saving relies on that, so activation comes first. The row's id is read only at saving,
 * so Q_Yhzh must stay on the same row in between.
 */
#include "accounts/yhzh_edit.h"
#include "accounts/cash_post.h"
#include "accounts/xjyh_entry.h"

#include "foundation/datamodule.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

YhzhEditForm::YhzhEditForm(bool adding, QWidget* parent) : ui::BaseForm(parent), m_adding(adding)
{
    setWindowTitle(adding ? QStringLiteral("增加银行账户") : QStringLiteral("修改银行账户"));
    setMinimumWidth(340);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_type = new QLineEdit(this);
    m_type->setObjectName(QStringLiteral("ttype"));
    m_type->setMaxLength(32);
    ui::installCharFilter(m_type);
    form->addRow(QStringLiteral("账户类型："), m_type);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("tname"));
    m_name->setMaxLength(16);
    ui::installCharFilter(m_name);
    form->addRow(QStringLiteral("账户名称："), m_name);
    m_amount = makeXjyhAmountBox(this, QStringLiteral("tzje"));
    // Kept as a member, unlike the other rows' labels, because formActivate hides it together with
    // the amount box.
    m_amountLabel = new QLabel(QStringLiteral("期初余额："), this);
    form->addRow(m_amountLabel, m_amount);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("tnote"));
    m_note->setMaxLength(64);
    ui::installCharFilter(m_note);
    form->addRow(QStringLiteral("备注："), m_note);
    // m_date stays null when modifying, so code outside the adding path must test it before use.
    if (adding) {
        m_date = new ui::DateEdit(this);
        m_date->setObjectName(QStringLiteral("dateCg"));
        form->addRow(QStringLiteral("期初日期："), m_date);
    }
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("保存(F5)"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    // With auto-default left on, Enter in a text field would press one of these buttons, as
    // QDialog does.
    for (auto* b : {save, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void YhzhEditForm::formActivate()
{
    db::DataSet& list = DM().Q(QStringLiteral("Q_Yhzh"));
    // Cleared first because the blank branch below does not set it, and a value left from an
    // earlier activation would keep the amount hidden.
    m_amountHidden = false;
    if (m_adding || !list.active() || list.isEmpty()) {
        m_name->clear();
        m_type->clear();
        m_note->clear();
        m_amount->setValue(0);
        if (m_date)
            m_date->setDate(QDate::currentDate());
    } else {
        const QString name = list.fieldByName(QStringLiteral("yh_name")).asString();
        m_name->setText(name);
        m_type->setText(list.fieldByName(QStringLiteral("yh_type")).asString());
        m_note->setText(list.fieldByName(QStringLiteral("yh_note")).asString());
        m_amount->setValue(list.fieldByName(QStringLiteral("yh_zje")).asFloat());
        m_amountHidden = cash::hasBusiness(name);
    }
    m_amount->setVisible(!m_amountHidden);
    m_amountLabel->setVisible(!m_amountHidden);
}

bool YhzhEditForm::btnSaveClick()
{
    db::DataSet& list = DM().Q(QStringLiteral("Q_Yhzh"));
    const QString name = m_name->text().trimmed();
    const QString type = m_type->text().trimmed();
    if (name.isEmpty()) {
        ui::showMsg(QStringLiteral("账户名称必须填写！"));
        return false;
    }
    if (type.isEmpty()) {
        ui::showMsg(QStringLiteral("账户类型必须填写！"));
        return false;
    }
    // 0 stands for no row: when adding, or when the list is closed or empty. In modify mode the
    // focused row's id goes to both the duplicate check and modifyAccount.
    const qint64 id = m_adding || !list.active() || list.isEmpty() ? 0 : list.fieldByName(QStringLiteral("id")).asInteger();
    if (!m_adding && id == 0)
        return false;
    cash::Account a;
    a.name = replaceSqlChars2(name);
    a.type = replaceSqlChars2(type);
    a.note = replaceSqlChars2(m_note->text().trimmed());
    a.amount = m_amount->value();
    // Compared as they will be stored, so two names that differ only in a character
    // the sanitiser rewrites cannot both become the same account.
    if (cash::nameOrTypeTaken(a.name, a.type, id)) {
        ui::showMsg(QStringLiteral("账户名称或账户类型不能重复！"));
        return false;
    }
    if (m_adding) {
        a.date = m_date->text();
        cash::addAccount(a);
    } else {
        // a.amount holds the box's value even while the box is hidden, so the last argument tells
        // whether the amount was open to editing.
        cash::modifyAccount(id, a, !m_amountHidden);
    }
    // Adding also works with the list closed; there is then nothing to refresh.
    if (list.active())
        list.requery();
    close();
    return true;
}
