/*
 * Gives out document numbers and keeps the one in use in a label; the class holds no other copy of
 * it. A new document is numbered from the saved headers, ensureOwn moves on from a number already
 * met among the drafts, and dateChanged renumbers the drafts and the label together when the
 * document's date changes.
 */
#include "foundation/docwin/doc_number.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"

#include <QLabel>

namespace docwin {

DocNumber::DocNumber(DocNumberSpec spec, QLabel* label) : m_spec(std::move(spec)), m_label(label)
{
    showsDocNumber(label);
}

QString DocNumber::text() const { return m_label->text(); }

void DocNumber::set(const QString& number) { m_label->setText(number); }

QString DocNumber::startNew(const QString& date)
{
    m_lastDate.clear();
    const OwnNumberAside aside(m_label);
    set(getNewDjhByDate(m_spec.headTable, m_spec.headField, m_spec.prefix, date));
    return text();
}

bool DocNumber::ensureOwn(const QString& date)
{
    if (!isDjhUsed(m_spec.lineTable, m_spec.lineField, text()))
        return false;
    set(getNewDjhByDate(m_spec.lineTable, m_spec.lineField, m_spec.prefix, date));
    return true;
}

bool DocNumber::dateChanged(const QString& date)
{
    if (date == m_lastDate)
        return false;
    m_lastDate = date;
    try {
        const OwnNumberAside aside(m_label);
        QString fresh = getNewDjhByDate(m_spec.headTable, m_spec.headField, m_spec.prefix, date);
        if (isDjhUsed(m_spec.lineTable, m_spec.lineField, fresh))
            fresh = getNewDjhByDate(m_spec.lineTable, m_spec.lineField, m_spec.prefix, date);
        // The drafts move before the label: text() must still give the old number here, and if the
        // update throws, the label keeps the number the drafts carry.
        execSql(QStringLiteral("update ") + m_spec.lineTable + QStringLiteral(" set ") + m_spec.lineField +
                    QStringLiteral("=?1 where ") + m_spec.lineField + QStringLiteral("=?2 and a_name=?3"),
                {{QString(), fresh}, {QString(), text()}, {QString(), loginAName}});
        set(fresh);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace docwin
