/*
 * Supplies the caption, button row and amount box from which an audit dialog is put together. The
 * audit itself is the caller's `ok`, reached from the button or from F5.
 */
#include "foundation/docwin/audit_dialog.h"

#include "platform/ui/baseform.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QPushButton>

namespace docwin {

void setAuditCaption(ui::BaseForm* dialog, const QString& objectName)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(QStringLiteral("单据审核确认"));
}

// `ok` is copied into the button's handler, so whatever it refers to must live as long as the
// dialog.
void addAuditButtons(ui::BaseForm* dialog, QBoxLayout* root, const std::function<void()>& ok, bool named)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(QStringLiteral("审核通过(F5)"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), dialog);
    if (named) {
        okButton->setObjectName(QStringLiteral("btnOK"));
        cancel->setObjectName(QStringLiteral("btnCancel"));
    }
    for (auto* b : {okButton, cancel}) {
        // An auto-default button in a QDialog is pressed by Enter, so Enter in an amount box would
        // audit or cancel the document.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    QObject::connect(okButton, &QPushButton::clicked, dialog, [dialog, ok] { dialog->run(ok); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::close);
    dialog->bindKey(Qt::Key_F5, ok);
}

QDoubleSpinBox* auditAmountBox(QWidget* parent, const QString& name, double minimum, double maximum, const QString& suffix)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(2);
    // Set before the caller fills in a value: Qt's default range of 0 to 99.99 would cut a larger
    // amount down.
    s->setRange(minimum, maximum);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (!suffix.isEmpty())
        s->setSuffix(suffix);
    return s;
}

} // namespace docwin
