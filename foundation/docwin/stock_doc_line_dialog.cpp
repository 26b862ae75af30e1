/*
 * Shows one source line with its quantities, takes the quantity to move now and writes it to a
 * document line or the operator's basket. The caller sets the globals djKind, editMode and selGSn
 * before opening. formActivate() loads the line by selGSn and proposes a quantity by editMode;
 * btnOKClick() checks the entry against the figures on show and writes it by the same editMode.
 * The labels thus carry figures between the two methods, along with m_cancelled, which has no
 * label.
 */
#include "foundation/docwin/stock_doc_line_dialog.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/stock_doc_window.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/scan_route.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

namespace docwin {

namespace {
using dmq::p;
// Text that is no number, empty text included, counts as 0.
double num(const QLabel* l) { return l->text().toDouble(); }

// A quantity box that takes no minus sign: the quantity moved is never negative.
class QuantityBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& input, int& pos) const override
    {
        // Refused before the base class sees it, so a minus can't be typed even as the start of an
        // unfinished number.
        if (input.contains(QLatin1Char('-')))
            return QValidator::Invalid;
        return QDoubleSpinBox::validate(input, pos);
    }
};
} // namespace

// The labels are built from m_spec.rows and then looked up by name. A name missing there leaves
// its pointer null, and formActivate() writes to all of them unconditionally, so a spec has to
// name the six goods labels and the four line labels.
StockDocLineDialog::StockDocLineDialog(StockDocLineSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("商品信息(商品%1)").arg(m_spec.word));
    resize(560, 300);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    QHash<QString, QLabel*> labels;
    for (const auto& [caption, name] : m_spec.rows) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        labels.insert(name, l);
    }
    gsn = labels.value(QStringLiteral("gsn"));
    gname = labels.value(QStringLiteral("gname"));
    ggname = labels.value(QStringLiteral("ggname"));
    dwname = labels.value(QStringLiteral("dwname"));
    colorname = labels.value(QStringLiteral("colorname"));
    gbz = labels.value(QStringLiteral("gbz"));
    soldBox = labels.value(m_spec.soldLabel);
    doneBox = labels.value(m_spec.doneLabel);
    sourceBox = labels.value(m_spec.sourceLabel);
    stockBox = labels.value(m_spec.stockLabel);
    const int count = int(m_spec.rows.size());
    for (int i = 0; i < count; ++i) {
        grid->addWidget(new QLabel(m_spec.rows[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(labels.value(m_spec.rows[i].second), i / 2, (i % 2) * 2 + 1);
    }
    QWidget* box;
    if (m_spec.spinBox) {
        spinQuantity = new QuantityBox(this);
        ui::takeAmounts(spinQuantity, 0);
        spinQuantity->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box = spinQuantity;
    } else {
        textQuantity = new QLineEdit(this);
        // Digits and one decimal point: no minus sign, no letters.
        textQuantity->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), textQuantity));
        ui::setFigureBox(textQuantity);
        box = textQuantity;
    }
    box->setObjectName(QStringLiteral("tsl"));
    grid->addWidget(new QLabel(m_spec.word + QStringLiteral("数量："), this), (count + 1) / 2, 0);
    grid->addWidget(box, (count + 1) / 2, 1);
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void StockDocLineDialog::setQuantity(double v)
{
    if (spinQuantity)
        spinQuantity->setValue(v);
    else
        textQuantity->setText(db::numberToText(r6(v)));
}

void StockDocLineDialog::formActivate()
{
    // The warehouse whose stock is shown; it stays empty when there is neither a pending document
    // nor an entry window.
    QString ck;
    if (djKind == m_spec.kind + QStringLiteral("sh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        ck = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
    } else if (StockDocWindow* w = m_spec.window()) {
        ck = w->warehouseSn();
    }
    db::DataSet q(&ADOConn());
    q.setSql(m_spec.lineSql);
    q.addParam(selGSn.toLongLong());
    q.open();
    // With no such source line the fields read as empty text and the figures as 0, so btnOKClick()
    // then refuses a positive quantity as too much. Usable only until q is closed.
    auto f = [&q](const QString& name) { return q.isEmpty() ? QString() : q.fieldByName(name).asString(); };
    gsn->setText(f(QStringLiteral("g_sn")));
    gname->setText(f(QStringLiteral("g_name")));
    ggname->setText(f(QStringLiteral("gg_name")));
    dwname->setText(f(QStringLiteral("dw_name")));
    colorname->setText(f(QStringLiteral("color_name")));
    gbz->setText(f(QStringLiteral("g_bz")));
    soldBox->setText(db::numberToText(r6(f(m_spec.soldField).toDouble())));
    doneBox->setText(db::numberToText(r6(f(m_spec.doneField).toDouble())));
    sourceBox->setText(f(m_spec.sourceField));
    m_cancelled = f(m_spec.cancelledField).toDouble();
    // What is still open: neither moved nor cancelled.
    const double rest = f(m_spec.soldField).toDouble() - f(m_spec.doneField).toDouble() - m_cancelled;
    q.close();
    // Needs gsn filled above, since the goods code for the lookup is taken from the label.
    stockBox->setText(db::numberToText(r6(getKcsl(ck, gsn->text()).toDouble())));

    // For doc "rk" these give Q_Rksp and rk_sl.
    const QString lines = QStringLiteral("Q_") + m_spec.doc.left(1).toUpper() + m_spec.doc.mid(1) + QStringLiteral("sp");
    const QString qty = m_spec.doc + QStringLiteral("_sl");
    auto from = [this](const QString& query, const QString& column) {
        db::DataSet& d = DM().Q(query);
        setQuantity(hasRows(d) ? d.fieldByName(column).asFloat() : 0);
    };
    // For kind "cgjh" the modes are cgjh, cgjh_add, cgjh_modi and cgjh_modish, the same four that
    // btnOKClick() writes by. A new basket row starts with the open rest: 10 in the line, 4 done
    // and 1 cancelled propose 5. The others start with what their row holds now.
    if (editMode == m_spec.kind)
        from(lines, qty);
    else if (editMode == m_spec.kind + QStringLiteral("_add"))
        setQuantity(rest);
    else if (editMode == m_spec.kind + QStringLiteral("_modi"))
        from(QStringLiteral("Q_Tempspxf"), QStringLiteral("ts_sl"));
    else if (editMode == m_spec.kind + QStringLiteral("_modish"))
        from(QStringLiteral("Q_Shsp"), qty);
    QWidget* box = spinQuantity ? static_cast<QWidget*>(spinQuantity) : textQuantity;
    box->setFocus();
    if (spinQuantity)
        spinQuantity->selectAll();
    else
        textQuantity->selectAll();
}

bool StockDocLineDialog::btnOKClick()
{
    double typed = 0;
    if (spinQuantity) {
        typed = spinQuantity->value();
    } else {
        // The validator lets empty text and a lone point through, and neither converts to a
        // number.
        bool isNumber = false;
        typed = textQuantity->text().trimmed().toDouble(&isNumber);
        // A text that is no number is no quantity at all.
        if (!isNumber || !std::isfinite(typed)) {
            ui::showMsg(m_spec.zeroRefusal);
            return false;
        }
    }
    // Done and cancelled are added to the entry before comparing: of 10 with 4 done and 1
    // cancelled, 5 passes as 10 against 10, while 6 makes 11 and is refused.
    const double sl = r6(typed);
    // What was cancelled of the line will not move either.
    if (r6(num(soldBox)) < r6(sl + num(doneBox) + m_cancelled)) {
        ui::showMsg(m_spec.overRefusal);
        return false;
    }
    if (sl <= 0) {
        ui::showMsg(m_spec.zeroRefusal);
        return false;
    }
    // Taking the whole stock is allowed: 5 out of 5 passes.
    if (m_spec.stockChecked && sl > r6(num(stockBox))) {
        ui::showMsg(m_spec.word + QStringLiteral("数量不能大于库存数量！"));
        return false;
    }
    const QString table = QStringLiteral("jxc_%1sp").arg(m_spec.doc);
    const QString qty = m_spec.doc + QStringLiteral("_sl");
    // Writes to the row the query stands on, by its id, and reads the query again to pick up the
    // new quantity. Table and column names go into the SQL text because they can't be bound as
    // parameters.
    auto setLine = [sl](const QString& query, const QString& table, const QString& column) {
        db::DataSet& d = DM().Q(query);
        if (!hasRows(d))
            return;
        execSql(QStringLiteral("update %1 set %2=?1 where id=?2").arg(table, column),
                {p(sl), p(d.fieldByName(QStringLiteral("id")).asInteger())});
        d.requery();
    };
    if (editMode == m_spec.kind) {
        setLine(QStringLiteral("Q_") + m_spec.doc.left(1).toUpper() + m_spec.doc.mid(1) + QStringLiteral("sp"), table, qty);
        if (StockDocWindow* w = m_spec.window())
            w->cxGridView->refresh();
    } else if (editMode == m_spec.kind + QStringLiteral("_add")) {
        // ghs_sn takes the id of the source line and t_zp the number of its document. The picker's
        // taken() looks for this pair to keep a line from being picked twice, so it has to match
        // what addDirect() stores.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
                {p(gsn->text()), p(sl), p(loginAName), p(selGSn), p(sourceBox->text())});
        db::DataSet& basket = DM().Q(QStringLiteral("Q_Tempspxf"));
        if (basket.active())
            basket.requery();
    } else if (editMode == m_spec.kind + QStringLiteral("_modi")) {
        setLine(QStringLiteral("Q_Tempspxf"), QStringLiteral("jxc_tempspxf"), QStringLiteral("ts_sl"));
    } else if (editMode == m_spec.kind + QStringLiteral("_modish")) {
        setLine(QStringLiteral("Q_Shsp"), table, qty);
    }
    close();
    return true;
}

} // namespace docwin
