/*
 * Builds a small framed row of caption, account choice and close button, and lays it over one edge
 * of a list when an amount is being typed. The constructor leaves it hidden; floatOver() records
 * the list and edge, and each offer() works out the position afresh before showing it.
 */
#include "foundation/docwin/account_panel.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

namespace docwin {

bool accountsOffered()
{
    // Only the exact texts "0" and "False" turn the offer off; an empty setting or "false" leaves
    // it on.
    return csXjyh != QLatin1String("0") && csXjyh != QLatin1String("False");
}

AccountPanel::AccountPanel(QWidget* parent, const QString& objectName, const QString& caption, bool stretch)
{
    m_frame = new QFrame(parent);
    m_frame->setObjectName(objectName);
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(caption, m_frame));
    m_combo = new ui::ComboBoxSn(m_frame);
    m_combo->setObjectName(QStringLiteral("comYhzh"));
    row->addWidget(m_combo, stretch ? 0 : 1);
    m_close = plainButton(m_frame, QStringLiteral("btnYhzhClose"), QStringLiteral("X"));
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_close);
    if (stretch)
        row->addStretch();
    // Closing only hides: the choice in the combo stays as it was, and the next offer() shows the
    // panel again.
    QObject::connect(m_close, &QPushButton::clicked, m_frame, &QWidget::hide);
    reset();
}

void AccountPanel::floatOver(QWidget* list, bool atBottom)
{
    m_list = list;
    m_atBottom = atBottom;
    ui::setFloatingPanel(m_frame);
    m_frame->setAutoFillBackground(true);
}

void AccountPanel::place()
{
    if (!m_list)
        return;
    QWidget* page = m_frame->parentWidget();
    const QRect list(m_list->mapTo(page, QPoint(0, 0)), m_list->size());
    // At the bottom of a grid the panel lies over its last rows, above its footer, so
    // the count and sums stay in sight.
    int bottom = list.bottom();
    if (auto* grid = qobject_cast<ui::DataGrid*>(m_list))
        bottom = grid->view()->mapTo(page, QPoint(0, grid->view()->height() - 1)).y();
    // Half the list's width, or more if the contents need it, but never wider than the list: a
    // hint of 250 over a list of 800 gives 400, a hint of 350 over 300 gives 300.
    const QSize size(qMin(qMax(m_frame->sizeHint().width(), list.width() / 2), list.width()), m_frame->sizeHint().height());
    m_frame->resize(size);
    // bottom is the last row of pixels covered, hence the + 1: with bottom 299 and a height of 30
    // the panel starts at 270 and ends on 299.
    m_frame->move(list.left(), m_atBottom ? bottom + 1 - size.height() : list.top());
    m_frame->raise();
}

void AccountPanel::reset() { m_frame->hide(); }

void AccountPanel::offer()
{
    if (!accountsOffered())
        return;
    place();
    m_frame->show();
}

void AccountPanel::hide() { m_frame->hide(); }

} // namespace docwin
