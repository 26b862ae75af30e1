/*
 * Imports members from an Excel workbook in three pages: grade and scheme, mapping of headings to
 * database fields, then choice of rows. The workbook is read once into m_headings and m_cells and
 * its connection closed; later steps use these copies. The mapping lives in jxc_importchk and the
 * row list in jxc_importdata, and the grids are redrawn from those tables after changes. m_rows
 * mirrors the row list with sheet positions and ticks, and goes to importHyRows() with the cells
 * and the column numbers. Going on from the first page discards the workbook, so it has to be
 * opened again.
 */
#include "retail/tf_hygl_import.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/para.h"
#include "foundation/sheet_import.h"
#include "platform/db/transaction.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/retail_parts.h"
#include "retail/tf_hygl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TF_Hygl_Import* F_Hygl_Import = nullptr;

namespace {
const QString kTable = QStringLiteral("jxc_hyxx");

using retailparts::button;

// Shared look of the mapping and row grids: both have a tick in column 0, an icon in column 1 and
// the main text in column 2.
QTableWidget* table(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setColumnCount(int(headings.size()));
    t->setHorizontalHeaderLabels(headings);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setColumnWidth(0, 44);
    t->setColumnWidth(1, 30);
    t->setColumnWidth(2, 220);
    return t;
}

// The outcome icon of a row: waiting or imported with a default, imported, failed.
QString iconText(int image)
{
    // Rows are listed with image 1, so they start out with "！"; a number without an icon gives an
    // empty cell.
    switch (image) {
    case 1: return QStringLiteral("！");
    case 2: return QStringLiteral("√");
    case 3: return QStringLiteral("×");
    default: return QString();
    }
}

QTableWidgetItem* readOnly(const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// The flags are set outright and leave out editing: the box can be ticked, but no text can be
// typed into the cell.
QTableWidgetItem* tick(bool on)
{
    auto* it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return it;
}
} // namespace

TF_Hygl_Import::TF_Hygl_Import(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Import"));
    setWindowTitle(QStringLiteral("导入会员信息"));
    resize(720, 500);
    m_pages = new QStackedWidget(this);

    // Page 1: grade and scheme.
    auto* RzPanel3 = new QGroupBox(QStringLiteral("请选择会员等级及优惠方式"), m_pages);
    comHyfl = new ui::ComboBoxSn(RzPanel3);
    comHyyh = new ui::ComboBoxSn(RzPanel3);
    auto* f1 = new QFormLayout;
    f1->addRow(QStringLiteral("会员等级："), comHyfl);
    f1->addRow(QStringLiteral("优惠方式："), comHyyh);
    btnNext3 = button(RzPanel3, "btnNext3", "下一步");
    btnCancel = button(RzPanel3, "btnCancel", "取消");
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    b1->addWidget(btnNext3);
    b1->addWidget(btnCancel);
    auto* l1 = new QVBoxLayout(RzPanel3);
    l1->addLayout(f1);
    l1->addStretch();
    l1->addLayout(b1);
    m_pages->addWidget(RzPanel3);

    // Page 2: the workbook and the mapping of its headings.
    RzPanel4 = new QGroupBox(QStringLiteral("请选择要导入的字段"), m_pages);
    urlExcel = new QLabel(QStringLiteral("<a href=\"template\">软件提供的Excel模板</a>"), RzPanel4);
    urlExcel->setObjectName(QStringLiteral("urlExcel"));
    gridMap = table(RzPanel4, "gridMap", {QStringLiteral("选择"), QString(), QStringLiteral("Excel文件的字段"),
                                          QStringLiteral("数据库的字段")});
    chkAutoBH = new QCheckBox(QStringLiteral("自动编号"), RzPanel4);
    btnOpen = button(RzPanel4, "btnOpen", "打开文件");
    btnPrev4 = button(RzPanel4, "btnPrev4", "上一步");
    btnNext4 = button(RzPanel4, "btnNext4", "下一步");
    btnCancel4 = button(RzPanel4, "btnCancel4", "取消");
    auto* b2 = new QHBoxLayout;
    b2->addWidget(chkAutoBH);
    b2->addStretch();
    for (auto* b : {btnOpen, btnPrev4, btnNext4, btnCancel4})
        b2->addWidget(b);
    auto* l2 = new QVBoxLayout(RzPanel4);
    l2->addWidget(urlExcel);
    l2->addWidget(gridMap, 1);
    l2->addLayout(b2);
    m_pages->addWidget(RzPanel4);

    // Page 3: the rows to import and their outcome.
    RzPanel5 = new QGroupBox(QStringLiteral("选择要导入的 会员资料"), m_pages);
    gridRows = table(RzPanel5, "gridRows", {QStringLiteral("选择"), QString(), QStringLiteral("会员编号"),
                                            QStringLiteral("导入状态")});
    chkAll = new QCheckBox(QStringLiteral("全选"), RzPanel5);
    chkName = new QCheckBox(QStringLiteral("会员名称不允许重复"), RzPanel5);
    Button1 = button(RzPanel5, "Button1", "上一步");
    btnImport = button(RzPanel5, "btnImport", "导入");
    btnExit4 = button(RzPanel5, "btnExit4", "取消");
    auto* b3 = new QHBoxLayout;
    b3->addWidget(chkAll);
    b3->addWidget(chkName);
    b3->addStretch();
    for (auto* b : {Button1, btnImport, btnExit4})
        b3->addWidget(b);
    auto* l3 = new QVBoxLayout(RzPanel5);
    l3->addWidget(gridRows, 1);
    l3->addLayout(b3);
    m_pages->addWidget(RzPanel5);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_pages);

    // Connects a button to a member function through run(), so these handlers are all started the
    // same way.
    auto on = [this](QPushButton* b, void (TF_Hygl_Import::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    on(btnNext3, &TF_Hygl_Import::btnNext3Click);
    on(btnOpen, &TF_Hygl_Import::btnOpenClick);
    on(btnPrev4, &TF_Hygl_Import::btnPrev4Click);
    on(btnNext4, &TF_Hygl_Import::btnNext4Click);
    on(Button1, &TF_Hygl_Import::button1Click);
    on(btnImport, &TF_Hygl_Import::btnImportClick);
    for (auto* b : {btnCancel, btnCancel4, btnExit4})
        connect(b, &QPushButton::clicked, this, [this] { reject(); });
    connect(urlExcel, &QLabel::linkActivated, this, [this] { run([this] { urlExcelClick(); }); });
    // clicked, unlike toggled, is not emitted by setChecked(), so resetting the box in
    // formActivate() does not run the handler.
    connect(chkAll, &QCheckBox::clicked, this, [this] { run([this] { chkAllClick(); }); });
    // Filling the grid emits itemChanged too. m_loading filters those signals out, and column 0 is
    // the only one whose change means a tick by the user.
    connect(gridMap, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_loading && it->column() == 0)
            run([this, it] { setMappingTick(it->row(), it->checkState() == Qt::Checked); });
    });
    connect(gridRows, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_loading && it->column() == 0)
            run([this, it] { setRowTick(it->row(), it->checkState() == Qt::Checked); });
    });
}

// Zero-based: 0 for grade and scheme, 1 for the mapping, 2 for the rows.
int TF_Hygl_Import::page() const { return m_pages->currentIndex(); }

// Starts over at the first page with no workbook, mapping or rows left from an earlier run, then
// reads the fields that a heading can be mapped to.
void TF_Hygl_Import::formActivate()
{
    fillComboBoxSn(*comHyfl, QStringLiteral("jxc_hyfl"), QStringLiteral("hl_name"), QStringLiteral("id"),
                   QStringLiteral("hl_sn"));
    fillComboBoxSn(*comHyyh, QStringLiteral("jxc_hyyh"), QStringLiteral("hh_name"), QStringLiteral("id"),
                   QStringLiteral("hh_sn"));
    comHyfl->setCurrentIndex(comHyfl->count() > 0 ? 0 : -1);
    comHyyh->setCurrentIndex(comHyyh->count() > 0 ? 0 : -1);
    m_pages->setCurrentIndex(0);
    execSql(QStringLiteral("delete from jxc_importchk"));
    m_headings.clear();
    m_cells.clear();
    m_rows.clear();
    // jxc_importchk was emptied above, so this only clears the grid. The field lists that the
    // combo boxes need are read further down, before a workbook can be opened.
    loadMapping();
    gridRows->setRowCount(0);
    RzPanel4->setTitle(QStringLiteral("请选择要导入的字段"));
    RzPanel5->setTitle(QStringLiteral("选择要导入的 会员资料"));
    btnNext4->setEnabled(false);
    chkAutoBH->setChecked(true);
    chkAll->setChecked(true);
    chkName->setChecked(false);
    btnImport->setEnabled(true);

    // The two lists run in parallel: the same index gives a field's id and its caption. They are
    // filled together and must stay equally long, since loadMapping() walks both with one index.
    m_fieldIds.clear();
    m_fieldNames.clear();
    db::DataSet cat(&ADOConn());
    cat.setSql(QStringLiteral("select i_fieldid,i_fieldname from jxc_import where i_tablename=?1 order by id"));
    cat.addParam(kTable);
    cat.open();
    for (cat.first(); !cat.eof(); cat.next()) {
        m_fieldIds << cat.fields(0).asString();
        m_fieldNames << cat.fields(1).asString();
    }
}

void TF_Hygl_Import::urlExcelClick() { sys::shellOpen(appDir() + QStringLiteral("模板文件/会员信息模板.xls")); }

// Shows the mapping page in its empty state. openWorkbook() uses it as well, to drop the previous
// workbook when a new one is refused.
void TF_Hygl_Import::btnNext3Click()
{
    m_pages->setCurrentIndex(1);
    execSql(QStringLiteral("delete from jxc_importchk"));
    // The mapping is gone, so the workbook is opened again before going on.
    m_headings.clear();
    m_cells.clear();
    btnNext4->setEnabled(false);
    loadMapping();
}

// An empty name means no file was chosen, and the current workbook and mapping stay as they are.
void TF_Hygl_Import::btnOpenClick()
{
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        openWorkbook(file);
}

// Reads the sheet into memory, then proposes a mapping by looking up a field for each heading.
// "Next" is enabled only at the end, once cells and mapping belong to the same workbook.
void TF_Hygl_Import::openWorkbook(const QString& file)
{
    if (!openImportSheet(file)) {
        // The refused workbook replaces the last one: nothing of that one is listed or
        // imported again.
        btnNext3Click();
        RzPanel4->setTitle(QStringLiteral("请选择要导入的字段"));
        return;
    }
    // Kept until the import is finished, when the closing message mentions these cells.
    m_unresolved = importUnresolvedCells();
    db::DataSet& x = DM().Q_Excel;
    QStringList headings;
    for (int c = 0; c < x.fieldCount(); ++c)
        headings << x.fieldNameAt(c);
    // Cells are stored by sheet row and column, the same positions that mappedColumn() and
    // HyImportRow::sheetRow refer to later.
    QList<QStringList> cells;
    cells.reserve(x.recordCount());
    for (int r = 0; r < x.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < x.fieldCount(); ++c)
            row << x.cellText(r, c);
        cells << row;
    }
    closeExcelConnection();
    m_headings = headings;
    m_cells = cells;
    RzPanel4->setTitle(QStringLiteral("请选择要导入的字段（共") + QString::number(headings.size()) +
                       QStringLiteral("个字段）"));
    {
        // Deleting the old mapping and inserting the new one form one unit, so a failure halfway
        // does not leave a partial mapping.
        db::Transaction tr(ADOConn());
        // A second workbook replaces the mapping of the first.
        execSql(QStringLiteral("delete from jxc_importchk"));
        for (const QString& h : headings) {
            // A heading with no known field comes back empty and is inserted unticked; a
            // recognised one is ticked at once.
            const QString field = getImportFieldId(h, kTable);
            execSql(QStringLiteral("insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) "
                                   "values (?1,?2,?3,0)"),
                    {{QString(), field}, {QString(), h}, {QString(), field.isEmpty() ? 0 : 1}});
        }
        tr.commit();
    }
    loadMapping();
    btnNext4->setEnabled(true);
}

// Redraws the mapping grid from jxc_importchk. m_loading is raised meanwhile, so that setting the
// ticks is not taken for input and written back.
void TF_Hygl_Import::loadMapping()
{
    m_loading = true;
    gridMap->setRowCount(0);
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select id,i_fieldid,i_excelfield,i_sele from jxc_importchk order by id"));
    q.open();
    gridMap->setRowCount(q.recordCount());
    for (int r = 0; !q.eof(); q.next(), ++r) {
        const bool on = q.fields(3).asBoolean();
        gridMap->setItem(r, 0, tick(on));
        gridMap->setItem(r, 1, readOnly(QString()));
        gridMap->setItem(r, 2, readOnly(q.fields(2).asString()));
        // The table's id travels with the tick cell, so the handlers update by id and do not
        // depend on the grid position matching the table.
        gridMap->item(r, 0)->setData(Qt::UserRole, q.fields(0).asInteger());
        auto* box = new QComboBox(gridMap);
        // The blank entry at index 0 stands for "no field" and lets the user take a mapping away.
        box->addItem(QString(), QString());
        for (int i = 0; i < m_fieldIds.size(); ++i)
            box->addItem(m_fieldNames[i], m_fieldIds[i]);
        // findData() gives -1 for an id that is not listed; qMax turns that into 0, the blank
        // entry.
        box->setCurrentIndex(qMax(0, box->findData(q.fields(1).asString())));
        box->setEnabled(on);
        // activated fires on the user's choice only, so the setCurrentIndex() above writes nothing
        // back.
        connect(box, &QComboBox::activated, this, [this, box, r] {
            run([this, box, r] { setMappingField(r, box->currentData().toString()); });
        });
        gridMap->setCellWidget(r, 3, box);
    }
    m_loading = false;
}

// Unticking also erases the chosen field, so ticking the heading again starts with a blank choice.
// The reload then brings the combo box into line, enabled or greyed.
void TF_Hygl_Import::setMappingTick(int row, bool on)
{
    auto* item = gridMap->item(row, 0);
    if (!item)
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    if (on)
        execSql(QStringLiteral("update jxc_importchk set i_sele=1 where id=?1"), {{QString(), id}});
    else
        execSql(QStringLiteral("update jxc_importchk set i_sele=0,i_fieldid='' where id=?1"), {{QString(), id}});
    loadMapping();
}

// Changes the field of a ticked heading only; for a row that is missing or unticked nothing is
// written.
void TF_Hygl_Import::setMappingField(int row, const QString& fieldId)
{
    auto* item = gridMap->item(row, 0);
    if (!item || item->checkState() != Qt::Checked)
        return;
    execSql(QStringLiteral("update jxc_importchk set i_fieldid=?1 where id=?2"),
            {{QString(), fieldId}, {QString(), item->data(Qt::UserRole).toLongLong()}});
    loadMapping();
}

void TF_Hygl_Import::btnPrev4Click() { m_pages->setCurrentIndex(0); }

// The row list is rebuilt on each visit, so a mapping changed after going back takes effect. Ticks
// set on single rows earlier are lost with it.
void TF_Hygl_Import::btnNext4Click()
{
    m_pages->setCurrentIndex(2);
    setcxGrid4Value();
}

// Goes back without touching workbook or mapping.
void TF_Hygl_Import::button1Click() { m_pages->setCurrentIndex(1); }

namespace {
// Sheet column of the heading mapped to the field; -1 when none.
int mappedColumn(const QStringList& headings, const QString& field)
{
    // Only ticked headings count. If two are mapped to the same field, the one with the lower id
    // wins, which is the one further left in the sheet, as headings are inserted in column order.
    const QString heading = getSqlValue(
        QStringLiteral("select i_excelfield from jxc_importchk where i_fieldid=?1 and i_sele<>0 order by id limit 1"),
        {{QString(), field}});
    return heading.isEmpty() ? -1 : int(headings.indexOf(heading));
}
} // namespace

// Turns the sheet into the list of members to choose from. A row without a name is left out; with
// no column mapped to hy_name every name is empty and the list stays empty.
void TF_Hygl_Import::setcxGrid4Value()
{
    const int cBh = mappedColumn(m_headings, QStringLiteral("hy_bh"));
    const int cName = mappedColumn(m_headings, QStringLiteral("hy_name"));
    m_rows.clear();
    // Emptying the old list and inserting the new rows commit together.
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_importdata"));
    QString next;
    if (chkAutoBH->isChecked())
        next = getNewHyBh(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_bh"));
    const bool all = chkAll->isChecked();
    for (int r = 0; r < m_cells.size(); ++r) {
        // value() gives an empty string for a column beyond the row's end, so a short row does no
        // harm.
        const QString name = cName >= 0 ? m_cells[r].value(cName).trimmed() : QString();
        const QString bh = chkAutoBH->isChecked() ? next : (cBh >= 0 ? m_cells[r].value(cBh) : QString());
        if (!name.isEmpty()) {
            // The text joins number and name: number HY1005 and name Li are listed as
            // "[HY1005]Li".
            execSql(QStringLiteral("insert into jxc_importdata (id_exceldata,id_status,id_sele,id_image) "
                                   "values (?1,'',?2,1)"),
                    {{QString(), QStringLiteral("[") + bh + QStringLiteral("]") + name}, {QString(), all ? 1 : 0}});
            HyImportRow row;
            // The sheet position is stored because skipped rows make it differ from the list
            // position: if sheet row 0 has no name, list entry 0 points to sheet row 1.
            row.sheetRow = r;
            // Must directly follow the insert, as another insert on the connection would change
            // the id it returns.
            row.dataId = ADOConn().lastInsertId();
            row.ticked = all;
            m_rows << row;
        }
        // Takes the number after the two-character prefix and adds one: HY1005 becomes HY1006.
        // This happens for unnamed rows too, so the numbers shown can have gaps.
        if (chkAutoBH->isChecked())
            next = QStringLiteral("HY") + QString::number(next.mid(2).toLongLong() + 1);
    }
    tr.commit();
    RzPanel5->setTitle(QStringLiteral("选择要导入的 会员资料（共") + QString::number(m_rows.size()) +
                       QStringLiteral("条记录）"));
    loadRows();
}

// Redraws the rows in id order, the order in which setcxGrid4Value() added them to m_rows. Grid
// row and m_rows index therefore match, and setRowTick() relies on that.
void TF_Hygl_Import::loadRows()
{
    m_loading = true;
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select id,id_sele,id_image,id_exceldata,id_status from jxc_importdata order by id"));
    q.open();
    gridRows->setRowCount(q.recordCount());
    for (int r = 0; !q.eof(); q.next(), ++r) {
        gridRows->setItem(r, 0, tick(q.fields(1).asBoolean()));
        gridRows->setItem(r, 1, readOnly(iconText(int(q.fields(2).asInteger()))));
        gridRows->setItem(r, 2, readOnly(q.fields(3).asString()));
        gridRows->setItem(r, 3, readOnly(q.fields(4).asString()));
    }
    m_loading = false;
}

// Sets the ticks in both places, the table that the grid is drawn from and m_rows that the import
// uses, and allows importing only while the box is on.
void TF_Hygl_Import::chkAllClick()
{
    const bool on = chkAll->isChecked();
    execSql(QStringLiteral("update jxc_importdata set id_sele=?1"), {{QString(), on ? 1 : 0}});
    for (HyImportRow& r : m_rows)
        r.ticked = on;
    loadRows();
    btnImport->setEnabled(on);
}

// An index outside m_rows is ignored. Otherwise the tick goes to memory and table alike, as in
// chkAllClick().
void TF_Hygl_Import::setRowTick(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].ticked = on;
    execSql(QStringLiteral("update jxc_importdata set id_sele=?1 where id=?2"),
            {{QString(), on ? 1 : 0}, {QString(), m_rows[row].dataId}});
    // Brings the cell into line when the call did not come from a click on it. m_loading keeps
    // setCheckState() from calling this method again through itemChanged.
    if (!m_loading && gridRows->item(row, 0)) {
        m_loading = true;
        gridRows->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_loading = false;
    }
}

// Gathers the choices of the three pages into one job, runs it and reports the result; the form
// closes after the message.
void TF_Hygl_Import::btnImportClick()
{
    if (m_rows.isEmpty()) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    HyImportJob job;
    job.cells = m_cells;
    // Every known field gets an entry, with -1 for one that no ticked heading is mapped to.
    for (const QString& field : m_fieldIds)
        job.column.insert(field, mappedColumn(m_headings, field));
    job.rows = m_rows;
    job.hlSn = comHyfl->currentSn();
    job.hhSn = comHyyh->currentSn();
    job.autoBh = chkAutoBH->isChecked();
    job.uniqueName = chkName->isChecked();
    const HyImportResult r = importHyRows(job);
    // Reads the table again before the message appears, so the grid behind it shows the current
    // status and icon of each row.
    loadRows();
    ui::showMsg(hyImportDoneText(r) + unresolvedCellsNote(m_unresolved));
    if (F_Hygl)
        F_Hygl->refreshList();
    accept();
}
