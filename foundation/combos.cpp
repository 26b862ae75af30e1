/*
 * Fills combo boxes from database tables and keeps a selection meaningful across a refill. The
 * fillers build a select text, run it on the shared scratch query and append an item per row, with
 * a code beside the text in the coded variants. Entries that stand for no row are added before or
 * after the rows under a reserved code. Two further helpers work by code rather than by position:
 * one restores a saved document's choice, the other refills a staff list around the member it
 * showed.
 */
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/widgets.h"

#include <functional>
#include <stdexcept>

namespace {

const QString kExtraSn = QStringLiteral("-1");

QString selectSql(const QString& table, const QString& whereText, const QString& orderBy)
{
    // whereText goes in as it stands, so it must bring its own "where"; nothing here is escaped.
    QString sql = QStringLiteral("select * from ") + table;
    if (!whereText.isEmpty())
        sql += QLatin1Char(' ') + whereText;
    return sql + QStringLiteral(" order by ") + orderBy;
}

// Opens the rows on QueryTmp and hands each to add; QueryTmp is closed afterwards.
void eachRow(const QString& sql, const Params& params, const std::function<void(db::DataSet&)>& add)
{
    // QueryTmp is shared by the whole program, so add must not run anything that reopens it: the
    // loop would go on over other rows.
    auto& q = DM().QueryTmp;
    openQuerySql(q, sql, params);
    try {
        for (q.first(); !q.eof(); q.next())
            add(q);
    } catch (...) {
        // Closes the query on a failure too, so the scratch query is not left open on a half-read
        // result.
        q.close();
        throw;
    }
    q.close();
}

void fillTexts(QComboBox& box, const QString& sql, const QString& field)
{
    eachRow(sql, {}, [&](db::DataSet& q) { box.addItem(q.fieldByName(field).asString()); });
}

void fillSn(ui::ComboBoxSn& box, const QString& sql, const QString& field, const QString& snField, const Params& params = {})
{
    eachRow(sql, params, [&](db::DataSet& q) {
        box.addItemSn(q.fieldByName(field).asString(), q.fieldByName(snField).asString());
    });
}

QString itemCode(const ui::ComboBoxSn& box, int index)
{
    // Also catches the -1 of a box with nothing selected.
    if (index < 0 || index >= box.count())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    return box.itemSn(index);
}

} // namespace

void fillComboBox(QComboBox& box, const QString& table, const QString& field, const QString& extraItem,
                  const QString& blankFirst, const QString& orderBy)
{
    box.clear();
    if (blankFirst == QLatin1String("1"))
        box.addItem(QString());
    if (!extraItem.isEmpty())
        box.addItem(extraItem);
    fillTexts(box, selectSql(table, {}, orderBy), field);
}

void fillCxComboBox(QComboBox& box, const QString& table, const QString& field, const QString& extraItem,
                    const QString& blankFirst, const QString& orderBy)
{
    box.clear();
    if (!extraItem.isEmpty())
        box.addItem(extraItem);
    if (blankFirst == QLatin1String("1"))
        box.addItem(QString());
    fillTexts(box, selectSql(table, {}, orderBy), field);
}

void fillComboBoxSn(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& orderBy,
                    const QString& snField)
{
    box.clear();
    fillSn(box, selectSql(table, {}, orderBy), field, snField);
}

void fillCxComboBoxSn(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& firstItem,
                      const QString& orderBy, const QString& snField)
{
    box.clear();
    if (!firstItem.isEmpty())
        box.addItemSn(firstItem, kExtraSn);
    fillSn(box, selectSql(table, {}, orderBy), field, snField);
}

void fillCxComboBoxSnWhere(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& lastItem,
                           const QString& whereText, const QString& orderBy, const QString& snField)
{
    box.clear();
    fillSn(box, selectSql(table, whereText, orderBy), field, snField);
    if (!whereText.isEmpty() && !lastItem.isEmpty())
        box.addItemSn(lastItem, kExtraSn);
}

void fillCxComboBoxSnAll(ui::ComboBoxSn& box, const QString& table, const QString& field, const QString& firstItem,
                         const QString& whereText, const QString& orderBy, const QString& snField)
{
    box.clear();
    if (!firstItem.isEmpty())
        box.addItemSn(firstItem, kExtraSn);
    fillSn(box, selectSql(table, whereText, orderBy), field, snField);
}

QString getComboSn(const ui::ComboBoxSn& box, int index) { return itemCode(box, index); }
QString getCxComboSn(const ui::ComboBoxSn& box, int index) { return itemCode(box, index); }

void fillYwyComboBox(ui::ComboBoxSn& box, const QString& nameField, const QString& snField, const QString& lastItem)
{
    QString list = getSqlValue(QStringLiteral("select kh_usn from jxc_khxx where kh_sn=?"), {{QString(), selKhSn}});
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);   // every code is followed by ","
    // Skipping empty parts makes an empty list give no codes instead of one blank code.
    QStringList codes = list.split(QLatin1Char(','), Qt::SkipEmptyParts);

    QString marks;
    Params params;
    // Codes are bound, not pasted into the text: "a,b," gives the marks "?,?" and two parameters.
    for (const auto& c : codes) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params.append({QString(), c});
    }
    // The marks stand twice in the statement, in the "in" and the "not in" list, so the codes are
    // bound twice in the same order.
    const Params both = params + params;
    // px puts bound staff (1) ahead of the rest (2). A null u_sn is neither in nor not in a list,
    // so it needs its own condition to appear. With no codes SQLite accepts the empty lists, and
    // all staff fall into the second half.
    const QString sql = QStringLiteral("select *,1 as px from jxc_user where u_sn in (") + marks +
                        QStringLiteral(") union all select *,2 as px from jxc_user where u_sn not in (") + marks +
                        QStringLiteral(") or u_sn is null order by px,u_sn");
    box.clear();
    fillSn(box, sql, nameField, snField, both);
    if (!lastItem.isEmpty())
        box.addItemSn(lastItem, kExtraSn);
    // When no staff row was found, the first item can be the extra one; an empty box selects
    // nothing.
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

void fillJsfsComboBox(ui::ComboBoxSn& box, const QString& side)
{
    // Any side other than "cg" or "xs" leaves just the first mode.
    box.clear();
    box.addItemSn(QStringLiteral("按实付款结算"), QStringLiteral("1"));
    if (side == QLatin1String("cg"))
        box.addItemSn(QStringLiteral("余款记入应付帐"), QStringLiteral("2"));
    else if (side == QLatin1String("xs"))
        box.addItemSn(QStringLiteral("余款记入应收帐"), QStringLiteral("2"));
}

bool selectOwnRow(ui::ComboBoxSn& box, const QString& table, const QString& nameField, const QString& snField,
                  const QString& code)
{
    if (!code.isEmpty() && box.selectSn(code))
        return true;
    const Params key{{QString(), code}};
    // An empty code is refused before the table is asked, so a row with a blank code can't be
    // taken for the document's own.
    if (code.isEmpty() ||
        getSqlValue(QStringLiteral("select count(*) from %1 where %2=?1").arg(table, snField), key) == QLatin1String("0")) {
        box.setCurrentIndex(-1);
        return false;
    }
    // If several rows share the code, the name comes from the lowest id.
    box.addItemSn(getSqlValue(QStringLiteral("select %1 from %2 where %3=?1 order by id limit 1").arg(nameField, table, snField),
                              key),
                  code);
    box.setCurrentIndex(box.count() - 1);
    return true;
}

void refillStaffBox(ui::ComboBoxSn& box, const QString& whereText, bool firstIfGone)
{
    // Read before the refill, which clears the box and its selection.
    const QString shown = box.currentIndex() >= 0 ? box.currentSn() : QString();
    fillCxComboBoxSnWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(), whereText,
                          QStringLiteral("id"), QStringLiteral("u_sn"));
    if (!shown.isEmpty() && box.selectSn(shown))
        return;
    // Reached when no one was shown or the member is gone. Showing no one gives index 0; a member
    // gone gives 0 with firstIfGone, else -1; an empty box gives -1 in either case.
    box.setCurrentIndex((shown.isEmpty() || firstIfGone) && box.count() > 0 ? 0 : -1);
}
