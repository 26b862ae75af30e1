/*
 * Edits the stored receipt print settings as one record: formActivate loads a PosPrintRow into the
 * controls, and btnSaveClick builds a new row from those same controls and saves it. Since the new
 * row starts from defaults, a setting survives a save only if it was loaded into a control or
 * member first, which is why unshown settings have controls too. A setting added to the row
 * therefore needs a line in both methods. The printer index has m_dyj as a second holder, for when
 * the list cannot show it.
 */
#include "retail/tf_xpdy.h"
#include "foundation/globals.h"
#include "platform/report/report.h"
#include "platform/ui/hooks.h"
#include "retail/xpdy_post.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TF_PosPrinSet* F_PosPrinSet = nullptr;

namespace {
// The length limit applies to text set by code as well as to typing, so a longer stored value is
// cut when it is loaded.
QLineEdit* line(QWidget* parent, const char* name, int maxLen)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLen);
    return e;
}
// The validator belongs to the edit and is destroyed with it. It restricts typing only, as setText
// does not consult it, and its pattern also accepts an empty field.
QLineEdit* digits(QWidget* parent, const char* name, int maxLen)
{
    auto* e = line(parent, name, maxLen);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}
} // namespace

TF_PosPrinSet::TF_PosPrinSet(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_PosPrinSet"));
    setWindowTitle(QStringLiteral("打印设置"));
    setMinimumWidth(460);
    chkZjdy = new QCheckBox(QStringLiteral("结账后打印销售单"), this);
    chkDkqx = new QCheckBox(QStringLiteral("自动打开钱箱"), this);
    chkZdqz = new QCheckBox(QStringLiteral("POS小票打印完毕后自动切纸"), this);
    comDyfs = new QComboBox(this);
    // The position in the list is what gets stored, here and in comKd: 0 is the first entry and 1
    // the second. Reordering the entries would change the meaning of rows already saved.
    comDyfs->addItems({QStringLiteral("普通打印机"), QStringLiteral("POS打印机")});
    comDyj = new QComboBox(this);
    comKd = new QComboBox(this);
    comKd->setObjectName(QStringLiteral("comKd"));
    comKd->addItems({QStringLiteral("58mm"), QStringLiteral("80mm")});
    tkhs = digits(this, "pp_khs", 2);
    tfs = digits(this, "pp_fs", 3);
    // These controls are in no layout, so without an explicit hide they would appear over the
    // window's corner when it is shown. The casts give the list a single element type, which the
    // loop needs.
    for (QWidget* hidden : {static_cast<QWidget*>(chkDkqx), static_cast<QWidget*>(chkZdqz),
                            static_cast<QWidget*>(comDyfs), static_cast<QWidget*>(comDyj),
                            static_cast<QWidget*>(tkhs), static_cast<QWidget*>(tfs)})
        hidden->hide();

    auto* groupTitles = new QGroupBox(QStringLiteral("POS小票标题、脚注设置"), this);
    tbt1 = line(groupTitles, "pp_bt1", 64);
    tbt2 = line(groupTitles, "pp_bt2", 64);
    tjz1 = line(groupTitles, "pp_jz1", 64);
    tjz2 = line(groupTitles, "pp_jz2", 64);
    auto* ft = new QFormLayout(groupTitles);
    ft->addRow(QStringLiteral("销售单标题1："), tbt1);
    ft->addRow(QStringLiteral("销售单标题2："), tbt2);
    ft->addRow(QStringLiteral("销售单脚注1："), tjz1);
    ft->addRow(QStringLiteral("销售单脚注2："), tjz2);

    groupContent = new QGroupBox(QStringLiteral("POS小票打印内容设置"), this);
    chkXfjf = new QCheckBox(QStringLiteral("打印会员消费、积分信息"), groupContent);
    chkFkfs = new QCheckBox(QStringLiteral("打印付款方式信息"), groupContent);
    chkJedx = new QCheckBox(QStringLiteral("打印消费金额大写"), groupContent);
    chkBzxx = new QCheckBox(QStringLiteral("在小票上打印备注信息"), groupContent);
    auto* fc = new QVBoxLayout(groupContent);
    for (auto* c : {chkXfjf, chkFkfs, chkJedx, chkBzxx})
        fc->addWidget(c);
    // Hiding the group hides its four boxes, but their checked states are still loaded and saved.
    groupContent->hide();

    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("纸张宽度："), comKd);
    top->addRow(QString(), chkZjdy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(groupTitles);
    lay->addWidget(groupContent);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_PosPrinSet::formActivate()
{
    comDyfs->setCurrentIndex(0);
    comKd->setCurrentIndex(0);
    // The list is rebuilt at each activation and must be complete before the stored index is
    // checked against its count below.
    comDyj->clear();
    // Qt asks the print service for its printers with waits of a minute: a service that
    // hangs leaves the list empty, and the printer stored is kept on saving.
    if (report::printServiceResponds())
        comDyj->addItems(QPrinterInfo::availablePrinterNames());
    // Any other value of openFrom leaves the switch in whatever state it already had.
    if (openFrom == QLatin1String("posxs"))
        chkZjdy->setEnabled(true);
    else if (openFrom == QLatin1String("hygl"))
        chkZjdy->setEnabled(false);
    PosPrintRow r;
    loadPosPrint(r);   // an empty table shows empty lines, 58 mm and every switch off
    chkZjdy->setChecked(r.zjdy);
    chkDkqx->setChecked(r.dkqx);
    chkZdqz->setChecked(r.zdqz);
    chkXfjf->setChecked(r.xfjf);
    chkFkfs->setChecked(r.fkfs);
    chkJedx->setChecked(r.jedx);
    chkBzxx->setChecked(r.bzxx);
    // An out-of-range value is pulled to the nearest entry: 5 selects entry 1 and -1 selects entry
    // 0. Saving then stores the entry shown.
    comDyfs->setCurrentIndex(qBound(0, r.dyfs, 1));
    m_dyj = r.dyj;
    // With a stored index of 3 and two printers listed, nothing is selected, and saving writes the
    // 3 back from m_dyj. With four printers, entry 3 is selected and the combo supplies the value.
    comDyj->setCurrentIndex(r.dyj >= 0 && r.dyj < comDyj->count() ? r.dyj : -1);
    tbt1->setText(r.bt1);
    tbt2->setText(r.bt2);
    tjz1->setText(r.jz1);
    tjz2->setText(r.jz2);
    tkhs->setText(r.khs);
    tfs->setText(r.fs);
    comKd->setCurrentIndex(qBound(0, r.kd, 1));
}

void TF_PosPrinSet::btnSaveClick()
{
    PosPrintRow r;
    // Each field must be assigned here; one left out would be saved with its default and overwrite
    // the stored value.
    r.zjdy = chkZjdy->isChecked();
    r.dkqx = chkDkqx->isChecked();
    r.zdqz = chkZdqz->isChecked();
    r.xfjf = chkXfjf->isChecked();
    r.fkfs = chkFkfs->isChecked();
    r.jedx = chkJedx->isChecked();
    r.bzxx = chkBzxx->isChecked();
    r.dyfs = comDyfs->currentIndex();
    // A printer no longer installed keeps its stored index.
    r.dyj = comDyj->currentIndex() >= 0 ? comDyj->currentIndex() : m_dyj;
    r.kd = comKd->currentIndex();
    r.bt1 = tbt1->text();
    r.bt2 = tbt2->text();
    r.jz1 = tjz1->text();
    r.jz2 = tjz2->text();
    r.khs = tkhs->text();
    r.fs = tfs->text();
    // Saving comes first, so if it throws, neither the success message nor accept() is reached.
    savePosPrint(r);
    ui::showMsg(QStringLiteral("保存成功！"));
    accept();
}
