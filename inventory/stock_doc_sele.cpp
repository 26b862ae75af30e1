/*
 * Lays out the common part of a dialog for one goods line: labels for the goods and a validated
 * quantity box. The constructor fills the form down to the remark and makes the quantity box
 * without giving it a row, so a deriving dialog adds that row and its own to m_form. addButtons
 * then puts the form and the buttons into the window. showGoods fills the labels from a dataset
 * row but leaves the stock label m_kc alone.
 */
#include "inventory/stock_doc_sele.h"

#include "platform/db/dataset.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockdoc {

GoodsLineDialog::GoodsLineDialog(const LineDialogSpec& spec, QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.title);
    m_root = new QVBoxLayout(this);
    m_form = new QFormLayout;
    auto label = [this, &spec](const char* name) {
        auto* l = new QLabel(this);
        if (spec.namedLabels) {
            l->setObjectName(QString::fromLatin1(name));
            l->setMinimumWidth(220);
        }
        return l;
    };
    m_sn = label("gsn");
    m_name = label("gname");
    // Labels are created in the order of their rows, so the dialog's child order agrees with what
    // is on screen in both layouts.
    if (spec.namedLabels) {
        m_unit = label("dwname");
        m_author = label("ggname");
    } else {
        m_author = label("ggname");
        m_unit = label("dwname");
    }
    m_publisher = label("colorname");
    m_kc = label("gkc");
    m_bz = label("gbz");
    m_form->addRow(QStringLiteral("商品编号："), m_sn);
    m_form->addRow(QStringLiteral("商品名称："), m_name);
    if (spec.namedLabels) {
        m_form->addRow(QStringLiteral("单位："), m_unit);
        m_form->addRow(QStringLiteral("作者："), m_author);
    } else {
        m_form->addRow(QStringLiteral("作者："), m_author);
        m_form->addRow(QStringLiteral("单位："), m_unit);
    }
    m_form->addRow(QStringLiteral("出版商："), m_publisher);
    m_form->addRow(QStringLiteral("当前库存："), m_kc);
    m_form->addRow(QStringLiteral("备注："), m_bz);
    m_sl = new QLineEdit(this);
    m_sl->setObjectName(spec.qtyName);
    m_sl->setMaxLength(16);
    // Standard notation refuses input such as 1e3. A spec that leaves both limits at their default
    // 0 accepts only zero.
    auto* v = new QDoubleValidator(spec.qtyMin, spec.qtyMax, 2, m_sl);
    v->setNotation(QDoubleValidator::StandardNotation);
    m_sl->setValidator(v);
}

void GoodsLineDialog::addButtons(const QString& exitCaption, bool plainButtons, std::function<void()> ok)
{
    // m_form has no owner until this call, and its labels get their places only through it.
    m_root->addLayout(m_form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(exitCaption, this);
    // Push buttons in a QDialog are auto-default, so Enter in an edit box would click one of them;
    // both have to give this up.
    if (plainButtons) {
        btnOk->setAutoDefault(false);
        exit->setAutoDefault(false);
    }
    buttons->addWidget(btnOk);
    buttons->addWidget(exit);
    m_root->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this, ok] { run(ok); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, ok);
}

void GoodsLineDialog::showGoods(db::DataSet& g, const QString& gSn)
{
    // An empty dataset yields empty texts, which also wipes the goods shown before.
    auto text = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QString::fromLatin1(f)).asString(); };
    m_sn->setText(gSn);
    m_name->setText(text("g_name"));
    m_author->setText(text("gg_name"));
    m_unit->setText(text("dw_name"));
    m_publisher->setText(text("color_name"));
    m_bz->setText(text("g_bz"));
}

} // namespace stockdoc
