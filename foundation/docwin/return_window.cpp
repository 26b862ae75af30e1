/*
 * Carries a return from entry to posting, taking whatever differs between the sides from m_spec or
 * from virtual methods. formActivate either starts a new number or keeps the return that takeOver
 * accepted, then loads the lines stored under the number in the label, which also keys the totals,
 * the checks and the save. Adding, editing or deleting a line ends in updateBottomJe, which renews
 * the locks and the payable. btnOKClick checks, asks, writes the header, audits when csShdj is on
 * and runs formActivate again, leaving the window ready for the next return. The second tab's
 * actions are passed on to the PendingTab object.
 */
#include "foundation/docwin/return_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/save_checks.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace docwin {

namespace {
// Only the exact texts "0" and "False" count as off; an empty or differently spelled setting
// counts as on, so btnOKClick would then audit at once.
bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }
} // namespace

QString ReturnWindow::djh() const { return number->text(); }
QString ReturnWindow::ckSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

bool ReturnWindow::hasLines() const { return lineGrid->hasLines(); }

// Focus: the account panel shows while the amounts are entered and hides in the other
// boxes; the picker buttons beside the staff box and the note show while those have
// the focus.
bool ReturnWindow::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (m_accountBoxes.contains(obj)) {
            account->offer();
        } else {
            account->hide();
            if (obj == comUser)
                btnUser->show();
            else if (btnDjbz && obj == tnote)
                btnDjbz->show();
        }
    } else if (ev->type() == QEvent::FocusOut) {
        // Qt has already moved the focus when this event arrives. A click on the button beside the
        // box therefore finds the button focused, and it stays visible long enough to receive that
        // click.
        if (obj == comUser && !btnUser->hasFocus())
            btnUser->hide();
        else if (btnDjbz && obj == tnote && !btnDjbz->hasFocus())
            btnDjbz->hide();
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

// --- activation -------------------------------------------------------------------

void ReturnWindow::formActivate()
{
    // btnOKClick leaves the button disabled after a successful save and relies on this call to
    // enable it.
    btnOK->setEnabled(true);
    // The last close left this true; without the reset the next close would skip the question
    // about unsaved lines.
    m_closing = false;
    const bool prepared = takeOver();
    if (!prepared) {
        // A source left from an earlier whole return would otherwise be handed to saveHeader with
        // this new one.
        selDjh.clear();
        partyPanel->hide();
        btnModi->hide();
        btnDel->hide();
        btnPrin->hide();
        // Both enabled and shown, because setButtons locks this button by greying or by hiding it,
        // depending on the side.
        btnSeleGhs->setEnabled(true);
        btnSeleGhs->show();
        comCk->setEnabled(true);
        partyBox->setEnabled(true);
        partyBox->setText(m_spec.defaultPartyName());
        *m_spec.partySn = m_spec.defaultPartySn();
        tyfje->setValue(0);
        paidBox->setValue(0);
        tfpno->clear();
        tfpje->setValue(0);
        docNumber->startNew(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        tnote->clear();
        fillHeaderCombos();
    } else {
        // The next date change renumbers the return handed over.
        docNumber = std::make_unique<DocNumber>(docNumber->spec(), number);
    }
    djKind = m_spec.kind;
    cxPage->setCurrentIndex(0);
    // The number must be settled by now, and the lines loaded before setButtons or updateBottomJe
    // asks hasLines.
    openGridViewData();
    {
        // With signals blocked, putting today's date in the box is not taken for a date change by
        // the user, which could renumber the return.
        const QSignalBlocker block(dateCg);
        dateCg->setDate(QDate::currentDate());
    }
    m_spec.openPartyList();
    partyGrid->refresh();
    // Drafts left under the number (a save that stopped at a check) come back with
    // their amounts.
    if (prepared)
        setButtons();
    else
        updateBottomJe();
    applyRights();
    if (m_spec.searchOnActivate)
        pending->search();
}

// The argument is ignored: the grid always opens the lines of the window's own number.
void ReturnWindow::openGridViewData(const QString&) { lineGrid->open(djh()); }

// A failed renumbering leaves the return as it was.
void ReturnWindow::dateCgChange()
{
    if (docNumber->dateChanged(dateCg->text()))
        openGridViewData();
}

void ReturnWindow::updateBottomJe()
{
    // The payable is overwritten with the sum of the lines, and the paid amount follows only under
    // the setting "0". With lines worth 120.00 both boxes then show 120.00; under another setting
    // the paid box keeps what it had. Copying from the payable box gives both the same rounding.
    setButtons();
    tyfje->setValue(lineGrid->total(djh()));
    if (*m_spec.paidFollows == QLatin1String("0"))
        paidBox->setValue(tyfje->value());
}

void ReturnWindow::setButtons()
{
    const bool lines = hasLines();
    btnModi->setVisible(lines);
    btnDel->setVisible(lines);
    btnPrin->setVisible(lines);
    // Party and warehouse cannot change once lines exist.
    partyBox->setEnabled(!lines);
    comCk->setEnabled(!lines);
    if (m_spec.lockedSeleHides)
        btnSeleGhs->setVisible(!lines);
    else
        btnSeleGhs->setEnabled(!lines);
}

// --- lines ------------------------------------------------------------------------

void ReturnWindow::btnAddOldClick()
{
    // A side with an empty message skips this check and goes on even without warehouses.
    if (!m_spec.noWarehouseMsg.isEmpty() && comCk->count() == 0) {
        ui::showMsg(m_spec.noWarehouseMsg);
        return;
    }
    // The picker lists the goods of the party the box names: a name typed in full is
    // that party, even where another was chosen before.
    const QString before = *m_spec.partySn;
    // This check can change the global party, so its old value was copied first; the comparison
    // below runs afterPartyChosen only for a real change.
    const SaveCheck named = party->namedCheck(partyBox, m_spec.noPartyMsg);
    if (!named.first) {
        ui::showMsg(named.second);
        return;
    }
    if (*m_spec.partySn != before)
        afterPartyChosen();
    openPicker();
    updateBottomJe();
}

void ReturnWindow::btnModiClick()
{
    // The shared grid code gets the side's dialog as a callback. False means nothing was edited,
    // so neither the lines nor the amounts are renewed.
    if (!lineGrid->editCurrent(m_spec.kind, QStringLiteral("g_sn"), [this] { openLineDialog(); }))
        return;
    openGridViewData();
    updateBottomJe();
}

void ReturnWindow::btnDelClick()
{
    if (lineGrid->deleteCurrent(djh()))
        updateBottomJe();
}

void ReturnWindow::cxGridViewMouseUp()
{
    const bool lines = hasLines();
    btnRModi->setEnabled(lines);
    btnRDel->setEnabled(lines);
    btnRPrin->setEnabled(lines);
}

// --- save -------------------------------------------------------------------------

bool ReturnWindow::btnOKClick()
{
    // The braces evaluate all the checks from left to right before checkInOrder sees them, so the
    // typed party name is resolved even when there are no lines. mayReturn runs only once they
    // have passed, and *partySn is read for the entry after that.
    if (!checkInOrder({hasLinesCheck(hasLines()), party->namedCheck(partyBox, m_spec.noPartyMsg), staffCheck(comUser),
                       warehouseCheck(comCk), boundsCheck(m_spec.limitsDoc, djh(), {tyfje->value()})}) ||
        !mayReturn(djh()))
        return false;
    // Read once, so that the question, the line count passed to saveHeader and the posting below
    // agree.
    const bool audit = !off(csShdj);
    if (!ui::askYesNo(audit ? m_spec.saveAuditQuestion : m_spec.savePendingQuestion))
        return false;
    // Disabled before the events are processed, so a second click waiting in the queue cannot
    // start another save.
    btnOK->setEnabled(false);
    QApplication::processEvents();

    // The values are matched by position. Payable and paid are both doubles and most others are
    // strings, so a swapped pair would still compile.
    const ReturnEntry e{djh(),          *m_spec.partySn, comCk->currentSn(), dateCg->text(), tyfje->value(),
                        paidBox->value(), comUser->currentSn(), tnote->text(), tfpno->text(), tfpje->value(),
                        comYhzh->currentText()};
    try {
        // The last argument is -1 for a return audited at once, else the number of draft lines:
        // three lines saved as pending give 3.
        m_spec.saveHeader(e, selDjh, audit ? -1 : DM().Q(m_spec.linesQuery).recordCount());
    } catch (...) {
        // The entry and selDjh are untouched here, so the user can try the same save again.
        btnOK->setEnabled(true);
        throw;
    }
    selDjh.clear();
    if (audit) {
        // A failed posting leaves the return pending on the second tab; the window
        // moves on either way, so the saved return is not saved twice.
        try {
            // The header is already written, so a false result, refused or declined, changes
            // nothing here: the window still starts a new return.
            checkDj(e.number);
        } catch (...) {
            formActivate();
            throw;
        }
    }
    formActivate();
    return true;
}

bool ReturnWindow::checkDj(const QString& number) { return m_spec.checkDj(number); }

// The header as entered here; the party's own variables are the side's.
void ReturnWindow::setEntryVariables(report::Report& rep)
{
    // The two amounts reach getCapMoney as text with two fixed decimals, so 1234.5 is passed as
    // "1234.50".
    auto set = [&rep](const char* name, const QString& value) { rep.setVariable(QLatin1String(name), value); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    set("ckName", comCk->currentText());
    set("jhDate", dateCg->text());
    set("Note", tnote->text());
    set("uName", comUser->currentText());
    set("aName", loginAName);
    set("yf", getCapMoney(QString::number(tyfje->value(), 'f', 2)));
    set("sf", getCapMoney(QString::number(paidBox->value(), 'f', 2)));
}

// --- pickers ----------------------------------------------------------------------

void ReturnWindow::btnUserClick()
{
    openFrom = m_spec.openFrom;
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
}

void ReturnWindow::btnDjbzClick()
{
    openFrom = m_spec.openFrom;
    ui::openWindow(QStringLiteral("TF_Djbz"));
}

void ReturnWindow::partyKeyUp()
{
    // Comes before the filter, because it opens the party list if that is closed.
    showPartyPanel();
    party->showFiltered(partyBox->text());
}

void ReturnWindow::partyFilter(const QString& text) { party->filter(text); }

void ReturnWindow::showPartyPanel()
{
    account->reset();
    // Runs on every key typed in the party box, so the query is opened only when closed.
    if (!DM().Q(m_spec.partyQuery).active())
        m_spec.openPartyList();
    partyGrid->refresh();
    party->show();
}

void ReturnWindow::btnSeleGhsClick()
{
    showPartyPanel();
    // The panel's search box takes what is typed next, so the keys narrow the list
    // rather than going nowhere while F5 takes whatever row is current.
    party->openForSearch();
}

void ReturnWindow::btnPartyOKClick()
{
    if (party->choose(partyBox))
        afterPartyChosen();
}

void ReturnWindow::btnPartyModiClick()
{
    // Repeats the button's own conditions, so a call from elsewhere does nothing while the panel
    // or button is hidden or the list is empty.
    if (!partyPanel->isVisible() || !btnPartyModi->isVisible() || partyGrid->visibleRowCount() == 0)
        return;
    party->modiParty();
}

void ReturnWindow::btnPartyExitClick() { party->hide(); }

// --- the pending returns ------------------------------------------------------------

void ReturnWindow::setShspList() { pending->setShspList(); }
void ReturnWindow::btn_DeleClick() { pending->deleteDocument(); }
void ReturnWindow::btn_DateClick() { pending->changeDate(); }
void ReturnWindow::btn_CheckClick() { pending->auditAll(); }
void ReturnWindow::btnRCheckClick() { pending->auditCurrent(); }
void ReturnWindow::btn_PrinClick() { pending->printList(); }
void ReturnWindow::btn_ExportClick() { pending->exportList(); }
void ReturnWindow::btnAddClick() { pending->addLines(); }
void ReturnWindow::btnTab2ModiClick() { pending->modifyLine(); }
void ReturnWindow::btnDeleClick() { pending->deleteLine(); }

// --- closing ----------------------------------------------------------------------

bool ReturnWindow::formCloseQuery()
{
    if (m_closing)
        return true;
    // Must come before the release below, since it works on the lines query. False keeps the
    // window open with its data still loaded.
    if (!settleUnsaved(this, DM().Q(m_spec.linesQuery), [this] { btnOKClick(); }, [this] { discardDrafts(docNumber->spec(), djh()); }))
        return false;
    selDjh.clear();
    releaseData({cxGridView, partyGrid, pending->listGrid, pending->lineGrid},
                {m_spec.linesQuery, m_spec.partyQuery, QStringLiteral("Q_Shdj"), QStringLiteral("Q_Shsp"),
                 QStringLiteral("Q_GoodsPrin")},
                Grids::KeepBound);
    // Set last, so a close that stopped earlier asks again.
    m_closing = true;
    return true;
}

} // namespace docwin
