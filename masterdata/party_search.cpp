/*
 * Builds the criteria dialog that both party lists share and leaves the search itself to the
 * derived dialog. The constructor lays out the boxes once; formActivate() empties them and refills
 * the two combos from the database. The button and F5 both end in the virtual searchData(), which
 * can then read the public widgets.
 */
#include "masterdata/party_search.h"
#include "foundation/combos.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PartySearchForm::PartySearchForm(const QString& party, const QString& typeTable, const QString& typeName,
                                 QWidget* parent)
    : ui::BaseForm(parent), m_typeTable(typeTable), m_typeName(typeName)
{
    setWindowTitle(party + QStringLiteral("查找"));
    // Each text box gets the same character filter on its input, so a box added later should also
    // be made through this helper.
    auto line = [this] {
        auto* e = new QLineEdit(this);
        ui::installCharFilter(e);
        return e;
    };
    tname = line();
    tlxr = line();
    ttele = line();
    taddress = line();
    comType = new QComboBox(this);
    comZone = new QComboBox(this);
    auto* form = new QFormLayout;
    form->addRow(party + QStringLiteral("名称："), tname);
    form->addRow(QStringLiteral("联系人："), tlxr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    form->addRow(party + QStringLiteral("类型："), comType);
    form->addRow(QStringLiteral("所属地区："), comZone);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(360, 260);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { searchData(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { searchData(); });
}

// Starts from blank criteria, so nothing typed for an earlier search narrows the next one.
void PartySearchForm::formActivate()
{
    for (QLineEdit* e : {tname, tlxr, ttele, taddress})
        e->clear();
    fillCxComboBox(*comType, m_typeTable, m_typeName, QString(), QStringLiteral("1"), QStringLiteral("id"));
    fillCxComboBox(*comZone, QStringLiteral("jxc_zone"), QStringLiteral("z_name"), QString(), QStringLiteral("1"),
                   QStringLiteral("id"));
    // Index 0 refers to the lists just filled, so the selection has to follow both fill calls.
    comType->setCurrentIndex(0);
    comZone->setCurrentIndex(0);
    tname->setFocus();
}
