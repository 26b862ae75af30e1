/*
 * Runs a list window for simple code tables, driven by a CodeListSpec that gives the table, column
 * prefix, captions and in-use query. Activation opens the dataset and binds it to the grid;
 * closing the window releases both. Adding and modifying share one panel, and m_mode tells
 * btnOkClick whether to insert or update. After a save or delete the dataset is read again before
 * the grid is refreshed.
 */
#include "masterdata/code_list.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "masterdata/opener.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CodeListWindow::CodeListWindow(CodeListSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    QTabWidget* tabs = nullptr;
    // Without a tab caption the controls sit directly on the window; otherwise page is the single
    // tab and the window gets its own layout further down.
    QWidget* page = this;
    if (!m_spec.tabCaption.isEmpty()) {
        tabs = new QTabWidget(this);
        page = new QWidget(tabs);
        tabs->addTab(page, m_spec.tabCaption);
    }

    // Without a search caption both search and tkey stay null, which is why later uses of tkey in
    // setup and activation test it first.
    QHBoxLayout* search = nullptr;
    if (!m_spec.searchCaption.isEmpty()) {
        search = new QHBoxLayout;
        search->addWidget(new QLabel(m_spec.searchCaption, page));
        tkey = new QLineEdit(page);
        ui::installCharFilter(tkey);
        search->addWidget(tkey, 1);
    }

    grid = new ui::DataGrid(page);
    grid->setColumns(m_spec.columns);
    showInQueryOrder(grid);

    RzPanel_Operate = new QFrame(page);
    RzPanel_Operate->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QHBoxLayout(RzPanel_Operate);
    pl->addWidget(new QLabel(m_spec.nameCaption, RzPanel_Operate));
    tname = new QLineEdit(RzPanel_Operate);
    tname->setMaxLength(m_spec.maxLength);
    ui::installCharFilter(tname);
    pl->addWidget(tname, 1);
    cbDefault = new QCheckBox(QStringLiteral("默认选择"), RzPanel_Operate);
    pl->addWidget(cbDefault);
    auto* btnOk = new QPushButton(QStringLiteral("确定"), RzPanel_Operate);
    auto* btnCancel = new QPushButton(QStringLiteral("退出"), RzPanel_Operate);
    pl->addWidget(btnOk);
    pl->addWidget(btnCancel);
    RzPanel_Operate->hide();

    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("添加"), page);
    btnModi = new QPushButton(QStringLiteral("修改"), page);
    auto* btnDel = new QPushButton(QStringLiteral("删除"), page);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), page);
    for (auto* b : {btnAdd, btnModi, btnDel, btnExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* pv = new QVBoxLayout(page);
    pv->addLayout(buttons);
    if (search)
        pv->addLayout(search);
    pv->addWidget(grid, 1);
    pv->addWidget(RzPanel_Operate);
    if (tabs) {
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(tabs);
    }
    resize(m_spec.size);

    if (tkey)
        connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    if (tkey)
        ui::setSearchBox(tkey, [this] { tkeyChange(); });
    if (tkey)
        grid->setKeyBox(tkey, {m_spec.prefix + QStringLiteral("_sn"), m_spec.prefix + QStringLiteral("_name")});
    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDel, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { run([this] { btnExitClick(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    // F5 confirms the edit panel while it is shown, as in every other entry of the program.
    bindKey(Qt::Key_F5, [this] {
        if (RzPanel_Operate->isVisible())
            run([this] { btnOkClick(); });
    });
}

// The dataset belongs to the data module and is looked up by the spec's query name; this window
// opens and closes it but does not own it.
db::DataSet& CodeListWindow::codes() const { return DM().Q(m_spec.query); }

// Builds a column name from the prefix: with prefix "ab", "sn" becomes "ab_sn". The id column has
// no prefix and is named directly.
QString CodeListWindow::field(const char* name) const
{
    return m_spec.prefix + QLatin1Char('_') + QLatin1String(name);
}

// The order of the tests matters: the dataset must be open before rows are counted, and a filter
// that hides all rows gives false. Callers read fields from codes() right after this, so they
// depend on toCurrentRow having run.
bool CodeListWindow::hasRow()
{
    return codes().active() && grid->visibleRowCount() > 0 && grid->toCurrentRow();
}

void CodeListWindow::formActivate()
{
    if (tkey) {
        // Clearing the box would otherwise fire tkeyChange while the query is not yet reopened. As
        // the handler is silenced, the row filter is removed by hand.
        tkey->blockSignals(true);
        tkey->clear();
        tkey->blockSignals(false);
        grid->setRowFilter({});
    }
    setSql(codes(), QStringLiteral("select * from %1 order by id").arg(m_spec.table));
    codes().open();
    grid->setDataSet(&codes());
    grid->refresh();
    setBtnStatus(false);
}

// QDialog ends accept and reject in done, so the dataset is closed and the grid detached here for
// either way out.
void CodeListWindow::done(int r)
{
    codes().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

// Filters the loaded rows without a new query. A row stays when its code, name or jm column
// contains the key, ignoring case; an empty key shows all rows. Key and field names are copied
// into the filter because it outlives this call.
void CodeListWindow::tkeyChange()
{
    const QString key = replaceSqlChars(tkey->text().trimmed()).toUpper();
    if (key.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    const QStringList fields = {field("sn"), field("name"), field("jm")};
    db::DataSet* q = &codes();
    grid->setRowFilter([q, key, fields](int row) {
        for (const QString& f : fields)
            if (q->cellText(row, q->fieldIndex(f)).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

// The panel and the two buttons are opposites, so neither button can restart an entry while the
// panel is open.
void CodeListWindow::setBtnStatus(bool panelOpen)
{
    RzPanel_Operate->setVisible(panelOpen);
    btnAdd->setEnabled(!panelOpen);
    btnModi->setEnabled(!panelOpen);
}

void CodeListWindow::btnAddClick()
{
    m_mode = QStringLiteral("Add");
    tname->clear();
    cbDefault->setChecked(false);
    setBtnStatus(true);
    tname->setFocus();
}

// Reads the dataset's current record, so hasRow must have succeeded first.
void CodeListWindow::setModiValue()
{
    tname->setText(codes().fieldByName(field("name")).asString());
    cbDefault->setChecked(codes().fieldByName(field("default")).asBoolean());
}

void CodeListWindow::btnModiClick()
{
    if (!hasRow())
        return;
    m_mode = QStringLiteral("Modi");
    setModiValue();
    setBtnStatus(true);
}

void CodeListWindow::btnOkClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(m_spec.nameRequired);
        return;
    }
    // The replaced text is what gets stored, and the jm value below is computed from it as well.
    const QString name = replaceSqlChars2(raw);
    const int isDefault = cbDefault->isChecked() ? 1 : 0;
    auto& q = codes();
    const bool modi = m_mode == QLatin1String("Modi");
    // Read before the dataset is closed: it names the row to update and finds it again after
    // reopening. For an addition it stays 0 and is not used.
    const qint64 id = modi ? q.fieldByName(QStringLiteral("id")).asInteger() : 0;
    // Only the name and the default flag are kept here; what was saved with the old
    // name keeps it.
    QStringList columns = {field("name"), field("default")};
    // Columns and values must grow in step, since the placeholders are filled by position.
    db::Params values = {{QString(), name}, {QString(), isDefault}};
    if (m_spec.withJm) {
        columns << field("jm");
        values.append({QString(), getPyJm(name)});
    }
    QString sn;
    {
        db::Transaction t(ADOConn());
        // Clears the flag on the edited row too, so it must precede the update or insert that sets
        // it to 1.
        if (isDefault)
            execSql(QStringLiteral("update %1 set %2=0").arg(m_spec.table, field("default")));
        if (modi) {
            // The id goes last, matching the final placeholder. With prefix "ab" and withJm set,
            // the statement reads ab_name=?,ab_default=?,ab_jm=? where id=?, four placeholders for
            // four values.
            values.append({QString(), id});
            execSql(QStringLiteral("update %1 set %2=? where id=?").arg(m_spec.table, columns.join(QStringLiteral("=?,"))),
                    values);
        } else {
            // The new code is put in front of both lists. With jm that makes four columns, and one
            // "?" plus three times ",?" gives four placeholders.
            sn = getNewSn(m_spec.table, field("sn"));
            values.prepend({QString(), sn});
            columns.prepend(field("sn"));
            execSql(QStringLiteral("insert into %1 (%2) values (?%3)")
                        .arg(m_spec.table, columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns.size() - 1)),
                    values);
        }
        t.commit();
    }
    // Reopening rereads the table and loses the position. A modified row is found by id, a new one
    // by its code, because the insert does not return its id.
    q.close();
    q.open();
    if (modi)
        q.locate(QStringLiteral("id"), id);
    else
        q.locate(field("sn"), sn);
    refreshKeepingRow(grid);
    setBtnStatus(false);
}

void CodeListWindow::btnCancelClick() { setBtnStatus(false); }

void CodeListWindow::btnDelClick()
{
    if (!hasRow())
        return;
    auto& q = codes();
    const QString name = q.fieldByName(field("name")).asString();
    // Use is looked up by name, not by code or id, so inUseSql has to contain :n. Any non-empty
    // result blocks the deletion before the question is asked.
    if (!getSqlValue(m_spec.inUseSql, {{QStringLiteral(":n"), name}}).isEmpty()) {
        ui::showMsg(m_spec.inUseMessage);
        return;
    }
    if (!ui::askDestroying(m_spec.deleteQuestion, m_spec.deleteCaption))
        return;
    execSql(QStringLiteral("delete from %1 where id=?").arg(m_spec.table),
            {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    q.requery();
    grid->refresh();
}

// Leads to done, which closes the dataset.
void CodeListWindow::btnExitClick() { reject(); }
