#include "foundation/globals.h"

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
