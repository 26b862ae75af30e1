/*
 * Builds button rows for the accounts dialogs. addDialogButtons copies each handler into both a
 * click connection and a key binding, while addRowButton just creates and places a button and
 * leaves connecting it to the caller.
 */
#include "accounts/dialog_buttons.h"

#include "platform/ui/baseform.h"

#include <QHBoxLayout>
#include <QPushButton>

void addDialogButtons(ui::BaseForm* form, QBoxLayout* root, const std::function<void()>& ok,
                      const std::function<void()>& print, const QString& okText)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto add = [form, buttons](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, form);
        b->setObjectName(name);
        // Otherwise Enter in an input field could press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    auto* okButton = add(QStringLiteral("btnOK"), okText);
    QObject::connect(okButton, &QPushButton::clicked, form, [form, ok] { form->run(ok); });
    form->bindKey(Qt::Key_F5, [form, ok] { form->run(ok); });
    // An empty std::function tests false, so a dialog without a print handler gets neither the
    // button nor the F4 key.
    if (print) {
        auto* printButton = add(QStringLiteral("btnPrint"), QStringLiteral("打印(F4)"));
        QObject::connect(printButton, &QPushButton::clicked, form, [form, print] { form->run(print); });
        form->bindKey(Qt::Key_F4, [form, print] { form->run(print); });
    }
    auto* exit = add(QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    QObject::connect(exit, &QPushButton::clicked, form, &QDialog::close);
    root->addLayout(buttons);
}

QPushButton* addRowButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text, bool autoDefault)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(autoDefault);
    row->addWidget(b);
    return b;
}
