/*
 * Builds a list window from a spec and a small dialog for entering one name. The spec supplies
 * columns, query name, SQL text and size, so the window class itself names no table. formActivate
 * reopens the query and hands it to the grid, and done releases it again. Buttons and keys pass
 * their actions through the form's run().
 */
#include "masterdata/name_list.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "masterdata/opener.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameListWindow::NameListWindow(NameListSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    grid = new ui::DataGrid(this);
    grid->setColumns(m_spec.columns);
    showInQueryOrder(grid);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& text, void (NameListWindow::*h)()) {
        auto* b = new QPushButton(text, this);
        // The handler pointer is captured by value because the call of add is long over when the
        // button is clicked. Only the outer lambda, used up within the constructor, may capture by
        // reference.
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
        buttons->addWidget(b);
    };
    add(QStringLiteral("增加"), &NameListWindow::btnAddClick);
    if (m_spec.modifyButton)
        add(QStringLiteral("修改"), &NameListWindow::btnModiClick);
    add(QStringLiteral("删除"), &NameListWindow::btnDelClick);
    add(QStringLiteral("确定"), &NameListWindow::btnOkClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    resize(m_spec.size);
    // Enter on the list does what a double-click on its row does; F5 is 确定, as in every
    // other window that hands a choice back.
    const auto rowAction = [this] { run([this] { m_spec.modifyButton ? btnModiClick() : btnOkClick(); }); };
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, rowAction);
    bindKey(Qt::Key_Return, rowAction);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

// Looked up by name on each call; the dataset belongs to the data module, and the window only
// opens and closes it.
db::DataSet& NameListWindow::names() const { return DM().Q(m_spec.query); }

void NameListWindow::formActivate() { reopen(); }

void NameListWindow::reopen()
{
    setSql(names(), m_spec.sql);
    names().open();
    grid->setDataSet(&names());
    grid->refresh();
}

// QDialog's accept and reject both end here, so the query is closed and the grid detached
// whichever way the window is left.
void NameListWindow::done(int r)
{
    names().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

// The constructor only lays out the field and wires the save button and F5 to the same save(); the
// exit button rejects without calling it.
NameEntryDialog::NameEntryDialog(const QString& objectName, const QString& caption, const QString& nameCaption,
                                 QWidget* parent)
    : ui::BaseForm(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    tname = new QLineEdit(this);
    tname->setMaxLength(32);
    ui::installCharFilter(tname);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(nameCaption, this));
    row->addWidget(tname, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { save(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { save(); }); });
}
