#include "foundation/globals.h"
#include "platform/ui/baseform.h"

QString loginAName;
QString loginASn;
QString loginRSn;

QString openFrom;
QString editMode;
QString selGSn;
QString seleFlag;
QString passValue;
QString passValue2;
QString dlgResult;
QString djKind;
QString selDjh;
QString modiDateOk;
QString djDateFlag;

QString selKhSn;
QString selGhsSn;

void clearHandOver()
{
    for (QString* v : {&openFrom, &editMode, &selGSn, &seleFlag, &passValue, &passValue2, &dlgResult, &djKind, &selDjh,
                       &modiDateOk, &djDateFlag, &selKhSn, &selGhsSn})
        v->clear();
}

bool openFromMenu(const QString& window, const QString& caption)
{
    // A menu is reached only with no other window open, so nothing waits for these values.
    clearHandOver();
    return caption.isEmpty() ? ui::openWindow(window) : ui::openWindow(window, caption);
}
