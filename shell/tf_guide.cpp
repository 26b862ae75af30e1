/*
 * Walks a new user through five stacked pages. formActivate() resets the window to page 1; from
 * there each "next" handler does the work of its page and then calls showPanel() for the following
 * one, so a handler that returns early keeps the user where he is. Company data and clearing are
 * written to the database as their page is left, not collected until the end. Leaving page 1 in
 * demo mode closes the guide at once, and the last page can open a stock or purchasing window
 * before it closes.
 */
#include "shell/tf_guide.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TF_Guide* F_Guide = nullptr;

namespace {
// One caption per page, in page order: showPanel() pairs caption i with page i + 1, so a page
// added or moved needs the same change here.
const char* const kSteps[] = {"第一步：使用方式", "第二步：单位信息", "第三步：清理数据", "第四步：基本信息",
                              "第五步：建立库存"};
}

TF_Guide::TF_Guide(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Guide"));
    setWindowTitle(QStringLiteral("使用向导"));
    lTitle = new QLabel(this);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    QFont tf = lTitle->font();
    tf.setPointSize(tf.pointSize() + 5);
    tf.setBold(true);
    lTitle->setFont(tf);
    lNote = new QLabel(this);
    lNote->setObjectName(QStringLiteral("lNote"));
    lNote->setWordWrap(true);
    lNote->setStyleSheet(QStringLiteral("color: #555;"));

    auto* steps = new QVBoxLayout;
    for (const char* s : kSteps) {
        auto* l = new QLabel(QString::fromUtf8(s), this);
        m_stepLabels.append(l);
        steps->addWidget(l);
    }
    steps->addStretch(1);

    panels = new QStackedWidget(this);
    // Builds one page: the body on top, and below it a row with an optional back button, the given
    // next button and a cancel button. The calls must come in step order, because the position in
    // the stack is the panel number less one: the third call gets index 2 and is panel 3. The next
    // button is created on the window and becomes a child of the page when its layout is installed
    // there.
    auto addPanel = [this](QWidget* body, QPushButton* next, bool prior) {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        pl->addWidget(body, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        if (prior) {
            auto* b = new QPushButton(QStringLiteral("上一步"), page);
            connect(b, &QPushButton::clicked, this, [this] { btnPriorClick(); });
            buttons->addWidget(b);
        }
        buttons->addWidget(next);
        auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), page);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
        pl->addLayout(buttons);
        panels->addWidget(page);
    };

    // 1: how the program is to be used
    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    rDemo = new QRadioButton(QStringLiteral("我要使用软件自带的数据来熟悉它的功能"), p1);
    rFormal = new QRadioButton(QStringLiteral("我要正式使用本系统，并进行系统初始化"), p1);
    l1->addWidget(rDemo);
    l1->addWidget(rFormal);
    l1->addStretch(1);
    btnNext1 = new QPushButton(QStringLiteral("确定"), this);
    btnNext1->setObjectName(QStringLiteral("btnNext1"));
    addPanel(p1, btnNext1, false);
    // Watching rDemo alone is enough: the two radio buttons share a parent and exclude each other,
    // so choosing either one toggles rDemo.
    connect(rDemo, &QRadioButton::toggled, this, [this] { useModeClick(); });
    connect(btnNext1, &QPushButton::clicked, this, [this] { run([this] { btnNext1Click(); }); });

    // 2: the company
    auto* p2 = new QWidget;
    auto* f2 = new QFormLayout(p2);
    tname = new QLineEdit(p2);
    tjc = new QLineEdit(p2);
    ttele = new QLineEdit(p2);
    taddress = new QLineEdit(p2);
    f2->addRow(QStringLiteral("单位名称："), tname);
    f2->addRow(QStringLiteral("单位简称："), tjc);
    f2->addRow(QStringLiteral("联系电话："), ttele);
    f2->addRow(QStringLiteral("单位地址："), taddress);
    auto* next2 = new QPushButton(QStringLiteral("下一步"), this);
    addPanel(p2, next2, true);
    connect(next2, &QPushButton::clicked, this, [this] { run([this] { btnNext2Click(); }); });

    // 3: clearing the data
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    rClearAll = new QRadioButton(QStringLiteral("我要清除所有数据，然后重新录入。仅保留admin用户，且密码设置为空。"), p3);
    rKeepGoods = new QRadioButton(QStringLiteral("我准备保留商品基本信息(不包括库存信息)和操作员信息，其它的都清除。"), p3);
    rKeepParties = new QRadioButton(QStringLiteral("我需要保留供货商、客户、操作员、员工、仓库信息和会员信息，其它的都清除。"), p3);
    rSkip = new QRadioButton(QStringLiteral("跳出该步骤，不清除任何数据。"), p3);
    // The group is exclusive by default, so no two of the four can be checked together and
    // btnNext3Click() need not settle between them.
    auto* group3 = new QButtonGroup(p3);
    for (QRadioButton* r : {rClearAll, rKeepGoods, rKeepParties, rSkip}) {
        group3->addButton(r);
        l3->addWidget(r);
    }
    auto* backup = new QPushButton(QStringLiteral("对数据库进行备份"), p3);
    backup->setObjectName(QStringLiteral("btnBackup"));
    backup->setFlat(true);
    backup->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; text-align: left;"));
    l3->addWidget(backup, 0, Qt::AlignLeft);
    l3->addStretch(1);
    connect(backup, &QPushButton::clicked, this, [this] { run([this] { btnBackupClick(); }); });
    auto* next3 = new QPushButton(QStringLiteral("下一步"), this);
    addPanel(p3, next3, true);
    connect(next3, &QPushButton::clicked, this, [this] { run([this] { btnNext3Click(); }); });

    // 4: basic data, each window opened without a rights check
    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    const QPair<const char*, const char*> windows[] = {
        {"（1）设置操作员", "TF_Admin"},     {"（2）设置供货商信息", "TF_Ghsgl"}, {"（3）设置客户信息", "TF_Khgl"},
        {"（4）设置仓库信息", "TF_Ckgl"},    {"（5）设置员工信息", "TF_User"},    {"（6）设置商品信息", "TF_Spxxgl"},
        {"（7）系统参数设置", "TF_Xtcs"}};
    for (const auto& [caption, window] : windows) {
        auto* b = new QPushButton(QString::fromUtf8(caption), p4);
        // The window's registered name doubles as the object name; formActivate() reads it back to
        // decide whether the button is enabled.
        b->setObjectName(QLatin1String(window));
        b->setStyleSheet(QStringLiteral("text-align: left;"));
        // The lambda runs long after the loop has ended, so it captures its own copy of the name.
        // A structured binding cannot be captured directly before C++20.
        const QString name = QLatin1String(window);
        connect(b, &QPushButton::clicked, this, [this, name] { run([name] { openFromMenu(name); }); });
        basicButtons.append(b);
        l4->addWidget(b);
    }
    l4->addStretch(1);
    auto* next4 = new QPushButton(QStringLiteral("下一步"), this);
    addPanel(p4, next4, true);
    connect(next4, &QPushButton::clicked, this, [this] { btnNext4Click(); });

    // 5: opening stock or the first purchase
    auto* p5 = new QWidget;
    auto* l5 = new QVBoxLayout(p5);
    rStock = new QRadioButton(QStringLiteral("我已经有商品存货，对这些商品建立期初库存。"), p5);
    rPurchase = new QRadioButton(QStringLiteral("我有新的采购业务，进行商品采购开单操作。"), p5);
    l5->addWidget(rStock);
    l5->addWidget(rPurchase);
    l5->addStretch(1);
    auto* finish = new QPushButton(QStringLiteral("完成"), this);
    addPanel(p5, finish, true);
    connect(finish, &QPushButton::clicked, this, [this] { run([this] { btnFinishClick(); }); });

    auto* body = new QHBoxLayout;
    body->addLayout(steps);
    body->addWidget(panels, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lTitle);
    lay->addLayout(body, 1);
    lay->addWidget(lNote);
    resize(720, 420);
}

void TF_Guide::formActivate()
{
    lTitle->setText(QStringLiteral("欢迎使用") + prodBrand + QStringLiteral("进销存管理系统"));
    lNote->setText(QStringLiteral("注：本向导适用于刚接触") + prodBrand +
                   QStringLiteral("软件的用户。目的在于为用户展现软件的设置及使用顺序。"));
    rDemo->setChecked(true);
    // Set by hand because setChecked(true) emits no toggled signal when rDemo is already checked,
    // and useModeClick() would then not run.
    btnNext1->setText(QStringLiteral("确定"));
    // Windows the program lacks are not offered.
    for (QPushButton* b : std::as_const(basicButtons))
        b->setEnabled(ui::isWindowRegistered(b->objectName()));
    for (QRadioButton* r : {rClearAll, rKeepGoods, rKeepParties, rSkip, rStock, rPurchase}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    showPanel(1);
}

// Panel numbers start at 1 while the stack counts from 0; showPanel() makes the opposite shift.
int TF_Guide::currentPanel() const { return panels->currentIndex() + 1; }

// Shows panel n, counted from 1, and marks its caption on the left. For n = 3 the stack goes to
// index 2 and caption 2 turns bold and blue, while the others go back to plain grey. It only
// changes the display: neither loading nor saving happens here, so going back through
// btnPriorClick() leaves the fields as they are.
void TF_Guide::showPanel(int n)
{
    panels->setCurrentIndex(n - 1);
    for (int i = 0; i < m_stepLabels.size(); ++i) {
        QFont f = m_stepLabels[i]->font();
        f.setBold(i == n - 1);
        m_stepLabels[i]->setFont(f);
        m_stepLabels[i]->setStyleSheet(i == n - 1 ? QStringLiteral("color: #1d4e89;") : QStringLiteral("color: #888;"));
    }
}

void TF_Guide::btnPriorClick()
{
    if (currentPanel() > 1)
        showPanel(currentPanel() - 1);
}

void TF_Guide::useModeClick()
{
    btnNext1->setText(rDemo->isChecked() ? QStringLiteral("确定") : QStringLiteral("下一步"));
}

// Demo mode ends the guide here without touching the database. Formal use fills the company page
// from the row with the lowest id. This happens at each pass, so going back to page 1 and forward
// again replaces unsaved typing with the stored values.
void TF_Guide::btnNext1Click()
{
    if (!rFormal->isChecked()) {
        accept();
        return;
    }
    openSelectSql(QStringLiteral("select * from jxc_company order by id limit 1"));
    auto& q = DM().QuerySelect;
    // With no company row the four fields are set to empty strings, which also removes text left
    // from an earlier pass.
    const bool row = !q.eof();
    tname->setText(row ? q.fieldByName(QStringLiteral("c_name")).asString() : QString());
    tjc->setText(row ? q.fieldByName(QStringLiteral("c_jc")).asString() : QString());
    ttele->setText(row ? q.fieldByName(QStringLiteral("c_tele")).asString() : QString());
    taddress->setText(row ? q.fieldByName(QStringLiteral("c_address")).asString() : QString());
    q.close();
    showPanel(2);
}

void TF_Guide::btnNext2Click()
{
    // Only the name is compulsory. A blank one, or one of spaces, keeps the user on this page
    // without a message; the other three fields may be empty.
    if (tname->text().trimmed().isEmpty())
        return;
    // Addresses the row with the smallest id, the same one btnNext1Click() loaded. It is an update
    // only, so in an empty table it changes no row. The values are bound by position and must
    // follow the order of the columns.
    execSql(QStringLiteral("update jxc_company set c_name=?,c_jc=?,c_tele=?,c_address=? "
                           "where id=(select min(id) from jxc_company)"),
            {{QString(), tname->text().trimmed()},
             {QString(), tjc->text().trimmed()},
             {QString(), ttele->text().trimmed()},
             {QString(), taddress->text().trimmed()}});
    // Read again after the update, so that the parameters held in memory are not older than the
    // row just written.
    loadSysPara();
    showPanel(3);
}

void TF_Guide::btnBackupClick() { ui::openWindow(QStringLiteral("TF_Backup2")); }

// Three of the choices clear data, each by its own routine and after one common warning; the
// fourth asks a plain question and clears nothing. Answering no to either question stays on page
// 3. With no choice made, neither question appears and the guide moves on with the data as it was.
void TF_Guide::btnNext3Click()
{
    if (rClearAll->isChecked() || rKeepGoods->isChecked() || rKeepParties->isChecked()) {
        if (!ui::askDestroying(QStringLiteral("您确定要进行数据清理操做吗？")))
            return;
        if (rClearAll->isChecked())
            createAllTables();
        else if (rKeepGoods->isChecked())
            reinitBasicData();
        else
            clearBusinessData();
        // The settings rows may have been rebuilt: the program follows them at once.
        loadSysPara();
    } else if (rSkip->isChecked()) {
        if (!ui::askYesNo(QStringLiteral("您确定不清除任何数据，准备进行下一步吗？")))
            return;
    }
    showPanel(4);
}

void TF_Guide::btnNext4Click() { showPanel(5); }

// The chosen window is opened before accept(), so the guide is closed only after that call has
// returned. With neither choice made, the guide simply closes.
void TF_Guide::btnFinishClick()
{
    if (rStock->isChecked())
        openFromMenu(QStringLiteral("TF_Qcjz"));
    else if (rPurchase->isChecked())
        openFromMenu(QStringLiteral("TF_Cgjh"));
    accept();
}
