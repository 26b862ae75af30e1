#include "foundation/docwin/return_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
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
bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }
} // namespace

QString ReturnWindow::djh() const { return number->text(); }
QString ReturnWindow::ckSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

bool ReturnWindow::hasLines() const
{
    db::DataSet& q = DM().Q(m_spec.linesQuery);
    return q.active() && !q.isEmpty();
}

// Focus: the account panel shows while the amounts are entered and hides in the other
// boxes; the picker buttons beside the staff box and the note show while those have
// the focus.
bool ReturnWindow::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (m_accountBoxes.contains(obj)) {
            if (!off(csXjyh))
                RzPanel_Yhzh->show();
        } else {
            RzPanel_Yhzh->hide();
            if (obj == comUser)
                btnUser->show();
            else if (btnDjbz && obj == tnote)
                btnDjbz->show();
        }
    } else if (ev->type() == QEvent::FocusOut) {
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
    btnOK->setEnabled(true);
    m_closing = false;
    if (m_keep) {
        m_keep = false;
        return;
    }
    const bool prepared = takeOver();
    if (!prepared) {
        selDjh.clear();
        partyPanel->hide();
        btnModi->hide();
        btnDel->hide();
        btnPrin->hide();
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
    openGridViewData();
    {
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

void ReturnWindow::openGridViewData(const QString&)
{
    openQuerySql(DM().Q(m_spec.linesQuery),
                 QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,a.g_bz "
                                "from jxc_goods a,%1 b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 "
                                "order by b.id")
                     .arg(m_spec.lineTable),
                 {{QString(), djh()}, {QString(), loginAName}});
    cxGridView->refresh();
}

// A failed renumbering leaves the return as it was.
void ReturnWindow::dateCgChange()
{
    if (docNumber->dateChanged(dateCg->text()))
        openGridViewData();
}

void ReturnWindow::updateBottomJe()
{
    setButtons();
    const QString sum = getSqlValue(QStringLiteral("select sum(th_zje) as zje from %1 where %2gl_djh=?1")
                                        .arg(m_spec.lineTable, m_spec.sumSkipsDiscount
                                                                   ? QStringLiteral("g_sn<>'00000000' and ")
                                                                   : QString()),
                                    {{QString(), djh()}});
    tyfje->setValue(sum.toDouble());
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
    if (!m_spec.noWarehouseMsg.isEmpty() && comCk->count() == 0) {
        ui::showMsg(m_spec.noWarehouseMsg);
        return;
    }
    if (partyBox->text().trimmed().isEmpty()) {
        ui::showMsg(m_spec.noPartyMsg);
        return;
    }
    openPicker();
    updateBottomJe();
}

void ReturnWindow::btnModiClick()
{
    if (!hasLines())
        return;
    editMode = m_spec.kind;
    selGSn = DM().Q(m_spec.linesQuery).fieldByName(QStringLiteral("g_sn")).asString();
    openLineDialog();
    editMode.clear();
    selGSn.clear();
    openGridViewData();
    updateBottomJe();
}

void ReturnWindow::btnDelClick()
{
    if (!hasLines())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from %1 where id=?1").arg(m_spec.lineTable),
            {{QString(), DM().Q(m_spec.linesQuery).fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData();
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
    if (!hasLines()) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return false;
    }
    if (partyBox->text().trimmed().isEmpty()) {
        ui::showMsg(m_spec.noPartyMsg);
        return false;
    }
    if (comUser->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (comCk->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    if (!mayReturn(djh()))
        return false;
    const bool audit = !off(csShdj);
    if (!ui::askYesNo(audit ? m_spec.saveAuditQuestion : m_spec.savePendingQuestion))
        return false;
    btnOK->setEnabled(false);
    QApplication::processEvents();

    const ReturnEntry e{djh(),          *m_spec.partySn, comCk->currentSn(), dateCg->text(), tyfje->value(),
                        paidBox->value(), comUser->currentSn(), tnote->text(), tfpno->text(), tfpje->value(),
                        comYhzh->currentText()};
    try {
        m_spec.saveHeader(e, selDjh, audit ? -1 : DM().Q(m_spec.linesQuery).recordCount());
    } catch (...) {
        btnOK->setEnabled(true);
        throw;
    }
    selDjh.clear();
    if (audit) {
        // A failed posting leaves the return pending on the second tab; the window
        // moves on either way, so the saved return is not saved twice.
        try {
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
    btnSeleGhsClick();
    partyFilter(partyBox->text());
}

void ReturnWindow::partyFilter(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        partyGrid->setRowFilter({});
        return;
    }
    db::DataSet* ds = &DM().Q(m_spec.partyQuery);
    const QStringList fields = m_spec.partyFilterFields;
    partyGrid->setRowFilter([ds, t, fields](int row) {
        for (const QString& f : fields) {
            const int c = ds->fieldIndex(f);
            if (c >= 0 && ds->cellText(row, c).contains(t, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
    // The party taken is the first one shown, not one the filter hid.
    if (partyGrid->visibleRowCount() > 0)
        partyGrid->setCurrentViewRow(0);
}

void ReturnWindow::btnSeleGhsClick()
{
    RzPanel_Yhzh->hide();
    if (!DM().Q(m_spec.partyQuery).active())
        m_spec.openPartyList();
    partyGrid->refresh();
    partyPanel->show();
}

void ReturnWindow::btnPartyOKClick()
{
    db::DataSet& q = DM().Q(m_spec.partyQuery);
    if (partyGrid->visibleRowCount() == 0 || !q.active() || q.eof())
        return;
    const QString p = m_spec.partyTag.toLower();
    partyBox->setText(q.fieldByName(p + QStringLiteral("_name")).asString());
    *m_spec.partySn = q.fieldByName(p + QStringLiteral("_sn")).asString();
    partyPanel->hide();
    afterPartyChosen();
}

void ReturnWindow::btnPartyModiClick()
{
    if (!partyPanel->isVisible() || !btnPartyModi->isVisible() || partyGrid->visibleRowCount() == 0)
        return;
    ui::openWindow(m_spec.partyModiWindow);
    m_spec.reopenPartyList();
    partyGrid->refresh();
}

void ReturnWindow::btnPartyExitClick() { partyPanel->hide(); }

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
    if (!settleUnsaved(this, DM().Q(m_spec.linesQuery), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from %1 where gl_djh=?1 and a_name=?2").arg(m_spec.lineTable),
                    {{QString(), djh()}, {QString(), loginAName}});
        }))
        return false;
    selDjh.clear();
    releaseData({cxGridView, partyGrid, pending->listGrid, pending->lineGrid},
                {m_spec.linesQuery, m_spec.partyQuery, QStringLiteral("Q_Shdj"), QStringLiteral("Q_Shsp"),
                 QStringLiteral("Q_GoodsPrin")},
                Grids::KeepBound);
    m_closing = true;
    return true;
}

} // namespace docwin
