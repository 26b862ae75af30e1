#include "foundation/sheet_import.h"

#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/ui/hooks.h"

#include <cmath>

bool openImportSheet(const QString& file)
{
    setExcelConnection(file);
    try {
        openExcelQuery();
    } catch (const db::DbError&) {
        closeExcelConnection();
        ui::showMsg(QStringLiteral("您没有安装Excel或导入文件不是Excel，不能进行导入操作！"));
        return false;
    }
    return true;
}

bool importNumber(const QString& text, double* value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString importDoneText(int total, int failed)
{
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(total) + QStringLiteral("条记录") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") + QString::number(total - failed) +
           QStringLiteral("条") + QStringLiteral("\r\n\r\n") + QStringLiteral("失败") + QString::number(failed) +
           QStringLiteral("条");
}
