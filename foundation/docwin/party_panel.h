#pragma once
// The party panel of an entry tab: the supplier or customer picker that opens under the
// header while the party is chosen.
#include "foundation/docwin/save_checks.h"
#include "platform/ui/datagrid.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;

namespace docwin {

// What the buttons of the panel do.
enum class PartyButton { Ok, Add, Modi, Exit };

struct PartyPanelSpec {
    QString panelName;                       // "panelGhs", "RzPanelKh"
    QFrame::Shape shape = QFrame::StyledPanel;
    int minHeight = 0;                       // 0: as the layout gives
    QString findCaption;                     // "查找客户(F2)："
    QString findName;                        // the find box's object name; may be empty
    bool findCharFilter = false;             // the find box refuses the characters SQL dislikes
    struct Button {
        PartyButton role;
        QString caption;
        QString name;
    };
    QList<Button> buttons;                   // in their order on the bar
    QString gridName;
    QList<ui::ColumnSpec> columns;
    QString query;                           // the shared list: "Q_Ghsxx", "Q_Khxx"
    QStringList findFields;                  // the fields the find key is looked for in
    QString nameField;                       // "ghs_name": written into the party box
    QString snField;                         // "ghs_sn": written into *chosenSn
    QString* chosenSn = nullptr;             // &selGhsSn, &selKhSn
    QString addWindow;                       // "TF_Ghsgl_Add"
    QString modiWindow;                      // "TF_Ghsgl_Modi"
    void (*reload)() = nullptr;              // re-reads the list (openGhsxxByCk)
    bool findFocusFirst = true;              // a filtered list puts the cursor on its first row
};

// Built hidden into the page; the window places `panel` in its layout, binds the list
// when it opens it and connects the buttons to its handlers.
class PartyPanel {
public:
    PartyPanel(QWidget* page, PartyPanelSpec spec);

    QFrame* panel() const { return m_panel; }
    QLineEdit* findBox() const { return m_find; }
    ui::DataGrid* grid() const { return m_grid; }
    // The button of the role; null when the panel was given none.
    QPushButton* button(PartyButton role) const;
    // Clicking the button runs `f` (the window's handler, through its error box).
    void onClick(PartyButton role, std::function<void()> f) const;

    bool shown() const { return !m_panel->isHidden(); }
    void show() const;
    void hide() const;
    // Binds the grid to the shared list (after the window opened it).
    void bind() const;
    // Shows the rows whose find fields hold the key (any case); all of them for an
    // empty key. The first row shown becomes the current one (with findFocusFirst), so
    // what is chosen next is a row the operator sees.
    void filter(const QString& key) const;
    // The "…" beside the party box: every party shown, the search box cleared and given
    // the cursor, so what is typed next narrows the list.
    void openForSearch() const;
    // Typing in the party box: the panel shows the parties holding its text, and its
    // search box shows that text, the key the list is filtered by (cleared, all show).
    void showFiltered(const QString& key) const;
    // The name of the row the grid shows as current into `partyBox` and its code into
    // the side's variable; the panel hides. False when the grid shows no current row.
    bool choose(QLineEdit* partyBox) const;
    // Before a save: the party box names a party. The one chosen when the box holds its
    // name; else the one party of the list named exactly what the box holds, which is
    // taken as choose() takes it (the panel hides). A box naming none or several is
    // refused: `noParty` for an empty box, else a refusal saying to choose from the list.
    SaveCheck namedCheck(QLineEdit* partyBox, const QString& noParty) const;
    // F5 while the panel is shown, wherever the cursor is: the row the panel's list
    // shows as current is taken, as its 确定(F5) and a double-click take it (choose()).
    // With no row shown, the party the box names is taken by the save's rule
    // (namedCheck), else its refusal is shown. True when a party was taken.
    bool confirm(QLineEdit* partyBox, const QString& noParty) const;
    // The party the box names, by the save's rule (namedCheck): taken, the panel hidden
    // and the cursor in the scan box; otherwise the refusal is shown.
    bool confirmNamed(QLineEdit* partyBox, const QString& noParty) const;
    // The master-data window that adds a party, then the list read again. A party just
    // added is the one taken: it becomes the grid's current row (the search cleared)
    // and is chosen into `partyBox` as choose() does. True then; false when nothing
    // was added, or the list leaves the new party out. Nothing while the button is hidden.
    bool addParty(QLineEdit* partyBox) const;
    // The master-data window that changes the party the grid shows as current (nothing
    // without one), then the list read again on that party.
    void modiParty() const;
    // Re-reads the list and shows it again.
    void reload() const;
    // While the panel is shown, Down and Up in the party box move its list's highlight a
    // row, the cursor staying in the box, so F5 takes a party the typed text only narrows
    // to (a shorter name among longer ones). Hidden, the keys are the box's own.
    void steerFrom(QLineEdit* partyBox) const;
    // Room in the party box for a long name (28 characters), so a party chosen reads
    // whole, not only its end.
    static void roomForName(QLineEdit* partyBox);

private:
    PartyPanelSpec m_spec;
    QFrame* m_panel;
    QLineEdit* m_find;
    ui::DataGrid* m_grid;
    QList<QPair<PartyButton, QPushButton*>> m_buttons;
};

} // namespace docwin
