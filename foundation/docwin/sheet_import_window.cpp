/*
 * Imports an Excel sheet in two steps: pick a file, then look over its rows and import them.
 * readWorkbook checks the sheet, stages its rows in one transaction and enables Next; btnNextClick
 * opens the preview; btnImportClick posts the rows and empties the staging in a second
 * transaction. The counts, the unresolved cells and the imported flag carry the result of a
 * reading to the later steps. btnPrevClick doubles as the reset to the first step.
 */
#include "foundation/docwin/sheet_import_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/para.h"
#include "foundation/sheet_import.h"
#include "platform/db/transaction.h"
#include "platform/sys/shellopen.h"
#include "platform/ui/hooks.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QAbstractItemView>
#include <QVBoxLayout>

namespace docwin {

namespace {

// The query belongs to the data module, not to this window, so closePreview has to close it when
// the window is done.
const QString kPreview = QStringLiteral("Q_JhImport");

QString linkText(const char* color)
{
    // The link's target is only a marker; the handler ignores it and opens the spec's
    // templateFile.
    return QStringLiteral("<a href=\"template\" style=\"color:%1\">软件提供的Excel模板</a>").arg(QLatin1String(color));
}

// The link turns red under the mouse and blue otherwise.
class LinkHover : public QObject {
public:
    using QObject::QObject;
    // The cast holds because addHelp installs this filter on a QLabel only. False lets the label
    // handle the event as well.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Enter)
            static_cast<QLabel*>(o)->setText(linkText("red"));
        else if (e->type() == QEvent::Leave)
            static_cast<QLabel*>(o)->setText(linkText("blue"));
        return false;
    }
};

// A step's page: a group box titled with the step, or a plain page with its title on top.
QWidget* stepPage(bool grouped, const QString& title, QWidget* parent, QVBoxLayout** layout)
{
    // A group box shows the title itself, so only the plain page needs a label for it. The layout
    // goes back through `layout` for the caller to fill.
    QWidget* page = grouped ? static_cast<QWidget*>(new QGroupBox(title, parent)) : new QWidget(parent);
    *layout = new QVBoxLayout(page);
    if (!grouped)
        (*layout)->addWidget(new QLabel(title, page));
    return page;
}

// A right-aligned row of buttons named by `names` where a name is given.
QList<QPushButton*> buttonRow(QWidget* page, QVBoxLayout* layout, const QStringList& captions,
                              const QStringList& names, bool autoDefault)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QList<QPushButton*> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], page);
        // `names` may be shorter than `captions`: both steps pass three captions and two names,
        // which leaves the cancel button unnamed.
        if (i < names.size() && !names[i].isEmpty())
            b->setObjectName(names[i]);
        if (!autoDefault)
            b->setAutoDefault(false);
        row->addWidget(b);
        buttons.append(b);
    }
    layout->addLayout(row);
    return buttons;
}

} // namespace

// Describes the import of goods lines for sheets that differ only in their quantity column.
// `qtyColumn` counts from 1, as the user sees it in the help text. The preview query, the template
// and the window's caption are not set here and are left to the caller.
SheetImportSpec goodsLinesSpec(int qtyColumn, const QString& authorCaption)
{
    SheetImportSpec s;
    const QString columns = QStringLiteral("第1列为商品编号，第2列为商品名称，第6列为单价，第%1列为数量").arg(qtyColumn);
    s.help = {{ImportHelp::Line, QStringLiteral("操作说明：")},
              {ImportHelp::LinkLine, QStringLiteral("1、编辑处理您要导入的Excel文件。格式必须和"),
               QStringLiteral("中的数据格式一致。")},
              {ImportHelp::Line, QStringLiteral("    否则，会导致导入操作失败。注：只能导入商品编号准确的信息。")},
              {ImportHelp::Line, QStringLiteral("2、模板的") + columns + QStringLiteral("，其他列不导入。")},
              {ImportHelp::Line, QStringLiteral("3、单击“打开文件(F2)”选择要导入的文件，然后单击“下一步”查看导入的数据。")}};
    s.legend = QStringLiteral("符号：　√ 表示数据正确　！表示数据存在问题，但可导入　× 表示不可导入　"
                              "“提示信息”列有详细说明");
    s.gridName = QStringLiteral("gridImport");
    // Each first entry is a field name, so the preview query has to deliver fields with these
    // names.
    s.columns = {
        {QStringLiteral("zt"), QString(), QString(), true, 24},
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 110, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 170},
        {QStringLiteral("dw_name"), QStringLiteral("单位"), QString(), true, 50},
        {QStringLiteral("gg_name"), authorCaption, QString(), true, 90},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 70, {}, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 60, ui::Summary::Sum, true},
        {QStringLiteral("ts_note"), QStringLiteral("提示信息"), QString(), true, 160},
    };
    s.buttonNames = {QStringLiteral("btnOpen"), QStringLiteral("btnNext"), QStringLiteral("btnPrev"),
                     QStringLiteral("btnImport")};
    // Columns count from 0 here and from 1 in the texts, so 5 is the sixth column. A qtyColumn of
    // 7 gives qtyCol 6 and asks for at least 7 columns, because a narrower sheet has no quantity
    // to read.
    s.priceCol = 5;
    s.qtyCol = qtyColumn - 1;
    s.minColumns = qtyColumn;
    // The help text is used again without 为. remove() edits in place, so it works on a copy of the
    // const string.
    s.missingColumns = QStringLiteral("导入文件缺少列，不能进行导入操作！\r\n\r\n请按软件提供的Excel模板整理数据：") +
                       QString(columns).remove(QStringLiteral("为")) + QStringLiteral("。");
    return s;
}

namespace {
// N and P typed at the preview list go to the wizard, which moves between its steps.
class StepKeys : public QObject {
public:
    // The form is both owner and target, so the filter lives as long as the window whose keys it
    // presses.
    explicit StepKeys(ui::BaseForm* form) : QObject(form), m_form(form) {}

protected:
    // Takes N and P only without modifiers, leaving the keypad flag out of account; Shift+N still
    // goes to the list. When pressKey returns false, the list gets the letter too.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_N || k->key() == Qt::Key_P) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                return m_form->pressKey(k->key());
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ui::BaseForm* m_form;
};
} // namespace

// Builds both steps at once in a stack, where index 0 is the file step and index 1 the preview;
// the key handlers test these numbers through step().
SheetImportWindow::SheetImportWindow(SheetImportSpec spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);
    const QString cancel = QStringLiteral("取消(Esc)");

    QVBoxLayout* l1 = nullptr;
    QWidget* step1 = stepPage(m_spec.groupedSteps, QStringLiteral("第一步：准备导入数据"), m_steps, &l1);
    addHelp(step1, l1);
    l1->addStretch();
    // The buttons come back in the order of the captions: open, next, cancel. value() gives an
    // empty string for a missing name, so a spec may leave buttonNames short.
    const QList<QPushButton*> b1 =
        buttonRow(step1, l1, {QStringLiteral("打开文件(F2)"), QStringLiteral("下一步(&N)"), cancel},
                  {m_spec.buttonNames.value(0), m_spec.buttonNames.value(1)}, m_spec.buttonsAutoDefault);
    m_btnNext = b1[1];
    m_steps->addWidget(step1);

    QVBoxLayout* l2 = nullptr;
    QWidget* step2 = stepPage(m_spec.groupedSteps, m_spec.step2Title, m_steps, &l2);
    if (!m_spec.legendBelowGrid)
        l2->addWidget(new QLabel(m_spec.legend, step2));
    m_grid = new ui::DataGrid(step2);
    if (!m_spec.gridName.isEmpty())
        m_grid->setObjectName(m_spec.gridName);
    m_grid->setColumns(m_spec.columns);
    l2->addWidget(m_grid, 1);
    if (m_spec.legendBelowGrid)
        l2->addWidget(new QLabel(m_spec.legend, step2));
    const QList<QPushButton*> b2 =
        buttonRow(step2, l2, {QStringLiteral("上一步(&P)"), QStringLiteral("导入(F5)"), cancel},
                  {m_spec.buttonNames.value(2), m_spec.buttonNames.value(3)}, m_spec.buttonsAutoDefault);
    m_btnImport = b2[1];
    m_steps->addWidget(step2);
    root->addWidget(m_steps);

    connect(b1[0], &QPushButton::clicked, this, [this] { run([this] { btnOpenClick(); }); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { run([this] { btnNextClick(); }); });
    connect(b2[0], &QPushButton::clicked, this, [this] { run([this] { btnPrevClick(); }); });
    connect(b2[1], &QPushButton::clicked, this, [this] { run([this] { btnImportClick(); }); });
    connect(b1[2], &QPushButton::clicked, this, &QDialog::reject);
    connect(b2[2], &QPushButton::clicked, this, &QDialog::reject);
    // Keys reach the window whichever step is shown, so each handler tests the step itself; a
    // button on the hidden page needs no such test.
    bindKey(Qt::Key_F2, [this] {
        if (step() == 0)
            btnOpenClick();
    });
    // With importKeyAnyStep the import can start without the preview. btnImportClick makes its own
    // checks, so it does not rely on the step.
    bindKey(Qt::Key_F5, [this] {
        if (step() == 1 || m_spec.importKeyAnyStep)
            btnImportClick();
    });
    if (m_spec.stepKeys) {
        // Next is enabled only after a workbook has been staged, and the key has to keep to that
        // as the button does.
        bindKey(Qt::Key_N, [this] {
            if (step() == 0 && m_btnNext->isEnabled())
                btnNextClick();
        });
        bindKey(Qt::Key_P, [this] {
            if (step() == 1)
                btnPrevClick();
        });
        // The preview list would take the letters for a search of its rows.
        auto* keys = new StepKeys(this);
        // Covers each item view inside the grid, since the one with the focus receives the
        // letters. The window owns the filter.
        for (QAbstractItemView* v : m_grid->findChildren<QAbstractItemView*>())
            v->installEventFilter(keys);
    }
}

// Turns the spec's help entries into labels, in their order. `text` is the wording; what `tail`
// means depends on the kind.
void SheetImportWindow::addHelp(QWidget* page, QVBoxLayout* layout)
{
    const auto openTemplate = [this] { run([this] { urlExcelClick(); }); };
    for (const ImportHelp& h : m_spec.help) {
        switch (h.kind) {
        case ImportHelp::Line:
            layout->addWidget(new QLabel(h.text, page));
            break;
        case ImportHelp::Wrapped: {
            // A wrapped text may carry a link of its own, so it is connected to the template as
            // well.
            auto* label = new QLabel(h.text, page);
            label->setWordWrap(true);
            connect(label, &QLabel::linkActivated, this, openTemplate);
            layout->addWidget(label);
            break;
        }
        case ImportHelp::LinkLine: {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(h.text, page));
            auto* link = new QLabel(m_spec.linkHover ? linkText("blue")
                                                     : QStringLiteral("<a href=\"template\">软件提供的Excel模板</a>"),
                                    page);
            link->setObjectName(QStringLiteral("urlExcel"));
            link->setCursor(Qt::PointingHandCursor);
            // The filter's parent is the link it watches, so both go together.
            if (m_spec.linkHover)
                link->installEventFilter(new LinkHover(link));
            connect(link, &QLabel::linkActivated, this, openTemplate);
            row->addWidget(link);
            row->addWidget(new QLabel(h.tail, page));
            row->addStretch();
            layout->addLayout(row);
            break;
        }
        case ImportHelp::Field: {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(h.text, page));
            // Here `tail` is the label's object name, not text. m_field keeps the last such label,
            // so a spec with two of them would reach only the second.
            m_field = new QLabel(page);
            m_field->setObjectName(h.tail);
            m_field->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
            row->addWidget(m_field);
            row->addStretch();
            layout->addLayout(row);
            break;
        }
        }
    }
}

int SheetImportWindow::step() const { return m_steps->currentIndex(); }

// Each time the window comes up it starts afresh: nothing imported, no counts, first step, Next
// disabled.
void SheetImportWindow::formActivate()
{
    setImported(false);
    btnPrevClick();
}

// Flag and button change together. The flag is needed besides the button because F5 calls
// btnImportClick directly.
void SheetImportWindow::setImported(bool on)
{
    m_imported = on;
    m_btnImport->setEnabled(!on);
}

// Lets go of the shared query on the way out and never stops the window from closing.
bool SheetImportWindow::formCloseQuery()
{
    closePreview();
    return true;
}

void SheetImportWindow::closePreview()
{
    // The grid lets go of the data set first, so it is not left showing one that has been closed.
    m_grid->setDataSet(nullptr);
    DM().Q(kPreview).close();
}

void SheetImportWindow::btnPrevClick()
{
    m_total = 0;
    m_failed = 0;
    closePreview();
    // What an earlier, unfinished reading staged is no longer offered.
    if (m_spec.clearOnActivate)
        clearTempSpxf();
    m_steps->setCurrentIndex(0);
    // After going back, a workbook has to be read again before the preview can be opened, because
    // the counts are gone.
    m_btnNext->setEnabled(false);
    activated();
}

void SheetImportWindow::urlExcelClick() { sys::shellOpen(appDir() + m_spec.templateFile); }

void SheetImportWindow::btnOpenClick()
{
    // An empty name means no file was chosen, and the earlier reading stays as it was.
    const QString file = askImportFile(this);
    if (!file.isEmpty())
        readWorkbook(file);
}

void SheetImportWindow::readWorkbook(const QString& file)
{
    // A new reading replaces the last; a refused workbook stages nothing and leaves
    // nothing to import.
    m_total = 0;
    m_failed = 0;
    m_btnNext->setEnabled(false);
    clearTempSpxf();
    // The whole sheet is checked before anything is staged: a price or quantity that
    // is not a number refuses the workbook.
    const SheetImportSpec& s = m_spec;
    QList<ImportRow> rows;
    // The callback runs for the rows of the sheet and hands back a refusal, empty when the row is
    // good. The rows gather in a local list, so a refused workbook leaves nothing behind.
    const bool read =
        readImportSheet(file, s.minColumns, s.missingColumns, [&rows, &s](int line, const ImportCell& cell) {
            // A negative column means the sheet has none for this field, and the text stays empty.
            const auto text = [&cell](int col) { return col < 0 ? QString() : cell(col); };
            ImportRow row;
            row.sn = text(s.snCol);
            row.name = text(s.nameCol);
            row.unit = text(s.unitCol);
            row.spec = text(s.specCol);
            // A row without number or name is kept but marked, and its figures are not checked, so
            // a title or remark in the price column does not refuse the workbook.
            row.passedOver = s.passOverIncomplete && (row.sn.isEmpty() || row.name.isEmpty());
            QString refusal;
            // The price may be absent from a sheet; the quantity column has no such test and must
            // be set in every spec. A bad price is reported before the quantity is looked at.
            if (!row.passedOver && s.priceCol >= 0)
                refusal = readImportNumber(line, QStringLiteral("单价"), cell(s.priceCol), &row.price, &row.priceEmpty);
            if (!row.passedOver && refusal.isEmpty())
                refusal = readImportNumber(line, QStringLiteral("数量"), cell(s.qtyCol), &row.qty, &row.qtyEmpty);
            if (refusal.isEmpty())
                rows.append(row);
            return refusal;
        });
    if (!read)
        return;
    // Kept now because it goes into the message shown after the import.
    m_unresolved = importUnresolvedCells();

    int failed = 0;
    {
        // The rows are staged together or not at all. The counts and the Next button follow only
        // after the commit, so a failure in stageRows leaves the totals at 0 and Next disabled.
        db::Database& conn = ADOConn();
        db::Transaction tr(conn);
        failed = stageRows(conn, rows);
        tr.commit();
    }
    // Counts all rows read, including those passed over and those that failed: ten rows with two
    // failures give 10 and 2.
    m_total = int(rows.size());
    m_failed = failed;
    setImported(false);
    m_btnNext->setEnabled(true);
}

void SheetImportWindow::btnNextClick()
{
    m_steps->setCurrentIndex(1);
    db::DataSet& q = DM().Q(kPreview);
    // The staged rows are already committed, so the query can see them. The parameter is the name
    // of the logged-in user.
    openQuerySql(q, m_spec.previewSql, {{QString(), loginAName}});
    m_grid->setDataSet(&q);
}

void SheetImportWindow::btnImportClick()
{
    // The button is disabled after an import, but F5 still gets here.
    if (m_imported)
        return;
    if (m_total == 0) {
        ui::showMsg(QStringLiteral("模板中没有数据，不能进行导入操作！"));
        return;
    }
    // All refusals and the question come before the transaction opens, so it is never held open
    // while a message waits for an answer.
    if (!hasTarget())
        return;
    // The same workbook imported again would add each of its lines a second time.
    if (goodsAlreadyOnDocument() &&
        !ui::askYesNo(QStringLiteral("当前单据中已有要导入的商品，是否仍然导入？")))
        return;
    {
        // Posting and emptying the staging succeed together. Apart, a failure between them would
        // leave rows staged that are already on the document.
        db::Transaction tr(ADOConn());
        postRows();
        clearTempSpxf();
        tr.commit();
    }
    closePreview();
    // Shown after the commit, so the message speaks of lines that are stored, and before the
    // counts it uses are reset.
    ui::showMsg(importDoneText(m_total, m_failed) + unresolvedCellsNote(m_unresolved));
    afterImport();
    m_total = 0;
    m_failed = 0;
    // Set before the window closes, so a further F5 cannot post again; a new reading or the next
    // activation lifts it.
    setImported(true);
    accept();
}

} // namespace docwin
