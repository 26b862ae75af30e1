/*
 * Builds the recurring pieces of a list window, each created under the given parent and returned
 * so that the window can connect or fill it. All but the grid are also added to the row passed in,
 * so the order of the calls is the order on screen. The object names come from the caller or a
 * default and are set on the controls themselves, not on their captions.
 */
#include "statistics/listparts.h"

#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/listmech.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stats {

ui::DataGrid* makeGrid(QWidget* parent, const QString& name, db::DataSet& ds, const QList<ui::ColumnSpec>& cols,
                       bool contextMenu)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    // The grid gets the data set's address and does not own it, so the data set must outlive the
    // grid's use of it.
    g->setDataSet(&ds);
    if (contextMenu)
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

PeriodBar* addPeriodBar(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& beginName,
                        const QString& endName, const QString& buttonName)
{
    auto* bar = new PeriodBar(beginName, endName, buttonName, parent);
    bar->setCaption(caption);
    row->addWidget(bar);
    return bar;
}

QLineEdit* addKeyBox(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name, QLabel** label)
{
    auto* l = new QLabel(caption, parent);
    row->addWidget(l);
    // The label is handed out for windows that change the caption later; passing null skips that.
    if (label)
        *label = l;
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::installCharFilter(box);
    // The stretch of 1 gives this box the spare width, while the caption, added without stretch,
    // keeps its natural size.
    row->addWidget(box, 1);
    return box;
}

ui::ComboBoxSn* addComboSn(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name)
{
    row->addWidget(new QLabel(caption, parent));
    auto* box = new ui::ComboBoxSn(parent);
    box->setObjectName(name);
    box->setMinimumWidth(110);
    row->addWidget(box);
    return box;
}

QPushButton* addButton(ui::BaseForm* form, QWidget* parent, QBoxLayout* row, const QString& name, const QString& text,
                       std::function<void()> handler)
{
    QPushButton* b = addButton(parent, row, name, text);
    // The form is the connection's context object, so the handler can no longer be called once the
    // form is destroyed. The handler is moved into the lambda and lives as long as the connection.
    QObject::connect(b, &QPushButton::clicked, form, [form, handler = std::move(handler)] { form->run(handler); });
    return b;
}

QPushButton* addExitButton(QDialog* form, QWidget* parent, QBoxLayout* row, const QString& name)
{
    QPushButton* b = addButton(parent, row, name, QStringLiteral("退出"));
    // Closing goes straight to the dialog instead of through form->run, as there is no window
    // handler to guard.
    QObject::connect(b, &QPushButton::clicked, form, &QDialog::close);
    return b;
}

} // namespace stats
