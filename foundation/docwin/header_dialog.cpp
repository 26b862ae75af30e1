/*
 * Lets the operator change the date and other header fields of a pending document. formActivate
 * loads the current row of Q_Shdj, a change of date proposes a new number, and btnSaveClick
 * gathers the fields into a HeaderEdit for saveHeader. m_oldNumber keeps the number the document
 * was loaded with, while gldjh shows the one it will get. Success is reported through the shared
 * modiDateOk, which changeDateThrough reads.
 */
#include "foundation/docwin/header_dialog.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace docwin {

namespace {

// Qt's default range of 0 to 99.99 would clamp larger and negative amounts, so the range is
// widened before a value is set.
QDoubleSpinBox* moneyBox(QWidget* parent, const char* name)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setDecimals(2);
    b->setRange(-999999999.99, 999999999.99);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

} // namespace

HeaderDateDialog::HeaderDateDialog(HeaderDialogSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("修改开单日期"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The current grid row. caption() uses it without advancing and the field added after it does
    // the r++, so each caption must come before its field.
    int r = 0;
    auto caption = [this, grid, &r](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, r, 0, Qt::AlignRight);
        return l;
    };

    gldjh = new QLabel(this);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    caption(QStringLiteral("单号："), "lDjh");
    grid->addWidget(gldjh, r++, 1);
    dateCg = new ui::DateEdit(this);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    caption(QStringLiteral("开单日期："), "lRq");
    grid->addWidget(dateCg, r++, 1);

    comCk2 = new ui::ComboBoxSn(this);
    comCk2->setObjectName(QStringLiteral("comCk2"));
    comParty = new ui::ComboBoxSn(this);
    comParty->setObjectName(m_spec.partyObjectName);
    comParty->setMinimumWidth(220);
    auto addWarehouse = [&] {
        caption(m_spec.warehouseCaption, "lCk");
        grid->addWidget(comCk2, r++, 1);
    };
    auto addParty = [&] {
        caption(m_spec.customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称："), "lParty");
        grid->addWidget(comParty, r++, 1);
    };
    // Number and date hold rows 0 and 1. For a customer the party takes row 2 and the warehouse
    // row 3; for a supplier it is the other way round.
    if (m_spec.customer) {
        addParty();
        addWarehouse();
    } else {
        addWarehouse();
        addParty();
    }

    tyf = moneyBox(this, "tyf");
    auto* lYf = caption(QStringLiteral("运费："), "lYf");
    grid->addWidget(tyf, r++, 1);
    tbzf = moneyBox(this, "tbzf");
    chkYf = new QCheckBox(QStringLiteral("我方付费"), this);
    chkYf->setObjectName(QStringLiteral("chkYf"));
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(tbzf, 1);
    feeRow->addWidget(chkYf);
    auto* lBzf = caption(QStringLiteral("包装费："), "lBzf");
    grid->addLayout(feeRow, r++, 1);
    // Captions are listed along with their fields so that formActivate shows or hides whole rows,
    // leaving no caption alone.
    m_feeWidgets = {lYf, tyf, lBzf, tbzf, chkYf};

    tfpno = new QLineEdit(this);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    ui::installCharFilter(tfpno);
    auto* lFp = caption(QStringLiteral("发票号码："), "lFp");
    grid->addWidget(tfpno, r++, 1);
    tfpje = moneyBox(this, "tfpje");
    auto* lFpje = caption(QStringLiteral("发票金额："), "lFpje");
    grid->addWidget(tfpje, r++, 1);
    m_invoiceWidgets = {lFp, tfpno, lFpje, tfpje};
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = plainButton(this, QStringLiteral("btnSave"), QStringLiteral("保存(F5)"));
    auto* exit = plainButton(this, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    root->addLayout(buttons);

    // dateChanged also fires when code sets a different date, which is why formActivate blocks
    // signals while loading.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { run([this] { dateCgChange(); }); });
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void HeaderDateDialog::formActivate()
{
    // Emptied first, so a dialog left without saving reports no change and no number from an
    // earlier use remains.
    modiDateOk.clear();
    m_savedNumber.clear();
    m_oldNumber.clear();

    // The full list is for everyone while the binding is off, and for administrators regardless;
    // others get the warehouses whose ck_asn contains their code.
    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        fillCxComboBoxSn(*comCk2, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnWhere(*comCk2, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    // The prefix from which table and field names are built: "kh" gives jxc_khxx, kh_name,
    // kh_forbid and kh_sn, "ghs" the same names for suppliers.
    const QString party = m_spec.customer ? QStringLiteral("kh") : QStringLiteral("ghs");
    fillCxComboBoxSnWhere(*comParty, QStringLiteral("jxc_") + party + QStringLiteral("xx"), party + QStringLiteral("_name"),
                          QString(), QStringLiteral("where ") + party + QStringLiteral("_forbid=0"), QStringLiteral("id"),
                          party + QStringLiteral("_sn"));

    // Loading the document's date is no change of date.
    const QSignalBlocker block(dateCg);
    db::DataSet& q = DM().Q(QStringLiteral("Q_Shdj"));
    QString ckSn, partySn;
    // Without a current row the fields are reset and m_oldNumber stays empty, which makes
    // btnSaveClick refuse.
    if (q.active() && !q.isEmpty() && !q.eof()) {
        auto f = [&q](const QString& name) { return q.fieldByName(name); };
        m_oldNumber = f(m_spec.numberField).asString();
        // setText reports whether the stored text could be taken as a date; if not, today stands
        // in.
        if (!dateCg->setText(f(m_spec.dateField).asString()))
            dateCg->setDate(QDate::currentDate());
        tfpno->setText(f(m_spec.fpnoField).asString());
        tfpje->setValue(f(m_spec.fpjeField).asFloat());
        tyf->setValue(f(m_spec.yfField).asFloat());
        tbzf->setValue(f(m_spec.bzfField).asFloat());
        // The payer is stored as text: exactly 我方付运费 ticks the box, and other text leaves it
        // clear.
        chkYf->setChecked(f(m_spec.yffsField).asString() == QStringLiteral("我方付运费"));
        ckSn = f(QStringLiteral("ck_sn")).asString();
        partySn = f(party + QStringLiteral("_sn")).asString();
    } else {
        tfpno->clear();
        for (QDoubleSpinBox* b : {tfpje, tyf, tbzf})
            b->setValue(0);
        chkYf->setChecked(false);
    }
    // Shows the document's present number; it changes only if the operator then picks another
    // date.
    gldjh->setText(m_oldNumber);
    // The document keeps its own warehouse and party, by code, even where a new document
    // could no longer choose them (a party set 禁用, a warehouse outside the operator's
    // binding): taking the first of the list instead would move the document's stock or
    // debt to another without a word. One gone from the file selects nothing, and the
    // save refuses.
    selectOwnRow(*comCk2, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("ck_sn"), ckSn);
    // Must come after the lists are filled, since refilling a box would lose the selection. The
    // names follow the same prefix, such as jxc_khxx with kh_name and kh_sn.
    selectOwnRow(*comParty, QStringLiteral("jxc_") + party + QStringLiteral("xx"), party + QStringLiteral("_name"),
                 party + QStringLiteral("_sn"), partySn);

    // Hidden fields keep the values loaded above, and btnSaveClick reads them all the same. A
    // document's fees and invoice data are thus handed on unchanged when the settings hide them.
    const bool fees = isParaTrue(csKddy), invoice = isParaTrue(csKp);
    for (QWidget* w : m_feeWidgets)
        w->setVisible(fees);
    for (QWidget* w : m_invoiceWidgets)
        w->setVisible(invoice);
    dateCg->setFocus();
}

// Only a number that starts with the spec's prefix is replaced; one numbered differently stays as
// it is while the date still changes. The new number is only displayed here and reaches saveHeader
// on saving.
void HeaderDateDialog::dateCgChange()
{
    // Every change computes a fresh number, a change back to the first day too.
    if (gldjh->text().startsWith(m_spec.prefix))
        gldjh->setText(getNewDjhByDate(m_spec.lineTable, m_spec.lineNumber, m_spec.prefix, dateCg->text()));
}

bool HeaderDateDialog::btnSaveClick()
{
    // No document was loaded, so there is nothing to save.
    if (m_oldNumber.isEmpty())
        return false;
    // Nothing chosen (the document's own row is gone, or the list is empty) leaves no code
    // to write: the document would lose its party or warehouse.
    if (comParty->currentIndex() < 0) {
        ui::showMsg(m_spec.customer ? QStringLiteral("请选择客户！") : QStringLiteral("请选择供货商！"));
        return false;
    }
    // Same rule as for the party: index -1 has no code behind it, so the save stops and the dialog
    // stays open for a choice.
    if (comCk2->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    HeaderEdit e;
    // Both numbers are passed: the old one identifies the document, the new one is what it should
    // carry. They are equal when no new number was computed.
    e.oldNumber = m_oldNumber;
    e.number = gldjh->text();
    e.partySn = getCxComboSn(*comParty, comParty->currentIndex());
    e.ckSn = getCxComboSn(*comCk2, comCk2->currentIndex());
    e.date = dateCg->text();
    e.fpno = tfpno->text().trimmed();
    e.fpje = tfpje->value();
    e.yf = tyf->value();
    e.bzf = tbzf->value();
    e.wePay = chkYf->isChecked();
    // On failure the dialog stays open with the input intact, and modiDateOk stays empty, so the
    // opener sees no change.
    if (!saveHeader(e))
        return false;
    // Success is recorded before accept(), so number and flag are in place by the time the dialog
    // closes.
    m_savedNumber = e.number;
    modiDateOk = QStringLiteral("1");
    accept();
    return true;
}

// modiDateOk is still empty from formActivate, so leaving this way counts as no change.
void HeaderDateDialog::btnExitClick() { reject(); }

} // namespace docwin
