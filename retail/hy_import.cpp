/*
 * Turns the ticked rows of an imported sheet into members in jxc_hyxx and reports on each row in
 * jxc_importdata. For each row the cells are looked up through the job's field-to-column map, the
 * refusals are tried in turn, and only then are numbers drawn and the member inserted. A refusal
 * records its reason and moves on to the next row. Everything, outcomes included, sits in one
 * transaction, so an exception on the way leaves before the commit and the counts are never
 * returned.
 */
#include "retail/hy_import.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/sheet_import.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "retail/hy_card.h"

#include <QDate>

namespace {

// The values are written to id_image, so they must keep their numbers.
enum Icon { Waiting = 1, Imported = 2, Failed = 3 };

void setOutcome(qint64 dataId, const QString& status, int icon)
{
    execSql(QStringLiteral("update jxc_importdata set id_status=?1,id_image=?2 where id=?3"),
            {{QString(), status}, {QString(), icon}, {QString(), dataId}});
}

// The column name is pasted into the statement because a name cannot be bound; pass only fixed
// names from the code. The value itself is bound.
bool exists(const char* column, const QString& value)
{
    return !getSqlValue(QStringLiteral("select id from jxc_hyxx where %1=?1 limit 1").arg(QLatin1String(column)),
                        {{QString(), value}})
                .isEmpty();
}

} // namespace

HyImportResult importHyRows(const HyImportJob& job)
{
    HyImportResult r;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // 360 months back: the default birthday makes the member 30 years old today.
    const QString birthday = QDate::currentDate().addMonths(-360).toString(QStringLiteral("yyyy-MM-dd"));
    db::Transaction tr(ADOConn());
    for (const HyImportRow& row : job.rows) {
        // Counted before any test, because failed() is what remains: 10 walked, 2 unticked and 7
        // imported leave 1 failed. A refusal therefore needs no counter, only its outcome and
        // continue.
        ++r.walked;
        if (!row.ticked) {
            // An unticked row keeps whatever outcome it had.
            ++r.cancelled;
            continue;
        }
        // An index outside the sheet, such as the default -1, yields an empty list, and the row
        // then fails for want of a name.
        const QStringList& cells = job.cells.value(row.sheetRow);
        auto mapped = [&job](const char* field) { return job.column.value(QLatin1String(field), -1) >= 0; };
        // An unmapped field, a row shorter than the mapped column and a blank cell all give an
        // empty text.
        auto cell = [&job, &cells](const char* field) {
            const int c = job.column.value(QLatin1String(field), -1);
            return c >= 0 ? cells.value(c).trimmed() : QString();
        };
        // Text that is no number becomes 0 and does not fail the row.
        auto number = [&cell](const char* field) {
            double v = 0;
            return importNumber(cell(field), &v) ? v : 0.0;
        };

        const QString name = cell("hy_name");
        if (!mapped("hy_name") || name.isEmpty()) {
            setOutcome(row.dataId, QStringLiteral("导入失败,会员名称不能为空!"), Failed);
            continue;
        }
        // Holds one message only, and a later test overwrites an earlier one: with birthday and
        // sex both blank the row reports the sex. The defaults are filled in below either way.
        QString warning;
        if (cell("hy_sr").isEmpty())
            warning = QStringLiteral("生日为空，将使用默认日期!");
        if (cell("hy_jrrq").isEmpty())
            warning = QStringLiteral("加入日期为空，将使用默认日期!");
        if (cell("hy_sex").isEmpty())
            warning = QStringLiteral("性别为空，将使用默认性别!");
        // Members inserted earlier in this run are in the table by now, so a card number that
        // occurs twice in the sheet fails at its second row. The same holds for names below.
        if (!job.autoBh && exists("hy_bh", cell("hy_bh"))) {
            setOutcome(row.dataId, QStringLiteral("导入失败,会员卡号不能重复!"), Failed);
            continue;
        }
        if (job.uniqueName && exists("hy_name", name)) {
            setOutcome(row.dataId, QStringLiteral("导入失败,会员名称已经存在!"), Failed);
            continue;
        }
        // A longer password could never be typed into the password boxes again.
        if (cell("hy_mm").size() > kHyPasswordMax) {
            setOutcome(row.dataId, QStringLiteral("导入失败,会员密码不能超过16个字符!"), Failed);
            continue;
        }

        // Drawn inside the loop, after the refusals: the previous row has to be inserted before
        // the next number is worked out from the table.
        const QString hySn = getNewSn(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_sn"));
        const QString bh = job.autoBh ? getNewHyBh(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_bh")) : cell("hy_bh");
        const QString sex = cell("hy_sex");
        // Every imported member starts enabled, with auto-upgrade on and no expiry; the date in
        // hy_dqrq is only a far-off filler while hy_qx is 0. Any sex text other than blank or 男 is
        // stored as 女.
        insertRow("jxc_hyxx", {{"hy_sn", hySn},
                               {"hy_bh", bh},
                               {"hy_name", name},
                               {"hy_jm", getPyJm(name)},
                               {"hl_sn", job.hlSn},
                               {"hh_sn", job.hhSn},
                               {"hy_mm", cell("hy_mm")},
                               {"hy_jf", db::roundHalfAway(number("hy_jf"), 6)},
                               {"hy_zhje", db::roundHalfAway(number("hy_zhje"), 6)},
                               {"hy_zje", db::roundHalfAway(number("hy_zje"), 6)},
                               {"hy_status", 1},
                               {"hy_sj", 1},
                               {"hy_qx", 0},
                               {"hy_dqrq", QStringLiteral("2100-12-31")},
                               {"hy_sr", cell("hy_sr").isEmpty() ? birthday : cell("hy_sr")},
                               {"hy_jrrq", cell("hy_jrrq").isEmpty() ? today : cell("hy_jrrq")},
                               {"hy_fsn", QString()},
                               {"hy_sex", sex.isEmpty() || sex == QStringLiteral("男") ? QStringLiteral("男")
                                                                                     : QStringLiteral("女")},
                               {"hy_tele", cell("hy_tele")},
                               {"hy_mobile", cell("hy_mobile")},
                               {"hy_email", cell("hy_email")},
                               {"hy_zjlx", cell("hy_zjlx")},
                               {"hy_zjhm", cell("hy_zjhm")},
                               {"hy_dwzy", cell("hy_dwzy")},
                               {"hy_address", cell("hy_address")},
                               {"hy_qtxx", QString()},
                               {"hy_note", QString()},
                               {"hy_ye", 0.0},
                               {"hy_cs", 0},
                               {"hy_cg", 0},
                               {"hy_syje", 0.0},
                               {"hy_xjsyje", 0.0},
                               {"hy_chk", 0}});
        // A row with a warning is imported and counted as such, but shows the warning text and
        // keeps the waiting icon.
        setOutcome(row.dataId, warning.isEmpty() ? QStringLiteral("导入成功") : warning,
                   warning.isEmpty() ? Imported : Waiting);
        ++r.imported;
    }
    // The only commit, after the last row, so the members and their outcomes become permanent
    // together.
    tr.commit();
    return r;
}

QString hyImportDoneText(const HyImportResult& r)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("导入完毕") + gap + QStringLiteral("共") + QString::number(r.walked) + QStringLiteral("条记录") +
           gap + QStringLiteral("成功导入") + QString::number(r.imported) + QStringLiteral("条") + gap +
           QStringLiteral("失败") + QString::number(r.failed()) + QStringLiteral("条") + gap + QStringLiteral("取消导入") +
           QString::number(r.cancelled) + QStringLiteral("条");
}
