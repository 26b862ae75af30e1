/*
 * Builds the member dialog's boxes and turns their contents into a HyRecord for the posting
 * functions. A derived dialog supplies btnSaveClick, fills the grade and scheme boxes through
 * fillGrades, and on saving calls checkCommon before record. Two flags steer the grade check:
 * m_init silences it while the dialog loads values, and m_gradeChecked remembers whether the
 * points now shown have been compared with the grade bands. Typing clears the second flag; leaving
 * the points box, changing the auto-upgrade tick or saving runs the check.
 */
#include "retail/hy_edit_form.h"
#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The object name repeats the column the box stands for. The character filter is left off for the
// passwords and the e-mail, and for digit boxes, which have a validator instead.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLen, bool filtered = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLen);
    if (filtered)
        ui::installCharFilter(e);
    return e;
}
QLineEdit* digitsBox(QWidget* parent, const char* name, int maxLen)
{
    auto* e = textBox(parent, name, maxLen, false);
    // The pattern also accepts an empty text, so these boxes stay optional. The validator is a
    // child of the box and is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}
} // namespace

HyEditForm::HyEditForm(QWidget* parent) : ui::BaseForm(parent)
{
    auto* g1 = new QGroupBox(QStringLiteral("会员信息"), this);
    hy_bh = textBox(g1, "hy_bh", 32);
    hy_name = textBox(g1, "hy_name", 16);
    hy_mm = textBox(g1, "hy_mm", 16, false);
    hy_mm1 = textBox(g1, "hy_mm1", 16, false);
    hy_mm->setEchoMode(QLineEdit::Password);
    hy_mm1->setEchoMode(QLineEdit::Password);
    hy_jf = new QSpinBox(g1);
    hy_jf->setObjectName(QStringLiteral("hy_jf"));
    // The range reaches below zero, so a member whose points are already negative can be shown
    // unchanged.
    ui::takePoints(hy_jf, -ui::kMaxPoints);
    hy_zhje = new QDoubleSpinBox(g1);
    hy_zhje->setObjectName(QStringLiteral("hy_zhje"));
    // Negative balances can be shown too; checkCommon is what refuses to save them.
    ui::takeAmounts(hy_zhje, -ui::kMaxAmount);
    comHyyh = new ui::ComboBoxSn(g1);
    comHyfl = new ui::ComboBoxSn(g1);
    comHyyh->setObjectName(QStringLiteral("comHyyh"));
    comHyfl->setObjectName(QStringLiteral("comHyfl"));
    chkStatus = new QCheckBox(QStringLiteral("启用该会员卡"), g1);
    chkSj = new QCheckBox(QStringLiteral("该会员卡按积分自动升级"), g1);
    chkQx = new QCheckBox(QStringLiteral("该会员有失效日期"), g1);
    hy_dqrq = new ui::DateEdit(g1);
    auto* l1 = new QGridLayout(g1);
    int row = 0;
    // Puts a caption and its box side by side; c counts such pairs, not grid columns, so c = 1
    // fills grid columns 2 and 3. The calls below raise row only on the second pair of a line.
    auto pair = [&](QGridLayout* l, int r, int c, const QString& cap, QWidget* w) {
        l->addWidget(new QLabel(cap, w->parentWidget()), r, c * 2);
        l->addWidget(w, r, c * 2 + 1);
    };
    pair(l1, row, 0, QStringLiteral("会员卡号："), hy_bh);
    pair(l1, row++, 1, QStringLiteral("会员姓名："), hy_name);
    pair(l1, row, 0, QStringLiteral("会员密码："), hy_mm);
    pair(l1, row++, 1, QStringLiteral("确认密码："), hy_mm1);
    pair(l1, row, 0, QStringLiteral("会员积分："), hy_jf);
    pair(l1, row++, 1, QStringLiteral("储值金额："), hy_zhje);
    pair(l1, row, 0, QStringLiteral("优惠方式："), comHyyh);
    pair(l1, row++, 1, QStringLiteral("会员等级："), comHyfl);
    // The tick boxes have no caption of their own, so they go straight into the box columns, 1 and
    // 3.
    l1->addWidget(chkStatus, row, 1);
    l1->addWidget(chkSj, row++, 3);
    l1->addWidget(chkQx, row, 1);
    pair(l1, row++, 1, QStringLiteral("失效日期："), hy_dqrq);

    auto* g2 = new QGroupBox(QStringLiteral("会员附加信息(可选)"), this);
    comSex = new QComboBox(g2);
    comSex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    hy_sr = new ui::DateEdit(g2);
    hy_jrrq = new ui::DateEdit(g2);
    hy_mobile = digitsBox(g2, "hy_mobile", 16);
    hy_tele = digitsBox(g2, "hy_tele", 32);
    hy_email = textBox(g2, "hy_email", 64, false);
    hy_zjlx = textBox(g2, "hy_zjlx", 64);
    hy_zjhm = textBox(g2, "hy_zjhm", 64);
    hy_dwzy = textBox(g2, "hy_dwzy", 64);
    hy_address = textBox(g2, "hy_address", 64);
    hy_qtxx = textBox(g2, "hy_qtxx", 64);
    hy_note = textBox(g2, "hy_note", 64);
    auto* l2 = new QGridLayout(g2);
    row = 0;
    pair(l2, row, 0, QStringLiteral("会员性别："), comSex);
    pair(l2, row++, 1, QStringLiteral("会员生日："), hy_sr);
    pair(l2, row, 0, QStringLiteral("加入日期："), hy_jrrq);
    pair(l2, row++, 1, QStringLiteral("移动电话："), hy_mobile);
    pair(l2, row, 0, QStringLiteral("固定电话："), hy_tele);
    pair(l2, row++, 1, QStringLiteral("电子邮件："), hy_email);
    pair(l2, row, 0, QStringLiteral("证件类型："), hy_zjlx);
    pair(l2, row++, 1, QStringLiteral("证件号码："), hy_zjhm);
    pair(l2, row, 0, QStringLiteral("单位职业："), hy_dwzy);
    pair(l2, row++, 1, QStringLiteral("联系地址："), hy_address);
    pair(l2, row, 0, QStringLiteral("其他信息："), hy_qtxx);
    pair(l2, row++, 1, QStringLiteral("备注信息："), hy_note);

    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(g1);
    lay->addWidget(g2);
    lay->addLayout(buttons);

    // toggled fires only when the tick changes, so this keeps the date box in step but does not
    // set its first state.
    connect(chkQx, &QCheckBox::toggled, hy_dqrq, &QWidget::setEnabled);
    // While m_init is set the new points count as checked, since they were loaded and not typed.
    // Afterwards each change marks them unchecked, and the check itself waits for editingFinished
    // or the save.
    connect(hy_jf, &QSpinBox::valueChanged, this, [this] { m_gradeChecked = m_init; });
    connect(hy_jf, &QSpinBox::editingFinished, this, [this] {
        // Left for a notice over the dialog (a figure refused as it was typed), the points
        // wait: the clerk reads that notice alone and the grade is checked when he leaves
        // the box in the dialog, or saves.
        if (!m_gradeChecked && QApplication::activeWindow() == window())
            hy_jfPropertiesEditValueChanged();
    });
    connect(chkSj, &QCheckBox::toggled, this, [this] { hy_jfPropertiesEditValueChanged(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
}

void HyEditForm::fillGrades()
{
    // Both lists show the name, are ordered by id and hand back the sn column that jxc_hyxx stores
    // in hh_sn and hl_sn.
    fillCxComboBoxSn(*comHyyh, QStringLiteral("jxc_hyyh"), QStringLiteral("hh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("hh_sn"));
    fillCxComboBoxSn(*comHyfl, QStringLiteral("jxc_hyfl"), QStringLiteral("hl_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("hl_sn"));
}

void HyEditForm::hy_jfPropertiesEditValueChanged()
{
    if (m_init)
        return;
    // Set before any message is shown: the message box takes the focus from the points box, which
    // can fire editingFinished again, and the flag keeps that from repeating the check.
    m_gradeChecked = true;
    if (!chkSj->isChecked())
        return;
    const QString sn = getHyflByJf(QString::number(hy_jf->value()));
    // Grades whose point bands were never set (the new file's one grade, 0 to 0) leave the
    // points nowhere to move a card: no fault of the settings to tell.
    if (sn.isEmpty() && hyGradeBandsSet()) {
        ui::showMsg(QStringLiteral("会员卡级别设置有误，会员卡升级没有成功！"));
        hy_jf->setFocus();
        return;
    }
    // A selection that already matches is left alone. With no matching band and no bands set, the
    // grade box keeps what it shows.
    if (!sn.isEmpty() && comHyfl->currentSn() != sn)
        comHyfl->selectSn(sn);
}

bool HyEditForm::checkCommon()
{
    // points typed and saved with F5 without leaving the box
    if (!m_gradeChecked)
        hy_jfPropertiesEditValueChanged();
    if (hy_bh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("会员编号必须填写！"));
        return false;
    }
    // Compared trimmed because record() stores the trimmed text; a stray blank at the end of one
    // box is no mismatch.
    if (hy_mm->text().trimmed() != hy_mm1->text().trimmed()) {
        ui::showMsg(QStringLiteral("两次密码输入不一致！"));
        return false;
    }
    if (hy_name->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("会员名称必须填写！"));
        return false;
    }
    if (hy_zhje->value() < 0) {
        ui::showMsg(QStringLiteral("储值金额不能为负数！"));
        return false;
    }
    return true;
}

// Leaves hySn unset, though addHy and modifyHy write by it, so the dialog fills it in before
// posting.
HyRecord HyEditForm::record() const
{
    HyRecord r;
    r.bh = replaceSqlChars2(hy_bh->text().trimmed());
    r.name = replaceSqlChars2(hy_name->text().trimmed());
    r.jm = getPyJm(hy_name->text());
    // An empty password stays empty here, which modifyHy takes as keeping the stored one.
    r.mm = replaceSqlChars2(hy_mm->text().trimmed());
    r.jf = hy_jf->value();
    // Kept to 2 decimals, while the posting functions round to 6: 12.345 typed or loaded is not
    // carried further than cents.
    r.zhje = db::roundHalfAway(hy_zhje->value(), 2);
    // With nothing selected the index is -1, and the scheme is stored as an empty text.
    r.hhSn = comHyyh->currentIndex() >= 0 ? comHyyh->currentSn() : QString();
    // With auto-upgrade the grade is worked out from the points again and not read from the box.
    // The two can differ: when no band holds the points the box stays as it was, while
    // hyflByPoints falls back to the grade with the lowest band start.
    r.hlSn = chkSj->isChecked() ? hyflByPoints(r.jf)
                                : (comHyfl->currentIndex() >= 0 ? comHyfl->currentSn() : QString());
    r.status = chkStatus->isChecked();
    r.sj = chkSj->isChecked();
    r.qx = chkQx->isChecked();
    r.dqrq = hy_dqrq->text();
    r.sr = hy_sr->text();
    r.jrrq = hy_jrrq->text();
    r.sex = comSex->currentText();
    r.mobile = replaceSqlChars2(hy_mobile->text());
    r.tele = replaceSqlChars2(hy_tele->text());
    r.email = replaceSqlChars2(hy_email->text());
    r.zjlx = replaceSqlChars2(hy_zjlx->text());
    r.zjhm = replaceSqlChars2(hy_zjhm->text());
    r.dwzy = replaceSqlChars2(hy_dwzy->text());
    r.address = replaceSqlChars2(hy_address->text());
    r.qtxx = replaceSqlChars2(hy_qtxx->text());
    r.note = replaceSqlChars2(hy_note->text().trimmed());
    return r;
}
