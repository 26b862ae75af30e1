/*
 * Offers a filtered party list and writes the chosen name into another window's box. The
 * constructor builds the widgets from the spec, and formActivate opens the shared list and applies
 * the filter. Both commands, by button or key, go through currentShownRow, so they act on a row
 * the filter leaves visible. The data set belongs to the data module and is shared, so
 * formCloseQuery closes it again.
 */
#include "foundation/lists/listmech.h"
#include "foundation/docwin/party_search_picker.h"

#include "foundation/datamodule.h"
#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace docwin {

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    // Qt lets Enter press an auto-default button of a dialog; turning that off keeps Enter in the
    // search box from triggering one.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// `spec` is moved from here, so the body reads m_spec throughout.
PartySearchPicker::PartySearchPicker(PartySearchPickerSpec spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(640, 360);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(m_spec.searchCaption, this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    if (!m_spec.searchHint.isEmpty()) {
        tkey->setToolTip(m_spec.searchHint);
        tkey->setPlaceholderText(m_spec.searchHint);
        // the hint reads whole: the box is never narrower than it
        tkey->setMinimumWidth(tkey->fontMetrics().horizontalAdvance(m_spec.searchHint) + 16);
    }
    ui::installCharFilter(tkey);
    bar->addWidget(tkey, 1);
    btnModi = button(this, "btnModi", QStringLiteral("修改(F9)"));
    btnOK = button(this, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = button(this, "btnExit", QStringLiteral("退出(Esc)"));
    bar->addWidget(btnModi);
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    root->addLayout(bar);
    grid = new ui::DataGrid(this);
    grid->setObjectName(m_spec.gridName);
    grid->setColumns(m_spec.columns);
    grid->setDataSet(&DM().Q(m_spec.query));
    root->addWidget(grid, 1);

    // Turns a member function into a slot that runs through the form's run().
    auto wrap = [this](void (PartySearchPicker::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(tkey, &QLineEdit::textChanged, this, wrap(&PartySearchPicker::tkeyChange));
    ui::setSearchBox(tkey, wrap(&PartySearchPicker::tkeyChange));
    lists::searchLandsOnCode(tkey, {grid});
    connect(btnOK, &QPushButton::clicked, this, wrap(&PartySearchPicker::btnOKClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&PartySearchPicker::btnModiClick));
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, wrap(&PartySearchPicker::btnOKClick));
    bindKey(Qt::Key_F2, [this] { tkey->setFocus(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void PartySearchPicker::formActivate()
{
    // The list is opened before the filter is applied, and tkeyChange applies whatever text the
    // box still holds.
    m_spec.openList();
    grid->refresh();
    tkeyChange();
    // The party editor is a window of the master data; without it the button stays disabled.
    btnModi->setEnabled(ui::isWindowRegistered(m_spec.editorWindow));
}

bool PartySearchPicker::formCloseQuery()
{
    DM().Q(m_spec.query).close();
    grid->refresh();
    return true;
}

void PartySearchPicker::tkeyChange()
{
    const QString text = tkey->text().trimmed();
    if (text.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    db::DataSet* ds = &DM().Q(m_spec.query);
    // The predicate outlives this call, so the text and field names are captured by value. A field
    // the list does not have gives index -1 and is passed over.
    grid->setRowFilter([ds, text, fields = m_spec.filterFields](int row) {
        for (const QString& f : fields) {
            const int c = ds->fieldIndex(f);
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

// With the filter showing source rows 4 and 7 while row 2 is current, no match is found and
// setRecNo(5) makes row 4 current: source rows count from 0, record numbers from 1.
bool PartySearchPicker::currentShownRow()
{
    db::DataSet& q = DM().Q(m_spec.query);
    if (grid->visibleRowCount() == 0 || !q.active())
        return false;
    for (int r = 0; r < grid->visibleRowCount(); ++r)
        if (grid->sourceRow(r) == q.currentRow())
            return true;
    q.setRecNo(grid->sourceRow(0) + 1);
    return true;
}

void PartySearchPicker::btnOKClick()
{
    if (!currentShownRow())
        return;
    // The name is read before close(), because formCloseQuery closes the list it comes from.
    if (QLineEdit* box = m_spec.target ? m_spec.target() : nullptr)
        box->setText(DM().Q(m_spec.query).fieldByName(m_spec.nameField).asString());
    close();
}

void PartySearchPicker::btnModiClick()
{
    // F9 calls this directly, so the disabled state of the button has to be tested here as well.
    if (!btnModi->isEnabled() || !currentShownRow())
        return;
    ui::openWindow(m_spec.editorWindow);
    m_spec.openList();
    grid->refresh();
}

} // namespace docwin
