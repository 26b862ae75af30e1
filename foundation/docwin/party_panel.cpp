#include "foundation/docwin/party_panel.h"
#include "platform/ui/text_from_start.h"
#include "platform/ui/widgets.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace docwin {

namespace {

// Hides the party panel once a party is taken. The clerk scans the goods next: the
// cursor in the party's boxes leaves them for the scan box, so a code never searches
// the parties.
void hidePanelForTheGoods(QFrame* panel, QLineEdit* partyBox)
{
    QWidget* window = partyBox->window();
    QWidget* focus = window->focusWidget();
    const bool inPartyBoxes = focus && (focus == partyBox || panel->isAncestorOf(focus));
    panel->hide();
    if (inPartyBoxes)
        ui::focusScanBoxOf(window);
}

} // namespace

PartyPanel::PartyPanel(QWidget* page, PartyPanelSpec spec) : m_spec(std::move(spec))
{
    m_panel = new QFrame(page);
    m_panel->setObjectName(m_spec.panelName);
    m_panel->setFrameShape(m_spec.shape);
    auto* col = new QVBoxLayout(m_panel);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(m_spec.findCaption, m_panel));
    m_find = new QLineEdit(m_panel);
    if (!m_spec.findName.isEmpty())
        m_find->setObjectName(m_spec.findName);
    if (m_spec.findCharFilter)
        ui::installCharFilter(m_find);
    bar->addWidget(m_find, 1);
    for (const PartyPanelSpec::Button& b : m_spec.buttons) {
        auto* pb = new QPushButton(b.caption, m_panel);
        pb->setObjectName(b.name);
        pb->setAutoDefault(false);
        bar->addWidget(pb);
        m_buttons.append({b.role, pb});
    }
    col->addLayout(bar);
    m_grid = new ui::DataGrid(m_panel);
    if (!m_spec.gridName.isEmpty())
        m_grid->setObjectName(m_spec.gridName);
    m_grid->setColumns(m_spec.columns);
    col->addWidget(m_grid);
    if (m_spec.minHeight > 0)
        m_panel->setMinimumHeight(m_spec.minHeight);
    // The panel's own search box filters as typed; Return (a scan's too) searches again
    // and keeps the cursor there.
    ui::setSearchBox(m_find, [this] { filter(m_find->text()); });
    m_grid->steerFrom(m_find);
    m_panel->hide();
}

QPushButton* PartyPanel::button(PartyButton role) const
{
    for (const auto& [r, b] : m_buttons)
        if (r == role)
            return b;
    return nullptr;
}

void PartyPanel::onClick(PartyButton role, std::function<void()> f) const
{
    if (QPushButton* b = button(role))
        QObject::connect(b, &QPushButton::clicked, m_panel, [f = std::move(f)] { f(); });
}

void PartyPanel::show() const { m_panel->show(); }
void PartyPanel::hide() const { m_panel->hide(); }

void PartyPanel::bind() const { m_grid->setDataSet(&DM().Q(m_spec.query)); }

void PartyPanel::filter(const QString& key) const
{
    const QString k = key.trimmed();
    if (k.isEmpty()) {
        m_grid->setRowFilter(nullptr);
        return;
    }
    db::DataSet* q = &DM().Q(m_spec.query);
    QList<int> cols;
    for (const QString& f : m_spec.findFields)
        cols.append(q->fieldIndex(f));
    m_grid->setRowFilter([q, cols, k](int row) {
        for (int c : cols)
            if (c >= 0 && q->cellText(row, c).contains(k, Qt::CaseInsensitive))
                return true;
        return false;
    });
    // The party whose code or whole name is the key, else the first row shown.
    if (m_spec.findFocusFirst)
        m_grid->currentToKey(k, {m_spec.snField, m_spec.nameField});
}

void PartyPanel::openForSearch() const
{
    m_panel->show();
    m_find->clear();
    filter(QString());
    m_find->setFocus();
}

void PartyPanel::showFiltered(const QString& key) const
{
    m_panel->show();
    {
        // the search box shows the key the list is filtered by, so clearing it shows all
        const QSignalBlocker quiet(m_find);
        m_find->setText(key);
    }
    filter(key);
}

bool PartyPanel::choose(QLineEdit* partyBox) const
{
    // The row the grid shows as current, not wherever the shared list was left: another
    // window's panel over the same list moves it, and a list re-read elsewhere whose
    // filter here hides its row shows no current row at all.
    db::DataSet& q = DM().Q(m_spec.query);
    if (!q.active() || m_grid->visibleRowCount() == 0 || !m_grid->toCurrentRow())
        return false;
    ui::setTextFromStart(partyBox, q.fieldByName(m_spec.nameField).asString());
    if (m_spec.chosenSn)
        *m_spec.chosenSn = q.fieldByName(m_spec.snField).asString();
    hidePanelForTheGoods(m_panel, partyBox);
    return true;
}

bool PartyPanel::addParty(QLineEdit* partyBox) const
{
    QPushButton* b = button(PartyButton::Add);
    if (!b || b->isHidden())
        return false;
    db::DataSet& q = DM().Q(m_spec.query);
    QSet<QString> known;
    if (q.active()) {
        const int c = q.fieldIndex(m_spec.snField);
        for (int r = 0; c >= 0 && r < q.rowCount(); ++r)
            known.insert(q.cellText(r, c));
    }
    ui::openWindow(m_spec.addWindow);
    // The add window leaves the list on the party it saved; one the list did not hold
    // before is the one just added.
    const QString added = q.active() && q.currentRow() >= 0 ? q.fieldByName(m_spec.snField).asString() : QString();
    if (added.isEmpty() || known.contains(added)) {
        reload();
        return false;
    }
    if (m_spec.reload)
        m_spec.reload();
    // A party the operator's list leaves out (disabled, another warehouse's) is not chosen.
    if (!q.active() || !q.locate(m_spec.snField, added)) {
        m_grid->refresh();
        return false;
    }
    // The search typed before may hide the new party: it is cleared so the party shows.
    const int row = q.currentRow();
    m_find->clear();
    m_grid->setRowFilter(nullptr);
    m_grid->refresh();
    // The grid's current row is whatever it kept (another list's pick, the first row):
    // the new party's row is made current, so the party taken is the one added.
    for (int v = 0; v < m_grid->visibleRowCount(); ++v) {
        if (m_grid->sourceRow(v) == row) {
            m_grid->setCurrentViewRow(v);
            break;
        }
    }
    if (!m_grid->toCurrentRow() || q.fieldByName(m_spec.snField).asString() != added)
        return false;
    return choose(partyBox);
}

void PartyPanel::modiParty() const
{
    QPushButton* b = button(PartyButton::Modi);
    db::DataSet& q = DM().Q(m_spec.query);
    if (!b || b->isHidden() || !q.active() || q.isEmpty())
        return;
    // The modify window reads the list's row: the one the grid shows, or none at all.
    if (m_grid->visibleRowCount() == 0 || !m_grid->toCurrentRow())
        return;
    const QString sn = q.fieldByName(m_spec.snField).asString();
    ui::openWindow(m_spec.modiWindow);
    if (m_spec.reload)
        m_spec.reload();
    if (q.active())
        q.locate(m_spec.snField, sn);
    m_grid->refresh();
}

SaveCheck PartyPanel::namedCheck(QLineEdit* partyBox, const QString& noParty) const
{
    const QString side = m_spec.snField.section(QLatin1Char('_'), 0, 0);   // "kh", "ghs"
    const QString chosen = m_spec.chosenSn ? *m_spec.chosenSn : QString();
    const QString typed = partyBox->text().trimmed();
    if (typed.isEmpty() || partyCheck(partyBox, side, chosen, noParty).first)
        return {!typed.isEmpty(), noParty};
    // A name typed in full over another party: the party of that name, when the list
    // the panel offers holds exactly one.
    db::DataSet& q = DM().Q(m_spec.query);
    if (!q.active() && m_spec.reload)
        m_spec.reload();
    if (q.active())
        q.fetchAll();
    int match = -1;
    int matches = 0;
    const int nameCol = q.active() ? q.fieldIndex(m_spec.nameField) : -1;
    for (int r = 0; nameCol >= 0 && r < q.rowCount(); ++r) {
        if (q.cellText(r, nameCol).trimmed() == typed) {
            match = r;
            ++matches;
        }
    }
    const QString word = side == QLatin1String("kh") ? QStringLiteral("客户") : QStringLiteral("供货商");
    // The list leaves out the parties set 禁用: one of those typed in full is told as such,
    // not as a name nobody holds.
    if (matches == 0 && getSqlValue(QStringLiteral("select count(*) from %1 where trim(%2)=?1 and %3_forbid<>0")
                                        .arg(side == QLatin1String("kh") ? QStringLiteral("jxc_khxx")
                                                                         : QStringLiteral("jxc_ghsxx"),
                                             m_spec.nameField, side),
                                    {{QString(), typed}}) != QLatin1String("0"))
        return {false, QStringLiteral("“%1”是已禁用的%2，请从列表中选择%2！").arg(typed, word)};
    if (matches != 1)
        return {false, matches == 0 ? QStringLiteral("“%1”不是已有的%2，请从列表中选择%2！").arg(typed, word)
                                    : QStringLiteral("有多个%2名为“%1”，请从列表中选择%2！").arg(typed, word)};
    ui::setTextFromStart(partyBox, q.cellText(match, nameCol));
    if (m_spec.chosenSn)
        *m_spec.chosenSn = q.cellText(match, q.fieldIndex(m_spec.snField));
    m_panel->hide();
    return {true, QString()};
}

bool PartyPanel::confirm(QLineEdit* partyBox, const QString& noParty) const
{
    if (m_grid->visibleRowCount() > 0 && choose(partyBox))
        return true;
    return confirmNamed(partyBox, noParty);
}

bool PartyPanel::confirmNamed(QLineEdit* partyBox, const QString& noParty) const
{
    const SaveCheck named = namedCheck(partyBox, noParty);
    if (!named.first) {
        ui::showMsg(named.second);
        return false;
    }
    hidePanelForTheGoods(m_panel, partyBox);
    return true;
}

void PartyPanel::steerFrom(QLineEdit* partyBox) const { m_grid->steerFrom(partyBox); }

void PartyPanel::roomForName(QLineEdit* partyBox)
{
    constexpr int kNameLength = 28;
    // the box's frame, paddings and the 2 px either side of its text
    partyBox->setMinimumWidth(partyBox->fontMetrics().horizontalAdvance(QString(kNameLength, QChar(0x56fd))) + 24);
}

void PartyPanel::reload() const
{
    if (m_spec.reload)
        m_spec.reload();
    m_grid->refresh();
}

} // namespace docwin
