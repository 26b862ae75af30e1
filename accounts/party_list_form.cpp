/*
 * Runs the filter side of a document list: the period, party and key boxes feed btnSearch1Click,
 * which the derived window supplies. Typing in the party box only filters the picker; in this
 * class the party code changes on a pick or a reset, so the text and the code can differ.
 * addFilterRow must run before addPicker, which steers the picker's grid from the party box, and
 * both must run before resetPartyFilters.
 */
#include "accounts/party_list_form.h"
#include "platform/ui/datagrid.h"
#include "accounts/period_row.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/period_menu.h"

#include "platform/ui/widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

PartyListForm::PartyListForm(bool customer, QWidget* parent) : ui::BaseForm(parent), m_customer(customer) {}

void PartyListForm::addFilterRow(QHBoxLayout* row, const QString& partyLabel, const QString& partyBoxName,
                                 const QString& keyBoxName, int spacing)
{
    // The two date edits are created inside this call and stored in m_date1 and m_date2 through
    // its reference parameters.
    addPeriodRow(this, row, QStringLiteral("开单日期："), QStringLiteral("1"), m_date1, m_date2,
                 [this](int i) { run([this, i] { setPeriodPreset(i); }); });
    row->addSpacing(spacing);
    row->addWidget(new QLabel(partyLabel, this));
    m_partyBox = new QLineEdit(this);
    m_partyBox->setObjectName(partyBoxName);
    m_partyBox->setPlaceholderText(QStringLiteral("回车键开始查询"));
    // the hint whole while the box is empty, in a window the clerk narrowed too
    m_partyBox->setMinimumWidth(m_partyBox->fontMetrics().horizontalAdvance(m_partyBox->placeholderText()) + 16);
    row->addWidget(m_partyBox, 1);
    auto* btnSele = new QToolButton(this);
    btnSele->setObjectName(QStringLiteral("btnGhsSele"));
    btnSele->setText(QStringLiteral("…"));
    row->addWidget(btnSele);
    row->addSpacing(spacing);
    row->addWidget(new QLabel(QStringLiteral("单据号/备注："), this));
    m_keyBox = new QLineEdit(this);
    m_keyBox->setObjectName(keyBoxName);
    row->addWidget(m_keyBox, 1);

    connect(btnSele, &QToolButton::clicked, this, [this] { pickerFilter(); });
    // textEdited fires for typing but not for setText or clear, so writing the picked name into
    // the box or resetting it does not filter the picker again.
    connect(m_partyBox, &QLineEdit::textEdited, this, [this] { pickerFilter(); });
    ui::setSearchBox(m_partyBox, [this] { pickerFilter(); });
}

void PartyListForm::addPicker(QVBoxLayout* root)
{
    m_picker = new PartyPicker(m_customer, this);
    m_picker->grid()->steerFrom(m_partyBox);
    root->addWidget(m_picker);
    connect(m_picker->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnPickerOKClick(); }); });
    connect(m_picker->exitButton(), &QPushButton::clicked, this, [this] { btnPickerExitClick(); });
    connect(m_picker, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnPickerOKClick(); }); });

    bindKey(Qt::Key_F2, [this] {
        if (!pickerVisible())
            btnSearch1Click();
    });
    bindKey(Qt::Key_F5, [this] {
        if (pickerVisible())
            btnPickerOKClick();
    });
    // While the picker is shown Esc hides only that; the window closes on an Esc pressed with the
    // picker hidden.
    bindKey(Qt::Key_Escape, [this] {
        if (pickerVisible())
            btnPickerExitClick();
        else
            close();
    });
}

void PartyListForm::resetPartyFilters(bool clearKey)
{
    // This empties selKhSn or selGhsSn itself, so a party picked in an earlier showing does not go
    // on filtering this one.
    partySn().clear();
    m_picker->hide();
    const QDate today = QDate::currentDate();
    m_date1->setDate(QDate(today.year(), today.month(), 1));
    m_date2->setDate(today);
    m_partyBox->clear();
    if (clearKey)
        m_keyBox->clear();
    m_picker->openParties();
}

// Hands out the variable itself, not a copy, so callers assign through it; the side given to the
// constructor decides which one.
QString& PartyListForm::partySn() const { return m_customer ? selKhSn : selGhsSn; }
db::DataSet& PartyListForm::parties() const { return m_picker->parties(); }
ui::DataGrid* PartyListForm::pickerGrid() const { return m_picker->grid(); }
bool PartyListForm::pickerVisible() const { return !m_picker->isHidden(); }
void PartyListForm::pickerFilter() { m_picker->filter(m_partyBox->text()); }
void PartyListForm::btnPickerExitClick() { m_picker->hide(); }

// The code and the name are both in place before the search starts. If pick leaves its arguments
// untouched, the party becomes empty and the search still runs.
void PartyListForm::btnPickerOKClick()
{
    QString sn, name;
    m_picker->pick(sn, name);
    partySn() = sn;
    m_partyBox->setText(name);
    btnSearch1Click();
}

void PartyListForm::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    m_date1->setDate(from);
    m_date2->setDate(to);
    // Searching comes after both dates are set, so it reads a matching pair.
    btnSearch1Click();
}
