/*
 * Builds a barcode row with its options and carries out one scan. The options come as check boxes
 * or as menu entries, and only the form in use has its pointers set, so noRepeat and modiAfter ask
 * whichever exists. The window hooks its handler in with onScan, and scan then runs the window's
 * own add and modify steps. Closing the panel only hides it, so the code and the ticks are kept.
 */
#include "foundation/docwin/scan_panel.h"

#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace docwin {

namespace {
const QString kNoRepeat = QStringLiteral("同一条码不能重复添加商品(&Y)");
const QString kModiAfter = QStringLiteral("添加完商品后打开修改窗口(&Z)");
} // namespace

ScanPanel::ScanPanel(QWidget* page, ScanPanelSpec spec)
{
    m_panel = new QFrame(page);
    m_panel->setObjectName(spec.panelName);
    m_panel->setFrameShape(QFrame::StyledPanel);
    if (spec.floating) {
        m_panel->setAutoFillBackground(true);
        ui::setFloatingPanel(m_panel);
    }
    m_row = new QHBoxLayout(m_panel);
    if (spec.floating) {
        m_row->setContentsMargins(4, 2, 4, 2);
        m_grip1 = new QLabel(QStringLiteral("▦"), m_panel);
        m_grip1->setObjectName(QStringLiteral("imgTm1"));
        m_row->addWidget(m_grip1);
    }
    m_row->addWidget(new QLabel(spec.caption, m_panel));
    m_box = new QLineEdit(m_panel);
    m_box->setObjectName(spec.boxName);
    if (spec.boxMinWidth > 0)
        m_box->setMinimumWidth(spec.boxMinWidth);
    if (spec.boxMaxWidth > 0)
        m_box->setMaximumWidth(spec.boxMaxWidth);
    const bool fixedWidth = spec.boxMinWidth > 0 || spec.boxMaxWidth > 0;
    m_row->addWidget(m_box, fixedWidth ? 0 : 1);

    if (spec.options == ScanPanelSpec::Options::Checks) {
        if (spec.noRepeatOption) {
            m_noRepeatCheck = new QCheckBox(kNoRepeat, m_panel);
            m_row->addWidget(m_noRepeatCheck);
        }
        m_modiAfterCheck = new QCheckBox(kModiAfter, m_panel);
        m_row->addWidget(m_modiAfterCheck);
        auto* hide = new QPushButton(spec.hideCaption, m_panel);
        hide->setObjectName(spec.hideName);
        // In a dialog Return can press an auto-default button, and Return ends every scan; the
        // panel could then hide itself.
        hide->setAutoDefault(false);
        m_row->addWidget(hide);
        QObject::connect(hide, &QPushButton::clicked, m_panel, &QWidget::hide);
        // The check box form ends here, without menu, close button or second grip, so grip2()
        // stays null for it.
        return;
    }

    auto* menuButton = new QToolButton(m_panel);
    menuButton->setText(QStringLiteral("▼"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->addAction(spec.hideCaption, m_panel, &QWidget::hide);
    if (spec.noRepeatOption) {
        m_noRepeatAction = menu->addAction(kNoRepeat);
        m_noRepeatAction->setCheckable(true);
    }
    m_modiAfterAction = menu->addAction(kModiAfter);
    m_modiAfterAction->setCheckable(true);
    menuButton->setMenu(menu);
    m_row->addWidget(menuButton);
    if (spec.floating) {
        m_grip2 = new QLabel(QStringLiteral("▦"), m_panel);
        m_grip2->setObjectName(QStringLiteral("imgTm2"));
        m_row->addWidget(m_grip2);
    }
    auto* close = new QToolButton(m_panel);
    if (!spec.closeName.isEmpty())
        close->setObjectName(spec.closeName);
    close->setText(spec.closeText);
    m_row->addWidget(close);
    QObject::connect(close, &QToolButton::clicked, m_panel, &QWidget::hide);
    // A floating panel takes its size from its contents, so this has to follow the last widget
    // added.
    if (spec.floating)
        m_panel->adjustSize();
}

bool ScanPanel::noRepeat() const
{
    // Without the option neither pointer is set, and the answer is false.
    return m_noRepeatCheck ? m_noRepeatCheck->isChecked() : m_noRepeatAction && m_noRepeatAction->isChecked();
}

bool ScanPanel::modiAfter() const
{
    return m_modiAfterCheck ? m_modiAfterCheck->isChecked() : m_modiAfterAction && m_modiAfterAction->isChecked();
}

void ScanPanel::onScan(std::function<void()> onScan) const { ui::setScanBox(m_box, std::move(onScan)); }

void ScanPanel::scan(const std::function<bool(const QString&)>& add, const std::function<void()>& modify) const
{
    const QString code = m_box->text().trimmed();
    if (code.isEmpty())
        return;
    if (!add(code))
        return;
    // The box is emptied only after a successful add, so a refused code stays visible, and before
    // `modify`, so it is already clear while the line is being changed.
    m_box->clear();
    if (modiAfter())
        modify();
}

void ScanPanel::refuseRepeat(bool clear) const
{
    ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
    if (clear)
        m_box->clear();
}

} // namespace docwin
