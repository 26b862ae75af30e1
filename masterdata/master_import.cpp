/*
 * Runs the import of goods, suppliers or customers from a workbook through two pages: one pairs
 * the sheet's columns with database fields, the other previews the rows and starts the import.
 * readWorkbook() fills m_sheet, loadFieldGrid() shows the column choices from jxc_importchk, and
 * setcxGrid4Value() builds the preview that openPreview() reads from jxc_importdata. Ticks and
 * field choices are written to these tables at once, and the widgets mirror them. The steps must
 * run in this order, which the enabling of the buttons enforces; closeTables() drops the state
 * between workbooks.
 */
#include "masterdata/master_import.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/sheet_import.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These three queries belong to the data module and not to the wizard, so closeTables() has to
// close them explicitly.
db::DataSet& qImport() { return DM().Q(QStringLiteral("Q_Import")); }
db::DataSet& qImportchk() { return DM().Q(QStringLiteral("Q_Importchk")); }
db::DataSet& qImportData() { return DM().Q(QStringLiteral("Q_ImportData")); }

// The values are column numbers of fieldGrid, so their order must match the header labels set in
// the constructor.
enum FieldCol { ColTick, ColImage, ColHeading, ColField };
// The tick item of each row carries the id of its jxc_importchk row under this role;
// setFieldTicked() and setField() update the table by that id.
constexpr int kIdRole = Qt::UserRole;

QString what(ImportTarget t)
{
    switch (t) {
    case ImportTarget::Goods: return QStringLiteral("商品");
    case ImportTarget::Suppliers: return QStringLiteral("供货商");
    case ImportTarget::Customers: return QStringLiteral("客户");
    }
    return {};
}

ui::ColumnSpec widthColumn(const QString& field, const QString& caption, int width)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

QPushButton* rowButton(QWidget* parent, QBoxLayout* row, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    // Push buttons in a dialog are auto-default in Qt, so without this the Enter key could press
    // one of them.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

// Builds both pages at once and connects their signals; no table is read until the window is
// activated. m_fieldOptions gets a layout but no widgets here, while m_dataOptions gets a note on
// duplicate names unless the target is goods.
MasterImportWizard::MasterImportWizard(ImportTarget target, QWidget* parent) : ui::BaseForm(parent), m_target(target)
{
    resize(720, 520);
    const bool goods = target == ImportTarget::Goods;
    m_pages = new QStackedWidget(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_pages);

    // ---- the field page
    m_fieldPage = new QWidget(m_pages);
    auto* fl = new QVBoxLayout(m_fieldPage);
    fl->setContentsMargins(0, 0, 0, 0);
    grpFields = new QGroupBox(goods ? QStringLiteral("第二步：请选择要导入的字段") : QStringLiteral("请选择要导入的字段"),
                              m_fieldPage);
    grpFields->setObjectName(QStringLiteral("grpFields"));
    auto* gl = new QVBoxLayout(grpFields);
    if (!goods) {
        auto* noteRow = new QHBoxLayout;
        noteRow->addWidget(new QLabel(QStringLiteral("Excel表格的第一行为标题信息,即导入数据的项目名称"), grpFields));
        auto* link = new QLabel(QStringLiteral("<a href=\"template\">软件提供的Excel模板</a>"), grpFields);
        link->setObjectName(QStringLiteral("urlExcel"));
        noteRow->addWidget(link);
        noteRow->addStretch(1);
        gl->addLayout(noteRow);
        // A QLabel does not open links by itself unless told to. It only emits linkActivated, so
        // the href "template" is a mere marker and never used as an address.
        connect(link, &QLabel::linkActivated, this, [this] { run([this] { urlExcelClick(); }); });
    }
    fieldGrid = new QTableWidget(0, 4, grpFields);
    fieldGrid->setObjectName(QStringLiteral("fieldGrid"));
    fieldGrid->setHorizontalHeaderLabels(
        {QString(), QString(), QStringLiteral("Excel文件的字段"), QStringLiteral("数据库的字段")});
    fieldGrid->setColumnWidth(ColTick, 28);
    fieldGrid->setColumnWidth(ColImage, 28);
    fieldGrid->setColumnWidth(ColHeading, 220);
    fieldGrid->horizontalHeader()->setStretchLastSection(true);
    fieldGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fieldGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl->addWidget(fieldGrid, 1);
    m_fieldOptions = new QWidget(grpFields);
    auto* fo = new QHBoxLayout(m_fieldOptions);
    fo->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(m_fieldOptions);
    auto* fb = new QHBoxLayout;
    auto* btnOpen = rowButton(grpFields, fb, QStringLiteral("打开文件"));
    fb->addStretch(1);
    auto* btnPrevFields = rowButton(grpFields, fb, QStringLiteral("上一步"));
    btnPrevFields->setVisible(goods);
    btnNextFields = rowButton(grpFields, fb, QStringLiteral("下一步"));
    auto* btnCancel1 = rowButton(grpFields, fb, QStringLiteral("取消"));
    gl->addLayout(fb);
    fl->addWidget(grpFields);
    m_pages->addWidget(m_fieldPage);

    // ---- the data page
    m_dataPage = new QWidget(m_pages);
    auto* dl = new QVBoxLayout(m_dataPage);
    dl->setContentsMargins(0, 0, 0, 0);
    grpData = new QGroupBox(QStringLiteral("选择要导入的 ") + what(target) + QStringLiteral("资料"), m_dataPage);
    grpData->setObjectName(QStringLiteral("grpData"));
    auto* pl = new QVBoxLayout(grpData);
    grid = new ui::DataGrid(grpData);
    grid->setObjectName(QStringLiteral("grid"));
    const QString shown = goods ? QStringLiteral("商品编号") : what(target) + QStringLiteral("名称");
    grid->setColumns({widthColumn(QStringLiteral("sele_mark"), QString(), 28), widthColumn(QStringLiteral("image_mark"), QString(), 28),
                      widthColumn(QStringLiteral("id_exceldata"), shown, 320), widthColumn(QStringLiteral("id_status"), QStringLiteral("导入状态"), 240)});
    // Section -1 leaves the header without a sort arrow. With sorting off the preview keeps the id
    // order of the query in openPreview().
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->view()->setSortingEnabled(false);
    pl->addWidget(grid, 1);
    auto* optionsRow = new QHBoxLayout;
    cbAll = new QCheckBox(QStringLiteral("全选"), grpData);
    cbAll->setObjectName(QStringLiteral("cbAll"));
    cbAll->setChecked(true);
    optionsRow->addWidget(cbAll);
    m_dataOptions = new QWidget(grpData);
    auto* dop = new QHBoxLayout(m_dataOptions);
    dop->setContentsMargins(0, 0, 0, 0);
    if (!goods)
        dop->addWidget(new QLabel(QStringLiteral("说明：不能导入重复的") + what(target) + QStringLiteral("名称"), m_dataOptions));
    optionsRow->addWidget(m_dataOptions);
    optionsRow->addStretch(1);
    pl->addLayout(optionsRow);
    auto* db = new QHBoxLayout;
    db->addStretch(1);
    auto* btnPrevData = rowButton(grpData, db, QStringLiteral("上一步"));
    btnImport = rowButton(grpData, db, QStringLiteral("导入"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    auto* btnCancel2 = rowButton(grpData, db, QStringLiteral("取消"));
    pl->addLayout(db);
    dl->addWidget(grpData);
    m_pages->addWidget(m_dataPage);

    connect(btnOpen, &QPushButton::clicked, this, [this] { run([this] { btnOpenClick(); }); });
    connect(btnPrevFields, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnNextFields, &QPushButton::clicked, this, [this] { run([this] { btnNextFieldsClick(); }); });
    connect(btnPrevData, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { run([this] { btnImportClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the user's clicks and not for setChecked(), so cbAllClick() can set
    // the box itself without being called again.
    connect(cbAll, &QCheckBox::clicked, this, [this](bool on) { run([this, on] { cbAllClick(on); }); });
    // The tick in column 0 is plain text made by the query, not a check box, so a click on the
    // cell has to flip it by hand.
    connect(grid->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            run([this, i] { toggleRow(i.row()); });
    });
    // itemChanged also fires when the code itself sets an item. m_filling tells the two apart;
    // without it, filling the grid would write every tick back to the table.
    connect(fieldGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_filling && it->column() == ColTick)
            run([this, it] { setFieldTicked(it->row(), it->checkState() == Qt::Checked); });
    });
}

int MasterImportWizard::page() const { return m_pages->currentIndex(); }

void MasterImportWizard::formActivate()
{
    // suppliers and customers start on the field page, with no workbook read yet
    closeTables();
    // The column choices live in a table and outlast the window, so those of an earlier run are
    // removed before the page is shown.
    execSql(QStringLiteral("delete from jxc_importchk"));
    showFieldPage();
}

void MasterImportWizard::showFieldPage()
{
    m_pages->setCurrentWidget(m_fieldPage);
    // no workbook read yet: no count of its fields
    grpFields->setTitle(m_target == ImportTarget::Goods ? QStringLiteral("第二步：请选择要导入的字段")
                                                        : QStringLiteral("请选择要导入的字段"));
    // readWorkbook() enables the button again after a successful read, so this page does not lead
    // on to the preview while m_sheet is empty.
    btnNextFields->setEnabled(false);
    m_filling = true;
    fieldGrid->setRowCount(0);
    m_filling = false;
}

// Closing is never refused; the hook is used to let go of the queries and the sheet.
bool MasterImportWizard::formCloseQuery()
{
    closeTables();
    return true;
}

void MasterImportWizard::closeTables()
{
    // The grid is detached before its query closes. openPreview() attaches it again, which it does
    // only when it finds the query closed.
    grid->setDataSet(nullptr);
    qImport().close();
    qImportchk().close();
    qImportData().close();
    m_sheet = ImportSheet{};
    m_previewRows.clear();
}

void MasterImportWizard::urlExcelClick()
{
    // Indexed by the number of the enum value, so the order must be that of ImportTarget: goods,
    // suppliers, customers.
    static const char* files[] = {"商品信息模板.xls", "供货商模板.xls", "客户模板.xls"};
    sys::shellOpen(appDir() + QStringLiteral("模板文件/") + QString::fromUtf8(files[int(m_target)]));
}

void MasterImportWizard::btnOpenClick()
{
    // An empty name means no file was chosen; the workbook read before then stays in use.
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        readWorkbook(file);
}

void MasterImportWizard::readWorkbook(const QString& file)
{
    // Read into a local sheet first, so m_sheet is never left half filled by a workbook that
    // cannot be read.
    ImportSheet sheet;
    if (!readImportSheet(file, sheet)) {
        // The refused workbook replaces the last one: nothing of that one is offered
        // again (its rows would go in a second time under new codes).
        closeTables();
        execSql(QStringLiteral("delete from jxc_importchk"));
        showFieldPage();
        return;
    }
    m_sheet = std::move(sheet);
    grpFields->setTitle(QStringLiteral("请选择要导入的字段（共") + QString::number(m_sheet.headings.size()) +
                        QStringLiteral("个字段）"));
    // The order matters: loadFieldGrid() takes its rows from jxc_importchk and not from m_sheet,
    // so the table must be filled for this sheet before the grid is loaded.
    fillImportFields(m_sheet, m_target);
    loadFieldGrid();
    btnNextFields->setEnabled(true);
}

// Makes one grid row for each row of jxc_importchk. Every row gets its own combo box listing the
// fields that jxc_import holds for this target, with an empty entry in front for "no field".
void MasterImportWizard::loadFieldGrid()
{
    auto& cat = qImport();
    openQuerySql(cat, QStringLiteral("select * from jxc_import where i_tablename=? order by id"),
                 {{QString(), importTableName(m_target)}});
    QList<QPair<QString, QString>> fields;   // id, heading
    for (cat.first(); !cat.eof(); cat.next())
        fields.append({cat.fieldByName(QStringLiteral("i_fieldid")).asString(),
                       cat.fieldByName(QStringLiteral("i_fieldname")).asString()});
    auto& chk = qImportchk();
    openQuerySql(chk, QStringLiteral("select * from jxc_importchk order by id"));
    m_filling = true;
    // Going through zero rows discards the old items and combo boxes, so nothing of the previous
    // workbook remains in rows that are reused.
    fieldGrid->setRowCount(0);
    fieldGrid->setRowCount(chk.recordCount());
    int row = 0;
    for (chk.first(); !chk.eof(); chk.next(), ++row) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        const bool ticked = chk.fieldByName(QStringLiteral("i_sele")).asBoolean();
        tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        tick->setData(kIdRole, chk.fieldByName(QStringLiteral("id")).asInteger());
        fieldGrid->setItem(row, ColTick, tick);
        fieldGrid->setItem(row, ColImage, new QTableWidgetItem);
        fieldGrid->setItem(row, ColHeading, new QTableWidgetItem(chk.fieldByName(QStringLiteral("i_excelfield")).asString()));
        auto* box = new QComboBox(fieldGrid);
        box->addItem(QString(), QString());
        for (const auto& [id, name] : fields)
            box->addItem(name, id);
        // findData() gives -1 for an id that is not in the list, which max() turns into 0, the
        // empty entry. Because of that entry the third field of the catalogue has index 3.
        box->setCurrentIndex(std::max(0, box->findData(chk.fieldByName(QStringLiteral("i_fieldid")).asString())));
        // Customers may choose a field for an unticked column; for goods and suppliers the box
        // opens up only with the tick.
        box->setEnabled(ticked || m_target == ImportTarget::Customers);
        // The row number is captured by value. That holds because a reload replaces the boxes
        // together with their rows; sorting or moving rows would make a box write to the wrong
        // record.
        connect(box, &QComboBox::currentIndexChanged, this, [this, row, box] {
            if (!m_filling)
                run([this, row, box] { setField(row, box->currentData().toString()); });
        });
        fieldGrid->setCellWidget(row, ColField, box);
    }
    m_filling = false;
}

// Stores the tick and brings the row's widgets in line with it. A row without a tick item or combo
// box, such as one out of range, is ignored.
void MasterImportWizard::setFieldTicked(int row, bool on)
{
    QTableWidgetItem* tick = fieldGrid->item(row, ColTick);
    auto* box = qobject_cast<QComboBox*>(fieldGrid->cellWidget(row, ColField));
    if (!tick || !box)
        return;
    const qint64 id = tick->data(kIdRole).toLongLong();
    // The item may already have this state from the user's click, or not when called from code.
    // m_filling keeps the change from calling this method a second time.
    m_filling = true;
    tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    if (m_target == ImportTarget::Customers) {
        // the customers' grid edits ticks and fields as plain cells
        execSql(QStringLiteral("update jxc_importchk set i_sele=? where id=?"), {{QString(), on ? 1 : 0}, {QString(), id}});
        return;
    }
    if (on) {
        execSql(QStringLiteral("update jxc_importchk set i_sele=1 where id=?"), {{QString(), id}});
        box->setEnabled(true);
        box->setFocus();
    } else {
        // an unticked column fills nothing
        execSql(QStringLiteral("update jxc_importchk set i_fieldid='',i_sele=0 where id=?"), {{QString(), id}});
        // The table has just been cleared, so the box is emptied with m_filling set; otherwise its
        // signal would run setField() and write the same row again.
        m_filling = true;
        box->setCurrentIndex(0);
        m_filling = false;
        box->setEnabled(false);
    }
}

// Shows the field in the row's box and stores its id. It can be called from the box's own signal,
// where setting the same index again changes nothing, or directly with an id.
void MasterImportWizard::setField(int row, const QString& fieldId)
{
    QTableWidgetItem* tick = fieldGrid->item(row, ColTick);
    if (!tick)
        return;
    if (auto* box = qobject_cast<QComboBox*>(fieldGrid->cellWidget(row, ColField))) {
        m_filling = true;
        box->setCurrentIndex(std::max(0, box->findData(fieldId)));
        m_filling = false;
    }
    execSql(QStringLiteral("update jxc_importchk set i_fieldid=? where id=?"),
            {{QString(), fieldId}, {QString(), tick->data(kIdRole).toLongLong()}});
}

void MasterImportWizard::btnNextFieldsClick()
{
    // The preview is built anew each time this button is pressed, so changes made to the fields
    // after going back are taken up.
    m_pages->setCurrentWidget(m_dataPage);
    setcxGrid4Value();
}

void MasterImportWizard::btnPrevClick()
{
    if (m_pages->currentIndex() > 0)
        m_pages->setCurrentIndex(m_pages->currentIndex() - 1);
}

// Builds the preview from m_sheet with the present field choices. The returned rows are kept in
// m_previewRows because btnImportClick() hands the same ones to runImport().
void MasterImportWizard::setcxGrid4Value()
{
    m_previewRows = fillImportPreview(m_target, m_sheet, importFieldColumns(), cbAll->isChecked(), goodsOptions());
    grpData->setTitle(QStringLiteral("选择要导入的 ") + what(m_target) + QStringLiteral("资料（共") +
                      QString::number(m_previewRows.size()) + QStringLiteral("条记录）"));
    openPreview();
    btnImport->setEnabled(cbAll->isChecked());
}

// Shows the present content of jxc_importdata. The marks are worked out inside the query, so every
// update of id_sele must be followed by this call to become visible: 1 gives a tick, 0 an empty
// cell.
void MasterImportWizard::openPreview()
{
    auto& q = qImportData();
    // An open query is already attached to the grid, so it is read again in place instead of being
    // opened and bound a second time.
    if (q.active()) {
        q.requery();
        grid->refresh();
        return;
    }
    openQuerySql(q, QStringLiteral("select id,id_exceldata,id_status,id_sele,id_image,"
                                   "case when id_sele<>0 then '√' else '' end as sele_mark,"
                                   "case id_image when 2 then '√' when 3 then '×' else '' end as image_mark "
                                   "from jxc_importdata order by id"));
    grid->setDataSet(&q);
}

void MasterImportWizard::cbAllClick(bool on)
{
    cbAll->setChecked(on);
    // Without a where clause this sets all rows, overriding ticks made one by one.
    execSql(QStringLiteral("update jxc_importdata set id_sele=?"), {{QString(), on ? 1 : 0}});
    openPreview();
    btnImport->setEnabled(on);
}

bool MasterImportWizard::getRecSele(int viewRow) const
{
    auto& q = qImportData();
    if (!q.active() || viewRow < 0 || viewRow >= grid->visibleRowCount())
        return false;
    // The grid's visible row and the dataset's row are numbered separately, so the position is
    // translated before a cell is read.
    const int r = grid->sourceRow(viewRow);
    // The flag may come back as a word or as a number: "False" and "0" mean not ticked, and any
    // other text counts as ticked.
    return q.cellText(r, q.fieldIndex(QStringLiteral("id_sele"))) != QLatin1String("False") &&
           q.cellText(r, q.fieldIndex(QStringLiteral("id_sele"))) != QLatin1String("0");
}

void MasterImportWizard::toggleRow(int viewRow)
{
    auto& q = qImportData();
    if (!q.active() || viewRow < 0 || viewRow >= grid->visibleRowCount())
        return;
    const int r = grid->sourceRow(viewRow);
    // The new value is worked out in SQL from the stored one: 0 becomes 1, anything else that is
    // not zero becomes 0.
    execSql(QStringLiteral("update jxc_importdata set id_sele=case when id_sele<>0 then 0 else 1 end where id=?"),
            {{QString(), q.cellText(r, q.fieldIndex(QStringLiteral("id"))).toLongLong()}});
    // Record numbers start at 1 and source rows at 0, so source row 4 is record 5.
    q.setRecNo(r + 1);
    openPreview();
}

// Checks that there are rows, then lets canImport() refuse, and only then runs the import. The
// field choices and options are read at this moment, while the rows are those of the last preview.
void MasterImportWizard::btnImportClick()
{
    if (getSqlValue(QStringLiteral("select count(*) from jxc_importdata")).toInt() == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    if (!canImport())
        return;
    m_counts = runImport(m_target, m_sheet, importFieldColumns(), m_previewRows, goodsOptions());
    // Reads the table again so that the status and mark columns show what it holds after the run.
    openPreview();
    // the rows are in: importing the same preview again would only add them twice
    btnImport->setEnabled(false);
    ui::showMsg(importCountsText(m_counts) + unresolvedCellsNote(m_sheet.unresolved));
}
